#pragma once
// Action base classes. An action runs on one target node; the action manager steps it
// once per frame with the frame's dt until it is done.
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) {
        target_ = target;
        cancelled_ = false;
    }
    virtual void stop() { target_ = nullptr; }
    // Called by the action manager when the action is removed before it is done. A composite
    // then walks no further children, so a callback that stops its own action ends it there.
    virtual void cancel() { cancelled_ = true; }
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t) { (void)t; }
    // Short description for the dump: the class name, with inner actions in brackets.
    virtual std::string describe() const = 0;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
    bool cancelled_ = false;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

// Time, in seconds, within which an action counts as having reached its end: a sum of float
// frame times may fall a hair short of the duration, and must still end it in that frame.
inline constexpr double kActionTimeEpsilon = 1e-6;

// Runs over `duration` seconds. Every step adds dt (the first step too); progress is
// clamped to 1 and a finished action has applied update(1) exactly once at the end.
class ActionInterval : public FiniteTimeAction {
public:
    // A negative duration counts as zero.
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0;
};

// Completes in its first step. Subclasses put their effect in execute(), which runs once
// per start however often update() is called (a sequence under an ease may call it again).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    void update(float t) override;

protected:
    virtual void execute() = 0;
    bool done_ = false;
};

}  // namespace engine
