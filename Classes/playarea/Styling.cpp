// Comb, straightener and roller: the tools that restyle strands without changing their length.
#include <cmath>

#include "Degrees.h"
#include "Tools.h"
#include "engine/scene/Sprite.h"

namespace {

// The comb holds at most this many strands in one touch.
constexpr int kCombCatchLimit = 3;

// The style animation plays on the strands under the finger, from its first frame on every
// move; every other strand freezes on the frame it shows.
void restyleTouched(Tool tool, Beard& beard, const Stroke& stroke, ToolEffects& effects, const StrandStyle& style,
                    bool curled) {
    effects.prepareStyles();
    effects.face(FaceLook::Happy);
    const engine::Rect& probe = stroke.probe.get();
    bool restyled = false;
    for (int i = 0; i < kStrandCount; ++i) {
        beard.strand(i)->stopAllActions();
        if (beard.isUnder(i, probe)) {
            beard.restyle(i, style, curled);
            restyled = true;
        }
    }
    if (restyled) effects.worked(tool);
}

}  // namespace

void catchStrandsWithComb(Beard& beard, const Stroke& stroke, int& hits) {
    const engine::Rect& probe = stroke.probe.get();
    for (int i = 0; i < kStrandCount; ++i) {
        if (!beard.isUnder(i, probe)) {
            beard.grabbed[i] = 0;
            continue;
        }
        beard.grabbed[i] = 1;
        // The count carries over from touch to touch: the fourth catch ends the scan, so a
        // touch after one that caught two strands catches at most two.
        if (++hits > kCombCatchLimit) {
            hits = 0;
            break;
        }
    }
}

// The strands caught when the touch began point along the drag, measured clockwise from
// straight up. A strand turns by how far the drag angle is from the angle it last recorded.
void combMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects) {
    effects.face(FaceLook::Smile);
    const engine::Vec2 a = stroke.gesturePointA, b = stroke.gesturePointB;
    // One drag direction for every caught strand, worked out once.
    const double drag = std::atan2(double(a.x - b.x), double(a.y - b.y)) * double(kDegreesPerRadian);
    bool turned = false;
    for (int i = 0; i < kStrandCount; ++i) {
        if (beard.grabbed[i] == 1) {
            beard.turnAlong(i, drag);
            turned = true;
        }
    }
    if (turned) effects.worked(Tool::Comb);
}

void straightenerMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects) {
    restyleTouched(Tool::Straightener, beard, stroke, effects, beard.straightening, false);
}

void rollerMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects) {
    restyleTouched(Tool::Roller, beard, stroke, effects, beard.curling, true);
}
