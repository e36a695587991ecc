// The input lines the runner and a window's session share: how many events each line hands
// over (the runner runs a frame after each), which lines are not input lines, and the errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/common/Boot.h"
#include "platform/common/InputDelivery.h"
#include "platform/common/InputLines.h"
#include "platform/headless/Runner.h"
#include "tests/testapp/TestApplication.h"

namespace {

// Each test gets a freshly reset engine with its own data folder, a launched test application and
// an InputDelivery built on that application.
class InputLinesTest : public ::testing::Test {
protected:
    // The order matters: the engine is reset onto the new folder before the application is built,
    // and launch comes last, so the first line of a test meets a running application.
    void SetUp() override {
        data_ = headless::makeTempDir("trimora-input-lines");
        platform::resetEngine({TRIMORA_ASSET_DIR, data_});
        app_ = std::make_unique<testapp::TestApplication>();
        input_ = std::make_unique<platform::InputDelivery>(*app_);
        platform::launch(*app_);
    }
    // Goes roughly backwards from SetUp. input_ was built on *app_, so it must be gone before app_
    // is, and the folder is removed only after engine and application have ended.
    void TearDown() override {
        input_->clear();
        input_.reset();
        platform::shutdownEngine();
        app_.reset();
        std::filesystem::remove_all(data_);
    }
    // Events the line handed over, or -1 when it is no input line.
    int deliver(const std::string& line) {
        // The callback runs once per event, so counting its calls gives the number of frames the
        // runner would run for this line.
        int events = 0;
        bool input = platform::deliverInputLine(*input_, platform::scriptWords(line), [&] { ++events; });
        return input ? events : -1;
    }
    // Returns the ScriptError's message, or "" when the line is accepted. Any other exception
    // passes through and fails the test.
    std::string error(const std::string& line) {
        try {
            deliver(line);
        } catch (const platform::ScriptError& e) {
            return e.what();
        }
        return "";
    }

    std::string data_;
    std::unique_ptr<testapp::TestApplication> app_;
    std::unique_ptr<platform::InputDelivery> input_;
};

TEST_F(InputLinesTest, EachLineHandsOverItsEventsOneAfterAnother) {
    // One application takes the lines in this order, so they lean on each other: "move 6 6" needs
    // the touch 0 that "down 5 5" left, and the cancelled line lifts 0, 1 and 2 together. A drag
    // hands over its steps plus two: 3 steps make 5 events, and 12 without a number means ten
    // steps.
    const std::pair<const char*, int> cases[] = {
        {"tap 100 200", 2},
        {"drag 10 10 300 300", 12},
        {"drag 10 10 300 300 3", 5},
        {"down 5 5", 1},
        {"move 6 6", 1},
        {"touch began 1 50 50 2 60 60", 1},
        {"touch moved 0 7 7 1 51 51 2 61 61", 1},
        {"touch cancelled 0 7 7 1 51 51 2 61 61", 1},
        {"back", 1},
        {"save", 1},
        {"undo", 1},
        {"redo", 1},
        {"pause", 1},
        {"resume", 1},
        // The runner's own lines deliver nothing here.
        {"wait 1", -1},
        {"frames 2", -1},
        {"dump -", -1},
        {"backwards", -1},
    };
    for (auto [line, events] : cases) EXPECT_EQ(deliver(line), events) << line;
    EXPECT_FALSE(input_->anyDown());
}

TEST_F(InputLinesTest, AMalformedLineOrATouchNotDownIsRefusedAndDeliversNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"move 1 2", "touch 0 is not down"},
        {"touch ended 3 1 2", "touch 3 is not down"},
        {"down 1", "usage: down X Y"},
        {"back now", "usage: back"},
        {"tap 1 y", "bad y 'y'"},
        {"touch began 0 1 2 0 3 4", "touch id 0 listed twice"},
        {"touch lifted 0 1 2", "bad touch phase 'lifted' (began, moved, ended or cancelled)"},
        {"drag 0 0 1 1 0", "bad steps '0'"},
    };
    // An accepted line would give "" and miss its message. The anyDown check then catches a line
    // that put a touch down before it was refused.
    for (auto [line, message] : cases) EXPECT_EQ(error(line), message) << line;
    EXPECT_FALSE(input_->anyDown());
}

}  // namespace
