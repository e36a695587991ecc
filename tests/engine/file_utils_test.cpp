#include "engine/resources/FileUtils.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/trimora-files-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        root_ = tmpl;
        saved_ = files().getSearchPaths();
    }
    void TearDown() override {
        files().setMaker({});
        files().setSearchPaths(saved_);
        fs::remove_all(root_);
    }
    static FileUtils& files() { return FileUtils::instance(); }
    void put(const std::string& rel, const std::string& content) {
        fs::create_directories(fs::path(root_ + "/" + rel).parent_path());
        std::ofstream(root_ + "/" + rel, std::ios::binary) << content;
    }
    std::string get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> entries(const std::string& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }

    std::string root_;
    std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, LooksAssetNamesUpAlongTheSearchPath) {
    put("art/hd/face.png", "hd");
    put("art/sd/face.png", "sd");
    put("art/sd/Btn Press.mp3", "click");
    put("art/sd/sub dir/strand 1.png", "strand");
    // Sits one level above both search directories. Joined to either of them, "../secret.txt"
    // would name a real file, so the empty answer expected below shows a refusal and not a mere
    // miss.
    put("art/secret.txt", "outside");
    put("elsewhere.png", "direct");
    // One directory comes without a closing slash and one with it; both must give paths with a
    // single slash before the name.
    files().setSearchPaths({root_ + "/art/hd", root_ + "/art/sd/"});

    struct Case {
        std::string name, expected;
    } cases[] = {
        {"face.png", root_ + "/art/hd/face.png"},  // the first directory wins
        {"Btn Press.mp3", root_ + "/art/sd/Btn Press.mp3"},
        {"sub dir/strand 1.png", root_ + "/art/sd/sub dir/strand 1.png"},
        {root_ + "/elsewhere.png", root_ + "/elsewhere.png"},  // a full path is kept
        {root_ + "/art/../elsewhere.png", root_ + "/art/../elsewhere.png"},
        {"../secret.txt", ""},  // never joined to a search directory
        {"sub dir/../../secret.txt", ""},
        {root_ + "/nothing.png", ""},
        {"nothing.png", ""},
        {"sub dir", ""},  // a directory is not a file
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files().fullPathForFilename(c.name), c.expected) << c.name;
        // Must agree with the lookup above: true for just those names that resolve to a path.
        EXPECT_EQ(files().isFileExist(c.name), !c.expected.empty()) << c.name;
    }
}

TEST_F(FileUtilsTest, ReadsBinaryFilesWhole) {
    // The length of 4 is given because the zero byte would otherwise end the string after "a".
    std::string content("a\0b\xff", 4);
    // Makes 200004 bytes in all, so a read that stops at a zero byte or after a small block is
    // noticed.
    content += std::string(200000, 'x');
    put("data.bin", content);
    files().setSearchPaths({root_});

    auto bytes = files().readFile("data.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    // The full path has to give the same bytes as the name found along the search path.
    EXPECT_EQ(files().readFile(root_ + "/data.bin"), bytes);
    EXPECT_FALSE(files().readFile("absent.bin"));
}

// A file larger than anything the game keeps is not read into memory: a sparse one of a few
// GB would freeze the game for seconds, or run it out of memory.
TEST_F(FileUtilsTest, AFileLargerThanTheBoundIsNotRead) {
    put("huge.png", "");
    fs::resize_file(root_ + "/huge.png", FileUtils::kMostBytesRead + 1);
    std::string why;
    EXPECT_FALSE(files().readFile(root_ + "/huge.png", &why));
    EXPECT_EQ(why, "it is 67108865 bytes, more than the 64 MB a file of the game's can be");
    fs::resize_file(root_ + "/huge.png", 3ull << 30);
    EXPECT_FALSE(files().readFile(root_ + "/huge.png"));
    put("small.png", "ok");
    EXPECT_EQ(files().readFile(root_ + "/small.png", &why), std::vector<uint8_t>({'o', 'k'}));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithASlash) {
    // Neither "data" nor "nested" exists yet, so both levels have to be made.
    files().setWritablePath(root_ + "/data/nested");
    EXPECT_EQ(files().getWritablePath(), root_ + "/data/nested/");
    EXPECT_TRUE(fs::is_directory(root_ + "/data/nested"));
    // A path that already ends with a slash must not get a second one.
    files().setWritablePath(root_ + "/data/");
    EXPECT_EQ(files().getWritablePath(), root_ + "/data/");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    std::string path = root_ + "/Image_Save.png";
    put("Image_Save.png", "old");
    std::string error;
    ASSERT_TRUE(files().writeFileAtomically(path, "new content", 11, &error)) << error;
    EXPECT_EQ(get(path), "new content");
    EXPECT_EQ(entries(root_), std::vector<std::string>{"Image_Save.png"});
}

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    std::string path = root_ + "/UserDefault.json";
    put("UserDefault.json", "old content");
    std::string big(64 * 1024, 'n');
    std::string error;
    {
        // 64 KiB against a limit of 4096 bytes: the write begins and then fails. The braces end
        // the limit before the checks, as its destructor puts the old one back.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(files().writeFileAtomically(path, big.data(), big.size(), &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(get(path), "old content");
    EXPECT_EQ(entries(root_), std::vector<std::string>{"UserDefault.json"});

    // Here the failure comes from a missing parent directory, which is not made for the caller,
    // and the message has to name the file.
    EXPECT_FALSE(files().writeFileAtomically(root_ + "/no/such/dir/x.json", "x", 1, &error));
    EXPECT_NE(error.find("x.json"), std::string::npos) << error;
}

// The browser keeps its files in memory and copies them to lasting storage when told of a
// write: it must hear of every file put in place, with the file already whole, and of nothing
// that failed.
TEST_F(FileUtilsTest, WriteListenerHearsOfEachFilePutInPlaceOnly) {
    std::vector<std::pair<std::string, std::string>> heard;  // path, its content when heard
    // Reads the file while the write is still being reported, so the recorded content proves that
    // the file was whole by then and not only after the call returned.
    files().setWriteListener([&](const std::string& path) { heard.emplace_back(path, get(path)); });
    std::string path = root_ + "/UserDefault.json";
    std::string error;
    ASSERT_TRUE(files().writeFileAtomically(path, "{}", 2, &error)) << error;
    EXPECT_FALSE(files().writeFileAtomically(root_ + "/no/such/dir/x.json", "x", 1, &error));
    {
        std::string big(64 * 1024, 'n');
        FileSizeLimit limit(4096);
        EXPECT_FALSE(files().writeFileAtomically(path, big.data(), big.size(), &error));
    }
    // The listener refers to locals of this test, so it must be taken off before they go. The
    // write that follows shows that saving works without one and adds nothing to the list.
    files().setWriteListener(nullptr);
    EXPECT_TRUE(files().writeFileAtomically(path, "[]", 2, &error));
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, std::string>>{{path, "{}"}}));
}

TEST_F(FileUtilsTest, SettingTheDataDirectoryRemovesOnlyTemporariesOfCutOffWrites) {
    const std::vector<std::string> kept = {
        ".bashrc.backup", ".notes.partial-abc", "notes.partial-abcdef", ".partial-abcdef",
        "notes.txt", "Image_Save.png",
    };
    for (const auto& name : kept) put("data/" + name, "x");
    // Cut off long enough ago that no running write can own them.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(11);
    for (const char* name : {".UserDefault.json.partial-a1B2c3", ".Image_Save.png.partial-ZZ9zz9"}) {
        put(std::string("data/") + name, "half");
        fs::last_write_time(root_ + "/data/" + name, longAgo);
    }
    // Young: another copy of the game may be writing it right now.
    put("data/.UserDefault.json.partial-Yo9ng1", "being written");
    fs::last_write_time(root_ + "/data/.UserDefault.json.partial-Yo9ng1",
                        fs::file_time_type::clock::now() - std::chrono::minutes(9));
    fs::create_directories(root_ + "/data/.dir.partial-abcdef");  // not a file: left alone

    files().setWritablePath(root_ + "/data");
    auto left = entries(root_ + "/data");
    std::sort(left.begin(), left.end());
    auto expected = kept;
    expected.push_back(".dir.partial-abcdef");
    expected.push_back(".UserDefault.json.partial-Yo9ng1");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

// A second copy of the game, started (again and again) while the first saves in a loop, takes
// none of the first one's temporaries from under it: every save lands.
TEST_F(FileUtilsTest, ASecondCopyStartedDuringSavesBreaksNoneOfThem) {
    const std::string data = root_ + "/data/";
    fs::create_directories(data);
    put("empty.txt", "");
    const std::vector<uint8_t> bytes(512 * 1024, 7);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        close(ready[0]);
        int failed = 0;
        for (int i = 0; i < 400; ++i) {
            if (!files().writeFileAtomically(data + "UserDefault.json", bytes.data(), bytes.size())) ++failed;
            if (i == 0) close(ready[1]);  // the loop is under way
        }
        _exit(std::min(failed, 100));
    }
    close(ready[1]);
    char c;
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    int starts = 0, status = 0;
    while (waitpid(saver, &status, WNOHANG) == 0) {
        const std::string copy = std::string(TRIMORA_BINARY) + " --headless --script " + root_ +
                                 "/empty.txt --data " + data + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(copy.c_str()), 0);
        ++starts;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves failed while " << starts << " second copies started";
    EXPECT_GT(starts, 0);
}

// A rename puts the new file in place of whatever has the name, a device node or a pipe
// included: only a regular file (or nothing) is replaced.
TEST_F(FileUtilsTest, AtomicWriteReplacesOnlyARegularFile) {
    const std::string fifo = root_ + "/pipe", dir = root_ + "/folder";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directories(dir);
    for (const std::string& path : {fifo, dir}) {
        std::string error;
        EXPECT_FALSE(files().writeFileAtomically(path, "png", 3, &error)) << path;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(dir));
    // Shows that the new file was not moved into the folder either.
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(entries(root_).size(), 2u);  // no temporary left beside them
}

// Names that come from files (a particle file's image) resolve along the search path only.
TEST_F(FileUtilsTest, AssetPathStaysInsideTheSearchDirectories) {
    put("assets/inside.png", "in");
    put("outside.png", "out");
    files().setSearchPaths({root_ + "/assets"});
    EXPECT_EQ(files().assetPath("inside.png"), root_ + "/assets/inside.png");
    // A full path is refused here although the file exists and fullPathForFilename would accept
    // it.
    for (const std::string& name : {std::string("../outside.png"), root_ + "/outside.png",
                                    std::string("sub/../../outside.png"), std::string("missing.png")})
        EXPECT_EQ(files().assetPath(name), "") << name;
}

// A maker stands in for files along the search path that are not there; a file on disk, a name
// that leaves the search directories and a path elsewhere are never its.
TEST_F(FileUtilsTest, AMakerMakesOnlyMissingFilesAlongTheSearchPath) {
    put("assets/real.png", "on disk");
    put("assets/sub/kept.png", "kept");
    put("outside/made.png", "outside");
    files().setSearchPaths({root_ + "/assets"});
    std::vector<std::string> asked;
    files().setMaker({[&](const std::string& path) {
                          asked.push_back(path);
                          return path.ends_with("made.png") || path.ends_with("real.png") || path.ends_with("broken.png");
                      },
                      [](const std::string& path, std::string* error) -> std::optional<std::vector<uint8_t>> {
                          if (path.ends_with("broken.png")) {
                              *error = "the shapes do not decode";
                              return std::nullopt;
                          }
                          return std::vector<uint8_t>{'m', 'a', 'd', 'e'};
                      }});
    struct Case {
        std::string name, path, bytes;
    } cases[] = {
        {"made.png", root_ + "/assets/made.png", "made"},
        {root_ + "/assets/made.png", root_ + "/assets/made.png", "made"},  // its full path too
        {"sub/made.png", root_ + "/assets/sub/made.png", "made"},
        {"real.png", root_ + "/assets/real.png", "on disk"},  // a file on disk wins
        {"sub/kept.png", root_ + "/assets/sub/kept.png", "kept"},
        {"../outside/made.png", "", ""},  // never joined to a search directory, nor made
        {root_ + "/elsewhere/made.png", "", ""},
        {"sub/../../elsewhere/made.png", "", ""},
        {"other.png", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files().fullPathForFilename(c.name), c.path) << c.name;
        std::optional<std::vector<uint8_t>> bytes = files().readFile(c.name);
        EXPECT_EQ(bytes ? std::string(bytes->begin(), bytes->end()) : "", c.bytes) << c.name;
    }
    EXPECT_EQ(files().assetPath("made.png"), root_ + "/assets/made.png");
    EXPECT_EQ(files().assetPath("../outside/made.png"), "");
    for (const std::string& path : asked) EXPECT_TRUE(path.starts_with(root_ + "/assets/")) << path;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), root_ + "/assets/real.png"), 0);

    std::string error;
    EXPECT_TRUE(files().isFileExist("broken.png"));
    EXPECT_FALSE(files().readFile("broken.png", &error));
    EXPECT_EQ(error, "the shapes do not decode");

    files().setMaker({});
    EXPECT_FALSE(files().isFileExist("made.png"));
}

}  // namespace
