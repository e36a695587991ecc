#pragma once
// Easing: runs an inner action with its progress reshaped. Every ease maps 1 to exactly 1,
// so the inner action still lands on its end value.
#include "engine/scene/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    void update(float t) override;
    std::string describe() const override;

protected:
    bool initWithAction(Ptr<ActionInterval> action);
    virtual float ease(float t) const { return t; }
    virtual const char* name() const = 0;

    Ptr<ActionInterval> inner_;
};

// Runs past the end and settles back (a fling that overshoots a little).
class EaseBackOut : public ActionEase {
public:
    // Null when `action` is null.
    static Ptr<EaseBackOut> create(Ptr<ActionInterval> action);

protected:
    EaseBackOut() = default;
    float ease(float t) const override;
    const char* name() const override { return "EaseBackOut"; }
};

// The plain bounce ease: time passes through unchanged.
class EaseBounce : public ActionEase {
public:
    static Ptr<EaseBounce> create(Ptr<ActionInterval> action);

protected:
    EaseBounce() = default;
    const char* name() const override { return "EaseBounce"; }
};

// Arrives and bounces on the end value, each bounce lower, never past it.
class EaseBounceOut : public ActionEase {
public:
    static Ptr<EaseBounceOut> create(Ptr<ActionInterval> action);

protected:
    EaseBounceOut() = default;
    float ease(float t) const override;
    const char* name() const override { return "EaseBounceOut"; }
};

}  // namespace engine
