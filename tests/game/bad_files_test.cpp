// Bad files on start: a damaged settings file or damaged and missing assets never stop the
// game. The settings start from the defaults with the damaged file kept aside; an image gives
// the placeholder and a particle file an empty emitter, each with a log line naming the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;
using shelltest::Game;
using shelltest::json;
using ::testing::HasSubstr;

// Binary mode keeps the bytes exactly as they lie on disk, which the comparison with the damaged
// text needs. A file that can't be opened reads as an empty string and raises nothing here.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> logTexts(const json& d, const std::string& tag) {
    std::vector<std::string> out;
    for (const json& l : d["log"])
        if (l["tag"] == tag) out.push_back(l["text"]);
    return out;
}

// A substring is enough, so a test can pin a file name or a key phrase without fixing the rest of
// the log wording.
bool logMentions(const json& d, const std::string& tag, const std::string& text) {
    for (const auto& line : logTexts(d, tag))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(BadSettingsFile, StartsWithTheDefaultsAndKeepsTheDamagedFileAside) {
    const std::string whole = R"({"isAdColonyAdAvailable": {"type": "bool", "value": true},
                                  "Scale_Ratio": {"type": "float", "value": 0.5}})";
    struct Case {
        const char* what;
        std::string text;
    };
    // The truncated text loses its last nine characters and so ends inside the second entry's
    // "value" key, after a first entry that is complete. The exact settings check below then shows
    // that nothing is salvaged from it. The last case is valid JSON, so only a check of the values
    // against their declared types can reject it.
    const Case cases[] = {
        {"empty", " "},
        {"truncated", whole.substr(0, whole.size() - 9)},
        {"not JSON", "Scale_Ratio=0.5\n"},
        {"not an object", R"([{"type": "float", "value": 0.5}])"},
        {"values of the wrong types", R"({"Scale_Ratio": {"type": "float", "value": "half"},
                                          "isAdColonyAdAvailable": {"type": "bool", "value": 1}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game(c.text);
        json d = game.dump();
        EXPECT_EQ(d["scene"], "SplashActivity");
        // Equality on the whole object also demands that isAdColonyAdAvailable is absent, though
        // two of the damaged texts name it.
        EXPECT_EQ(d["settings"], (json{{"Ad_Gravity_Bottom", false}, {"Scale_Ratio", 1.0}}));
        EXPECT_TRUE(logMentions(d, "UserDefault", "is damaged"));
        EXPECT_TRUE(logMentions(d, "UserDefault", "UserDefault.json.unreadable"));
        EXPECT_EQ(readText(game.dataDir() + "UserDefault.json.unreadable"), c.text);
        // The new store is whole and holds what the launch wrote.
        json stored = json::parse(readText(game.dataDir() + "UserDefault.json"));
        EXPECT_EQ(stored["Scale_Ratio"]["value"], 1.0);
    }
}

// The baked assets as links, with some files damaged or missing.
class DamagedAssets : public ::testing::Test {
protected:
    // With links, a test damages its own directory and leaves the baked assets as they are. File
    // names are appended straight to dir_, so makeTempDir must return a path that ends in a
    // separator.
    void SetUp() override {
        dir_ = headless::makeTempDir("trimora-assets");
        for (const auto& e : fs::directory_iterator(TRIMORA_ASSET_DIR))
            if (e.is_regular_file()) fs::create_symlink(e.path(), dir_ + e.path().filename().string());
    }
    // remove_all deletes the links themselves and does not follow them to the baked assets.
    void TearDown() override { fs::remove_all(dir_); }

    void replace(const std::string& name, const std::string& bytes) {
        // The link has to go first: opening it for writing would follow it and overwrite the baked
        // asset.
        fs::remove(dir_ + name);
        std::ofstream(dir_ + name, std::ios::binary) << bytes;
    }
    void remove(const std::string& name) { fs::remove(dir_ + name); }
    // Reads the baked file and not the link, so it works whether or not the link has been
    // replaced.
    std::string prefixOf(const std::string& name, size_t n) {
        return readText(std::string(TRIMORA_ASSET_DIR) + "/" + name).substr(0, n);
    }

    std::string dir_;
};

TEST_F(DamagedAssets, TheGameRunsOnWithPlaceholdersAndSaysWhichFilesAreBad) {
    replace("play_portrait.png", "not a picture");
    replace("back_choose.png", prefixOf("back_choose.png", 80));  // cut short
    remove("Bg_choose.jpeg");
    replace("star_pl.plist", "<plist><dict><key>maxParticles");

    shelltest::resetGlobals();
    std::string data = headless::makeTempDir("trimora-data");
    {
        // The runner is built by hand so that options.assets can point at the damaged directory.
        // The inner block ends its life before the globals are reset and the data directory is
        // deleted.
        headless::Options options;
        options.assets = dir_;
        options.data = data;
        headless::Runner runner(options, createApplication());
        // A box is x, y, width and height, so 100, 200, 50, 30 gives "125.000000 215.000000". The
        // dump is taken anew at each call because the scene changes between taps. ASSERT can't be
        // used in a lambda that returns a value, so a missing node records a failure and yields "0
        // 0".
        auto centreOf = [&](const std::string& name) {
            json d = runner.dump();
            const json* n = headless::findNode(d["root"], name);
            EXPECT_TRUE(n) << name;
            if (!n) return std::string("0 0");
            const json& b = (*n)["box"];
            return std::to_string(b[0].get<double>() + b[2].get<double>() / 2) + " " +
                   std::to_string(b[1].get<double>() + b[3].get<double>() / 2);
        };
        runner.exec("tap " + centreOf("playSprite"));
        runner.exec("wait 1");
        // A fatal check, since the next tap looks for a node of this scene.
        ASSERT_EQ(runner.dump()["scene"], "HelloWorld");
        runner.exec("tap " + centreOf("startSprite"));
        runner.exec("wait 0.5");
        ASSERT_EQ(runner.dump()["scene"], "Choose_char");
        runner.exec("back");
        runner.exec("wait 0.5");

        json d = runner.dump();
        EXPECT_EQ(d["scene"], "HelloWorld");
        // The quotes are part of the searched text, so the log line must hold the complete file
        // name.
        for (const char* file : {"play_portrait.png", "back_choose.png", "Bg_choose.jpeg"})
            EXPECT_TRUE(logMentions(d, "TextureCache", std::string("\"") + file + "\"")) << file;
        EXPECT_TRUE(logMentions(d, "ParticleSystem", "\"star_pl.plist\""));
        runner.exec("shot " + data + "frame.png");  // a damaged asset draws too
        EXPECT_TRUE(fs::exists(data + "frame.png"));
    }
    shelltest::resetGlobals();
    fs::remove_all(data);
}

}  // namespace
