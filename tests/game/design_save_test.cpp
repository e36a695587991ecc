// Keeping the drawing: the save button and the save shortcut put the picture, the paint and
// the stickers (and nothing of the panels or buttons), framed, into the gallery, with a flash and a
// shutter sound; a drawing that cannot be kept stays on screen, without the flash.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "design_test_support.h"
#include "engine/resources/ImageCodec.h"
#include "round_script.h"

namespace {

namespace fs = std::filesystem;
using namespace designtest;

// A file that will not decode fails the test without stopping it: ADD_FAILURE is non-fatal, and
// the caller goes on with a default-constructed Image.
engine::Image decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::optional<engine::Image> img = engine::decodeImage(bytes);
    if (!img) ADD_FAILURE() << "cannot decode " << path;
    return img.value_or(engine::Image{});
}

// Rows are stored from the top, so y is turned over: in a picture 1024 high, y = 0 reads row 1023
// and y = 1023 reads row 0. Nothing checks the range, so the point must lie inside the picture.
Rgba pixel(const engine::Image& img, int x, int y) {  // window point, y up
    const uint8_t* p = img.rgba.data() + (size_t(img.height - 1 - y) * img.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The kept picture's pixel for a window point of the page: the page squeezed to 768 x 853 in
// the card's window, 40 points from its top and sides (the card is 848 x 1131).
Rgba keptAt(const engine::Image& img, int x, int y) {
    return pixel(img, 40 + x, int(std::lround(1131 - 40 - 853 + y * 853.0 / 1024)));
}

// Each colour channel may differ by up to the tolerance, so 3 apart still matches and 4 does not.
// Alpha is not compared.
bool near(const Rgba& a, const Rgba& b, int tolerance = 3) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(a[k] - b[k]) > tolerance) return false;
    return true;
}

class DesignSaveTest : public DesignTest {
protected:
    std::string data() const { return runner_->options().data; }
    std::string gallery() const { return data() + "Pictures/"; }
    std::vector<std::string> kept() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(gallery(), ec)) out.push_back(e.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    size_t effects(const json& d, const std::string& file) const {
        size_t n = 0;
        for (const json& e : d["audio"]["effects"]) n += e["file"] == file;
        return n;
    }
    // A red stroke across the middle and a sticker landed at (370, 450).
    void paintAndDecorate() {
        open();
        tapPencil(3);
        run("drag 100 600 300 600 20");
        tapTab(3);
        tap(item("clipArtItems1", 0));
        run("wait 0.6");
    }
    void setControlsVisible(bool on) {
        for (const char* name : {"mainPanel", "panelDown", "homeButton", "saveButton", "historyMenu", "tabMenu",
                                 "Paint1_Button_Panel_Menu", "Paint2_Button_Panel_Menu", "Brush_Button_Panel_Menu",
                                 "Buttons_Button_Panel_Menu", "Stickers_Button_Panel_Menu"}) {
            engine::Node* n = design().getChildByName(name);
            ASSERT_NE(n, nullptr) << name;
            if (on) n->setVisible(shown_[name]);
            else shown_[name] = n->isVisible(), n->setVisible(false);
        }
    }
    std::map<std::string, bool> shown_;
};

TEST_F(DesignSaveTest, TheKeptPictureHoldsPaintAndStickersAndLeavesThePanelsOut) {
    paintAndDecorate();
    const std::string with = data() + "with.png", without = data() + "without.png";
    run("shot " + with);
    setControlsVisible(false);
    run("shot " + without);
    setControlsVisible(true);

    tap("saveButton");
    std::vector<std::string> files = kept();
    ASSERT_EQ(files.size(), 1u);
    engine::Image saved = decodeFile(files[0]), screen = decodeFile(with), bare = decodeFile(without);
    ASSERT_EQ(saved.width, 848);
    ASSERT_EQ(saved.height, 1131);

    // The page as the screen shows it without the controls, everywhere (squeezed, so edges
    // blend: a few points may differ more).
    long differsFromBare = 0, differsFromScreenInPanel = 0, panelPixels = 0, points = 0;
    for (int y = 2; y < 1022; y += 2)
        for (int x = 2; x < 766; x += 2) {
            ++points;
            differsFromBare += !near(keptAt(saved, x, y), pixel(bare, x, y), 40);
            if (y < 230) {
                ++panelPixels;
                differsFromScreenInPanel += !near(keptAt(saved, x, y), pixel(screen, x, y));
            }
        }
    EXPECT_LT(differsFromBare, points / 50);
    EXPECT_GT(differsFromScreenInPanel, panelPixels / 2) << "the panels are not in the picture";

    // Paint and sticker are in: the stroke is red, the sticker differs from the bare page.
    const Rgba stroke = keptAt(saved, 200, 600);
    EXPECT_GT(stroke[0], 150);
    EXPECT_LT(stroke[1], 100);
    design().getChildByTag(design_tags::kFirstSticker)->setVisible(false);
    run("shot " + without);
    engine::Image noSticker = decodeFile(without);
    EXPECT_FALSE(near(keptAt(saved, 370, 450), pixel(noSticker, 370, 450), 20));
    // The buttons' corners stay out as well.
    EXPECT_TRUE(near(keptAt(saved, 680, 880), pixel(bare, 680, 880), 10));
    EXPECT_TRUE(near(keptAt(saved, 680, 750), pixel(bare, 680, 750), 10));
}

TEST_F(DesignSaveTest, ASaveFlashesAndClicksAndItsTouchPaintsNothing) {
    paintAndDecorate();
    const int painted = paintedPixels();
    const std::string button = windowPoint(dump(), "saveButton");
    // The finger is still down when the state is read, so the save cannot have waited for the
    // release.
    run("down " + button + "\nmove 500 500\nmove 520 520");
    json d = dump();
    EXPECT_EQ(d["state"]["savedDrawings"], 1);
    EXPECT_EQ(effects(d, "Camera_Shutter.mp3"), 1u);
    const json& flash = node(d["root"], "saveFlash");
    EXPECT_TRUE(flash["visible"].get<bool>());
    EXPECT_GT(flash["opacity"].get<int>(), 150);
    EXPECT_EQ(paintedPixels(), painted) << "a drag from the save button must not paint";
    run("up 520 520\nwait 0.5");
    EXPECT_FALSE(node(dump()["root"], "saveFlash")["visible"].get<bool>());
    EXPECT_EQ(dump()["state"]["touchOnSaveButton"], false);
    // This stroke runs 100 points above the first one. Going over the old stroke might not raise
    // the count, which only tells painted pixels from empty ones.
    run("drag 100 700 300 700 10");
    EXPECT_GT(paintedPixels(), painted) << "the next touch paints again";
}

TEST_F(DesignSaveTest, TheSaveShortcutKeepsOneMorePictureEachTimeAndOtherScenesIgnoreIt) {
    paintAndDecorate();
    run("save\nsave");
    std::vector<std::string> files = kept();
    // Had the second save reused the first one's name, the folder would hold a single file.
    ASSERT_EQ(files.size(), 2u) << "two saves within a second give two files";
    EXPECT_NE(files[0], files[1]);
    EXPECT_EQ(dump()["state"]["savedDrawings"], 2);

    run("back\nframes 2");  // character selection
    ASSERT_EQ(dump()["scene"], "Choose_char");
    run("save");
    EXPECT_EQ(kept().size(), 2u);
}

TEST_F(DesignSaveTest, ADrawingThatCannotBeKeptStaysWithoutTheFlash) {
    paintAndDecorate();
    // A plain file holding the folder's name keeps the gallery from being created. It must be
    // there before the first save, and the temporary stream closes it at the end of this
    // statement.
    std::ofstream(data() + "Pictures") << "a file where the folder should be";
    const int painted = paintedPixels();
    tap("saveButton");
    json d = dump();
    EXPECT_EQ(d["state"]["savedDrawings"], 0);
    EXPECT_EQ(effects(d, "Camera_Shutter.mp3"), 0u);
    EXPECT_FALSE(node(d["root"], "saveFlash")["visible"].get<bool>());
    bool logged = false;
    // The whole log is searched, so the message need not be the last entry.
    for (const json& l : d["log"]) logged = logged || l["text"] == "Drawing not saved";
    EXPECT_TRUE(logged);
    EXPECT_EQ(paintedPixels(), painted);
    EXPECT_EQ(d["scene"], "Design");
}

// The whole way: a groomed beard, its snapshot painted and decorated, then kept.
TEST_F(DesignSaveTest, TheGroomPaintAndSaveScriptKeepsTheGroomedDrawing) {
    const std::string script = readScriptFile(std::string(TRIMORA_SCRIPT_DIR) + "/groom_paint_save.txt");
    ASSERT_FALSE(script.empty());
    run(withOutputIn(script, data()));
    json d = dump();
    ASSERT_EQ(d["scene"], "Design");
    EXPECT_EQ(d["state"]["useSavedPicture"], true);
    EXPECT_EQ(d["state"]["savedDrawings"], 1);
    std::vector<std::string> files = kept();
    ASSERT_EQ(files.size(), 1u);
    engine::Image saved = decodeFile(files[0]);
    EXPECT_EQ(saved.width, 848);
    // The red pencil stroke along the top is in the picture.
    EXPECT_GT(keptAt(saved, 330, 995)[0], 180);
    EXPECT_LT(keptAt(saved, 330, 995)[1], 90);
}

}  // namespace
