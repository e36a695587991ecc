/*
 * Creates menu panels through createWithArray, where the other factories end up too, and registers
 * them for touches.
 */
#include "MenuPanel.h"

#include "engine/runtime/Director.h"

engine::Ptr<MenuPanel> MenuPanel::createWithArray(const std::vector<engine::Ptr<engine::MenuItem>>& items) {
    engine::Ptr<MenuPanel> panel(new MenuPanel());
    // On failure the Ptr releases the half-built panel and the caller gets null.
    if (!panel->initWithItems(items)) return nullptr;
    return panel;
}

engine::Ptr<MenuPanel> MenuPanel::createWithItems(const std::vector<engine::Ptr<engine::MenuItem>>& items) {
    return createWithArray(items);
}

engine::Ptr<MenuPanel> MenuPanel::create() { return createWithArray({}); }

void MenuPanel::registerWithTouchDispatcher() {
    engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kHandlerPriority, false);
}
