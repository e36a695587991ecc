/*
 * Checks the key-value settings store against real files: typed values saved as JSON and read
 * back, and what is left on disk when a store is damaged, oversized or cannot be written. The
 * tests share one process-wide settings object, so the fixture points the writable path at a fresh
 * temporary directory and clears the log before each. A typical test sets values in memory,
 * flushes them, then calls load() so that the getters answer from the file. The failure tests
 * write the store's bytes by hand or block the write, then look at the values, the tagged log
 * lines and the files left in the directory.
 */
#include "engine/resources/UserDefault.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "tests/engine/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::SettingValue;
using engine::UserDefault;
using ::testing::HasSubstr;

// Gives each test its own directory and an emptied log. The settings and the log are singletons
// that outlive a test, so without this the values and log lines of one test would show up in the
// next.
class UserDefaultTest : public ::testing::Test {
protected:
    // mkdtemp fills in the X's in place, hence the writable array. The log is cleared last so that
    // anything logged while the path is switched does not enter a test's line counts.
    void SetUp() override {
        char tmpl[] = "/tmp/trimora-settings-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir_ = tmpl;
        engine::FileUtils::instance().setWritablePath(dir_);
        Log::instance().clear();
    }
    void TearDown() override { fs::remove_all(dir_); }

    static UserDefault& settings() { return UserDefault::instance(); }
    std::string storePath() const { return dir_ + "/UserDefault.json"; }
    // A missing store gives an empty string, just as an empty file does, so tests that care about
    // the difference ask fs::exists.
    std::string storeText() const {
        std::ifstream in(storePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a following load() reads it.
    void writeStore(const std::string& text) const { std::ofstream(storePath(), std::ios::binary) << text; }
    std::vector<std::string> linesTagged(const std::string& tag) const {
        std::vector<std::string> out;
        for (const auto& l : Log::instance().lines())
            if (l.tag == tag) out.push_back(l.text);
        return out;
    }

    std::string dir_;
};

TEST_F(UserDefaultTest, ValuesComeBackFromDiskWithTheirTypes) {
    settings().setFloatForKey("Scale_Ratio", 1.0f);
    settings().setBoolForKey("Ad_Gravity_Bottom", false);
    settings().setBoolForKey("isAdColonyAdAvailable", true);
    settings().setIntegerForKey("count", -42);
    settings().setFloatForKey("tenth", 0.1f);
    settings().setStringForKey("name", "Btn \"Press\" ✂");
    settings().flush();
    // Set after the flush and absent from the expected map: the load below must replace what is in
    // memory, not merge the file into it.
    settings().setIntegerForKey("unflushed", 1);

    settings().load();
    std::map<std::string, SettingValue> expected = {
        {"Scale_Ratio", 1.0f}, {"Ad_Gravity_Bottom", false}, {"isAdColonyAdAvailable", true},
        {"count", -42},        {"tenth", 0.1f},              {"name", std::string("Btn \"Press\" ✂")},
    };
    // Variants compare equal when both the held type and the value match, so a Scale_Ratio that
    // came back as the int 1 would fail here.
    EXPECT_EQ(settings().values(), expected);
    EXPECT_TRUE(linesTagged("UserDefault").empty());
}

TEST_F(UserDefaultTest, StoreIsTypedJsonWithSortedKeys) {
    settings().setIntegerForKey("zeta", 3);
    settings().setFloatForKey("Scale_Ratio", 0.1f);
    settings().setBoolForKey("alpha", true);
    settings().flush();

    std::string text = storeText();
    auto doc = nlohmann::json::parse(text);
    // Comparing parsed documents ignores layout but not digits: 0.1f widened to a double would be
    // stored as 0.10000000149011612 and differ from 0.1.
    EXPECT_EQ(doc, nlohmann::json::parse(R"({
        "Scale_Ratio": {"type": "float", "value": 0.1},
        "alpha": {"type": "bool", "value": true},
        "zeta": {"type": "int", "value": 3}})"));
    // Parsing loses the order of the keys in the file, so it is checked on the text. The order is
    // by byte value: 'S' (83) comes before 'a' (97).
    EXPECT_LT(text.find("Scale_Ratio"), text.find("alpha"));
    EXPECT_LT(text.find("alpha"), text.find("zeta"));
}

// Floats are written with the fewest digits that read back as the same float, from one digit
// to the nine the hardest need, the smallest and largest included.
TEST_F(UserDefaultTest, FloatsAreStoredInTheirShortestExactForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"},
        {2.7f, "2.7"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {0.12381744384765625f, "0.123817444"},
        {0.1f + 0.2f, "0.3"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-1.17549435e-38f, "-1.1754944e-38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        settings().setFloatForKey("f", c.value);
        settings().flush();
        // The stored number is compared as JSON reads it, in double precision, so extra digits
        // show up even when they would round to the same float.
        const nlohmann::json stored = nlohmann::json::parse(storeText())["f"]["value"];
        EXPECT_EQ(stored, nlohmann::json::parse(c.text));
        settings().load();
        // Exact equality is intended: the text must lead back to the very same float, not to a
        // near one.
        EXPECT_EQ(settings().getFloatForKey("f"), c.value);
    }
    // Just past the largest float's rounding range a number is no float at all.
    const std::string text = R"({"a": {"type": "float", "value": -3.4028235e+38},
                                 "b": {"type": "float", "value": 3.4028236e+38}})";
    // The largest float is about 3.40282347e38, and numbers up to about 3.40282357e38 round to it.
    // So 3.4028235e38 is accepted, while 3.4028236e38 lies beyond and is reported as a problem.
    const engine::StoredSettings read = UserDefault::parse(std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(read.values, (std::map<std::string, SettingValue>{{"a", -std::numeric_limits<float>::max()}}));
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_THAT(read.problems[0], HasSubstr("out of range"));
}

TEST_F(UserDefaultTest, GettersOfAnotherTypeConvertNumbersOnly) {
    settings().setFloatForKey("f", 2.7f);
    settings().setFloatForKey("negative", -2.7f);
    settings().setFloatForKey("huge", 1e20f);
    settings().setIntegerForKey("i", 3);
    settings().setBoolForKey("b", true);
    settings().setStringForKey("s", "12");

    EXPECT_EQ(settings().getIntegerForKey("f"), 2);
    // Conversion cuts towards zero; rounding down would give -3.
    EXPECT_EQ(settings().getIntegerForKey("negative"), -2);
    // 1e20 does not fit an int, and a plain cast of it is undefined in C++, so the getter has to
    // clamp.
    EXPECT_EQ(settings().getIntegerForKey("huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(settings().getFloatForKey("i"), 3.0f);
    EXPECT_EQ(settings().getIntegerForKey("b"), 1);
    EXPECT_TRUE(settings().getBoolForKey("f"));
    // The text "12" is not parsed as a number: a string asked for as an int gives the caller's
    // default, and so does an int asked for as a string.
    EXPECT_EQ(settings().getIntegerForKey("s", 7), 7);
    EXPECT_EQ(settings().getStringForKey("i", "none"), "none");
    EXPECT_EQ(settings().getFloatForKey("missing", 0.5f), 0.5f);
    EXPECT_EQ(settings().getStringForKey("s"), "12");
}

TEST_F(UserDefaultTest, DamagedStoreReadsAsEmptyIsLoggedAndKeptAsideUnderAFreeName) {
    std::string whole = R"({"music": {"type": "bool", "value": true}, "n": {"type": "int", "value": 5}})";
    struct Case {
        std::string text;
        std::string keptAs;
    };
    // Each damaged store goes to the next free name: one kept earlier is never overwritten.
    const Case damaged[] = {
        {whole.substr(0, whole.size() / 2), "UserDefault.json.unreadable"},  // half-written
        {"", "UserDefault.json.unreadable-2"},
        {"not json at all", "UserDefault.json.unreadable-3"},
        {"[1, 2, 3]", "UserDefault.json.unreadable-4"},
        {"\x89PNG\r\n", "UserDefault.json.unreadable-5"},
    };
    for (const auto& c : damaged) {
        writeStore(c.text);
        Log::instance().clear();
        // A value in memory that the damaged file does not hold; finding the map empty afterwards
        // proves that load() dropped it.
        settings().setBoolForKey("stale", true);
        settings().load();
        EXPECT_TRUE(settings().values().empty()) << c.text;
        auto lines = linesTagged("UserDefault");
        // One line names the store that could not be read, the other the name it was kept under.
        ASSERT_EQ(lines.size(), 2u) << c.text;
        EXPECT_THAT(lines[0], HasSubstr(storePath())) << c.text;
        EXPECT_THAT(lines[1], HasSubstr(c.keptAs)) << c.text;
        EXPECT_FALSE(fs::exists(storePath())) << c.text;
    }
    // Checked after all five rounds, so a later round that overwrote an earlier kept file would be
    // caught.
    for (const auto& c : damaged) {
        std::ifstream in(dir_ + "/" + c.keptAs, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << c.keptAs;
    }
    settings().setIntegerForKey("n", 6);
    settings().flush();
    settings().load();
    EXPECT_EQ(settings().getIntegerForKey("n"), 6);
}

TEST_F(UserDefaultTest, AStoreTooLargeToBeOursIsNotReadAndIsKeptAside) {
    writeStore("");
    // 3 << 30 is 3221225472 bytes, the number the log line must show; being sparse, the file takes
    // almost no disk space.
    fs::resize_file(storePath(), 3ull << 30);  // sparse
    Log::instance().clear();
    settings().load();
    EXPECT_TRUE(settings().values().empty());
    auto lines = linesTagged("UserDefault");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr("it is 3221225472 bytes, more than the 64 MB"));
    EXPECT_EQ(fs::file_size(storePath() + ".unreadable"), 3ull << 30);
}

TEST_F(UserDefaultTest, MalformedEntriesAreSkippedTheRestKeptAndTheFileKeptAside) {
    const std::string text = R"({"good": {"type": "int", "value": 5},
                   "wrongType": {"type": "bool", "value": 3},
                   "tooBig": {"type": "int", "value": 99999999999},
                   "floatTooBig": {"type": "float", "value": 1e300},
                   "bare": 4,
                   "unknown": {"type": "colour", "value": "red"}})";
    writeStore(text);
    settings().load();
    EXPECT_EQ(settings().values(), (std::map<std::string, SettingValue>{{"good", 5}}));
    // Five entries are bad, each for its own reason, and the sixth line goes beyond them.
    // 99999999999 exceeds the int maximum of 2147483647, and 1e300 exceeds the float range.
    EXPECT_EQ(linesTagged("UserDefault").size(), 6u);
    std::ifstream in(storePath() + ".unreadable", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    // What could be read is stored again at the next flush.
    settings().flush();
    settings().load();
    EXPECT_EQ(settings().getIntegerForKey("good"), 5);
}

TEST_F(UserDefaultTest, FailedFlushLeavesTheOldStoreWhole) {
    settings().setStringForKey("keep", "old");
    settings().flush();
    const std::string before = storeText();

    // 65536 characters cannot fit under the 1024-byte limit below, so the write fails partway.
    settings().setStringForKey("keep", std::string(64 * 1024, 'n'));
    {
        FileSizeLimit limit(1024);
        settings().flush();
    }
    EXPECT_EQ(storeText(), before);
    // The old store is the sole entry in the directory: the failed write left no temporary behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    auto lines = linesTagged("UserDefault");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("cannot save"));

    settings().load();
    EXPECT_EQ(settings().getStringForKey("keep"), "old");
}

TEST_F(UserDefaultTest, BytesThatAreNotUtf8AreStoredWithoutFailing) {
    // The bytes ff and fe cannot occur in UTF-8, and nlohmann's dump throws on such text by
    // default. What becomes of them is left open; the "ok" before them and the other key must
    // survive.
    settings().setStringForKey("raw", "ok\xff\xfe");
    settings().setIntegerForKey("n", 1);
    settings().flush();
    settings().load();
    EXPECT_EQ(settings().getIntegerForKey("n"), 1);
    EXPECT_THAT(settings().getStringForKey("raw"), HasSubstr("ok"));
}

TEST_F(UserDefaultTest, EachDataDirectoryHasItsOwnStore) {
    settings().setIntegerForKey("n", 1);
    settings().flush();
    engine::FileUtils::instance().setWritablePath(dir_ + "/other");
    // No load() is called after either switch: the settings must follow the writable path by
    // themselves.
    EXPECT_TRUE(settings().values().empty());
    engine::FileUtils::instance().setWritablePath(dir_);
    EXPECT_EQ(settings().getIntegerForKey("n"), 1);
}

// A name taken by anything, a directory too, is skipped: the damaged store goes to the next.
TEST_F(UserDefaultTest, ADirectoryInTheWayOfTheKeptAsideNameIsSkipped) {
    fs::create_directories(storePath() + ".unreadable");
    writeStore("{\"cut\": {\"type\": \"int\", \"val");
    settings().load();
    EXPECT_FALSE(fs::exists(storePath()));
    std::ifstream in(storePath() + ".unreadable-2", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"cut\": {\"type\": \"int\", \"val");
    // The store must not have been moved into the directory either.
    EXPECT_TRUE(fs::is_empty(storePath() + ".unreadable"));
}

// With every kept-aside name taken, the damaged store stays in place, untouched, and the
// settings live beside it until it is moved away: saved, and read back at the next start.
TEST_F(UserDefaultTest, WithEveryKeptAsideNameTakenTheDamagedStoreStaysAndTheSettingsGoBesideIt) {
    const std::string damaged = "{\"music\": {\"type\": \"bool\", \"value\": tru";
    std::ofstream(storePath() + ".unreadable") << "first";
    // With the plain name above, this takes all 999 names. Each file holds its own number, so an
    // overwritten one can be recognised.
    for (int n = 2; n <= 999; ++n) std::ofstream(storePath() + ".unreadable-" + std::to_string(n)) << n;
    writeStore(damaged);
    settings().load();
    EXPECT_EQ(storeText(), damaged);
    EXPECT_EQ(settings().savePath(), storePath() + ".new");
    EXPECT_THAT(linesTagged("UserDefault").back(), HasSubstr("stays where it is"));

    settings().setIntegerForKey("n", 6);
    settings().flush();
    EXPECT_EQ(storeText(), damaged);
    // Stands for the next start: the damaged store is met again, and n has to come from the file
    // beside it.
    settings().load();
    EXPECT_EQ(settings().getIntegerForKey("n"), 6);
    EXPECT_EQ(storeText(), damaged);
    std::ifstream last(storePath() + ".unreadable-999");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(last), {}), "999");

    // Both damaged: nothing is saved, so neither is lost.
    std::ofstream(storePath() + ".new") << "{\"n\": ";
    settings().load();
    // Gives the flush something to save, so the unchanged files below show that it held back.
    settings().setIntegerForKey("n", 7);
    settings().flush();
    std::ifstream beside(storePath() + ".new");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(beside), {}), "{\"n\": ");
    EXPECT_EQ(storeText(), damaged);
}

}  // namespace
