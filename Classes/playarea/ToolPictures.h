#pragma once
// The pictures of the tools in the hand: while a grooming tool works, its picture follows the
// finger, with the part that acts (the blades, the teeth, the nozzle) at the finger and the
// rest reaching away towards the lower right, where a hand holds it. The baker draws each
// from the tool's bar icon, bigger and without the icon's round badge; the game places it by
// the same numbers, so the two agree by construction. It includes nothing of the engine.
#include "AssetNames.h"

// One picture. Lengths are points (pixels of the 1x image), from the image's top-left corner.
struct ToolPicture {
    const char* file;
    int width, height;       // the image
    float fingerX, fingerY;  // where the finger is: on the acting part, or where the spray lands
    // How the bar icon is drawn into it: its point (iconX, iconY) of the 140 x 140 icon goes
    // to (atX, atY), the icon mirrored left to right first if `mirror`, then scaled by `scale`
    // and turned by `turn` degrees clockwise about that point.
    float iconX, iconY, atX, atY, scale, turn;
    bool mirror;
};

inline constexpr ToolPicture kDryerInHand{
    assets::file("hand_dryer.png"), 186, 165, 50, 81, 28, 58, 50, 81, 1.5f, -15, false};
inline constexpr ToolPicture kCombInHand{
    assets::file("hand_comb.png"), 165, 145, 23, 77, 58.6f, 105.4f, 23, 77, 1.5f, 71, false};
inline constexpr ToolPicture kScissorsInHand{
    assets::file("hand_scissors.png"), 168, 168, 53, 53, 95, 45, 53, 53, 1.5f, -90, false};
inline constexpr ToolPicture kOilInHand{
    assets::file("hand_oil.png"), 155, 190, 15, 36, 70, 16, 15, 36, 1.5f, -40, false};
inline constexpr ToolPicture kRollerInHand{
    assets::file("hand_roller.png"), 166, 142, 67, 59, 56, 62, 67, 59, 1.5f, 0, false};
inline constexpr ToolPicture kStraightenerInHand{
    assets::file("hand_straightener.png"), 207, 140, 64, 55, 87.3f, 62, 64, 55, 1.5f, -120, false};
inline constexpr ToolPicture kElectricRazorInHand{
    assets::file("hand_electric_razor.png"), 156, 174, 45, 36, 70, 26, 45, 36, 1.5f, -35, false};
inline constexpr ToolPicture kRazorInHand{
    assets::file("hand_razor.png"), 139, 162, 50, 51, 70, 42, 50, 51, 1.5f, -50, false};
// The colour spray: the can stands off the finger, its nozzle pointing at it, and its mist
// (the tinted spray frames, a child sprite) blows from the nozzle over the finger.
inline constexpr ToolPicture kSprayInHand{
    assets::file("hand_spray.png"), 140, 196, 17, 1, 96, 26, 73, 35, 1.4f, 30, true};
// The mist frames blow from their point (12, 80) of 160 x 160 points towards the right.
inline constexpr float kMistFrameSize = 160, kMistSourceX = 12, kMistSourceY = 80;
