// The album of kept pictures, driven through the runner: what it lists and in which order,
// what it skips and never touches, the thumbnails it keeps in the game's data, opening and
// swiping, the bin that needs a long press and leaves the picture in the trash, the empty
// album, and the main menu's button with its badge.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HelloWorld.h"
#include "design/Design.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/ImageCodec.h"
#include "engine/runtime/Director.h"
#include "../engine/file_modes_hold.h"
#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;
using shelltest::Game;
using shelltest::json;

// Throws if the value is not an array of strings, so a missing state entry fails the test instead
// of passing as an empty list.
std::vector<std::string> strings(const json& array) { return array.get<std::vector<std::string>>(); }

// A missing file reads as an empty string, the same as an empty one; tests that care about the
// difference use exists().
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A game whose pictures folder (DATA/Pictures/) holds what each test puts there.
class AlbumGame {
public:
    explicit AlbumGame(int contentScale = 1) : game("", contentScale) {}
    std::string pictures() const { return game.dataDir() + "Pictures/"; }
    std::string thumbnails() const { return game.dataDir() + "Thumbnails/"; }
    std::string trash() const { return game.dataDir() + "Trash/"; }

    // The back button, in the top left corner.
    static constexpr const char* kBack = "tap 70 962";

    // A small picture of one colour under `name`.
    void picture(const std::string& name, uint8_t shade = 120) const {
        // The folder is made on first use, so a test that adds no picture starts without one from
        // here.
        fs::create_directories(pictures());
        std::vector<uint8_t> rgba(48 * 64 * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = shade, rgba[i + 1] = 60, rgba[i + 2] = 200, rgba[i + 3] = 255;
        std::optional<std::vector<uint8_t>> png = engine::encodePng(48, 64, rgba.data(), true);
        // A failed assertion leaves this helper but not the test that called it, which then goes
        // on without the picture.
        ASSERT_TRUE(png);
        std::ofstream(pictures() + name, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    }
    // Puts any bytes under a picture's name, or writes over a picture already there.
    void file(const std::string& name, const std::string& bytes) const {
        fs::create_directories(pictures());
        std::ofstream(pictures() + name, std::ios::binary) << bytes;
    }

    // From the splash to the main menu, then into the album.
    void toMenu() { game.run("tap 398 177\nwait 1"); }
    // Lists and thumbnails are checked after this call, so pictures have to be in place before it
    // unless a test wants to change them under an open album.
    void openAlbum() {
        toMenu();
        game.run(game.tapOn("albumButton") + "\nwait 0.1");
        ASSERT_EQ(game.dump()["scene"], "Album");
    }
    // Takes a new dump at each call. A json kept from an earlier call does not change when the
    // game moves on.
    json state() const { return game.dump()["state"]; }
    bool exists(const std::string& path) const { return fs::exists(path); }

    // The centre of the thumbnail of picture `index` while the strip is at its start.
    static std::string thumb(int index) {
        // The strip fills downwards, three to a column, and y grows upwards. Index 4 is column 1,
        // row 1: x is 116 + 232 = 348 and y is 737 - 282 = 455.
        return std::to_string(116 + 232 * (index / 3)) + " " + std::to_string(737 - 282 * (index % 3));
    }

    Game game;
};

// The names carry the time, and pictures of the same second are told apart by a number at the end.
// The tests rely on these names for the order, not on file times.
const char* const kOldest = "Trimora_2020-01-01_09-00-00.png";
const char* const kMiddle = "Trimora_2020-03-01_09-00-00.png";
const char* const kSameSecond2 = "Trimora_2020-03-01_09-00-00_2.png";
const char* const kSameSecond10 = "Trimora_2020-03-01_09-00-00_10.png";

TEST(Album, ListsTheGamesPicturesNewestFirstAndNothingElse) {
    AlbumGame a;
    // Created out of order, so the listing cannot come out right by following the order of
    // creation.
    for (const char* name : {kMiddle, kOldest, kSameSecond10, kSameSecond2}) a.picture(name);
    // Not the game's names, or not plain files: never listed, never touched.
    const std::vector<std::string> strangers = {"holiday.png", "Trimora_2020-03-01_09-00-00_01.png",
                                                "Trimora_2020-03-01.png", "Trimora_2020-03-01_09-00-00.png.bak",
                                                "Other_2020-03-01_09-00-00.png"};
    for (const std::string& name : strangers) a.picture(name);
    // A folder and a symbolic link with well-formed names and the latest dates: if either were
    // accepted it would stand at the front of the list.
    fs::create_directories(a.pictures() + "Trimora_2021-01-01_00-00-00.png");
    fs::create_symlink(a.pictures() + kOldest, a.pictures() + "Trimora_2022-01-01_00-00-00.png");

    a.openAlbum();
    json s = a.state();
    // The numbers of one second are compared as numbers, 10 being newer than 2; compared as text,
    // "_2" would come before "_10". The name without a number is the oldest of that second.
    EXPECT_EQ(strings(s["pictures"]), (std::vector<std::string>{kSameSecond10, kSameSecond2, kMiddle, kOldest}));
    // Files that are not the game's are passed over silently; the skipped list is for files with a
    // proper name that could not be read.
    EXPECT_EQ(strings(s["skipped"]), std::vector<std::string>{});
    EXPECT_EQ(s["openIndex"], -1);
    for (const std::string& name : strangers) EXPECT_TRUE(a.exists(a.pictures() + name)) << name;
    // The first four thumbnails are on screen, newest at the top left.
    json d = a.game.dump();
    const json* first = headless::findNode(d["root"], "thumbnails[0]");
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["image"], kSameSecond10);
}

TEST(Album, SkipsFilesItCannotReadWithALogLineAndLeavesThemAlone) {
    AlbumGame a;
    a.picture(kMiddle);
    a.file(kOldest, "");                                           // zero length
    a.file(kSameSecond2, "\x89PNG\r\n\x1a\n not really a picture");  // corrupt
    a.openAlbum();
    // One dump serves for both the state and the log lines, so the two describe the same moment.
    json d = a.game.dump();
    EXPECT_EQ(strings(d["state"]["pictures"]), std::vector<std::string>{kMiddle});
    std::vector<std::string> skipped = strings(d["state"]["skipped"]);
    // Sorted because the order in which files are skipped is not part of what is checked.
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ(skipped, (std::vector<std::string>{kOldest, kSameSecond2}));
    std::vector<std::string> lines = shelltest::logLines(d, "Gallery");
    auto logged = [&](const std::string& name) {
        // A result of 0 means the line begins with these words; the name elsewhere in a line does
        // not count.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find("skipped \"" + name) == 0; });
    };
    EXPECT_TRUE(logged(kOldest));
    EXPECT_TRUE(logged(kSameSecond2));
    EXPECT_TRUE(a.exists(a.pictures() + kOldest));
    EXPECT_EQ(readAll(a.pictures() + kSameSecond2), "\x89PNG\r\n\x1a\n not really a picture");
    // No thumbnail may be left for a picture that could not be decoded.
    EXPECT_FALSE(a.exists(a.thumbnails() + kOldest));
}

// A file of a picture's name (or a thumbnail's) larger than anything the game keeps is never
// read into memory: the picture is skipped like a damaged one, the thumbnail made again.
TEST(Album, AHugeFileIsSkippedUnreadWithALogLine) {
    AlbumGame a;
    a.picture(kOldest);
    a.file(kMiddle, "");
    fs::resize_file(a.pictures() + kMiddle, 3ull << 30);  // sparse: takes no room on the disk
    fs::create_directories(a.thumbnails());
    std::ofstream(a.thumbnails() + kOldest) << "";
    fs::resize_file(a.thumbnails() + kOldest, 3ull << 30);
    a.openAlbum();
    json d = a.game.dump();
    EXPECT_EQ(strings(d["state"]["pictures"]), std::vector<std::string>{kOldest});
    EXPECT_EQ(strings(d["state"]["skipped"]), std::vector<std::string>{kMiddle});
    const std::string tooLarge = "it is 3221225472 bytes, more than the 64 MB a file of the game's can be";
    std::vector<std::string> lines = shelltest::logLines(d, "Gallery");
    auto logged = [&](const std::string& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(start, 0) == 0 && l.find(tooLarge) != std::string::npos;
        });
    };
    EXPECT_TRUE(logged(std::string("skipped \"") + kMiddle + "\"")) << "the picture";
    EXPECT_TRUE(logged(std::string("the thumbnail of \"") + kOldest + "\"")) << "the thumbnail";
    EXPECT_EQ(fs::file_size(a.pictures() + kMiddle), 3ull << 30) << "left as it is";
    EXPECT_LT(fs::file_size(a.thumbnails() + kOldest), 1u << 20) << "made again";
}

// A pictures folder that cannot be listed (it may be written to and entered, not read): the
// log names the error, the dump says it, and no thumbnail is dropped on its strength.
TEST(Album, AFolderThatCannotBeListedIsAnErrorAndDropsNoThumbnail) {
    AlbumGame a;
    a.picture(kOldest);
    a.picture(kMiddle);
    a.openAlbum();  // the thumbnails are made
    a.game.run("back\nwait 0.5");
    ASSERT_EQ(a.game.dump()["scene"], "HelloWorld");
    fs::permissions(a.pictures(), fs::perms::owner_write | fs::perms::owner_exec);  // 0300
    {
        FileModesHold modes;
        a.game.run(a.game.tapOn("albumButton") + "\nwait 0.1");
    }
    fs::permissions(a.pictures(), fs::perms::owner_all);
    json d = a.game.dump();
    ASSERT_EQ(d["scene"], "Album");
    const std::string why = "cannot list \"" + a.pictures() + "\": Permission denied";
    EXPECT_EQ(d["state"]["listError"], why);
    std::vector<std::string> lines = shelltest::logLines(d, "Gallery");
    EXPECT_NE(std::find(lines.begin(), lines.end(), why), lines.end());
    EXPECT_TRUE(a.exists(a.thumbnails() + kOldest));
    EXPECT_TRUE(a.exists(a.thumbnails() + kMiddle));
    // Readable again, the album is whole, with nothing to say.
    a.game.run("back\nwait 0.5");
    a.game.run(a.game.tapOn("albumButton") + "\nwait 0.1");
    EXPECT_EQ(strings(a.state()["pictures"]), (std::vector<std::string>{kMiddle, kOldest}));
    EXPECT_EQ(a.state()["listError"], "");
}

TEST(Album, APictureSpoiltAfterItsThumbnailWasMadeIsSkippedWhenOpened) {
    AlbumGame a;
    a.picture(kOldest);
    a.picture(kMiddle);
    a.openAlbum();  // both thumbnails made
    // The thumbnail's own time is the reference for setting the spoilt picture's time below.
    const auto thumbTime = fs::last_write_time(a.thumbnails() + kMiddle);
    a.file(kMiddle, "spoilt");
    // Writing the file made it newer than its thumbnail. Setting it an hour older makes the
    // thumbnail look up to date, so the damage comes to light when the picture is opened and not
    // when the album lists it.
    fs::last_write_time(a.pictures() + kMiddle, thumbTime - std::chrono::hours(1));
    a.game.run("back\nwait 0.1");
    // The album is left and entered again so that it reads the folder anew; the tap then goes to
    // the newest picture, the spoilt one.
    a.game.run(a.game.tapOn("albumButton") + "\nwait 0.1\ntap " + AlbumGame::thumb(0) + "\nwait 0.1");
    json s = a.state();
    EXPECT_EQ(strings(s["pictures"]), std::vector<std::string>{kOldest});
    EXPECT_EQ(strings(s["skipped"]), std::vector<std::string>{kMiddle});
    // The failed picture does not stay open: the album is back at its strip.
    EXPECT_EQ(s["openIndex"], -1);
    EXPECT_EQ(readAll(a.pictures() + kMiddle), "spoilt");
    // The same spot now belongs to the older picture, since the spoilt one has left the list.
    a.game.run("tap " + AlbumGame::thumb(0) + "\nwait 0.1");
    EXPECT_EQ(a.state()["openPicture"], kOldest) << "the strip is laid out again without it";
}

TEST(Album, APictureKeptDuringTheSessionComesFirstWithItsThumbnailInTheGamesData) {
    AlbumGame a;
    a.picture(kOldest);
    a.toMenu();
    // The scene is put in directly, without going through the menus, and the frames run next let
    // the change take place before saving.
    engine::Director::instance().replaceScene(Design::scene());
    a.game.run("frames 2\nsave\nwait 0.5");
    // Stops here if the drawing was not saved, since all that follows depends on it.
    ASSERT_EQ(a.game.dump()["state"]["savedDrawings"], 1);
    engine::Director::instance().replaceScene(HelloWorld::scene());
    a.game.run("frames 2");
    a.game.run(a.game.tapOn("albumButton") + "\nwait 0.1");
    // The new picture's name comes from the time of the run, so it is taken from the list; being
    // later than 2020 it must be the first.
    std::vector<std::string> listed = strings(a.state()["pictures"]);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1], kOldest);
    // Made when it was kept, where the game keeps its own data; the pictures folder holds
    // the pictures only.
    EXPECT_TRUE(a.exists(a.thumbnails() + listed[0]));
    EXPECT_TRUE(a.exists(a.thumbnails() + kOldest)) << "made once for a picture kept before";
    std::vector<std::string> inPictures;
    for (const auto& e : fs::directory_iterator(a.pictures())) inPictures.push_back(e.path().filename().string());
    // Folder order is not defined, so the names are sorted; by name the 2020 picture comes before
    // the new one.
    std::sort(inPictures.begin(), inPictures.end());
    EXPECT_EQ(inPictures, (std::vector<std::string>{kOldest, listed[0]}));
    const std::string bytes = readAll(a.thumbnails() + listed[0]);
    std::optional<engine::Image> thumb = engine::decodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(thumb);
    // Thumbnails have a fixed size of 192 by 256, checked by decoding the stored file and not by
    // its name alone.
    EXPECT_EQ(thumb->width, 192);
    EXPECT_EQ(thumb->height, 256);
}

TEST(Album, AThumbnailThatCannotBeReadIsMadeAgain) {
    AlbumGame a;
    a.picture(kOldest);
    a.openAlbum();  // makes it
    const std::string thumb = a.thumbnails() + kOldest;
    // The overwritten thumbnail is newer than its picture, so its age gives no reason to replace
    // it; that it cannot be decoded has to.
    std::ofstream(thumb, std::ios::binary) << "scribbled over";
    a.game.run("back\nwait 0.1");
    a.game.run(a.game.tapOn("albumButton") + "\nwait 0.1");
    EXPECT_EQ(strings(a.state()["pictures"]), std::vector<std::string>{kOldest});
    std::string bytes = readAll(thumb);
    // Decoding the file on disk shows that the repaired thumbnail was saved, not just held in
    // memory.
    EXPECT_TRUE(engine::decodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()))) << "written again";
}

TEST(Album, HoldsTheThumbnailsOfTheColumnsInViewOnly) {
    AlbumGame a;
    // Thirty pictures make ten columns of three, numbered 0 to 9, which is more than the screen
    // shows.
    for (int i = 0; i < 30; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "Trimora_2020-01-01_09-%02d-00.png", i);
        // The shade differs from picture to picture and stays within a byte: the last is 29 * 8 =
        // 232.
        a.picture(name, uint8_t(i * 8));
    }
    a.openAlbum();
    // Five columns of three are loaded at the start, which is why thumbnail 14 exists and 15 does
    // not.
    EXPECT_EQ(a.state()["loadedColumns"], json::array({0, 1, 2, 3, 4}));
    json d = a.game.dump();
    EXPECT_TRUE(headless::findNode(d["root"], "thumbnails[14]"));
    EXPECT_FALSE(headless::findNode(d["root"], "thumbnails[15]"));
    // Dragged to its end (and snapped there), the strip holds the last columns instead.
    a.game.run("drag 700 455 100 455 10\nwait 0.3\ndrag 700 455 100 455 10\nwait 0.3\ndrag 700 455 100 455 10\nwait 0.5");
    std::vector<int> loaded = a.state()["loadedColumns"].get<std::vector<int>>();
    ASSERT_FALSE(loaded.empty());
    // Column 9 holds the pictures 27 to 29, the last ones. The count below shows that the first
    // columns were let go and not just added to.
    EXPECT_EQ(loaded.back(), 9);
    EXPECT_LE(loaded.size(), 5u);
    EXPECT_EQ(a.state()["openIndex"], -1) << "dragging opens nothing";
}

TEST(Album, OpensAPictureSwipesBetweenPicturesAndGoesBack) {
    AlbumGame a;
    for (const char* name : {kOldest, kMiddle, kSameSecond2}) a.picture(name);
    a.openAlbum();
    // Newest first, the list is the second picture of March, then the first, then January's, so
    // index 1 is the middle one with a neighbour on both sides.
    a.game.run("tap " + AlbumGame::thumb(1) + "\nwait 0.1");
    EXPECT_EQ(a.state()["openPicture"], kMiddle);
    const struct {
        const char* swipe;
        const char* shows;
    } steps[] = {
        {"drag 600 500 200 500 10", kOldest},       // left: the next, older one
        {"drag 600 500 200 500 10", kOldest},       // the oldest has none after it
        {"drag 200 500 600 500 10", kMiddle},       // right: the newer one
        {"drag 200 500 600 500 10", kSameSecond2},  // the newest
        {"drag 200 500 600 500 10", kSameSecond2},
        {"drag 400 500 420 500 10", kSameSecond2},  // too short to turn
    };
    // The steps build on one another: each swipe starts from the picture the one before left open,
    // so their order matters.
    for (const auto& step : steps) {
        a.game.run(std::string(step.swipe) + "\nwait 0.3");
        EXPECT_EQ(a.state()["openPicture"], step.shows) << step.swipe;
    }
    // With a picture open, going back closes the picture and stays in the album; it takes another
    // step back to leave.
    a.game.run("back\nwait 0.1");
    EXPECT_EQ(a.game.dump()["scene"], "Album");
    EXPECT_EQ(a.state()["openIndex"], -1);
    // The back button does the same, then leaves the album for the main menu.
    a.game.run("tap " + AlbumGame::thumb(0) + "\nwait 0.1\n" + AlbumGame::kBack + "\nwait 0.1");
    EXPECT_EQ(a.state()["openIndex"], -1);
    a.game.run(std::string(AlbumGame::kBack) + "\nwait 0.1");
    EXPECT_EQ(a.game.dump()["scene"], "HelloWorld");
    // This time no picture is open, so a single press of the back key leads to the menu.
    a.game.run(a.game.tapOn("albumButton") + "\nwait 0.1\nback\nwait 0.1");
    EXPECT_EQ(a.game.dump()["scene"], "HelloWorld") << "the back key leaves the album as well";
}

TEST(Album, OnlyALongPressOnTheBinThrowsAPictureIntoTheTrash) {
    AlbumGame a;
    a.picture(kOldest);
    a.picture(kMiddle);
    a.openAlbum();
    a.game.run("tap " + AlbumGame::thumb(0) + "\nwait 0.1");
    ASSERT_EQ(a.state()["openPicture"], kMiddle);
    // A tap, a press let go after a second, and a press that slides off: nothing thrown away.
    a.game.run("tap 680 80\nwait 2.5\ndown 680 80\nwait 1\nup 680 80\nwait 2\ndown 680 80\nwait 1\nmove 400 500\nwait 1.5\nup 400 500\nwait 1");
    EXPECT_TRUE(a.exists(a.pictures() + kMiddle));
    EXPECT_EQ(a.state()["discarded"], 0);
    EXPECT_EQ(a.state()["openPicture"], kMiddle);

    // The press is split in two so that the state can be read while the finger is still down and
    // the picture is still there.
    a.game.run("down 680 80\nwait 1\n");
    EXPECT_TRUE(a.state()["holdingBin"]);
    // With the second already waited, the press lasts 2.1 seconds in all, which is long enough
    // where one second was not.
    a.game.run("wait 1.1\nup 680 80\nwait 0.1");
    EXPECT_FALSE(a.exists(a.pictures() + kMiddle));
    // The thumbnail goes together with its picture, so none is left over for a picture that is no
    // longer listed.
    EXPECT_FALSE(a.exists(a.thumbnails() + kMiddle));
    // The first byte of a PNG file is not a letter, so the check takes the three after it. It
    // shows that the picture itself arrived in the trash.
    EXPECT_EQ(readAll(a.trash() + "files/" + kMiddle).substr(1, 3), "PNG");
    const std::string info = readAll(a.trash() + "info/" + kMiddle + ".trashinfo");
    // Searching back from position 0 can match at the start alone, so this checks how the text
    // begins. The date depends on when the test runs and is left out.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + a.pictures() + kMiddle + "\nDeletionDate=", 0), 0u) << info;
    json s = a.state();
    EXPECT_EQ(strings(s["pictures"]), std::vector<std::string>{kOldest});
    EXPECT_EQ(s["openPicture"], kOldest) << "the next picture takes its place";
    EXPECT_EQ(s["discarded"], 1);

    // The last one too: the album is empty then, and says so.
    a.game.run("down 680 80\nwait 2.1\nup 680 80\nwait 0.1");
    json d = a.game.dump();
    EXPECT_EQ(strings(d["state"]["pictures"]), std::vector<std::string>{});
    EXPECT_EQ(d["state"]["openIndex"], -1);
    // The node has to exist before its visibility can be read, hence the assertion ahead of the
    // check.
    const json* empty = headless::findNode(d["root"], "emptyPicture");
    ASSERT_TRUE(empty);
    EXPECT_TRUE((*empty)["visible"]);
    EXPECT_TRUE(a.exists(a.trash() + "files/" + kOldest));
}

// The bin on a picture that cannot go: the album keeps it, with its thumbnail, counts nothing
// thrown away, logs why, and the bin shakes "no" (bin and glyph rotate, then stand upright).
TEST(Album, TheBinShakesAndKeepsThePictureWhenItCannotBeThrownAway) {
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    const struct {
        const char* what;
        std::function<void(const AlbumGame&)> spoil;  // done while the picture is open
        const char* logged;                           // in the Gallery's line
        bool stays;                                   // the picture file is still there, whole
    } cases[] = {
        {"a folder the player may not write to", [&](const AlbumGame& a) { fs::permissions(a.pictures(), readOnly); },
         "Permission denied", true},
        {"deleted from outside", [](const AlbumGame& a) { fs::remove(a.pictures() + kMiddle); }, "no longer", false},
        {"replaced by a pipe",
         [](const AlbumGame& a) {
             fs::remove(a.pictures() + kMiddle);
             ASSERT_EQ(mkfifo((a.pictures() + kMiddle).c_str(), 0644), 0);
         },
         "no longer", false},
        {"replaced by a link",
         [](const AlbumGame& a) {
             fs::rename(a.pictures() + kMiddle, a.pictures() + "elsewhere.png");
             fs::create_symlink(a.pictures() + "elsewhere.png", a.pictures() + kMiddle);
         },
         "no longer", false},
    };
    for (const auto& c : cases) {
        AlbumGame a;
        a.picture(kOldest);
        a.picture(kMiddle);
        a.openAlbum();
        a.game.run("tap " + AlbumGame::thumb(0) + "\nwait 0.1");
        ASSERT_EQ(a.state()["openPicture"], kMiddle) << c.what;
        c.spoil(a);
        {
            FileModesHold modes;
            a.game.run("down 680 80\nwait 2.1\nup 680 80\nwait 0.1");
        }
        json d = a.game.dump();
        json s = d["state"];
        EXPECT_EQ(strings(s["pictures"]), (std::vector<std::string>{kMiddle, kOldest})) << c.what;
        EXPECT_EQ(s["openPicture"], kMiddle) << c.what;
        EXPECT_EQ(s["discarded"], 0) << c.what;
        EXPECT_EQ(s["binRefused"], 1) << c.what;
        for (const char* part : {"binButton", "binGlyph"}) {
            const json* n = headless::findNode(d["root"], part);
            ASSERT_TRUE(n) << part;
            ASSERT_EQ((*n)["actions"].size(), 1u) << c.what << ": " << part << " shakes";
            EXPECT_EQ((*n)["actions"][0].get<std::string>().rfind("Sequence(RotateTo", 0), 0u) << c.what;
        }
        std::vector<std::string> lines = shelltest::logLines(d, "Gallery");
        const std::string refusal = std::string("cannot throw \"").append(kMiddle).append("\" away");
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(refusal) == 0 && l.find(c.logged) != std::string::npos;
        })) << c.what;
        EXPECT_TRUE(a.exists(a.thumbnails() + kMiddle)) << c.what << ": its thumbnail stays";
        EXPECT_FALSE(a.exists(a.trash() + "files/" + kMiddle)) << c.what;
        EXPECT_FALSE(a.exists(a.trash() + "info/" + std::string(kMiddle) + ".trashinfo")) << c.what;
        if (c.stays) {
            EXPECT_EQ(fs::hard_link_count(a.pictures() + kMiddle), 1u) << c.what;
        }
        a.game.run("wait 1");
        EXPECT_EQ(a.game.node("binButton")["rotation"], 0) << c.what << ": upright again";
        fs::permissions(a.pictures(), fs::perms::owner_all);
        // Reopened, the album still holds what is still a picture.
        a.game.run("back\nwait 0.1\nback\nwait 0.5");
        a.game.run(a.game.tapOn("albumButton") + "\nwait 0.1");
        EXPECT_EQ(strings(a.state()["pictures"]).size(), c.stays ? 2u : 1u) << c.what;
    }
}

// After a picture is thrown away the next older one takes its place; when that one cannot be
// read any more (cut short or deleted from outside while the album is open) it is passed over
// for the next readable one, or the view closes. Either way the screen and openIndex agree,
// and the bin, swipes and BACK go on working.
TEST(Album, AThrownAwayPicturesUnreadableNeighbourIsPassedOver) {
    const char* const kNewest = "Trimora_2020-05-01_09-00-00.png";
    const struct {
        const char* what;
        std::vector<const char*> pictures;  // newest first; the first is open, the second spoilt
        bool cutShort;                      // else deleted
        const char* shows;                  // then, or "" for a closed view
    } cases[] = {
        {"cut short, an older one after it", {kNewest, kMiddle, kOldest}, true, kOldest},
        {"deleted, an older one after it", {kNewest, kMiddle, kOldest}, false, kOldest},
        {"cut short, the last one", {kNewest, kMiddle}, true, ""},
        {"deleted, the last one", {kNewest, kMiddle}, false, ""},
    };
    for (const auto& c : cases) {
        AlbumGame a;
        for (const char* name : c.pictures) a.picture(name);
        a.openAlbum();
        a.game.run("tap " + AlbumGame::thumb(0) + "\nwait 0.1");
        ASSERT_EQ(a.state()["openPicture"], kNewest) << c.what;
        if (c.cutShort) {
            fs::resize_file(a.pictures() + kMiddle, 40);
        } else {
            fs::remove(a.pictures() + kMiddle);
        }
        a.game.run("down 680 80\nwait 2.1\nup 680 80\nwait 0.1");
        json d = a.game.dump();
        json s = d["state"];
        EXPECT_EQ(s["discarded"], 1) << c.what;
        EXPECT_EQ(s["openPicture"], std::string(c.shows)) << c.what;
        const json* view = headless::findNode(d["root"], "pictureView");
        ASSERT_TRUE(view);
        const json* sprite = headless::findNode(d["root"], "pictureSprite");
        if (*c.shows) {
            EXPECT_EQ(s["openIndex"], 0) << c.what;
            EXPECT_TRUE((*view)["visible"]) << c.what;
            ASSERT_TRUE(sprite) << c.what;
            EXPECT_EQ((*sprite)["image"], std::string(c.shows)) << c.what << ": the picture on screen is the open one";
            // The bin works on it, and a swipe finds nothing newer or older left.
            a.game.run("drag 200 500 600 500 10\nwait 0.3\ndrag 600 500 200 500 10\nwait 0.3");
            EXPECT_EQ(a.state()["openPicture"], std::string(c.shows)) << c.what;
            a.game.run("down 680 80\nwait 2.1\nup 680 80\nwait 0.1");
            EXPECT_EQ(a.state()["discarded"], 2) << c.what;
            EXPECT_FALSE(a.exists(a.pictures() + c.shows)) << c.what;
        } else {
            EXPECT_EQ(s["openIndex"], -1) << c.what;
            EXPECT_FALSE((*view)["visible"]) << c.what;
            EXPECT_FALSE(sprite) << c.what << ": no picture left on screen";
        }
        EXPECT_EQ(a.state()["openIndex"], -1) << c.what;
        EXPECT_TRUE(a.game.node("emptyPicture")["visible"]) << c.what;
        a.game.run("back\nwait 0.5");
        EXPECT_EQ(a.game.dump()["scene"], "HelloWorld") << c.what << ": BACK with no picture open leaves the album";
    }
}

TEST(Album, BackClosesAPictureOpenAfterItsNeighbourWasPassedOver) {
    const char* const kNewest = "Trimora_2020-05-01_09-00-00.png";
    AlbumGame a;
    for (const char* name : {kNewest, kMiddle, kOldest}) a.picture(name);
    a.openAlbum();
    a.game.run("tap " + AlbumGame::thumb(0) + "\nwait 0.1");
    fs::resize_file(a.pictures() + kMiddle, 40);
    a.game.run("down 680 80\nwait 2.1\nup 680 80\nwait 0.1");
    ASSERT_EQ(a.state()["openPicture"], kOldest);
    a.game.run("back\nwait 0.1");
    EXPECT_EQ(a.game.dump()["scene"], "Album");
    EXPECT_EQ(a.state()["openIndex"], -1);
    EXPECT_FALSE(a.game.node("pictureView")["visible"]);
}

TEST(Album, AClashInTheTrashGetsANameOfItsOwn) {
    AlbumGame a;
    a.picture(kOldest, 10);
    fs::create_directories(a.trash() + "files");
    fs::create_directories(a.trash() + "info");
    // An earlier file and its info already hold the name that the picture would get in the trash.
    std::ofstream(a.trash() + "files/" + kOldest) << "thrown away earlier";
    std::ofstream(a.trash() + "info/" + kOldest + ".trashinfo") << "[Trash Info]\n";
    a.openAlbum();
    a.game.run("tap " + AlbumGame::thumb(0) + "\nwait 0.1\ndown 680 80\nwait 2.1\nup 680 80\nwait 0.1");
    EXPECT_EQ(readAll(a.trash() + "files/" + kOldest), "thrown away earlier");
    // The number goes before the extension, so the file is still a .png, and the info file takes
    // the same new name to keep the pair together.
    EXPECT_EQ(readAll(a.trash() + "files/Trimora_2020-01-01_09-00-00.2.png").substr(1, 3), "PNG");
    EXPECT_NE(readAll(a.trash() + "info/Trimora_2020-01-01_09-00-00.2.png.trashinfo").find("Path="), std::string::npos);
}

TEST(Album, AnEmptyAlbumShowsItsFriendlyPicture) {
    AlbumGame a;
    a.openAlbum();
    json d = a.game.dump();
    EXPECT_EQ(strings(d["state"]["pictures"]), std::vector<std::string>{});
    const json* empty = headless::findNode(d["root"], "emptyPicture");
    ASSERT_TRUE(empty);
    EXPECT_TRUE((*empty)["visible"]);
    EXPECT_EQ((*empty)["image"], "Album_Empty.png");
    EXPECT_FALSE(headless::findNode(d["root"], "strip"));
}

// The node of that member name in the running scene (none: null).
engine::Node* runningNode(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (const engine::Ptr<engine::Node>& child : node->getChildren())
        if (engine::Node* found = runningNode(child.get(), name)) return found;
    return nullptr;
}

TEST(Album, TheBackButtonLiesInsideTheWindowAtBothScalesAndLeadsBack) {
    for (int scale : {1, 2}) {
        AlbumGame a(scale);
        a.openAlbum();
        json menu = a.game.node("backMenu"), button = a.game.node("backButton");
        // The item's box is in the menu's space; the menu sits at its position.
        const double left = menu["position"][0].get<double>() + button["box"][0].get<double>();
        const double bottom = menu["position"][1].get<double>() + button["box"][1].get<double>();
        const double right = left + button["box"][2].get<double>(), top = bottom + button["box"][3].get<double>();
        EXPECT_GE(left, 8) << scale;
        EXPECT_LE(right, 768 - 8) << scale;
        EXPECT_LE(top, 1024) << scale;
        EXPECT_GE(bottom, 0) << scale;
        a.game.run("tap " + std::to_string((left + right) / 2) + " " + std::to_string((bottom + top) / 2) + "\nwait 0.1");
        EXPECT_EQ(a.game.dump()["scene"], "HelloWorld") << scale;
    }
}

TEST(Album, ATapOnTheEmptyAlbumsPictureOpensCharacterSelection) {
    // Only a finger that goes down and comes up on the picture is a tap on it.
    const struct {
        const char* what;
        const char* script;
        const char* scene;
    } cases[] = {
        {"a tap on its words", "tap 384 314", "Choose_char"},
        {"a tap on the easel", "tap 384 560", "Choose_char"},
        {"a tap beside it", "tap 680 80", "Album"},
        {"a press that slides off", "down 384 314\nmove 700 80\nup 700 80", "Album"},
        {"a press from beside it that ends on it", "down 700 80\nmove 384 314\nup 384 314", "Album"},
    };
    for (const auto& c : cases) {
        AlbumGame a;
        a.openAlbum();
        a.game.run(std::string(c.script) + "\nwait 0.1");
        EXPECT_EQ(a.game.dump()["scene"], c.scene) << c.what;
    }
    // With pictures in it the album shows no such picture, and its place opens nothing.
    AlbumGame full;
    full.picture(kOldest);
    full.openAlbum();
    full.game.run("tap 384 120\nwait 0.1");
    EXPECT_EQ(full.game.dump()["scene"], "Album");
}

TEST(Album, ThumbnailsAreMadeForTheScalesPixelsAndAgainWhenTheScaleChanges) {
    AlbumGame a(2);
    // A picture as the window keeps one at scale 1.
    fs::create_directories(a.pictures());
    std::vector<uint8_t> rgba(768 * 1024 * 4, 200);
    std::optional<std::vector<uint8_t>> png = engine::encodePng(768, 1024, rgba.data(), true);
    ASSERT_TRUE(png);
    std::ofstream(a.pictures() + kOldest, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    // The thumbnail a build of one scale made: it stays as it is for such builds.
    fs::create_directories(a.thumbnails());
    std::vector<uint8_t> small(192 * 256 * 4, 90);
    std::optional<std::vector<uint8_t>> smallPng = engine::encodePng(192, 256, small.data(), true);
    ASSERT_TRUE(smallPng);
    std::ofstream(a.thumbnails() + kOldest, std::ios::binary)
        .write(reinterpret_cast<const char*>(smallPng->data()), std::streamsize(smallPng->size()));
    const std::string oneScale = readAll(a.thumbnails() + kOldest);
    a.openAlbum();
    auto pixels = [&] {
        auto* sprite = dynamic_cast<engine::Sprite*>(runningNode(engine::Director::instance().getRunningScene(), "thumbnails[0]"));
        return sprite && sprite->getTexture() ? std::vector<int>{sprite->getTexture()->width(), sprite->getTexture()->height()}
                                              : std::vector<int>{};
    };
    auto fileSize = [&](const std::string& path) {
        const std::string bytes = readAll(path);
        std::optional<engine::Image> image = engine::decodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return image ? std::vector<int>{image->width, image->height} : std::vector<int>{};
    };
    EXPECT_EQ(pixels(), (std::vector<int>{384, 512}));
    EXPECT_EQ(a.state()["thumbnailScale"], 2);
    // The frame shows it at its size in points.
    json thumb = a.game.node("thumbnails[0]");
    EXPECT_EQ(thumb["box"][2], 192);
    EXPECT_EQ(thumb["box"][3], 256);
    // Scale 2's own file: the folder itself keeps what builds of one scale read.
    EXPECT_EQ(fileSize(a.thumbnails() + "2x/" + kOldest), (std::vector<int>{384, 512}));
    EXPECT_EQ(readAll(a.thumbnails() + kOldest), oneScale);

    // The window moves to a screen of scale 1: the thumbnails in view are made again for it.
    engine::Director::instance().setContentScaleFactor(1);
    a.game.run("frames 1");
    EXPECT_EQ(pixels(), (std::vector<int>{192, 256}));
    EXPECT_EQ(a.state()["thumbnailScale"], 1);
    EXPECT_EQ(readAll(a.thumbnails() + kOldest), oneScale) << "read, not made again";
    EXPECT_EQ(a.game.node("thumbnails[0]")["box"][2], 192);
    engine::Director::instance().setContentScaleFactor(2);
    a.game.run("frames 1");
    EXPECT_EQ(pixels(), (std::vector<int>{384, 512}));

    // Thrown away, it leaves no thumbnail of either scale; one whose picture is gone is dropped.
    a.picture(kMiddle);
    a.game.run("back\nwait 0.1");
    a.game.run(a.game.tapOn("albumButton") + "\nwait 0.1");
    ASSERT_TRUE(a.exists(a.thumbnails() + "2x/" + kMiddle));
    fs::remove(a.pictures() + kMiddle);
    a.game.run("back\nwait 0.1");
    a.game.run(a.game.tapOn("albumButton") + "\nwait 0.1");
    EXPECT_FALSE(a.exists(a.thumbnails() + "2x/" + kMiddle));
    a.game.run("tap " + AlbumGame::thumb(0) + "\nwait 0.1\ndown 680 80\nwait 2.2\nup 680 80\nwait 0.1");
    ASSERT_EQ(a.state()["discarded"], 1);
    EXPECT_FALSE(a.exists(a.thumbnails() + kOldest));
    EXPECT_FALSE(a.exists(a.thumbnails() + "2x/" + kOldest));
}

TEST(Album, TheMenuButtonsBadgeCountsThePictures) {
    // Two digits is the most the badge shows: 42 becomes a 4 and a 2, while 120 is cut to two
    // nines and a plus. With no pictures the badge is hidden and has no digits.
    const struct {
        int pictures;
        bool shown;
        std::vector<std::string> digits;
    } cases[] = {
        {0, false, {}},
        {3, true, {"Album_Digit3.png"}},
        {42, true, {"Album_Digit4.png", "Album_Digit2.png"}},
        {120, true, {"Album_Digit9.png", "Album_Digit9.png", "Album_DigitPlus.png"}},
    };
    for (const auto& c : cases) {
        // A new game for each case, so the pictures of one count do not add to the next.
        AlbumGame a;
        for (int i = 0; i < c.pictures; ++i) {
            char name[64];
            // Picture 61 of a case gets hour 01 and minute 01: hours and minutes together keep 120
            // names apart and valid.
            std::snprintf(name, sizeof name, "Trimora_2020-01-01_%02d-%02d-00.png", i / 60, i % 60);
            // These bytes are no picture, so the badge's number shows that the menu counts names
            // without decoding the files.
            a.file(name, "counted by name; read only by the album");
        }
        a.toMenu();
        json badge = a.game.node("albumBadge");
        EXPECT_EQ(badge["visible"], c.shown) << c.pictures;
        std::vector<std::string> digits;
        // The digits are compared in the order of the badge's children, so a swapped pair such as
        // 24 for 42 would fail.
        for (const json& d : badge["children"]) digits.push_back(d["image"]);
        EXPECT_EQ(digits, c.digits) << c.pictures;
    }
}

}  // namespace
