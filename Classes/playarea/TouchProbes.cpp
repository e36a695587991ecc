/*
 * Hidden sprites serve as hit areas: two probes follow the finger, a third is set over the hair,
 * and a stroke bundles them with the finger's points for the tools. The sprites must be added
 * first, because their pointers start null. Move the probes before taking a stroke, or the tools
 * test the finger's previous place.
 */
#include "TouchProbes.h"

#include "AssetNames.h"
#include "engine/scene/Sprite.h"

namespace {

// Window points far outside the window, where the probes wait until a finger comes down.
constexpr engine::Vec2 kParkedRaw{10000, 10000};

}  // namespace

void TouchProbes::addProbes() {
    touchProbe_ = ctx_.addSprite("touchProbe", assets::file("hide_dot.png"), kParkedRaw, 0);
    touchProbe_->setVisible(false);
    touchProbeLarge_ = ctx_.addSprite("touchProbeLarge", assets::file("hide_dot_large.png"), kParkedRaw, 0);
    touchProbeLarge_->setVisible(false);
}

void TouchProbes::addHairArea() {
    // Placed by design point, so it goes through the context's conversion; the probes take window
    // points as they are.
    hairArea_ = ctx_.addSprite("hairArea", assets::file("hair-dote.png"), ctx_.design(379, 424), 0);
    hairArea_->setVisible(false);
}

void TouchProbes::moveTo(engine::Vec2 p) const {
    touchProbe_->setPosition(p);
    touchProbeLarge_->setPosition(p);
}

engine::Vec2 TouchProbes::at() const { return touchProbe_->getPosition(); }

engine::Rect TouchProbes::probeBox() const { return touchProbe_->boundingBox(); }

Stroke TouchProbes::stroke(const Gesture& gesture) const {
    Stroke s;
    s.touchPoint = gesture.touchPoint;
    s.gesturePointA = gesture.gesturePointA;
    s.gesturePointB = gesture.gesturePointB;
    s.probeAt = touchProbe_->getPosition();
    s.probe = LazyBox(touchProbe_);
    s.largeProbeAt = touchProbeLarge_->getPosition();
    s.largeProbe = LazyBox(touchProbeLarge_);
    s.hairArea = LazyBox(hairArea_);
    s.window = ctx_.window();
    return s;
}
