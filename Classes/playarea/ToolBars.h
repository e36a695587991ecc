#pragma once
// The three tool bars, built from the tool table: each row's item at its bar and place, the
// colour bottle last on the third. They wait below the window until their stage comes.
#include <array>

#include "SalonContext.h"
#include "ToolTable.h"
#include "engine/base/Math.h"

namespace engine {
class Menu;
class MenuItemImage;
class Node;
}  // namespace engine

class ToolBars {
public:
    explicit ToolBars(const SalonContext& context) : ctx_(context) {}

    void addBars(const engine::MenuCallback& pressed);

    // Marks the picked tool (or the colour bottle) with an endless pulse.
    void pulse(engine::Node* item) const;
    void pulseColourBottle() const;
    // Stops every item's pulse or bounce and gives it its resting size back.
    void stopItems() const;

    // A stage step moves the bars (design points).
    void place(engine::Vec2 bar1, engine::Vec2 bar2, engine::Vec2 bar3) const;
    // The third bar steps aside while the colour panel covers its place, and comes back to
    // `at` (window points) when it closes.
    void stepThirdAside() const;
    void bringThirdBack(engine::Vec2 at) const;

private:
    const SalonContext& ctx_;
    std::array<engine::Menu*, kToolBarCount> bars_{};
    // The bar item of every row of the tool table, at the tool's index.
    std::array<engine::MenuItemImage*, kToolCount> toolItems_{};
    engine::MenuItemImage* colourBottleItem_ = nullptr;
};
