// The tool bars, the dress-up bar and the colour swatches: picking a grooming tool, opening
// the colour panel and the four wardrobe panels, picking a colour. The adjust buttons share
// the tool bars' callback.
#include "Feedback.h"
#include "PlayArea.h"
#include "SalonTags.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;
using namespace salon_tags;

namespace {

// Design point of the close button while a panel is open.
constexpr Vec2 kCloseButtonShown{621, 167};

int tagOf(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    return item ? item->getTag() : engine::kNodeTagInvalid;
}

}  // namespace

void PlayArea::product_selection(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    const int tag = item ? item->getTag() : engine::kNodeTagInvalid;
    const bool adjusting = tag >= kFirstAdjust && tag <= kLastAdjust;
    // The adjust buttons of some characters click only when the press does nothing.
    if (!(adjusting && record_.silentAdjustButtons)) playClick();
    if (!item) return;

    if (const ToolRow* tool = toolWithTag(tag)) selectTool(*tool, item);
    else if (tag == kColourBottleTag) openColourPanel();
    else if (tag >= kFirstDressUp && tag <= kLastDressUp) openDressUpPanel(tag, item);
    else if (adjusting && !wardrobe_.adjust(tag) && record_.silentAdjustButtons) playClick();
    toolBarChanged();
}

void PlayArea::stopToolBarItems() {
    bars_.stopItems();
    wardrobe_.stopButtons();
}

void PlayArea::selectTool(const ToolRow& tool, engine::Node* item) {
    stopToolBarItems();
    bars_.pulse(item);
    selection_.select(tool);
}

void PlayArea::openColourPanel() {
    // The previous arrow stays dimmed until the first page is turned; the next arrow pages.
    rail_.enablePrevious(false);
    stopToolBarItems();
    openPanel_ = OpenPanel::Colour;
    bars_.pulseColourBottle();
    colourPanel_.open();
    closeButton_->setPosition(ctx_.design(kCloseButtonShown));
    bars_.stepThirdAside();
    selection_.clear();
}

void PlayArea::openDressUpPanel(int tag, engine::Node* button) {
    stopToolBarItems();
    openPanel_ = wardrobe_.openPanel(tag, button);
    // The arrows cannot be used while a wardrobe panel is open.
    rail_.hideArrows();
    closeButton_->setPosition(ctx_.design(kCloseButtonShown));
    selection_.clear();
    selection_.endColourMode();
}

void PlayArea::Haircolor_Pannel_Action(engine::Ref* sender) { colourPanel_.swatchTapped(tagOf(sender), selection_); }
