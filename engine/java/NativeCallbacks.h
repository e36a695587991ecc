#pragma once
// Callbacks the Java side calls into the game, by name. The game registers them at start-up;
// the JNI entry points and the headless runner's `native` line look them up. They always run
// on the main thread (posted through the director).
#include <functional>
#include <string>
#include <vector>

namespace engine {

// `arg` is the callback's string argument (UTF-8), or null when it has none.
using NativeCallback = std::function<void(const char* arg)>;

void registerNativeCallback(const std::string& name, NativeCallback callback);
// Posts the named callback to the main thread, with its argument copied; false when no
// callback of that name is registered.
bool postNativeCallback(const std::string& name, const char* arg);
bool hasNativeCallback(const std::string& name);
// The names registered, sorted (for tools that call every callback, such as the monkey).
std::vector<std::string> nativeCallbackNames();

}  // namespace engine
