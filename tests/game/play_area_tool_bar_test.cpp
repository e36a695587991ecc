// The salon's tool bars: picking a grooming tool, the colour bottle and the dress-up buttons
// opening their panels, and the adjust buttons zooming and turning the worn cap or goggles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {

// Every entry is read from the dump's state after a pick, so a tool left switched on beside the
// new one shows up by name.
const char* const kToolFlags[] = {"dryerActive", "combActive", "electricRazorActive", "razorActive",
                                  "oilActive", "scissorsActive", "straightenerActive", "rollerActive"};

void expectAt(const json& d, const std::string& name, engine::Vec2 p) {
    const engine::Vec2 at = pointOf(SalonSession::node(d, name)["position"]);
    EXPECT_NEAR(at.x, p.x, 1e-3) << name;
    EXPECT_NEAR(at.y, p.y, 1e-3) << name;
}

class ToolBarTest : public testing::TestWithParam<Variant> {
protected:
    void SetUp() override { game_ = std::make_unique<SalonSession>(GetParam()); }
    const CharacterRecord& record() const { return *GetParam().record; }
    // Counts taps from stage 1, not from wherever the salon stands, so it suits only a fresh
    // session: toStage(4) taps three times. The wait after each tap lets the change of stage
    // settle before the next.
    void toStage(int stage) {
        for (int s = 1; s < stage; ++s) {
            game_->tap("nextItem");
            game_->run("wait 0.3");
        }
    }

    std::unique_ptr<SalonSession> game_;
};

}  // namespace

TEST_P(ToolBarTest, APickedToolIsTheOnlyOneSelectedAndPulses) {
    struct Tool {
        int stage;
        const char* item;
        const char* flag;
        bool shapes;  // the straightener and the roller rebuild the style animations and end colour mode
    };
    // Rows must stay in rising order of stage, because one session serves them all and the loop
    // below only moves forward.
    const Tool tools[] = {
        {2, "dryerItem", "dryerActive", false},        {2, "combItem", "combActive", false},
        {2, "electricRazorItem", "electricRazorActive", false},
        {3, "razorItem", "razorActive", false},        {3, "oilItem", "oilActive", false},
        {3, "scissorsItem", "scissorsActive", false},  {4, "straightenerItem", "straightenerActive", true},
        {4, "rollerItem", "rollerActive", true},
    };
    int stage = 1;
    std::string previous;
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.item);
        // Taps once per missing stage: once for the dryer (1 to 2), not at all for the comb, which
        // shares its stage.
        for (; stage < tool.stage; ++stage) game_->run("wait 0.3\ntap 682 250\nwait 0.3");
        // Both flags start at the opposite of what a shaping tool leaves (0 and 1). The same
        // presets show that the other six tools touch neither.
        game_->playArea().setToolFlag("colourMode", 1);
        game_->playArea().setToolFlag("shapingToolPicked", 0);
        const size_t effects = game_->effects().size();
        game_->tap(tool.item);
        game_->run("wait 0.4");
        json d = game_->dump();
        // Wrapping one side in std::string compares the text; two const char pointers would be
        // compared by address.
        for (const char* flag : kToolFlags) EXPECT_EQ(d["state"][flag], flag == std::string(tool.flag) ? 1 : 0) << flag;
        EXPECT_EQ(d["state"]["shapingToolPicked"], tool.shapes ? 1 : 0);
        EXPECT_EQ(d["state"]["colourMode"], tool.shapes ? 0 : 1);
        EXPECT_EQ(SalonSession::node(d, tool.item)["actions"], json::array({"RepeatForever(Sequence(ScaleTo, ScaleTo))"}));
        EXPECT_GT(SalonSession::node(d, tool.item)["scale"][0].get<double>(), 1.0) << "on its way to 1.1";
        EXPECT_EQ(game_->effects().size(), effects + 1);
        EXPECT_EQ(game_->effects().back().first, "Btn Press.mp3");
        // The tool picked before stops pulsing.
        if (!previous.empty()) {
            // At the straightener's row the previous item is the scissors of stage 3, so the check
            // also covers a pulse that has to end across a change of stage.
            EXPECT_EQ(SalonSession::node(d, previous)["actions"], json::array()) << previous;
        }
        previous = tool.item;
    }
}

TEST_P(ToolBarTest, TheColourBottleOpensTheColourPanel) {
    toStage(4);
    game_->playArea().setToolFlag("colourMode", 1);
    // Gives the bottle a selected tool and a running pulse to clear; without it the zero flags and
    // the empty action list below would prove nothing.
    game_->tap("rollerItem");
    // Picking the roller has just ended colour mode, so it is switched on again; only then does
    // the 1 expected below show that the bottle leaves it alone.
    game_->playArea().setToolFlag("colourMode", 1);
    game_->tap("colourBottleItem");
    json d = game_->dump();
    EXPECT_EQ(d["state"]["openPanel"], 1);
    EXPECT_EQ(d["state"]["colourPanelPage"], 1);
    for (const char* flag : kToolFlags) EXPECT_EQ(d["state"][flag], 0) << flag;
    EXPECT_EQ(d["state"]["colourMode"], 1) << "a swatch decides colour mode, not the bottle";
    const json& panel = SalonSession::node(d, "colourPanel");
    EXPECT_TRUE(panel["visible"].get<bool>());
    EXPECT_TRUE(panel["enabled"].get<bool>());
    expectAt(d, "colourPanel", {4100, 70});
    expectAt(d, "closeButton", {621, 167});
    expectAt(d, "toolBar3", {100000, 100000});
    // With the colour panel open the back arrow is only dimmed and disabled and the forward arrow
    // still works, unlike the dress-up panels, which hide both.
    EXPECT_EQ(SalonSession::node(d, "previousItem")["enabled"], false);
    EXPECT_EQ(SalonSession::node(d, "previousItem")["opacity"], 100);
    EXPECT_EQ(SalonSession::node(d, "nextItem")["enabled"], true);
    EXPECT_EQ(SalonSession::node(d, "colourBottleItem")["actions"],
              json::array({"RepeatForever(Sequence(ScaleTo, ScaleTo))"}));
    EXPECT_EQ(SalonSession::node(d, "rollerItem")["actions"], json::array());
    // The first swatches are on screen.
    const engine::Vec2 first = game_->centre("colourSwatches[0]");
    // The panel itself sits at x 4100, yet its first swatch has to fall within the 768 points of
    // the design width.
    EXPECT_GT(first.x, 0);
    EXPECT_LT(first.x, 768);
}

TEST_P(ToolBarTest, EachDressUpButtonOpensItsPanelAndTheArrowsGoAway) {
    struct Button {
        const char* item;
        const char* panel;
        engine::Vec2 openAt;
        int openPanel;
        int capAdjustMode, gogglesAdjustMode;
    };
    const Button buttons[] = {
        {"hairButton", "hairPanel", {400, 70}, 2, 0, 0},
        {"clothesButton", "dressPanel", {380, 100}, 3, 0, 0},
        {"capButton", "capPanel", {400, 70}, 4, 1, 0},
        {"gogglesButton", "gogglesPanel", {400, 70}, 5, 0, 1},
    };
    // The walk to stage 5 is made once for all four buttons, so each round must close its panel to
    // bring the bar back for the next tap.
    toStage(5);
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.item);
        // Colour mode and the dryer are switched on before every press, so the zeros below come
        // from the press and not from the starting state.
        game_->playArea().setToolFlag("colourMode", 1);
        game_->playArea().setToolFlag("dryerActive", 1);
        game_->tap(b.item);
        json d = game_->dump();
        EXPECT_EQ(d["state"]["openPanel"], b.openPanel);
        EXPECT_EQ(d["state"]["capAdjustMode"], b.capAdjustMode);
        EXPECT_EQ(d["state"]["gogglesAdjustMode"], b.gogglesAdjustMode);
        EXPECT_EQ(d["state"]["colourMode"], 0);
        EXPECT_EQ(d["state"]["dryerActive"], 0);
        const json& panel = SalonSession::node(d, b.panel);
        EXPECT_TRUE(panel["visible"].get<bool>());
        EXPECT_TRUE(panel["enabled"].get<bool>());
        expectAt(d, b.panel, b.openAt);
        expectAt(d, "closeButton", {621, 167});
        expectAt(d, "dressUpBar", {10000, 10000});
        for (const char* arrow : {"nextItem", "previousItem"}) {
            EXPECT_FALSE(SalonSession::node(d, arrow)["visible"].get<bool>()) << arrow;
            EXPECT_FALSE(SalonSession::node(d, arrow)["enabled"].get<bool>()) << arrow;
        }
        // A dress-up button bounces once, with no RepeatForever around the sequence as on the tool
        // items, and its resting scale is 0.7 rather than 1.
        EXPECT_EQ(SalonSession::node(d, b.item)["actions"], json::array({"Sequence(ScaleTo, ScaleTo)"}));
        game_->run("wait 0.25");
        EXPECT_NEAR(game_->node(b.item)["scale"][0].get<double>(), 0.7, 1e-5) << "back to its size after the bounce";
        // Close it again; the bar comes back and the next button is pressed there.
        game_->tapAt({621, 167});
        game_->run("wait 0.3");
    }
}

namespace {

// The adjust buttons, on the design window and on windows of other proportions.
struct AdjustCase {
    const char* name;
    const Variant* variant;
    engine::Size window;
};

class AdjustTest : public testing::TestWithParam<AdjustCase> {
protected:
    void SetUp() override {
        game_ = std::make_unique<SalonSession>(*GetParam().variant, GetParam().window);
        // The mean of the two window-to-design ratios, by which zoom() divides: 1 for 768 by 1024,
        // about 1.042 for 1024 by 768 and about 0.891 for 600 by 1024.
        base_ = (GetParam().window.width / 768 + GetParam().window.height / 1024) / 2;
    }
    // The cap (or the goggles) chosen from their panel on the dress-up stage.
    void wear(const std::string& accessory) {
        game_->toDressUp();
        // Any name other than "cap" is taken as the goggles.
        const bool cap = accessory == "cap";
        game_->tap(cap ? "capButton" : "gogglesButton");
        game_->run("wait 0.3");
        game_->tap(cap ? "capThumbs[2]" : "gogglesThumbs[2]");
        game_->run("wait 0.3");
    }
    // The 0.15 s pause lets one step finish before the next begins, so steps build on full sizes.
    // The test with two quick presses taps directly to avoid this pause.
    void press(const char* item, int times) {
        for (int i = 0; i < times; ++i) {
            game_->tap(item);
            game_->run("wait 0.15");
        }
    }
    // The accessory's size as a multiple of the base scale; both axes grow alike.
    double zoom(const std::string& accessory) {
        json n = game_->node(accessory);
        // Dividing each axis by its own window ratio removes the window's stretch. At 1024 by 768
        // a zoom of 1.2 is stored as 1.6 by 0.9: both quotients are 1.2, and the mean 1.25 over
        // base 1.0417 gives 1.2 again.
        const double sx = n["scale"][0], sy = n["scale"][1];
        const double wx = GetParam().window.width / 768, wy = GetParam().window.height / 1024;
        EXPECT_NEAR(sx / wx, sy / wy, 1e-4) << "the two axes keep their proportion";
        return (sx + sy) / 2 / base_;
    }

    std::unique_ptr<SalonSession> game_;
    double base_ = 1;
};

}  // namespace

TEST_P(AdjustTest, ZoomingStopsInsideItsLimitsForCapAndGoggles) {
    for (const char* accessory : {"cap", "goggles"}) {
        SCOPED_TRACE(accessory);
        // The old session has to go first: the assignment in SetUp would otherwise build the new
        // one while the old one still exists.
        game_.reset();  // one salon at a time
        SetUp();
        wear(accessory);
        // More presses than needed, so the result is where zooming stops. The bounds allow one
        // step past the limit: a tenth more from just under 1.2 stays below 1.32, and a tenth less
        // from just over 0.4 stays above 0.36.
        press("zoomInItem", 8);
        const double largest = zoom(accessory);
        EXPECT_GE(largest, 1.2);
        EXPECT_LT(largest, 1.32);
        press("zoomOutItem", 30);
        const double smallest = zoom(accessory);
        EXPECT_GT(smallest, 0.36);
        EXPECT_LE(smallest, 0.4);
    }
}

TEST_P(AdjustTest, TurningHasNoLimit) {
    wear("cap");
    press("rotateRightItem", 40);
    // Each press turns by 10 degrees, and the angle is kept as a running sum, not folded into one
    // turn: 40 presses give -400, and three back give -370.
    EXPECT_NEAR(game_->node("cap")["rotation"].get<double>(), -400, 1e-3);
    press("rotateLeftItem", 3);
    EXPECT_NEAR(game_->node("cap")["rotation"].get<double>(), -370, 1e-3);
}

TEST_P(AdjustTest, APressDuringAStepComparesTheSizeReachedSoFar) {
    wear("goggles");
    // Two quick presses: the second starts from part-way through the first.
    game_->tap("zoomInItem");
    game_->tap("zoomInItem");
    game_->run("wait 0.3");
    const double z = zoom("goggles");
    // One full step alone would give 1.1 and two completed steps 1.21. A result strictly between
    // shows that the second press counted, but started from an unfinished size.
    EXPECT_GT(z, 1.1);
    EXPECT_LT(z, 1.21);
}

namespace {

const AdjustCase kAdjustCases[] = {
    {"character2_design_window", &kVariants[1], {768, 1024}},
    {"character3_landscape", &kVariants[2], {1024, 768}},
    {"character4_narrow", &kVariants[3], {600, 1024}},
};

}  // namespace

// The case name becomes part of the test's name, so googletest needs it to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Windows, AdjustTest, testing::ValuesIn(kAdjustCases),
                         [](const testing::TestParamInfo<AdjustCase>& info) { return info.param.name; });

// Who clicks when: with neither accessory chosen the adjust buttons only click; character 1's
// buttons click only when the press does nothing.
TEST_P(ToolBarTest, AdjustButtonsClickOrActAsTheCharacterDoes) {
    PlayArea& salon = game_->playArea();
    for (const char* item : {"zoomInItem", "zoomOutItem", "rotateRightItem", "rotateLeftItem"}) {
        SCOPED_TRACE(std::string("no accessory, ") + item);
        const size_t effects = game_->effects().size();
        // The handler is called directly, so the press does not depend on the adjust buttons being
        // within reach on the first stage.
        salon.product_selection(game_->live(item));
        game_->run("wait 0.2");
        json d = game_->dump();
        EXPECT_EQ(game_->effects().size(), effects + 1);
        for (const char* worn : {"cap", "goggles"}) {
            EXPECT_EQ(SalonSession::node(d, worn)["scale"], json::array({1, 1})) << worn;
            EXPECT_EQ(SalonSession::node(d, worn)["rotation"], 0) << worn;
        }
    }

    salon.setToolFlag("colourMode", 0);
    for (int s = 1; s < 5; ++s) salon.menu_selection(game_->live("nextItem"));
    game_->run("wait 0.3");
    game_->tap("capButton");
    game_->run("wait 0.3");
    game_->tap("capThumbs[1]");
    game_->run("wait 0.3");
    struct Press {
        const char* item;
        int times;
        bool acts;
    };
    // Zoomed in twice the cap reaches 1.21, where a third press does nothing.
    const Press presses[] = {{"zoomInItem", 2, true}, {"zoomInItem", 1, false}, {"rotateLeftItem", 1, true}};
    for (const Press& p : presses) {
        for (int i = 0; i < p.times; ++i) {
            SCOPED_TRACE(std::string(p.item) + (p.acts ? " acting" : " at its limit"));
            const size_t effects = game_->effects().size();
            game_->tap(p.item);
            // A press at the limit clicks for every character; one that acts is quiet where
            // silentAdjustButtons is set. Over the four presses such a character gives 0, 0, 1, 0
            // sounds, the others one each.
            const bool clicks = !p.acts || !record().silentAdjustButtons;
            EXPECT_EQ(game_->effects().size(), effects + (clicks ? 1 : 0));
            // Read straight after the tap: an acting press has its step still running, while one
            // at the limit starts none. The wait below clears the step before the next count.
            EXPECT_EQ(game_->node("cap")["actions"].size(), p.acts ? 1u : 0u);
            game_->run("wait 0.15");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, ToolBarTest, testing::ValuesIn(kVariants), variantName);
