# Every file name the game spells goes through the asset list's compile-time check:
# assets::file("towel.png"), assets::faceLayer("face.png"), assets::family("Main_Brush_%d.png"). This fails on a name of an asset
# spelled bare in Classes/ (outside comments), which the list would not see.
#   cmake -DROOT=<tree> -P check_spelled_names.cmake
# The tables that check their rows with one assertion each, and the list itself, are left out;
# so are the files the game writes rather than loads.
cmake_minimum_required(VERSION 3.20)
set(checked_tables AssetNames.h AssetPackages.h Sounds.h playarea/ToolTable.h playarea/CharacterLook.h)
set(written_files "Image_Save.png" "Keepsake_Portrait.png")

file(GLOB_RECURSE sources RELATIVE ${ROOT}/Classes ${ROOT}/Classes/*.cpp ${ROOT}/Classes/*.h)
list(SORT sources)
set(faults "")
foreach(source ${sources})
  if(source IN_LIST checked_tables)
    continue()
  endif()
  file(STRINGS ${ROOT}/Classes/${source} lines)
  foreach(line IN LISTS lines)
    string(FIND "${line}" "//" comment)
    if(comment GREATER -1)
      string(SUBSTRING "${line}" 0 ${comment} line)
    endif()
    string(REGEX REPLACE "(assets::)?(file|faceLayer|family)\\(\"[^\"]*\"\\)" "" line "${line}")
    string(REGEX MATCHALL "\"[^\"]*\\.(png|jpeg|jpg|plist|mp3|m4a|ogg)\"" bare "${line}")
    foreach(name ${bare})
      string(REPLACE "\"" "" name "${name}")
      if(NOT name IN_LIST written_files)
        string(APPEND faults "  Classes/${source} spells \"${name}\" bare: assets::file(\"${name}\") checks it against the asset list\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "asset names spelled outside the list's check:\n${faults}")
endif()
message(STATUS "every asset name the game spells goes through the list's check")
