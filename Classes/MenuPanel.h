#pragma once
// A menu that lets its touches through: registered at priority 0 without swallowing, so the
// scene's own multi-touch handlers still see a touch that landed on one of its items, and
// every negatively prioritised handler (engine menus at -128) is asked first.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "MenuItemList.h"

class MenuPanel : public engine::Menu {
public:
    static constexpr int kHandlerPriority = 0;

    static engine::Ptr<MenuPanel> createWithArray(const std::vector<engine::Ptr<engine::MenuItem>>& items);
    static engine::Ptr<MenuPanel> createWithItems(const std::vector<engine::Ptr<engine::MenuItem>>& items);
    // An empty panel.
    static engine::Ptr<MenuPanel> create();
    // Items up to the first null.
    template <class... Items>
    static engine::Ptr<MenuPanel> create(engine::Ptr<engine::MenuItem> first, Items... rest) {
        return createWithArray(itemsUpToFirstNull(first, rest...));
    }

    std::string className() const override { return "MenuPanel"; }
    void registerWithTouchDispatcher() override;
};
