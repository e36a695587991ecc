// Render targets: painting and erasing into them, showing them as nodes, snapshots of the
// running scene, and the PNG files they save.
#include <png.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/render/Canvas.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine_fixture.h"
#include "golden_image.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Rgba = std::array<uint8_t, 4>;

Rgba at(const Canvas& c, int x, int row) {
    const uint8_t* p = c.pixels() + (size_t(row) * c.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Ptr<Texture2D> picture(int w, int h) {
    return testTexture(w, h, [=](int x, int y) {
        return Color4B{uint8_t(40 + 180 * x / w), uint8_t(200 - 150 * y / h), uint8_t(90 + (x ^ y) % 16 * 6), 255};
    });
}

// A round brush with a soft rim, white so that the sprite's colour is the paint colour.
Ptr<Texture2D> brush(int side) {
    return testTexture(side, side, [=](int x, int y) {
        float r = side / 2.0f, d = std::hypot(x + 0.5f - r, y + 0.5f - r);
        return Color4B{255, 255, 255, uint8_t(std::clamp(r - d, 0.0f, 1.0f) * 255)};
    });
}

Ptr<Sprite> spriteAt(Ptr<Texture2D> t, float x, float y) {
    auto s = Sprite::createWithTexture(std::move(t));
    s->setPosition(x, y);
    return s;
}

// Stamps `stamp` at every whole point from a to b, as the drawing scene paints a stroke.
void stroke(RenderTexture& target, Sprite& stamp, Vec2 a, Vec2 b) {
    int steps = int(a.distance(b));
    target.begin();
    for (int i = 0; i <= steps; ++i) {
        stamp.setPosition(a + (b - a) * (steps ? float(i) / steps : 0.0f));
        target.draw(&stamp);
    }
    target.end();
}

struct PngInfo {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<uint8_t> rgba;  // straight, top row first
};

// Read back with libpng itself, not through the engine's decoder.
PngInfo readPng(const std::string& path) {
    PngInfo info;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return info;
    info.width = int(image.width);
    info.height = int(image.height);
    info.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    info.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, info.rgba.data(), 0, nullptr)) info.rgba.clear();
    return info;
}

class RenderTextureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = fs::temp_directory_path() / ("trimora_rt_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    fs::path dir_;
};

TEST_F(RenderTextureTest, BadSizesGiveNoTarget) {
    const int sizes[][2] = {{0, 10}, {10, 0}, {-4, 8}, {8, -1}, {100000, 10}, {10, 100000}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s[0]) + " x " + std::to_string(s[1]));
        EXPECT_FALSE(RenderTexture::create(s[0], s[1]));
    }
    ASSERT_FALSE(Log::instance().lines().empty());
    EXPECT_NE(Log::instance().lines().back().text.find("10 x 100000"), std::string::npos);
}

// The drawing scene's canvas over its picture: a red stroke, then the eraser across it,
// which uncovers the picture and leaves the rest of the stroke.
TEST_F(RenderTextureTest, StrokePaintedAndPartlyErasedOverAPicture) {
    auto scene = Scene::create();
    auto pic = spriteAt(picture(64, 64), 32, 32);
    auto canvas = RenderTexture::create(64, 64);
    ASSERT_TRUE(canvas);
    canvas->setPosition(32, 32);
    scene->addChild(pic);
    scene->addChild(canvas);

    auto stamp = spriteAt(brush(9), 0, 0);
    stamp->setColor({230, 30, 40});
    stroke(*canvas, *stamp, {8, 12}, {56, 50});
    stamp->setBlendFunc(kBlendErase);
    stroke(*canvas, *stamp, {34, 2}, {30, 62});

    Canvas screen(64, 64);
    scene->visit(screen, AffineTransform::identity());
    EXPECT_TRUE(matchesGolden(screen, "stroke_erased"));

    Canvas bare(64, 64);
    pic->visit(bare, AffineTransform::identity());
    // Where the eraser passed the canvas is clear again and the picture shows unchanged.
    Vec2 crossing{32, 32};
    int row = 64 - 1 - int(crossing.y);
    EXPECT_EQ(at(canvas->canvas(), int(crossing.x), row)[3], 0);
    EXPECT_EQ(at(screen, int(crossing.x), row), at(bare, int(crossing.x), row));
    // Along the stroke away from the eraser it is the paint colour.
    Rgba painted = at(screen, 14, 64 - 1 - 17);
    EXPECT_GT(painted[0], 200);
    EXPECT_LT(painted[1], 60);
    EXPECT_EQ(at(canvas->canvas(), 14, 64 - 1 - 17)[3], 255);
}

// A hard stamp takes, for each pixel, the one texel nearest the pixel's centre: at any
// sub-pixel offset its pixels hold only the image's own values, where a smooth sprite mixes
// neighbouring texels into in-between ones.
TEST_F(RenderTextureTest, AHardStampShowsOnlyItsOwnTexelsAtSubPixelOffsets) {
    // Columns of alpha 0, 60, 255 and 0 again, repeated: any mix makes a value not among them.
    auto bars = testTexture(12, 12, [](int x, int) {
        const uint8_t a[] = {0, 60, 255, 0};
        return Color4B{255, 255, 255, a[x % 4]};
    });
    const Vec2 offsets[] = {{16.0f, 16.0f}, {16.3f, 16.0f}, {16.5f, 16.7f}, {15.9f, 16.25f}, {16.75f, 15.5f}};
    for (Vec2 at : offsets) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        for (bool hard : {true, false}) {
            auto rt = RenderTexture::create(32, 32);
            auto stamp = spriteAt(bars, at.x, at.y);
            stamp->setHardStamp(hard);
            rt->begin();
            rt->draw(stamp.get());
            rt->end();
            int painted = 0, strange = 0;
            for (int i = 0; i < 32 * 32; ++i) {
                const uint8_t a = rt->canvas().pixels()[i * 4 + 3];
                painted += a != 0;
                strange += a != 0 && a != 60 && a != 255;
            }
            if (hard) {
                EXPECT_EQ(strange, 0);
                EXPECT_EQ(painted, 12 * 6) << "two columns in four of the 12 x 12 image";
            } else if (at.x != 16.0f) {
                EXPECT_GT(strange, 0) << "a smooth sprite at a sub-pixel offset is filtered";
            }
        }
    }
}

// Under the erasing blend a hard stamp clears every pixel it covers, however faint the texel
// there; a smooth sprite with the same blend lowers the pixel by the texel's alpha only.
TEST_F(RenderTextureTest, AHardStampErasesEveryPixelItCovers) {
    // A faint square (alpha 10) with a clear border of two texels.
    auto faint = testTexture(8, 8, [](int x, int y) {
        const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
        return Color4B{255, 255, 255, uint8_t(inside ? 10 : 0)};
    });
    for (bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "hard" : "smooth");
        auto rt = RenderTexture::create(16, 16);
        rt->beginWithClear(0.2f, 0.4f, 0.6f, 1);
        auto eraser = spriteAt(faint, 8.4f, 8.4f);
        eraser->setBlendFunc(kBlendErase);
        eraser->setHardStamp(hard);
        rt->draw(eraser.get());
        rt->end();
        const Rgba middle = at(rt->canvas(), 8, 7), outside = at(rt->canvas(), 1, 1);
        EXPECT_EQ(outside, (Rgba{51, 102, 153, 255})) << "nothing beyond the stamp's shape changes";
        if (hard) EXPECT_EQ(middle, (Rgba{0, 0, 0, 0}));
        else EXPECT_EQ(middle[3], 245);
    }
}

TEST_F(RenderTextureTest, BeginKeepsWhatIsThereAndClearReplacesIt) {
    auto rt = RenderTexture::create(8, 8);
    auto dot = spriteAt(brush(4), 4, 4);
    rt->beginWithClear(0, 0, 1, 1);
    EXPECT_TRUE(rt->isDrawing());
    rt->end();
    EXPECT_FALSE(rt->isDrawing());
    EXPECT_EQ(at(rt->canvas(), 0, 0), (Rgba{0, 0, 255, 255}));

    rt->begin();
    rt->draw(dot.get());
    rt->end();
    EXPECT_EQ(at(rt->canvas(), 0, 0), (Rgba{0, 0, 255, 255})) << "begin keeps the clear colour";
    EXPECT_EQ(at(rt->canvas(), 4, 3), (Rgba{255, 255, 255, 255})) << "and adds the dot";

    rt->clear(1, 1, 1, 0.5f);
    EXPECT_EQ(at(rt->canvas(), 4, 3), (Rgba{128, 128, 128, 128})) << "stored premultiplied";
    rt->clear(0, 0, 0, 0);
    EXPECT_EQ(at(rt->canvas(), 4, 3), (Rgba{0, 0, 0, 0}));
    rt->clear(NAN, -3, 7, 1);
    EXPECT_EQ(at(rt->canvas(), 4, 3), (Rgba{0, 0, 255, 255})) << "out-of-range values are clamped";
}

// Saved upright (the top of the picture is the first row of the file), RGBA or RGB.
TEST_F(RenderTextureTest, SavedPngHasTheSizeChannelsAndOrientation) {
    auto rt = RenderTexture::create(30, 20);
    auto red = Sprite::createWithTexture(testTexture(6, 4, [](int, int) { return Color4B{255, 0, 0, 255}; }));
    red->setAnchorPoint({0, 0});
    red->setPosition(0, 16);  // the top-left corner in window points (y up)
    rt->begin();
    rt->draw(red.get());
    rt->end();

    for (bool keepAlpha : {true, false}) {
        SCOPED_TRACE(keepAlpha ? "RGBA" : "RGB");
        std::string path = (dir_ / (keepAlpha ? "with_alpha.png" : "Image_Save.png")).string();
        ASSERT_TRUE(rt->saveToFile(path, keepAlpha));
        PngInfo png = readPng(path);
        ASSERT_EQ(png.width, 30);
        ASSERT_EQ(png.height, 20);
        EXPECT_EQ(png.alpha, keepAlpha);
        ASSERT_EQ(png.rgba.size(), 30u * 20 * 4);
        auto px = [&](int x, int row) {
            const uint8_t* p = &png.rgba[(size_t(row) * 30 + x) * 4];
            return Rgba{p[0], p[1], p[2], p[3]};
        };
        EXPECT_EQ(px(0, 0), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(px(5, 3), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(px(6, 0), (keepAlpha ? Rgba{0, 0, 0, 0} : Rgba{0, 0, 0, 255}));
        EXPECT_EQ(px(0, 19), (keepAlpha ? Rgba{0, 0, 0, 0} : Rgba{0, 0, 0, 255}));
    }
    // Nothing but the two pictures is left behind (no temporary files).
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST_F(RenderTextureTest, SavingWhereNoFileCanBeWrittenFailsWithALogLine) {
    auto rt = RenderTexture::create(4, 4);
    std::string path = (dir_ / "missing" / "Image_Save.png").string();
    EXPECT_FALSE(rt->saveToFile(path, false));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_FALSE(Log::instance().lines().empty());
    EXPECT_NE(Log::instance().lines().back().text.find(path), std::string::npos);
}

// On screen the target shows its picture centred on its position, and whatever is drawn into
// it afterwards shows the next time the scene is drawn.
TEST_F(RenderTextureTest, ShownAsANodeWithItsLatestContent) {
    auto scene = Scene::create();
    auto rt = RenderTexture::create(20, 10);
    rt->setPosition(30, 25);
    scene->addChild(rt);
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();

    Canvas screen(64, 48);
    scene->visit(screen, AffineTransform::identity());
    // Covers x 20..40 and y 20..30 (window points, y up).
    EXPECT_EQ(at(screen, 20, 48 - 1 - 20), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(screen, 39, 48 - 1 - 29), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(screen, 19, 48 - 1 - 25)[3], 0);
    EXPECT_EQ(at(screen, 40, 48 - 1 - 25)[3], 0);
    EXPECT_EQ(at(screen, 30, 48 - 1 - 30)[3], 0);

    rt->clear(0, 1, 0, 1);
    screen.clear({0, 0, 0, 0});
    scene->visit(screen, AffineTransform::identity());
    EXPECT_EQ(at(screen, 30, 48 - 1 - 25), (Rgba{0, 255, 0, 255}));

    // Its sprite's blend and opacity decide how it is shown.
    rt->getSprite()->setOpacity(128);
    screen.clear({0, 0, 0, 255});
    scene->visit(screen, AffineTransform::identity());
    EXPECT_NEAR(at(screen, 30, 48 - 1 - 25)[1], 128, 1);
}

// A window-sized target that the running scene is drawn into holds what the screen shows.
TEST_F(RenderTextureTest, SnapshotOfTheRunningSceneMatchesTheScreen) {
    Scene* scene = runScene();
    scene->addChild(spriteAt(picture(768, 1024), 384, 512));
    auto tilted = spriteAt(picture(120, 80), 200.5f, 700.25f);
    tilted->setRotation(17);
    tilted->setScale(1.4f, 0.8f);
    scene->addChild(tilted);
    auto faded = spriteAt(brush(60), 500, 300);
    faded->setOpacity(140);
    faded->setColor({255, 200, 0});
    scene->addChild(faded);

    Size win = Director::instance().getWinSize();
    auto snapshot = RenderTexture::create(int(win.width), int(win.height));
    snapshot->begin();
    snapshot->draw(Director::instance().getRunningScene());
    snapshot->end();

    Canvas screen(int(win.width), int(win.height));
    Director::instance().drawScene(screen);
    const Canvas& shot = snapshot->canvas();
    ASSERT_EQ(shot.width(), screen.width());
    EXPECT_TRUE(std::equal(screen.pixels(), screen.pixels() + size_t(screen.width()) * screen.height() * 4,
                           shot.pixels()));
}

}  // namespace
