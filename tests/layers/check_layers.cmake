cmake_minimum_required(VERSION 3.16)
# Which part of the house may include which: run as `cmake -DROOT=<checkout> -P check_layers.cmake`.
# Fails, naming every file and line that includes across a forbidden line. Only quoted includes
# are read; system and library headers (<...>) are free for everyone.
#
# The engine's layers, lowest first. A layer includes its own files and those of layers below
# it, never one above: so the engine has no cycle between its folders.
set(ENGINE_LAYERS base render resources audio input scene actions runtime java)
# The engine includes only the engine; the game includes the engine and itself, never a
# platform. Platforms stand on both, and on what every platform shares (platform/common/),
# but not on each other: a platform folder includes another only where it is named here.
set(PLATFORM_USES_common "")
set(PLATFORM_USES_headless common)
set(PLATFORM_USES_desktop common)
set(PLATFORM_USES_web common)
set(PLATFORM_USES_android common)
# Random play drives the headless runner; the program at the top boots headless or a window.
set(PLATFORM_USES_monkey common headless)
set(PLATFORM_USES_program common headless desktop)

# The game's scenes: a folder of Classes/ or a file pair at its top. A scene includes its own
# files and what is no scene (the kit, the globals, the router), never another scene: it opens
# one through the router, so no scene knows another and they have no cycle.
set(GAME_SCENES SplashActivity HelloWorld Choose_char playarea design album)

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

# The scene that the game's file `rel` (a path under Classes/) belongs to, or "" for a file of
# no scene: a scene is a folder of Classes/ or a file pair at its top.
function(scene_of rel out)
  if(rel MATCHES "^([^/]+)/")
    set(name "${CMAKE_MATCH_1}")
  else()
    get_filename_component(name "${rel}" NAME_WE)
  endif()
  if(name IN_LIST GAME_SCENES)
    set(${out} "${name}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The game.
file(GLOB_RECURSE game_files "${ROOT}/Classes/*.h" "${ROOT}/Classes/*.cpp")
foreach(file IN LISTS game_files)
  file(RELATIVE_PATH rel "${ROOT}/Classes" "${file}")
  scene_of("${rel}" from_scene)
  get_filename_component(dir "${file}" DIRECTORY)
  quoted_includes("${file}" includes)
  foreach(path IN LISTS includes)
    if(path MATCHES "^(platform|tests|bench|fuzz)/")
      forbid("${file}" "${path}" "the game includes the engine and itself, never ${CMAKE_MATCH_1}/")
      continue()
    endif()
    if(NOT from_scene OR path MATCHES "^engine/")
      continue()
    endif()
    # Beside the including file first, then from Classes/, as the compiler looks.
    if(EXISTS "${dir}/${path}")
      file(RELATIVE_PATH to_rel "${ROOT}/Classes" "${dir}/${path}")
    else()
      set(to_rel "${path}")
    endif()
    scene_of("${to_rel}" to_scene)
    if(to_scene AND NOT to_scene STREQUAL from_scene)
      forbid("${file}" "${path}" "a scene opens another through SceneRouter.h, never by including it")
    endif()
  endforeach()
endforeach()

# The platforms.
file(GLOB_RECURSE platform_files "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp")
foreach(file IN LISTS platform_files)
  file(RELATIVE_PATH rel "${ROOT}/platform" "${file}")
  if(rel MATCHES "/")
    string(REGEX REPLACE "/.*$" "" from "${rel}")
  else()
    set(from program)
  endif()
  if(NOT DEFINED PLATFORM_USES_${from})
    list(APPEND problems "platform/${rel}: platform/${from}/ is no platform (give it a PLATFORM_USES_ line)")
    continue()
  endif()
  quoted_includes("${file}" includes)
  foreach(path IN LISTS includes)
    if(NOT path MATCHES "^platform/([^/]+)/")
      continue()
    endif()
    set(to "${CMAKE_MATCH_1}")
    if(NOT to STREQUAL from AND NOT to IN_LIST PLATFORM_USES_${from})
      if(PLATFORM_USES_${from})
        list(JOIN PLATFORM_USES_${from} ", " others)
        forbid("${file}" "${path}" "platform/${from} takes from no platform folder but ${others}")
      else()
        forbid("${file}" "${path}" "platform/${from} takes from no other platform folder")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  list(SORT problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "includes across a layer's line:\n  ${text}")
endif()
message(STATUS "layers hold")
