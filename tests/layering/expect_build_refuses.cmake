# Compiles files of the bad tree as the build compiles their layer, with
# the flags of the layer's real target as CMake wrote them into the build's
# compile_commands.json, and passes only when each fails for a header it
# includes that is not found; and, so that nothing else can be what fails,
# when each compiles with those flags and the whole source folder besides.
# A target whose include path is widened (src/ itself, or the tree of a
# layer above) makes this fail. Run as
#   cmake -DCOMPILE_COMMANDS=<build>/compile_commands.json -DSOURCE_ROOT=<src>
#         -DTREE=<fixture folder> -P expect_build_refuses.cmake
# The files are those the tree's refused_by_build.txt lists.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/FoliosetLayers.cmake")
folioset_read_layers("${SOURCE_ROOT}/layers.txt")
file(READ "${COMPILE_COMMANDS}" commands)
string(JSON command_count LENGTH "${commands}")

# The compile command of a source of `layer` in the real build, as a list,
# in `out`, and the folder it runs in, in `out_folder`: the compiler and
# every flag, without the source, its object and its dependency file.
function(compile_command_of layer out out_folder)
  math(EXPR last "${command_count} - 1")
  foreach(index RANGE ${last})
    string(JSON file GET "${commands}" ${index} file)
    cmake_path(IS_PREFIX SOURCE_ROOT "${file}" NORMALIZE inside)
    if(NOT inside)
      continue()
    endif()
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${SOURCE_ROOT}" OUTPUT_VARIABLE relative)
    folioset_layer_of("${relative}" owner)
    if(NOT owner STREQUAL layer)
      continue()
    endif()
    string(JSON command GET "${commands}" ${index} command)
    string(JSON folder GET "${commands}" ${index} directory)
    separate_arguments(words UNIX_COMMAND "${command}")
    set(kept "")
    set(skip_next FALSE)
    foreach(word IN LISTS words)
      if(skip_next)
        set(skip_next FALSE)
      elseif(word MATCHES "^-(o|c|MT|MF|MQ)$")
        set(skip_next TRUE)
      elseif(NOT word MATCHES "^-M(M)?D$")
        list(APPEND kept "${word}")
      endif()
    endforeach()
    set(${out} "${kept}" PARENT_SCOPE)
    set(${out_folder} "${folder}" PARENT_SCOPE)
    return()
  endforeach()
  message(FATAL_ERROR "${COMPILE_COMMANDS} compiles no source of the layer ${layer}")
endfunction()

file(STRINGS "${TREE}/refused_by_build.txt" files)
foreach(path IN LISTS files)
  folioset_layer_of("${path}" layer)
  compile_command_of(${layer} flags folder)
  set(compile ${flags} -fsyntax-only "${TREE}/src/${path}")
  execute_process(COMMAND ${compile} WORKING_DIRECTORY "${folder}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    string(REPLACE ";" " " shown "${flags}")
    message(FATAL_ERROR "${path} builds with the flags of the layer ${layer}: ${shown}")
  endif()
  # The first error must be the file's own include, not found: a header
  # reached and missing one of its own includes in turn means the bad
  # include itself was found.
  string(REGEX MATCH "^[^\n]*" first_error "${err}")
  string(FIND "${first_error}" "${TREE}/src/${path}:" at)
  if(NOT at EQUAL 0 OR NOT first_error MATCHES ": fatal error: .*: No such file or directory$")
    message(FATAL_ERROR "${path} fails with the flags of ${layer}, but not for a header it includes itself:\n${err}")
  endif()
  execute_process(COMMAND ${compile} -I${SOURCE_ROOT} WORKING_DIRECTORY "${folder}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${path} does not build against the whole source folder either:\n${err}")
  endif()
endforeach()
list(LENGTH files count)
message("the real targets' flags refuse the ${count} files, which build against the whole source folder")
