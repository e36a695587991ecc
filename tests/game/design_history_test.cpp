// Undo and redo in the drawing scene: each kind of step taken back gives the page (picture,
// paint and stickers, as the keepsake composes them) back byte for byte, and redo gives the
// step again; the history keeps the last 30 steps, and a new step drops what could be redone.
#include <string>
#include <vector>

#include "design_test_support.h"

using namespace designtest;

namespace {

struct StepCase {
    const char* name;
    const char* before;  // what is on the page first (a sticker tab is open when it says so)
    const char* step;    // the one step under test
};

// Sticker 1 of the first category, landed at (370, 450).
const std::string kSticker = "STICKER";

const StepCase kSteps[] = {
    {"Dot", "", "tap 400 600"},
    {"Stroke", "drag 100 400 600 420 10", "drag 200 500 500 900 25"},
    {"Eraser", "drag 100 600 600 600 20\nERASER", "drag 350 300 350 900 20"},
    {"Trail", "drag 100 600 600 600 20\nTRAIL", "drag 150 300 550 900 20"},
    {"StickerPlaced", "drag 100 600 600 600 20", "STICKER"},
    {"StickerMovedLeft", "STICKER", "drag 370 450 200 820 10"},
    {"StickerFlippedRight", "STICKER", "drag 370 450 420 470 5"},
    {"StickerPinched", "STICKER", "touch began 0 370 450 1 400 450\ntouch moved 0 360 450 1 430 450\ntouch ended 0 360 450 1 430 450"},
    {"Bin", "drag 100 600 600 600 20\nSTICKER\ndrag 370 450 200 820 10", "BIN"},
};

class HistoryTest : public DesignTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        contentScale_ = GetParam();
        DesignTest::SetUp();
    }
    // A script whose capitalised words stand for taps on the scene's buttons.
    void play(const std::string& script) {
        size_t start = 0;
        while (start < script.size()) {
            size_t end = script.find('\n', start);
            if (end == std::string::npos) end = script.size();
            const std::string line = script.substr(start, end - start);
            start = end + 1;
            if (line == "STICKER") {
                tapTab(3);
                tap(item("clipArtItems1", 0));
                run("wait 0.6");
            } else if (line == "TRAIL") {
                tapTab(2);
                run("drag 600 190 300 190 10\nwait 1");
                tap(item("trailItems", 1));
            } else if (line == "ERASER") {
                tapPencil(1);
            } else if (line == "BIN") {
                tapTab(5);
            } else if (!line.empty()) {
                run(line);
            }
        }
    }
    std::vector<uint8_t> page() { return design().composeDrawing(); }
    int undoable() { return dump()["state"]["undoableSteps"].get<int>(); }
};

TEST_P(HistoryTest, EachKindOfStepUndoneGivesThePageBackAndRedoGivesItAgain) {
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.name);
        open();
        play(c.before);
        const int stepsBefore = undoable();
        const std::vector<uint8_t> before = page();
        play(c.step);
        const std::vector<uint8_t> after = page();
        ASSERT_NE(before, after) << "the step changed nothing";
        EXPECT_EQ(undoable(), stepsBefore + 1);

        run("undo");
        EXPECT_EQ(page(), before);
        run("redo");
        EXPECT_EQ(page(), after);
        // The button does as the shortcut does.
        tap("undoItem");
        EXPECT_EQ(page(), before);
        tap("redoItem");
        EXPECT_EQ(page(), after);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, HistoryTest, testing::Values(1, 2));

class HistoryLimitsTest : public DesignTest {
protected:
    std::vector<uint8_t> page() { return design().composeDrawing(); }
    void dot(int i) { run("tap " + std::to_string(100 + (i % 10) * 55) + " " + std::to_string(330 + (i / 10) * 120)); }
};

TEST_F(HistoryLimitsTest, ThirtyOneStepsKeepOnlyTheLastThirty) {
    open();
    const std::vector<uint8_t> blank = page();
    dot(0);
    const std::vector<uint8_t> firstDotOnly = page();
    for (int i = 1; i < 31; ++i) dot(i);
    EXPECT_EQ(dump()["state"]["historySteps"], 30);
    for (int i = 0; i < 31; ++i) run("undo");
    // The first dot is beyond the history: it stays, and one more undo changes nothing.
    EXPECT_EQ(page(), firstDotOnly);
    EXPECT_NE(page(), blank);
    EXPECT_EQ(dump()["state"]["undoableSteps"], 0);
    for (int i = 0; i < 30; ++i) run("redo");
    EXPECT_EQ(dump()["state"]["undoableSteps"], 30);
}

TEST_F(HistoryLimitsTest, ANewStepAfterUndoDropsWhatCouldBeRedone) {
    open();
    dot(1);
    dot(2);
    run("undo");
    dot(3);
    const std::vector<uint8_t> now = page();
    run("redo");
    EXPECT_EQ(page(), now);
    EXPECT_EQ(dump()["state"]["historySteps"], 2);
    EXPECT_EQ(dump()["state"]["undoableSteps"], 2);
}

TEST_F(HistoryLimitsTest, ATouchThatChangesNothingIsNoStepAndTheButtonsShowWhatCanBeDone) {
    open();
    json d = dump();
    EXPECT_LT(node(d["root"], "undoItem")["opacity"].get<int>(), 255);
    EXPECT_LT(node(d["root"], "redoItem")["opacity"].get<int>(), 255);
    // The eraser over an empty canvas.
    tapPencil(1);
    run("drag 200 500 500 500 10");
    EXPECT_EQ(dump()["state"]["historySteps"], 0);
    tapPencil(5);
    run("drag 200 500 500 500 10");
    d = dump();
    EXPECT_EQ(node(d["root"], "undoItem")["opacity"], 255);
    EXPECT_LT(node(d["root"], "redoItem")["opacity"].get<int>(), 255);
    run("undo");
    d = dump();
    EXPECT_LT(node(d["root"], "undoItem")["opacity"].get<int>(), 255);
    EXPECT_EQ(node(d["root"], "redoItem")["opacity"], 255);
    // An undone sticker cannot be picked up: a touch where it was paints.
    tapTab(3);
    tap(item("clipArtItems1", 0));
    run("wait 0.6\nundo");
    const int stamps = dump()["state"]["stampCount"].get<int>();
    run("tap 370 450");
    EXPECT_EQ(dump()["state"]["stampCount"], stamps + 1);
}

}  // namespace
