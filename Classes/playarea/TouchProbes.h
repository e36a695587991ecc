#pragma once
// The probes under the finger that the tools test the strands against (a small one and a
// large one), the box over the hair the dryer fans out above, and the stroke they make with
// the finger's points.
#include "SalonContext.h"
#include "Stroke.h"
#include "engine/base/Math.h"

namespace engine {
class Sprite;
}  // namespace engine

// Where the finger is now, where it moved last and where it came down.
struct Gesture {
    engine::Vec2 touchPoint;
    engine::Vec2 gesturePointA;
    engine::Vec2 gesturePointB;
};

class TouchProbes {
public:
    explicit TouchProbes(const SalonContext& context) : ctx_(context) {}

    // The two probes, hidden and parked far off; the hair's box, hidden.
    void addProbes();
    void addHairArea();

    void moveTo(engine::Vec2 p) const;
    engine::Vec2 at() const;
    engine::Rect probeBox() const;
    Stroke stroke(const Gesture& gesture) const;

private:
    const SalonContext& ctx_;
    engine::Sprite* touchProbe_ = nullptr;
    engine::Sprite* touchProbeLarge_ = nullptr;
    engine::Sprite* hairArea_ = nullptr;
};
