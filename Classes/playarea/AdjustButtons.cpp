// The zoom and turn buttons beside a worn cap or pair of goggles.
#include "SalonTags.h"
#include "Wardrobe.h"
#include "engine/actions/Actions.h"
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
