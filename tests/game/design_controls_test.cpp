// The drawing scene's controls: stickers placed, picked, dragged, mirrored and pinched; the
// tabs and their strips; the clear tab; the home button and the back key.
#include <string>

#include "design_test_support.h"

using namespace designtest;

namespace {

const float kLandingX = 370, kLandingY = 450;

class StickerTest : public DesignTest {
protected:
    // Category 1's sticker k (1-based) tapped in its strip, then the glide run out.
    void placeSticker(int k) {
        tapTab(3);
        tap(item("clipArtItems1", k - 1));
        run("wait 0.5");
    }
    json stickerNode(int n) {
        const json d = dump();
        const json* s = sticker(d, n);
        if (!s) throw std::runtime_error("no sticker " + std::to_string(n));
        return *s;
    }
    std::array<float, 2> pos(int n) {
        json s = stickerNode(n);
        return {s["position"][0].get<float>(), s["position"][1].get<float>()};
    }
};

TEST_F(StickerTest, ATappedStickerStartsWhereTheFingerLeftItsButtonAndGlidesIn) {
    open();
    tapTab(4);
    const std::string at = windowPoint(dump(), "clipArtItems2[2]");
    run("tap " + at);
    json d = dump();
    const json* s = sticker(d, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)["image"], "Category2_Clip_Art_3.png");
    EXPECT_EQ((*s)["z"], 0);
    EXPECT_EQ((*s)["scale"], json::array({1.0, 1.0}));
    EXPECT_EQ(d["state"]["stickerCount"], 1);
    const float startX = d["globals"]["getposX"].get<float>(), startY = d["globals"]["getposY"].get<float>();
    EXPECT_EQ(std::to_string(startX) + " " + std::to_string(startY), at);
    // One frame of 30 into the glide.
    EXPECT_NEAR((*s)["position"][0].get<float>(), startX + (kLandingX - startX) / 30, 0.01);
    EXPECT_NEAR((*s)["position"][1].get<float>(), startY + (kLandingY - startY) / 30, 0.01);
    // Tapping a sticker button paints nothing.
    EXPECT_EQ(d["state"]["stampCount"], 0);

    run("wait 0.5");
    EXPECT_EQ(sticker(dump(), 0)->at("position"), json::array({kLandingX, kLandingY}));
}

TEST_F(StickerTest, ATouchOnOverlappingStickersPicksTheNewest) {
    open();
    placeSticker(1);
    placeSticker(4);
    run("down 380 460");
    EXPECT_EQ(dump()["state"]["selectedSticker"], design_tags::kFirstSticker + 1);
    run("up 380 460");
    EXPECT_EQ(dump()["state"]["selectedSticker"], 0);
    // Moved off the other, the older one is picked where only it lies.
    run("down 370 450\nmove 370 800\nup 370 800");
    run("down 330 450");
    EXPECT_EQ(dump()["state"]["selectedSticker"], design_tags::kFirstSticker);
    run("up 330 450");
}

TEST_F(StickerTest, DraggedRightItIsMirroredAndLeftOrUpItIsNot) {
    open();
    placeSticker(2);
    const int painted = dump()["state"]["stampCount"].get<int>();
    const struct {
        const char* line;
        float x, y;
        bool flipped;
    } steps[] = {
        {"down 370 450", kLandingX, kLandingY, false},
        {"move 420 470", 420, 470, true},
        {"move 400 520", 400, 520, false},
        {"move 430 520", 430, 520, true},
        {"move 430 600", 430, 600, false},
        // Into the bottom panel: the sticker waits at its last place above the line.
        {"move 440 300", 430, 600, true},
        {"move 300 120", 430, 600, false},
        {"move 310 311", 310, 311, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        run(step.line);
        json s = stickerNode(0);
        EXPECT_EQ(s["position"], json::array({step.x, step.y}));
        EXPECT_EQ(s["flip"][0], step.flipped);
    }
    run("up 310 311");
    // Dragging a sticker paints nothing.
    EXPECT_EQ(dump()["state"]["stampCount"].get<int>(), painted);
}

TEST_F(StickerTest, APinchScalesBetweenTheBaseScaleAndThreeTimesIt) {
    open();
    placeSticker(5);
    // Finger 0 stays at the sticker's centre; finger 1 moves. Where the scale is stopped at
    // a limit the fingers no longer agree and the sticker goes half way between.
    const struct {
        const char* line;
        float scale, x;
    } steps[] = {
        {"touch began 0 370 450 1 400 450", 1, 370},
        {"touch moved 0 370 450 1 430 450", 2, 370},      // fingers twice as far apart
        {"touch moved 0 370 450 1 490 450", 3, 385},      // twice again, stopped at 3
        {"touch moved 0 370 450 1 430 450", 1.5, 377.5},  // half
        {"touch moved 0 370 450 1 375 450", 1, 357.5},    // far in, stopped at 1
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        run(step.line);
        json d = dump();
        EXPECT_EQ(d["state"]["touchMode"], 2);
        EXPECT_EQ(d["state"]["selectedSticker"], design_tags::kFirstSticker);
        json s = stickerNode(0);
        EXPECT_FLOAT_EQ(s["scale"][0].get<float>(), step.scale);
        EXPECT_NEAR(s["position"][0].get<float>(), step.x, 1e-3);
        EXPECT_FLOAT_EQ(s["position"][1].get<float>(), kLandingY);
    }
    EXPECT_EQ(dump()["state"]["stampCount"], 0);
}

TEST_F(StickerTest, APinchZoomsAboutTheFingers) {
    open();
    placeSticker(5);
    // Both fingers right of the centre: as it doubles the centre moves away from them.
    run("touch began 0 400 450 1 420 450\ntouch moved 0 400 450 1 440 450");
    json s = stickerNode(0);
    EXPECT_FLOAT_EQ(s["scale"][0].get<float>(), 2);
    EXPECT_FLOAT_EQ(s["position"][0].get<float>(), (400 - 60 + 440 - 100) / 2.0f);
    EXPECT_FLOAT_EQ(s["position"][1].get<float>(), kLandingY);
}

TEST_F(StickerTest, LiftingOneOfTwoFingersEndsTheGestureAndTheOtherPaints) {
    open();
    placeSticker(5);
    run("touch began 0 370 450 1 400 450\ntouch moved 0 370 450 1 430 450");
    run("touch ended 1 430 450");
    json d = dump();
    EXPECT_EQ(d["state"]["selectedSticker"], 0);
    EXPECT_EQ(d["state"]["touchMode"], 1);
    run("touch moved 0 380 460");
    d = dump();
    EXPECT_EQ(d["state"]["stampCount"], 15);  // sqrt(200) = 14.1 points
    EXPECT_EQ(stickerNode(0)["position"], json::array({kLandingX, kLandingY}));
    EXPECT_FLOAT_EQ(stickerNode(0)["scale"][0].get<float>(), 2);
    run("touch ended 0 380 460");
}

TEST_F(StickerTest, ACancelledTouchLetsTheStickerGo) {
    open();
    placeSticker(3);
    run("down 370 450\ncancel 370 450");
    EXPECT_EQ(dump()["state"]["selectedSticker"], 0);
    // The next finger, away from the sticker, paints and leaves the sticker alone.
    run("down 200 800\nmove 250 800\nup 250 800");
    EXPECT_EQ(stickerNode(0)["position"], json::array({kLandingX, kLandingY}));
    EXPECT_GT(paintedPixels(), 0);
}

TEST_F(StickerTest, ClearRemovesPaintAndStickersAndTheNumberingGoesOn) {
    open();
    run("drag 150 700 500 700 20");
    placeSticker(1);
    // One still gliding in when the page is cleared.
    tap(item("clipArtItems1", 4));
    ASSERT_GT(paintedPixels(), 0);
    tapTab(5);
    run("wait 1");
    EXPECT_EQ(paintedPixels(), 0);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(pos(n)[0], 54665464.0f);
        EXPECT_EQ(pos(n)[1], 6465465856.0f);
    }
    json d = dump();
    EXPECT_EQ(d["state"]["stickerCount"], 2);
    // The sticker strip is still the one shown.
    EXPECT_EQ(node(node(d["root"], "Buttons_Button_Panel_Menu"), "menu")["visible"], true);

    tap(item("clipArtItems1", 2));
    d = dump();
    ASSERT_TRUE(sticker(d, 2));
    EXPECT_EQ(sticker(d, 2)->at("image"), "Category1_Clip_Art_3.png");
    EXPECT_EQ(d["state"]["stickerCount"], 3);
}

// ---- Tabs and strips ----

TEST_F(DesignTest, EachTabShowsItsStripFromItsStart) {
    open();
    const char* names[] = {"Paint1_Button_Panel_Menu", "Paint2_Button_Panel_Menu", "Brush_Button_Panel_Menu",
                           "Buttons_Button_Panel_Menu", "Stickers_Button_Panel_Menu"};
    const struct {
        int tab;
        bool shown[5];
    } tabs[] = {
        {2, {false, false, true, false, false}},
        {3, {false, false, false, true, false}},
        {4, {false, false, false, false, true}},
        {1, {true, true, false, false, false}},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        tapTab(t.tab);
        run("frames 1");
        json d = dump();
        for (int i = 0; i < 5; ++i) {
            const json& menu = node(node(d["root"], names[i]), "menu");
            EXPECT_EQ(menu["visible"], t.shown[i]) << names[i];
            EXPECT_EQ(d["state"][std::string(names[i]) + ".touchDisabled"], !t.shown[i]) << names[i];
        }
    }
    EXPECT_EQ(dump()["audio"]["effects"].back()["file"], "Button.m4a");
}

TEST_F(DesignTest, ThePencilStripsScrollTogetherAndComeBackFromTheStart) {
    open();
    auto stripX = [&](const char* strip) {
        return node(node(dump()["root"], strip), "menu")["position"][0].get<float>();
    };
    const float start = stripX("Paint2_Button_Panel_Menu");
    EXPECT_FLOAT_EQ(start, (10 * 24 + 24 * 54) / 2.0f);
    run("drag 600 190 300 190 15\nwait 0.5");
    const float scrolled = stripX("Paint2_Button_Panel_Menu");
    EXPECT_LT(scrolled, start - 250);
    EXPECT_FLOAT_EQ(stripX("Paint1_Button_Panel_Menu"), scrolled);
    // The drag chose no pencil.
    EXPECT_EQ(node(dump()["root"], "brushStamp")["color"], json::array({255, 0, 0}));

    // Scrolled, a tap on a pencil still reaches the pencil, not the body under it.
    tap(item("pencilItems", 16));
    EXPECT_EQ(node(dump()["root"], "brushStamp")["color"], json::array({177, 0, 236}));

    tapTab(2);
    tapTab(1);
    run("frames 1");
    EXPECT_FLOAT_EQ(stripX("Paint2_Button_Panel_Menu"), start);
    EXPECT_FLOAT_EQ(stripX("Paint1_Button_Panel_Menu"), start);
}

// ---- Leaving ----

struct HomeCase {
    const char* name;
    int tab;             // tapped first (0: none)
    const char* before;  // then this
    int finger;          // the finger that presses the home button
};

const HomeCase kHomeCases[] = {
    {"Pencils", 0, "", 0},
    {"Brushes", 2, "", 0},
    {"Category1", 3, "", 0},
    {"Category2", 4, "", 0},
    {"AfterClear", 5, "", 0},
    {"WhileAStickerGlidesIn", 3, "tap 65 190", 0},
    {"WhileAFingerHoldsASticker", 3, "tap 65 190\nwait 0.6\ntouch began 0 370 450\ntouch moved 0 380 470", 1},
};

class HomeTest : public DesignTest, public testing::WithParamInterface<HomeCase> {};

TEST_P(HomeTest, TheHomeButtonOpensTheMainMenu) {
    const HomeCase& c = GetParam();
    open();
    if (c.tab) tapTab(c.tab);
    run(c.before);
    const std::string finger = std::to_string(c.finger);
    run("touch began " + finger + " 680 750");
    json d = dump();
    // The button clicks, then calls home with a sound of its own.
    const json& effects = d["audio"]["effects"];
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[effects.size() - 2]["file"], "Button.m4a");
    EXPECT_EQ(effects.back()["file"], "home_button.ogg");
    run("touch ended " + finger + " 680 750\nframes 1");
    EXPECT_EQ(dump()["scene"], "HelloWorld");
}

INSTANTIATE_TEST_SUITE_P(Tabs, HomeTest, testing::ValuesIn(kHomeCases),
                         [](const testing::TestParamInfo<HomeCase>& i) { return std::string(i.param.name); });

TEST_F(DesignTest, AnArrowSaysThePencilStripScrollsUntilItIsAtItsEnd) {
    auto hint = [&] { return node(dump()["root"], "pencilScrollHint"); };
    open();
    json h = hint();
    EXPECT_TRUE(h["visible"]) << "half the pencils are beyond the right edge";
    EXPECT_EQ(h["image"], "next_choose.png");
    // Inside the window as it nudges, and above the strip, so no pencil lies under it.
    EXPECT_LE(h["box"][0].get<float>() + h["box"][2].get<float>() + 6, 768);
    EXPECT_GE(h["box"][1].get<float>(), node(dump()["root"], "panelDown")["box"][1].get<float>() +
                                             node(dump()["root"], "panelDown")["box"][3].get<float>() - 8);
    const struct {
        const char* what;
        const char* script;
        bool shown;
    } steps[] = {
        {"scrolled part of the way", "drag 600 190 400 190 15\nwait 0.5", true},
        {"at its end", "drag 700 190 100 190 10\nwait 0.5\ndrag 700 190 100 190 10\nwait 0.5", false},
        {"dragged back from its end", "drag 200 190 500 190 15\nwait 0.5", true},
    };
    for (const auto& step : steps) {
        run(step.script);
        EXPECT_EQ(hint()["visible"], step.shown) << step.what;
    }
    // Only over the pencils: the brushes' tab hides it, and the pencils come back from their start.
    tapTab(2);
    run("frames 1");
    EXPECT_FALSE(hint()["visible"]);
    tapTab(1);
    run("frames 1");
    EXPECT_TRUE(hint()["visible"]);
}

TEST_F(DesignTest, TheBackKeyOpensCharacterSelection) {
    open();
    run("back\nframes 1");
    json d = dump();
    EXPECT_EQ(d["scene"], "Choose_char");
    EXPECT_EQ(d["log"].back()["text"], "Tested OK");
    // The strips went with the scene.
    EXPECT_EQ(Brush_Button_Panel_Menu, nullptr);
}

}  // namespace
