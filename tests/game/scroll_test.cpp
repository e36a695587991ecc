// The scrolling strip and its tap-versus-drag menu, driven through the runner on a scene
// with a 1440-point row (y = 150) and a 1440-point column (x = 650).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Globals.h"
#include "engine/runtime/Director.h"
#include "engine/input/Touch.h"
#include "kit_test_scene.h"
#include "platform/headless/Runner.h"

using nlohmann::json;

namespace {

// Row: rowHalfWidth = (20 * 12 + 12 * 100) / 2; the end is 768 - 720.
constexpr float kRowStart = 720;
constexpr float kRowEnd = 48;
// Column: columnHalfHeight = (10 * 16 + 16 * 80) / 2; the start is 1024 - 720.
constexpr float kColumnStart = 304;
constexpr float kColumnEnd = 720;

class StripTest : public testing::Test {
protected:
    void SetUp() override {
        getposX = getposY = 0;
        headless::Options options;
        options.data = headless::makeTempDir("trimora-strip");
        runner_ = std::make_unique<headless::Runner>(
            options, std::make_unique<kittest::KitTestApplication>(&kittest::StripTestLayer::scene));
        run("frames 1");
    }
    void TearDown() override {
        runner_.reset();
        getposX = getposY = 0;
    }

    void run(const std::string& script) { runner_->execScript(script, "test"); }
    json dump() const { return runner_->dump(); }
    kittest::StripTestLayer& layer() const {
        auto* l = dynamic_cast<kittest::StripTestLayer*>(runner_->runningScene()->getChildren().front().get());
        if (!l) throw std::runtime_error("strip test scene is not running");
        return *l;
    }
    static const json& stripMenu(const json& d, const std::string& strip) {
        const json* s = headless::findNode(d["root"], strip);
        if (!s) throw std::runtime_error("no strip " + strip);
        const json* m = headless::findNode(*s, "menu");
        if (!m) throw std::runtime_error("no menu in " + strip);
        return *m;
    }
    static float rowX(const json& d) { return stripMenu(d, "horizontalStrip")["position"][0].get<float>(); }
    static float columnY(const json& d) { return stripMenu(d, "verticalStrip")["position"][1].get<float>(); }
    static int activations(const json& d) { return d["state"]["activations"].get<int>(); }

    std::unique_ptr<headless::Runner> runner_;
};

TEST_F(StripTest, StartsWithEachEndHalfAPaddingInsideTheWindow) {
    json d = dump();
    const json& s = d["state"];
    EXPECT_FLOAT_EQ(s["horizontalStrip.rowHalfWidth"].get<float>(), kRowStart);
    EXPECT_FLOAT_EQ(s["horizontalStrip.itemWidth"].get<float>(), 100);
    EXPECT_FLOAT_EQ(s["horizontalStrip.itemHeight"].get<float>(), 80);
    EXPECT_FLOAT_EQ(s["horizontalStrip.itemCount"].get<float>(), 12);
    EXPECT_FLOAT_EQ(s["verticalStrip.columnHalfHeight"].get<float>(), kColumnEnd);
    EXPECT_EQ(stripMenu(d, "horizontalStrip")["position"], json::array({kRowStart, 150.0}));
    EXPECT_EQ(stripMenu(d, "verticalStrip")["position"], json::array({650.0, kColumnStart}));
    // The first row item's left edge: 720 - 710 + 0 = half the padding.
    const json* first = headless::findNode(d["root"], "rowItems[0]");
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(kRowStart + (*first)["box"][0].get<float>(), 10);
    EXPECT_EQ(layer().horizontalStrip->fetchCount(), 12);
    EXPECT_EQ(layer().verticalStrip->fetchCount(), 16);
}

// Released past an end, the strip snaps to it in 0.1 s; a quick last step flings it three
// steps further with an overshoot.
struct ReleaseCase {
    const char* name;
    const char* drag;
    bool row;            // which strip is checked
    float afterDrag;     // where the finger left it
    float settled;       // where it comes to rest
    float duration;      // of the snap or fling
    bool overshoots;
};

const ReleaseCase kReleaseCases[] = {
    {"RowPastItsEnd", "drag 740 150 10 150 73", true, 720 - 730, kRowEnd, 0.1f, false},
    {"RowPastItsStart", "drag 100 150 300 150 20", true, 920, kRowStart, 0.1f, false},
    {"RowFlungLeft", "drag 500 150 300 150 5", true, 520, 520 - 3 * 40, 0.2f, true},
    // A quick last step past an end snaps; it does not fling.
    {"RowQuickPastItsStartSnaps", "drag 100 150 150 150 2", true, 770, kRowStart, 0.1f, false},
    {"ColumnPastItsEnd", "drag 650 300 650 800 50", false, 804, kColumnEnd, 0.1f, false},
    {"ColumnPastItsStart", "drag 650 600 650 400 20", false, 104, kColumnStart, 0.1f, false},
    {"ColumnFlungUp", "drag 650 400 650 600 5", false, 504, 504 + 3 * 40, 0.2f, true},
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class StripReleaseTest : public StripTest, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(StripReleaseTest, SettlesAtTheEndOrFlings) {
    const ReleaseCase& c = GetParam();
    auto position = [&](const json& d) { return c.row ? rowX(d) : columnY(d); };
    // The release already ran the first frame of the snap or fling.
    run(c.drag);
    json d = dump();
    const json& menu = stripMenu(d, c.row ? "horizontalStrip" : "verticalStrip");
    ASSERT_EQ(menu["actions"].size(), 1u) << menu["actions"];
    EXPECT_EQ(menu["actions"][0], c.overshoots ? "EaseBackOut(MoveTo)" : "EaseBounce(MoveTo)");

    // Frames until done: the release frame and the rest of the duration.
    const int frames = int(c.duration * 60 + 0.5f);
    float lowest = position(d), highest = position(d);
    for (int i = 1; i < frames; ++i) {
        run("frames 1");
        float p = position(dump());
        lowest = std::min(lowest, p);
        highest = std::max(highest, p);
    }
    d = dump();
    EXPECT_FLOAT_EQ(position(d), c.settled);
    EXPECT_TRUE(stripMenu(d, c.row ? "horizontalStrip" : "verticalStrip")["actions"].empty());
    if (c.overshoots) {
        // Back-out runs past the target before it settles.
        bool past = c.settled < c.afterDrag ? lowest < c.settled - 1 : highest > c.settled + 1;
        EXPECT_TRUE(past) << "lowest " << lowest << " highest " << highest;
    } else {
        EXPECT_GE(lowest, std::min(c.afterDrag, c.settled) - 1e-3f);
        EXPECT_LE(highest, std::max(c.afterDrag, c.settled) + 1e-3f);
    }
    run("wait 0.5");
    EXPECT_FLOAT_EQ(position(dump()), c.settled);
    // The other strip never moved.
    if (c.row) {
        EXPECT_FLOAT_EQ(columnY(dump()), kColumnStart);
    } else {
        EXPECT_FLOAT_EQ(rowX(dump()), kRowStart);
    }
}

INSTANTIATE_TEST_SUITE_P(Releases, StripReleaseTest, testing::ValuesIn(kReleaseCases),
                         [](const testing::TestParamInfo<ReleaseCase>& i) { return std::string(i.param.name); });

TEST_F(StripTest, SnapIsLinearAndTakesATenthOfASecond) {
    run("drag 740 150 10 150 73");  // leaves the row at -10; the release frame is the snap's first
    std::vector<float> xs{rowX(dump())};
    for (int i = 0; i < 5; ++i) {
        run("frames 1");
        xs.push_back(rowX(dump()));
    }
    // From -10 to 48 in six frames of 1/60 s: 58 / 6 per frame.
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], -10 + 58.0f * float(i + 1) / 6, 1e-3) << i;
}

TEST_F(StripTest, TouchOutsideTheBandNeverMovesTheStripButStillSnaps) {
    // A fling is not bounded: it leaves the row past its end.
    run("drag 540 150 40 150 5");
    run("wait 0.5");
    const float flungTo = 220 - 3 * 100;
    ASSERT_FLOAT_EQ(rowX(dump()), flungTo);

    run("down 300 500\nmove 250 500\nmove 200 150\nmove 150 150");
    json d = dump();
    EXPECT_FLOAT_EQ(rowX(d), flungTo);
    EXPECT_FALSE(d["state"]["horizontalStrip.touchInBand"].get<bool>());
    run("up 150 150\nwait 0.2");
    EXPECT_FLOAT_EQ(rowX(dump()), kRowEnd);
}

TEST_F(StripTest, FingerOutsideTheBandLeavesTheStripWhereItIs) {
    run("down 300 150\nmove 280 150");
    ASSERT_FLOAT_EQ(rowX(dump()), 700);
    run("move 260 300\nmove 240 300");
    json d = dump();
    EXPECT_FLOAT_EQ(rowX(d), 700);
    EXPECT_EQ(d["state"]["horizontalStrip.lastTouch"], json::array({280.0, 150.0}));
    // The delta is taken even where the step is refused.
    EXPECT_EQ(d["state"]["horizontalStrip.dragDelta"], json::array({40.0, -150.0}));
    // Back in the band the strip catches up with the finger in one step.
    run("move 240 150");
    EXPECT_FLOAT_EQ(rowX(dump()), 660);
}

// Which taps and drags activate the row item under the finger, and which record where they
// ended. `before` runs first, to leave a stale movedX behind.
struct TapCase {
    const char* name;
    const char* before;
    const char* gesture;
    int activations;  // counted after `gesture` alone
    float getposX, getposY;
};

const TapCase kTapCases[] = {
    {"TapRecordsItsEndPoint", "", "tap 300 150", 1, 300, 150},
    {"Drag15RightDoesNotActivate", "", "down 300 150\nmove 315 150\nup 315 150", 0, 0, 0},
    {"Drag14RightActivates", "", "down 300 150\nmove 314 150\nup 314 150", 1, 314, 150},
    {"Drag15LeftDoesNotActivate", "", "down 300 150\nmove 285 150\nup 285 150", 0, 0, 0},
    {"Drag14LeftActivates", "", "down 300 150\nmove 286 150\nup 286 150", 1, 286, 150},
    {"OnlyTheLastMoveCounts", "", "down 300 150\nmove 340 150\nmove 305 150\nup 305 150", 1, 305, 150},
    {"StillFingerActivatesWithoutRecording", "tap 180 150", "down 300 150\nmove 300 150\nup 300 150", 1, 180, 150},
    // Without moves the end is judged against movedX of the touch before.
    {"StaleMoveLeftLetsA30PointSlipThrough", "", "down 300 150\nup 330 150", 1, 330, 150},
    {"StaleMoveRightStopsA30PointSlip", "down 420 150\nmove 420 150\nup 420 150", "down 300 150\nup 330 150", 0, 0, 0},
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class StripTapTest : public StripTest, public testing::WithParamInterface<TapCase> {};

TEST_P(StripTapTest, ActivatesOnlyWhatEndsNearItsStart) {
    const TapCase& c = GetParam();
    run(c.before);
    run("wait 0.5");
    const int before = activations(dump());
    run(c.gesture);
    json d = dump();
    EXPECT_EQ(activations(d) - before, c.activations);
    if (c.activations) {
        EXPECT_EQ(d["state"]["lastActivatedTag"], kittest::kRowFirstTag + 2);
    }
    EXPECT_FLOAT_EQ(d["globals"]["getposX"].get<float>(), c.getposX);
    EXPECT_FLOAT_EQ(d["globals"]["getposY"].get<float>(), c.getposY);
}

INSTANTIATE_TEST_SUITE_P(Taps, StripTapTest, testing::ValuesIn(kTapCases),
                         [](const testing::TestParamInfo<TapCase>& i) { return std::string(i.param.name); });

TEST_F(StripTest, ColumnItemsActivateOnTapToo) {
    // Column item i stands at y = 979 - 90 i while the column rests at its start.
    run("tap 650 709");
    json d = dump();
    EXPECT_EQ(activations(d), 1);
    EXPECT_EQ(d["state"]["lastActivatedTag"], kittest::kColumnFirstTag + 3);
    EXPECT_FLOAT_EQ(d["globals"]["getposY"].get<float>(), 709);
}

TEST_F(StripTest, OffScrollingFreezesTheStripButNotItsItems) {
    run("drag 540 150 40 150 5\nwait 0.5");  // flung past the end, where it stays
    const float flungTo = rowX(dump());
    ASSERT_LT(flungTo, kRowEnd);
    layer().horizontalStrip->offScrolling(true);

    run("drag 300 150 100 150 5\nwait 0.5");
    json d = dump();
    EXPECT_FLOAT_EQ(rowX(d), flungTo);  // neither dragged nor snapped
    EXPECT_TRUE(d["state"]["horizontalStrip.scrollingDisabled"].get<bool>());

    // Row item 9 stands at 60 + 120 * 9 + (flungTo - 720) = 340.
    run("tap " + std::to_string(int(60 + 120 * 9 + flungTo - kRowStart)) + " 150");
    d = dump();
    EXPECT_EQ(activations(d), 1);
    EXPECT_EQ(d["state"]["lastActivatedTag"], kittest::kRowFirstTag + 9);

    layer().horizontalStrip->offScrolling(false);
    run("tap 400 500\nwait 0.2");
    EXPECT_FLOAT_EQ(rowX(dump()), kRowEnd);
}

TEST_F(StripTest, TouchOffStopsItemsAndDragging) {
    layer().horizontalStrip->touchOff(true);
    run("tap 300 150\ndrag 300 150 250 150 10\nwait 0.5");
    json d = dump();
    EXPECT_EQ(activations(d), 0);
    EXPECT_FLOAT_EQ(rowX(d), kRowStart);
    EXPECT_TRUE(d["state"]["horizontalStrip.touchDisabled"].get<bool>());

    layer().horizontalStrip->touchOff(false);
    run("tap 300 150");
    EXPECT_EQ(activations(dump()), 1);
}

TEST_F(StripTest, TouchOffDuringATapLeavesTheItemsWorkingAfterwards) {
    run("down 300 150");
    layer().horizontalStrip->touchOff(true);
    run("up 300 150");
    EXPECT_EQ(activations(dump()), 0);
    EXPECT_FALSE(layer().horizontalStrip->menu->isTrackingTouch());
    layer().horizontalStrip->touchOff(false);
    run("tap 300 150");
    EXPECT_EQ(activations(dump()), 1);
}

TEST_F(StripTest, HiddenStripTakesNoTapsAndResetReturnsAtOnce) {
    run("drag 300 150 200 150 10");  // row at 620, inside its ends: stays
    ASSERT_FLOAT_EQ(rowX(dump()), 620);
    layer().horizontalStrip->applyHidden(true);
    run("tap 300 150");
    json d = dump();
    EXPECT_FALSE(stripMenu(d, "horizontalStrip")["visible"].get<bool>());
    EXPECT_EQ(activations(d), 0);

    layer().horizontalStrip->applyHidden(false);
    layer().horizontalStrip->resetPosition();
    run("frames 1");
    EXPECT_FLOAT_EQ(rowX(dump()), kRowStart);
}

TEST_F(StripTest, CancelledTouchClearsNothingUntilALaterTouchEnds) {
    run("down 300 150\nmove 290 150\ncancel 290 150");
    json d = dump();
    EXPECT_TRUE(d["state"]["horizontalStrip.touchInBand"].get<bool>());
    EXPECT_EQ(d["state"]["horizontalStrip.dragDelta"], json::array({10.0, 0.0}));
    EXPECT_FLOAT_EQ(rowX(d), 710);
    EXPECT_EQ(activations(d), 0);  // the menu let its item go

    run("tap 400 500");
    d = dump();
    EXPECT_FALSE(d["state"]["horizontalStrip.touchInBand"].get<bool>());
    EXPECT_EQ(d["state"]["horizontalStrip.dragDelta"], json::array({0.0, 0.0}));
}

TEST_F(StripTest, EventsOutsideATrackedTouchAreLoggedAndActivateNothing) {
    NuvScrollingMenu* menu = layer().horizontalStrip->menu;
    ASSERT_FALSE(menu->isTrackingTouch());
    engine::Ptr<engine::Touch> touch(new engine::Touch(5, engine::Director::instance().convertToUI({300, 150})));
    menu->touchMoved(touch.get());
    menu->touchEnded(touch.get());
    menu->touchCancelled(touch.get());
    json d = dump();
    std::vector<std::string> lines;
    for (const auto& l : d["log"])
        if (l["text"].get<std::string>().rfind("[Menu", 0) == 0) lines.push_back(l["text"]);
    EXPECT_EQ(lines, (std::vector<std::string>{"[Menu ccTouchMoved] -- invalid state",
                                               "[Menu ccTouchEnded] -- invalid state",
                                               "[Menu ccTouchCancelled] -- invalid state"}));
    EXPECT_EQ(activations(d), 0);
    EXPECT_FALSE(menu->isTrackingTouch());
    // The menu still works.
    run("tap 300 150");
    EXPECT_EQ(activations(dump()), 1);
}

TEST_F(StripTest, OtherDirectionsBuildNoStrip) {
    auto item = kittest::blockItem(100, 80, {255, 0, 0, 255}, nullptr);
    engine::Ptr<NuvScroll> none = NuvScroll::create({item}, 10, {0, 0}, static_cast<SlideDirection>(2));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getChildrenCount(), 0u);
    EXPECT_EQ(none->menu, nullptr);
    none->moveToNextPage();
    none->resetPosition();
    none->applyHidden(true);
    none->touchOff(true);
}

}  // namespace
