// Parts of the salon built alone, each on a bare layer of its own with no salon around it:
// the washing station, the stage rail and the tool selection, driven through their own
// interfaces and read back from the dump.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/Runner.h"
#include "playarea/CharacterRecord.h"
#include "playarea/SalonContext.h"
#include "playarea/StageRail.h"
#include "playarea/ToolSelection.h"
#include "playarea/WashingStation.h"
#include "playarea/WashingTools.h"

using nlohmann::json;

namespace {

// A runner showing one bare layer, and the context a part is made from on it.
class BareLayer {
public:
    BareLayer() {
        engine::Ptr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(layer_.get());
        engine::Director::instance().replaceScene(scene);
        runner_->exec("frames 1");
    }
    const SalonContext& context() const { return context_; }
    void run(const std::string& line) { runner_->exec(line); }
    json dump() const { return runner_->dump(); }
    json node(const std::string& name) const {
        const json d = dump();
        const json* n = headless::findNode(d["root"], name);
        if (!n) throw std::runtime_error("no node named " + name);
        return *n;
    }
    bool timer(const std::string& method) const {
        const json d = dump();
        for (const json& t : d["schedules"])
            if (t["method"] == method) return true;
        return false;
    }

private:
    static std::unique_ptr<headless::Runner> makeRunner() {
        headless::Options options;
        options.data = headless::makeTempDir("trimora-salon-part");
        return std::make_unique<headless::Runner>(options);
    }

    // In this order: the runner sets the engine up before the layer is made.
    std::unique_ptr<headless::Runner> runner_ = makeRunner();
    engine::Ptr<engine::Layer> layer_ = engine::Layer::create();
    SalonContext context_{*layer_, engine::DesignSpace(), kCharacter2};
};

void expectAt(const json& n, engine::Vec2 p, const std::string& what) {
    EXPECT_NEAR(n["position"][0].get<double>(), p.x, 1e-3) << what;
    EXPECT_NEAR(n["position"][1].get<double>(), p.y, 1e-3) << what;
}

class WashingStationAlone : public testing::Test {
protected:
    void SetUp() override {
        washing.addDropsAndBubbles();
        washing.addPlatform();
        washing.addTools();
        for (engine::Sprite* bubble : washing.bubbles()) bubble->setScale(1);
    }
    BareLayer bare;
    WashingStation washing{bare.context()};
};

}  // namespace

TEST_F(WashingStationAlone, WaitsOnThePlatformWithTheDropsHiddenAndNothingHeld) {
    for (const char* tool : {"towel", "sponge", "shower", "platform"}) EXPECT_EQ(bare.node(tool)["z"], 3) << tool;
    expectAt(bare.node("towel"), kTowelHome, "towel");
    expectAt(bare.node("sponge"), kSpongeHome, "sponge");
    expectAt(bare.node("shower"), kShowerHome, "shower");
    for (int i = 0; i < kWaterDropCount; ++i)
        EXPECT_FALSE(bare.node("waterDrops[" + std::to_string(i) + "]")["visible"]);
    EXPECT_FALSE(bare.node("showerParticles")["visible"]);
    EXPECT_FALSE(washing.towelHeld() || washing.showerHeld() || washing.spongeHeld());
    // A finger down beside the tools picks up nothing.
    EXPECT_FALSE(washing.pickUpTowel({700, 700}));
    EXPECT_FALSE(washing.pickUpShower({700, 700}));
    EXPECT_FALSE(washing.pickUpSponge({700, 700}));
}

TEST_F(WashingStationAlone, TheShowerRinsesTheBubblesAwayAndLeavesDropsTheTowelDries) {
    ASSERT_TRUE(washing.pickUpShower(kShowerHome));
    const json started = bare.dump()["audio"]["effects"].back();
    EXPECT_EQ(started["file"], "Shower.mp3");
    EXPECT_EQ(started["loop"], true);
    EXPECT_EQ(started["id"], washing.showerSoundId());

    washing.rinse({380, 420});
    EXPECT_EQ(bare.node("shower")["z"], 5);
    EXPECT_TRUE(bare.node("showerParticles")["visible"]);
    for (int i = 0; i < kWaterDropCount; ++i)
        EXPECT_TRUE(bare.node("waterDrops[" + std::to_string(i) + "]")["visible"]);
    ASSERT_TRUE(bare.timer("remove_bubble"));
    // Forty fade frames take the bubbles to nothing and the fade ends.
    bare.run("frames 45");
    EXPECT_FALSE(bare.timer("remove_bubble"));
    for (engine::Sprite* bubble : washing.bubbles()) EXPECT_EQ(bubble->getOpacity(), 0);

    washing.putBack();
    EXPECT_FALSE(washing.showerHeld());
    expectAt(bare.node("shower"), kShowerHome, "shower back");
    EXPECT_EQ(bare.node("shower")["z"], 3);

    // The towel on a drop dries it a step and takes the whole move.
    ASSERT_TRUE(washing.pickUpTowel(kTowelHome));
    const engine::Vec2 drop = washing.drops()[0]->getPosition();
    EXPECT_FALSE(washing.rubTowel(drop));
    EXPECT_EQ(washing.drops()[0]->getOpacity(), 250);
    EXPECT_TRUE(washing.rubTowel({700, 900}));
}

TEST_F(WashingStationAlone, LeavingTheStageClearsDropsAndBubblesStillGrowing) {
    for (engine::Sprite* bubble : washing.bubbles()) bubble->setScale(0);
    ASSERT_TRUE(washing.pickUpSponge(kSpongeHome));
    washing.lather(washing.bubbles()[0]->getPosition());
    washing.rinse({380, 420});  // the drops shown
    washing.clear();
    bare.run("frames 30");
    for (engine::Sprite* drop : washing.drops()) EXPECT_FALSE(drop->isVisible());
    for (engine::Sprite* bubble : washing.bubbles()) EXPECT_EQ(bubble->getScaleX(), 0);
}

TEST(StageRailAlone, StepsThroughTheFiveStagesAndDimsEachArrowAtItsEnd) {
    BareLayer bare;
    StageRail rail(bare.context());
    int presses = 0;
    rail.addArrows([&](engine::Ref*) { ++presses; });
    auto arrow = [&](const char* name) {
        const json n = bare.node(name);
        return std::make_pair(n["enabled"].get<bool>(), n["opacity"].get<int>());
    };
    EXPECT_EQ(rail.stage(), Stage::Washing);
    EXPECT_EQ(arrow("previousItem"), std::make_pair(false, 100));
    EXPECT_EQ(rail.step(false), nullptr) << "nothing before the washing stage";

    const StagePlacement* first = rail.step(true);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->clearsWashing);
    EXPECT_EQ(arrow("previousItem"), std::make_pair(true, 255));
    for (Stage next : {Stage::SecondBar, Stage::ThirdBar, Stage::DressUp}) {
        const StagePlacement* p = rail.step(true);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->clearsWashing);
        EXPECT_EQ(rail.stage(), next);
    }
    EXPECT_EQ(arrow("nextItem"), std::make_pair(false, 100));
    EXPECT_EQ(rail.step(true), nullptr) << "nothing after the dress-up stage";
    EXPECT_EQ(rail.stage(), Stage::DressUp);

    // Back down to the washing stage, where the tools come home.
    const StagePlacement* back = nullptr;
    for (int i = 0; i < 4; ++i) back = rail.step(false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(rail.stage(), Stage::Washing);
    EXPECT_EQ(back->towel.x, kTowelHome.x);
    EXPECT_EQ(back->shower.y, kShowerHome.y);
    EXPECT_EQ(arrow("previousItem"), std::make_pair(false, 100));
    EXPECT_EQ(arrow("nextItem"), std::make_pair(true, 255));
    EXPECT_EQ(presses, 0);
}

TEST(ToolSelectionAlone, OneToolAtATimeAndTheChainDecidesWhichWorks) {
    BareLayer bare;
    ToolSelection selection(bare.context());
    selection.addToolInHand();
    EXPECT_EQ(selection.atWork(), nullptr);

    // Set by name as a script would: the comb comes before the dryer in the chain.
    ASSERT_TRUE(selection.set("dryerActive", 1));
    ASSERT_TRUE(selection.set("combActive", 1));
    ASSERT_NE(selection.atWork(), nullptr);
    EXPECT_EQ(selection.atWork()->tool, Tool::Comb);
    EXPECT_FALSE(selection.set("noSuchTool", 1));
    EXPECT_TRUE(selection.active(Tool::Dryer)) << "an unknown name changes nothing";

    // Picking from the bar leaves only that tool; a shaping tool ends colour mode and asks
    // once for the styles to be built again.
    selection.pickColour(7);
    selection.select(toolRow(Tool::Roller));
    EXPECT_FALSE(selection.active(Tool::Comb));
    EXPECT_FALSE(selection.active(Tool::Dryer));
    EXPECT_FALSE(selection.colourMode());
    EXPECT_TRUE(selection.takeShapingPick());
    EXPECT_FALSE(selection.takeShapingPick());

    // The roller's picture follows the finger while it works, and goes when it is put down.
    selection.showInHand({300, 400});
    json hand = bare.node("toolInHand");
    EXPECT_TRUE(hand["visible"]);
    EXPECT_EQ(hand["image"], toolRow(Tool::Roller).picture->file);
    selection.clear();
    selection.showInHand({300, 400});
    EXPECT_FALSE(bare.node("toolInHand")["visible"]);
}
