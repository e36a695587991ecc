// The tool bars and the dress-up bar: picking a grooming tool, opening the colour panel and
// opening the four wardrobe panels. The adjust buttons share the callback.
#include "MenuPanel.h"
#include "PlayArea.h"
#include "SalonTags.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;

namespace {

using namespace salon_tags;

constexpr float kDressUpBounceStep = 0.1f;
constexpr float kDressUpBounceLow = 0.5f;
constexpr float kDressUpRest = 0.7f;

// Design points.
constexpr Vec2 kCloseButtonShown{621, 167};
constexpr Vec2 kColourPanelShown{4100, 70};
// Window points: the third bar steps aside while the colour panel covers its place, and the
// dress-up bar while one of its panels is open.
constexpr Vec2 kToolBar3Aside{100000, 100000};
constexpr Vec2 kDressUpBarAside{10000, 10000};

}  // namespace

void PlayArea::product_selection(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    const int tag = item ? item->getTag() : engine::kNodeTagInvalid;
    const bool adjusting = tag >= kFirstAdjust && tag <= kLastAdjust;
    // The adjust buttons of some characters click only when the press does nothing.
    if (!(adjusting && record_.silentAdjustButtons)) playClick();
    if (!item) return;

    if (toolWithTag(tag)) selectTool(*toolWithTag(tag), item);
    else if (tag == kColourBottleTag) openColourPanel();
    else if (tag >= kFirstDressUp && tag <= kLastDressUp) openDressUpPanel(tag, item);
    else if (adjusting) adjustAccessory(tag);
}

void PlayArea::selectTool(const ToolRow& tool, engine::Node* item) {
    stopToolBarItems();
    pulse(item);
    clearToolFlags();
    toolFlags[toolIndex(tool.tool)] = 1;
    if (tool.shapesStrands) {
        // The next drag rebuilds the strands' style animations for the new tool.
        shapingToolPicked = 1;
        colourMode = 0;
    }
}

void PlayArea::openColourPanel() {
    // The previous arrow stays dimmed until the first page is turned; the next arrow pages.
    setArrowEnabled(previousItem, false);
    stopToolBarItems();
    openPanel = 1;
    colourPanelPage = 1;
    pulse(colourBottleItem);

    // A page move still running from the last time the panel was open would carry it off
    // its first page.
    colourPanel->stopAllActions();
    colourPanel->setPosition(design(kColourPanelShown));
    closeButton->setPosition(design(kCloseButtonShown));
    toolBar3->setPosition(kToolBar3Aside);
    colourPanel->setVisible(true);
    colourPanel->setEnabled(true);
    clearToolFlags();
}

void PlayArea::openDressUpPanel(int tag, engine::Node* button) {
    struct DressUpPanel {
        MenuPanel* PlayArea::*panel;
        Vec2 openAt;  // design point: the centre of the row of thumbnails
        int openPanel;
    };
    // By tag, 210 to 213: hair, clothes, cap, goggles.
    static constexpr DressUpPanel kPanels[] = {
        {&PlayArea::hairPanel, {400, 70}, 2},
        {&PlayArea::dressPanel, {380, 100}, 3},
        {&PlayArea::capPanel, {400, 70}, 4},
        {&PlayArea::gogglesPanel, {400, 70}, 5},
    };
    const DressUpPanel& chosen = kPanels[tag - kFirstDressUp];

    if (tag == kCapButton) capAdjustMode = 1;
    if (tag == kGogglesButton) gogglesAdjustMode = 1;
    stopToolBarItems();
    bounce(button, kDressUpBounceLow * baseScale(), kDressUpRest * baseScale(), kDressUpBounceStep);

    // The arrows cannot be used while a wardrobe panel is open.
    for (engine::MenuItem* arrow : {nextItem, previousItem}) {
        arrow->setVisible(false);
        arrow->setEnabled(false);
    }
    closeButton->setPosition(design(kCloseButtonShown));
    MenuPanel* panel = this->*chosen.panel;
    panel->setPosition(design(chosen.openAt));
    panel->setVisible(true);
    panel->setEnabled(true);
    openPanel = chosen.openPanel;

    dressUpBar->setPosition(kDressUpBarAside);
    clearToolFlags();
    colourMode = 0;
}
