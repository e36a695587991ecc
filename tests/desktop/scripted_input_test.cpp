// The window's event scripts played with no window: the events each frame forges, the waits
// between them, and what a script that cannot be used says.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/ScriptedInput.h"
#include "platform/headless/Runner.h"

namespace {

class ScriptedInputPlay : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    // One frame of `input`; the SDL events it left in the queue, by type.
    std::vector<Uint32> frame(desktop::ScriptedInput& input) {
        // A window of 384 x 512 points over the 768 x 1024 design, origin at the top.
        auto windowPointOf = [](float x, float y) { return engine::Vec2(x / 2, (1024 - y) / 2); };
        input.frame(nullptr, windowPointOf, screenshots, windowStates);
        std::vector<Uint32> types;
        for (SDL_Event e; SDL_PollEvent(&e);) {
            types.push_back(e.type);
            if (e.type == SDL_MOUSEBUTTONDOWN) lastPress = {float(e.button.x), float(e.button.y)};
        }
        return types;
    }

    std::vector<std::string> screenshots, windowStates;
    engine::Vec2 lastPress{-1, -1};
};

desktop::ScriptedInput parsed(const std::string& text) {
    std::string error;
    auto actions = desktop::parseScriptedInput(text, error);
    EXPECT_TRUE(actions) << error;
    return desktop::ScriptedInput(actions ? *actions : std::vector<desktop::ScriptedAction>{});
}

}  // namespace

TEST_F(ScriptedInputPlay, EachFrameForgesTheEventsDueAndFramesWaitBetween) {
    desktop::ScriptedInput input = parsed(
        "tap 200 1024\n"
        "frames 2\n"
        "key escape\n"
        "screenshot a.png\n"
        "window-state a.json\n"
        "frames 0\n"
        "move 10 10\n"
        "quit\n");
    EXPECT_EQ(frame(input), (std::vector<Uint32>{SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}));
    EXPECT_FLOAT_EQ(lastPress.x, 100);  // where the design point shows in the window
    EXPECT_FLOAT_EQ(lastPress.y, 0);
    EXPECT_TRUE(frame(input).empty());  // "frames 2": this frame and the last pass untouched
    EXPECT_TRUE(screenshots.empty());
    // "frames 0" waits for nothing: the rest comes in the same frame.
    EXPECT_EQ(frame(input), (std::vector<Uint32>{SDL_KEYDOWN, SDL_MOUSEMOTION, SDL_QUIT}));
    EXPECT_EQ(screenshots, std::vector<std::string>{"a.png"});
    EXPECT_EQ(windowStates, std::vector<std::string>{"a.json"});
    EXPECT_TRUE(frame(input).empty());  // the script is over
}

TEST_F(ScriptedInputPlay, NoScriptLeavesEveryFrameAlone) {
    desktop::ScriptedInput none;
    EXPECT_TRUE(frame(none).empty());
    EXPECT_TRUE(screenshots.empty() && windowStates.empty());
}

TEST(ScriptedInputLoad, NamesTheFileAndWhatIsWrongWithIt) {
    const std::filesystem::path dir = headless::makeTempDir("trimora-scripted-input");
    const std::string bad = (dir / "bad.txt").string(), good = (dir / "good.txt").string();
    std::ofstream(bad) << "frames 1\ntap 1\n";
    std::ofstream(good) << "frames 1\nquit\n";
    const std::string missing = (dir / "missing.txt").string();
    struct Case {
        std::string file;
        std::string error;  // "" when it loads
    } cases[] = {
        {good, ""},
        {bad, bad + ": line 2: usage: tap X Y: tap 1"},
        {missing, "cannot read the events '" + missing + "'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(desktop::ScriptedInput::load(c.file, error).has_value(), c.error.empty()) << c.file;
        EXPECT_EQ(error, c.error) << c.file;
    }
    std::filesystem::remove_all(dir);
}
