// The strand images made from the hair's shapes, as the page makes them, against the baked files.
#include "platform/common/HairColours.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "assets/baker/hairshapes.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

const std::string kBaked = TRIMORA_ASSET_DIR;

// The file's pixels as it keeps them: straight RGBA, as its bytes say, with its size.
struct Straight {
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
Straight straight(const std::vector<uint8_t>& png) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Straight s;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return s;
    image.format = PNG_FORMAT_RGBA;
    s.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, s.rgba.data(), 0, nullptr)) return {};
    s.width = image.width, s.height = image.height;
    return s;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HairColoursTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/trimora-hair-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir_ = tmpl;
        saved_ = files().getSearchPaths();
        files().setSearchPaths({dir_});
        files().setMaker(platform::hairColoursFromShapes());
    }
    void TearDown() override {
        files().setMaker({});
        files().setSearchPaths(saved_);
        fs::remove_all(dir_);
    }
    static FileUtils& files() { return FileUtils::instance(); }
    void copyShapes(int scale) {
        fs::copy_file(kBaked + "/" + hairshapes::fileName(scale), dir_ + "/" + hairshapes::fileName(scale));
    }
    void putShapes(int scale, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir_ + "/" + hairshapes::fileName(scale), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::string dir_;
    std::vector<std::string> saved_;
};

// Every strand image the baker wrote, at both scales, is made from the two shapes files alone
// with the same pixels byte for byte; and the shapes make no image the baker did not write.
TEST_F(HairColoursTest, EveryColourAtBothScalesIsTheBakedImage) {
    copyShapes(1);
    copyShapes(2);
    const std::regex strand(R"(hair_(straight|curly|blow)\d+_\d+(@2x)?\.png)");
    std::set<std::string> baked;
    for (const auto& e : fs::directory_iterator(kBaked))
        if (std::regex_match(e.path().filename().string(), strand)) baked.insert(e.path().filename().string());
    ASSERT_EQ(baked.size(), 2u * 51 * (3 + 3 + 4));

    std::set<std::string> made;
    for (int scale : {1, 2}) {
        std::optional<std::vector<uint8_t>> bytes = files().readFile(hairshapes::fileName(scale));
        ASSERT_TRUE(bytes);
        std::optional<hairshapes::Shapes> shapes = hairshapes::decode(*bytes);
        ASSERT_TRUE(shapes);
        EXPECT_EQ(shapes->scale, scale);
        ASSERT_EQ(shapes->colourCount(), 51);
        for (const hairshapes::Frame& frame : shapes->frames)
            for (int c = 0; c < shapes->colourCount(); ++c) made.insert(hairshapes::imageName(frame, c, scale));
    }
    EXPECT_EQ(made, baked);

    for (const std::string& name : baked) {
        ASSERT_EQ(files().fullPathForFilename(name), dir_ + "/" + name);
        std::optional<std::vector<uint8_t>> bytes = files().readFile(name);
        ASSERT_TRUE(bytes) << name;
        const Straight ours = straight(*bytes), theirs = straight(fileBytes(kBaked + "/" + name));
        ASSERT_FALSE(theirs.rgba.empty()) << name;
        EXPECT_EQ(ours.width, theirs.width) << name;
        EXPECT_EQ(ours.height, theirs.height) << name;
        EXPECT_TRUE(ours.rgba == theirs.rgba) << name << " differs from the baked image";
    }
}

// The texture cache finds a made strand under its plain name, at the "@2x" scale as at 1.
TEST_F(HairColoursTest, TheTextureCacheLoadsMadeStrandsAtTheirScale) {
    copyShapes(2);
    auto& cache = engine::TextureCache::instance();
    cache.removeAllTextures();
    cache.setContentScale(2);
    engine::Ptr<engine::Texture2D> strand = cache.addImage("hair_curly7_2.png");
    cache.setContentScale(1);
    ASSERT_TRUE(strand);
    EXPECT_FALSE(strand->isPlaceholder());
    EXPECT_EQ(strand->width(), 48);
    EXPECT_EQ(strand->height(), 560);
    EXPECT_EQ(strand->contentSize().width, 24);
    cache.removeAllTextures();
}

// Names the shapes do not stand for are nobody's: other colours, frames and images, the other
// scale (its shapes file is not there), names that only look alike.
TEST_F(HairColoursTest, MakesOnlyTheStrandsOfItsShapes) {
    copyShapes(1);
    EXPECT_TRUE(files().isFileExist("hair_straight0_1.png"));
    EXPECT_TRUE(files().isFileExist("hair_blow50_4.png"));
    for (const char* name : {"hair_straight51_1.png", "hair_straight3_4.png", "hair_curly3_0.png", "hair_blow03_1.png",
                             "hair_blow3_01.png", "hair_short_3.png", "hair_3.png", "hair_straight3_1@2x.png",
                             "hair_straight3_1.jpeg", "hair_straight_1.png", "hair_straight-1_1.png", "Hair_straight3_1.png",
                             "sub/hair_straight3_1.png", "../hair_straight3_1.png"})
        EXPECT_FALSE(files().isFileExist(name)) << name;
}

// A damaged shapes file makes nothing, says so once in the log, and the game gets its
// placeholder instead of a crash.
TEST_F(HairColoursTest, ADamagedShapesFileMakesNothing) {
    std::vector<uint8_t> good = fileBytes(kBaked + "/" + hairshapes::fileName(1));
    ASSERT_GT(good.size(), 100u);
    std::vector<uint8_t> flipped = good;
    for (size_t i = 20; i < flipped.size(); i += 97) flipped[i] ^= 0x5a;
    std::vector<uint8_t> longer = good;
    longer[8] ^= 1;  // the body's length
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not shapes", {'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"cut off", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
        {"bytes flipped", flipped},
        {"another length", longer},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(hairshapes::decode(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;

        // A fresh maker, as a page that starts with this file.
        files().setMaker(platform::hairColoursFromShapes());
        putShapes(1, c.bytes);
        engine::Log::instance().clear();
        EXPECT_FALSE(files().isFileExist("hair_straight3_1.png")) << c.what;
        EXPECT_FALSE(files().readFile("hair_curly4_2.png")) << c.what;
        size_t said = 0;
        for (const engine::LogLine& line : engine::Log::instance().lines()) said += line.tag == "HairColours";
        EXPECT_EQ(said, 1u) << c.what;
    }
}

}  // namespace
