#pragma once
// Scenes of the UI kit's own, for its scenario tests: two strips wider than the window (a
// row and a column), and a touch-priority panel beside an engine menu. Items are plain
// coloured blocks of a known size, so the strips' geometry does not depend on the art.
#include <memory>
#include <string>
#include <vector>

#include "MenuPanel.h"
#include "NuvImage/NuvImage.h"
#include "NuvScrollview/NuvScroll.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

namespace kittest {

inline constexpr float kItemWidth = 100;
inline constexpr float kItemHeight = 80;

// The row: 12 items, padding 20, centre line y = 150 (1440 points long).
inline constexpr int kRowItems = 12;
inline constexpr int kRowPadding = 20;
inline constexpr float kRowY = 150;
inline constexpr int kRowFirstTag = 1;
// The column: 16 items, padding 10, centre line x = 650 (1440 points long).
inline constexpr int kColumnItems = 16;
inline constexpr int kColumnPadding = 10;
inline constexpr float kColumnX = 650;
inline constexpr int kColumnFirstTag = 101;

// An image item showing a `width` x `height` block of one colour.
engine::Ptr<engine::MenuItemImage> blockItem(float width, float height, engine::Color4B colour,
                                             engine::MenuCallback callback);

class StripTestLayer : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> scene();
    bool init() override;
    std::string className() const override { return "StripTestScene"; }
    // Both strips' members under "horizontalStrip." and "verticalStrip.".
    void describeState(engine::StateWriter& w) const override;
    void itemActivated(engine::Ref* sender);

    NuvScroll* horizontalStrip = nullptr;
    NuvScroll* verticalStrip = nullptr;
    int activations = 0;
    int lastActivatedTag = 0;
};

// A MenuPanel with items at (200, 600) and (500, 600), an engine menu with an item over the
// second, a multi-touch handler of the layer's own, and a sprite placed by NuvImage.
class PanelTestLayer : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> scene();
    bool init() override;
    std::string className() const override { return "PanelTestScene"; }
    void describeState(engine::StateWriter& w) const override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void panelSelection(engine::Ref* sender);
    void menuSelection(engine::Ref* sender);

    MenuPanel* panel = nullptr;
    engine::Menu* menu = nullptr;
    engine::Node* imageHolder = nullptr;
    NuvImage* image = nullptr;
    int touchesBeganCount = 0;
    int touchesEndedCount = 0;
    engine::Vec2 lastTouch;
    int panelActivations = 0;
    int lastPanelTag = 0;
    int menuActivations = 0;
};

// Launches straight into one of the scenes above, with the game's window set-up.
class KitTestApplication : public engine::Application {
public:
    explicit KitTestApplication(engine::Ptr<engine::Scene> (*scene)()) : scene_(scene) {}
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void describeGlobals(engine::StateWriter& w) const override;

private:
    engine::Ptr<engine::Scene> (*scene_)();
};

}  // namespace kittest
