// The share sheet of the desktop and headless platforms: the main menu's picture goes to the
// platform's sheet where it has one, never among the player's pictures, and the game hears
// that sharing is done; a picture that is not there is logged and the game goes on as after
// a cancelled share.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "design/Design.h"
#include "engine/java/JavaBridge.h"
#include "platform/common/ShareSheet.h"
#include "engine/runtime/Director.h"
#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;
using shelltest::Game;
using shelltest::json;

std::vector<std::string> filesUnder(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) out.push_back(fs::relative(it->path(), dir).string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

size_t count(const std::vector<std::string>& lines, const std::string& text) {
    return size_t(std::count(lines.begin(), lines.end(), text));
}

// Gives the process a home of its own for the test's length, with every folder a desktop
// may name for pictures, data and settings inside it.
class FakeHome {
public:
    FakeHome() : dir_(headless::makeTempDir("trimora-home")) {
        for (const char* name : kVariables) {
            const char* old = std::getenv(name);
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
        }
        setenv("HOME", dir_.c_str(), 1);
        setenv("XDG_DATA_HOME", (dir_ + ".local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ + ".config").c_str(), 1);
        setenv("XDG_PICTURES_DIR", (dir_ + "Pictures").c_str(), 1);
    }
    ~FakeHome() {
        for (size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i]) setenv(kVariables[i], saved_[i]->c_str(), 1);
            else unsetenv(kVariables[i]);
        }
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const std::string& dir() const { return dir_; }

private:
    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"};
    std::string dir_;
    std::vector<std::optional<std::string>> saved_;
};

// On the main menu with a home of its own.
class ShareGame {
public:
    ShareGame() { game.run("tap 398 177"); }  // the splash's play button
    std::string gallery() const { return game.dataDir() + "Pictures/"; }
    std::vector<std::string> gameLog() const { return shelltest::logLines(game.dump(), engine::kGameLogTag); }

    FakeHome home;
    Game game;
};

TEST(ShareSheet, KeepsNothingAmongThePicturesAndSharingIsDone) {
    ShareGame s;
    const json albumBefore = shelltest::logLines(s.game.dump(), "Gallery");
    s.game.run(s.game.tapOn("shareSprite"));
    EXPECT_EQ(filesUnder(s.gallery()), std::vector<std::string>{});
    // The call is recorded as on a device, and the answer comes on a later frame.
    EXPECT_EQ(shelltest::javaCalls(s.game.dump()).back(),
              "com/vantelo/trimora/AndroidJNI.SaveImageAndroidJNI(Ljava/lang/String;)V \"Image_Save.png\"");
    EXPECT_EQ(count(s.gameLog(), "Sharing Done"), 1u);

    // A second share, and the album's button still counts nothing.
    s.game.run("wait 2.1\n" + s.game.tapOn("shareSprite") + "\nwait 0.5");
    EXPECT_EQ(filesUnder(s.gallery()), std::vector<std::string>{});
    EXPECT_EQ(count(s.gameLog(), "Sharing Done"), 2u);
    EXPECT_EQ(shelltest::logLines(s.game.dump(), "Gallery"), albumBefore);
}

TEST(ShareSheet, ThePlatformsSheetIsHandedThePicture) {
    ShareGame s;
    std::vector<std::string> handed;
    platform::ShareSheetJavaBridge::setSheet([&](const std::string& path) { handed.push_back(readAll(path)); });
    s.game.run(s.game.tapOn("shareSprite"));
    platform::ShareSheetJavaBridge::setSheet(nullptr);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], readAll(s.game.dataDir() + "Image_Save.png"));
    EXPECT_EQ(filesUnder(s.gallery()), std::vector<std::string>{});
}

TEST(ShareSheet, APictureThatIsNotThereIsLoggedAndTheGameGoesOn) {
    ShareGame s;
    engine::JavaBridge::instance().callStatic("com/vantelo/trimora/AndroidJNI", "SaveImageAndroidJNI",
                                              "(Ljava/lang/String;)V", {std::string("Missing.png")});
    s.game.run("frames 2");
    json d = s.game.dump();
    bool logged = false;
    for (const json& l : d["log"]) logged = logged || (l["tag"] == "ShareSheet" && l["text"].get<std::string>().find("no picture") != std::string::npos);
    EXPECT_TRUE(logged);
    EXPECT_EQ(count(s.gameLog(), "Sharing Done"), 0u);
    s.game.run("wait 2.1\n" + s.game.tapOn("startSprite"));
    EXPECT_EQ(s.game.dump()["scene"], "Choose_char");
}

TEST(ShareSheet, AShareSheetThatIsMissingKeepsNothing) {
    ShareGame s;
    s.game.run("javafail SaveImageAndroidJNI\n" + s.game.tapOn("shareSprite") + "\nwait 0.1");
    EXPECT_EQ(filesUnder(s.gallery()), std::vector<std::string>{});
    EXPECT_EQ(count(s.gameLog(), "Sharing Done"), 0u);
}

TEST(ShareSheet, TheRunnerWritesNothingOutsideItsDataDirectory) {
    ShareGame s;
    s.game.run(s.game.tapOn("shareSprite") + "\nwait 2.1\n" + s.game.tapOn("soundSprite") + "\nwait 0.5");
    // And a drawing saved.
    engine::Director::instance().replaceScene(Design::scene());
    s.game.run("frames 2\nsave\nwait 0.5");
    ASSERT_EQ(s.game.dump()["state"]["savedDrawings"], 1);
    EXPECT_EQ(filesUnder(s.home.dir()), std::vector<std::string>{});
    std::vector<std::string> data = filesUnder(s.game.dataDir());
    EXPECT_EQ(data.size(), 4u) << "the picture, the settings, the drawing and its thumbnail in the album";
}

}  // namespace
