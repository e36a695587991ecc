#pragma once
// A strip of menu items that the player drags along its axis: a quick drag carries on in a
// short fling, and a strip dragged past its start or end snaps back. The end of the strip
// is its "next page", the start its "previous page".
#include <string>
#include <vector>

#include "NuvScrollview/NuvScrollingMenu.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine { class StateWriter; }

// Axis of a strip. Other values build no strip.
enum SlideDirection : int {
    SlideDirectionVertical = 0,
    SlideDirectionHorizontal = 1,
};

class NuvScroll : public engine::Layer {
public:
    // Asked before the strip's menu (-128), and lets every touch through to it.
    static constexpr int kHandlerPriority = -150;
    static constexpr float kSnapDuration = 0.1f;
    static constexpr float kResetDuration = 0.001f;
    static constexpr float kFlingDuration = 0.2f;
    // A last drag step longer than this (exclusive) flings.
    static constexpr float kFlingThreshold = 10;
    // A fling carries the strip this many last steps further.
    static constexpr float kFlingSteps = 3;

    static engine::Ptr<NuvScroll> create(const std::vector<engine::Ptr<engine::MenuItem>>& items, int padding,
                                         engine::Vec2 position, SlideDirection direction);
    // The strip's own init beside the layer's, not instead of it.
    using engine::Layer::init;
    bool init(const std::vector<engine::Ptr<engine::MenuItem>>& items, int padding, engine::Vec2 position,
              SlideDirection direction);
    std::string className() const override { return "NuvScroll"; }

    // Hides the strip; the layer still follows touches.
    void applyHidden(bool hidden);
    // Items stop reacting and dragging is off.
    void touchOff(bool off);
    // Dragging, flinging and snapping are off; items still react.
    void offScrolling(bool off);
    void resetPosition();
    void moveToNextPage();
    void moveToPreviousPage();
    int fetchCount() const { return int(itemCount); }

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    void describeState(engine::StateWriter& w) const override { describeMembers(w, ""); }
    // Every member (and the menu's under "menu.") by its exact name after `prefix`.
    void describeMembers(engine::StateWriter& w, const std::string& prefix) const;

    engine::Vec2 lastTouch;
    engine::Vec2 stripPosition;
    SlideDirection direction = SlideDirectionHorizontal;
    NuvScrollingMenu* menu = nullptr;
    float itemWidth = 0, itemHeight = 0;
    float padding = 0;
    float itemCount = 0;
    float rowHalfWidth = 0;
    float columnHalfHeight = 0;
    float bandMin = 0, bandMax = 0;
    bool touchDisabled = false;
    bool touchInBand = false;
    bool scrollingDisabled = false;
    engine::Vec2 dragDelta;

private:
    // Sets bandMin / bandMax around the strip's line, `halfSize` either side, and tells
    // whether `p` lies strictly inside.
    bool inBand(engine::Vec2 p, float halfSize);
    void snapTo(engine::Vec2 target, float duration);
    engine::Vec2 startPosition() const;
    engine::Vec2 endPosition() const;
};
