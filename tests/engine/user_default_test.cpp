#include "engine/core/UserDefault.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "tests/engine/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::SettingValue;
using engine::UserDefault;
using ::testing::HasSubstr;

class UserDefaultTest : public ::testing::Test {
protected:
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
    std::string storeText() const {
        std::ifstream in(storePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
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
    settings().setIntegerForKey("unflushed", 1);

    settings().load();
    std::map<std::string, SettingValue> expected = {
        {"Scale_Ratio", 1.0f}, {"Ad_Gravity_Bottom", false}, {"isAdColonyAdAvailable", true},
        {"count", -42},        {"tenth", 0.1f},              {"name", std::string("Btn \"Press\" ✂")},
    };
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
    EXPECT_EQ(doc, nlohmann::json::parse(R"({
        "Scale_Ratio": {"type": "float", "value": 0.1},
        "alpha": {"type": "bool", "value": true},
        "zeta": {"type": "int", "value": 3}})"));
    EXPECT_LT(text.find("Scale_Ratio"), text.find("alpha"));
    EXPECT_LT(text.find("alpha"), text.find("zeta"));
}

TEST_F(UserDefaultTest, GettersOfAnotherTypeConvertNumbersOnly) {
    settings().setFloatForKey("f", 2.7f);
    settings().setFloatForKey("negative", -2.7f);
    settings().setFloatForKey("huge", 1e20f);
    settings().setIntegerForKey("i", 3);
    settings().setBoolForKey("b", true);
    settings().setStringForKey("s", "12");

    EXPECT_EQ(settings().getIntegerForKey("f"), 2);
    EXPECT_EQ(settings().getIntegerForKey("negative"), -2);
    EXPECT_EQ(settings().getIntegerForKey("huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(settings().getFloatForKey("i"), 3.0f);
    EXPECT_EQ(settings().getIntegerForKey("b"), 1);
    EXPECT_TRUE(settings().getBoolForKey("f"));
    EXPECT_EQ(settings().getIntegerForKey("s", 7), 7);
    EXPECT_EQ(settings().getStringForKey("i", "none"), "none");
    EXPECT_EQ(settings().getFloatForKey("missing", 0.5f), 0.5f);
    EXPECT_EQ(settings().getStringForKey("s"), "12");
}

TEST_F(UserDefaultTest, DamagedStoreReadsAsEmptyIsLoggedAndIsNotOverwrittenByLoading) {
    std::string whole = R"({"music": {"type": "bool", "value": true}, "n": {"type": "int", "value": 5}})";
    const std::string damaged[] = {
        whole.substr(0, whole.size() / 2),  // half-written
        "",
        "not json at all",
        "[1, 2, 3]",
        "\x89PNG\r\n",
    };
    for (const auto& text : damaged) {
        writeStore(text);
        Log::instance().clear();
        settings().setBoolForKey("stale", true);
        settings().load();
        EXPECT_TRUE(settings().values().empty()) << text;
        auto lines = linesTagged("UserDefault");
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_THAT(lines[0], HasSubstr(storePath())) << text;
        EXPECT_EQ(storeText(), text);
    }
    settings().setIntegerForKey("n", 6);
    settings().flush();
    settings().load();
    EXPECT_EQ(settings().getIntegerForKey("n"), 6);
}

TEST_F(UserDefaultTest, MalformedEntriesAreSkippedAndTheRestKept) {
    writeStore(R"({"good": {"type": "int", "value": 5},
                   "wrongType": {"type": "bool", "value": 3},
                   "tooBig": {"type": "int", "value": 99999999999},
                   "bare": 4,
                   "unknown": {"type": "colour", "value": "red"}})");
    settings().load();
    EXPECT_EQ(settings().values(), (std::map<std::string, SettingValue>{{"good", 5}}));
    EXPECT_EQ(linesTagged("UserDefault").size(), 4u);
}

TEST_F(UserDefaultTest, FailedFlushLeavesTheOldStoreWhole) {
    settings().setStringForKey("keep", "old");
    settings().flush();
    const std::string before = storeText();

    settings().setStringForKey("keep", std::string(64 * 1024, 'n'));
    {
        FileSizeLimit limit(1024);
        settings().flush();
    }
    EXPECT_EQ(storeText(), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    auto lines = linesTagged("UserDefault");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("cannot save"));

    settings().load();
    EXPECT_EQ(settings().getStringForKey("keep"), "old");
}

TEST_F(UserDefaultTest, BytesThatAreNotUtf8AreStoredWithoutFailing) {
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
    EXPECT_TRUE(settings().values().empty());
    engine::FileUtils::instance().setWritablePath(dir_);
    EXPECT_EQ(settings().getIntegerForKey("n"), 1);
}

}  // namespace
