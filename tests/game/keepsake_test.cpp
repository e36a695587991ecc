// The keepsake: a kept drawing holds the groomed character (from the salon's portrait without
// its controls), the paint and the stickers where the child put them, with the picture's tall
// stretch undone, framed in a 3 by 4 card at the scale's full resolution.
#include <cmath>
#include <fstream>
#include <iterator>

#include "design_test_support.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "tests/game/play_area_variants.h"

using namespace designtest;

namespace {

engine::Image decode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::optional<engine::Image> image = engine::decodeImage(bytes);
    if (!image) throw std::runtime_error("cannot decode " + path);
    return *image;
}

// The card: a 40-point border above and at the sides of the 768 x 853 page, 3 by 4 in all.
constexpr float kCardW = 848, kCardH = 1131, kBorder = 40, kPageH = 853;
// The page shows the salon's picture 1.2 times taller, centred 20 points above the window's
// middle: a salon point's height on the page.
float pageY(float salonY) { return 532 + 1.2f * (salonY - 512); }

class KeepsakeTest : public DesignTest, public testing::WithParamInterface<std::tuple<Variant, int>> {
protected:
    void SetUp() override {
        contentScale_ = std::get<1>(GetParam());
        DesignTest::SetUp();
    }
    int scale() const { return contentScale_; }
    // A pixel of an image by window point (y up), at the scale's pixels per point.
    static Rgba at(const engine::Image& img, float x, float y, int s) {
        const int px = std::clamp(int(std::lround(x * s)), 0, img.width - 1);
        const int py = std::clamp(int(std::lround(img.height - 1 - y * s)), 0, img.height - 1);
        const uint8_t* p = img.rgba.data() + (size_t(py) * img.width + px) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The keepsake's pixel for a point of the drawing scene's page.
    Rgba kept(const engine::Image& k, float x, float y) const {
        return at(k, kBorder + x, kCardH - kBorder - kPageH + y * kPageH / 1024, scale());
    }
    static int difference(const Rgba& a, const Rgba& b) {
        return (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2])) / 3;
    }
};

TEST_P(KeepsakeTest, HoldsTheCharacterAndWhatTheChildMadeWithoutTheControls) {
    engine::Director::instance().replaceScene(std::get<0>(GetParam()).scene());
    run("frames 1");
    // A dress-up panel open at the paint button, and a cap put on, zoomed and turned.
    for (int i = 0; i < 4; ++i) tap("nextItem");
    tap("capButton");
    tap("capThumbs[2]");
    tap("zoomInItem");
    tap("rotateRightItem");
    run("wait 1");
    const json salon = dump();
    ASSERT_EQ(node(salon["root"], "capPanel")["visible"], true);
    const std::string shot = runner_->options().data + "salon.png";
    run("shot " + shot);
    tap("paintItem");
    run("wait 0.5\nframes 1");
    ASSERT_EQ(dump()["scene"], "Design");

    // A red stroke across the page and a sticker landed at (370, 450); then kept.
    tapPencil(3);
    run("drag 150 300 450 300 15");
    tapTab(3);
    tap(item("clipArtItems1", 0));
    run("wait 0.6");
    tap("saveButton");
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(runner_->options().data + "Pictures"))
        files.push_back(e.path().string());
    ASSERT_EQ(files.size(), 1u);
    const engine::Image keep = decode(files[0]), screen = decode(shot);
    ASSERT_EQ(keep.width, int(kCardW) * scale());
    ASSERT_EQ(keep.height, int(kCardH) * scale());

    // Where each of the salon's controls was, the keepsake shows something else.
    // (The stage arrows lie under the open panel, which is below the page.)
    for (const char* control : {"backItem", "paintItem", "closeButton", "capThumbs[2]", "capThumbs[4]", "zoomInItem",
                                "zoomOutItem", "rotateRightItem", "rotateLeftItem"}) {
        SCOPED_TRACE(control);
        float x = 0, y = 0;
        ASSERT_TRUE(pathPosition(salon["root"], control, x, y));
        if (pageY(y) < 12 || pageY(y) > 1012) continue;  // beyond the page
        int same = 0, n = 0;
        for (int dy = -20; dy <= 20; dy += 4)
            for (int dx = -20; dx <= 20; dx += 4, ++n)
                same += difference(kept(keep, x + dx, pageY(y + dy)), at(screen, x + dx, y + dy, scale())) < 8;
        EXPECT_LT(same, n / 2);
    }
    // The drawing scene's controls are not in it either: the home button's place shows the salon.
    {
        const float x = 680, y = 750;
        EXPECT_LT(difference(kept(keep, x, y), at(screen, x, 512 + (y - 532) / 1.2f, scale())), 24);
    }

    // The face in its true proportions: the upper face, point for point, as the salon showed it
    // (the eyes may have blinked meanwhile).
    const json& face = node(salon["root"], "face");
    const float fx = face["box"][0].get<float>(), fy = face["box"][1].get<float>();
    const float fw = face["box"][2].get<float>(), fh = face["box"][3].get<float>();
    long total = 0, points = 0;
    for (float y = fy + fh * 0.55f; y < fy + fh * 0.95f; y += 3)
        for (float x = fx + fw * 0.15f; x < fx + fw * 0.85f; x += 3, ++points)
            total += difference(kept(keep, x, pageY(y)), at(screen, x, y, scale()));
    ASSERT_GT(points, 100);
    EXPECT_LT(double(total) / double(points), 10.0);

    // The stroke and the sticker where the child put them.
    const Rgba stroke = kept(keep, 300, 300);
    EXPECT_GT(stroke[0], 180);
    EXPECT_LT(stroke[1], 80);
    int stickerPixels = 0;
    for (int dy = -20; dy <= 20; dy += 4)
        for (int dx = -20; dx <= 20; dx += 4)
            stickerPixels += difference(kept(keep, 370 + dx, 450 + dy),
                                        at(screen, 370 + dx, 512 + (450 + dy - 532) / 1.2f, scale())) > 30;
    EXPECT_GT(stickerPixels, 20);
}

std::string keepsakeName(const testing::TestParamInfo<std::tuple<Variant, int>>& info) {
    return std::string(std::get<0>(info.param).record->variantName) + "At" +
           std::to_string(std::get<1>(info.param)) + "x";
}

INSTANTIATE_TEST_SUITE_P(Characters, KeepsakeTest, testing::Combine(testing::ValuesIn(kVariants), testing::Values(1, 2)),
                         keepsakeName);

}  // namespace
