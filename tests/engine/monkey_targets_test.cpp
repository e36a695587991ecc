// The monkey's targets come from the scene tree: what a finger could reach, on screen, in
// window points, whatever the scene.
#include "platform/monkey/Targets.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::Ptr;

// Builds small scenes and lists their targets by name. The helpers return raw pointers: once the
// local Ptr is gone, the parent's reference keeps the node alive.
class MonkeyTargetsTest : public EngineTest {
protected:
    engine::Sprite* sprite(engine::Node* parent, const std::string& name, float x, float y, int w = 40, int h = 40) {
        auto s = spriteOfSize(w, h);
        s->setName(name);
        s->setPosition(x, y);
        parent->addChild(s);
        return s.get();
    }
    engine::MenuItemImage* item(engine::Menu* menu, const std::string& name, float x, float y) {
        auto i = Ptr<engine::MenuItemImage>(new engine::MenuItemImage());
        i->initWithCallback([](engine::Ref*) {});
        i->setNormalImage(spriteOfSize(50, 30));
        i->setName(name);
        i->setPosition(x, y);
        menu->addChild(i);
        return i.get();
    }
    // Keyed by name, so of two targets with the same name only the last would remain. The map also
    // sorts the names, which lets a test compare them with a fixed list.
    std::map<std::string, monkey::Target> targetsOf(engine::Node* root) {
        std::map<std::string, monkey::Target> out;
        for (auto& t : monkey::findTargets(root, {768, 1024})) out[t.name] = t;
        return out;
    }
};

TEST_F(MonkeyTargetsTest, FindsWhatAFingerCouldReachAndNothingElse) {
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    layer->setPosition(100, 0);  // boxes are on screen, not in the parent's space

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    layer->addChild(menu);
    item(menu.get(), "play", 200, 300);
    item(menu.get(), "disabled", 200, 400)->setEnabled(false);
    item(menu.get(), "flat", 200, 500)->setScale(0, 0);  // the hidden sound item
    auto offMenu = engine::Menu::create();
    offMenu->setEnabled(false);
    layer->addChild(offMenu);
    item(offMenu.get(), "inDisabledMenu", 300, 300);

    sprite(layer.get(), "hairStrands[0]", 10, 10);
    sprite(layer.get(), "hairStrands[1]", 60, 10);
    sprite(layer.get(), "", 10, 200);  // no name, no tag: nobody's member
    sprite(layer.get(), "", 10, 260)->setTag(3001);
    // Far outside the 768 by 1024 window, so no finger could reach it.
    sprite(layer.get(), "parked", 10000, 10000);
    sprite(layer.get(), "hidden", 300, 300)->setVisible(false);
    auto hiddenPanel = sprite(layer.get(), "hiddenPanel", 400, 400);
    hiddenPanel->setVisible(false);
    // Visible itself; it is the hidden parent that must keep it out.
    sprite(hiddenPanel, "onHiddenPanel", 5, 5);
    // With the layer's offset its centre is 284 + 100 = 384, 512, so it covers the whole window
    // exactly. It is named and visible, yet must not be listed.
    sprite(layer.get(), "backdrop", 284, 512, 768, 1024);
    sprite(layer.get(), "halfOff", 680, 100);

    auto found = targetsOf(scene.get());
    std::vector<std::string> names;
    for (const auto& [name, t] : found) names.push_back(name);
    // In map order '#' comes before the letters. The tagged sprite without a name is listed under
    // its tag.
    EXPECT_EQ(names, (std::vector<std::string>{"#3001", "hairStrands[0]", "hairStrands[1]", "halfOff", "play"}));

    EXPECT_TRUE(found["play"].button);
    EXPECT_FALSE(found["hairStrands[0]"].button);
    EXPECT_EQ(found["hairStrands[1]"].group, "hairStrands");
    // The centre is 200 + 100 = 300 across and 300 up; taking off half of 50 by 30 gives the
    // corner 275, 285.
    EXPECT_EQ(found["play"].box, engine::Rect(275, 285, 50, 30));
    // Clipped to the window: only what is on screen can be touched.
    EXPECT_EQ(found["halfOff"].box, engine::Rect(760, 80, 8, 40));
}

TEST_F(MonkeyTargetsTest, CountsEveryNode) {
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < 3; ++i) sprite(layer.get(), "s", 0, 0);
    // The scene, the layer and three sprites; sharing a name and a place does not merge them.
    EXPECT_EQ(monkey::countNodes(scene.get()), 5u);
    EXPECT_EQ(monkey::countNodes(nullptr), 0u);
}

}  // namespace
