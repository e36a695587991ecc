#pragma once
// A menu that tells a tap from a sideways drag: an item is activated only when the finger
// ended less than 15 points from where it began, in the direction of its last move. An
// activating tap that moved records its end point in getposX / getposY.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "MenuItemList.h"

namespace engine { class StateWriter; }

class NuvScrollingMenu : public engine::Menu {
public:
    // How far (exclusive) the finger may travel and still tap.
    static constexpr float kTapSlop = 15;

    static engine::Ptr<NuvScrollingMenu> createWithArray(const std::vector<engine::Ptr<engine::MenuItem>>& items);
    static engine::Ptr<NuvScrollingMenu> createWithItems(const std::vector<engine::Ptr<engine::MenuItem>>& items);
    static engine::Ptr<NuvScrollingMenu> create();
    // Items up to the first null.
    template <class... Items>
    static engine::Ptr<NuvScrollingMenu> create(engine::Ptr<engine::MenuItem> first, Items... rest) {
        return createWithArray(itemsUpToFirstNull(first, rest...));
    }

    std::string className() const override { return "NuvScrollingMenu"; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    bool isTrackingTouch() const { return state_ == State::TrackingTouch; }
    // Lets go of a touch being tracked, as a cancel would, without activating anything. A
    // menu unregistered mid-touch never hears that touch end and would wait for it forever.
    void dropTrackedTouch();
    // beganX, movedX, endedX under `prefix`.
    void describeMembers(engine::StateWriter& w, const std::string& prefix) const;

    float beganX = 0;
    // Kept from the last move of any touch: a tap without moves is judged against it.
    float movedX = 0;
    float endedX = 0;
};
