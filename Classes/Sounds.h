#pragma once
// Every sound of the game, named once: what it is called in the code, the file it plays and
// whether it loops. Scenes and the tool table ask for a sound by its name; giving a tool or a
// moment a sound is one row here and the name where it plays. It includes nothing of the
// engine, so the asset baker can read it too.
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
};

struct SoundRow {
    Sound sound;
    const char* file;
    bool loop;
};

// In the order of the names above, so a sound's row is found at its index.
inline constexpr std::array<SoundRow, 9> kSounds = {{
    {Sound::None, "", false},
    {Sound::Click, "Btn Press.mp3", false},
    {Sound::OtherButton, "other button.mp3", false},
    {Sound::SwatchTap, "BtnSound.mp3", false},
    {Sound::Snip, "scissor.mp3", false},
    {Sound::Shower, "Shower.mp3", true},
    {Sound::DrawingClick, "Button.m4a", false},
    {Sound::Shutter, "Camera_Shutter.mp3", false},
    {Sound::MainTheme, "MainScreen.mp3", true},
}};

constexpr const SoundRow& soundRow(Sound sound) { return kSounds[size_t(sound)]; }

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
