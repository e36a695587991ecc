#pragma once
// Every sound of the game, named once: what it is called in the code, the file it plays and
// whether it loops. Scenes and the tool table ask for a sound by its name; giving a tool or a
// moment a sound is one row here and the name where it plays. It includes nothing of the
// engine, so the asset baker reads it too: it bakes every sound of an ".ogg" file from its row,
// a loop as a loop, and the asset test checks each as its row says.
#include <array>
#include <cstddef>

#include "AssetNames.h"

enum class Sound {
    None,         // plays nothing: a tool without a sound of its own
    Click,        // a button pressed in the menus, the salon and the album
    OtherButton,  // the main menu's sound, share and album buttons, the album's share
    SwatchTap,    // a colour swatch picked
    Snip,         // a cut: the scissors' and the electric razor's
    Shower,       // the shower running while it is held
    DrawingClick, // a control of the drawing scene
    Shutter,      // a drawing kept in the album
    MainTheme,    // the music from the first tap on
    // What the game adds where a touch was silent (SoundPlayer.h decides when). Where a button
    // clicks, the click stays as it was and the new sound answers what the press does (the
    // sticker landing, the page wiped) beside it.
    SpongeSquish,        // the sponge lathering
    TowelRub,            // the towel drying
    DryerWhirr,          // the dryer blowing
    CombZip,             // the comb pulling caught strands, a step
    ElectricRazorBuzz,   // the electric razor's motor, beside its snip
    RazorScrape,         // the razor shaving, a step
    OilGlug,             // the oil poured on strands, a step
    OilSparkle,          // a strand grown by the oil
    RollerTwirl,         // the roller curling, a step
    StraightenerSizzle,  // the straightener working
    SprayHiss,           // the colour spray
    PlayChime,           // the splash's play button
    StageArrow,          // the tool sets sliding at a stage arrow
    SwatchPick,          // a swatch (unplayed: every swatch has its own sound already)
    DressSparkle,        // a wardrobe item put on, with its burst
    CloseButton,         // a panel's close button
    DragPickup,          // a worn cap or goggles starting to move
    ScribblePencil,      // painting with a pencil
    ScribbleBrush,       // painting with a brush
    ScribbleEraser,      // erasing
    ScribbleRainbow,     // painting with the rainbow pencil
    StickerPop,          // a sticker placed
    StickerFlip,         // a dragged sticker turning round
    StickerPinch,        // a sticker pinched
    ClearWhoosh,         // the drawing scene's page wiped by the clear tab
    HomeButton,          // the home button
    AlbumPage,           // a swipe to another picture
    BinFill,             // the bin filling while held, as long as the hold
    BinCrumple,          // a picture thrown away
    AlbumEmpty,          // the empty album shown
    Voice1Giggle,        // character 1: the happy face, and picking the character
    Voice1Oh,            // character 1: the frown of a cut
    Voice1Brrr,          // character 1: the dryer's squint
    Voice1Hum,           // character 1: the oil's star
    Voice2Giggle,        // character 2: the happy face, and picking the character
    Voice2Oh,            // character 2: the frown of a cut
    Voice2Brrr,          // character 2: the dryer's squint
    Voice2Hum,           // character 2: the oil's star
    Voice3Giggle,        // character 3: the happy face, and picking the character
    Voice3Oh,            // character 3: the frown of a cut
    Voice3Brrr,          // character 3: the dryer's squint
    Voice3Hum,           // character 3: the oil's star
    Voice4Giggle,        // character 4: the happy face, and picking the character
    Voice4Oh,            // character 4: the frown of a cut
    Voice4Brrr,          // character 4: the dryer's squint
    Voice4Hum,           // character 4: the oil's star
};

struct SoundRow {
    Sound sound;
    const char* file;
    bool loop;
};

// In the order of the names above, so a sound's row is found at its index.
inline constexpr std::array<SoundRow, 55> kSounds = {{
    {Sound::None, "", false},
    {Sound::Click, "Btn Press.mp3", false},
    {Sound::OtherButton, "other button.mp3", false},
    {Sound::SwatchTap, "BtnSound.mp3", false},
    {Sound::Snip, "scissor.mp3", false},
    {Sound::Shower, "Shower.mp3", true},
    {Sound::DrawingClick, "Button.m4a", false},
    {Sound::Shutter, "Camera_Shutter.mp3", false},
    {Sound::MainTheme, "MainScreen.mp3", true},
    {Sound::SpongeSquish, "sponge_squish.ogg", true},
    {Sound::TowelRub, "towel_rub.ogg", true},
    {Sound::DryerWhirr, "dryer_whirr.ogg", true},
    {Sound::CombZip, "comb_zip.ogg", false},
    {Sound::ElectricRazorBuzz, "electric_razor_buzz.ogg", true},
    {Sound::RazorScrape, "razor_scrape.ogg", false},
    {Sound::OilGlug, "oil_glug.ogg", false},
    {Sound::OilSparkle, "oil_sparkle.ogg", false},
    {Sound::RollerTwirl, "roller_twirl.ogg", false},
    {Sound::StraightenerSizzle, "straightener_sizzle.ogg", true},
    {Sound::SprayHiss, "spray_hiss.ogg", true},
    {Sound::PlayChime, "play_chime.ogg", false},
    {Sound::StageArrow, "stage_arrow.ogg", false},
    {Sound::SwatchPick, "swatch_pick.ogg", false},
    {Sound::DressSparkle, "dress_sparkle.ogg", false},
    {Sound::CloseButton, "close_button.ogg", false},
    {Sound::DragPickup, "drag_pickup.ogg", false},
    {Sound::ScribblePencil, "scribble_pencil.ogg", true},
    {Sound::ScribbleBrush, "scribble_brush.ogg", true},
    {Sound::ScribbleEraser, "scribble_eraser.ogg", true},
    {Sound::ScribbleRainbow, "scribble_rainbow.ogg", true},
    {Sound::StickerPop, "sticker_pop.ogg", false},
    {Sound::StickerFlip, "sticker_flip.ogg", false},
    {Sound::StickerPinch, "sticker_pinch.ogg", false},
    {Sound::ClearWhoosh, "clear_whoosh.ogg", false},
    {Sound::HomeButton, "home_button.ogg", false},
    {Sound::AlbumPage, "album_page.ogg", false},
    {Sound::BinFill, "bin_fill.ogg", false},
    {Sound::BinCrumple, "bin_crumple.ogg", false},
    {Sound::AlbumEmpty, "album_empty.ogg", false},
    {Sound::Voice1Giggle, "voice1_giggle.ogg", false},
    {Sound::Voice1Oh, "voice1_oh.ogg", false},
    {Sound::Voice1Brrr, "voice1_brrr.ogg", false},
    {Sound::Voice1Hum, "voice1_hum.ogg", false},
    {Sound::Voice2Giggle, "voice2_giggle.ogg", false},
    {Sound::Voice2Oh, "voice2_oh.ogg", false},
    {Sound::Voice2Brrr, "voice2_brrr.ogg", false},
    {Sound::Voice2Hum, "voice2_hum.ogg", false},
    {Sound::Voice3Giggle, "voice3_giggle.ogg", false},
    {Sound::Voice3Oh, "voice3_oh.ogg", false},
    {Sound::Voice3Brrr, "voice3_brrr.ogg", false},
    {Sound::Voice3Hum, "voice3_hum.ogg", false},
    {Sound::Voice4Giggle, "voice4_giggle.ogg", false},
    {Sound::Voice4Oh, "voice4_oh.ogg", false},
    {Sound::Voice4Brrr, "voice4_brrr.ogg", false},
    {Sound::Voice4Hum, "voice4_hum.ogg", false},
}};

constexpr const SoundRow& soundRow(Sound sound) { return kSounds[size_t(sound)]; }

// Whether `sound` loops: the game plays it over and over until it is stopped, and the baker makes
// it join its end to its start. Everything else sounds once.
constexpr bool loops(Sound sound) { return soundRow(sound).loop; }

// Each character's voice, in character order: how the face's moods sound out loud.
struct VoiceRow {
    Sound giggle;  // the happy face, and the character picked
    Sound oh;      // the frown of a cut
    Sound brrr;    // the squint under the dryer
    Sound hum;     // the oil's star
};
inline constexpr std::array<VoiceRow, 4> kVoices = {{
    {Sound::Voice1Giggle, Sound::Voice1Oh, Sound::Voice1Brrr, Sound::Voice1Hum},
    {Sound::Voice2Giggle, Sound::Voice2Oh, Sound::Voice2Brrr, Sound::Voice2Hum},
    {Sound::Voice3Giggle, Sound::Voice3Oh, Sound::Voice3Brrr, Sound::Voice3Hum},
    {Sound::Voice4Giggle, Sound::Voice4Oh, Sound::Voice4Brrr, Sound::Voice4Hum},
}};

static_assert([] {
    for (size_t i = 0; i < kSounds.size(); ++i)
        if (size_t(kSounds[i].sound) != i) return false;
    return true;
}(), "every sound sits at its own index");

static_assert([] {
    for (const SoundRow& row : kSounds)
        if (row.sound != Sound::None && !assets::listed(row.file)) return false;
    return true;
}(), "every sound's file is a name of the asset list (AssetNames.h)");

// Starts `sound` as an effect, looping if its row says so; its id, or 0 for Sound::None.
unsigned playSound(Sound sound);
// Starts `sound` as the music, looping if its row says so.
void playMusic(Sound sound);
