// The drawing scene's painting: stamps along a stroke, the pencils and the eraser, the
// rainbow pencil and the brush shapes, checked on the dump and on the canvas's pixels.
#include <cmath>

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
