/*
 * Lays out buttons and turns a touch into at most one activation. touchBegan claims a touch that
 * hits an item, touchMoved carries the highlight from item to item, and touchEnded activates the
 * one highlighted last. selectedItem_ and state_ hold the gesture between these calls, and the
 * later calls do nothing unless touchBegan has claimed a touch.
 */
#include "engine/scene/Menu.h"

#include <cmath>

#include "engine/input/TouchDispatcher.h"
#include "engine/input/Touch.h"

namespace engine {

Ptr<Menu> Menu::create() { return createWithItems({}); }

Ptr<Menu> Menu::createWithItems(const std::vector<Ptr<MenuItem>>& items) {
    Ptr<Menu> m(new Menu());
    if (!m->initWithItems(items)) return nullptr;
    return m;
}

bool Menu::initWithItems(const std::vector<Ptr<MenuItem>>& items) {
    if (!Layer::init()) return false;
    Size win = services().getWinSize();
    position_ = {win.width / 2, win.height / 2};
    touchEnabled_ = true;
    for (const auto& item : items) addChild(item.get());
    return true;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starting at -padding cancels the one padding too many. Widths 100 and 50 with padding 10
    // give 160, so x starts at -80 and the centres land at -30 and 55.
    float width = -padding;
    for (const auto& c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2;
    for (const auto& c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (const auto& c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (const auto& c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::registerWithTouchDispatcher() {
    services().touchDispatcher().addTargetedDelegate(this, kMenuHandlerPriority, true);
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    Vec2 world = services().convertToGL(touch->getLocationInView());
    for (const auto& c : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(c.get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        AffineTransform t = item->nodeToWorldTransform();
        // A collapsed item (scale 0) has no area and is never hit.
        if (std::fabs(t.a * t.d - t.b * t.c) < 1e-9f) continue;
        Vec2 local = t.inverted().apply(world);
        Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (state_ != State::Waiting || !visible_ || !enabled_) return false;
    // visible_ covers only the menu itself, while a hidden ancestor keeps its whole subtree from
    // being drawn.
    for (Node* p = parent_; p; p = p->getParent())
        if (!p->isVisible()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    state_ = State::TrackingTouch;
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    // Null when the finger is off the items; the state stays TrackingTouch, so sliding back onto
    // one highlights it again.
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded(Touch*) {
    if (state_ != State::TrackingTouch) return;
    // The gesture is closed before the callback runs, so a callback that makes the menu exit does
    // not unselect the item again through onExit.
    state_ = State::Waiting;
    Ptr<MenuItem> item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    // The callback may drop the last outside reference to the menu or the item; the local pointers
    // hold both until return.
    Ptr<Ref> keep(this);
    item->unselected();
    item->activate();
}

void Menu::touchCancelled(Touch*) {
    if (state_ != State::TrackingTouch) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

void Menu::onExit() {
    // A touch still tracked here loses its highlight, and a later touchEnded for it finds Waiting
    // and activates nothing.
    if (state_ == State::TrackingTouch) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    Layer::onExit();
}

}  // namespace engine
