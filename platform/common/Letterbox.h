#pragma once
// Where the 3:4 frame sits in a window (or a browser page) of any shape: as large as fits, centred, with bars
// on the sides that are left over.
#include "engine/base/Math.h"

namespace platform {

struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;  // the frame's rectangle in window pixels, top-left origin

    // The largest rectangle of the frame's aspect that fits a window of winW x winH.
    static Letterbox fit(int frameW, int frameH, int winW, int winH);
    bool operator==(const Letterbox&) const = default;
    bool contains(float wx, float wy) const { return wx >= x && wx < x + w && wy >= y && wy < y + h; }
    // Window pixels (top-left origin) to frame pixels (the view's coordinates), and back.
    engine::Vec2 toFrame(engine::Vec2 window, int frameW, int frameH) const;
    engine::Vec2 toWindow(engine::Vec2 frame, int frameW, int frameH) const;
    // As toFrame, held inside the frame: a finger on a bar beside it is at the frame's edge.
    engine::Vec2 toFrameClamped(engine::Vec2 window, int frameW, int frameH) const;
};

}  // namespace platform
