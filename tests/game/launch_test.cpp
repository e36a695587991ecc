// The application delegate: what a launch does, and background / foreground.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Director.h"
#include "shell_test_support.h"

namespace {

using shelltest::Game;
using shelltest::json;

// What an earlier run may have left: the banner squeezed and at the bottom, sound chosen off.
const char* kEarlierRun = R"({
  "Ad_Gravity_Bottom": {"type": "bool", "value": true},
  "Scale_Ratio": {"type": "float", "value": 0.5},
  "isAdColonyAdAvailable": {"type": "bool", "value": true},
  "music": {"type": "int", "value": 0}
})";

TEST(Launch, StartsOnTheSplashWithSoundOnAndTheViewSettingsReset) {
    Game game(kEarlierRun);
    json d = game.dump();
    EXPECT_EQ(d["scene"], "SplashActivity");
    EXPECT_EQ(d["globals"]["music"], 1);
    EXPECT_EQ(d["globals"]["ScalePixels"], 100.0);
    EXPECT_EQ(d["globals"]["getposX"], 0.0);
    EXPECT_EQ(d["globals"]["getposY"], 0.0);

    EXPECT_EQ(d["settings"]["Scale_Ratio"], 1.0);
    EXPECT_EQ(d["settings"]["Ad_Gravity_Bottom"], false);
    // Keys the launch does not own are left as they were.
    EXPECT_EQ(d["settings"]["isAdColonyAdAvailable"], true);
    EXPECT_EQ(d["settings"]["music"], 0);

    // Flushed: the Java side reads the file, not our memory.
    std::ifstream in(game.dataDir() + "UserDefault.json");
    json stored = json::parse(in);
    EXPECT_EQ(stored["Scale_Ratio"]["value"], 1.0);
    EXPECT_EQ(stored["Ad_Gravity_Bottom"]["value"], false);
}

TEST(Launch, HandsTheTrackerOverFirstThenRunsTheSplash) {
    Game game;
    json d = game.dump();
    ASSERT_GE(d["java"].size(), 2u);
    const json& first = d["java"][0];
    EXPECT_EQ(first["class"], "org/engine/lib/GoogleAnalytics");
    EXPECT_EQ(first["method"], "setTrackerWithTrackingId");
    EXPECT_EQ(first["signature"], "(Ljava/lang/String;)V");
    ASSERT_EQ(first["args"].size(), 1u);
    EXPECT_FALSE(first["args"][0].get<std::string>().empty());
    EXPECT_EQ(shelltest::javaCalls(d)[1], shelltest::activityCall("hideMore"));
}

TEST(Launch, DesignSpaceIsTheWholeWindowAtSixtyFrames) {
    Game game;
    engine::Director& director = engine::Director::instance();
    EXPECT_EQ(director.getWinSize(), engine::Size(768, 1024));
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    json state = game.dump()["state"];
    EXPECT_EQ(state["scaleX"], 1.0);
    EXPECT_EQ(state["scaleY"], 1.0);
}

struct BackgroundCase {
    const char* name;
    bool soundOff;          // the player turned sound off on the main menu first
    float volumeBefore;     // what the mixer holds before going to the background
    float afterPause;
    float afterResume;
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << "sound " << c.name; }

class BackgroundForeground : public testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundForeground, PausesTheDirectorAndMutesOnlyWhileSoundIsOn) {
    const BackgroundCase& c = GetParam();
    Game game;
    game.run("tap 398 177\nframes 1");
    if (c.soundOff) game.run(game.tapOn("soundSprite"));
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // A distinct value shows whether a handler touched the volumes at all.
    audio.setBackgroundMusicVolume(c.volumeBefore);
    audio.setEffectsVolume(c.volumeBefore);

    game.runner().exec("pause");
    EXPECT_TRUE(engine::Director::instance().isPaused());
    json d = game.dump();
    EXPECT_EQ(d["audio"]["musicVolume"], c.afterPause);
    EXPECT_EQ(d["audio"]["effectsVolume"], c.afterPause);

    // Paused: the title's grow-and-hop does not move.
    json title = game.node("titleSprite");
    game.run("wait 1");
    EXPECT_EQ(game.node("titleSprite")["scale"], title["scale"]);

    game.runner().exec("resume");
    EXPECT_FALSE(engine::Director::instance().isPaused());
    d = game.dump();
    EXPECT_EQ(d["audio"]["musicVolume"], c.afterResume);
    EXPECT_EQ(d["audio"]["effectsVolume"], c.afterResume);
    EXPECT_EQ(d["globals"]["music"], c.soundOff ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Sound, BackgroundForeground,
                         testing::Values(BackgroundCase{"on", false, 3.0f, 0.0f, 10.0f},
                                         BackgroundCase{"off", true, 3.0f, 3.0f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
