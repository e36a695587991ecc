// Two pixels per point: images from the "@2x" set, sizes still in points, sprites and
// pictures painted into covering the same points with twice the pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "platform/headless/Runner.h"
#include "tests/engine/engine_fixture.h"

using namespace engine;

namespace {

// Fills a buffer of four bytes per pixel in the order red, green, blue, alpha, so a 4 by 2 picture
// takes 32 bytes. It returns void because ASSERT_TRUE leaves the function with a plain return.
void writeSolid(const std::string& path, int w, int h, Color4B c) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    ASSERT_TRUE(writePng(path, w, h, px.data(), true));
}

class ContentScaleTest : public EngineTest {
protected:
    void SetUp() override {
        // Overriding SetUp hides the fixture's own, which has to be called by hand for the
        // director to be reset.
        EngineTest::SetUp();
        assets_ = headless::makeTempDir("trimora-scale-assets");
        data_ = headless::makeTempDir("trimora-scale-data");
        // The two files of a.png differ in size, 4 x 2 against 8 x 4, so the width of a loaded
        // texture alone tells which of them was read.
        writeSolid(assets_ + "/a.png", 4, 2, {255, 0, 0, 255});
        writeSolid(assets_ + "/a@2x.png", 8, 4, {0, 0, 255, 255});
        writeSolid(assets_ + "/only plain.png", 3, 3, {0, 255, 0, 255});
        // Lies in the data directory, not on the search path, and is 6 pixels wide so that at
        // scale 2 it measures 3 points.
        writeSolid(data_ + "/saved.png", 6, 6, {9, 9, 9, 255});
        FileUtils::instance().setSearchPaths({assets_ + "/"});
        FileUtils::instance().setWritablePath(data_);
        // The cache is one instance shared by all tests, so a texture kept under "a.png" from
        // elsewhere has to go first.
        TextureCache::instance().removeAllTextures();
    }
    void TearDown() override {
        TextureCache::instance().removeAllTextures();
        EngineTest::TearDown();
        std::filesystem::remove_all(assets_);
        std::filesystem::remove_all(data_);
    }
    std::string assets_, data_;
};

TEST_F(ContentScaleTest, TheCachePicksTheSetOfTheScaleAndSizesStayInPoints) {
    struct Case {
        float scale;
        std::string file;
        int pixelsWide;
        float pointsWide;
    };
    const Case cases[] = {
        {1, "a.png", 4, 4},
        {2, "a.png", 8, 4},            // the @2x twin
        {2, "only plain.png", 3, 3},   // no twin: one pixel per point
        {2, "", 6, 3},                 // saved by the game at this scale (filled in below)
    };
    // Taken by value, since the case of the saved picture gets its path here, where the temporary
    // data directory is known.
    for (Case c : cases) {
        // The name is joined without a separator, which relies on the writable path ending with a
        // slash.
        if (c.file.empty()) c.file = FileUtils::instance().getWritablePath() + "saved.png";
        // Set before the image is asked for, because the scale decides which file is read.
        Director::instance().setContentScaleFactor(c.scale);
        Ptr<Texture2D> t = TextureCache::instance().addImage(c.file);
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->isPlaceholder()) << c.file;
        EXPECT_EQ(t->width(), c.pixelsWide) << c.file << " at " << c.scale;
        // Points are pixels divided by the scale of the file: 8 / 2 = 4 for the twin and 6 / 2 = 3
        // for the saved picture, but 3 / 1 = 3 for the picture without a twin.
        EXPECT_FLOAT_EQ(t->contentSize().width, c.pointsWide) << c.file << " at " << c.scale;
        EXPECT_EQ(t->name(), c.file) << "the dump names the file the game asked for";
    }
}

TEST_F(ContentScaleTest, ChangingTheScaleDropsTheCachedSetButTexturesInUseLiveOn) {
    // Held in a Ptr across the change of scale, so the texture outlives its place in the cache.
    Ptr<Texture2D> plain = TextureCache::instance().addImage("a.png");
    Director::instance().setContentScaleFactor(2);
    // The key is free again at once, so the addImage below loads anew and finds the 8 pixel twin,
    // while the texture held above keeps its 4 pixels.
    EXPECT_EQ(TextureCache::instance().textureForKey("a.png"), nullptr);
    EXPECT_EQ(plain->width(), 4);
    EXPECT_EQ(TextureCache::instance().addImage("a.png")->width(), 8);
    Director::instance().setContentScaleFactor(1.2f);  // the nearer of 1 and 2
    EXPECT_EQ(Director::instance().getContentScaleFactor(), 1.0f);
}

// The window points a sprite covers are the same at both scales, with twice the pixels.
TEST_F(ContentScaleTest, ASpriteCoversTheSamePointsWithTwiceThePixels) {
    for (float scale : {1.0f, 2.0f}) {
        // Each round needs a reset director, because runScene enters its scene as the director's
        // first.
        Director::instance().reset();
        Director::instance().setContentScaleFactor(scale);
        Scene* scene = runScene();
        auto sprite = Sprite::create("a.png");
        // Puts the sprite's bottom left corner, not its middle, at the position set below, so the
        // covered rectangle starts at (10, 10).
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(10, 10);
        scene->addChild(sprite);
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, 4);
        Size px = Director::instance().getWinSizeInPixels();
        // Not filled with a colour first: a pixel the sprite leaves alone must keep alpha 0, which
        // is how the loop tells covered pixels from others.
        Canvas canvas(int(px.width), int(px.height));
        Director::instance().drawScene(canvas);
        const int s = int(scale);
        int covered = 0, inside = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                if (canvas.pixels()[(size_t(y) * canvas.width() + x) * 4 + 3] == 0) continue;
                ++covered;
                // Rows run down from the top but points count up from the bottom, so the last row
                // becomes 0.
                int fromBottom = canvas.height() - 1 - y;
                // Adds 1 for a pixel inside the sprite's 4 x 2 points. At scale 2 these are
                // columns 20 to 27 and rows 20 to 23 from the bottom.
                inside += x >= 10 * s && x < 14 * s && fromBottom >= 10 * s && fromBottom < 12 * s;
            }
        // 8 pixels at scale 1 and 32 at scale 2. Together with the next check, that none lies
        // outside, this means the rectangle is filled without gaps.
        EXPECT_EQ(covered, 8 * s * s) << "scale " << scale;
        EXPECT_EQ(inside, covered) << "scale " << scale;
    }
}

TEST_F(ContentScaleTest, APictureIsSizedInPointsAndPaintedAndSavedInPixels) {
    Director::instance().setContentScaleFactor(2);
    auto rt = RenderTexture::create(10, 8);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->pixelWidth(), 20);
    EXPECT_EQ(rt->pixelHeight(), 16);
    EXPECT_FLOAT_EQ(rt->getContentSize().width, 10);
    auto brush = Sprite::create("a.png");
    // No position is set, so with its corner as anchor the brush starts at the picture's own
    // bottom left corner.
    brush->setAnchorPoint({0, 0});
    rt->begin();
    rt->draw(brush.get());
    rt->end();
    const Canvas& c = rt->canvas();
    int painted = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixels()[(size_t(y) * c.width() + x) * 4 + 3]) {
                ++painted;
                // At scale 2 the brush is 8 x 4 pixels: columns 0 to 7, and rows 12 to 15 of the
                // 16 counted from the top.
                EXPECT_TRUE(x < 8 && y >= 12) << x << ", " << y << ": the brush's 4 x 2 points at the bottom left";
            }
    EXPECT_EQ(painted, 32);
    // Read back and decoded from disk, so that the size checked is the one in the file: 20 x 16
    // pixels, not 10 x 8 points.
    const std::string file = data_ + "/picture.png";
    ASSERT_TRUE(rt->saveToFile(file, true));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = decodeImage(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 20);
    EXPECT_EQ(image->height, 16);
}

}  // namespace
