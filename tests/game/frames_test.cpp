// The game played from launch to the drawing scene, its frames drawn the way the window
// draws them (only what changed, in bands on several threads) and compared with the whole
// frame drawn on one thread after every frame: splash, main menu, character selection, the
// salon opening, a tool at work with its particles, the page turn and a stroke of paint.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Globals.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/FrameRenderer.h"
#include "engine/render/Canvas.h"
#include "platform/common/StateDump.h"
#include "platform/headless/Runner.h"
#include "tests/game/design_test_support.h"

namespace {

constexpr int kW = 768, kH = 1024;

struct Step {
    const char* line;  // one input line (one event and one frame), or "" for frames only
    int framesAfter;
};

// Frames of each scene at rest, mid-animation and mid-transition.
const Step kWalk[] = {
    {"", 20},                  // the splash's entrance
    {"tap 398 177", 40},       // play: the main menu comes in
    {"tap 175 90", 30},        // start: character selection
    {"tap 384 512", 45},       // the salon opens for the character in the middle
    {"tap 682 250", 20},       // the next stage's tools
    {"tap 224 80", 10},        // the dryer
    {"drag 700 700 380 420 10", 10},
    {"paintItem", 20},         // the page turns into the drawing scene
    {"", 20},
    {"drag 200 600 500 500 12", 10},
};

class FramesTest : public testing::Test {
protected:
    void SetUp() override {
        getposX = getposY = 0;
        headless::Options options;
        options.data = headless::makeTempDir("trimora-frames");
        runner_ = std::make_unique<headless::Runner>(options);
    }
    void TearDown() override {
        runner_.reset();
        getposX = getposY = 0;
        music = 1;
    }

    std::vector<uint8_t> wholeFrame() const {
        engine::Canvas canvas(kW, kH);
        canvas.clear({0, 0, 0, 255});
        engine::Director::instance().drawScene(canvas);
        return {canvas.pixels(), canvas.pixels() + size_t(kW) * kH * 4};
    }

    std::unique_ptr<headless::Runner> runner_;
};

TEST_F(FramesTest, EveryFrameDrawnOnlyWhereItChangedAndInBandsIsTheWholeFrame) {
    engine::FrameRenderer::Options options;
    options.threads = 4;
    options.bandMinimumPixels = 0;
    engine::FrameRenderer renderer(kW, kH, options);
    int frame = 0, still = 0;
    auto check = [&](const std::string& where) {
        const bool changed = !renderer.render().empty();
        still += !changed;
        std::vector<uint8_t> want = wholeFrame();
        ASSERT_EQ(0, std::memcmp(want.data(), renderer.frame().pixels(), want.size()))
            << where << ", frame " << frame << " (" << runner_->dump()["scene"] << ")";
        ++frame;
    };
    check("launch");
    for (const Step& s : kWalk) {
        std::string line = s.line;
        if (line == "paintItem") line = "tap " + designtest::windowPoint(runner_->dump(), "paintItem");
        if (!line.empty()) {
            runner_->exec(line);
            check(line);
        }
        for (int i = 0; i < s.framesAfter; ++i) {
            runner_->exec("frames 1");
            check(line.empty() ? "frames" : "after " + line);
        }
    }
    EXPECT_EQ(runner_->dump()["scene"], "Design");
    EXPECT_GT(still, 0) << "some frames of the walk show nothing new";
}

}  // namespace
