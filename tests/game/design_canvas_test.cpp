// The drawing scene's painting: stamps along a stroke, the pencils and the eraser, the
// rainbow pencil and the brush shapes, checked on the dump and on the canvas's pixels.
#include <cmath>
#include <tuple>

#include "design_test_support.h"

using namespace designtest;

namespace {

const char* kNormal[] = {"ONE", "ONE_MINUS_SRC_ALPHA"};
const char* kErase[] = {"ZERO", "ONE_MINUS_SRC_ALPHA"};

json blend(const char* const (&b)[2]) { return json::array({b[0], b[1]}); }

TEST_F(DesignTest, OpensOnTheBlankPageWithTheRedRoundBrushAndThePencils) {
    open();
    json d = dump();
    EXPECT_EQ(d["scene"], "Design");
    const json& layer = d["root"]["children"][0];
    // The stamp behind everything, then the picture and the canvas right over it.
    EXPECT_EQ(layer["children"][0]["name"], "brushStamp");
    EXPECT_EQ(layer["children"][1]["name"], "picture");
    EXPECT_EQ(layer["children"][2]["name"], "canvas");
    EXPECT_EQ(layer["children"][3]["name"], "mainPanel");
    const json& picture = node(d["root"], "picture");
    EXPECT_EQ(picture["image"], "Background_Drawing.png");
    EXPECT_EQ(picture["position"], json::array({384.0, 532.0}));
    EXPECT_FLOAT_EQ(picture["scale"][0].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(picture["scale"][1].get<float>(), 1.2f);
    EXPECT_EQ(node(d["root"], "canvas")["size"], json::array({768.0, 1024.0}));
    const json& stamp = node(d["root"], "brushStamp");
    EXPECT_EQ(stamp["image"], "Main_Brush_1.png");
    EXPECT_EQ(stamp["z"], -1);
    EXPECT_EQ(stamp["color"], json::array({255, 0, 0}));
    EXPECT_EQ(stamp["blend"], blend(kNormal));
    EXPECT_EQ(node(d["root"], "homeButton")["z"], 10);

    // Only the two pencil strips are shown, and only they take touches.
    const struct {
        const char* strip;
        bool shown;
    } strips[] = {{"Paint1_Button_Panel_Menu", true},   {"Paint2_Button_Panel_Menu", true},
                  {"Brush_Button_Panel_Menu", false},   {"Buttons_Button_Panel_Menu", false},
                  {"Stickers_Button_Panel_Menu", false}};
    for (const auto& s : strips) {
        SCOPED_TRACE(s.strip);
        const json& menu = node(node(d["root"], s.strip), "menu");
        EXPECT_EQ(menu["visible"], s.shown);
        EXPECT_EQ(d["state"][std::string(s.strip) + ".touchDisabled"], !s.shown);
    }
    EXPECT_EQ(node(d["root"], "pencilColourItems[2]")["color"], json::array({235, 0, 0}));
    EXPECT_EQ(node(d["root"], "pencilItems[23]")["tag"], 2024);

    // The screen is reported, then the promotion button goes, the popup is told it is not the
    // home screen and a full-screen ad is asked for.
    std::vector<std::string> calls;
    bool reported = false;
    for (const json& call : d["java"]) {
        if (call["method"] == "sendScreen" && call["args"][0] == "Trimora_Design") reported = true;
        else if (reported) calls.push_back(call["method"].get<std::string>());
    }
    EXPECT_TRUE(reported);
    EXPECT_EQ(calls, (std::vector<std::string>{"hideMore", "mainScreenFalse", "showInterstitialAd"}));
}

TEST_F(DesignTest, ATouchWithoutAMoveLeavesOneRedStampAtTheTouchPoint) {
    open();
    run("tap 300 600");
    json d = dump();
    EXPECT_EQ(d["state"]["stampCount"], 1);
    EXPECT_EQ(node(d["root"], "brushStamp")["position"], json::array({300.0, 600.0}));
    EXPECT_EQ(canvasAt(300, 600), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(canvasAt(300, 700), (Rgba{0, 0, 0, 0}));
    // The picture itself is never painted on.
    EXPECT_EQ(node(d["root"], "picture")["image"], "Background_Drawing.png");
}

// Stamps one point apart from the end nearest the previous point up to the finger, both ends
// included: a move of d places trunc(d) + 1 stamps.
struct StrokeCase {
    const char* name;
    float fromX, fromY, toX, toY;
    int stamps;
};

const StrokeCase kStrokes[] = {
    {"TenPointSevenAcross", 200, 600, 210.7f, 600, 11},
    {"TenPointSevenBackwards", 410.7f, 600, 400, 600, 11},
    {"ExactlyTenDiagonally", 200, 600, 206, 608, 11},
    {"UnderOnePoint", 200, 600, 200.5f, 600, 1},
};

class StrokeTest : public DesignTest, public testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeTest, PlacesOneStampPerPointEndingAtTheFinger) {
    const StrokeCase& c = GetParam();
    open();
    run("down " + std::to_string(c.fromX) + " " + std::to_string(c.fromY));
    const int before = dump()["state"]["stampCount"].get<int>();
    run("move " + std::to_string(c.toX) + " " + std::to_string(c.toY));
    json d = dump();
    EXPECT_EQ(d["state"]["stampCount"].get<int>() - before, c.stamps);

    const float dx = c.fromX - c.toX, dy = c.fromY - c.toY, dist = std::hypot(dx, dy);
    const float f = float(c.stamps - 1) / dist;  // the first stamp's share of the way back
    EXPECT_NEAR(d["state"]["segmentFirstStamp"][0].get<float>(), c.toX + dx * f, 1e-3);
    EXPECT_NEAR(d["state"]["segmentFirstStamp"][1].get<float>(), c.toY + dy * f, 1e-3);
    EXPECT_NEAR(node(d["root"], "brushStamp")["position"][0].get<float>(), c.toX, 1e-3);
    EXPECT_NEAR(node(d["root"], "brushStamp")["position"][1].get<float>(), c.toY, 1e-3);
    run("up " + std::to_string(c.toX) + " " + std::to_string(c.toY));
}

INSTANTIATE_TEST_SUITE_P(Strokes, StrokeTest, testing::ValuesIn(kStrokes),
                         [](const testing::TestParamInfo<StrokeCase>& i) { return std::string(i.param.name); });

TEST_F(DesignTest, TheEraserChangesNothingOnBarePictureAndUncoversPaint) {
    open();
    tapPencil(1);
    run("drag 150 500 450 500 30");
    EXPECT_EQ(paintedPixels(), 0);

    tapPencil(7);  // (208, 28, 112)
    run("drag 150 700 450 700 30");
    EXPECT_EQ(canvasAt(300, 700), (Rgba{208, 28, 112, 255}));
    const int painted = paintedPixels();
    tapPencil(1);
    run("drag 300 800 300 600 20");
    // Where the eraser crossed the stroke the canvas is clear again; the rest stays.
    EXPECT_EQ(canvasAt(300, 700), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(canvasAt(200, 700), (Rgba{208, 28, 112, 255}));
    EXPECT_LT(paintedPixels(), painted);
    EXPECT_GT(paintedPixels(), painted / 2);
}

// A stroke painted with each brush and then gone over by the eraser with the same brush along
// the same path, at sub-pixel positions and slanted as well as straight: nothing of it stays,
// not even the faint rim a soft or filtered edge leaves.
struct RetraceCase {
    int brush, pencil;
    const char* path;  // runner lines, painted and then erased alike
};

const RetraceCase kRetraces[] = {
    {1, 11, "down 120.3 600.6\nmove 300.7 640.2\nmove 460.1 590.4\nup 460.1 590.4"},
    {2, 12, "down 130.5 700.5\nmove 420.25 520.75\nup 420.25 520.75"},
    {3, 3, "down 200.9 450.1\nmove 201.4 800.8\nup 201.4 800.8"},
    {4, 5, "down 100.2 500.2\nmove 500.6 560.9\nmove 620.3 760.1\nup 620.3 760.1"},
    {5, 7, "down 150.7 820.3\nmove 600.1 820.8\nup 600.1 820.8"},
    {6, 9, "down 340.4 320.6\nmove 360.8 900.2\nup 360.8 900.2"},
    {7, 13, "down 110.1 400.9\nmove 650.6 700.3\nup 650.6 700.3"},
    {8, 17, "down 600.3 380.4\nmove 180.7 720.6\nup 180.7 720.6"},
    {9, 19, "down 160.6 640.6\nmove 560.2 660.2\nup 560.2 660.2"},
    {10, 24, "down 250.5 350.5\nmove 520.5 900.5\nup 520.5 900.5"},
    {11, 18, "down 140.8 560.3\nmove 470.2 610.9\nmove 300.4 840.7\nup 300.4 840.7"},
    {12, 14, "down 120.2 780.9\nmove 640.7 380.3\nup 640.7 380.3"},
};

// At one and at two pixels a point.
class RetraceTest : public DesignTest, public testing::WithParamInterface<std::tuple<RetraceCase, int>> {
protected:
    RetraceTest() { contentScale_ = std::get<1>(GetParam()); }
};

TEST_P(RetraceTest, TheEraserAlongAStrokeLeavesTheCanvasClear) {
    const RetraceCase& c = std::get<0>(GetParam());
    open();
    tapTab(2);
    tap(item("brushItems", c.brush - 1));
    tapTab(1);
    tapPencil(c.pencil);
    run(c.path);
    ASSERT_GT(highestAlphaAnywhere(), 250);
    tapPencil(1);
    run(c.path);
    EXPECT_LE(highestAlphaAnywhere(), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryBrush, RetraceTest, testing::Combine(testing::ValuesIn(kRetraces), testing::Values(1, 2)),
                         [](const testing::TestParamInfo<std::tuple<RetraceCase, int>>& i) {
                             return "Brush" + std::to_string(std::get<0>(i.param).brush) + "At" +
                                    std::to_string(std::get<1>(i.param)) + "x";
                         });

// Strokes of four brushes and colours over each other, then one pass of the round eraser
// along their middle: every pixel it passed over is clear, whatever brush laid it.
TEST_F(DesignTest, ARoundEraserPassClearsStrokesOfOtherBrushesUnderIt) {
    open();
    const int strokes[][2] = {{2, 12}, {11, 3}, {4, 11}, {10, 5}};  // brush, pencil
    for (const auto& s : strokes) {
        tapTab(2);
        tap(item("brushItems", s[0] - 1));
        tapTab(1);
        tapPencil(s[1]);
        run("drag 150.4 600.4 450.6 600.6 30");
    }
    EXPECT_GT(highestAlpha(170, 590, 430, 610), 250);
    tapTab(2);
    tap(item("brushItems", 0));
    tapTab(1);
    tapPencil(1);
    run("drag 150.4 600.4 450.6 600.6 30");
    // The round eraser reaches 20 points either side of its path: everything within 19 of it
    // is under it.
    EXPECT_LE(highestAlpha(170, 581, 430, 619), 2);
}

TEST_F(DesignTest, TheEraserKeepsTheColourAndAFixedColourPaintsAgain) {
    open();
    tapPencil(5);
    tapPencil(1);
    json d = dump();
    EXPECT_EQ(node(d["root"], "brushStamp")["color"], json::array({100, 150, 236}));
    EXPECT_EQ(node(d["root"], "brushStamp")["blend"], blend(kErase));
    EXPECT_EQ(d["state"]["multicolourOn"], 0);

    tapPencil(14);
    d = dump();
    EXPECT_EQ(node(d["root"], "brushStamp")["color"], json::array({30, 146, 146}));
    EXPECT_EQ(node(d["root"], "brushStamp")["blend"], blend(kNormal));
    EXPECT_EQ(d["state"]["pencilColour"], json::array({30, 146, 146}));
    run("tap 400 600");
    EXPECT_EQ(canvasAt(400, 600), (Rgba{30, 146, 146, 255}));
}

TEST_F(DesignTest, ANewBrushKeepsTheColourAndTheMode) {
    open();
    tapPencil(9);
    tapPencil(1);
    tapTab(2);
    tap(item("brushItems", 4));
    json d = dump();
    const json& stamp = node(d["root"], "brushStamp");
    EXPECT_EQ(stamp["image"], "Main_Brush_5.png");
    EXPECT_EQ(stamp["color"], json::array({231, 182, 1}));
    EXPECT_EQ(stamp["blend"], blend(kErase));
    EXPECT_EQ(stamp["scale"], json::array({1.0, 1.0}));
    // Still the eraser: nothing is painted.
    run("drag 150 600 450 600 20");
    EXPECT_EQ(paintedPixels(), 0);
}

TEST_F(DesignTest, TheMulticolourPencilRunsFromRedThroughPinkToMagentaThenToBlue) {
    open();
    tapPencil(2);
    EXPECT_EQ(dump()["state"]["multicolourOn"], 1);
    run("down 100 600");
    // The dot where the finger lands does not move the rainbow on.
    EXPECT_EQ(dump()["state"]["rainbowColour"], json::array({255, 0, 0}));
    run("move 227 600");  // 128 stamps
    json d = dump();
    EXPECT_EQ(d["state"]["rainbowColour"], json::array({255, 0, 128}));
    EXPECT_EQ(node(d["root"], "brushStamp")["color"], json::array({255, 0, 128}));
    run("move 353 600");  // 127 more: magenta
    d = dump();
    EXPECT_EQ(d["state"]["rainbowColour"], json::array({255, 0, 255}));
    EXPECT_EQ(d["state"]["rainbowPhase"], 2);
    run("move 353 854");  // 255 stamps: down to blue
    d = dump();
    EXPECT_EQ(d["state"]["rainbowColour"], json::array({0, 0, 255}));
    EXPECT_EQ(d["state"]["rainbowPhase"], 3);
    run("up 353 854");
    // The canvas shows the rainbow: pink early on, blue at the end (the last stamp is drawn
    // before its step).
    Rgba early = canvasAt(150, 600), late = canvasAt(353, 854);
    EXPECT_EQ(early[0], 255);
    EXPECT_GT(early[2], 0);
    EXPECT_LT(early[2], 255);
    EXPECT_EQ(late, (Rgba{1, 0, 255, 255}));

    // A fixed colour and back again: the rainbow goes on where it stopped.
    tapPencil(3);
    tapPencil(2);
    run("drag 100 500 101 500 1");
    EXPECT_EQ(dump()["state"]["rainbowColour"], json::array({0, 2, 255}));
}

TEST_F(DesignTest, TheRainbowGoesRoundOnceIn1530Stamps) {
    open();
    tapPencil(2);
    // Up and down a 255-point line, six legs of 255 stamps each.
    run("down 100 600\nmove 355 600");
    for (int leg = 0; leg < 5; ++leg) run(leg % 2 ? "move 355 600" : "move 100 600");
    json d = dump();
    // The dot and six moves of 256 stamps: 1536 steps, one cycle of 1530 and six more.
    EXPECT_EQ(d["state"]["stampCount"].get<int>(), 1 + 256 * 6);
    EXPECT_EQ(d["state"]["rainbowPhase"], 1);
    EXPECT_EQ(d["state"]["rainbowColour"], json::array({255, 0, 6}));
}

}  // namespace

// The brush strip fits in the window, so a tap on it never moves it: twenty taps at the places
// the brushes showed at first each pick the brush that was there, and the strip stays put.
TEST_F(DesignTest, TappingBrushesLeavesTheStripWhereItIs) {
    open();
    tapTab(2);
    run("wait 1");
    const json first = dump();
    std::vector<std::string> places;
    for (int i = 0; i < 12; ++i) places.push_back(windowPoint(first, item("brushItems", i)));
    for (int n = 0; n < 20; ++n) {
        const int brush = (n * 5) % 12;  // jumping about the strip, both ways
        run("tap " + places[size_t(brush)]);
        run("wait 1");
        const json d = dump();
        EXPECT_EQ(node(d["root"], "brushStamp")["image"], "Main_Brush_" + std::to_string(brush + 1) + ".png")
            << "tap " << n << " on brush " << brush + 1;
        EXPECT_EQ(windowPoint(d, item("brushItems", 0)), places[0]) << "after tap " << n;
    }
}
