# Fails on an include of the program's own folders that the table of layers
# (src/layers.txt) does not allow: a step of the build that every layer's
# target waits for (folioset_add_include_check), and the tests' checker of
# a tree of bad includes. Run as
#   cmake -DROOT=<a src folder> [-DTABLE=<layers table>] -P check_includes.cmake
# It prints one "violation: <file>: <include>" line for each bad include.
# Both kinds of include are read: "..." always, <...> when its first folder
# is one of the program's. A path is taken as the compiler would reach it,
# ".." and "." resolved, from ROOT, as every include is spelled.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "give the source folder as -DROOT=<folder>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
if(NOT DEFINED TABLE)
  set(TABLE "${CMAKE_CURRENT_LIST_DIR}/../src/layers.txt")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/FoliosetLayers.cmake")
folioset_read_layers("${TABLE}")

# The program's top folders: an angle-bracket include that starts with one
# of them is the program's own, not the system's.
set(own_folders "")
foreach(layer IN LISTS FOLIOSET_LAYERS)
  foreach(entry IN LISTS FOLIOSET_LAYER_${layer}_FILES)
    string(REGEX REPLACE "/.*$" "" top "${entry}")
    list(APPEND own_folders ${top})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES own_folders)

set(include_line "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">]")
file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
list(SORT sources)
set(violations 0)
foreach(source IN LISTS sources)
  folioset_layer_of("${source}" from)
  if(from STREQUAL "")
    message("violation: ${source}: in no layer")
    math(EXPR violations "${violations} + 1")
    continue()
  endif()
  file(STRINGS "${ROOT}/${source}" lines REGEX "${include_line}")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "${include_line}" _ "${line}")
    set(bracket "${CMAKE_MATCH_1}")
    set(include "${CMAKE_MATCH_2}")
    string(REGEX REPLACE "/.*$" "" top "${include}")
    if(bracket STREQUAL "<" AND NOT top IN_LIST own_folders)
      continue()  # a header of the system or of a library
    endif()
    cmake_path(SET resolved NORMALIZE "${include}")
    folioset_may_include(${from} "${resolved}" ok)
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
