// A process killed (SIGKILL) at any moment while it writes the settings or "Image_Save.png"
// leaves each file as it was before that write or as the write meant it: whole, never torn,
// never missing. The next launch clears the temporaries the killed writes left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/UserDefault.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::UserDefault;

constexpr int kSide = 160;
constexpr int kKills = 200;

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Write number `k` of each file: the settings carry k and a payload whose length and bytes
// follow from k; the picture is one colour made from k.
std::string payloadFor(int k) { return std::string(1000 + (k * 7919) % 30000, char('a' + k % 26)); }

void writeSettings(int k) {
    UserDefault& s = UserDefault::instance();
    s.setIntegerForKey("version", k);
    s.setStringForKey("payload", payloadFor(k));
    s.flush();
}

void writePicture(const std::string& path, int k) {
    std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = uint8_t(k);
        rgba[i + 1] = uint8_t(k >> 8);
        rgba[i + 2] = uint8_t(k >> 16);
        rgba[i + 3] = 255;
    }
    ASSERT_TRUE(engine::writePng(path, kSide, kSide, rgba.data(), true));
}

// The version a whole settings file holds; -1 (with a failure) when it is torn or missing.
int settingsVersion(const std::string& path) {
    if (!fs::exists(path)) {
        ADD_FAILURE() << "settings missing";
        return -1;
    }
    auto stored = UserDefault::parse(readBytes(path));
    EXPECT_TRUE(stored.problems.empty()) << "torn settings: " << stored.problems.front();
    auto version = stored.values.find("version");
    auto payload = stored.values.find("payload");
    if (version == stored.values.end() || payload == stored.values.end()) {
        ADD_FAILURE() << "settings without their keys";
        return -1;
    }
    int k = std::get<int>(version->second);
    EXPECT_EQ(std::get<std::string>(payload->second), payloadFor(k)) << "settings " << k << " mixed";
    return k;
}

int pictureVersion(const std::string& path) {
    std::string error;
    auto image = engine::decodeImage(readBytes(path), &error);
    if (!image) {
        ADD_FAILURE() << "torn or missing picture: " << error;
        return -1;
    }
    EXPECT_EQ(image->width, kSide);
    EXPECT_EQ(image->height, kSide);
    const uint8_t* p = image->rgba.data();
    for (size_t i = 4; i < image->rgba.size(); i += 4)
        if (std::memcmp(p, p + i, 4) != 0) {
            ADD_FAILURE() << "picture mixes two writes";
            break;
        }
    return p[0] | p[1] << 8 | p[2] << 16;
}

TEST(SuddenStopTest, KilledWritesLeaveTheOldOrTheNewFileWholeAndTheNextLaunchClearsTheirTemporaries) {
    char tmpl[] = "/tmp/trimora-kill-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string dir = tmpl;
    const std::string settingsPath = dir + "/UserDefault.json";
    const std::string picturePath = dir + "/Image_Save.png";
    FileUtils::instance().setWritablePath(dir);
    writeSettings(0);
    writePicture(picturePath, 0);

    std::mt19937 random(16);
    int settingsSeen = 0, pictureSeen = 0, newerSeen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writes newer versions of both files until it is killed.
            close(ready[0]);
            FileUtils::instance().setWritablePath(dir);
            int k = UserDefault::instance().getIntegerForKey("version");
            bool told = false;
            for (;;) {
                ++k;
                writeSettings(k);
                writePicture(picturePath, k);
                // Once one whole pair is written the kill may come: however slowly a loaded
                // machine runs the writer, every round then has a newer write to keep.
                if (!told) (void)!write(ready[1], "w", 1);
                told = true;
            }
        }
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 15000)(random));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        int s = settingsVersion(settingsPath);
        int p = pictureVersion(picturePath);
        ASSERT_GE(s, settingsSeen) << "after kill " << kill;
        // The picture of write k is written after the settings of write k.
        ASSERT_LE(p, s) << "after kill " << kill;
        ASSERT_GE(p, pictureSeen);
        if (s > settingsSeen) ++newerSeen;
        settingsSeen = s;
        pictureSeen = p;
    }
    // Every round wrote at least one whole pair before its kill: none of them may be lost.
    EXPECT_EQ(newerSeen, kKills);

    // A launch right away leaves the killed writes' temporaries (as young as another running
    // copy's would be); one once they are old enough clears them.
    auto names = [&] {
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        return left;
    };
    FileUtils::instance().setWritablePath(dir);
    const std::vector<std::string> young = names();
    EXPECT_GT(young.size(), 2u) << "no temporary left by " << kKills << " kills";
    for (const std::string& name : young)
        fs::last_write_time(dir + "/" + name, fs::file_time_type::clock::now() - FileUtils::kLeftoverAge - std::chrono::seconds(5));
    FileUtils::instance().setWritablePath(dir);  // the next launch, later
    EXPECT_EQ(names(), (std::vector<std::string>{"Image_Save.png", "UserDefault.json"}));
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("version"), settingsSeen);
    fs::remove_all(dir);
}

}  // namespace
