# Reads the table of the program's layers (src/layers.txt) and answers what
# the build and the include check ask of it: the layer a file is in, what a
# layer may include, and, in the build, each target's sources, links and
# include tree. Used both by the project and by the include check run as a
# script (cmake -P), so that the two read the one table the same way.
include_guard(GLOBAL)

# Reads the table into FOLIOSET_LAYERS (the names, in table order) and, for
# each name N, FOLIOSET_LAYER_<N>_FILES, _TARGET and _USES. A macro, so
# that the variables land in the caller's scope.
macro(folioset_read_layers table)
  file(STRINGS "${table}" _folioset_rows)
  set(FOLIOSET_LAYERS "")
  foreach(_folioset_row IN LISTS _folioset_rows)
    string(REGEX REPLACE "#.*$" "" _folioset_row "${_folioset_row}")
    string(STRIP "${_folioset_row}" _folioset_row)
    if(_folioset_row STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" _folioset_fields "${_folioset_row}")
    list(POP_FRONT _folioset_fields _folioset_name _folioset_files)
    if(NOT _folioset_files)
      message(FATAL_ERROR "${table}: the row of ${_folioset_name} names no files")
    endif()
    if(NOT _folioset_name IN_LIST FOLIOSET_LAYERS)
      list(APPEND FOLIOSET_LAYERS ${_folioset_name})
      set(FOLIOSET_LAYER_${_folioset_name}_FILES "")
      set(FOLIOSET_LAYER_${_folioset_name}_TARGET "")
      set(FOLIOSET_LAYER_${_folioset_name}_USES "")
    endif()
    list(APPEND FOLIOSET_LAYER_${_folioset_name}_FILES ${_folioset_files})
    list(POP_FRONT _folioset_fields _folioset_target)
    if(_folioset_target AND NOT _folioset_target STREQUAL "-")
      set(FOLIOSET_LAYER_${_folioset_name}_TARGET ${_folioset_target})
    endif()
    list(REMOVE_ITEM _folioset_fields "-")
    list(APPEND FOLIOSET_LAYER_${_folioset_name}_USES ${_folioset_fields})
  endforeach()
  set(FOLIOSET_LAYER_TABLE "${table}")
endmacro()

# How a files entry of the table takes a path: "dir/" everything below the
# folder, "dir/*" the folder's own files, anything else that one file. The
# rank orders the matches, the most particular first.
function(_folioset_entry_matches entry path out_rank)
  set(rank "")
  if(entry MATCHES "/$")
    string(FIND "${path}" "${entry}" at)
    if(at EQUAL 0)
      string(LENGTH "${entry}" length)
      math(EXPR rank "1000 - ${length}")  # the deeper folder wins
    endif()
  elseif(entry MATCHES "^(.*/)\\*$")
    set(folder "${CMAKE_MATCH_1}")
    string(FIND "${path}" "${folder}" at)
    if(at EQUAL 0)
      string(LENGTH "${folder}" length)
      string(SUBSTRING "${path}" ${length} -1 rest)
      if(NOT rest MATCHES "/" AND NOT rest STREQUAL "")
        set(rank 500)
      endif()
    endif()
  elseif(entry STREQUAL path)
    set(rank 0)
  endif()
  set(${out_rank} "${rank}" PARENT_SCOPE)
endfunction()

# The layer of a path relative to src/; empty when no row takes it.
function(folioset_layer_of path out)
  set(best "")
  set(best_rank "")
  foreach(layer IN LISTS FOLIOSET_LAYERS)
    foreach(entry IN LISTS FOLIOSET_LAYER_${layer}_FILES)
      _folioset_entry_matches("${entry}" "${path}" rank)
      if(NOT rank STREQUAL "" AND (best_rank STREQUAL "" OR rank LESS best_rank))
        set(best ${layer})
        set(best_rank ${rank})
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Whether a file of layer `from` may include the header at `path` (relative
# to src/, already resolved).
function(folioset_may_include from path out)
  folioset_layer_of("${path}" to)
  set(ok FALSE)
  if(NOT to STREQUAL "" AND (to STREQUAL from OR to IN_LIST FOLIOSET_LAYER_${from}_USES))
    set(ok TRUE)
  elseif(path IN_LIST FOLIOSET_LAYER_${from}_USES)
    set(ok TRUE)
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

# Everything a layer's files reach through their includes: the layer, the
# layers it names, theirs in turn; and the single headers named on the way.
function(folioset_layer_reach layer out_layers out_headers)
  set(layers ${layer})
  set(headers "")
  set(queue ${layer})
  while(queue)
    list(POP_FRONT queue current)
    foreach(use IN LISTS FOLIOSET_LAYER_${current}_USES)
      if(use IN_LIST FOLIOSET_LAYERS)
        if(NOT use IN_LIST layers)
          list(APPEND layers ${use})
          list(APPEND queue ${use})
        endif()
      else()
        list(APPEND headers ${use})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES headers)
  set(${out_layers} ${layers} PARENT_SCOPE)
  set(${out_headers} ${headers} PARENT_SCOPE)
endfunction()

# The build's side. FOLIOSET_SOURCE_ROOT is the src/ folder the table speaks
# of; FOLIOSET_INCLUDE_ROOT the folder under which the include trees stand.

# The sources of a layer: the .cpp files of its rows that no more particular
# row takes (app/main.cpp is not the app library's).
function(folioset_layer_sources layer out)
  set(sources "")
  foreach(entry IN LISTS FOLIOSET_LAYER_${layer}_FILES)
    if(entry MATCHES "/$")
      file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${FOLIOSET_SOURCE_ROOT}"
           "${FOLIOSET_SOURCE_ROOT}/${entry}*.cpp")
    elseif(entry MATCHES "^(.*/)\\*$")
      file(GLOB found CONFIGURE_DEPENDS RELATIVE "${FOLIOSET_SOURCE_ROOT}"
           "${FOLIOSET_SOURCE_ROOT}/${CMAKE_MATCH_1}*.cpp")
    elseif(entry MATCHES "\\.cpp$")
      set(found "${entry}")
    else()
      set(found "")
    endif()
    foreach(source IN LISTS found)
      folioset_layer_of("${source}" owner)
      if(owner STREQUAL layer)
        list(APPEND sources "${FOLIOSET_SOURCE_ROOT}/${source}")
      endif()
    endforeach()
  endforeach()
  list(SORT sources)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# What an include tree holds of a folder: the kinds of file the program
# includes. A source (.cpp) is compiled, never included, and notes, scripts
# or an editor's leftovers beside the headers are kept out of the trees.
set(FOLIOSET_INCLUDED_KINDS "*.h" "*.xpm")

# Links tree/path to the source file of the same path, making the folders
# on the way as real folders: with a link to a whole folder, the kernel
# would take a ".." after it from the folder's place in src/, and
# "store/../shell/state.h" would reach the shell through the store's link.
function(_folioset_link_into tree path)
  get_filename_component(folder "${tree}/${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(CREATE_LINK "${FOLIOSET_SOURCE_ROOT}/${path}" "${tree}/${path}" SYMBOLIC)
endfunction()

# The files of the included kinds that an entry of the table takes, "dir/"
# or "dir/*", relative to src/. Globbed once for all the trees that take
# the entry. CONFIGURE_DEPENDS has the build look again before it compiles
# and configure anew, staging every tree from scratch, when a header came
# or went: the same watch that picks up new sources, where restaging at
# build time would need a step of its own that every compile waits for.
function(_folioset_entry_headers entry out)
  string(MAKE_C_IDENTIFIER "${entry}" key)
  get_property(known GLOBAL PROPERTY _FOLIOSET_HEADERS_${key} SET)
  if(NOT known)
    if(entry MATCHES "^(.*/)\\*$")
      set(glob GLOB)
      set(folder "${CMAKE_MATCH_1}")
    else()
      set(glob GLOB_RECURSE)
      set(folder "${entry}")
    endif()
    list(TRANSFORM FOLIOSET_INCLUDED_KINDS PREPEND "${FOLIOSET_SOURCE_ROOT}/${folder}"
         OUTPUT_VARIABLE patterns)
    file(${glob} found CONFIGURE_DEPENDS LIST_DIRECTORIES false
         RELATIVE "${FOLIOSET_SOURCE_ROOT}" ${patterns})
    list(SORT found)
    set_property(GLOBAL PROPERTY _FOLIOSET_HEADERS_${key} "${found}")
  endif()
  get_property(found GLOBAL PROPERTY _FOLIOSET_HEADERS_${key})
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Stages the include tree of a layer: real folders holding links to the
# headers its files may reach, and nothing else, so that an include of
# anything above the layer or beside it is not found, spelled with ".." or
# not. A folder of the table ("store/", "platform/*") is staged header by
# header, in real folders down to each header's own.
function(folioset_stage_include_tree layer out_tree)
  set(tree "${FOLIOSET_INCLUDE_ROOT}/${layer}")
  file(REMOVE_RECURSE "${tree}")  # removes the links, never what they point at
  file(MAKE_DIRECTORY "${tree}")
  folioset_layer_reach(${layer} layers headers)
  set(files ${headers})
  foreach(reached IN LISTS layers)
    foreach(entry IN LISTS FOLIOSET_LAYER_${reached}_FILES)
      if(entry MATCHES "/\\*?$")
        _folioset_entry_headers("${entry}" found)
        list(APPEND files ${found})
      elseif(NOT entry MATCHES "\\.cpp$")
        list(APPEND files "${entry}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES files)  # a header named on its own, also in its folder
  foreach(path IN LISTS files)
    _folioset_link_into("${tree}" "${path}")
  endforeach()
  set(${out_tree} "${tree}" PARENT_SCOPE)
endfunction()

# What a layer's target links: the targets of the layers its row names, and
# of the layers of the single headers it names.
function(folioset_layer_links layer out)
  set(links "")
  foreach(use IN LISTS FOLIOSET_LAYER_${layer}_USES)
    if(use IN_LIST FOLIOSET_LAYERS)
      set(used ${use})
    else()
      folioset_layer_of("${use}" used)
    endif()
    if(NOT used STREQUAL layer AND FOLIOSET_LAYER_${used}_TARGET)
      list(APPEND links ${FOLIOSET_LAYER_${used}_TARGET})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# The include check as a step of the build: the checker (check_includes.cmake)
# run over the whole source folder whenever a file of it, the table or the
# checker changed, before any layer's target compiles (folioset_add_layer
# makes each wait for it). A compiler looks a quoted include up beside the
# including file before any include tree, and a layer's tree holds what
# the layers it uses reach in turn, so the trees alone would take
# "../shell/textrules.h" from store/ and "store/store.h" from app/; the
# check refuses both, and with it the build.
function(folioset_add_include_check)
  set(checker "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_includes.cmake")
  set(stamp "${FOLIOSET_INCLUDE_ROOT}/includes_checked.stamp")
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS "${FOLIOSET_SOURCE_ROOT}/*.h"
       "${FOLIOSET_SOURCE_ROOT}/*.cpp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -DROOT=${FOLIOSET_SOURCE_ROOT} -DTABLE=${FOLIOSET_LAYER_TABLE}
            -P "${checker}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${checked} "${FOLIOSET_LAYER_TABLE}" "${checker}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Checking every include of src/ against src/layers.txt"
    VERBATIM)
  add_custom_target(folioset_includes_checked DEPENDS "${stamp}")
endfunction()

# Makes the target of a layer as its row says: a STATIC or OBJECT library or
# an EXECUTABLE of the layer's sources (and any SOURCES given), compiled
# against the layer's own include tree, linking what the row names.
function(folioset_add_layer layer kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES")
  set(target ${FOLIOSET_LAYER_${layer}_TARGET})
  if(NOT target)
    message(FATAL_ERROR "${FOLIOSET_LAYER_TABLE}: the layer ${layer} has no target")
  endif()
  folioset_layer_sources(${layer} sources)
  list(APPEND sources ${arg_SOURCES})
  if(kind STREQUAL "EXECUTABLE")
    add_executable(${target} ${sources})
    set(scope PRIVATE)
  else()
    add_library(${target} ${kind} ${sources})
    set(scope PUBLIC)
  endif()
  folioset_stage_include_tree(${layer} tree)
  target_include_directories(${target} PRIVATE "${tree}")
  if(NOT TARGET folioset_includes_checked)
    message(FATAL_ERROR "folioset_add_include_check() comes before the first layer")
  endif()
  add_dependencies(${target} folioset_includes_checked)
  folioset_layer_links(${layer} links)
  if(links)
    target_link_libraries(${target} ${scope} ${links})
  endif()
endfunction()

# Every target of the table was made (call once all are).
function(folioset_check_layer_targets)
  foreach(layer IN LISTS FOLIOSET_LAYERS)
    set(target ${FOLIOSET_LAYER_${layer}_TARGET})
    if(target AND NOT TARGET ${target})
      message(FATAL_ERROR "${FOLIOSET_LAYER_TABLE}: no target ${target} for the layer ${layer}")
    endif()
  endforeach()
endfunction()
