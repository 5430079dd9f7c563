# Builds a copy of the project with two includes the table of layers
# forbids and that the include trees alone would take: "../shell/textrules.h"
# from a file of the store (looked up beside the file) and "store/store.h"
# from a file of the app (in its tree, as the shell reaches it). Passes only
# when the build of every layer's target stops on both, naming them, before
# anything is compiled, and the check passes once they are gone. Run as
#   cmake -DPROJECT=<source folder> -DWORK=<scratch folder> -DGENERATOR=<generator>
#         -DCXX=<compiler> -P expect_build_stops.cmake
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/FoliosetLayers.cmake")
folioset_read_layers("${PROJECT}/src/layers.txt")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/project")
foreach(part CMakeLists.txt LICENSE cmake src packaging)
  file(COPY "${PROJECT}/${part}" DESTINATION "${WORK}/project")
endforeach()
set(planted_store "${WORK}/project/src/store/planted.cpp")
set(planted_app "${WORK}/project/src/app/planted.cpp")
file(WRITE "${planted_store}" "#include \"../shell/textrules.h\"\n")
file(WRITE "${planted_app}" "#include \"store/store.h\"\n")
set(expected "violation: store/planted.cpp: ../shell/textrules.h"
             "violation: app/planted.cpp: store/store.h")

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/project" -B "${WORK}/build" -G "${GENERATOR}"
                        -DCMAKE_CXX_COMPILER=${CXX} -DFOLIOSET_TESTS=OFF
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the copy does not configure:\n${out}${err}")
endif()

set(built 0)
foreach(layer IN LISTS FOLIOSET_LAYERS)
  set(target ${FOLIOSET_LAYER_${layer}_TARGET})
  if(NOT target)
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build" --target ${target}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    message(FATAL_ERROR "${target} builds over the forbidden includes")
  endif()
  foreach(line IN LISTS expected)
    string(FIND "${out}${err}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the build of ${target} stops, but names no \"${line}\":\n${out}${err}")
    endif()
  endforeach()
  file(GLOB_RECURSE objects "${WORK}/build/*.o")
  if(objects)
    message(FATAL_ERROR "the build of ${target} compiled before the check: ${objects}")
  endif()
  math(EXPR built "${built} + 1")
endforeach()

file(REMOVE "${planted_store}" "${planted_app}")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build" --target folioset_includes_checked
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check fails on the project itself:\n${out}${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
message("the build of each of the ${built} layers' targets stops on both includes")
