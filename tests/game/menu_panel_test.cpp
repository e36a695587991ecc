// MenuPanel lets its touches through to the scene's own handler and yields to engine menus;
// NuvImage places a sprite at exactly the point it is given.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "kit_test_scene.h"
#include "platform/headless/Runner.h"

using nlohmann::json;

namespace {

class PanelTest : public testing::Test {
protected:
    void SetUp() override {
        headless::Options options;
        options.data = headless::makeTempDir("trimora-panel");
        runner_ = std::make_unique<headless::Runner>(
            options, std::make_unique<kittest::KitTestApplication>(&kittest::PanelTestLayer::scene));
        runner_->exec("frames 1");
    }
    std::unique_ptr<headless::Runner> runner_;
};

struct PanelCase {
    const char* name;
    float x, y;
    int panelActivations, lastPanelTag, menuActivations;
    int layerTouches;  // began and ended each
};

const PanelCase kPanelCases[] = {
    // The panel claims the tap, activates its item and still lets the layer have it.
    {"PanelItemAndLayerBothGetTheTap", 200, 600, 1, 1, 0, 1},
    // The engine menu's item lies over the panel's second: -128 is asked first and swallows.
    {"EngineMenuWinsWhereItOverlaps", 500, 600, 0, 0, 1, 0},
    {"BackgroundGoesToTheLayerOnly", 350, 300, 0, 0, 0, 1},
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class PanelTapTest : public PanelTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTapTest, RoutesTheTap) {
    const PanelCase& c = GetParam();
    runner_->exec("tap " + std::to_string(c.x) + " " + std::to_string(c.y));
    const json s = runner_->dump()["state"];
    EXPECT_EQ(s["panelActivations"], c.panelActivations);
    EXPECT_EQ(s["lastPanelTag"], c.lastPanelTag);
    EXPECT_EQ(s["menuActivations"], c.menuActivations);
    EXPECT_EQ(s["touchesBeganCount"], c.layerTouches);
    EXPECT_EQ(s["touchesEndedCount"], c.layerTouches);
    if (c.layerTouches) {
        EXPECT_EQ(s["lastTouch"], json::array({c.x, c.y}));
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, PanelTapTest, testing::ValuesIn(kPanelCases),
                         [](const testing::TestParamInfo<PanelCase>& i) { return std::string(i.param.name); });

TEST_F(PanelTest, DragOffThePanelItemStillEndsInTheLayer) {
    // The panel follows the finger off its item (nothing activated); the layer sees both ends.
    runner_->execScript("down 200 600\nmove 200 400\nup 200 400");
    const json s = runner_->dump()["state"];
    EXPECT_EQ(s["panelActivations"], 0);
    EXPECT_EQ(s["touchesBeganCount"], 1);
    EXPECT_EQ(s["touchesEndedCount"], 1);
}

TEST_F(PanelTest, ImageAddPlacesTheSpriteAtExactlyThePointInItsParent) {
    const json d = runner_->dump();
    const json* holder = headless::findNode(d["root"], "imageHolder");
    ASSERT_TRUE(holder);
    ASSERT_EQ((*holder)["children"].size(), 1u);
    const json& image = (*holder)["children"][0];
    EXPECT_EQ(image["name"], "image");
    EXPECT_EQ(image["class"], "Sprite");
    EXPECT_EQ(image["image"], "soundon.png");
    // The holder is scaled by 2; the sprite keeps the point it was given in the holder's space.
    EXPECT_EQ(image["position"], json::array({30.0, 40.0}));
    EXPECT_EQ(image["scale"], json::array({0.5, 0.5}));
    EXPECT_EQ(image["z"], 0);
    EXPECT_EQ(image["anchor"], json::array({0.5, 0.5}));
}

TEST(NuvImageTest, WithoutAParentNothingIsMadeAndTheCallerIsTold) {
    headless::Options options;
    options.data = headless::makeTempDir("trimora-image");
    headless::Runner runner(options, std::make_unique<kittest::KitTestApplication>(&kittest::PanelTestLayer::scene));
    EXPECT_EQ(NuvImage::imageAdd(nullptr, "soundon.png", 1, 2), nullptr);
    const json log = runner.dump()["log"];
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back()["text"], "NuvImage::imageAdd: no parent for \"soundon.png\"");
}

}  // namespace
