// Test-only natives of jnitest.TestDriver: the Java test boots the game through the headless
// runner inside the library, drives its frames and scenes, and calls the bridge directly.
// The game talks to the JVM through the JNI bridge, not the recording stand-in.
#include <jni.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/android/JniJavaBridge.h"
#include "engine/runtime/Application.h"
#include "platform/headless/Runner.h"

namespace {

// The game's application, with the JNI bridge installed at launch (the runner's boot
// installs the recording stand-in just before).
class JniApplication : public engine::Application {
public:
    JniApplication() : game_(createApplication()) {}
    bool applicationDidFinishLaunching() override {
        engine::JavaBridge::install(std::make_unique<android::JniJavaBridge>());
        return game_->applicationDidFinishLaunching();
    }
    void applicationDidEnterBackground() override { game_->applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { game_->applicationWillEnterForeground(); }
    void describeGlobals(engine::StateWriter& w) const override { game_->describeGlobals(w); }

private:
    std::unique_ptr<engine::Application> game_;
};

std::unique_ptr<headless::Runner> runner;

std::string text(JNIEnv* env, jstring s) { return android::fromJavaString(env, s).value_or(""); }

// Null when all went well, else the error's text.
jstring outcome(JNIEnv* env, const std::optional<std::string>& error) {
    return error ? android::toJavaString(env, *error) : nullptr;
}

template <class Fn>
std::optional<std::string> attempt(Fn fn) {
    try {
        fn();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

bool callBridge(const std::string& cls, const std::string& method, const std::string& signature,
                const std::optional<std::string>& arg) {
    std::vector<engine::JavaArg> args;
    if (arg) args.push_back(*arg);
    return engine::JavaBridge::instance().callStatic(cls, method, signature, args);
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_jnitest_TestDriver_boot(JNIEnv* env, jclass, jstring assets, jstring data) {
    headless::Options options{text(env, assets), text(env, data), false};
    return outcome(env, attempt([&] {
        runner.reset();
        runner = std::make_unique<headless::Runner>(options, std::make_unique<JniApplication>());
    }));
}

JNIEXPORT jstring JNICALL Java_jnitest_TestDriver_exec(JNIEnv* env, jclass, jstring line) {
    if (!runner) return android::toJavaString(env, "not booted");
    std::string command = text(env, line);
    return outcome(env, attempt([&] { runner->exec(command); }));
}

JNIEXPORT jstring JNICALL Java_jnitest_TestDriver_dump(JNIEnv* env, jclass) {
    if (!runner) return nullptr;
    return android::toJavaString(env, runner->dump().dump());
}

JNIEXPORT jboolean JNICALL Java_jnitest_TestDriver_callStatic(JNIEnv* env, jclass, jstring cls, jstring method,
                                                              jstring signature, jstring arg) {
    return callBridge(text(env, cls), text(env, method), text(env, signature), android::fromJavaString(env, arg))
               ? JNI_TRUE : JNI_FALSE;
}

// The same from a thread the JVM has never seen, which the bridge must attach.
JNIEXPORT jboolean JNICALL Java_jnitest_TestDriver_callStaticOnNewThread(JNIEnv* env, jclass, jstring cls,
                                                                         jstring method, jstring signature,
                                                                         jstring arg) {
    std::string c = text(env, cls), m = text(env, method), s = text(env, signature);
    std::optional<std::string> a = android::fromJavaString(env, arg);
    bool found = false;
    std::thread worker([&] { found = callBridge(c, m, s, a); });
    worker.join();
    return found ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_jnitest_TestDriver_shutdown(JNIEnv*, jclass) { runner.reset(); }

}  // extern "C"
