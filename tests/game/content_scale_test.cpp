// The game drawn at two pixels per point, as on a high-density or tablet-sized screen: the
// game and its dump see the same points as at one pixel per point, the shots are twice the
// size with everything where the plain shots have it, and the saved picture keeps the
// window's points at the content scale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Globals.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "platform/common/StateDump.h"
#include "platform/headless/Runner.h"
#include "tests/game/design_test_support.h"

using nlohmann::json;

namespace {

engine::Image readImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = engine::decodeImage(bytes);
    if (!image) throw std::runtime_error("cannot decode " + path);
    return *image;
}

// What a walk through the game shows at one content scale: the dump and a shot at each stop.
struct Stop {
    json dump;
    engine::Image shot;
    engine::Image saved;  // "Image_Save.png" once written
};

const char* const kStops[] = {"splash", "salon", "drawing"};

// Both walks use one data directory, so that the paths the dump shows are the same.
std::vector<Stop> walk(const std::string& data, int scale) {
    getposX = getposY = 0;
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    headless::Options options;
    options.data = data;
    options.contentScale = scale;
    std::vector<Stop> stops;
    {
        headless::Runner runner(options);
        auto stop = [&] {
            const std::string shot = options.data + "/shot.png";
            runner.exec("shot " + shot);
            stops.push_back({runner.dump(), readImage(shot), {}});
        };
        runner.execScript("wait 1");
        stop();
        runner.execScript("tap 398 177\nwait 2.5\ntap 175 90\nwait 0.5\ntap 384 512\nwait 1");
        stop();
        runner.exec("tap " + designtest::windowPoint(runner.dump(), "paintItem"));
        runner.execScript("wait 1");
        stop();
        stops.back().saved = readImage(engine::FileUtils::instance().getWritablePath() + "Image_Save.png");
    }
    getposX = getposY = 0;
    music = 1;
    return stops;
}

// The mean difference per channel between `twice` shrunk by averaging its 2 x 2 blocks and
// `once`, and how many pixels are far apart.
struct Likeness {
    double mean = 0;
    double farFraction = 0;
};
Likeness compareShrunk(const engine::Image& twice, const engine::Image& once) {
    double total = 0;
    size_t far = 0;
    for (int y = 0; y < once.height; ++y)
        for (int x = 0; x < once.width; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int xx, int yy) { return int(twice.rgba[(size_t(yy) * twice.width + xx) * 4 + c]); };
                int shrunk = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1) + 2) / 4;
                int d = std::abs(shrunk - int(once.rgba[(size_t(y) * once.width + x) * 4 + c]));
                total += d;
                worst = std::max(worst, d);
            }
            far += worst > 96;
        }
    const double pixels = double(once.width) * once.height;
    return {total / (pixels * 3), double(far) / pixels};
}

class ContentScaleTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string data = headless::makeTempDir("trimora-scale");
        once_ = new std::vector<Stop>(walk(data, 1));
        twice_ = new std::vector<Stop>(walk(data, 2));
        std::filesystem::remove_all(data);
    }
    static void TearDownTestSuite() {
        delete once_;
        delete twice_;
    }
    static inline std::vector<Stop>* once_ = nullptr;
    static inline std::vector<Stop>* twice_ = nullptr;
};

TEST_F(ContentScaleTest, TheGameSeesTheSamePointsAtBothScales) {
    ASSERT_EQ(once_->size(), twice_->size());
    for (size_t i = 0; i < once_->size(); ++i) {
        const json& a = (*once_)[i].dump;
        const json& b = (*twice_)[i].dump;
        EXPECT_EQ(a["scene"], b["scene"]) << kStops[i];
        // Every node's position, size, box and image; every member of the game layer.
        for (const char* part : {"root", "state"}) {
            const json differences = json::diff(a[part], b[part]);
            EXPECT_TRUE(differences.empty()) << kStops[i] << ", " << part << ": "
                                             << differences.dump().substr(0, 2000);
        }
    }
    EXPECT_EQ(twice_->back().dump["scene"], "Design");
}

TEST_F(ContentScaleTest, ShotsAreTwiceTheSizeWithEverythingWhereThePlainShotsHaveIt) {
    for (size_t i = 0; i < once_->size(); ++i) {
        const engine::Image& a = (*once_)[i].shot;
        const engine::Image& b = (*twice_)[i].shot;
        EXPECT_EQ(a.width, 768) << kStops[i];
        EXPECT_EQ(a.height, 1024) << kStops[i];
        ASSERT_EQ(b.width, 2 * a.width) << kStops[i];
        ASSERT_EQ(b.height, 2 * a.height) << kStops[i];
        // Finer edges differ a little; anything misplaced or missing differs a lot.
        Likeness l = compareShrunk(b, a);
        EXPECT_LT(l.mean, 4.0) << kStops[i];
        EXPECT_LT(l.farFraction, 0.002) << kStops[i];
    }
}

TEST_F(ContentScaleTest, TheSavedPictureIsTheWindowsPointsAtTheContentScale) {
    const engine::Image& a = once_->back().saved;
    const engine::Image& b = twice_->back().saved;
    EXPECT_EQ(a.width, 768);
    EXPECT_EQ(a.height, 1024);
    ASSERT_EQ(b.width, 1536);
    ASSERT_EQ(b.height, 2048);
    Likeness l = compareShrunk(b, a);
    EXPECT_LT(l.mean, 4.0);
}

}  // namespace
