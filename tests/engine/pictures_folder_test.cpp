/*
 * Checks how the player's pictures folder is chosen, from the parsing of one text up to a full
 * headless run of the game. The first test hands text straight to the parser. The next three run
 * the whole lookup with an in-memory environment and real files in a temporary folder, and compare
 * both the folder found and the settings passed over on the way. The last one starts the game
 * binary with its own environment and looks for such a passed-over setting in the dumped log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/common/PicturesFolder.h"
#include "platform/headless/Runner.h"

namespace fs = std::filesystem;

namespace {

// Stands in for getenv: a name absent from vars gives null, as an unset variable does. The pointer
// handed out points into vars, so vars must stay unchanged while the lookup runs.
struct FakeEnvironment {
    std::map<std::string, std::string> vars;
    platform::PicturesFolder find() const {
        return platform::findPicturesFolder([this](const char* name) -> const char* {
            auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        });
    }
};

// An ofstream does not create folders, so the parents are made first. The temporary stream closes
// at the end of its statement, so the text can be read back at once, and an existing file is
// replaced. NUL bytes inside the text are written too.
void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(PicturesFolderTest, UserDirsLines) {
    struct Case {
        std::string text, dir;
        // Tells two empty results apart: no pictures line gives no reason, an unusable one does.
        bool refused;
    };
    // The last pictures line decides even when it is bad: /srv/pics followed by a line with a NUL
    // gives nothing. $HOME counts only as a whole name, so $HOMEBOY is refused. The NUL texts pass
    // their lengths, 33 and 56, because a string built from the bare literal would end at the NUL.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/kim/Bilder", false},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/pics\"  \n", "/srv/pics", false},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/kim/My \"Pics\"", false},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/kim", false},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/kim/b", false},
        {"XDG_PICTURES_DIR=\"Bilder\"\n", "", true},
        {"XDG_PICTURES_DIR=$HOME/Bilder\n", "", true},
        {"XDG_PICTURES_DIR=\"$HOMEBOY/x\"\n", "", true},
        {"XDG_MUSIC_DIR=\"$HOME/Musik\"\n", "", false},
        // Cut at the NUL the path would name another folder.
        {std::string("XDG_PICTURES_DIR=\"$HOME/Bil\0der\"\n", 33), "", true},
        {std::string("XDG_PICTURES_DIR=\"/srv/pics\"\nXDG_PICTURES_DIR=\"/srv/\0x\"\n", 56), "", true},
        {"", "", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(platform::picturesDirFromUserDirs(c.text, "/home/kim", why), c.dir) << c.text;
        EXPECT_EQ(!why.empty(), c.refused) << c.text << why;
    }
}

TEST(PicturesFolderTest, EnvironmentThenUserDirsThenHome) {
    const std::string root = headless::makeTempDir("trimora-pictures");
    const std::string home = root + "home", config = root + "config";
    // This file and the one under .config name different folders, so the result shows which was
    // read.
    write(config + "/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    write(root + "a-file", "not a folder");
    fs::create_directories(root + "env-pictures");
    write(home + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Dot config\"\n");

    struct Case {
        std::map<std::string, std::string> vars;
        std::string dir;
        size_t refused;
    };
    // A refused setting adds one to the count and the next source is tried. An absolute
    // XDG_CONFIG_HOME with no file in it leads to Pictures, not to ~/.config, while a relative one
    // is refused and ~/.config is read.
    const Case cases[] = {
        {{{"HOME", home}, {"XDG_PICTURES_DIR", root + "env-pictures/"}, {"XDG_CONFIG_HOME", config}}, root + "env-pictures", 0},
        // Not there yet is fine: the gallery makes it.
        {{{"HOME", home}, {"XDG_PICTURES_DIR", root + "not-yet"}}, root + "not-yet", 0},
        {{{"HOME", home}, {"XDG_CONFIG_HOME", config}}, home + "/Bilder", 0},
        {{{"HOME", home}}, home + "/Dot config", 0},
        {{{"HOME", home}, {"XDG_PICTURES_DIR", "Pictures"}, {"XDG_CONFIG_HOME", config}}, home + "/Bilder", 1},
        {{{"HOME", home}, {"XDG_PICTURES_DIR", root + "a-file"}, {"XDG_CONFIG_HOME", config}}, home + "/Bilder", 1},
        {{{"HOME", home}, {"XDG_CONFIG_HOME", "relative/config"}}, home + "/Dot config", 1},
        {{{"HOME", home}, {"XDG_CONFIG_HOME", root + "nothing-here"}}, home + "/Pictures", 0},
        {{}, "", 0},
        // Without a home "$HOME/Bilder" is no folder at all (not "/Bilder").
        {{{"XDG_CONFIG_HOME", config}}, "", 1},
        {{{"HOME", "relative/home"}, {"XDG_CONFIG_HOME", config}}, "", 1},
    };
    for (const Case& c : cases) {
        const platform::PicturesFolder found = FakeEnvironment{c.vars}.find();
        EXPECT_EQ(found.dir, c.dir);
        EXPECT_EQ(found.refused.size(), c.refused) << (found.refused.empty() ? "" : found.refused[0]);
    }
}

// Passed over with a line of its own in the log, whole (no NUL in it), for ~/Pictures.
TEST(PicturesFolderTest, AUserDirsFileItCannotUseIsSaidAndHomeIsUsed) {
    const std::string root = headless::makeTempDir("trimora-pictures");
    // The long text is 32 + 70000 + 1 = 70033 bytes, above 65536. Its first line is usable by
    // itself, so only the size can get it refused.
    const struct {
        const char* what;
        std::string text;
        std::string says;
    } cases[] = {
        {"a NUL byte", std::string("XDG_PICTURES_DIR=\"$HOME/Bil\0der\"\n", 33), "holds a NUL byte; ignored"},
        {"over 64 KB", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n" + std::string(70000, '#') + "\n",
         "user-dirs.dirs is 70033 bytes, more than the 64 KB such a file can be; ignored"},
    };
    for (const auto& c : cases) {
        write(root + "config/user-dirs.dirs", c.text);
        const platform::PicturesFolder found =
            FakeEnvironment{{{"HOME", root + "home"}, {"XDG_CONFIG_HOME", root + "config"}}}.find();
        EXPECT_EQ(found.dir, root + "home/Pictures") << c.what;
        ASSERT_EQ(found.refused.size(), 1u) << c.what;
        EXPECT_NE(found.refused[0].find(c.says), std::string::npos) << found.refused[0];
        // Searching for the character matters: the literal "\0" would be taken as an empty string
        // and found at once.
        EXPECT_EQ(found.refused[0].find('\0'), std::string::npos) << c.what;
        EXPECT_FALSE(fs::exists(root + "home/Bil")) << c.what;
    }
}

TEST(PicturesFolderTest, UserDirsNamingAFileOrARelativePathFallsBackToHome) {
    const std::string root = headless::makeTempDir("trimora-pictures");
    write(root + "home/Bilder", "a file where the folder should be");
    // The first line parses well and fails only against the disk; the second fails for its
    // relative path.
    for (const std::string& line : {std::string("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"), std::string("XDG_PICTURES_DIR=\"Bilder\"\n")}) {
        write(root + "config/user-dirs.dirs", line);
        const platform::PicturesFolder found =
            FakeEnvironment{{{"HOME", root + "home"}, {"XDG_CONFIG_HOME", root + "config"}}}.find();
        EXPECT_EQ(found.dir, root + "home/Pictures") << line;
        // Stops here on a wrong count, since refused[0] is read next.
        ASSERT_EQ(found.refused.size(), 1u) << line;
        EXPECT_NE(found.refused[0].find("user-dirs.dirs"), std::string::npos) << found.refused[0];
    }
}

// The game's own lookup, end to end: a headless run without --data keeps its pictures in the
// player's folder, and the dump's log tells of a setting that was passed over.
TEST(PicturesFolderTest, RefusedSettingIsInTheDebugLog) {
    const std::string root = headless::makeTempDir("trimora-pictures");
    write(root + "config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    write(root + "script.txt", "dump " + root + "dump.json\n");
    // env sets the variables for the child process only.
    const std::string command = "env HOME='" + root + "home' XDG_DATA_HOME='" + root + "data' XDG_CONFIG_HOME='" +
                                root + "config' XDG_PICTURES_DIR=relative/pictures " + TRIMORA_BINARY +
                                " --headless --script '" + root + "script.txt' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(root + "dump.json");
    const nlohmann::json dump = nlohmann::json::parse(in);
    bool told = false;
    // One matching entry anywhere in the log is enough, but tag and full text must both fit.
    for (const auto& line : dump["log"])
        told |= line["tag"] == "Gallery" &&
                line["text"] == "XDG_PICTURES_DIR \"relative/pictures\" is not an absolute path; ignored";
    EXPECT_TRUE(told) << dump["log"].dump();
    // Nothing was written in the real home, and the data directory is the XDG one.
    EXPECT_TRUE(fs::exists(root + "data/trimora")) << "XDG_DATA_HOME was not used";
}
