#pragma once
// Numbers the art has to agree with the game on: colours, where it places images, their sizes.
#include <array>
#include <string>

#include "canvas.h"

namespace bake {

constexpr int kColourCount = 51;

// Swatch colours of the hair-colour panel. The strand and stub images of colour
// index c are drawn in swatch colour c, so what the player picks is what the hair becomes.
inline constexpr std::array<std::array<int, 3>, kColourCount> kSwatch = {{
    {75, 58, 35}, {0, 13, 22}, {49, 33, 28}, {157, 62, 21}, {64, 38, 21}, {49, 22, 11}, {35, 11, 4}, {9, 9, 9}, {33, 33, 33}, {95, 95, 95},
    {93, 73, 72}, {189, 149, 57}, {54, 29, 0}, {11, 10, 6}, {20, 17, 16}, {40, 27, 21}, {72, 63, 60}, {71, 58, 41}, {75, 34, 17}, {51, 43, 50},
    {33, 8, 2}, {30, 15, 12}, {57, 48, 45}, {69, 58, 54}, {34, 34, 34}, {76, 33, 0}, {66, 33, 0}, {116, 80, 46}, {234, 184, 117}, {98, 49, 8},
    {79, 79, 79}, {79, 58, 0}, {232, 147, 12}, {38, 28, 19}, {45, 37, 23}, {119, 81, 62}, {81, 60, 47}, {94, 69, 34}, {29, 15, 14}, {96, 45, 14},
    {73, 7, 7}, {127, 95, 58}, {208, 207, 207}, {109, 76, 44}, {162, 141, 109}, {104, 103, 107}, {97, 62, 50}, {41, 21, 58}, {175, 122, 88}, {179, 165, 136},
    {41, 21, 20},
}};

inline Color swatch(int c) { return rgb(kSwatch[c][0], kSwatch[c][1], kSwatch[c][2]); }

// The 106 hair points where the salon plants the strands, design space.
inline constexpr std::array<std::array<int, 2>, 106> kHairPoints = {{
    {234, 500}, {239, 483}, {245, 466}, {252, 451}, {260, 437}, {272, 419}, {284, 407}, {294, 391}, {311, 379}, {328, 368},
    {343, 355}, {360, 351}, {377, 348}, {396, 347}, {416, 349}, {431, 359}, {449, 373}, {463, 384}, {475, 400}, {488, 413},
    {497, 431}, {505, 444}, {513, 459}, {517, 476}, {522, 494},
    {251, 497}, {255, 478}, {266, 462}, {274, 451}, {282, 438}, {290, 426}, {298, 414}, {308, 401}, {323, 388}, {338, 375},
    {356, 369}, {373, 364}, {390, 364}, {406, 358}, {419, 366}, {435, 379}, {448, 391}, {456, 405}, {469, 417}, {474, 428},
    {486, 440}, {491, 455}, {505, 472}, {507, 489},
    {271, 486}, {283, 472}, {291, 452}, {303, 442}, {310, 428}, {320, 415}, {335, 400}, {347, 391}, {360, 387}, {379, 378},
    {397, 379}, {411, 384}, {425, 395}, {434, 407}, {448, 419}, {455, 434}, {468, 447}, {478, 464}, {486, 477},
    {299, 475}, {301, 462}, {318, 450}, {325, 432}, {339, 414}, {351, 404}, {369, 398}, {384, 395}, {406, 393}, {420, 408},
    {431, 421}, {458, 452}, {457, 465}, {439, 457}, {439, 444},
    {321, 467}, {319, 451}, {336, 462}, {335, 447}, {354, 460}, {358, 449}, {375, 448}, {390, 448}, {403, 456}, {405, 438},
    {420, 454}, {417, 438}, {438, 461}, {440, 445},
    {227, 511}, {223, 521}, {220, 534}, {218, 543},
    {527, 510}, {530, 516}, {534, 531}, {542, 543}, {545, 552},
}};

// Canvas geometry shared by art and game (assets/README.md lists it).
constexpr int kStrandW = 24, kStrandH = 280;  // root at the bottom centre
constexpr int kStubSize = 14;
constexpr double kFaceX = 385, kFaceY = 613;  // all face layers of a character
constexpr int kFaceW = 460, kFaceH = 600;
constexpr double kBrowX = 380, kBrowY = 643;  // the eyebrow sprite's position
constexpr int kBrowW = 320, kBrowH = 120;
constexpr double kBodyX = 384, kBodyY = 512;
constexpr int kBodyW = 580, kBodyH = 840;
constexpr double kDressX = 386, kDressY = 515;
constexpr int kDressW = 580, kDressH = 846;
constexpr double kHairX = 393, kHairY = 669;
constexpr int kHairW = 460, kHairH = 360;
constexpr double kCapX = 378, kCapY = 765;
constexpr int kCapW = 440, kCapH = 300;
constexpr double kGogglesX = 372, kGogglesY = 595;
constexpr int kGogglesW = 440, kGogglesH = 180;
constexpr int kPortraitW = 380, kPortraitH = 640;
constexpr double kPortraitScale = 0.68;

// The four characters: what tells them apart.
struct Character {
    int number;               // 1..4
    std::string prefix;       // face asset prefix
    int hairColour;           // natural colour index
    std::string startHair;    // worn hair piece at start
    double rightEyeX, leftEyeX, eyeY;
    double eyeballScale;      // the game's scale of the eyeball sprites
    Color skin, iris, lip, shirt;
    double eyeRx, eyeRy;      // eye white half axes
};

const std::array<Character, 4>& characters();

}  // namespace bake
