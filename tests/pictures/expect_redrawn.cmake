# Runs the drawing script of the program's pictures in a folder of its own
# and passes only when it writes again, byte for byte, every picture that
# is committed beside it, and nothing that is not committed. The script
# writes its pictures beside itself, so it runs from a copy. Run as
#   cmake -DPYTHON=<python3> -DIMAGES=<src/resources/images> -DWORK=<empty folder>
#         -P expect_redrawn.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${IMAGES}/draw_images.py" DESTINATION "${WORK}")
execute_process(COMMAND "${PYTHON}" "${WORK}/draw_images.py" RESULT_VARIABLE result
                ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the drawing script failed:\n${err}")
endif()

file(GLOB drawn RELATIVE "${WORK}" "${WORK}/*.xpm")
file(GLOB committed RELATIVE "${IMAGES}" "${IMAGES}/*.xpm")
list(SORT drawn)
list(SORT committed)
if(NOT drawn STREQUAL committed)
  message(FATAL_ERROR "the script draws\n  ${drawn}\nbut the folder holds\n  ${committed}")
endif()
set(differing "")
foreach(picture IN LISTS drawn)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${picture}"
                          "${IMAGES}/${picture}" RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing "${picture}")
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "drawn again, these pictures differ from the committed ones: ${differing}")
endif()
list(LENGTH drawn count)
message("the script draws the ${count} committed pictures byte for byte")
