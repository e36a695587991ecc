#pragma once
// Process-wide globals shared by the scenes. All access happens on the engine's main thread.

// 1 while sound is on, 0 while off; 1 at every launch and never stored.
extern int music;
// The volume of music and effects while sound is on. Not 1.0: the audio engine gets the value
// unchanged, as the main menu's switch and the launch have always given it.
inline constexpr float kVolumeOn = 10.0f;
// The integer last received by the view-scaling callback, minus 1.
extern float ScalePixels;
// Where the last activating tap on a scrolling strip ended, in window points.
extern float getposX;
extern float getposY;
// The salon's picture without its controls, written by the paint button beside
// "Image_Save.png" and framed by the drawing scene as the keepsake.
inline constexpr const char* kPortraitFile = "Keepsake_Portrait.png";
