#pragma once
// The hair-colour panel: 51 swatches in a long row, thirteen pages turned by the stage
// arrows; a swatch picks the colour the strands take in colour mode. It also owns the
// colour spray's mist, tinted like the can of the colour picked.
#include <array>

#include "CharacterRecord.h"
#include "SalonContext.h"

class MenuPanel;
class StageRail;
class ToolSelection;
namespace engine {
class MenuItemImage;
class Sprite;
class StateWriter;
}  // namespace engine

class ColourPanel {
public:
    explicit ColourPanel(const SalonContext& context) : ctx_(context) {}

    // The spray's mist, animating from the start far off-screen.
    void addSpray();
    void addPanel(const engine::MenuCallback& swatchPressed);

    // Shown on its first page.
    void open();
    void hide() const;
    // The stage arrows turn its pages while it is open, dimming each at its end.
    void turnPage(bool forward, const StageRail& rail);
    // A swatch tapped (its tag is the colour index): the colour picked and colour mode on.
    void swatchTapped(int colour, ToolSelection& selection) const;
    void parkSpray() const;

    void describeState(engine::StateWriter& out) const;

private:
    const SalonContext& ctx_;
    MenuPanel* panel_ = nullptr;
    std::array<engine::MenuItemImage*, kSwatchCount> swatches_{};
    int page_ = 0;
    engine::Sprite* spray_ = nullptr;
};
