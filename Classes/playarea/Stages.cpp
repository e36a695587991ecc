// The back button and the two stage arrows: which of the five tool sets stands at the bottom
// of the salon, and where the others wait meanwhile.
#include "Choose_char.h"
#include "Names.h"
#include "PlayArea.h"
#include "SalonTags.h"
#include "WashingTools.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;

namespace {

using salon_tags::kBack;
using salon_tags::kNext;
using salon_tags::kPrevious;
constexpr int kFirstStage = 1;
constexpr int kLastStage = 5;
constexpr int kColourPanelOpen = 1;
constexpr float kArrowBounceStep = 0.1f;
constexpr float kArrowBounceFactor = 0.6f;

// Design points. The washing tools lie on the platform in stage 1 and far off-screen
// otherwise; a bar stands at y 80 when its stage comes and waits far below the window.
constexpr Vec2 kTowelFar{202000, 9500}, kTowelNear{20200, 9500};
constexpr Vec2 kSpongeAway{41900, 9500}, kShowerAway{59000, 15100};
constexpr Vec2 kBarShown{384, 80}, kBarAway{384, 80000}, kBarDeep{384, 800000};
constexpr Vec2 kDressUpShown{384, 110}, kDressUpBack{384, 8000000};

enum class Arrow { Keep, Enable, Dim };

// Where everything goes when an arrow leaves stage `from`: one row per step.
struct StageStep {
    int from;
    bool forward;
    int to;
    Vec2 towel, sponge, shower;
    Vec2 toolBar1, toolBar2, toolBar3, dressUpBar;
    Arrow previous, next;
    bool clearsWashing;  // leaving stage 1 dries the drops and pops the bubbles for good
};

constexpr StageStep kStageSteps[] = {
    {1, true, 2, kTowelFar, kSpongeAway, kShowerAway, kBarShown, kBarAway, kBarAway, kBarAway,
     Arrow::Enable, Arrow::Keep, true},
    {2, true, 3, kTowelNear, kSpongeAway, kShowerAway, kBarDeep, kBarShown, kBarAway, kBarAway,
     Arrow::Keep, Arrow::Keep, false},
    {3, true, 4, kTowelNear, kSpongeAway, kShowerAway, kBarAway, kBarAway, kBarShown, kBarAway,
     Arrow::Keep, Arrow::Keep, false},
    {4, true, 5, kTowelNear, kSpongeAway, kShowerAway, kBarAway, kBarAway, kBarAway, kDressUpShown,
     Arrow::Keep, Arrow::Dim, false},
    {2, false, 1, kTowelHome, kSpongeHome, kShowerHome, kBarAway, kBarAway, kBarAway, kDressUpBack,
     Arrow::Dim, Arrow::Keep, false},
    {3, false, 2, kTowelNear, kSpongeAway, kShowerAway, kBarShown, kBarAway, kBarAway, kDressUpBack,
     Arrow::Keep, Arrow::Keep, false},
    {4, false, 3, kTowelFar, kSpongeAway, kShowerAway, kBarAway, kBarShown, kBarAway, kDressUpBack,
     Arrow::Keep, Arrow::Keep, false},
    {5, false, 4, kTowelFar, kSpongeAway, kShowerAway, kBarAway, kBarAway, kBarShown, kDressUpBack,
     Arrow::Keep, Arrow::Enable, false},
};

const StageStep* findStep(int from, bool forward) {
    for (const StageStep& step : kStageSteps)
        if (step.from == from && step.forward == forward) return &step;
    return nullptr;  // past either end: the arrow only bounces
}

}  // namespace

void PlayArea::menu_selection(engine::Ref* sender) {
    playClick();
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kBack:
            engine::Director::instance().replaceScene(Choose_char::scene());
            return;
        case kNext:
        case kPrevious:
            // Either arrow puts the tool down and ends colour mode, whatever it then does.
            stopToolBarItems();
            clearToolFlags();
            colourMode = 0;
            bounce(item, kArrowBounceFactor * baseScale(), baseScale(), kArrowBounceStep);
            stepStage(item->getTag() == kNext);
            return;
        default:
            return;
    }
}

void PlayArea::stepStage(bool forward) {
    if (forward && stage >= kFirstStage && stage < kLastStage && record_.logsStagePanels)
        engine::log(engine::kGameLogTag, "%s", indexedName("panel%d", stage).c_str());
    // On the third bar with the colour panel open the arrows turn its pages instead.
    if (stage == 4 && openPanel == kColourPanelOpen) {
        pageColourPanel(forward);
        return;
    }
    const StageStep* step = findStep(stage, forward);
    if (!step) return;

    stage = step->to;
    towel->setPosition(design(step->towel));
    sponge->setPosition(design(step->sponge));
    shower->setPosition(design(step->shower));
    toolBar1->setPosition(design(step->toolBar1));
    toolBar2->setPosition(design(step->toolBar2));
    toolBar3->setPosition(design(step->toolBar3));
    dressUpBar->setPosition(design(step->dressUpBar));
    if (step->previous != Arrow::Keep) setArrowEnabled(previousItem, step->previous == Arrow::Enable);
    if (step->next != Arrow::Keep) setArrowEnabled(nextItem, step->next == Arrow::Enable);
    if (step->clearsWashing) {
        for (engine::Sprite* drop : waterDrops) drop->setVisible(false);
        // A bubble the sponge is still growing would otherwise come back on the next stage.
        for (engine::Sprite* bubble : shampooBubbles) {
            bubble->stopAllActions();
            bubble->setScale(0, 0);
        }
    }
}
