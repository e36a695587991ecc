#pragma once
// The stage rail: which of the five tool sets stands at the bottom of the salon, the two
// arrows that step from one to the next, and where everything else goes at each step.
#include "SalonContext.h"
#include "engine/base/Math.h"

namespace engine {
class MenuItemImage;
class StateWriter;
}  // namespace engine

enum class Stage { Washing = 1, FirstBar, SecondBar, ThirdBar, DressUp };

// Where the washing tools and the bars go when an arrow leaves a stage (design points).
struct StagePlacement {
    engine::Vec2 towel, sponge, shower;
    engine::Vec2 toolBar1, toolBar2, toolBar3, dressUpBar;
    bool clearsWashing;  // leaving the washing stage dries the drops and pops the bubbles for good
};

class StageRail {
public:
    explicit StageRail(const SalonContext& context) : ctx_(context) {}

    // The arrows' menu, the previous arrow dimmed: the salon opens on the washing stage.
    void addArrows(const engine::MenuCallback& pressed);

    Stage stage() const { return stage_; }
    void setStage(Stage stage) { stage_ = stage; }
    // Steps to the next or the previous stage, setting the arrows as that stage has them, and
    // says where everything goes; null past either end, where nothing moves.
    const StagePlacement* step(bool forward);
    // The press feedback of an arrow.
    void bounceArrow(engine::Node* arrow) const;

    void enablePrevious(bool enabled) const;
    void enableNext(bool enabled) const;
    // Neither seen nor pressed while a wardrobe panel is open; seen again when it closes.
    void hideArrows() const;
    void showArrows() const;

    void describeState(engine::StateWriter& out) const;

private:
    const SalonContext& ctx_;
    Stage stage_ = Stage::Washing;
    engine::MenuItemImage* previousItem_ = nullptr;
    engine::MenuItemImage* nextItem_ = nullptr;
};
