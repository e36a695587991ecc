/*
 * Checks the bridge that carries static calls to Java. RecordingJavaBridge keeps the calls it
 * accepts, with class, method, signature and arguments, so a test can read them back in order; a
 * method name given to failMethod is refused and logged instead. The last test goes through the
 * shared JavaBridge::instance(), which install() replaces, and puts the default back at its end
 * because later tests in the process use the same instance.
 */
#include "engine/java/JavaBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

using engine::JavaArg;
using engine::JavaBridge;
using engine::Log;
using engine::RecordingJavaBridge;
using ::testing::HasSubstr;

TEST(RecordingJava, RecordsEveryCallWithItsArguments) {
    RecordingJavaBridge java;
    EXPECT_TRUE(java.callStatic("com/example/AndroidJNI", "SaveImageAndroidJNI",
                                "(Ljava/lang/String;)V", {std::string("Image_Save.png")}));
    EXPECT_TRUE(java.callStatic("com/example/Ads", "ShowPopup", "(ZIF)V", {true, 3, 0.5f}));
    ASSERT_EQ(java.calls().size(), 2u);
    EXPECT_EQ(java.calls()[0].cls, "com/example/AndroidJNI");
    EXPECT_EQ(java.calls()[0].method, "SaveImageAndroidJNI");
    EXPECT_EQ(java.calls()[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(java.calls()[0].args, std::vector<JavaArg>{std::string("Image_Save.png")});
    EXPECT_EQ(java.calls()[1].args, (std::vector<JavaArg>{true, 3, 0.5f}));
}

TEST(RecordingJava, AMissingMethodIsLoggedSkippedAndReported) {
    RecordingJavaBridge java;
    java.failMethod("getInstance");
    // The log is shared by the whole process; without this, older lines would upset the count of
    // one below.
    Log::instance().clear();

    EXPECT_FALSE(java.callStatic("com/example/Activity", "getInstance", "()Ljava/lang/Object;"));
    EXPECT_TRUE(java.callStatic("com/example/Activity", "ShowMoreButton", "()V"));

    // The refused call leaves no record, so the accepted one is at index 0.
    ASSERT_EQ(java.calls().size(), 1u);
    EXPECT_EQ(java.calls()[0].method, "ShowMoreButton");
    ASSERT_EQ(Log::instance().lines().size(), 1u);
    const auto& line = Log::instance().lines()[0];
    EXPECT_EQ(line.tag, "JniHelper");
    EXPECT_THAT(line.text, HasSubstr("Failed to find static method id of getInstance"));
    EXPECT_THAT(line.text, HasSubstr("com/example/Activity"));
}

TEST(JavaBridgeInstance, RecordsByDefaultAndTakesAnInstalledBridge) {
    JavaBridge::install(nullptr);
    EXPECT_NE(dynamic_cast<RecordingJavaBridge*>(&JavaBridge::instance()), nullptr);

    // Answers false where the recording bridge answers true, so the result alone tells which
    // bridge took the call.
    struct Refusing : JavaBridge {
        bool callStatic(const std::string&, const std::string&, const std::string&,
                        const std::vector<JavaArg>&) override { return false; }
    };
    JavaBridge::install(std::make_unique<Refusing>());
    EXPECT_FALSE(JavaBridge::instance().callStatic("a/B", "m", "()V"));
    JavaBridge::install(nullptr);
    EXPECT_TRUE(JavaBridge::instance().callStatic("a/B", "m", "()V"));
}

}  // namespace
