// The splash: its picture and play button, the play test on the touch's end point, the back key.
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace {

using shelltest::Game;
using shelltest::json;

TEST(Splash, ShowsThePictureAndThePlayButtonBelowTheMiddle) {
    Game game;
    // node() takes a fresh dump for each lookup and fails the test when the name is absent.
    json background = game.node("backgroundSprite");
    EXPECT_EQ(background["image"], "splash_vantelo_portarit.png");
    EXPECT_EQ(background["position"], json::array({384.0, 512.0}));
    EXPECT_EQ(background["scale"], json::array({1.0, 1.0}));
    json play = game.node("playSprite");
    EXPECT_EQ(play["image"], "play_portrait.png");
    // Its height comes from the window's width: 236 * 768 / 1024.
    EXPECT_EQ(play["position"], json::array({398.0, 177.0}));
    EXPECT_EQ(play["scale"], json::array({1.0, 1.0}));

    // The size is asserted before the indexing. The order matters as well as the count: the
    // picture comes first, the button after it.
    json layer = game.dump()["root"]["children"][0];
    ASSERT_EQ(layer["children"].size(), 2u);
    EXPECT_EQ(layer["children"][0]["name"], "backgroundSprite");
    EXPECT_EQ(layer["children"][1]["name"], "playSprite");
}

TEST(Splash, HidesThePromotionButtonAndReportsNoScreen) {
    Game game;
    json d = game.dump();
    // Looking at the last entry also shows that no other Java call followed hideMore during the
    // launch.
    EXPECT_EQ(shelltest::javaCalls(d).back(), shelltest::activityCall("hideMore"));
    for (const json& c : d["java"]) EXPECT_NE(c["method"], "sendScreen");
    EXPECT_TRUE(shelltest::logLines(d, "GoogleAnalyticsJni").empty());
}

// In the rows below, opensMenu is true exactly when the touch ends on the button and is not
// cancelled; beginsOnPlay varies to show that it has no effect.
struct PlayCase {
    const char* name;
    bool beginsOnPlay;
    bool endsOnPlay;
    bool cancelled;
    bool opensMenu;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class SplashPlay : public testing::TestWithParam<PlayCase> {};

// Only where the finger lifts counts.
TEST_P(SplashPlay, OpensTheMenuWhenTheTouchEndsOnThePlayButton) {
    const PlayCase& c = GetParam();
    Game game;
    const std::string on = game.centre("playSprite");
    const std::string off = "700 900";
    // For on_to_off this gives a down at the button's centre, a move to 500 600, an up at 700 900
    // and one frame, which lets a scene change happen before the dump.
    game.run("down " + (c.beginsOnPlay ? on : off) + "\nmove 500 600\n" + (c.cancelled ? "cancel " : "up ") +
             (c.endsOnPlay ? on : off) + "\nframes 1");
    json d = game.dump();
    if (c.opensMenu) {
        EXPECT_EQ(d["scene"], "HelloWorld");
        // The whole object is compared, so an added or missing key fails too.
        EXPECT_EQ(d["audio"]["music"], json({{"file", "MainScreen.mp3"}, {"loop", true}, {"playing", true}}));
        EXPECT_EQ(d["audio"]["musicVolume"], 10.0);
    } else {
        EXPECT_EQ(d["scene"], "SplashActivity");
        // The menu's music must not have started while the splash stays.
        EXPECT_TRUE(d["audio"]["music"].is_null());
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, SplashPlay,
                         testing::Values(PlayCase{"on_to_on", true, true, false, true},
                                         PlayCase{"off_to_on", false, true, false, true},
                                         PlayCase{"on_to_off", true, false, false, false},
                                         PlayCase{"off_to_off", false, false, false, false},
                                         PlayCase{"cancelled_on_play", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each phase is a script of its own because a dump shows just the latest point. The touch stays
// down from one run to the next.
TEST(Splash, TouchPointFollowsEveryPhase) {
    Game game;
    game.run("down 10 20");
    EXPECT_EQ(game.dump()["state"]["touchPoint"], json::array({10.0, 20.0}));
    game.run("move 30 40");
    EXPECT_EQ(game.dump()["state"]["touchPoint"], json::array({30.0, 40.0}));
    game.run("up 50 60");
    EXPECT_EQ(game.dump()["state"]["touchPoint"], json::array({50.0, 60.0}));
}

TEST(Splash, BackKeyAsksTheJavaSideAndStays) {
    Game game;
    // The extra frames give a scene change time to show, so the scene check below means something.
    game.run("back\nframes 5");
    json d = game.dump();
    EXPECT_EQ(d["scene"], "SplashActivity");
    EXPECT_EQ(shelltest::javaCalls(d).back(), shelltest::activityCall("getInstance"));
    // The full list is compared: another line under this tag, or the two in reverse order, would
    // fail.
    EXPECT_EQ(shelltest::logLines(d, engine::kGameLogTag),
              (std::vector<std::string>{"Open Web View......", "Back Key Click"}));
}

}  // namespace
