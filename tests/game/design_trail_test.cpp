// Trail brushes: a stroke leaves separate shapes, spaced by about their own size, in the
// pencil's colour (the rainbow pencil's colour moves on from shape to shape); the brushes
// before them keep their places and tags.
#include <set>
#include <string>

#include "design_test_support.h"

using namespace designtest;

namespace {

class TrailTest : public DesignTest, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        contentScale_ = std::get<1>(GetParam());
        DesignTest::SetUp();
    }
    void pickTrail(int n) {
        tapTab(2);
        run("drag 600 190 300 190 10\nwait 1");  // the strip scrolled to its end
        tap(item("trailItems", n));
        tapTab(1);
    }
    // The highest alpha in the column x of the band the stroke painted.
    int column(int x) const { return highestAlpha(x, 570, x, 630); }
};

TEST_P(TrailTest, AStrokeLeavesSeparateShapesAboutTheirOwnSizeApart) {
    const int trail = std::get<0>(GetParam());
    open();
    pickTrail(trail);
    EXPECT_EQ(dump()["state"]["trailShape"], trail + 1);
    tapPencil(13);
    run("drag 100 600 620 600 13");

    // Along the stroke the paint falls to nothing between shapes, within every stretch of
    // one spacing (about 1.4 shape widths, 39 points), and a shape stands in every one.
    const int spacing = 40;
    int shapes = 0;
    bool inShape = false;
    for (int x0 = 110; x0 + spacing <= 610; x0 += spacing) {
        int low = 255, high = 0;
        for (int x = x0; x < x0 + spacing; ++x) low = std::min(low, column(x)), high = std::max(high, column(x));
        EXPECT_EQ(low, 0) << "no gap between " << x0 << " and " << x0 + spacing;
        EXPECT_GT(high, 200) << "no shape between " << x0 << " and " << x0 + spacing;
    }
    for (int x = 90; x <= 640; ++x) {
        const bool painted = column(x) > 0;
        shapes += painted && !inShape;
        inShape = painted;
    }
    EXPECT_NEAR(shapes, 14, 2) << "about 520 points over 39, and the shape at the start";
    // The pencil's colour, premultiplied at full cover.
    Rgba ink{};
    for (int x = 90; x <= 640 && ink[3] < 255; ++x)
        for (int y = 570; y <= 630; ++y)
            if (canvasAt(x, y)[3] == 255) ink = canvasAt(x, y);
    EXPECT_EQ(ink, (Rgba{32, 0, 236, 255}));

    // The eraser along the same way takes the shapes off.
    tapPencil(1);
    run("drag 100 600 620 600 13");
    EXPECT_LE(highestAlpha(80, 560, 650, 640), 2);
}

TEST_P(TrailTest, TheRainbowPencilChangesColourFromShapeToShape) {
    open();
    pickTrail(std::get<0>(GetParam()));
    tapPencil(2);
    run("drag 100 600 620 600 13");
    std::set<Rgba> colours;
    for (int x = 90; x <= 640; ++x)
        for (int y = 570; y <= 630; ++y)
            if (canvasAt(x, y)[3] == 255) colours.insert(canvasAt(x, y));
    EXPECT_GE(colours.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(EveryTrail, TrailTest, testing::Combine(testing::Values(0, 1, 2), testing::Values(1)));

TEST_F(DesignTest, TheTrailsComeAfterTheBrushesWhichKeepTheirPlacesAndTags) {
    open();
    const json d = dump();
    for (int k = 0; k < Design::kBrushCount; ++k) {
        const json& b = node(d["root"], item("brushItems", k));
        EXPECT_EQ(b["tag"], 1001 + k);
        EXPECT_EQ(b["image"], "Main_Brush_" + std::to_string(k + 1) + ".png");
        EXPECT_EQ(windowPoint(d, item("brushItems", k)), std::to_string(29.0f + 58 * k) + " " + std::to_string(190.0f));
    }
    for (int i = 0; i < Design::kTrailCount; ++i) {
        const json& t = node(d["root"], item("trailItems", i));
        EXPECT_EQ(t["tag"], 1013 + i);
        EXPECT_EQ(windowPoint(d, item("trailItems", i)),
                  std::to_string(29.0f + 58 * (Design::kBrushCount + i)) + " " + std::to_string(190.0f));
    }
    // Choosing a brush after a trail paints bands again.
    tapTab(2);
    tap(item("trailItems", 0));
    tap(item("brushItems", 3));
    EXPECT_EQ(dump()["state"]["trailShape"], 0);
    const int before = dump()["state"]["stampCount"].get<int>();
    run("drag 100 600 200 600 1");
    EXPECT_EQ(dump()["state"]["stampCount"], before + 1 + 101);
}

}  // namespace
