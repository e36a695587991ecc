/*
 * Fits a frame into a window, centred, and converts points between the two by the box's offset and
 * scale.
 */
#include "platform/common/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace platform {

Letterbox Letterbox::fit(int frameW, int frameH, int winW, int winH) {
    if (frameW <= 0 || frameH <= 0 || winW <= 0 || winH <= 0) return {};
    Letterbox box;
    // Compare winW/winH with frameW/frameH without rounding: which side limits the fit.
    if (int64_t(winW) * frameH <= int64_t(winH) * frameW) {
        box.w = winW;
        box.h = std::max(1, int(int64_t(winW) * frameH / frameW));
    } else {
        box.h = winH;
        box.w = std::max(1, int(int64_t(winH) * frameW / frameH));
    }
    box.x = (winW - box.w) / 2;
    box.y = (winH - box.h) / 2;
    return box;
}

engine::Vec2 Letterbox::toFrame(engine::Vec2 p, int frameW, int frameH) const {
    // An empty box, as fit gives for a window without area, would divide by zero.
    if (w <= 0 || h <= 0) return {};
    return {(p.x - x) * float(frameW) / float(w), (p.y - y) * float(frameH) / float(h)};
}

engine::Vec2 Letterbox::toFrameClamped(engine::Vec2 p, int frameW, int frameH) const {
    const engine::Vec2 v = toFrame(p, frameW, frameH);
    return {std::clamp(v.x, 0.0f, float(frameW)), std::clamp(v.y, 0.0f, float(frameH))};
}

engine::Vec2 Letterbox::toWindow(engine::Vec2 p, int frameW, int frameH) const {
    if (frameW <= 0 || frameH <= 0) return {};
    return {x + p.x * float(w) / float(frameW), y + p.y * float(h) / float(frameH)};
}

}  // namespace platform
