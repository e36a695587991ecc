// The desktop's trash: where a thrown-away file goes and what its .trashinfo says, and what
// happens when the trash cannot take it (the file stays where it was).
#include "platform/common/Trash.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <sys/mount.h>

#include "file_modes_hold.h"
#include "tests/engine/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison rather than an error here.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class TrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/trimora-trash-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        root_ = tmpl;
        fs::create_directories(root_ + "/my pictures");
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string root_;
};

TEST_F(TrashTest, MovesTheFileAndSaysWhereItCameFromAndWhen) {
    const std::string path = root_ + "/my pictures/Trimora_1.png";
    std::ofstream(path) << "picture";
    // 2026-12-23 10:26:00 UTC, read in local time as file managers do.
    setenv("TZ", "UTC", 1);
    // The C library takes up the changed TZ here; the same pair of calls after the move puts local
    // time back for later tests.
    tzset();
    // An empty string means the file was moved; on failure the string is not empty.
    EXPECT_EQ(platform::moveToTrash(path, root_ + "/Trash", 1798021560), "");
    unsetenv("TZ");
    tzset();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(readAll(root_ + "/Trash/files/Trimora_1.png"), "picture");
    EXPECT_EQ(readAll(root_ + "/Trash/info/Trimora_1.png.trashinfo"),
              "[Trash Info]\nPath=" + platform::trashInfoPath(path) + "\nDeletionDate=2026-12-23T10:26:00\n");
    // The mask leaves just the permission bits, which must be 0700: the owner and nobody else.
    EXPECT_EQ(fs::status(root_ + "/Trash").permissions() & fs::perms::all, fs::perms::owner_all);
}

// A fresh home may have no ~/.local/share yet.
TEST_F(TrashTest, MakesTheFoldersAboveTheTrash) {
    const std::string path = root_ + "/my pictures/Trimora_1.png";
    std::ofstream(path) << "picture";
    EXPECT_EQ(platform::moveToTrash(path, root_ + "/home/.local/share/Trash", 0), "");
    EXPECT_EQ(readAll(root_ + "/home/.local/share/Trash/files/Trimora_1.png"), "picture");
    EXPECT_EQ(fs::status(root_ + "/home/.local").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(TrashTest, WritesThePathAsTheTrashInfoWantsIt) {
    // Escaping goes byte by byte over the UTF-8, so "ä" becomes %C3%A4 and a literal percent sign
    // becomes %25, while slashes and the tilde stay.
    EXPECT_EQ(platform::trashInfoPath("/home/a b/100%/Bärte~1.png"), "/home/a%20b/100%25/B%C3%A4rte~1.png");
    EXPECT_EQ(platform::trashInfoPath("/x/Trimora_2026-12-23_10-26-00_2.png"), "/x/Trimora_2026-12-23_10-26-00_2.png");
}

TEST_F(TrashTest, ATrashThatCannotTakeItLeavesTheFileWhereItWas) {
    const std::string path = root_ + "/my pictures/Trimora_1.png";
    std::ofstream(path) << "picture";
    std::ofstream(root_ + "/NotAFolder") << "a file where the trash would be";
    EXPECT_NE(platform::moveToTrash(path, root_ + "/NotAFolder", 0), "");
    EXPECT_NE(platform::moveToTrash(path, "", 0), "");
    EXPECT_NE(platform::moveToTrash("relative.png", root_ + "/Trash", 0), "");
    EXPECT_EQ(readAll(path), "picture");
    // The trash folder itself is usable here; it is the source that does not exist.
    EXPECT_EQ(platform::moveToTrash(root_ + "/my pictures/missing.png", root_ + "/Trash", 0).empty(), false);
    EXPECT_FALSE(fs::exists(root_ + "/Trash/info/missing.png.trashinfo")) << "no info left for a file that never came";
}

TEST_F(TrashTest, APictureThatCannotLeaveItsFolderStaysThereAloneAndTheTrashSaysWhy) {
    // A folder the player may not write to, on the trash's own file system: the picture can be
    // linked into the trash but not taken out of its folder.
    const std::string folder = root_ + "/my pictures";
    const std::string path = folder + "/Trimora_1.png";
    std::ofstream(path) << "picture";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::string why;
    {
        FileModesHold modes;
        why = platform::moveToTrash(path, root_ + "/Trash", 0);
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_NE(why.find("Permission denied"), std::string::npos) << why;
    EXPECT_EQ(readAll(path), "picture");
    EXPECT_EQ(fs::hard_link_count(path), 1u) << "no second name of it is left in the trash";
    EXPECT_FALSE(fs::exists(root_ + "/Trash/files/Trimora_1.png"));
    EXPECT_FALSE(fs::exists(root_ + "/Trash/info/Trimora_1.png.trashinfo"));
}

// A trash on a disk that is full says so: on another file system than the picture (a small
// memory file system, which root can make here), and on the same one (a size limit stands in
// for the full disk, for any user).
TEST_F(TrashTest, ATrashThatIsFullSaysWhy) {
    const std::string path = root_ + "/my pictures/Trimora_1.png";
    const std::string small = root_ + "/small";
    fs::create_directories(small);
    const bool mounted = ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") == 0;
    const struct {
        const char* what;
        std::string trash;
        size_t picture;      // bytes
        size_t filler;       // bytes put in the trash's file system first
        long limit;          // a file size limit, or -1
        std::string starts;  // of the answer
        std::string reason;
    } cases[] = {
        {"across, the picture does not fit", small + "/Trash", 200000, 0, -1, "cannot copy it into the trash: ",
         "No space left on device"},
        {"across, not even its info fits", small + "/Trash", 1000, 65536, -1,
         "cannot write \"" + small + "/Trash/info/Trimora_1.png.trashinfo\": ", "No space left on device"},
        {"the same file system, no info fits", root_ + "/Trash", 1000, 0, 10,
         "cannot write \"" + root_ + "/Trash/info/Trimora_1.png.trashinfo\": ", "File too large"},
    };
    for (const auto& c : cases) {
        if (!mounted && c.trash.rfind(small, 0) == 0) {
            std::cout << "[ SKIPPED  ] " << c.what << ": no memory file system can be made here\n";
            continue;
        }
        std::ofstream(path) << std::string(c.picture, 'p');
        if (c.filler) {
            std::ofstream filler(small + "/filler", std::ios::binary);
            filler << std::string(c.filler, 'f');
        }
        std::string why;
        if (c.limit >= 0) {
            FileSizeLimit limit(rlim_t(c.limit));
            why = platform::moveToTrash(path, c.trash, 0);
        } else {
            why = platform::moveToTrash(path, c.trash, 0);
        }
        EXPECT_EQ(why, c.starts + c.reason) << c.what;
        EXPECT_EQ(fs::file_size(path), c.picture) << c.what << ": the picture stays whole";
        EXPECT_FALSE(fs::exists(c.trash + "/files/Trimora_1.png")) << c.what;
        EXPECT_FALSE(fs::exists(c.trash + "/info/Trimora_1.png.trashinfo")) << c.what;
        fs::remove(small + "/filler");
    }
    if (mounted) ::umount2(small.c_str(), MNT_DETACH);
}

}  // namespace
