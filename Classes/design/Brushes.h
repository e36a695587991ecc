#pragma once
#include "AssetNames.h"
// The drawing scene's brushes, 1 to kBrushCount, each a white shape of its own image. How many
// there are is the range of their family in the asset list, which the baker draws exactly: a
// brush is added there and in the baker's drawing of it.
#include <cstdio>
#include <string>

namespace brushes {

inline constexpr int kBrushCount = assets::family("Main_Brush_%d.png").last;
static_assert(assets::family("Main_Brush_%d.png").first == 1, "brushes count from 1");

// "Main_Brush_1.png" to "Main_Brush_12.png".
inline std::string image(int k) {
    char file[32];
    std::snprintf(file, sizeof file, assets::file("Main_Brush_%d.png"), k);
    return file;
}

}  // namespace brushes
