// The zoom and turn buttons beside a worn cap or pair of goggles, and the two fingers that
// zoom and turn it as the buttons do.
#include <algorithm>

#include "Degrees.h"
#include "SalonTags.h"
#include "Wardrobe.h"
#include "engine/actions/Actions.h"
#include "engine/base/Atan2.h"
#include "engine/render/Texture2D.h"  // the actions hold images by Ptr: clang needs the whole type
#include "engine/scene/Sprite.h"

using namespace salon_tags;

namespace {

constexpr float kStep = 0.1f;         // seconds per press
constexpr float kZoomInFactor = 1.1f;
constexpr float kZoomOutFactor = 0.9f;
constexpr float kLargest = 1.2f;      // of the base scale: no zooming in from here on
constexpr float kSmallest = 0.4f;     // of the base scale: no zooming out from here on
constexpr float kTurnDegrees = 10.0f;

// The accessories are made with the window's two scales, which differ on a window of other
// proportions; both grow by the same factor, so their mean is the one size the limits mean.
float uniformScale(const engine::Node& node) { return (node.getScaleX() + node.getScaleY()) / 2; }

// The angle from the first finger to the second, in degrees counterclockwise.
float fingersAngle(const FingerPair& f) {
    return engine::atan2f(f.second.y - f.first.y, f.second.x - f.first.x) * kDegreesPerRadian;
}

// The change between two angles the short way round, in (-180, 180].
float angleChange(float from, float to) {
    float d = to - from;
    while (d > 180) d -= 360;
    while (d <= -180) d += 360;
    return d;
}

}  // namespace

bool Wardrobe::adjust(int tag) const {
    engine::Sprite* target = adjusted();
    if (!target) return false;
    // A press while the last step still runs compares the size reached so far.
    const float now = uniformScale(*target);
    engine::Ptr<engine::ActionInterval> step;
    switch (tag) {
        case kZoomIn:
            if (now < kLargest * ctx_.baseScale()) step = engine::ScaleBy::create(kStep, kZoomInFactor);
            break;
        case kZoomOut:
            if (now > kSmallest * ctx_.baseScale()) step = engine::ScaleBy::create(kStep, kZoomOutFactor);
            break;
        case kTurnRight: step = engine::RotateBy::create(kStep, -kTurnDegrees); break;
        case kTurnLeft: step = engine::RotateBy::create(kStep, kTurnDegrees); break;
        default: break;
    }
    if (!step) return false;
    target->runAction(step);
    return true;
}

bool Wardrobe::pinchAccessory(const FingerPair& now, const FingerPair& before) {
    engine::Sprite* target = adjusted();
    if (!target || !target->isVisible()) return pinching_ = false;
    if (!pinching_) {
        const engine::Rect box = target->boundingBox();
        const engine::Vec2 between = (now.first + now.second) * 0.5f;
        if (!box.containsPoint(now.first) && !box.containsPoint(now.second) && !box.containsPoint(between))
            return false;
        // The fingers take over from a button's step still running.
        target->stopAllActions();
        pinching_ = true;
    }
    const float spanNow = now.first.distance(now.second), spanBefore = before.first.distance(before.second);
    // Fingers on one spot have no distance or angle to change.
    if (spanNow <= 0 || spanBefore <= 0) return true;

    // Never past the buttons' limits; a size the buttons left a step beyond them is not
    // snapped back, only kept from growing (or shrinking) further.
    const float b = ctx_.baseScale();
    const float s = uniformScale(*target);
    const float wanted = s * spanNow / spanBefore;
    const float to = wanted > s ? std::min(wanted, std::max(s, kLargest * b))
                                : std::max(wanted, std::min(s, kSmallest * b));
    if (s > 0) target->setScale(target->getScaleX() * to / s, target->getScaleY() * to / s);
    // The fingers turn counterclockwise as the angle grows; a node turns clockwise.
    target->setRotation(target->getRotation() - angleChange(fingersAngle(before), fingersAngle(now)));
    return true;
}
