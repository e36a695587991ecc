/*
 * Checks that a record list either keeps all it is given or, once bounded, holds a recent run and
 * counts what it let go. The first test drives the list directly, and the second fills the log,
 * audio and Java call records through a headless runner and reads them back from its JSON dump.
 * That second test runs unbounded first, then bounded with a fresh runner, so the same fill can be
 * compared in both modes.
 */
#include "engine/base/RecordList.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/java/JavaBridge.h"
#include "platform/common/Boot.h"
#include "platform/headless/Runner.h"
#include "tests/testapp/TestApplication.h"

namespace {

using engine::RecordList;

TEST(RecordListTest, KeepsEveryEntryUnlessToldToKeepTheLatestOnly) {
    RecordList<int> all;
    for (int i = 0; i < 10000; ++i) all.push(i);
    EXPECT_EQ(all.items().size(), 10000u);
    EXPECT_EQ(all.dropped(), 0u);
    EXPECT_FALSE(all.isBounded());

    RecordList<int> latest;
    latest.keepLatest(8);
    for (int i = 0; i < 1000; ++i) {
        latest.push(i);
        const auto& items = latest.items();
        // A bounded list may overshoot its limit by a quarter: 8 + 8 / 4 = 10.
        ASSERT_LE(items.size(), 10u) << i;
        // Always the newest entries, in order, and every older one counted.
        EXPECT_EQ(items.back(), i);
        // Each value equals its push index, so the front value is also the number dropped: with 3
        // to 10 held, 0, 1 and 2 are gone.
        EXPECT_EQ(size_t(items.front()), latest.dropped());
        EXPECT_EQ(latest.dropped() + items.size(), size_t(i) + 1);
    }
    EXPECT_GE(latest.items().size(), 8u);
    latest.clear();
    EXPECT_TRUE(latest.empty());
    EXPECT_EQ(latest.dropped(), 0u);

    // Bounding a long record cuts it at once.
    all.keepLatest(100);
    EXPECT_EQ(all.items().size(), 100u);
    EXPECT_EQ(all.items().front(), 9900);
    EXPECT_EQ(all.dropped(), 9900u);
}

headless::Options options() {
    headless::Options o;
    o.data = headless::makeTempDir("trimora-records");
    return o;
}

// Headless keeps every entry and its dump has no count of dropped ones; a window or a page
// keeps the latest and its dump says how many went.
TEST(RecordListTest, TheWindowsRecordsAreBoundedAndTheDumpCountsWhatWent) {
    // Three times the limit is well past the overshoot, so a bounded record has to drop entries.
    constexpr int kMany = int(platform::kRecentRecords) * 3;
    auto fill = [] {
        for (int i = 0; i < kMany; ++i) {
            engine::log("Test", "line %d", i);
            engine::AudioEngine::instance().playEffect("click.mp3");
            engine::JavaBridge::instance().callStatic("a/B", "call", "()V", {i});
        }
    };
    {
        headless::Runner runner(options(), std::make_unique<testapp::TestApplication>());
        // The log and Java records may already have entries from startup, so growth is measured
        // from here.
        size_t logBefore = runner.dump()["log"].size(), javaBefore = runner.dump()["java"].size();
        fill();
        auto d = runner.dump();
        EXPECT_EQ(d["log"].size(), logBefore + kMany);
        EXPECT_EQ(d["java"].size(), javaBefore + kMany);
        EXPECT_EQ(d["audio"]["effects"].size(), size_t(kMany));
        EXPECT_FALSE(d.contains("logDropped"));
        EXPECT_FALSE(d.contains("javaDropped"));
        EXPECT_FALSE(d["audio"].contains("effectsDropped"));
    }
    headless::Runner runner(options(), std::make_unique<testapp::TestApplication>());
    platform::keepRecentRecordsOnly();
    size_t logBefore = runner.dump()["log"].size(), javaBefore = runner.dump()["java"].size();
    // Once bounded, the count is present even at zero. Nothing dropped yet also means the sizes
    // just read are full totals.
    EXPECT_EQ(runner.dump()["logDropped"], 0);
    fill();
    auto d = runner.dump();
    // The references point into `d`, which must outlive the loop.
    struct Record {
        const nlohmann::json& items;
        const nlohmann::json& dropped;
        size_t total;
    };
    for (const Record& r : {Record{d["log"], d["logDropped"], logBefore + kMany},
                            Record{d["java"], d["javaDropped"], javaBefore + kMany},
                            Record{d["audio"]["effects"], d["audio"]["effectsDropped"], size_t(kMany)}}) {
        EXPECT_GE(r.items.size(), platform::kRecentRecords);
        // For a limit of 100 this allows 100 to 126 entries.
        EXPECT_LE(r.items.size(), platform::kRecentRecords * 5 / 4 + 1);
        EXPECT_EQ(r.dropped.get<size_t>() + r.items.size(), r.total);
    }
    EXPECT_EQ(d["log"].back()["text"], "line " + std::to_string(kMany - 1));
    EXPECT_EQ(d["java"].back()["args"][0], kMany - 1);
    // The first runner played just as many effects, so ids must start over with the second one for
    // the last to be `kMany`.
    EXPECT_EQ(d["audio"]["effects"].back()["id"], kMany);
}

}  // namespace
