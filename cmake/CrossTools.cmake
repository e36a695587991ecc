# SPDX-FileCopyrightText: 2026-2027 Trimora developers
# SPDX-License-Identifier: MIT
# What a build for another architecture (cmake/aarch64-linux-gnu.cmake) needs besides its tool
# chain: programs the tests start by their file, and the native baker.

# trimora_runnable(TARGET VAR): VAR is the file to start TARGET by, for a test script or a test
# program that starts it itself (CMake puts the emulator before a test's own command, not before
# what that command starts). Natively the program; cross-built, a script that starts it under
# the emulator (build/emulated/TARGET).
function(trimora_runnable target var)
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(wrapper ${CMAKE_BINARY_DIR}/emulated/${target})
    get_property(made GLOBAL PROPERTY TRIMORA_RUNNABLE_WRAPPERS)
    if(NOT target IN_LIST made)  # one script a program, however many tests start it
      set_property(GLOBAL APPEND PROPERTY TRIMORA_RUNNABLE_WRAPPERS ${target})
      string(JOIN " " emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
      file(GENERATE OUTPUT ${wrapper}
           CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
           FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
    set(${var} ${wrapper} PARENT_SCOPE)
  else()
    set(${var} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()
