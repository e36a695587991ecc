// The salon as it stands when a character's play area opens: every node, the hair, the
// panels and the menus, for each of the four characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "playarea/CharacterRecord.h"
#include "Globals.h"
#include "playarea/PlayArea.h"
#include "tests/game/play_area_variants.h"
#include "engine/runtime/Director.h"
#include "platform/common/StateDump.h"
#include "platform/headless/Runner.h"

using nlohmann::json;

namespace {


// Builds the name under which a dump lists one element of an array member: at("waterDrops", 2)
// gives "waterDrops[2]". The expected tables and the lookups both go through it, so the index
// format is kept in one place.
std::string at(const char* member, int i) { return std::string(member) + "[" + std::to_string(i) + "]"; }

// Looks a node up by its dump name and throws when there is none, so a misspelt or missing name
// ends the test with that name in the message instead of a null dereference. The result refers
// into the dump passed in, which is why the tests hold the dump in a local for as long as they
// read nodes from it.
const json& node(const json& root, const std::string& name) {
    const json* n = headless::findNode(root, name);
    if (!n) throw std::runtime_error("no node named " + name);
    return *n;
}

// Compares the first two numbers of a dumped array, each within 0.001. The ASSERT guards the
// indexing below it but leaves only this helper, so after a value that is not an array the calling
// test carries on with its next check.
void expectPair(const json& value, double x, double y, const std::string& what) {
    ASSERT_TRUE(value.is_array()) << what;
    EXPECT_NEAR(value[0].get<double>(), x, 1e-3) << what;
    EXPECT_NEAR(value[1].get<double>(), y, 1e-3) << what;
}

// Runs each test body once per character variant. A test normally calls enter() and then compares
// the dump with values taken from record() or from the tables below.
class PlayAreaTest : public testing::TestWithParam<Variant> {
protected:
    // The runner is built anew for each test, with a temporary data directory of its own, and has
    // to exist before enter() steps a frame or takes a dump.
    void SetUp() override {
        headless::Options options;
        options.data = headless::makeTempDir("trimora-playarea");
        runner_ = std::make_unique<headless::Runner>(options);
    }
    // The runner goes first, then the global sound flag returns to 1. The sound test sets the flag
    // to 0, and a failed lookup there throws before the body can restore it, so without this reset
    // later tests in the same process could start with the flag still at 0.
    void TearDown() override {
        runner_.reset();
        music = 1;
    }
    const CharacterRecord& record() const { return *GetParam().record; }
    // Opens the variant's play area and runs its first frame.
    json enter() {
        // Anything the scene reads while it is built, such as the sound flag, must be set before
        // this call. The single frame also lets actions that start at entry take their first step,
        // so the dump can differ from the images the nodes were created with. Calling enter()
        // again in one test replaces the scene with a new one.
        engine::Director::instance().replaceScene(GetParam().scene());
        runner_->exec("frames 1");
        return runner_->dump();
    }
    // The dump's root is the scene and its first child is the layer that holds the salon's nodes,
    // so draw order has to be read from here and not from the root.
    const json& layerNode(const json& d) const { return d["root"]["children"][0]; }

    std::unique_ptr<headless::Runner> runner_;
};

// One row of the salon's node table, as the dump shows it after the first frame.
struct Row {
    // The name as the dump gives it, including the index for array members, since rows are matched
    // by name and not by their place in the table.
    std::string name;
    std::string image;  // "" for nodes without an image
    // Expected position in points. Values such as 10000 or 80000 are meant literally: they lie far
    // outside the 768 by 1024 window.
    double x, y;
    double sx, sy;
    int z;
    bool visible;
    int tag;
};

// Computes the expected nodes for one character, taking from the record what differs between
// characters and writing the rest as literals. Strands, stubs and item panels are left out because
// other tests check them in detail.
std::vector<Row> directRows(const CharacterRecord& r) {
    const std::string p = r.facePrefix;
    // The factor counts only when the record marks the scale as uniform; otherwise the eyeballs
    // are expected at scale 1, whatever the factor holds.
    const double eye = r.eyeballScale.uniform ? r.eyeballScale.factor : 1.0;
    // The blink and the lips start at once for the characters that blink at entry.
    const std::string eyelids = r.blinkAtEntry ? p + "eye animtion1.png" : r.startEyelids;
    // This is the image after one frame. Before that frame the lips show the happy image for every
    // character, which TheFaceStartsOnTheCharactersOwnImages checks.
    const std::string mouth = r.blinkAtEntry ? p + "lips_normal1.png" : p + "lips_normal happy.png";
    std::vector<Row> rows = {
        {"background", "playareabg.jpeg", 384, 512, 1, 1, 0, true, -1},
        {"topMenu", "", 384, 884, 1, 1, 0, true, -1},
        {"touchProbe", "hide_dot.png", 10000, 10000, 1, 1, 0, false, -1},
        {"touchProbeLarge", "hide_dot_large.png", 10000, 10000, 1, 1, 0, false, -1},
        {"body", r.bodyImage, 384, 512, 1, 1, 0, true, -1},
        {"face", p + "face.png", 385, 613, 1, 1, 0, true, -1},
        {"eyeWhites", p + "eye.png", 385, 613, 1, 1, 0, true, -1},
        {"lips", mouth, 385, 613, 1, 1, 3, true, -1},
        {"rightEyeball", p + "eye1.png", r.rightEyeball.x, r.rightEyeball.y, eye, eye, 0, true, -1},
        {"leftEyeball", p + "eye2.png", r.leftEyeball.x, r.leftEyeball.y, eye, eye, 0, true, -1},
        {"eyelids", eyelids, 385, 613, 1, 1, 0, true, -1},
        {"eyebrows", p + "eyebrow_normal.png", 380, 643, 1, 1, 0, true, -1},
        {"dress", "dress1.png", 386, 515, 1, 1, 0, true, -1},
        {"hairArea", "hair-dote.png", 379, 424, 1, 1, 0, false, -1},
        {"colourSprayAnim", "HairColorSpray1_Animation.png", 10000, 10000, 1, 1, 100, true, -1},
        {"wornHair", r.startHairPiece, 393, 669, 1, 1, 0, true, -1},
        {"goggles", "goggles_1.png", r.gogglesStart.x, r.gogglesStart.y, 1, 1, 0, false, -1},
        {"starSprite", "star_animation1.png", 10000, 10000, 1, 1, 100, true, -1},
        {"cap", "cap1.png", 378, 765, 1, 1, 5, false, -1},
    };
    // The count sizes this table, and C++ fills rows without an initialiser with zeros. Raising
    // kWaterDropCount without adding a pair here would make the test expect the new drop at 0, 0.
    const double drops[kWaterDropCount][2] = {{257, 418}, {519, 395}, {393, 304}, {302, 283}, {499, 268}};
    for (int i = 0; i < kWaterDropCount; ++i)
        rows.push_back({at("waterDrops", i), "waterdrop_ipad.png", drops[i][0], drops[i][1], 1, 1, 2, false, -1});
    // Bubbles are kept out of sight differently from the drops: they are visible but have scale 0,
    // while the drops have full scale and are not visible. The two flags in the rows must
    // therefore not be made alike.
    const double bubbles[kBubbleCount][2] = {
        {234, 510}, {295, 468}, {242, 423}, {311, 389}, {249, 332}, {247, 251}, {308, 212},
        {373, 194}, {453, 198}, {330, 294}, {385, 358}, {407, 279}, {471, 388}, {482, 310},
        {497, 234}, {531, 345}, {533, 425}, {392, 426}, {486, 467}, {540, 506}};
    for (int i = 0; i < kBubbleCount; ++i)
        rows.push_back({at("shampooBubbles", i), "Shampoo_Bubble.png", bubbles[i][0], bubbles[i][1], 0, 0, 2, true, -1});
    // In the paintMenu row, 1024.0 forces floating-point division: 1024 * 590 / 768 is 786.667,
    // less 50 gives 736.667. With integers it would be 786 and then 736, well outside the 0.001
    // tolerance. The stage menu's z comes from the record because it depends on the character.
    std::vector<Row> rest = {
        {"platform", "Platform.png", 384, 73, 1, 1, 3, true, -1},
        {"closeButton", "close.png", 621000, 167000, 1, 1, 3, true, -1},
        {"stageMenu", "", 384, 250, 1, 1, r.stageMenuZ, true, -1},
        {"towel", "towel.png", 202, 95, 1, 1, 3, true, -1},
        {"sponge", "sponge.png", 419, 95, 1, 1, 3, true, -1},
        {"shower", "shower.png", 590, 151, 1, 1, 3, true, -1},
        {"showerParticles", "shave_shower.plist", 381, 155, 1, 1, 100, false, -1},
        {"toolBar1", "", 384, 80000, 1, 1, 3, true, -1},
        {"toolBar2", "", 384, 80000, 1, 1, 3, true, -1},
        {"toolBar3", "", 384, 80000, 1, 1, 3, true, -1},
        {"dressUpBar", "", 384, 80000, 1, 1, 3, true, -1},
        {"adjustMenu", "", 10000000, 512, 1, 1, 0, true, -1},
        {"paintMenu", "", 75, 1024.0 * 590 / 768 - 50, 1, 1, 50, true, -1},
        {"toolInHand", "hand_dryer.png", 10000, 10000, 1, 1, 60, false, -1},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

// Menu items: image, scale and tag (their place in the menu is checked by the alignment).
struct ItemRow {
    // The image is always filled in here, unlike in Row, so the test compares it directly without
    // a null case.
    std::string name, image;
    double sx, sy;
    int tag;
};

// These values hold for all characters, so no record is needed. The sound item is absent because
// its image follows the global flag; it has a test of its own.
std::vector<ItemRow> itemRows() {
    return {
        {"backItem", "back_choose.png", 0.8, 0.8, 101},
        {"nextItem", "next_choose.png", 1, 1, 102},
        {"previousItem", "pre_choose.png", 1, 1, 103},
        {"dryerItem", "hair-dryer.png", 1, 1, 201},
        {"combItem", "comb.png", 1, 1, 202},
        {"electricRazorItem", "electric_razor.png", 1, 1, 203},
        {"razorItem", "razor.png", 1, 1, 204},
        {"oilItem", "oil_bottle.png", 1, 1, 205},
        {"scissorsItem", "sccissor.png", 1, 1, 206},
        {"straightenerItem", "straitner.png", 1, 1, 207},
        {"rollerItem", "roller.png", 1, 1, 208},
        {"colourBottleItem", "colour_bottle.png", 1, 1, 209},
        {"hairButton", "hair_btn.png", 0.7, 0.7, 210},
        {"clothesButton", "cloths_btn.png", 0.7, 0.7, 211},
        {"capButton", "cap_btn.png", 0.7, 0.7, 212},
        {"gogglesButton", "goggles_btn.png", 0.7, 0.7, 213},
        {"zoomInItem", "zoomin.png", 0.7, 0.7, 301},
        {"zoomOutItem", "zoomout.png", 0.7, 0.7, 302},
        {"rotateRightItem", "rotaterigth.png", 0.7, 0.7, 303},
        {"rotateLeftItem", "rotateleft.png", 0.7, 0.7, 304},
        {"paintItem", "paint.png", 1, 0.8, -1},
    };
}

// The layer's children in creation order with their z: the engine draws them sorted by z,
// then by arrival, which is what the dump lists.
std::vector<std::string> expectedDrawOrder(const CharacterRecord& r) {
    // Pairs of name and z, filled strictly in creation order. That order decides the result
    // between nodes of equal z, so moving an add() call among its equals changes what the test
    // demands.
    std::vector<std::pair<std::string, int>> created;
    auto add = [&](std::string name, int z) { created.emplace_back(std::move(name), z); };
    for (const char* n : {"background", "topMenu", "touchProbe", "touchProbeLarge", "body", "face", "eyeWhites"})
        add(n, 0);
    // Creation order and draw order part here: the lips are created eighth, but at z 3 they are
    // drawn after everything at 0 to 2, and before the platform, which has the same z but is
    // created later.
    add("lips", 3);
    for (const char* n : {"rightEyeball", "leftEyeball", "eyelids", "eyebrows", "dress", "hairArea"}) add(n, 0);
    add("colourSprayAnim", 100);
    add("wornHair", 0);
    add("goggles", 0);
    add("starSprite", 100);
    // Stubs at z 0 and strands at z 1 put every strand in front of every stub, not just its own.
    // Within each group the index gives the order.
    for (int i = 0; i < kStrandCount; ++i) add(at("hairStubs", i), 0);
    for (int i = 0; i < kStrandCount; ++i) add(at("hairStrands", i), 1);
    add("cap", 5);
    for (int i = 0; i < kWaterDropCount; ++i) add(at("waterDrops", i), 2);
    for (int i = 0; i < kBubbleCount; ++i) add(at("shampooBubbles", i), 2);
    add("platform", 3);
    add("closeButton", 3);
    // The place of this entry varies by character. With a z of 3 it falls between closeButton and
    // towel; with another value it moves to that z's group.
    add("stageMenu", r.stageMenuZ);
    for (const char* n : {"towel", "sponge", "shower"}) add(n, 3);
    // Nodes at z 100 are created far apart but end up adjacent, in the order colourSprayAnim,
    // starSprite, showerParticles.
    add("showerParticles", 100);
    add("toolMark", 3);  // behind the bars' items
    for (const char* n : {"toolBar1", "toolBar2", "toolBar3", "dressUpBar"}) add(n, 3);
    add("adjustMenu", 0);
    for (const char* n : {"colourPanel", "dressPanel", "capPanel", "gogglesPanel", "hairPanel"}) add(n, 5);
    add("paintMenu", 50);
    add("toolInHand", 60);
    // The sort must be stable: the comparison looks at z alone, and std::sort would be free to
    // shuffle nodes of equal z and lose their creation order.
    std::stable_sort(created.begin(), created.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::string> names;
    for (const auto& c : created) names.push_back(c.first);
    return names;
}

// Items of a menu stand side by side (or one above the other) `padding` apart, the whole row
// centred on the menu's origin.
void expectAligned(const json& menu, double padding, bool horizontal) {
    // The children are taken in list order, left to right or top to bottom, and each box is read
    // as x, y, width, height. Two items 100 wide and 20 apart must span -110 to 110, which gives a
    // gap of 20 and a midpoint of 0.
    const json& items = menu["children"];
    // Stops before front() and back() are called on an empty list. A menu with a single item
    // passes over the gap loop and is checked for centring only.
    ASSERT_GE(items.size(), 1u) << menu["name"];
    const int axis = horizontal ? 0 : 1;
    const int extent = horizontal ? 2 : 3;
    for (size_t i = 1; i < items.size(); ++i) {
        const json& a = items[i - 1]["box"];
        const json& b = items[i]["box"];
        // Going down, y decreases, so the gap is the bottom of the upper box less the top of the
        // lower one. An upper box at y 60 above a lower box at y 0 with height 50 leaves 60 - 50 =
        // 10.
        double gap = horizontal ? b[axis].get<double>() - (a[axis].get<double>() + a[extent].get<double>())
                                : a[axis].get<double>() - (b[axis].get<double>() + b[extent].get<double>());
        EXPECT_NEAR(gap, padding, 1e-3) << menu["name"] << " between items " << i - 1 << " and " << i;
    }
    const json& first = items.front()["box"];
    const json& last = items.back()["box"];
    // In a vertical menu the last item is the lowest, so the low edge comes from the last box and
    // the high edge from the first, the reverse of a horizontal row.
    double lo = horizontal ? first[axis].get<double>() : last[axis].get<double>();
    double hi = horizontal ? last[axis].get<double>() + last[extent].get<double>()
                           : first[axis].get<double>() + first[extent].get<double>();
    EXPECT_NEAR((lo + hi) / 2, 0, 1e-3) << menu["name"] << " is centred";
}

}  // namespace

TEST_P(PlayAreaTest, EveryNodeOfTheSalonStandsWhereItWasPut) {
    json d = enter();
    EXPECT_EQ(d["scene"], record().variantName);
    for (const Row& row : directRows(record())) {
        SCOPED_TRACE(row.name);
        const json& n = node(d["root"], row.name);
        // The dump writes null for a node without an image, so the table's empty string is turned
        // into a JSON null. Both branches are wrapped in json to give the conditional a single
        // type.
        EXPECT_EQ(n["image"], row.image.empty() ? json(nullptr) : json(row.image));
        expectPair(n["position"], row.x, row.y, "position");
        expectPair(n["scale"], row.sx, row.sy, "scale");
        EXPECT_EQ(n["z"], row.z);
        EXPECT_EQ(n["visible"], row.visible);
        EXPECT_EQ(n["tag"], row.tag);
    }
    for (const ItemRow& row : itemRows()) {
        SCOPED_TRACE(row.name);
        const json& n = node(d["root"], row.name);
        EXPECT_EQ(n["image"], row.image);
        expectPair(n["scale"], row.sx, row.sy, "scale");
        EXPECT_EQ(n["tag"], row.tag);
    }
    expectPair(node(d["root"], "rightEyeball")["anchor"], 0.5, 0.5, "eyeball anchor");
    expectPair(node(d["root"], "leftEyeball")["anchor"], 0.5, 0.5, "eyeball anchor");

    // The washing stage is the first, so there is nothing to go back to: the previous button is
    // disabled and dimmed to opacity 100, while the next button is enabled at full opacity.
    const json& previous = node(d["root"], "previousItem");
    EXPECT_EQ(previous["enabled"], false);
    EXPECT_EQ(previous["opacity"], 100);
    EXPECT_EQ(node(d["root"], "nextItem")["enabled"], true);
    EXPECT_EQ(node(d["root"], "nextItem")["opacity"], 255);
}

TEST_P(PlayAreaTest, NodesAreDrawnInCreationOrderWithinTheirZ) {
    json d = enter();
    // Comparing the whole list also catches a node that is extra, missing or renamed, so a new
    // child of the layer needs an entry in expectedDrawOrder().
    std::vector<std::string> names;
    for (const json& child : layerNode(d)["children"]) names.push_back(child["name"]);
    EXPECT_EQ(names, expectedDrawOrder(record()));
}

TEST_P(PlayAreaTest, MenusLayTheirItemsOutWithTheirSpacing) {
    json d = enter();
    const json& root = d["root"];
    // For a back button of width w and a sound item of width 0, the row is w + 400 wide and starts
    // at -(w + 400) / 2. The button's centre is half its width further on, at -200, so the width
    // cancels out of the position checked next.
    expectAligned(node(root, "topMenu"), 400, true);
    // With the zero-width sound item the back button sits 200 points left of the menu.
    expectPair(node(root, "backItem")["position"], -200, 0, "backItem");
    expectAligned(node(root, "stageMenu"), 500, true);
    EXPECT_EQ(node(root, "stageMenu")["children"][0]["name"], "previousItem");
    for (const char* bar : {"toolBar1", "toolBar2", "toolBar3"}) expectAligned(node(root, bar), 20, true);
    expectAligned(node(root, "dressUpBar"), 50, true);
    // The only vertical menu here, so its items are measured from top to bottom.
    expectAligned(node(root, "adjustMenu"), 10, false);
    expectAligned(node(root, "colourPanel"), 60, true);
    expectAligned(node(root, "dressPanel"), 60, true);
    for (const char* panel : {"capPanel", "gogglesPanel", "hairPanel"}) expectAligned(node(root, panel), 20, true);
}

TEST_P(PlayAreaTest, ItemPanelsWaitParkedHiddenAndDisabled) {
    json d = enter();
    // A null format means that all items of the panel share one image, as the colour swatches do,
    // which differ by tint instead.
    struct Panel {
        const char* name;
        const char* items;
        // Item i carries the tag firstTag + i, and numbered images use that same number:
        // dressThumbs[0] has tag 1 and dress_thumb1.png, while capThumbs[0] has tag 0 and
        // cap_thumb0.png.
        int count, firstTag;
        const char* format;
        double x, y;
    };
    const Panel panels[] = {
        {"colourPanel", "colourSwatches", 51, 0, nullptr, 4800, 70},
        {"dressPanel", "dressThumbs", 5, 1, "dress_thumb%d.png", 1700, 100},
        {"capPanel", "capThumbs", 6, 0, "cap_thumb%d.png", 3100, 70},
        {"gogglesPanel", "gogglesThumbs", 6, 0, "goggle_thumb%d.png", 3100, 70},
        {"hairPanel", "hairThumbs", 5, 1, "hair_thumb%d.png", 3000, 70},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        const json& panel = node(d["root"], p.name);
        EXPECT_EQ(panel["class"], "MenuPanel");
        EXPECT_EQ(panel["z"], 5);
        EXPECT_EQ(panel["visible"], false);
        EXPECT_EQ(panel["enabled"], false);
        expectPair(panel["position"], p.x, p.y, "parked");
        // A wrong count ends the test for this character at once, because the loop and the size
        // check below index the children directly.
        ASSERT_EQ(panel["children"].size(), size_t(p.count));
        for (int i = 0; i < p.count; ++i) {
            const json& item = panel["children"][i];
            EXPECT_EQ(item["name"], at(p.items, i));
            EXPECT_EQ(item["tag"], p.firstTag + i);
            expectPair(item["scale"], 1, 1, item["name"]);
            char image[64];
            // The buffer is written only when there is a format. The comparison below makes the
            // same choice, so the unwritten buffer is never read.
            if (p.format) std::snprintf(image, sizeof image, p.format, p.firstTag + i);
            EXPECT_EQ(item["image"], p.format ? image : "Shavethumb.png");
        }
        // 200 widths of the item tagged 1, whatever the number of items.
        const json& sizeItem = panel["children"][1 - p.firstTag]["size"];
        // The index 1 - firstTag finds the item tagged 1 in both numberings: index 1 when tags
        // start at 0, index 0 when they start at 1. The height is that of one item, since only the
        // width is multiplied.
        expectPair(panel["size"], 200 * sizeItem[0].get<double>(), sizeItem[1].get<double>(), "content size");
    }
}

TEST_P(PlayAreaTest, SwatchesCarryTheirCharactersTints) {
    json d = enter();
    for (int i = 0; i < kSwatchCount; ++i) {
        // Swatch 44 is read from the character's record and the others from the common table, so a
        // record's other swatch values play no part in this check.
        const engine::Color3B c = i == 44 ? record().swatchColours[44] : kCommonSwatchColours[i];
        EXPECT_EQ(node(d["root"], at("colourSwatches", i))["color"], json::array({c.r, c.g, c.b})) << i;
    }
    // Only character 4 differs, and only in swatch 44.
    const engine::Color3B s44 = record().swatchColours[44];
    const bool fourth = std::string(record().variantName) == "playarea_character4";
    // The loop compares the dump with the record, so a wrong value in the record would pass there.
    // These literals pin the record itself; the two colours differ in blue alone, 126 against 109.
    EXPECT_EQ(json::array({s44.r, s44.g, s44.b}), fourth ? json::array({162, 141, 126}) : json::array({162, 141, 109}));
}

TEST_P(PlayAreaTest, StrandsHangFromTheirStubsInTheNaturalColour) {
    json d = enter();
    const int c = record().naturalColour;
    const std::string strandImage = "hair_straight" + std::to_string(c) + "_1.png";
    const std::string stubImage = "hair_short_" + std::to_string(c) + ".png";
    // Collects each strand's root so that duplicates can be looked for once the loop is done.
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < kStrandCount; ++i) {
        SCOPED_TRACE(i);
        const json& strand = node(d["root"], at("hairStrands", i));
        const json& stub = node(d["root"], at("hairStubs", i));
        EXPECT_EQ(strand["image"], strandImage);
        // The anchor checked next is the middle of the image's bottom edge. Turning the image by
        // 180 degrees about that point makes it hang down from the root instead of standing up.
        EXPECT_EQ(strand["rotation"], 180);
        expectPair(strand["anchor"], 0.5, 0, "strand anchor");
        expectPair(strand["scale"], 1, 1, "strand scale");
        EXPECT_EQ(strand["z"], 1);
        EXPECT_EQ(strand["visible"], true);
        EXPECT_EQ(strand["flip"], json::array({false, false}));
        // The positions are compared exactly, with no tolerance, since strand and stub must share
        // one root point.
        EXPECT_EQ(strand["position"], stub["position"]);
        EXPECT_EQ(stub["image"], stubImage);
        EXPECT_EQ(stub["z"], 0);
        EXPECT_EQ(stub["rotation"], 0);
        EXPECT_EQ(stub["opacity"], 255);
        expectPair(stub["anchor"], 0.5, 0.5, "stub anchor");
        expectPair(stub["scale"], 1, 1, "stub scale");
        // Hanging at 180 degrees from its root, the strand lies wholly below its point.
        const json& box = strand["box"];
        // The box's y plus its height is its top edge, which may exceed the root's y by no more
        // than rounding.
        EXPECT_LE(box[1].get<double>() + box[3].get<double>(), strand["position"][1].get<double>() + 1e-3);
        points.emplace_back(strand["position"][0].get<double>(), strand["position"][1].get<double>());
    }
    expectPair(node(d["root"], "hairStrands[0]")["position"], 234, 500, "first point");
    // The index is a literal, so a change of the strand count has to be followed here by hand.
    expectPair(node(d["root"], "hairStrands[105]")["position"], 545, 552, "last point");
    // Sorting brings equal points next to each other, which is what adjacent_find needs. Only
    // exact duplicates count; roots that are merely close together pass.
    std::sort(points.begin(), points.end());
    EXPECT_EQ(std::adjacent_find(points.begin(), points.end()), points.end()) << "two strands share a point";
}

TEST_P(PlayAreaTest, StateStartsAtTheWashingStageWithNaturalHair) {
    json d = enter();
    const json& s = d["state"];
    // The window size and the scale factors of 1 are the basis for the literal positions used
    // throughout these tests.
    expectPair(s["winSize"], 768, 1024, "winSize");
    EXPECT_EQ(s["scaleX"], 1);
    EXPECT_EQ(s["scaleY"], 1);
    EXPECT_EQ(s["stage"], 1);
    // The state is read through a const reference, and nlohmann's const operator[] requires the
    // key to exist, so each name listed here has to be a real key of the dumped state.
    for (const char* zero :
         {"dryerActive", "combActive", "scissorsActive", "oilActive", "rollerActive", "straightenerActive",
          "electricRazorActive", "razorActive", "showerHeld", "spongeHeld", "towelHeld", "openPanel",
          "colourPanelPage", "capAdjustMode", "gogglesAdjustMode", "colourMode", "pickedColour",
          "shapingToolPicked", "combHitCounter", "bubbleFadeTicks", "scissorsSoundId", "electricRazorSoundId",
          "showerSoundId"})
        EXPECT_EQ(s[zero], 0) << zero;
    for (const char* point : {"touchPoint", "gesturePointA", "gesturePointB"}) expectPair(s[point], 0, 0, point);
    // Comparing whole arrays checks the length as well as the values: there must be exactly
    // kStrandCount entries, each holding the character's natural colour.
    EXPECT_EQ(s["strandColour"], json(std::vector<int>(kStrandCount, record().naturalColour)));
    EXPECT_EQ(s["strandBaseRotation"], json(std::vector<float>(kStrandCount, 180)));
    EXPECT_EQ(s["strandTouchAngle"], json(std::vector<float>(kStrandCount, 180)));
    EXPECT_EQ(s["strandCurled"], json(std::vector<int>(kStrandCount, 0)));
    EXPECT_EQ(s["strandGrabbed"], json(std::vector<int>(kStrandCount, 0)));
}

TEST_P(PlayAreaTest, TheSoundItemNeverShowsButFollowsTheSoundFlag) {
    for (int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        // Set before enter() because the scene is built there, and the item's image is expected to
        // match the flag at that time.
        music = flag;
        json d = enter();
        const json& sound = node(d["root"], "soundItem");
        expectPair(sound["scale"], 0, 0, "soundItem scale");
        EXPECT_EQ(sound["image"], flag == 1 ? "soundon.png" : "soundoff.png");
        EXPECT_EQ(node(d["root"], "topMenu")["children"][1]["name"], "soundItem");
    }
    // A tap where the sound item stands reaches nothing but the scene.
    music = 1;
    // The scene standing here is the one entered with the flag at 0; setting the flag back does
    // not rebuild it. This dump gives the number of sound effects before the tap, and an equal
    // number afterwards shows that the tap added none.
    json before = runner_->dump();
    runner_->exec("tap 584 884");
    EXPECT_EQ(runner_->dump()["scene"], record().variantName);
    EXPECT_EQ(runner_->dump()["audio"]["effects"].size(), before["audio"]["effects"].size());
}

TEST_P(PlayAreaTest, TheFaceStartsOnTheCharactersOwnImages) {
    // Before the first frame nothing has animated yet: every face part shows its start image.
    engine::Ptr<engine::Scene> scene = GetParam().scene();
    // Dumps the scene directly, without handing it to the director or running a frame, so actions
    // that start at entry have not yet changed an image. The result is the scene node itself,
    // which is why the lookups use it without a "root" key.
    json root = platform::dumpNode(*scene);
    const std::string p = record().facePrefix;
    EXPECT_EQ(node(root, "eyelids")["image"], record().startEyelids);
    EXPECT_EQ(node(root, "lips")["image"], p + "lips_normal happy.png");
    EXPECT_EQ(node(root, "eyebrows")["image"], p + "eyebrow_normal.png");
}

// Creates one run of each test per entry in kVariants. The naming function supplies the suffix of
// each test's name, and GoogleTest needs those suffixes to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Characters, PlayAreaTest, testing::ValuesIn(kVariants), variantName);
