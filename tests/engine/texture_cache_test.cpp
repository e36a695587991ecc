/*
 * Checks that the texture cache loads a file once per name, gives a placeholder for one it cannot
 * load, and lets textures go without taking them from their users. The cache tests write small
 * pictures into a temporary directory, make it the search path and ask for them by bare file name.
 * Cache, search paths and log are process-wide singletons, so the fixture resets them around a
 * test. The lifetime checks rest on reference counts: a Ptr or a sprite counts as a user, a raw
 * pointer does not.
 */
#include "engine/resources/TextureCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Log;
using engine::Ptr;
using engine::Texture2D;
using engine::TextureCache;
using ::testing::HasSubstr;

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/trimora-textures-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir_ = tmpl;
        engine::FileUtils::instance().setSearchPaths({dir_});
        // A texture left by an earlier test would be returned by name without looking in this
        // directory. The log is cleared last so that line counts start at zero.
        TextureCache::instance().removeAllTextures();
        Log::instance().clear();
    }
    void TearDown() override {
        TextureCache::instance().removeAllTextures();
        engine::FileUtils::instance().setSearchPaths({});
        std::filesystem::remove_all(dir_);
    }

    // A 4x2 picture whose left column is see-through.
    void writeImage(const std::string& name) {
        // A row is 4 pixels of 4 bytes, so the left pixel of the second row starts at byte 16 and
        // has its alpha at byte 19. The remaining bytes stay 200, alpha included, which a later
        // test reads back at byte 7.
        std::vector<uint8_t> px(4 * 2 * 4, 200);
        px[3] = px[19] = 0;
        px[0] = px[1] = px[2] = px[16] = px[17] = px[18] = 0;
        std::string error;
        ASSERT_TRUE(engine::writePng(dir_ + "/" + name, 4, 2, px.data(), true, &error)) << error;
    }
    std::vector<uint8_t> readBytes(const std::string& name) {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir_ + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Filtering by tag keeps messages from other parts of the engine out of the counts.
    std::vector<std::string> linesTagged(const std::string& tag) {
        std::vector<std::string> out;
        for (const auto& l : Log::instance().lines())
            if (l.tag == tag) out.push_back(l.text);
        return out;
    }

    std::string dir_;
};

TEST_F(TextureCacheTest, LoadsAnAssetOnceWithItsSizeAndName) {
    writeImage("Btn Press.png");
    Ptr<Texture2D> t = TextureCache::instance().addImage("Btn Press.png");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->contentSize(), engine::Size(4, 2));
    EXPECT_EQ(t->name(), "Btn Press.png");
    EXPECT_FALSE(t->isOpaque());
    // Getting the same object back shows that the second request is answered from the cache.
    EXPECT_EQ(TextureCache::instance().addImage("Btn Press.png").get(), t.get());
    EXPECT_EQ(TextureCache::instance().textureForKey("Btn Press.png"), t.get());
    EXPECT_EQ(TextureCache::instance().count(), 1u);
    EXPECT_TRUE(Log::instance().lines().empty());
}

TEST_F(TextureCacheTest, FindsTheFormatByContentNotByName) {
    writeImage("real.png");
    // PNG bytes under a JPEG name: a loader that chose its decoder by extension would fail here.
    writeBytes("Bg_choose.jpeg", readBytes("real.png"));
    Ptr<Texture2D> t = TextureCache::instance().addImage("Bg_choose.jpeg");
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->width(), 4);
}

TEST_F(TextureCacheTest, BadFilesGiveThePlaceholderAndOneLogLineNamingThem) {
    writeImage("whole.png");
    auto png = readBytes("whole.png");
    // Half of a PNG still begins with the right signature, so recognising the format is not enough
    // to load it.
    writeBytes("broken.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2));
    writeBytes("notanimage.png", {'h', 'e', 'l', 'l', 'o'});

    for (const std::string name : {"broken.png", "notanimage.png", "missing.png"}) {
        Log::instance().clear();
        Ptr<Texture2D> t = TextureCache::instance().addImage(name);
        ASSERT_TRUE(t) << name;
        EXPECT_TRUE(t->isPlaceholder()) << name;
        EXPECT_EQ(t->name(), name);
        // The placeholder is cached under the failed name too, so asking again returns it and adds
        // no second log line.
        EXPECT_EQ(TextureCache::instance().addImage(name).get(), t.get()) << name;
        auto lines = linesTagged("TextureCache");
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_THAT(lines[0], HasSubstr("cannot load image \"" + name + "\"")) << name;
    }
}

TEST(Texture2DTest, PlaceholderIsAVisibleCheckerBoard) {
    Ptr<Texture2D> t = Texture2D::createPlaceholder("x.png");
    ASSERT_EQ(t->width(), 64);
    ASSERT_EQ(t->height(), 64);
    EXPECT_TRUE(t->isOpaque());
    auto at = [&](int x, int y) {
        // Rows are 64 pixels of 4 bytes. The squares are 8 pixels wide: (8, 0) at byte 32 is
        // black, while (8, 8) at byte 2080 is one square across and one down, so magenta again.
        const uint8_t* p = t->pixels() + (y * 64 + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 255, 255}));
    EXPECT_EQ(at(8, 0), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_EQ(at(8, 8), (std::vector<int>{255, 0, 255, 255}));
}

TEST(Texture2DTest, OpaqueOnlyWhenEveryPixelIsAndSizeMustMatch) {
    EXPECT_TRUE(Texture2D::createWithPixels(2, 1, {1, 2, 3, 255, 4, 5, 6, 255})->isOpaque());
    EXPECT_FALSE(Texture2D::createWithPixels(2, 1, {1, 2, 3, 255, 4, 5, 6, 254})->isOpaque());
    // A 2x2 picture needs 16 bytes and gets 4, so the result is null. An empty picture is refused
    // as well, although its zero bytes do match its size.
    EXPECT_FALSE(Texture2D::createWithPixels(2, 2, {1, 2, 3, 255}));
    EXPECT_FALSE(Texture2D::createWithPixels(0, 0, {}));
}

TEST_F(TextureCacheTest, RemoveAllTexturesLeavesASpritesTextureAlive) {
    writeImage("face.png");
    Ptr<engine::Sprite> sprite = engine::Sprite::create("face.png");
    TextureCache::instance().removeAllTextures();

    EXPECT_EQ(TextureCache::instance().count(), 0u);
    // Held as a raw pointer so that the count below is the sprite's alone; a Ptr here would make
    // it 2.
    Texture2D* texture = sprite->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->refCount(), 1);
    EXPECT_EQ(texture->name(), "face.png");
    EXPECT_EQ(texture->pixels()[7], 200);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 2));
    // The cache has forgotten the name and loads a new object. The old one is still alive, so the
    // two addresses cannot coincide.
    EXPECT_NE(TextureCache::instance().addImage("face.png").get(), texture);
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesKeepsOnlyThoseHeldElsewhere) {
    writeImage("kept.png");
    writeImage("dropped.png");
    Ptr<Texture2D> kept = TextureCache::instance().addImage("kept.png");
    // The returned Ptr is dropped at once, which leaves the cache as the only holder. The same
    // goes for the placeholder made for the missing file.
    TextureCache::instance().addImage("dropped.png");
    TextureCache::instance().addImage("missing.png");

    TextureCache::instance().removeUnusedTextures();

    EXPECT_EQ(TextureCache::instance().textureForKey("kept.png"), kept.get());
    EXPECT_EQ(TextureCache::instance().textureForKey("dropped.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().textureForKey("missing.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().count(), 1u);
}

TEST_F(TextureCacheTest, APurgeDropsATextureOnceItsLastUserLetsGoAndNeverOneStillDrawn) {
    writeImage("old.png");
    writeImage("new.png");
    TextureCache& cache = TextureCache::instance();
    Ptr<engine::Sprite> sprite = engine::Sprite::create("old.png");
    cache.removeUnusedTextures();
    ASSERT_NE(cache.textureForKey("old.png"), nullptr) << "the sprite still draws it";

    // Purging again with nothing let go in between keeps everything as it was.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("old.png"), sprite->getTexture());

    // The sprite lets go of the old texture here, so the next purge finds it held by the cache
    // alone.
    sprite->setTexture(cache.addImage("new.png"));
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("old.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("new.png"), sprite->getTexture());

    // A holder of any kind counts: dropping it makes the texture purgeable.
    Ptr<engine::Ref> generic(sprite->getTexture());
    sprite.reset();
    cache.removeUnusedTextures();
    EXPECT_NE(cache.textureForKey("new.png"), nullptr);
    // The sprite is already gone, so this was the last hold outside the cache.
    generic.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 0u);
}

}  // namespace
