#include "CharacterRecord.h"

const SwatchColours kCommonSwatchColours = {{
    {75, 58, 35},   {0, 13, 22},    {49, 33, 28},   {157, 62, 21},  {64, 38, 21},
    {49, 22, 11},   {35, 11, 4},    {9, 9, 9},      {33, 33, 33},   {95, 95, 95},
    {93, 73, 72},   {189, 149, 57}, {54, 29, 0},    {11, 10, 6},    {20, 17, 16},
    {40, 27, 21},   {72, 63, 60},   {71, 58, 41},   {75, 34, 17},   {51, 43, 50},
    {33, 8, 2},     {30, 15, 12},   {57, 48, 45},   {69, 58, 54},   {34, 34, 34},
    {76, 33, 0},    {66, 33, 0},    {116, 80, 46},  {234, 184, 117}, {98, 49, 8},
    {79, 79, 79},   {79, 58, 0},    {232, 147, 12}, {38, 28, 19},   {45, 37, 23},
    {119, 81, 62},  {81, 60, 47},   {94, 69, 34},   {29, 15, 14},   {96, 45, 14},
    {73, 7, 7},     {127, 95, 58},  {208, 207, 207}, {109, 76, 44}, {162, 141, 109},
    {104, 103, 107}, {97, 62, 50},  {41, 21, 58},   {175, 122, 88}, {179, 165, 136},
    {41, 21, 20},
}};

namespace {

SwatchColours withSwatch(SwatchColours colours, int index, engine::Color3B colour) {
    colours[index] = colour;
    return colours;
}

constexpr EyeballScale kWindowAxes{false, 1.0f};
constexpr EyeballScale kSmallEyeballs{true, 0.75f};

}  // namespace

const CharacterRecord kCharacter1 = {
    .variantName = "playarea_charcater1",
    .screenName = "Trimora_playarea_charcater1",
    .facePrefix = "",
    .bodyImage = "CHARACTER_1.png",
    .startHairPiece = "hair_34.png",
    .naturalColour = 33,
    .rightEyeball = {467, 588},
    .leftEyeball = {294, 588},
    .eyeballScale = kWindowAxes,
    .startEyelids = "eyea-lash1.png",
    .gogglesStart = {372, 560},
    .swatchColours = kCommonSwatchColours,
    .stageMenuZ = 0,
    .blinkAtEntry = false,
    .touchPausesIdleFace = false,
    .cutEndsWithInstantSmile = true,
    .hideButtonsInSnapshot = true,
    .silentAdjustButtons = true,
    .swatchTapClickOnly = true,
    .logsStagePanels = true,
    .accessoryChoiceSetsAdjustMode = false,
};

const CharacterRecord kCharacter2 = {
    .variantName = "playarea_character2",
    .screenName = "Trimora_playarea_character2",
    .facePrefix = "2",
    .bodyImage = "CHARACTER_2.png",
    .startHairPiece = "hair_47.png",
    .naturalColour = 46,
    .rightEyeball = {467, 588},
    .leftEyeball = {294, 588},
    .eyeballScale = kWindowAxes,
    .startEyelids = "2eyea-lash1.png",
    .gogglesStart = {372, 595},
    .swatchColours = kCommonSwatchColours,
    .stageMenuZ = 4,
    .blinkAtEntry = true,
    .touchPausesIdleFace = true,
    .cutEndsWithInstantSmile = false,
    .hideButtonsInSnapshot = false,
    .silentAdjustButtons = false,
    .swatchTapClickOnly = false,
    .logsStagePanels = true,
    .accessoryChoiceSetsAdjustMode = false,
};

const CharacterRecord kCharacter3 = {
    .variantName = "playarea_character3",
    .screenName = "Trimora_playarea_character3",
    .facePrefix = "3",
    .bodyImage = "CHARACTER_3.png",
    .startHairPiece = "hair_8.png",
    .naturalColour = 1,
    .rightEyeball = {475, 588},
    .leftEyeball = {288, 588},
    .eyeballScale = kSmallEyeballs,
    .startEyelids = "3eye animtion1.png",
    .gogglesStart = {372, 595},
    .swatchColours = kCommonSwatchColours,
    .stageMenuZ = 4,
    .blinkAtEntry = true,
    .touchPausesIdleFace = true,
    .cutEndsWithInstantSmile = false,
    .hideButtonsInSnapshot = false,
    .silentAdjustButtons = false,
    .swatchTapClickOnly = false,
    .logsStagePanels = false,
    .accessoryChoiceSetsAdjustMode = false,
};

const CharacterRecord kCharacter4 = {
    .variantName = "playarea_character4",
    .screenName = "Trimora_playarea_character4",
    .facePrefix = "4",
    .bodyImage = "CHARACTER_4.png",
    .startHairPiece = "hair_12.png",
    .naturalColour = 11,
    .rightEyeball = {467, 588},
    .leftEyeball = {294, 588},
    .eyeballScale = kSmallEyeballs,
    .startEyelids = "4eye animtion1.png",
    .gogglesStart = {372, 595},
    .swatchColours = withSwatch(kCommonSwatchColours, 44, {162, 141, 126}),
    .stageMenuZ = 4,
    .blinkAtEntry = true,
    .touchPausesIdleFace = true,
    .cutEndsWithInstantSmile = false,
    .hideButtonsInSnapshot = false,
    .silentAdjustButtons = false,
    .swatchTapClickOnly = false,
    .logsStagePanels = false,
    .accessoryChoiceSetsAdjustMode = true,
};

const std::array<const CharacterRecord*, 4> kCharacterRecords = {&kCharacter1, &kCharacter2,
                                                                 &kCharacter3, &kCharacter4};
