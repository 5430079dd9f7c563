# Fails on an #include "..." in the source tree that runs up or sideways
# through the program's layers. Run as
#   cmake -DROOT=<the src folder> -P check_includes.cmake
# It prints one "violation: <file>: <include>" line for each bad include.
# Include paths are read from ROOT, as the build's include path has them.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "give the source folder as -DROOT=<folder>")
endif()

# What each layer's files may include: layers by name, or single files by
# their path. A layer may always include its own files. The command folders
# stand in a row (diskutil, print, search, screens, files); each may use
# those to its right.
set(base shell store seam resources)
set(may_include_app diskutil print search screens files ${base} qt posix os alsa utilkit)
set(may_include_diskutil print search screens files ${base})
set(may_include_print search screens files ${base})
set(may_include_search screens files ${base})
set(may_include_screens files ${base})
set(may_include_files ${base})
set(may_include_shell store seam resources)
set(may_include_store)
# The command-line companion has no window: the store and the file layer's
# seam headers only.
set(may_include_cli store platform/files.h platform/replace.h platform/text.h)
set(may_include_resources platform/types.h)
set(may_include_seam)
set(may_include_qt seam)
set(may_include_posix seam)
set(may_include_os seam)
set(may_include_alsa seam)
set(may_include_utilkit seam)

set(command_layers app cli diskutil print search screens files shell store resources)
set(platform_layers qt posix os alsa utilkit)

# The layer a path (relative to ROOT) belongs to; empty when none.
function(layer_of path out)
  set(layer "")
  if(path STREQUAL "platform/utilkit/utilkit.h" OR path MATCHES "^platform/[^/]+$")
    set(layer seam)
  elseif(path MATCHES "^platform/([^/]+)/")
    if(CMAKE_MATCH_1 IN_LIST platform_layers)
      set(layer ${CMAKE_MATCH_1})
    endif()
  elseif(path MATCHES "^([^/]+)/")
    if(CMAKE_MATCH_1 IN_LIST command_layers)
      set(layer ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

function(allowed from include out)
  layer_of("${include}" to)
  set(ok FALSE)
  if(to STREQUAL from AND NOT to STREQUAL "")
    set(ok TRUE)
  elseif(to IN_LIST may_include_${from} OR include IN_LIST may_include_${from})
    set(ok TRUE)
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
list(SORT sources)
set(violations 0)
foreach(source IN LISTS sources)
  layer_of("${source}" from)
  if(from STREQUAL "")
    message("violation: ${source}: in no layer")
    math(EXPR violations "${violations} + 1")
    continue()
  endif()
  file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" include "${line}")
    allowed(${from} "${include}" ok)
    if(NOT ok)
      message("violation: ${source}: ${include}")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH sources checked)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the layers in ${ROOT}")
endif()
message("${checked} files, every include runs down the layers")
