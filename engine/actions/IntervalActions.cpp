/*
 * Computes property values from progress t and writes them to the target node. startWithTarget()
 * captures the start value and, for the relative actions, derives the end from it; update() then
 * sets an absolute value between the two. Because nothing is accumulated from frame to frame,
 * skipped or uneven frames do not change the result. An action therefore has to be started before
 * it is updated, and starting it again captures new values.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Exact at both ends (t == 1 gives b itself, not a + (b - a)); extrapolates outside [0, 1]
// for eases that overshoot.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Rounds first and then clamps, so 254.6 becomes 255 and an overshooting -3 becomes 0 instead of
// wrapping round in uint8_t.
uint8_t toByte(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// MoveTo / MoveBy

Ptr<MoveTo> MoveTo::create(float d, Vec2 position) {
    Ptr<MoveTo> a(new MoveTo());
    a->initWithDuration(d);
    a->end_ = position;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not in create(), so a move placed later in a sequence begins where the earlier
    // actions left the node.
    if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // An ease may pass t above 1: from x = 0 to x = 100, t = 1.1 puts the node at 110.
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

Ptr<MoveBy> MoveBy::create(float d, Vec2 delta) {
    Ptr<MoveBy> a(new MoveBy());
    a->initWithDuration(d);
    a->delta_ = delta;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getPosition();
    // Fixed for the whole run. Since update() sets absolute positions, two moves running on one
    // node overwrite each other and do not add up.
    end_ = start_ + delta_;
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

// ScaleTo / ScaleBy

Ptr<ScaleTo> ScaleTo::create(float d, float s) { return create(d, s, s); }

Ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) {
    Ptr<ScaleTo> a(new ScaleTo());
    a->initWithDuration(d);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

Ptr<ScaleBy> ScaleBy::create(float d, float s) { return create(d, s, s); }

Ptr<ScaleBy> ScaleBy::create(float d, float sx, float sy) {
    Ptr<ScaleBy> a(new ScaleBy());
    a->initWithDuration(d);
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call has to come first, as it fills the start scales used below. A start of 2 with
    // a factor of 1.5 ends at 3, and ScaleTo::update() does the rest. Each restart multiplies
    // again, so repeating a factor of 2 twice gives 4 times the scale.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// RotateTo / RotateBy

Ptr<RotateTo> RotateTo::create(float d, float degrees) {
    Ptr<RotateTo> a(new RotateTo());
    a->initWithDuration(d);
    a->end_ = degrees;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getRotation();
    // fmod leaves the difference strictly between -360 and 360, so one correction is enough. From
    // 350 to 10 it is -340, which becomes 20; from 0 to 180 it becomes -180.
    double diff = std::fmod(double(end_) - double(start_), 360.0);
    if (diff >= 180) diff -= 360;
    if (diff < -180) diff += 360;
    diff_ = float(diff);
}

void RotateTo::update(float t) {
    if (!target_) return;
    // start + diff is the end angle up to whole turns; the last step names it as given.
    target_->setRotation(t == 1.0f ? end_ : start_ + diff_ * t);
}

Ptr<RotateBy> RotateBy::create(float d, float degrees) {
    Ptr<RotateBy> a(new RotateBy());
    a->initWithDuration(d);
    a->by_ = degrees;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getRotation();
    // Not normalised as in RotateTo, so by_ = 720 makes two whole turns.
    end_ = start_ + by_;
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(lerp(start_, end_, t));
}

// JumpBy / JumpTo

bool JumpBy::init(float d, Vec2 delta, float height, int jumps) {
    initWithDuration(d);
    delta_ = delta;
    height_ = height;
    // A negative count becomes 0, which keeps the hop at 0 and leaves a straight move.
    jumps_ = std::max(jumps, 0);
    return true;
}

Ptr<JumpBy> JumpBy::create(float d, Vec2 delta, float height, int jumps) {
    Ptr<JumpBy> a(new JumpBy());
    a->init(d, delta, height, jumps);
    return a;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Each hop is a parabola over one jumps-th of the time; at t == 1 the hop is 0.
    double frac = std::fmod(double(t) * jumps_, 1.0);
    // The factor 4 makes the peak equal height_. With 2 jumps, t = 0.25 gives frac = 0.5 and the
    // full height, and t = 0.5 is back on the straight line.
    float hop = float(height_ * 4 * frac * (1 - frac));
    Vec2 p = lerp(start_, end_, t);
    target_->setPosition(p.x, p.y + hop);
}

Ptr<JumpTo> JumpTo::create(float d, Vec2 position, float height, int jumps) {
    Ptr<JumpTo> a(new JumpTo());
    // The distance depends on where the target stands, so a default delta is passed here and
    // startWithTarget() works out the real one.
    a->init(d, Vec2(), height, jumps);
    a->position_ = position;
    return a;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    if (!target) return;
    delta_ = position_ - start_;
    // Replaces the end that JumpBy derived from the default delta. Using position_ itself keeps
    // the rounding of start_ + delta_ out of the landing point.
    end_ = position_;
}

// Fades

Ptr<FadeTo> FadeTo::create(float d, uint8_t opacity) {
    Ptr<FadeTo> a(new FadeTo());
    a->initWithDuration(d);
    a->end_ = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Fading from 255 to 0, t = 0.25 gives 191.25, which is stored as 191.
    if (target_) target_->setOpacity(t == 1.0f ? end_ : toByte(lerp(start_, end_, t)));
}

// Sets only the end; FadeTo reads the start from the node. A node already at 255 therefore shows
// no fade unless its opacity is lowered first.
Ptr<FadeIn> FadeIn::create(float d) {
    Ptr<FadeIn> a(new FadeIn());
    a->initWithDuration(d);
    a->end_ = 255;
    return a;
}

Ptr<FadeOut> FadeOut::create(float d) {
    Ptr<FadeOut> a(new FadeOut());
    a->initWithDuration(d);
    a->end_ = 0;
    return a;
}

// Tints

Ptr<TintTo> TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    Ptr<TintTo> a(new TintTo());
    a->initWithDuration(d);
    a->end_ = {r, g, b};
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setColor(end_);
        return;
    }
    // Channels are blended and rounded separately, and the clamp in toByte() holds them in range
    // when an ease overshoots.
    target_->setColor({toByte(lerp(start_.r, end_.r, t)), toByte(lerp(start_.g, end_.g, t)),
                       toByte(lerp(start_.b, end_.b, t))});
}

Ptr<TintBy> TintBy::create(float d, int16_t dr, int16_t dg, int16_t db) {
    Ptr<TintBy> a(new TintBy());
    a->initWithDuration(d);
    a->dr_ = dr;
    a->dg_ = dg;
    a->db_ = db;
    return a;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // The sum is clamped afresh on each update, not carried over: a start of 200 with dr_ = 100
    // reaches 255 at t = 0.55 and stays there until the end. Negative offsets stop at 0 in the
    // same way.
    target_->setColor({toByte(start_.r + double(dr_) * t), toByte(start_.g + double(dg_) * t),
                       toByte(start_.b + double(db_) * t)});
}

// DelayTime

Ptr<DelayTime> DelayTime::create(float d) {
    // Only the duration matters. In a Sequence it moves the start of the children that follow by d
    // seconds.
    Ptr<DelayTime> a(new DelayTime());
    a->initWithDuration(d);
    return a;
}

}  // namespace engine
