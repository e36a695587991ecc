#pragma once
// A page of a book turning over between two scenes. Forwards, the outgoing scene is the page:
// it curls up from the bottom-right corner and over to the left, uncovering the incoming
// scene. Backwards, the incoming scene is the page and uncurls over the outgoing one.
//
// Run it with Director::replaceScene(transition). It enters the incoming scene when it starts
// and hands it to the director when the turn is over; touch is off meanwhile. The outgoing
// scene exits when the transition does and is released with it.
#include <memory>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionPageTurn : public Scene {
public:
    // Null when `incoming` is null. The outgoing scene is the one running now.
    static Ptr<TransitionPageTurn> create(float duration, Ptr<Scene> incoming, bool backwards);

    std::string className() const override { return "TransitionPageTurn"; }
    bool isTransition() const override { return true; }

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 when the turn is over.
    float progress() const;

    void onEnter() override;
    void onExit() override;
    void visit(Canvas& canvas, const AffineTransform& parentToTarget) override;
    void step(float dt);

    // The curl of a page lying on (0,0)..size after `turned` (0 flat .. 1 gone): where a
    // point of the flat page shows, and the angle round the curl it has reached (0 flat,
    // pi/2 standing up, pi lying face down on top).
    struct Curl {
        Vec2 dir;        // unit vector across the fold, towards the edge that lifts first
        float fold = 0;  // where the page leaves the table, along dir
        float radius = 0;
    };
    static Curl curlFor(Size page, float turned);
    static Vec2 curlPoint(const Curl& curl, Vec2 p, float* angle = nullptr);

protected:
    TransitionPageTurn() = default;
    bool initWithDuration(float duration, Ptr<Scene> incoming, bool backwards);

private:
    void finish();
    void drawPage(Canvas& canvas, const AffineTransform& toTarget, Scene* page, float turned);

    Ptr<Scene> in_, out_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool backwards_ = false;
    bool finished_ = false;

    std::unique_ptr<Canvas> pageCanvas_;  // the page's picture, reused between frames
    std::vector<Vertex> front_, back_, shadow_;
};

}  // namespace engine
