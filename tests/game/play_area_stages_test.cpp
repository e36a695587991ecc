// The stage arrows and the back button of the salon: which tool set stands at the bottom,
// where the others wait, the arrows' dimming, and what a press puts down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {

// Positions in points. The homes and the shown spots lie inside the 768 by 1024 window; the others
// are parking places far outside it. Some tools have more than one parking place because the spot
// depends on the stage and on the direction of the walk, and the tests pin the exact one.
constexpr engine::Vec2 kTowelHome{202, 95}, kSpongeHome{419, 95}, kShowerHome{590, 151};
constexpr engine::Vec2 kTowelFar{202000, 9500}, kTowelNear{20200, 9500};
constexpr engine::Vec2 kSpongeAway{41900, 9500}, kShowerAway{59000, 15100};
constexpr engine::Vec2 kShown{384, 80}, kAway{384, 80000}, kDeep{384, 800000};
constexpr engine::Vec2 kDressUpShown{384, 110}, kDressUpBack{384, 8000000};

void expectAt(const json& d, const std::string& name, engine::Vec2 p) {
    const engine::Vec2 at = pointOf(SalonSession::node(d, name)["position"]);
    EXPECT_NEAR(at.x, p.x, 1e-3) << name;
    EXPECT_NEAR(at.y, p.y, 1e-3) << name;
}

void expectArrow(const json& d, const std::string& name, bool enabled) {
    const json& arrow = SalonSession::node(d, name);
    EXPECT_EQ(arrow["enabled"], enabled) << name;
    EXPECT_EQ(arrow["opacity"], enabled ? 255 : 100) << name;
}

class StagesTest : public testing::TestWithParam<Variant> {
protected:
    void SetUp() override { game_ = std::make_unique<SalonSession>(GetParam()); }
    const CharacterRecord& record() const { return *GetParam().record; }
    // Waits out the slide after each tap, so that the next tap meets the tool sets and the arrow
    // at rest.
    void press(const std::string& arrow, int times = 1) {
        for (int i = 0; i < times; ++i) {
            game_->tap(arrow);
            game_->run("wait 0.3");
        }
    }
    std::vector<std::string> panelLogLines() const {
        std::vector<std::string> lines;
        const json d = game_->dump();
        // rfind with start 0 can match only at the beginning, so this keeps the lines that start
        // with "panel", in log order.
        for (const json& l : d["log"])
            if (l["text"].get<std::string>().rfind("panel", 0) == 0) lines.push_back(l["text"]);
        return lines;
    }

    std::unique_ptr<SalonSession> game_;
};

}  // namespace

TEST_P(StagesTest, EachArrowPressPutsOneToolSetOnScreenAndParksTheRest) {
    struct Step {
        const char* arrow;
        int stage;
        engine::Vec2 towel, sponge, shower, bar1, bar2, bar3, dressUp;
        bool previousEnabled, nextEnabled;
    };
    // The rows are one continuous walk from stage 1 to 5 and back, so they cannot be reordered or
    // run alone. Parking depends on the way taken: on stage 3 the first bar is at kDeep going
    // forward and at kAway coming back, and the dress-up bar waits at kAway until stage 5 has been
    // shown, then at kDressUpBack.
    const Step walk[] = {
        {"nextItem", 2, kTowelFar, kSpongeAway, kShowerAway, kShown, kAway, kAway, kAway, true, true},
        {"nextItem", 3, kTowelNear, kSpongeAway, kShowerAway, kDeep, kShown, kAway, kAway, true, true},
        {"nextItem", 4, kTowelNear, kSpongeAway, kShowerAway, kAway, kAway, kShown, kAway, true, true},
        {"nextItem", 5, kTowelNear, kSpongeAway, kShowerAway, kAway, kAway, kAway, kDressUpShown, true, false},
        {"previousItem", 4, kTowelFar, kSpongeAway, kShowerAway, kAway, kAway, kShown, kDressUpBack, true, true},
        {"previousItem", 3, kTowelFar, kSpongeAway, kShowerAway, kAway, kShown, kAway, kDressUpBack, true, true},
        {"previousItem", 2, kTowelNear, kSpongeAway, kShowerAway, kShown, kAway, kAway, kDressUpBack, true, true},
        {"previousItem", 1, kTowelHome, kSpongeHome, kShowerHome, kAway, kAway, kAway, kDressUpBack, false, true},
    };
    for (const Step& step : walk) {
        SCOPED_TRACE(std::string(step.arrow) + " to stage " + std::to_string(step.stage));
        const size_t effectsBefore = game_->effects().size();
        game_->tap(step.arrow);
        json d = game_->dump();
        // The pressed arrow bounces and clicks, and the tool sets slide with a swish.
        EXPECT_EQ(SalonSession::node(d, step.arrow)["actions"], json::array({"Sequence(ScaleTo, ScaleTo)"}));
        // Effects are listed since launch, so the new ones start at the old count: the click comes
        // first and the swish last.
        ASSERT_EQ(game_->effects().size(), effectsBefore + 2);
        EXPECT_EQ(game_->effects()[effectsBefore].first, "Btn Press.mp3");
        EXPECT_EQ(game_->effects().back().first, "stage_arrow.ogg");

        game_->run("wait 0.3");
        d = game_->dump();
        EXPECT_EQ(d["state"]["stage"], step.stage);
        expectAt(d, "towel", step.towel);
        expectAt(d, "sponge", step.sponge);
        expectAt(d, "shower", step.shower);
        expectAt(d, "toolBar1", step.bar1);
        expectAt(d, "toolBar2", step.bar2);
        expectAt(d, "toolBar3", step.bar3);
        expectAt(d, "dressUpBar", step.dressUp);
        expectArrow(d, "previousItem", step.previousEnabled);
        expectArrow(d, "nextItem", step.nextEnabled);
        EXPECT_EQ(SalonSession::node(d, step.arrow)["scale"], json::array({1, 1}));
    }
    // The four steps forward account for all the expected lines; the four steps back add none.
    const std::vector<std::string> expected =
        record().logsStagePanels ? std::vector<std::string>{"panel1", "panel2", "panel3", "panel4"}
                                 : std::vector<std::string>{};
    EXPECT_EQ(panelLogLines(), expected);
}

TEST_P(StagesTest, TheLastStageTakesNoFurtherStep) {
    press("nextItem", 4);
    json before = game_->dump();
    ASSERT_EQ(before["state"]["stage"], 5);
    const size_t effects = game_->effects().size();

    // The dimmed arrow cannot be pressed at all.
    game_->tap("nextItem");
    json d = game_->dump();
    EXPECT_EQ(d["state"]["stage"], 5);
    EXPECT_EQ(game_->effects().size(), effects);
    EXPECT_EQ(SalonSession::node(d, "nextItem")["actions"], json::array());

    // Should a press get through, the arrow only bounces and clicks.
    game_->playArea().menu_selection(game_->live("nextItem"));
    d = game_->dump();
    EXPECT_EQ(d["state"]["stage"], 5);
    EXPECT_EQ(SalonSession::node(d, "nextItem")["actions"], json::array({"Sequence(ScaleTo, ScaleTo)"}));
    // One effect and not two: the click without the swish, so no slide was started. The handler
    // was called directly because a tap does not reach a disabled arrow.
    EXPECT_EQ(game_->effects().size(), effects + 1);
    for (const char* bar : {"toolBar1", "toolBar2", "toolBar3", "dressUpBar", "towel"})
        EXPECT_EQ(SalonSession::node(d, bar)["position"], SalonSession::node(before, bar)["position"]) << bar;
    expectArrow(d, "nextItem", false);
    EXPECT_EQ(panelLogLines().size(), record().logsStagePanels ? 4u : 0u);
}

TEST_P(StagesTest, LeavingTheWashingStageClearsDropsAndBubblesForGood) {
    // Shower the beard (drops appear), then lather it and press the arrow while the bubbles
    // the sponge touched are still growing.
    game_->run("drag 590 151 384 420 10\ndrag 419 95 300 400 12");
    // Dumped with no wait after the drags, because the bubbles must still be growing for the
    // checks below to mean anything.
    json washed = game_->dump();
    int growing = 0, dropsShown = 0;
    for (int i = 0; i < kBubbleCount; ++i)
        growing += !SalonSession::node(washed, "shampooBubbles[" + std::to_string(i) + "]")["actions"].empty();
    for (int i = 0; i < kWaterDropCount; ++i)
        dropsShown += SalonSession::node(washed, "waterDrops[" + std::to_string(i) + "]")["visible"].get<bool>();
    // Without these two, a wash that left no drops or bubbles would let the checks for a cleared
    // beard pass with nothing to clear.
    ASSERT_GT(growing, 0) << "the sponge should still be lathering";
    ASSERT_GT(dropsShown, 0) << "the shower should have wet the beard";

    game_->tap("nextItem");
    auto expectCleared = [&](const char* when) {
        SCOPED_TRACE(when);
        json d = game_->dump();
        for (int i = 0; i < kWaterDropCount; ++i)
            EXPECT_FALSE(SalonSession::node(d, "waterDrops[" + std::to_string(i) + "]")["visible"].get<bool>()) << i;
        for (int i = 0; i < kBubbleCount; ++i) {
            const json& bubble = SalonSession::node(d, "shampooBubbles[" + std::to_string(i) + "]");
            // Zero scale alone is not enough: a growth action still running would bring the bubble
            // back, so the list of actions has to be empty too.
            EXPECT_EQ(bubble["scale"], json::array({0, 0})) << i;
            EXPECT_EQ(bubble["actions"], json::array()) << i;
        }
    };
    game_->run("wait 1");
    expectCleared("on stage 2");
    // The return to stage 1 brings the washing tools back but must not bring back what they left
    // on the beard.
    press("previousItem");
    game_->run("wait 1");
    expectCleared("back on stage 1");
}

TEST_P(StagesTest, EitherArrowPutsTheSelectedToolDown) {
    for (const char* arrow : {"nextItem", "previousItem"}) {
        SCOPED_TRACE(arrow);
        // make_unique finishes building the new session before the assignment destroys the old
        // one, so without this reset two would exist together.
        game_.reset();  // one salon at a time
        game_ = std::make_unique<SalonSession>(GetParam());
        // On stage 1 the previous arrow is disabled; one step on, both arrows can be pressed.
        press("nextItem");
        // Set by hand so that the zero expected at the end has something to clear.
        game_->playArea().setToolFlag("colourMode", 1);
        game_->tap("dryerItem");
        game_->run("wait 0.15");  // part-way through the pulse
        json picked = game_->dump();
        ASSERT_EQ(picked["state"]["dryerActive"], 1);
        ASSERT_EQ(SalonSession::node(picked, "dryerItem")["actions"].size(), 1u);
        // A scale above 1 shows the pulse caught part-way, so the return to 1 after the arrow is a
        // real change.
        ASSERT_GT(SalonSession::node(picked, "dryerItem")["scale"][0].get<double>(), 1.0);

        game_->tap(arrow);
        // No time runs after the tap: the tool is put down by the press itself, not at the end of
        // the slide.
        json d = game_->dump();
        EXPECT_EQ(SalonSession::node(d, "dryerItem")["actions"], json::array());
        EXPECT_EQ(SalonSession::node(d, "dryerItem")["scale"], json::array({1, 1}));
        for (const char* flag : {"dryerActive", "combActive", "electricRazorActive", "razorActive", "oilActive",
                                 "scissorsActive", "straightenerActive", "rollerActive", "colourMode"})
            EXPECT_EQ(d["state"][flag], 0) << flag;
    }
}

TEST_P(StagesTest, TheBackButtonReturnsToCharacterSelection) {
    // Leaves from stage 3, so the button is shown to work away from the stage the salon opens on.
    press("nextItem", 2);
    game_->tap("backItem");
    game_->run("frames 1");
    json d = game_->dump();
    EXPECT_EQ(d["scene"], "Choose_char");
    EXPECT_EQ(game_->effects().back().first, "Btn Press.mp3");
}

INSTANTIATE_TEST_SUITE_P(Characters, StagesTest, testing::ValuesIn(kVariants), variantName);
