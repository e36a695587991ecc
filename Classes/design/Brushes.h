#pragma once
#include "AssetNames.h"
// The drawing scene's brushes, 1 to kBrushCount, each a white shape of its own image. The
// baker draws exactly these, so a brush is added here and in the baker's drawing of it.
#include <cstdio>
#include <string>

namespace brushes {

inline constexpr int kBrushCount = 12;

// "Main_Brush_1.png" to "Main_Brush_12.png".
inline std::string image(int k) {
    char file[32];
    std::snprintf(file, sizeof file, assets::file("Main_Brush_%d.png"), k);
    return file;
}

}  // namespace brushes
