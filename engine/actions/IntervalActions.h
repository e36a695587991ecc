#pragma once
// Actions that change one property of their target over a duration. Each reads its start
// value when it starts and lands exactly on its end value when it finishes.
#include <cstdint>

#include "engine/scene/Action.h"
#include "engine/base/Math.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static Ptr<MoveTo> create(float d, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::string describe() const override { return "MoveTo"; }

protected:
    MoveTo() = default;
    Vec2 start_, end_;
};

// Moves by `delta` from wherever the target stands when the action starts.
class MoveBy : public ActionInterval {
public:
    static Ptr<MoveBy> create(float d, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::string describe() const override { return "MoveBy"; }

protected:
    MoveBy() = default;
    Vec2 delta_, start_, end_;
};

class ScaleTo : public ActionInterval {
public:
    static Ptr<ScaleTo> create(float d, float s);
    static Ptr<ScaleTo> create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::string describe() const override { return "ScaleTo"; }

protected:
    ScaleTo() = default;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale the target has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float d, float s);
    static Ptr<ScaleBy> create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    std::string describe() const override { return "ScaleBy"; }

protected:
    ScaleBy() = default;
    float byX_ = 1, byY_ = 1;
};

// Turns the short way round (clockwise degrees, the difference normalised to [-180, 180))
// and ends with the rotation set to exactly `degrees`.
class RotateTo : public ActionInterval {
public:
    static Ptr<RotateTo> create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::string describe() const override { return "RotateTo"; }

protected:
    RotateTo() = default;
    float start_ = 0, diff_ = 0, end_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static Ptr<RotateBy> create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::string describe() const override { return "RotateBy"; }

protected:
    RotateBy() = default;
    float by_ = 0, start_ = 0, end_ = 0;
};

// Travels by `delta` from the start position in `jumps` parabolic hops of `height` points.
class JumpBy : public ActionInterval {
public:
    static Ptr<JumpBy> create(float d, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::string describe() const override { return "JumpBy"; }

protected:
    JumpBy() = default;
    bool init(float d, Vec2 delta, float height, int jumps);
    Vec2 delta_, start_, end_;
    float height_ = 0;
    int jumps_ = 0;
};

// Hops to `position`.
class JumpTo : public JumpBy {
public:
    static Ptr<JumpTo> create(float d, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    std::string describe() const override { return "JumpTo"; }

protected:
    JumpTo() = default;
    Vec2 position_;
};

// Fades from the opacity the target has when the action starts, so nothing jumps.
class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::string describe() const override { return "FadeTo"; }

protected:
    FadeTo() = default;
    uint8_t start_ = 255, end_ = 255;
};

// FadeTo 255.
class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float d);
    std::string describe() const override { return "FadeIn"; }

protected:
    FadeIn() = default;
};

// FadeTo 0.
class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float d);
    std::string describe() const override { return "FadeOut"; }

protected:
    FadeOut() = default;
};

class TintTo : public ActionInterval {
public:
    static Ptr<TintTo> create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::string describe() const override { return "TintTo"; }

protected:
    TintTo() = default;
    Color3B start_, end_;
};

// Adds (dr, dg, db) to the start colour; every channel stays within 0..255.
class TintBy : public ActionInterval {
public:
    static Ptr<TintBy> create(float d, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::string describe() const override { return "TintBy"; }

protected:
    TintBy() = default;
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B start_;
};

// Waits; changes nothing.
class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float d);
    std::string describe() const override { return "DelayTime"; }

protected:
    DelayTime() = default;
};

}  // namespace engine
