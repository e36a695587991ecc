#pragma once
// The sounds baked beside the first eight: every sound of the game's table (Classes/Sounds.h)
// whose file is an Ogg Vorbis one, each made by the maker of its stem. Its row says whether it
// loops: a loop plays over and over while a tool or a finger works (it joins its end to its
// start without a seam), a one-shot sounds once and at once. The baker makes them all; the
// asset test checks them.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "Sounds.h"

namespace bake {

inline constexpr std::string_view kSoundExtension = ".ogg";
inline constexpr double kLoopSeconds = 1.2;  // a whole number of 10 ms: whole samples at 44.1 and 48 kHz

// Whether `row` is one of the new sounds (the first eight are MP3 files of their own makers).
constexpr bool isNewSound(const SoundRow& row) { return std::string_view(row.file).ends_with(kSoundExtension); }

inline constexpr size_t kNewSoundCount = [] {
    size_t n = 0;
    for (const SoundRow& row : kSounds) n += isNewSound(row);
    return n;
}();

// The new sounds' rows, in the order of the game's table.
inline constexpr std::array<const SoundRow*, kNewSoundCount> kNewSounds = [] {
    std::array<const SoundRow*, kNewSoundCount> rows{};
    size_t n = 0;
    for (const SoundRow& row : kSounds)
        if (isNewSound(row)) rows[n++] = &row;
    return rows;
}();

// The name its maker goes by: the file's without ".ogg".
inline std::string soundStem(const SoundRow& row) {
    const std::string_view file = row.file;
    return std::string(file.substr(0, file.size() - kSoundExtension.size()));
}

}  // namespace bake
