/*
 * Checks the arithmetic that places a 768 x 1024 frame inside a window, and the parser that turns
 * event script text into actions. The letterbox tests fit a box first, then send points through it
 * in both directions, with results worked out by hand. The parser tests need no window: they read
 * the returned list, or the error text when there is none.
 */
#include <gtest/gtest.h>

#include "platform/common/Letterbox.h"
#include "platform/desktop/ScriptedInput.h"

using platform::Letterbox;

// The smaller of the two window-to-frame ratios sets the scale, and the space left over is halved
// in whole pixels. For 600 x 700 the height decides: 768 * 700 / 1024 = 525 wide, and (600 - 525)
// / 2 = 37 after the half is dropped.
TEST(LetterboxTest, FitsTheFrameCentredAndKeepsItsShape) {
    struct Case {
        int winW, winH;
        Letterbox expected;
    } cases[] = {
        {768, 1024, {0, 0, 768, 1024}},     // exact
        {1536, 2048, {0, 0, 1536, 2048}},   // twice
        {600, 700, {37, 0, 525, 700}},      // bars left and right
        {900, 600, {225, 0, 450, 600}},     // landscape window
        {600, 1000, {0, 100, 600, 800}},    // bars above and below
        {1, 1, {0, 0, 1, 1}},               // never empty
        {0, 700, {0, 0, 0, 0}},             // a window with no area
    };
    for (const Case& c : cases) {
        Letterbox b = Letterbox::fit(768, 1024, c.winW, c.winH);
        EXPECT_EQ(b.x, c.expected.x) << c.winW << "x" << c.winH;
        EXPECT_EQ(b.y, c.expected.y) << c.winW << "x" << c.winH;
        EXPECT_EQ(b.w, c.expected.w) << c.winW << "x" << c.winH;
        EXPECT_EQ(b.h, c.expected.h) << c.winW << "x" << c.winH;
    }
}

// One frame unit is 450 / 768 of a window pixel here, so window x 450 gives (450 - 225) * 768 /
// 450 = 384. The box holds its left edge but not its right one: 225 is inside, while 675 = 225 +
// 450 is already on the bar.
TEST(LetterboxTest, WindowPixelsMapToFramePixelsAndBack) {
    Letterbox b = Letterbox::fit(768, 1024, 900, 600);  // frame at x 225, 450 x 600
    engine::Vec2 topLeft = b.toFrame({225, 0}, 768, 1024);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 0);
    engine::Vec2 centre = b.toFrame({450, 300}, 768, 1024);
    EXPECT_FLOAT_EQ(centre.x, 384);
    EXPECT_FLOAT_EQ(centre.y, 512);
    engine::Vec2 back = b.toWindow({384, 512}, 768, 1024);
    EXPECT_FLOAT_EQ(back.x, 450);
    EXPECT_FLOAT_EQ(back.y, 300);
    EXPECT_TRUE(b.contains(225, 0));
    EXPECT_FALSE(b.contains(224, 300));  // on the bar
    EXPECT_FALSE(b.contains(675, 300));
}

TEST(ScriptedInputTest, ReadsEveryCommand) {
    std::string error;
    // Eight actions come from nine lines: the comment line yields none, and a comment after a
    // command is dropped.
    auto actions = desktop::parseScriptedInput(
        "# comment\nframes 3\ntap 398 177\nfinger move 2 10.5 20\nkey escape\nfocus lost\nresize 900 600\n"
        "screenshot /tmp/a.png\nquit  # done\n",
        error);
    ASSERT_TRUE(actions) << error;
    using K = desktop::ScriptedAction::Kind;
    ASSERT_EQ(actions->size(), 8u);
    EXPECT_EQ((*actions)[0].kind, K::Frames);
    // The count field serves several kinds: the number of frames here, the finger's id for a
    // finger move, the signed steps for the wheel.
    EXPECT_EQ((*actions)[0].count, 3);
    EXPECT_EQ((*actions)[1].kind, K::Tap);
    EXPECT_FLOAT_EQ((*actions)[1].y, 177);
    EXPECT_EQ((*actions)[2].kind, K::FingerMove);
    EXPECT_EQ((*actions)[2].count, 2);
    EXPECT_FLOAT_EQ((*actions)[2].x, 10.5f);
    EXPECT_EQ((*actions)[3].text, "escape");
    EXPECT_EQ((*actions)[4].kind, K::FocusLost);
    EXPECT_EQ((*actions)[5].kind, K::Resize);
    EXPECT_EQ((*actions)[6].text, "/tmp/a.png");
    EXPECT_EQ((*actions)[7].kind, K::Quit);
}

TEST(ScriptedInputTest, ReadsTheWheelEitherWay) {
    std::string error;
    auto actions = desktop::parseScriptedInput("wheel 370 450 2\nwheel 10 20.5 -3\n", error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 2u);
    EXPECT_EQ((*actions)[0].kind, desktop::ScriptedAction::Kind::Wheel);
    EXPECT_FLOAT_EQ((*actions)[0].x, 370);
    EXPECT_EQ((*actions)[0].count, 2);
    EXPECT_FLOAT_EQ((*actions)[1].y, 20.5f);
    EXPECT_EQ((*actions)[1].count, -3);
}

TEST(ScriptedInputTest, MalformedLinesAreNamed) {
    // Covers missing and surplus values, unknown words, zero or negative sizes and counts, a
    // fractional wheel step, and numbers no finite float can hold, such as 1e39, inf and nan.
    for (const char* bad : {"frames", "frames -1", "tap 1", "tap x 2", "finger push 1 2 3", "key enter",
                            "focus maybe", "resize 0 10", "screenshot", "jump 1 2", "wheel 1 2", "wheel 1 2 0",
                            "wheel 1 2 1.5", "tap 1e39 1e39", "move inf 2", "down 1 nan"}) {
        std::string error;
        EXPECT_FALSE(desktop::parseScriptedInput(std::string("frames 1\n") + bad + "\n", error)) << bad;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(LetterboxTest, AFingerOffTheFrameIsHeldAtItsEdge) {
    const Letterbox b = Letterbox::fit(768, 1024, 900, 600);  // frame at x 225, 450 x 600
    // Points are mapped as toFrame does and then limited to the frame: window x 100 maps to (100 -
    // 225) * 768 / 450, about -213, and is held at 0. The far limits are 768 and 1024 themselves,
    // and each axis is limited on its own, as the corner case shows.
    struct Case {
        engine::Vec2 window, frame;
    } cases[] = {
        {{100, 300}, {0, 512}},       // on the left bar
        {{800, 300}, {768, 512}},     // on the right bar
        {{450, -40}, {384, 0}},       // above the window
        {{450, 640}, {384, 1024}},    // below it
        {{10, 700}, {0, 1024}},       // a corner
        {{450, 300}, {384, 512}},     // inside: as toFrame
    };
    for (const Case& c : cases) {
        const engine::Vec2 v = b.toFrameClamped(c.window, 768, 1024);
        EXPECT_FLOAT_EQ(v.x, c.frame.x) << c.window.x << "," << c.window.y;
        EXPECT_FLOAT_EQ(v.y, c.frame.y) << c.window.x << "," << c.window.y;
    }
}
