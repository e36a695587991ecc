// The zoom and turn buttons beside a worn cap or pair of goggles.
#include "PlayArea.h"
#include "SalonTags.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace salon_tags;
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

void PlayArea::adjustAccessory(int tag) {
    engine::Sprite* target = capAdjustMode == 1 ? cap : gogglesAdjustMode == 1 ? goggles : nullptr;
    engine::Ptr<engine::ActionInterval> step;
    if (target) {
        // A press while the last step still runs compares the size reached so far.
        const float now = uniformScale(*target);
        switch (tag) {
            case kZoomIn:
                if (now < kLargest * baseScale()) step = engine::ScaleBy::create(kStep, kZoomInFactor);
                break;
            case kZoomOut:
                if (now > kSmallest * baseScale()) step = engine::ScaleBy::create(kStep, kZoomOutFactor);
                break;
            case kTurnRight: step = engine::RotateBy::create(kStep, -kTurnDegrees); break;
            case kTurnLeft: step = engine::RotateBy::create(kStep, kTurnDegrees); break;
            default: break;
        }
    }
    if (step) target->runAction(step);
    // Characters whose adjust buttons are silent still click when nothing happens.
    else if (record_.silentAdjustButtons) playClick();
}
