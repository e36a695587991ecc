// What the tool bars show beside the picked tool's pulse: a golden ring behind the picked tool
// that follows the picks and goes when no tool is picked any more, and the bounce of the bar's
// items that invites a finger stroking the salon with no tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {

// A stroke over the hair lasting `seconds` (a move every half second), the finger lifted;
// each line's own frame makes it a little longer.
std::string stroke(double seconds) {
    std::string s = "down 384 600\n";
    for (double t = 0.5; t <= seconds + 1e-9; t += 0.5) s += "wait 0.5\nmove " + std::to_string(384 + int(t * 10)) + " 600\n";
    return s + "up 384 600\n";
}

class ToolBarHintsTest : public testing::Test {
protected:
    void SetUp() override { game_ = std::make_unique<SalonSession>(kCharacter2); }
    // Steps to stage `stage` with the next arrow.
    void stepTo(int stage) {
        while (game_->state()["stage"].get<int>() < stage) {
            game_->tap("nextItem");
            game_->run("wait 0.3");
        }
    }
    json mark() const { return game_->node("toolMark"); }
    // Names of the actions running on a node.
    static std::string actionsOf(const json& node) { return node["actions"].dump(); }

    std::unique_ptr<SalonSession> game_;
};

}  // namespace

TEST_F(ToolBarHintsTest, TheMarkFollowsThePickedToolAndGoesWithIt) {
    stepTo(2);
    ASSERT_FALSE(mark()["visible"].get<bool>());
    ASSERT_EQ(game_->state()["toolMark"], "");

    struct Step {
        const char* what;
        int stage;           // the stage the step is taken on
        const char* tap;     // a node the finger taps ("" for a point)
        engine::Vec2 at;     // the point tapped when `tap` is ""
        const char* marked;  // the flag of the tool marked after it, "" for none
        const char* under;   // the item the mark then stands behind
    };
    const Step steps[] = {
        {"the comb picked", 2, "combItem", {}, "combActive", "combItem"},
        {"the dryer picked instead", 2, "dryerItem", {}, "dryerActive", "dryerItem"},
        {"the next stage", 3, "nextItem", {}, "", ""},
        {"the scissors picked", 3, "scissorsItem", {}, "scissorsActive", "scissorsItem"},
        {"a touch on the hair keeps it", 3, "", {384, 600}, "scissorsActive", "scissorsItem"},
        {"the previous stage", 2, "previousItem", {}, "", ""},
        {"the electric razor picked", 2, "electricRazorItem", {}, "electricRazorActive", "electricRazorItem"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (*s.tap) game_->tap(s.tap);
        else game_->tapAt(s.at);
        game_->run("wait 0.3");
        const json d = game_->dump();
        ASSERT_EQ(d["state"]["stage"], s.stage);
        EXPECT_EQ(d["state"]["toolMark"], s.marked);
        const json& ring = SalonSession::node(d, "toolMark");
        EXPECT_EQ(ring["visible"].get<bool>(), *s.marked != 0);
        if (*s.under) {
            EXPECT_EQ(pointOf(ring["position"]), game_->centre(s.under));
        }
    }
}

TEST_F(ToolBarHintsTest, TheColourBottleAndAWashingToolTakeTheMarkAway) {
    stepTo(4);
    game_->tap("straightenerItem");
    ASSERT_EQ(game_->state()["toolMark"], "straightenerActive");
    game_->tap("colourBottleItem");
    EXPECT_EQ(game_->state()["toolMark"], "");
    EXPECT_FALSE(mark()["visible"].get<bool>());

    // Back on the first bar with the comb, the shower is taken in the hand (brought on the
    // screen beside the bar as no stage shows them both).
    game_->tapAt({621, 167});
    game_->tap("previousItem");
    game_->tap("previousItem");
    game_->tap("combItem");
    ASSERT_EQ(game_->state()["toolMark"], "combActive");
    game_->live("shower")->setPosition(590, 400);
    game_->run("down 590 400");
    EXPECT_EQ(game_->state()["toolMark"], "");
    EXPECT_FALSE(mark()["visible"].get<bool>());
    game_->run("up 590 400");
}

TEST_F(ToolBarHintsTest, StrokesWithNoToolInviteToTheBarOnce) {
    struct Case {
        const char* what;
        int stage;
        const char* pick;  // a bar item tapped first, "" for none
        double seconds;    // of strokes, in strokes of 1.5 s
        int played;
    };
    const Case cases[] = {
        {"three seconds, no tool", 2, "", 3, 1},
        {"a little less", 2, "", 2.5, 0},
        {"six seconds: twice", 3, "", 6, 2},
        {"a tool at work", 2, "combItem", 6, 0},
        {"the washing stage has no bar", 1, "", 6, 0},
        {"nor has the dress-up stage", 5, "", 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game_.reset();
        SetUp();
        stepTo(c.stage);
        if (*c.pick) game_->tap(c.pick);
        // In strokes of a second and a half: the time between strokes does not count.
        for (double done = 0; done + 1e-9 < c.seconds; done += 1.5) {
            game_->run(stroke(std::min(1.5, c.seconds - done)));
            game_->run("wait 2");
        }
        EXPECT_EQ(game_->state()["invitationsPlayed"], c.played);
    }
}

TEST_F(ToolBarHintsTest, TheInvitationBouncesTheItemsOnceAndAPickReplacesIt) {
    stepTo(2);
    const json rest = game_->node("dryerItem")["scale"];
    game_->run(stroke(3));
    ASSERT_EQ(game_->state()["invitationsPlayed"], 1);
    for (const char* item : {"dryerItem", "combItem", "electricRazorItem"})
        EXPECT_NE(actionsOf(game_->node(item)), "[]") << item;
    game_->run("wait 0.3");
    EXPECT_GT(game_->node("dryerItem")["scale"][0].get<float>(), rest[0].get<float>());

    // Done, every item is back at its size with nothing running.
    game_->run("wait 1.5");
    for (const char* item : {"dryerItem", "combItem", "electricRazorItem"}) {
        EXPECT_EQ(game_->node(item)["scale"], rest) << item;
        EXPECT_EQ(actionsOf(game_->node(item)), "[]") << item;
    }

    // A pick during a bounce: the picked tool pulses, the others stop where they rest.
    game_->run(stroke(3));
    ASSERT_EQ(game_->state()["invitationsPlayed"], 2);
    game_->tap("combItem");
    EXPECT_EQ(game_->node("dryerItem")["scale"], rest);
    EXPECT_EQ(actionsOf(game_->node("dryerItem")), "[]");
    EXPECT_NE(actionsOf(game_->node("combItem")), "[]");
    // With the comb at work, no stroke invites any more.
    game_->run(stroke(6));
    EXPECT_EQ(game_->state()["invitationsPlayed"], 2);
}

TEST_F(ToolBarHintsTest, AStageStepOrAPickStartsTheCountAgain) {
    stepTo(2);
    game_->run(stroke(2));
    // Each line of the script runs a frame of its own beside the waits.
    EXPECT_NEAR(game_->state()["invitationStrokeSeconds"].get<double>(), 2, 0.1);
    game_->tap("nextItem");
    EXPECT_EQ(game_->state()["invitationStrokeSeconds"], 0);
    game_->run(stroke(2));
    game_->tap("previousItem");
    game_->run(stroke(2));
    EXPECT_EQ(game_->state()["invitationsPlayed"], 0);
    game_->run(stroke(1));
    EXPECT_EQ(game_->state()["invitationsPlayed"], 1);
}
