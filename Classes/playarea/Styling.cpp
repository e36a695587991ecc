// Comb, straightener and roller: the tools that restyle strands without changing their length.
#include <cmath>

#include "PlayArea.h"
#include "StrandLookup.h"
#include "engine/actions/Actions.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr double kDegreesPerRadian = 57.295780181884766;

}  // namespace

// The strands caught when the touch began point along the drag, measured clockwise from
// straight up. A strand turns by how far the drag angle is from the angle it last recorded.
void PlayArea::combMoved() {
    paintItem->setVisible(false);
    backItem->setVisible(false);
    smile();
    for (int i = 0; i < kStrandCount; ++i) {
        if (strandGrabbed[i] != 1) continue;
        const double angle = std::atan2(double(gesturePointA.x - gesturePointB.x),
                                        double(gesturePointA.y - gesturePointB.y)) * kDegreesPerRadian;
        strandTouchAngle[i] = float(angle);
        engine::Sprite* strand = hairStrands[i];
        strand->setRotation(float(strand->getRotation() + (angle - strandBaseRotation[i])));
        strandBaseRotation[i] = strand->getRotation();
    }
}

// The style animation plays on the strands under the finger, from its first frame on every
// move; every other strand freezes on the frame it shows.
void PlayArea::restyleTouched(const std::array<engine::Ptr<engine::RepeatForever>, kStrandCount>& repeats,
                              int curled) {
    paintItem->setVisible(false);
    backItem->setVisible(false);
    if (shapingToolPicked != 0) {
        Curly_Stright_Blow_Animation();
        shapingToolPicked = 0;
    }
    happy_animation();
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Sprite* strand = hairStrands[i];
        strand->stopAllActions();
        if (!touches(touchProbe, strand)) continue;
        if (repeats[i]) strand->runAction(repeats[i]);
        strandCurled[i] = curled;
    }
}

void PlayArea::straightenerMoved() { restyleTouched(straightenRepeats, 0); }
void PlayArea::rollerMoved() { restyleTouched(curlRepeats, 1); }
