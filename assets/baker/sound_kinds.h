#pragma once
// The sounds baked beside the first eight, by the stem of their file name: a loop plays over
// and over while a tool or a finger works (it joins its end to its start without a seam), a
// one-shot sounds once and at once. The baker makes them all; the asset test checks them.
#include <string>

namespace bake {

struct SoundKind {
    const char* stem;
    bool loop;
};

inline constexpr const char* kSoundExtension = ".ogg";
inline constexpr double kLoopSeconds = 1.2;  // a whole number of 10 ms: whole samples at 44.1 and 48 kHz

inline constexpr SoundKind kNewSounds[] = {
    // the salon's tools
    {"sponge_squish", true},
    {"towel_rub", true},
    {"dryer_whirr", true},
    {"comb_zip", false},
    {"electric_razor_buzz", true},
    {"razor_scrape", false},
    {"oil_glug", false},
    {"oil_sparkle", false},
    {"roller_twirl", false},
    {"straightener_sizzle", true},
    {"spray_hiss", true},
    // buttons and the salon's panels
    {"play_chime", false},
    {"stage_arrow", false},
    {"swatch_pick", false},
    {"dress_sparkle", false},
    {"close_button", false},
    {"drag_pickup", false},
    // the drawing scene
    {"scribble_pencil", true},
    {"scribble_brush", true},
    {"scribble_eraser", true},
    {"scribble_rainbow", true},
    {"sticker_pop", false},
    {"sticker_flip", false},
    {"sticker_pinch", false},
    {"clear_whoosh", false},
    {"home_button", false},
    // the album
    {"album_page", false},
    {"bin_fill", false},
    {"bin_crumple", false},
    {"album_empty", false},
    // the characters' reactions, four voices
    {"voice1_giggle", false}, {"voice1_oh", false}, {"voice1_brrr", false}, {"voice1_hum", false},
    {"voice2_giggle", false}, {"voice2_oh", false}, {"voice2_brrr", false}, {"voice2_hum", false},
    {"voice3_giggle", false}, {"voice3_oh", false}, {"voice3_brrr", false}, {"voice3_hum", false},
    {"voice4_giggle", false}, {"voice4_oh", false}, {"voice4_brrr", false}, {"voice4_hum", false},
};

inline std::string soundFile(const SoundKind& s) { return std::string(s.stem) + kSoundExtension; }

}  // namespace bake
