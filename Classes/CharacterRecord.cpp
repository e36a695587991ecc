/*
 * Defines the constant settings of the four playable characters, one record per character, so
 * differences in art, positions and behaviour are data rather than branches. The records draw on a
 * shared swatch table and a few presets defined first, and a pointer table at the end lists them
 * by number. A record copies the swatch table instead of pointing to it, so one character's
 * colours can change without touching the others.
 */
#include "CharacterRecord.h"

#include "playarea/SwatchColours.h"

static_assert(kHairColourSwatches.size() == kSwatchCount, "one tint for every swatch");

// Must stay above the records: objects in one source file are initialised from top to bottom, and
// the records copy this table.
const SwatchColours kCommonSwatchColours = kHairColourSwatches;

namespace {

// Takes the table by value, so the edit lands in a copy and the shared table keeps its colour. The
// index counts from 0 and is not checked, so it must be below kSwatchCount.
SwatchColours withSwatch(SwatchColours colours, int index, engine::Color3B colour) {
    colours[index] = colour;
    return colours;
}

constexpr EyeballScale kWindowAxes{false, 1.0f};
constexpr EyeballScale kSmallEyeballs{true, 0.75f};

constexpr StrokeEndReactions kEveryReaction{StrokeEndReactions::AfterCut::HappyFaceLater, false};
// Used by character 1 alone; the other three take kEveryReaction.
constexpr StrokeEndReactions kSmileAndFirstReactionOnly{StrokeEndReactions::AfterCut::SmileAtOnce, true};

}  // namespace

// Designated initialisers must follow the order in which the struct declares its fields, so a new
// field goes at its declared place in all four records.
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
    .strokeEnd = kSmileAndFirstReactionOnly,
    .hideButtonsInSnapshot = true,
    .silentAdjustButtons = true,
    .swatchTapClickOnly = true,
    .logsStagePanels = true,
    .accessoryChoiceSetsAdjustMode = false,
    .hidesButtonsAfterAccessoryMove = false,
};

// The face prefix also opens the eyelid file name: "2" here and "2eyea-lash1.png". Character 1 has
// an empty prefix and a plain "eyea-lash1.png".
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
    .strokeEnd = kEveryReaction,
    .hideButtonsInSnapshot = false,
    .silentAdjustButtons = false,
    .swatchTapClickOnly = false,
    .logsStagePanels = true,
    .accessoryChoiceSetsAdjustMode = false,
    .hidesButtonsAfterAccessoryMove = false,
};

// Do not derive naturalColour from the hair piece number: it is one less for the other characters
// (34 and 33), but here the piece is 8 and the colour 1.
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
    .strokeEnd = kEveryReaction,
    .hideButtonsInSnapshot = false,
    .silentAdjustButtons = false,
    .swatchTapClickOnly = false,
    .logsStagePanels = false,
    .accessoryChoiceSetsAdjustMode = false,
    .hidesButtonsAfterAccessoryMove = false,
};

// Shares the common swatches except index 44, the 45th entry, which gets its own colour.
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
    .strokeEnd = kEveryReaction,
    .hideButtonsInSnapshot = false,
    .silentAdjustButtons = false,
    .swatchTapClickOnly = false,
    .logsStagePanels = false,
    .accessoryChoiceSetsAdjustMode = true,
    .hidesButtonsAfterAccessoryMove = true,
};

// Position is the character number minus 1, so index 2 gives kCharacter3.
const std::array<const CharacterRecord*, 4> kCharacterRecords = {&kCharacter1, &kCharacter2,
                                                                 &kCharacter3, &kCharacter4};
