#pragma once
// A layer of menu items: a targeted touch handler at -128 that swallows what it claims.
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {


inline constexpr int kMenuHandlerPriority = -128;

class Menu : public Layer {
public:
    Menu() = default;
    static Ptr<Menu> create();
    static Ptr<Menu> createWithItems(const std::vector<Ptr<MenuItem>>& items);
    bool initWithItems(const std::vector<Ptr<MenuItem>>& items);
    std::string className() const override { return "Menu"; }

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Items side by side (widths count with their scale), centred on the menu's origin.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    MenuItem* itemForTouch(Touch* touch) const;

    bool enabled_ = true;
    enum class State { Waiting, TrackingTouch } state_ = State::Waiting;
    Ptr<MenuItem> selectedItem_;
};

}  // namespace engine
