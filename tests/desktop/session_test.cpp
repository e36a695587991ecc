#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/runtime/Director.h"
#include "platform/common/Boot.h"
#include "platform/common/Session.h"
#include "platform/common/StateDump.h"
#include "platform/headless/Runner.h"
#include "tests/testapp/TestApplication.h"

using platform::InputEvent;
using K = InputEvent::Kind;
using nlohmann::json;

namespace {

// View coordinates of a design point: the view is 768 x 1024 pixels, y down.
engine::Vec2 view(float glX, float glY) { return {glX, 1024 - glY}; }

// Boots the engine tests' application as the window does, feeds it through a Session, and
// keeps the record and the final dump.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = headless::makeTempDir("trimora-session");
        platform::resetEngine({TRIMORA_ASSET_DIR, data_});
        app_ = std::make_unique<testapp::TestApplication>();
        session_ = std::make_unique<platform::Session>(*app_, &record_);
        platform::launch(*app_);
    }
    void TearDown() override {
        session_.reset();
        platform::shutdownEngine();
        app_.reset();
        std::filesystem::remove_all(data_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session_->frame();
    }
    void drain() {
        while (session_->pending()) session_->frame();
    }
    // The record without its comment lines.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(record_.str());
        for (std::string l; std::getline(in, l);)
            if (!l.empty() && l[0] != '#') out.push_back(l);
        return out;
    }
    json finishAndDump() {
        session_->finish();
        return platform::dumpState(app_.get());
    }
    // The record replayed headless from an empty data directory at the same path.
    json replay() {
        session_.reset();
        platform::shutdownEngine();
        app_.reset();
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        std::string script = record_.str();
        script.erase(script.rfind("dump -"));  // the replay is dumped here instead
        headless::Options o;
        o.assets = TRIMORA_ASSET_DIR;
        o.data = data_;
        headless::Runner runner(o, std::make_unique<testapp::TestApplication>());
        runner.execScript(script, "record");
        return runner.dump();
    }

    std::string data_;
    std::ostringstream record_;
    std::unique_ptr<testapp::TestApplication> app_;
    std::unique_ptr<platform::Session> session_;
};

}  // namespace

TEST_F(SessionTest, OneEventPerFrameRecordedAsTheRunnerReadsIt) {
    frames(5);
    session_->push({K::MouseDown, 0, view(100, 100)});  // the test app's button
    session_->push({K::MouseUp, 0, view(100, 100)});    // in the same frame: delivered in the next
    frames(30);
    session_->push({K::MouseDown, 0, view(300.4f, 399.6f)});
    session_->push({K::MouseMove, 0, view(305, 405)});
    session_->push({K::MouseMove, 0, view(310, 410)});  // replaces the move before it
    drain();
    session_->push({K::MouseMove, 0, view(310.2f, 410.3f)});  // the same whole point: no event
    frames(1);
    session_->push({K::MouseUp, 0, view(320, 420)});
    drain();
    session_->push({K::Back, 0, {}});
    frames(2);
    json dump = finishAndDump();

    std::vector<std::string> expected = {"frames 5",     "down 100 100", "up 100 100", "frames 28",
                                         "down 300 400", "move 310 410", "frames 1",   "up 320 420",
                                         "back",         "frames 1",     "dump -"};
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(dump["frame"], 5 + 30 + 2 + 1 + 1 + 2);
    EXPECT_EQ(dump["state"]["buttonTaps"], 1);
    EXPECT_EQ(dump["state"]["touchesBeganCount"], 1);  // the button swallowed the first touch
    EXPECT_EQ(dump["state"]["lastTouch"], json::array({320, 420}));
    EXPECT_EQ(dump["state"]["backPresses"], 1);
    EXPECT_EQ(replay(), dump);
}

TEST_F(SessionTest, FingersAreNumberedAndMoveTogether) {
    session_->push({K::FingerDown, 9001, view(200, 500)});
    session_->push({K::FingerDown, 9002, view(400, 500)});
    session_->push({K::FingerMove, 9001, view(220, 500)});
    session_->push({K::FingerMove, 9002, view(380, 500)});  // one move event for both fingers
    session_->push({K::FingerUp, 9001, view(220, 500)});
    session_->push({K::FingerDown, 9003, view(600, 600)});  // takes the free number 0
    session_->push({K::FingerUp, 9003, view(600, 600)});
    session_->push({K::FingerUp, 9002, view(380, 500)});
    session_->push({K::FingerMove, 9002, view(1, 1)});      // lifted already: nothing
    drain();
    json dump = finishAndDump();
    std::vector<std::string> expected = {
        "touch began 0 200 500", "touch began 1 400 500", "touch moved 0 220 500 1 380 500", "touch ended 0 220 500",
        "touch began 0 600 600", "touch ended 0 600 600", "touch ended 1 380 500",
        "frames 1",  // the frame that found only the stale move
        "dump -"};
    EXPECT_EQ(lines(), expected);
    EXPECT_TRUE(session_->touchesDown().empty());
    EXPECT_EQ(replay(), dump);
}

// The mouse wheel pinches: one finger under the pointer, one beside it that moves out a
// quarter per notch turned away and in per notch turned towards, over three frames.
TEST_F(SessionTest, TheWheelIsAPinchAroundThePointer) {
    struct Case {
        const char* name;
        std::vector<InputEvent> events;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"OneNotchAway",
         {{K::Wheel, 0, view(300, 600), 1}},
         {"touch began 0 300 600 1 340 600", "touch moved 0 300 600 1 350 600", "touch ended 0 300 600 1 350 600"}},
        {"TowardsNearTheRightEdge",  // the second finger goes to the left, where there is room
         {{K::Wheel, 0, view(700, 600), -1}},
         {"touch began 0 700 600 1 660 600", "touch moved 0 700 600 1 668 600", "touch ended 0 700 600 1 668 600"}},
        {"QuickNotchesAddUp",
         {{K::Wheel, 0, view(300, 600), 1}, {K::Wheel, 0, view(300, 600), 1}},
         {"touch began 0 300 600 1 340 600", "touch moved 0 300 600 1 363 600", "touch ended 0 300 600 1 363 600"}},
        {"NotWhileTheButtonIsDown",
         {{K::MouseDown, 0, view(300, 600)}, {K::Wheel, 0, view(300, 600), 1}, {K::MouseUp, 0, view(300, 600)}},
         {"down 300 600", "up 300 600"}},
        {"ThePressAfterItWaits",
         {{K::Wheel, 0, view(300, 600), -2}, {K::MouseDown, 0, view(100, 100)}, {K::MouseUp, 0, view(100, 100)}},
         {"touch began 0 300 600 1 340 600", "touch moved 0 300 600 1 326 600", "touch ended 0 300 600 1 326 600",
          "down 100 100", "up 100 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        record_.str("");
        SetUp();
        for (const InputEvent& e : c.events) session_->push(e);
        drain();
        json dump = finishAndDump();
        std::vector<std::string> expected = c.expected;
        expected.push_back("dump -");
        EXPECT_EQ(lines(), expected);
        EXPECT_TRUE(session_->touchesDown().empty());
        EXPECT_EQ(replay(), dump);
    }
}

TEST_F(SessionTest, GoingToTheBackgroundLiftsTouchesFirstAndSaysSoOnce) {
    session_->push({K::MouseDown, 0, view(300, 300)});
    session_->push({K::FingerDown, 7, view(500, 500)});
    session_->push({K::Background, 0, {}});
    session_->push({K::Background, 0, {}});  // minimised after losing focus
    session_->push({K::MouseUp, 0, view(300, 300)});  // the button comes up later: already lifted
    session_->push({K::Foreground, 0, {}});
    session_->push({K::Foreground, 0, {}});
    drain();
    json dump = finishAndDump();
    std::vector<std::string> expected = {"down 300 300",  "touch began 1 500 500", "cancel 300 300",
                                         "touch cancelled 1 500 500", "pause", "resume", "dump -"};
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(dump["globals"]["backgrounded"], 1);
    EXPECT_EQ(replay(), dump);
}
