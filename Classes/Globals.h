#pragma once
// Process-wide globals shared by the scenes. All access happens on the engine's main thread.

// 1 while sound is on, 0 while off; 1 at every launch and never stored.
extern int music;
// The integer last received by the view-scaling callback, minus 1.
extern float ScalePixels;
// Where the last activating tap on a scrolling strip ended, in window points.
extern float getposX;
extern float getposY;
