/*
 * Overrides the touch handling of an engine menu so that lifting the finger activates an item only
 * after little sideways travel. touchBegan, touchMoved and touchEnded note the finger's x in
 * beganX, movedX and endedX, and touchEnded compares them. The item comes from the engine menu's
 * own selection; ending, cancelling or dropping a tracked touch clears it and puts the state back
 * to Waiting.
 */
#include "NuvScrollview/NuvScrollingMenu.h"

#include "Globals.h"
#include "WindowPoint.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/StateWriter.h"
#include "engine/input/Touch.h"

engine::Ptr<NuvScrollingMenu> NuvScrollingMenu::createWithArray(const std::vector<engine::Ptr<engine::MenuItem>>& items) {
    engine::Ptr<NuvScrollingMenu> menu(new NuvScrollingMenu());
    if (!menu->initWithItems(items)) return nullptr;
    return menu;
}

engine::Ptr<NuvScrollingMenu> NuvScrollingMenu::createWithItems(const std::vector<engine::Ptr<engine::MenuItem>>& items) {
    return createWithArray(items);
}

engine::Ptr<NuvScrollingMenu> NuvScrollingMenu::create() { return createWithArray({}); }

bool NuvScrollingMenu::touchBegan(engine::Touch* touch) {
    beganX = windowPoint(touch).x;
    return Menu::touchBegan(touch);
}

void NuvScrollingMenu::touchMoved(engine::Touch* touch) {
    if (state_ != State::TrackingTouch) engine::log(engine::kGameLogTag, "[Menu ccTouchMoved] -- invalid state");
    movedX = windowPoint(touch).x;
    // The engine menu follows the finger from item to item only while it tracks a touch.
    Menu::touchMoved(touch);
}

void NuvScrollingMenu::touchEnded(engine::Touch* touch) {
    const bool tracking = state_ == State::TrackingTouch;
    if (!tracking) engine::log(engine::kGameLogTag, "[Menu ccTouchEnded] -- invalid state");
    const engine::Vec2 end = windowPoint(touch);
    endedX = end.x;
    engine::Ptr<engine::MenuItem> item = selectedItem_;
    selectedItem_ = nullptr;
    // The menu is idle again before the item's handler runs, so a handler that calls
    // dropTrackedTouch finds nothing to drop.
    state_ = State::Waiting;
    // An item selected outside a tracked touch is only let go, never activated.
    if (!item) return;
    // The handler may remove this menu from its scene; the extra reference keeps it alive until
    // the method returns.
    engine::Ptr<engine::Ref> keep(this);
    item->unselected();
    if (!tracking) return;

    bool activate = false;
    bool record = false;
    // From 100, a last move at 110 and an end at 112 is a tap; an end at 115 is not. A tap without
    // moves passes too: whether the old movedX is 300 or 20, the travel is 0.
    if (movedX > beganX && endedX - beganX < kTapSlop) {
        activate = record = true;
    } else if (movedX < beganX && beganX - endedX < kTapSlop) {
        activate = record = true;
    } else if (movedX == beganX) {
        activate = true;
    }
    if (record) {
        // Stored before activate, so the item's handler can already read this tap's point.
        getposX = end.x;
        getposY = end.y;
    }
    if (activate) item->activate();
}

void NuvScrollingMenu::touchCancelled(engine::Touch*) {
    if (state_ != State::TrackingTouch) engine::log(engine::kGameLogTag, "[Menu ccTouchCancelled] -- invalid state");
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

// Unlike touchCancelled, this is silent and changes nothing when no touch is tracked.
void NuvScrollingMenu::dropTrackedTouch() {
    if (state_ != State::TrackingTouch) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

void NuvScrollingMenu::describeMembers(engine::StateWriter& w, const std::string& prefix) const {
    w.field(prefix + "beganX", beganX);
    w.field(prefix + "movedX", movedX);
    w.field(prefix + "endedX", endedX);
}
