/*
 * Tests how pictures are kept in the player's folder, listed by name, thrown away and given
 * thumbnails, and how images are shrunk. The gallery is one shared object, so the fixture points
 * it at a new temporary directory before each test and resets its hooks afterwards. Its clock
 * stands still in UTC, which makes the file names predictable and puts the pictures of a test into
 * one second. Calling setLocation or setThumbnailDirectory again plays the part of the next start,
 * since that is when leftover temporaries are cleared. Failures are checked by the returned path,
 * the error text and the number of log lines.
 */
#include "engine/resources/Gallery.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageShrink.h"
#include "tests/engine/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using engine::Gallery;

// 2026-12-23 10:26:00 UTC.
constexpr std::time_t kMoment = 1798021560;

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char tmpl[] = "/tmp/trimora-gallery-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        root_ = tmpl;
        // This folder is not created here: keep makes it when needed, and tests that put files
        // there beforehand create it themselves.
        dir_ = root_ + "/Pictures/Trimora/";
        // The value is copied because the pointer may not survive the setenv below. The flag tells
        // an unset variable from an empty one, so TearDown can restore either.
        if (const char* tz = std::getenv("TZ")) oldTz_ = tz, hadTz_ = true;
        setenv("TZ", "UTC", 1);
        // Makes the C library read the changed TZ, so that the names come out in UTC on a machine
        // in another time zone.
        tzset();
        gallery().setLocation(dir_, "Trimora");
        gallery().setClock([] { return kMoment; });
        gallery().setThumbnailDirectory(root_ + "/data/Thumbnails/");
        fs::create_directories(root_ + "/data");
        // Done last, because tests count the gallery's log lines exactly.
        engine::Log::instance().clear();
    }
    void TearDown() override {
        // The gallery outlives the test, so its folders, clock and hooks are put back; the hooks
        // may refer to locals of a test that has ended.
        gallery().setLocation("", "Trimora");
        gallery().setClock(nullptr);
        gallery().setCommit(nullptr);
        gallery().setDiscard(nullptr);
        gallery().setThumbnailDirectory("");
        gallery().setThumbnailScale(1);
        if (hadTz_) setenv("TZ", oldTz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        fs::remove_all(root_);
    }
    static Gallery& gallery() { return Gallery::instance(); }
    static std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
    // Gives an empty string for a file that is not there.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        // With an error code a missing folder gives an empty list and no exception, which the
        // tests of failed writes rely on. Hidden names are listed too, so a forgotten temporary
        // shows up.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir_, ec)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> galleryLog() {
        std::vector<std::string> out;
        for (const auto& l : engine::Log::instance().lines())
            if (l.tag == "Gallery") out.push_back(l.text);
        return out;
    }

    std::string root_, dir_, oldTz_;
    bool hadTz_ = false;
};

TEST_F(GalleryTest, PicturesOfOneSecondGetNamesOfTheirOwnAndNothingIsReplaced) {
    // A picture from an earlier session already holds the second's first name.
    fs::create_directories(dir_);
    std::ofstream(dir_ + "Trimora_2026-12-23_10-26-00.png") << "earlier";

    std::string first = gallery().keep(bytes("first"));
    std::string second = gallery().keep(bytes("second"));
    // The plain name is taken, so the numbers start at _2; the picture after it finds that taken
    // as well and gets _3.
    EXPECT_EQ(first, dir_ + "Trimora_2026-12-23_10-26-00_2.png");
    EXPECT_EQ(second, dir_ + "Trimora_2026-12-23_10-26-00_3.png");
    EXPECT_EQ(read(dir_ + "Trimora_2026-12-23_10-26-00.png"), "earlier");
    EXPECT_EQ(read(first), "first");
    EXPECT_EQ(read(second), "second");
    // No temporary left beside them.
    EXPECT_EQ(entries(), (std::vector<std::string>{"Trimora_2026-12-23_10-26-00.png",
                                                   "Trimora_2026-12-23_10-26-00_2.png",
                                                   "Trimora_2026-12-23_10-26-00_3.png"}));
    // The mode is 0644: programs of other users can read the picture, but only its owner can
    // change it.
    EXPECT_EQ(fs::status(first).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    // The next second starts again at the plain name.
    gallery().setClock([] { return kMoment + 61; });
    // 61 seconds after 10:26:00 is 10:27:01, a second without pictures so far.
    EXPECT_EQ(gallery().keep(bytes("later")), dir_ + "Trimora_2026-12-23_10-27-01.png");
}

// The browser copies files to lasting storage when it hears of them: a kept picture is heard of
// once it is whole under its own name, and one that could not be kept is not heard of.
TEST_F(GalleryTest, TheWriteListenerHearsOfEachPictureKept) {
    // The content is read at the moment of the call, so a listener called before the file was
    // whole would leave a shorter text here.
    std::vector<std::pair<std::string, std::string>> heard;  // path, its content when heard
    engine::FileUtils::instance().setWriteListener(
        [&](const std::string& path) { heard.emplace_back(path, read(path)); });
    const std::string kept = gallery().keep(bytes("picture"));
    {
        FileSizeLimit limit(4096);
        EXPECT_EQ(gallery().keep(bytes(std::string(256 * 1024, 'p'))), "");
    }
    // The listener writes to a local and TearDown does not reset it, so it is removed here before
    // the local goes.
    engine::FileUtils::instance().setWriteListener(nullptr);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, std::string>>{{kept, "picture"}}));
}

TEST_F(GalleryTest, AFailedWriteLeavesNoPartialFileAndIsLogged) {
    std::string big(256 * 1024, 'p');
    std::string error;
    // Declared outside the block, so that the limit is lifted again before the checks below run.
    std::string kept;
    {
        FileSizeLimit limit(4096);  // the disk fills up mid-write
        kept = gallery().keep(bytes(big), &error);
    }
    EXPECT_EQ(kept, "");
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(entries(), std::vector<std::string>{});
    std::vector<std::string> lines = galleryLog();
    // One failure makes one line, however many steps of the write were undone.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot keep the picture"), std::string::npos) << lines[0];

    // The folder works again once there is room.
    EXPECT_EQ(gallery().keep(bytes(big)), dir_ + "Trimora_2026-12-23_10-26-00.png");
}

TEST_F(GalleryTest, AFolderThatCannotBeMadeOrNoFolderAtAllKeepsNothing) {
    struct Case {
        const char* what;
        std::string dir;
    } cases[] = {
        {"a file where the folder should be", root_ + "/Pictures"},
        {"no pictures folder", ""},
    };
    // A plain file with the name of the parent folder makes it impossible to create the Trimora
    // folder beneath it.
    std::ofstream(root_ + "/Pictures") << "not a folder";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::instance().clear();
        // An empty directory stays empty here; adding the name to it would give /Trimora, a folder
        // at the root.
        gallery().setLocation(c.dir.empty() ? "" : c.dir + "/Trimora", "Trimora");
        std::string error;
        EXPECT_EQ(gallery().keep(bytes("picture"), &error), "");
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(galleryLog().size(), 1u);
    }
    EXPECT_EQ(read(root_ + "/Pictures"), "not a folder");
}

TEST_F(GalleryTest, KeepsACopyOfAFileAndReportsAMissingOne) {
    std::ofstream(root_ + "/Image_Save.png", std::ios::binary) << "the menu";
    std::string kept = gallery().keepCopyOf(root_ + "/Image_Save.png");
    EXPECT_EQ(read(kept), "the menu");
    EXPECT_EQ(read(root_ + "/Image_Save.png"), "the menu");

    engine::Log::instance().clear();
    EXPECT_EQ(gallery().keepCopyOf(root_ + "/missing.png"), "");
    EXPECT_EQ(galleryLog().size(), 1u);
    // The one entry is the copy made above: the failed copy added nothing.
    EXPECT_EQ(entries().size(), 1u);
}

// A storage behind the files (the browser's) answers each new picture later: the picture counts
// as kept only once it is taken, and a refused one is gone again, with the gallery's log line.
TEST_F(GalleryTest, APictureIsKeptOnlyWhenTheStorageBehindTheFilesTakesIt) {
    std::vector<std::pair<std::string, Gallery::Answer>> asked;
    // The answers are stored and not called, which leaves both pictures waiting until the test
    // decides.
    gallery().setCommit([&](const std::string& path, Gallery::Answer answer) { asked.emplace_back(path, answer); });
    std::vector<std::pair<std::string, std::string>> told;  // path, error
    auto done = [&](const std::string& path, const std::string& error) { told.emplace_back(path, error); };

    gallery().keep(bytes("refused"), done);
    // The first picture is still undecided but its file holds the plain name, so this one gets _2.
    gallery().keep(bytes("taken"), done);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(told.empty()) << "told before the storage answered";
    EXPECT_TRUE(galleryLog().empty());

    // A text refuses the picture and an empty one accepts it. The caller is then told an empty
    // path with the error, or the path with an empty error.
    asked[0].second("the browser's storage is full");
    asked[1].second("");
    gallery().setCommit(nullptr);
    const std::string second = dir_ + "Trimora_2026-12-23_10-26-00_2.png";
    EXPECT_EQ(told, (std::vector<std::pair<std::string, std::string>>{{"", "the browser's storage is full"}, {second, ""}}));
    // The refused picture's file is gone, and the one that was taken keeps its number.
    EXPECT_EQ(entries(), std::vector<std::string>{"Trimora_2026-12-23_10-26-00_2.png"});
    EXPECT_EQ(read(second), "taken");
    std::vector<std::string> lines = galleryLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("cannot keep the picture: the browser's storage is full"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("kept"), std::string::npos) << lines[1];

    // Without such a storage the answer comes before keep returns; a failed write answers too.
    told.clear();
    gallery().keepCopyOf(second, done);
    gallery().keepCopyOf(root_ + "/missing.png", done);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(read(told[0].first), "taken");
    EXPECT_EQ(told[1].first, "");
    EXPECT_NE(told[1].second.find("cannot read"), std::string::npos) << told[1].second;
}

}  // namespace

// A keep killed mid-write leaves its temporary in the player's folder: the next start clears
// it, but only the game's own and only one older than a keep in progress could be.
TEST_F(GalleryTest, TheNextStartClearsOnlyOurOwnStaleTemporaries) {
    fs::create_directories(dir_);
    auto put = [&](const std::string& name, bool stale) {
        std::ofstream(dir_ + name) << "half";
        // One hour is far older than a write in progress would be; without this the file counts as
        // just written.
        if (stale) fs::last_write_time(dir_ + name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    put(".Trimora.partial-a1B2c3", true);        // a killed keep: removed
    put(".Trimora.partial-Zz9zz9", false);       // another copy's keep in progress: kept
    put(".Holiday.partial-a1B2c3", true);        // another program's: kept
    put(".Trimora.partial-a1B2", true);          // not our shape: kept
    put("Trimora_2026-12-23_10-26-00.png", true);  // a picture: kept
    // SetUp made the same call before these files existed, so this second one is what finds them.
    gallery().setLocation(dir_, "Trimora");
    EXPECT_EQ(entries(), (std::vector<std::string>{".Holiday.partial-a1B2c3", ".Trimora.partial-Zz9zz9",
                                                   ".Trimora.partial-a1B2", "Trimora_2026-12-23_10-26-00.png"}));
}

namespace {

TEST_F(GalleryTest, KnowsItsOwnPictureNames) {
    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {"Trimora_2026-12-23_10-26-00.png", true},
        {"Trimora_2026-12-23_10-26-00_2.png", true},
        {"Trimora_2026-12-23_10-26-00_1000.png", true},
        {"Trimora_2026-12-23_10-26-00_1.png", false},  // the first of a second has no number
        {"Trimora_2026-12-23_10-26-00_02.png", false},
        {"Trimora_2026-12-23_10-26-00_1001.png", false},
        {"Trimora_2026-12-23_10-26-00_.png", false},
        {"Trimora_2026-12-23_10-26-00.PNG", false},
        {"Trimora_2026-12-23_10-26-00.png.part", false},
        {"Trimora_2026-12-23_10-26.png", false},
        {"Trimora_2026-1a-23_10-26-00.png", false},
        {"../Trimora_2026-12-23_10-26-00.png", false},
        {"Trimora_2026-12-23_10-26-00/../x.png", false},
        {".Trimora.partial-abcdef", false},
        {"Other_2026-12-23_10-26-00.png", false},
        {"", false},
    };
    // The number after the second runs from 2 to 1000 without leading zeros, so _2 and _1000 pass
    // while _1, _02 and _1001 do not. A name with a path in it is refused, which keeps callers
    // inside the folder.
    for (const auto& c : cases) EXPECT_EQ(gallery().isPictureName(c.name), c.ours) << c.name;
}

TEST_F(GalleryTest, ThrowsAwayOnlyAListedPictureAndItsThumbnail) {
    std::vector<std::string> handed;
    std::string answer;
    // Stands in for the trash: with an empty answer it removes the file and reports success,
    // otherwise it leaves the file and reports the answer as the error.
    gallery().setDiscard([&](const std::string& path, Gallery::Answer reply) {
        handed.push_back(path);
        if (answer.empty()) fs::remove(path);
        reply(answer);
    });
    fs::create_directories(dir_);
    std::ofstream(dir_ + "Trimora_2026-12-23_10-26-00.png") << "ours";
    std::ofstream(root_ + "/outside.png") << "not ours";
    // The link has a proper picture name, so the name check alone would let it through; it is
    // refused because it is not a picture file of the folder itself.
    fs::create_symlink(root_ + "/outside.png", dir_ + "Trimora_2026-12-24_10-26-00.png");
    fs::create_directories(root_ + "/data/Thumbnails");
    std::ofstream(root_ + "/data/Thumbnails/Trimora_2026-12-23_10-26-00.png") << "thumb";

    std::vector<std::string> results;
    auto done = [&](const std::string& path, const std::string&) { results.push_back(path); };
    // In order: a path out of the folder, the link, a good name with no file, and a good name
    // followed by a path.
    for (const char* stray : {"../outside.png", "Trimora_2026-12-24_10-26-00.png", "Trimora_2026-12-25_10-26-00.png",
                              "Trimora_2026-12-23_10-26-00.png/.."})
        gallery().discard(stray, done);
    EXPECT_EQ(handed, std::vector<std::string>{}) << "nothing but a listed picture reaches the trash";
    EXPECT_TRUE(fs::exists(root_ + "/outside.png"));

    answer = "the trash is full";
    gallery().discard("Trimora_2026-12-23_10-26-00.png", done);
    EXPECT_TRUE(fs::exists(dir_ + "Trimora_2026-12-23_10-26-00.png"));
    EXPECT_TRUE(fs::exists(root_ + "/data/Thumbnails/Trimora_2026-12-23_10-26-00.png")) << "kept while the picture is";

    answer.clear();
    gallery().discard("Trimora_2026-12-23_10-26-00.png", done);
    // The same picture was handed over twice, once when the trash refused it and once when it took
    // it.
    EXPECT_EQ(handed, (std::vector<std::string>{dir_ + "Trimora_2026-12-23_10-26-00.png",
                                                dir_ + "Trimora_2026-12-23_10-26-00.png"}));
    EXPECT_FALSE(fs::exists(root_ + "/data/Thumbnails/Trimora_2026-12-23_10-26-00.png"));
    // Five empty paths come first, four for the strays and one for the full trash; the path itself
    // is reported only when the picture is gone.
    EXPECT_EQ(results, (std::vector<std::string>{"", "", "", "", "", dir_ + "Trimora_2026-12-23_10-26-00.png"}));
}

TEST_F(GalleryTest, AKeptPictureGetsItsThumbnailInTheGamesDataOnly) {
    // A thumbnail needs a picture that decodes, so this test encodes a real one where others keep
    // a few letters.
    std::vector<uint8_t> rgba(768 * 1024 * 4, 255);
    std::optional<std::vector<uint8_t>> png = engine::encodePng(768, 1024, rgba.data(), false);
    ASSERT_TRUE(png);
    const std::string kept = gallery().keep(*png);
    ASSERT_FALSE(kept.empty());
    const std::string name = kept.substr(dir_.size());
    // The picture is alone in the player's folder, so the thumbnail was not written beside it.
    EXPECT_EQ(entries(), std::vector<std::string>{name});
    EXPECT_TRUE(gallery().hasThumbnail(name));
    std::optional<engine::Image> thumb = gallery().thumbnail(name);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width, Gallery::kThumbnailWidth);
    EXPECT_EQ(thumb->height, Gallery::kThumbnailHeight);
}

TEST_F(GalleryTest, EachScaleHasThumbnailsOfItsPixelsInAFolderOfItsOwn) {
    std::vector<uint8_t> rgba(768 * 1024 * 4, 255);
    std::optional<std::vector<uint8_t>> png = engine::encodePng(768, 1024, rgba.data(), false);
    ASSERT_TRUE(png);
    const std::string thumbs = root_ + "/data/Thumbnails/";
    // A missing image becomes an empty list, so a failed check prints a difference and does not
    // read an absent value.
    auto size = [](const std::optional<engine::Image>& image) {
        return image ? std::vector<int>{image->width, image->height} : std::vector<int>{};
    };
    gallery().setThumbnailScale(2);
    const std::string name = gallery().keep(*png).substr(dir_.size());
    ASSERT_FALSE(name.empty());
    // Kept at scale 2: its thumbnail is made for it, beside none of scale 1.
    EXPECT_TRUE(fs::exists(thumbs + "2x/" + name));
    EXPECT_FALSE(fs::exists(thumbs + name));
    EXPECT_EQ(size(gallery().thumbnail(name)), (std::vector<int>{384, 512}));
    gallery().setThumbnailScale(1);
    // A thumbnail of the other scale does not count. Asking for it on the next line makes it from
    // the kept picture, at 192 x 256, and from then on it is there.
    EXPECT_FALSE(gallery().hasThumbnail(name));
    EXPECT_EQ(size(gallery().thumbnail(name)), (std::vector<int>{192, 256}));
    EXPECT_TRUE(gallery().hasThumbnail(name));
    // A cut-off write in either folder is cleared at the next start; a picture gone takes
    // the thumbnails of both scales with it.
    std::ofstream(thumbs + "2x/.x.partial-a1B2c3") << "half";
    fs::last_write_time(thumbs + "2x/.x.partial-a1B2c3", fs::file_time_type::clock::now() - std::chrono::hours(1));
    gallery().setThumbnailDirectory(thumbs);
    EXPECT_FALSE(fs::exists(thumbs + "2x/.x.partial-a1B2c3"));
    // The argument names the pictures that still exist. With none left, the thumbnails in both
    // folders are stale.
    gallery().dropStaleThumbnails({});
    EXPECT_FALSE(fs::exists(thumbs + name));
    EXPECT_FALSE(fs::exists(thumbs + "2x/" + name));
}

TEST_F(GalleryTest, TheNextStartClearsStaleTemporariesOfThumbnailsToo) {
    const std::string thumbs = root_ + "/data/Thumbnails/";
    // SetUp creates only the data folder above this one.
    fs::create_directories(thumbs);
    auto put = [&](const std::string& name, bool stale) {
        std::ofstream(thumbs + name) << "half";
        if (stale) fs::last_write_time(thumbs + name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    put(".Trimora_2026-12-23_10-26-00.png.partial-a1B2c3", true);   // a cut-off write: removed
    put(".Trimora_2026-12-23_10-26-01.png.partial-Zz9zz9", false);  // one being written: kept
    put("Trimora_2026-12-23_10-26-00.png", true);                   // a thumbnail: kept
    // Clears by age and shape of the name: the old temporary goes, the young one may belong to a
    // running copy and stays.
    gallery().setThumbnailDirectory(thumbs);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(thumbs)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".Trimora_2026-12-23_10-26-01.png.partial-Zz9zz9",
                                              "Trimora_2026-12-23_10-26-00.png"}));
}

TEST(ImageShrink, AveragesTheCoveredPixelsAndKeepsTheProportions) {
    // Each output pixel covers a block of 2 x 2. On the left that is 0, 255, 255 and 0, an average
    // of 127.5 that is rounded up to 128. The picture is twice as wide as high, so it fits the 2 x
    // 2 box as 2 x 1.
    engine::Image four{4, 2, {}};
    // Left half: black and white pixels; right half: all 200 grey.
    for (uint8_t v : {0, 255, 200, 200, 255, 0, 200, 200}) four.rgba.insert(four.rgba.end(), {v, v, v, 255});
    engine::Image two = engine::shrinkToFit(four, 2, 2);
    ASSERT_EQ(two.width, 2);
    ASSERT_EQ(two.height, 1);
    EXPECT_EQ(two.rgba, (std::vector<uint8_t>{128, 128, 128, 255, 200, 200, 200, 255}));

    const struct {
        // For 2000 x 10 the height comes to 10 * 192 / 2000 = 0.96 and must end as 1, not 0. The
        // last size already fits and is not enlarged.
        int w, h, maxW, maxH, outW, outH;
    } sizes[] = {{1536, 2048, 192, 256, 192, 256}, {768, 1024, 192, 256, 192, 256}, {2000, 10, 192, 256, 192, 1},
                 {100, 100, 192, 256, 100, 100}};
    for (const auto& s : sizes) {
        engine::Image big{s.w, s.h, std::vector<uint8_t>(size_t(s.w) * size_t(s.h) * 4, 9)};
        engine::Image small = engine::shrinkToFit(big, s.maxW, s.maxH);
        EXPECT_EQ(small.width, s.outW) << s.w << "x" << s.h;
        EXPECT_EQ(small.height, s.outH) << s.w << "x" << s.h;
        EXPECT_EQ(small.rgba.size(), size_t(s.outW) * size_t(s.outH) * 4);
    }
}

}  // namespace
