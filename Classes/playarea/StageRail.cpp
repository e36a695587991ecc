/*
 * Keeps the current stage and turns an arrow press into a table lookup: the stage and direction
 * pick a row, which gives the new stage, the arrows' states and the positions of the tools and
 * bars. The rail moves none of those itself; step hands the placement back and PlayArea applies
 * it. addArrows must run before the other arrow methods, since they use the item pointers it
 * stores.
 */
#include "StageRail.h"

#include "AssetNames.h"
#include "Feedback.h"
#include "SalonTags.h"
#include "WashingTools.h"
#include "engine/runtime/StateWriter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

using engine::Vec2;

namespace {

constexpr float kArrowBounceStep = 0.1f;
constexpr float kArrowBounceFactor = 0.6f;

// Design points. The washing tools lie on the platform in the washing stage and far off-screen
// otherwise; a bar stands at y 80 when its stage comes and waits far below the window.
constexpr Vec2 kTowelFar{202000, 9500}, kTowelNear{20200, 9500};
constexpr Vec2 kSpongeAway{41900, 9500}, kShowerAway{59000, 15100};
constexpr Vec2 kBarShown{384, 80}, kBarAway{384, 80000}, kBarDeep{384, 800000};
constexpr Vec2 kDressUpShown{384, 110}, kDressUpBack{384, 8000000};

// Keep leaves an arrow as it was, so a row names a change just where an end of the rail is reached
// or left.
enum class Arrow { Keep, Enable, Dim };

// Where everything goes when an arrow leaves stage `from`: one row per step.
struct StageStep {
    Stage from;
    bool forward;
    Stage to;
    StagePlacement placement;
    Arrow previous, next;
};

// Each pair of stage and direction has at most one row. Washing has no backward row and DressUp no
// forward one, which is what ends the rail. Forward from FirstBar, for example, sends the first
// bar down to y 800000 and brings the second to y 80.
constexpr StageStep kStageSteps[] = {
    {Stage::Washing, true, Stage::FirstBar,
     {kTowelFar, kSpongeAway, kShowerAway, kBarShown, kBarAway, kBarAway, kBarAway, true}, Arrow::Enable, Arrow::Keep},
    {Stage::FirstBar, true, Stage::SecondBar,
     {kTowelNear, kSpongeAway, kShowerAway, kBarDeep, kBarShown, kBarAway, kBarAway, false}, Arrow::Keep, Arrow::Keep},
    {Stage::SecondBar, true, Stage::ThirdBar,
     {kTowelNear, kSpongeAway, kShowerAway, kBarAway, kBarAway, kBarShown, kBarAway, false}, Arrow::Keep, Arrow::Keep},
    {Stage::ThirdBar, true, Stage::DressUp,
     {kTowelNear, kSpongeAway, kShowerAway, kBarAway, kBarAway, kBarAway, kDressUpShown, false}, Arrow::Keep,
     Arrow::Dim},
    {Stage::FirstBar, false, Stage::Washing,
     {kTowelHome, kSpongeHome, kShowerHome, kBarAway, kBarAway, kBarAway, kDressUpBack, false}, Arrow::Dim,
     Arrow::Keep},
    {Stage::SecondBar, false, Stage::FirstBar,
     {kTowelNear, kSpongeAway, kShowerAway, kBarShown, kBarAway, kBarAway, kDressUpBack, false}, Arrow::Keep,
     Arrow::Keep},
    {Stage::ThirdBar, false, Stage::SecondBar,
     {kTowelFar, kSpongeAway, kShowerAway, kBarAway, kBarShown, kBarAway, kDressUpBack, false}, Arrow::Keep,
     Arrow::Keep},
    {Stage::DressUp, false, Stage::ThirdBar,
     {kTowelFar, kSpongeAway, kShowerAway, kBarAway, kBarAway, kBarShown, kDressUpBack, false}, Arrow::Keep,
     Arrow::Enable},
};

// A vector of image items does not convert to a vector of menu items, so the range constructor
// converts the pointers one by one.
std::vector<engine::Ptr<engine::MenuItem>> asItems(std::initializer_list<engine::Ptr<engine::MenuItemImage>> items) {
    return std::vector<engine::Ptr<engine::MenuItem>>(items.begin(), items.end());
}

}  // namespace

void StageRail::addArrows(const engine::MenuCallback& pressed) {
    engine::Ptr<engine::MenuItemImage> next =
        ctx_.makeItem("nextItem", assets::file("next_choose.png"), pressed, salon_tags::kNext);
    next->setScale(ctx_.baseScale());
    // A plain pointer that owns nothing: it stays usable only while the menu keeps the item alive.
    nextItem_ = next.get();
    engine::Ptr<engine::MenuItemImage> previous =
        ctx_.makeItem("previousItem", assets::file("pre_choose.png"), pressed, salon_tags::kPrevious);
    previous->setScale(ctx_.baseScale());
    // The rail starts on Washing, where there is nothing to step back to.
    previous->setEnabled(false);
    previous->setOpacity(100);
    previousItem_ = previous.get();
    engine::Ptr<engine::Menu> stages = engine::Menu::createWithItems(asItems({previous, next}));
    stages->setName("stageMenu");
    stages->setPosition(ctx_.window().width / 2, 250 * ctx_.scaleY());
    ctx_.layer.addChild(stages.get(), ctx_.record.stageMenuZ);
    stages->alignItemsHorizontallyWithPadding(500 * ctx_.scaleX());
}

const StagePlacement* StageRail::step(bool forward) {
    for (const StageStep& step : kStageSteps) {
        if (step.from != stage_ || step.forward != forward) continue;
        // The stage changes before the caller has moved anything, so a caller that needs the old
        // stage reads it first, as menu_selection does.
        stage_ = step.to;
        if (step.previous != Arrow::Keep) setArrowEnabled(previousItem_, step.previous == Arrow::Enable);
        if (step.next != Arrow::Keep) setArrowEnabled(nextItem_, step.next == Arrow::Enable);
        // Points into the constant table, so it stays valid and the caller frees nothing.
        return &step.placement;
    }
    return nullptr;  // past either end: the arrow only bounces
}

void StageRail::bounceArrow(engine::Node* arrow) const {
    // Both sizes scale with the layout: a base scale of 0.5 passes 0.3 and 0.5.
    bounce(arrow, kArrowBounceFactor * ctx_.baseScale(), ctx_.baseScale(), kArrowBounceStep);
}

// Changes the arrow without a stage step, as when the colour panel opens on the third bar.
void StageRail::enablePrevious(bool enabled) const { setArrowEnabled(previousItem_, enabled); }

void StageRail::enableNext(bool enabled) const { setArrowEnabled(nextItem_, enabled); }

void StageRail::hideArrows() const {
    for (engine::MenuItem* arrow : {nextItem_, previousItem_}) {
        arrow->setVisible(false);
        arrow->setEnabled(false);
    }
}

// Restores sight only. hideArrows also disabled both items, so the caller has to enable the ones
// that should take presses again.
void StageRail::showArrows() const {
    nextItem_->setVisible(true);
    previousItem_->setVisible(true);
}

// Written as a number from 1 for Washing to 5 for DressUp, so reordering the enum changes the
// dump.
void StageRail::describeState(engine::StateWriter& out) const { out.field("stage", int(stage_)); }
