// The monkey on the real game: a seed always plays the same session, and the session script it
// saves replays headless to the same game state.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/resources/Gallery.h"
#include "platform/monkey/Monkey.h"
#include "shell_test_support.h"

namespace {

using shelltest::json;

// Kept pictures are named by the second they were kept in: the game's clock is stopped, so that a
// session and its replay name them alike however long each takes (under an emulator, seconds).
void stopTheGalleryClock() {
    engine::Gallery::instance().setClock([] { return std::time_t(1767225600); });
}

struct Played {
    std::string script;
    json dump;
    std::map<std::string, long> scenes;
};

Played play(uint64_t seed, long events) {
    shelltest::resetGlobals();
    std::string data = headless::makeTempDir("trimora-monkey-test");
    Played out;
    {
        headless::Options options;
        options.data = data;
        headless::Runner runner(options, createApplication());
        stopTheGalleryClock();
        std::ostringstream script;
        monkey::Session session(runner, seed, script);
        session.play(events);
        EXPECT_GE(session.eventsPlayed(), events);
        out.script = script.str();
        out.dump = runner.dump();
        out.scenes = session.scenesSeen();
    }
    shelltest::resetGlobals();
    std::filesystem::remove_all(data);
    return out;
}

// What the game is, without what depends on where its files are.
json gameState(const json& d) {
    return {{"scene", d["scene"]}, {"frame", d["frame"]}, {"root", d["root"]}, {"state", d["state"]},
            {"audio", d["audio"]}, {"java", d["java"]}, {"settings", d["settings"]},
            {"globals", d["globals"]}, {"messageBoxes", d["messageBoxes"]}};
}

TEST(Monkey, ASeedPlaysOneSessionWhoseScriptReplaysToTheSameGame) {
    Played first = play(7, 800);
    Played again = play(7, 800);
    EXPECT_EQ(first.script, again.script);
    EXPECT_NE(first.script, play(8, 800).script);
    // It gets past the first screen.
    EXPECT_GE(first.scenes.size(), 3u);

    shelltest::Game replay;
    stopTheGalleryClock();
    replay.run(first.script);
    EXPECT_EQ(gameState(replay.dump()), gameState(first.dump));
}

}  // namespace
