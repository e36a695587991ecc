// Scissors, electric razor, razor and oil on the strands, the clippings they let fall, and
// what a long cutting session leaves behind.
#include "engine/scene/ParticleSystem.h"
#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {

constexpr int kChin = 12;  // a strand of the outer arc, hanging over the chin
// A left sideburn strand, turned to point right across the face: far along it lie no washing
// tools whose pick-up would put the cutting tool down.
constexpr int kSideburn = 100;

class CuttingTest : public GroomingTest {
protected:
    // One move of the tool `below` points under the root of strand i, as a finger pressed there.
    void passUnder(int i, float below) {
        const engine::Vec2 p = underRoot(i, below);
        run(at("down", p) + at("move", p) + at("up", p));
    }
    double length(const json& d, int i) const { return node(d, strandName(i))["scale"][1].get<double>(); }
    double length(int i) const { return length(dump(), i); }
    // Strand i turned to point right, and the point `along` points out from its root.
    engine::Vec2 pointRight(int i, float along) {
        strandSprite(i)->setRotation(90);
        return {kHairPoints[i].x + along, kHairPoints[i].y};
    }
    void passAt(engine::Vec2 p) { run(at("down", p) + at("move", p) + at("up", p)); }
    // Hides every other strand: hidden strands shed no clippings, so the last one is strand i's.
    void onlyStrandShows(int i) {
        for (int j = 0; j < kStrandCount; ++j) strandSprite(j)->setVisible(j == i);
    }
    // The clipping the play area remembers, as the engine holds it.
    engine::ParticleSystem* lastClipping() const {
        return dynamic_cast<engine::ParticleSystem*>(playArea().getChildByName("cutParticles"));
    }
};

}  // namespace

// Full strands on a window 1024 points high: 100 points from the root leaves 0.4, then 50
// leaves 0.2, then 20 leaves 0.1.
TEST_F(CuttingTest, ScissorsCutToTheRowOfTheDistanceFromTheRoot) {
    pick("scissorsActive");
    ASSERT_NEAR(length(kChin), 1.0, 1e-6);
    const std::pair<float, double> passes[] = {{100, 0.4}, {50, 0.2}, {20, 0.1}};
    for (auto [below, left] : passes) {
        passUnder(kChin, below);
        EXPECT_NEAR(length(kChin), left, 1e-6) << below << " points from the root";
    }
}

// Starting lengths no row may lengthen, the gaps between rows, and the comparisons made in
// double precision on single-precision lengths.
TEST_F(CuttingTest, ScissorsRowsNeedTheirLengthAndCutNothingBetweenRows) {
    struct Case {
        const char* what;
        float start, below;
        double left;
    } cases[] = {
        {"0.35 at 100: the 91-119 row needs 0.5", 0.35f, 100, 0.35},
        {"0.1 at 20: never cut again", 0.1f, 20, 0.1},
        {"0.2 at 20: still above 0.2, cut to 0.1", 0.2f, 20, 0.1},
        {"0.7 at 160: single 0.7 is below 0.7", 0.7f, 160, 0.7},
        {"0.7 at 130: cut to 0.5", 0.7f, 130, 0.5},
        {"1.0 at 30: between rows", 1.0f, 30, 1.0},
        {"1.0 at 60: between rows", 1.0f, 60, 1.0},
        {"1.0 at 250: exactly 1.0 meets the 1.0 row", 1.0f, 250, 0.9},
        {"1.0 at 270: between rows", 1.0f, 270, 1.0},
    };
    pick("scissorsActive");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        strandSprite(kSideburn)->setScaleY(c.start);
        passAt(pointRight(kSideburn, c.below));
        EXPECT_NEAR(length(kSideburn), c.left, 1e-6);
    }
}

TEST_F(CuttingTest, EveryScissorsMovePlaysItsOwnSoundAndFrowns) {
    pick("scissorsActive");
    const engine::Vec2 p = underRoot(kChin, 100);
    run(at("down", p) + at("move", p) + at("move", p));
    json d = dump();
    std::vector<unsigned> ids;
    for (const json& e : d["audio"]["effects"])
        if (e["file"] == "scissor.mp3") ids.push_back(e["id"]);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(d["state"]["scissorsSoundId"], ids.back());
    EXPECT_EQ(node(d, "lips")["image"], "2lips_sad.png");
    EXPECT_EQ(node(d, "paintItem")["visible"], false);
    run(at("up", p));
    EXPECT_TRUE(dump()["audio"]["effects"].back()["stopped"]);
}

// A clipping is one flake carrying the strand's image, at the finger, falling away from the
// middle of the chin, larger the longer the strand it leaves.
TEST_F(CuttingTest, AClippingFallsWithTheStrandsImageAndTheGravityOfItsSide) {
    struct Case {
        int strand;
        engine::Vec2 gravity;
    } cases[] = {
        {97, {-227, -511}},  // left sideburn
        {16, {-449, -373}},  // just left of x = 462
        {17, {463, -384}},   // just right of it
        {101, {527, -510}},  // right sideburn
    };
    pick("scissorsActive");
    for (const Case& c : cases) {
        SCOPED_TRACE("strand " + std::to_string(c.strand));
        onlyStrandShows(c.strand);
        const engine::Vec2 p = underRoot(c.strand, 100);
        run(at("down", p) + at("move", p));
        engine::ParticleSystem* piece = lastClipping();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getGravity(), c.gravity);
        EXPECT_EQ(piece->getTotalParticles(), 1u);
        EXPECT_FLOAT_EQ(piece->getDuration(), 2.0f);
        EXPECT_EQ(piece->getTexture()->name(), "hair_straight46_1.png");
        json d = dump();
        json clip = node(d, "cutParticles");
        EXPECT_EQ(clip["z"], 4);
        EXPECT_NEAR(clip["position"][0].get<double>(), p.x, 1e-3);
        EXPECT_NEAR(clip["position"][1].get<double>(), p.y, 1e-3);
        EXPECT_NEAR(clip["scale"][0].get<double>(), 2.0, 1e-6);  // the strand is left at 0.4
        run(at("up", p));
    }
}

TEST_F(CuttingTest, TheClippingsScaleGrowsWithWhatIsLeftOfTheStrand) {
    struct Case {
        float start, below;
        double scale;
    } cases[] = {
        {1.55f, 410, 7.0},  // between rows: uncut, still above 1.5
        {1.45f, 380, 5.0},  // left at 1.3
        {1.45f, 250, 3.0},  // left at 0.9
        {1.45f, 100, 2.0},  // left at 0.4
        {1.45f, 70, 2.0},   // left at 0.3, which in single precision is above 0.3
        {1.45f, 40, 1.0},   // left at 0.2: still a clipping, at its own size
    };
    pick("scissorsActive");
    onlyStrandShows(kSideburn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        strandSprite(kSideburn)->setScaleY(c.start);
        const engine::Vec2 p = pointRight(kSideburn, c.below);
        run(at("down", p) + at("move", p));
        ASSERT_NE(lastClipping(), nullptr);
        EXPECT_NEAR(lastClipping()->getScaleX(), c.scale, 1e-6);
        run(at("up", p));
    }
}

// The electric razor cuts like the scissors and takes away what it leaves at the shortest
// length, dimming the stubble.
TEST_F(CuttingTest, TheElectricRazorHidesWhatItCutsToTheShortest) {
    pick("electricRazorActive");
    passUnder(kChin, 100);
    passUnder(kChin, 50);
    json d = dump();
    EXPECT_NEAR(length(d, kChin), 0.2, 1e-6);
    EXPECT_EQ(node(d, strandName(kChin))["visible"], true) << "a strand at 0.2 stays";

    passUnder(kChin, 20);
    d = dump();
    EXPECT_NEAR(length(d, kChin), 0.1, 1e-6);
    EXPECT_EQ(node(d, strandName(kChin))["visible"], false);
    EXPECT_EQ(node(d, stubName(kChin))["visible"], true);
    EXPECT_EQ(node(d, stubName(kChin))["opacity"], 200);
    EXPECT_EQ(d["state"]["electricRazorSoundId"], d["audio"]["effects"].back()["id"]);
    EXPECT_TRUE(d["audio"]["effects"].back()["stopped"]);
}

// The razor shaves every touched strand away with its stub; the oil brings both back and
// grows the strand by 0.1 a move up to 1.5 times the window's scale.
TEST_F(CuttingTest, TheRazorShavesStrandAndStubAndTheOilGrowsThemBack) {
    pick("razorActive");
    const engine::Vec2 p = underRoot(kChin, 10);
    run(at("down", p) + at("move", p));
    json d = dump();
    EXPECT_NEAR(length(d, kChin), 0.1, 1e-6);
    EXPECT_EQ(node(d, strandName(kChin))["visible"], false);
    EXPECT_EQ(node(d, stubName(kChin))["visible"], false);
    ASSERT_NE(lastClipping(), nullptr);
    EXPECT_FLOAT_EQ(lastClipping()->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(lastClipping()->getScaleY(), 3.0f);
    const size_t shavedClippings = playArea().getChildrenCount();
    run(at("move", p) + at("up", p));
    EXPECT_EQ(playArea().getChildrenCount(), shavedClippings) << "a shaved strand sheds nothing more";

    pick("razorActive", 0);
    pick("oilActive");
    run(at("down", p) + at("move", p) + at("move", p) + at("move", p));
    d = dump();
    EXPECT_NEAR(length(d, kChin), 0.4, 1e-5);
    EXPECT_EQ(node(d, strandName(kChin))["visible"], true);
    EXPECT_EQ(node(d, stubName(kChin))["visible"], true);
    EXPECT_EQ(node(d, "starSprite")["position"], json::array({p.x, p.y}));
    EXPECT_EQ(node(d, "eyebrows")["image"], "2eyebrow_happy.png");

    for (int i = 0; i < 20; ++i) run(at("move", p));
    const double grown = length(kChin);
    EXPECT_GE(grown, 1.5);
    EXPECT_LT(grown, 1.6 + 1e-6);
    run(at("move", p) + at("up", p));
    EXPECT_DOUBLE_EQ(length(kChin), grown) << "no growth past 1.5";
}

TEST_F(CuttingTest, OilLeavesTheStubTheElectricRazorDimmed) {
    pick("electricRazorActive");
    strandSprite(kChin)->setScaleY(0.2f);
    passUnder(kChin, 20);
    pick("electricRazorActive", 0);
    pick("oilActive");
    passUnder(kChin, 10);
    json d = dump();
    EXPECT_EQ(node(d, strandName(kChin))["visible"], true);
    EXPECT_EQ(node(d, stubName(kChin))["opacity"], 200);
}

// Clippings end by themselves: however much is cut, three quiet seconds later the scene holds
// the nodes it held before.
TEST_F(CuttingTest, AfterCuttingAndThreeQuietSecondsTheSceneIsAsBefore) {
    const size_t before = SalonSession::countNodes(dump()["root"]);
    for (const char* tool : {"scissorsActive", "electricRazorActive", "razorActive"}) {
        pick(tool);
        std::string drag = "down 230 480\n";
        for (int step = 0; step < 30; ++step) drag += at("move", {230.0f + step * 10, 480.0f - step * 5});
        run(drag + "up 530 330");
        pick(tool, 0);
    }
    EXPECT_GT(SalonSession::countNodes(dump()["root"]), before + 30);
    run("wait 3");
    EXPECT_EQ(SalonSession::countNodes(dump()["root"]), before);
    EXPECT_EQ(lastClipping(), nullptr);
}
