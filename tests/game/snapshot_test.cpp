// The paint button: the salon saved as "Image_Save.png" and the page turned into the drawing
// scene, which paints over that picture.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "playarea/PlayArea.h"
#include "design_test_support.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/game/play_area_variants.h"

using namespace designtest;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty vector, which header() answers with its defaults,
// so a missing picture shows up as failed header checks.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PngHeader {
    int width = 0, height = 0, bitDepth = 0, colourType = -1;
};

// Reads the fixed start of a PNG: 8 signature bytes, 4 of chunk length and 4 of chunk type put the
// width at byte 16, the height at 20, the bit depth at 24 and the colour type at 25. Hence the 26
// bytes needed; anything shorter keeps colourType -1. The signature itself is not compared.
PngHeader header(const std::vector<uint8_t>& png) {
    PngHeader h;
    if (png.size() < 26) return h;
    // PNG numbers are stored high byte first: 00 00 03 00 gives 3 * 256 = 768.
    auto be32 = [&](size_t at) { return int(png[at]) << 24 | int(png[at + 1]) << 16 | int(png[at + 2]) << 8 | int(png[at + 3]); };
    h.width = be32(16);
    h.height = be32(20);
    h.bitDepth = png[24];
    h.colourType = png[25];  // 2 = RGB, 6 = RGBA
    return h;
}

// Throws with the path, so a picture that does not decode ends the test there and no empty
// optional is dereferenced.
engine::Image decode(const std::string& path) {
    auto image = engine::decodeImage(readBytes(path));
    if (!image) throw std::runtime_error("cannot decode " + path);
    return *image;
}

// Pixels of the square of side 2r around window point (x, y) that differ between a and b.
int differingAround(const engine::Image& a, const engine::Image& b, float x, float y, int r) {
    // Window y counts up from the bottom and image rows count down from the top, hence 1024 - y.
    // With (378, 765) and r = 40 the square covers rows 219 to 298 and columns 338 to 417, 6400
    // pixels. Nothing is clipped, so the square must lie inside both images.
    int n = 0;
    for (int row = int(1024 - y) - r; row < int(1024 - y) + r; ++row)
        for (int col = int(x) - r; col < int(x) + r; ++col) {
            // The offset comes from a's width and is used in b too, so both images must be equally
            // wide.
            size_t at = (size_t(row) * a.width + col) * 4;
            n += !std::equal(&a.rgba[at], &a.rgba[at + 4], &b.rgba[at]);
        }
    return n;
}

// Counts whole pixels, not channels. The loop is bounded by a alone, so b must hold at least as
// many bytes.
int differing(const engine::Image& a, const engine::Image& b) {
    int n = 0;
    for (size_t i = 0; i + 4 <= a.rgba.size(); i += 4) n += !std::equal(&a.rgba[i], &a.rgba[i + 4], &b.rgba[i]);
    return n;
}

class SnapshotTest : public DesignTest {
protected:
    std::string saved() const { return engine::FileUtils::instance().getWritablePath() + "Image_Save.png"; }
    void enter(const Variant& v) {
        engine::Director::instance().replaceScene(v.scene());
        run("frames 1");
    }
    // The paint button pressed and the page turned.
    void paint() {
        // The scene is checked twice: the tap must start the transition at once, and half a second
        // and one frame later the drawing scene must be running. Callers can read the saved file
        // and the design scene as soon as this returns.
        tap("paintItem");
        EXPECT_EQ(dump()["scene"], "transition");
        run("wait 0.5\nframes 1");
        EXPECT_EQ(dump()["scene"], "Design");
    }
    // The picture the drawing scene paints on.
    const engine::Texture2D& pictureTexture() const {
        // A missing child and a child that is no sprite both give null here. The returned
        // reference belongs to the sprite's texture, so use it while the drawing scene is still
        // up.
        auto* picture = dynamic_cast<engine::Sprite*>(design().getChildByName("picture"));
        if (!picture || !picture->getTexture()) throw std::runtime_error("no picture");
        return *picture->getTexture();
    }
    bool samePixels(const engine::Texture2D& t, const engine::Image& image) const {
        // The sizes go first because std::equal gets no end for the texture's pixels and would
        // read past them if the image were larger.
        return t.width() == image.width && t.height() == image.height &&
               std::equal(image.rgba.begin(), image.rgba.end(), t.pixels());
    }
};

class SnapshotVariantTest : public SnapshotTest, public testing::WithParamInterface<Variant> {};

TEST_P(SnapshotVariantTest, ThePictureIsTheScreenAsRgbWithTheButtonsWhereTheCharacterShowsThem) {
    const CharacterRecord& r = *GetParam().record;
    enter(GetParam());
    // The dump and the shot must precede paint(), which replaces the salon: they hold the button
    // positions and the screen to compare with.
    json before = dump();
    const std::string screen = runner_->options().data + "/screen.png";
    run("shot " + screen);
    paint();

    std::vector<uint8_t> png = readBytes(saved());
    PngHeader h = header(png);
    EXPECT_EQ(h.width, 768);
    EXPECT_EQ(h.height, 1024);
    EXPECT_EQ(h.bitDepth, 8);
    EXPECT_EQ(h.colourType, 2);

    engine::Image picture = decode(saved()), shown = decode(screen);
    // The comparisons below index both images with one offset, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(picture.rgba.size(), shown.rgba.size());
    // The buttons' centres: there only where this character keeps them in the picture.
    for (const char* button : {"paintItem", "backItem"}) {
        SCOPED_TRACE(button);
        float x = 0, y = 0;
        ASSERT_TRUE(pathPosition(before["root"], button, x, y));
        // The square is 16 by 16, 256 pixels. A hidden button must change more than a quarter of
        // them, a kept one none.
        const int changed = differingAround(picture, shown, x, y, 8);
        if (r.hideButtonsInSnapshot) EXPECT_GT(changed, 64);
        else EXPECT_EQ(changed, 0);
    }
    // Elsewhere the picture is what the screen showed (the face may have blinked meanwhile).
    EXPECT_LT(differing(picture, shown), 768 * 1024 / 50);

    json d = dump();
    EXPECT_EQ(node(d["root"], "picture")["image"], saved());
    // The name alone would not prove that the new file was loaded, so the texture's pixels are
    // compared as well.
    EXPECT_TRUE(samePixels(pictureTexture(), picture));
    bool logged = false;
    for (const json& line : d["log"]) logged = logged || line["text"] == "design";
    EXPECT_TRUE(logged);
}

INSTANTIATE_TEST_SUITE_P(Characters, SnapshotVariantTest, testing::ValuesIn(kVariants), variantName);

TEST_F(SnapshotTest, AnOpenPanelAndAnAdjustedCapAreInThePicture) {
    enter(kVariants[1]);
    for (int i = 0; i < 4; ++i) tap("nextItem");  // the dress-up stage
    tap("capButton");
    // The panel is already open in this shot but no cap has been chosen, so it serves as the
    // picture without the cap.
    const std::string bare = runner_->options().data + "/bare.png";
    run("shot " + bare);
    tap("capThumbs[2]");
    tap("zoomInItem");
    tap("zoomInItem");
    tap("rotateRightItem");
    run("wait 1");  // the presses' bounces and the dressing burst are over
    json before = dump();
    // These guard the comparisons below: with the cap or the panel hidden, the two pictures could
    // still agree and prove nothing. The rotation shows that the adjustment took effect.
    ASSERT_EQ(node(before["root"], "cap")["visible"], true);
    ASSERT_NE(node(before["root"], "cap")["rotation"], 0);
    ASSERT_EQ(node(before["root"], "capPanel")["visible"], true);
    const std::string screen = runner_->options().data + "/screen.png";
    run("shot " + screen);
    paint();

    const engine::Image picture = decode(saved()), shown = decode(screen), withoutCap = decode(bare);
    const struct {
        const char* node;
        // Half the side of the square compared around the node: 40 gives 80 by 80 pixels, and
        // every one must match.
        int r;
    } parts[] = {{"cap", 40}, {"capThumbs[2]", 30}, {"capThumbs[5]", 30}, {"closeButton", 20}};
    for (const auto& part : parts) {
        SCOPED_TRACE(part.node);
        float x = 0, y = 0;
        ASSERT_TRUE(pathPosition(before["root"], part.node, x, y));
        EXPECT_EQ(differingAround(picture, shown, x, y, part.r), 0);
    }
    // The cap is really there: its place differs from the picture before it was put on.
    EXPECT_GT(differingAround(picture, withoutCap, 378, 765, 40), 40 * 40);
}

TEST_F(SnapshotTest, ASecondVisitPaintsOnTheLatestPicture) {
    enter(kVariants[1]);
    paint();
    // Decoded now because the second visit saves under the same file name.
    const engine::Image first = decode(saved());
    run("back\nframes 1");
    enter(kVariants[2]);
    paint();
    const engine::Image second = decode(saved());
    // The two pictures must clearly differ, otherwise matching the second would not rule out a
    // texture left from the first.
    EXPECT_GT(differing(first, second), 1000);
    EXPECT_TRUE(samePixels(pictureTexture(), second));
}

TEST_F(SnapshotTest, APictureThatCannotBeSavedOpensTheBlankPage) {
    // A directory has the picture's name: nothing can be saved under it.
    fs::create_directories(saved() + "/in-the-way");
    enter(kVariants[0]);
    // The checks inside paint() apply here too: the page must turn even though the save fails.
    paint();
    json d = dump();
    EXPECT_EQ(node(d["root"], "picture")["image"], "Background_Drawing.png");
    bool failed = false;
    for (const json& line : d["log"]) failed = failed || line["text"] == "Image Capture Failed";
    EXPECT_TRUE(failed);
    // Nothing half-written is left beside it.
    for (const auto& entry : fs::directory_iterator(runner_->options().data))
        EXPECT_EQ(entry.path().filename().string().rfind(".Image_Save", 0), std::string::npos) << entry.path();
}

}  // namespace
