# Runs the include checker on a tree with bad includes and passes only when
# the checker fails and names exactly the violations the tree's
# expected.txt lists, no more and no fewer. Run as
#   cmake -DCHECKER=<check_includes.cmake> -DTREE=<fixture folder> -P expect_violations.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${TREE}/src -P "${CHECKER}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the checker passed a tree with bad includes:\n${out}${err}")
endif()

string(REGEX MATCHALL "violation: [^\n]*" reported "${out}${err}")
file(STRINGS "${TREE}/expected.txt" expected)
list(SORT reported)
list(SORT expected)
if(NOT reported STREQUAL expected)
  string(REPLACE ";" "\n  " reported_lines "${reported}")
  string(REPLACE ";" "\n  " expected_lines "${expected}")
  message(FATAL_ERROR "the checker reported\n  ${reported_lines}\nbut the tree holds\n  ${expected_lines}")
endif()
list(LENGTH expected count)
message("the checker found the ${count} bad includes of the tree")
