# Compiles files of the bad tree as the build compiles their layer, against
# the layer's own include tree, and passes only when each fails for a
# header it includes that is not found there; and, so that nothing else
# can be what fails, when each compiles against the whole source folder.
# Run as
#   cmake -DCXX=<compiler> -DINCLUDE_ROOT=<the build's include trees>
#         -DSOURCE_ROOT=<src> -DTREE=<fixture folder> -P expect_build_refuses.cmake
# The files are those the tree's refused_by_build.txt lists.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/FoliosetLayers.cmake")
folioset_read_layers("${SOURCE_ROOT}/layers.txt")

file(STRINGS "${TREE}/refused_by_build.txt" files)
foreach(path IN LISTS files)
  folioset_layer_of("${path}" layer)
  set(compile "${CXX}" -std=c++20 -fsyntax-only "${TREE}/src/${path}")
  execute_process(COMMAND ${compile} -I${INCLUDE_ROOT}/${layer}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    message(FATAL_ERROR "${path} builds against the include tree of ${layer}")
  endif()
  # The first error must be the file's own include, not found: a header
  # reached and missing one of its own includes in turn means the bad
  # include itself was found.
  string(REGEX MATCH "^[^\n]*" first_error "${err}")
  string(FIND "${first_error}" "${TREE}/src/${path}:" at)
  if(NOT at EQUAL 0 OR NOT first_error MATCHES ": fatal error: .*: No such file or directory$")
    message(FATAL_ERROR "${path} fails against the tree of ${layer}, but not for a header it includes itself:\n${err}")
  endif()
  execute_process(COMMAND ${compile} -I${SOURCE_ROOT}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${path} does not build against the whole source folder either:\n${err}")
  endif()
endforeach()
list(LENGTH files count)
message("the include trees refuse the ${count} files, which build against the whole source folder")
