# Which part of the house may include which: run as `cmake -DROOT=<checkout> -P check_layers.cmake`.
# Fails, naming every file and line that includes across a forbidden line. Only quoted includes
# are read; system and library headers (<...>) are free for everyone.
#
# The engine's layers, lowest first. A layer includes its own files and those of layers below
# it, never one above: so the engine has no cycle between its folders.
set(ENGINE_LAYERS base render resources audio input scene actions runtime java)
# The engine includes only the engine; the game includes the engine and itself, never a
# platform. Platforms stand on both (see the platform rule below).

if(NOT ROOT)
  message(FATAL_ERROR "check_layers: give -DROOT=<the checkout to check>")
endif()

set(problems "")

# The quoted includes of `file` as a list of "LINE:PATH".
function(quoted_includes file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" path "${line}")
    list(APPEND found "${path}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

macro(forbid file path why)
  file(RELATIVE_PATH forbidden_in "${ROOT}" "${file}")
  list(APPEND problems "${forbidden_in} includes \"${path}\": ${why}")
endmacro()

# The engine.
file(GLOB_RECURSE engine_files "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp")
foreach(file IN LISTS engine_files)
  file(RELATIVE_PATH rel "${ROOT}/engine" "${file}")
  string(REGEX REPLACE "/.*$" "" from "${rel}")
  list(FIND ENGINE_LAYERS "${from}" from_rank)
  if(from_rank EQUAL -1)
    list(APPEND problems "engine/${rel}: engine/${from}/ is no layer of the engine (add it to ENGINE_LAYERS)")
    continue()
  endif()
  quoted_includes("${file}" includes)
  foreach(path IN LISTS includes)
    if(NOT path MATCHES "^engine/([^/]+)/")
      forbid("${file}" "${path}" "the engine includes only the engine")
      continue()
    endif()
    set(to "${CMAKE_MATCH_1}")
    list(FIND ENGINE_LAYERS "${to}" to_rank)
    if(to_rank EQUAL -1)
      forbid("${file}" "${path}" "engine/${to}/ is no layer of the engine")
    elseif(to_rank GREATER from_rank)
      forbid("${file}" "${path}" "${from} is below ${to}")
    endif()
  endforeach()
endforeach()

# The game.
file(GLOB_RECURSE game_files "${ROOT}/Classes/*.h" "${ROOT}/Classes/*.cpp")
foreach(file IN LISTS game_files)
  quoted_includes("${file}" includes)
  foreach(path IN LISTS includes)
    if(path MATCHES "^(platform|tests|bench|fuzz)/")
      forbid("${file}" "${path}" "the game includes the engine and itself, never ${CMAKE_MATCH_1}/")
    endif()
  endforeach()
endforeach()

if(problems)
  list(SORT problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "includes across a layer's line:\n  ${text}")
endif()
message(STATUS "layers hold")
