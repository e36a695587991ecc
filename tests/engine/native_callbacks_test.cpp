// Native callbacks: looked up by name, run on the main thread at the next frame with their own
// copy of the argument.
#include "engine/java/NativeCallbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/engine/engine_fixture.h"

namespace {

class NativeCallbacksTest : public EngineTest {};

TEST_F(NativeCallbacksTest, PostedCallbacksRunAtTheNextFrameWithACopyOfTheirArgument) {
    // The optional keeps a null argument apart from an empty string.
    std::vector<std::optional<std::string>> received;
    engine::registerNativeCallback("testEcho", [&](const char* arg) {
        received.push_back(arg ? std::optional<std::string>(arg) : std::nullopt);
    });
    {
        std::string arg = "90";
        EXPECT_TRUE(engine::postNativeCallback("testEcho", arg.c_str()));
        // The text is changed here and destroyed at the closing brace, both before the frame runs,
        // so "90" can only arrive from a copy made when posting.
        arg = "overwritten";
    }
    EXPECT_TRUE(engine::postNativeCallback("testEcho", nullptr));
    // An unknown name is refused at once, and nothing for it turns up after the frame.
    EXPECT_FALSE(engine::postNativeCallback("testNoSuchCallback", "1"));
    EXPECT_TRUE(received.empty());
    frames(1);
    EXPECT_EQ(received, (std::vector<std::optional<std::string>>{"90", std::nullopt}));
}

TEST_F(NativeCallbacksTest, NamesAreListedSorted) {
    // Registered in reverse, so a list in order of registration would fail the check below.
    engine::registerNativeCallback("testB", [](const char*) {});
    engine::registerNativeCallback("testA", [](const char*) {});
    auto names = engine::nativeCallbackNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "testA"), names.end());
    EXPECT_TRUE(engine::hasNativeCallback("testB"));
}

}  // namespace
