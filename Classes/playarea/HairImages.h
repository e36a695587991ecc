#pragma once
#include "AssetNames.h"
// Image names of the hair sets: every colour index has its own straight, curly, blow and stub
// images, formed from these formats with the colour index.
inline constexpr const char* kStraightFrame1 = assets::file("hair_straight%d_1.png");
inline constexpr const char* kCurlyFrame1 = assets::file("hair_curly%d_1.png");
inline constexpr const char* kStubImage = assets::file("hair_short_%d.png");
