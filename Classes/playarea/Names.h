#pragma once
#include "AssetNames.h"
// Names built from an index: image files from a format with one %d, and the dump names of
// array members ("hairStrands[12]").
#include <cstdio>
#include <string>
#include <vector>

inline std::string indexedName(const char* format, int i) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, i);
    return buf;
}

inline std::string memberAt(const char* member, int i) {
    return std::string(member) + "[" + std::to_string(i) + "]";
}

// The colour spray's mist, frame by frame ("HairColorSpray1_Animation.png" and on).
inline std::vector<std::string> colourSprayFrames() {
    constexpr int kFrames = 49;
    std::vector<std::string> frames;
    for (int i = 1; i <= kFrames; ++i) frames.push_back(indexedName(assets::file("HairColorSpray%d_Animation.png"), i));
    return frames;
}
