#pragma once
// The tags of the salon's buttons, named once. The tool bars' items take theirs from the tool
// table (201 on, the colour bottle last).
#include "ToolTable.h"

namespace salon_tags {

// The top menu and the stage arrows.
inline constexpr int kBack = 101, kNext = 102, kPrevious = 103;
// The dress-up bar: hair, clothes, cap, goggles, in that order.
inline constexpr int kHairButton = 210, kClothesButton = 211, kCapButton = 212, kGogglesButton = 213;
inline constexpr int kFirstDressUp = kHairButton, kLastDressUp = kGogglesButton;
// The zoom and turn buttons beside a worn cap or pair of goggles.
inline constexpr int kZoomIn = 301, kZoomOut = 302, kTurnRight = 303, kTurnLeft = 304;
inline constexpr int kFirstAdjust = kZoomIn, kLastAdjust = kTurnLeft;
inline constexpr int kColourBottleTag = kColourBottle.tag();

static_assert(kColourBottleTag + 1 == kFirstDressUp, "the dress-up buttons follow the colour bottle");

}  // namespace salon_tags
