/*
 * Keeps a mutex-guarded map from names to callbacks and hands calls over to the main thread.
 * Posting looks the name up, copies what it finds and wraps it in a closure for the director.
 */
#include "engine/java/NativeCallbacks.h"

#include <map>
#include <mutex>
#include <optional>

#include "engine/runtime/Director.h"

namespace engine {

namespace {
std::mutex registryMutex;
std::map<std::string, NativeCallback>& registry() {
    static std::map<std::string, NativeCallback> callbacks;
    return callbacks;
}
}  // namespace

void registerNativeCallback(const std::string& name, NativeCallback callback) {
    std::lock_guard<std::mutex> lock(registryMutex);
    registry()[name] = std::move(callback);
}

bool hasNativeCallback(const std::string& name) {
    std::lock_guard<std::mutex> lock(registryMutex);
    return registry().count(name) != 0;
}

std::vector<std::string> nativeCallbackNames() {
    std::lock_guard<std::mutex> lock(registryMutex);
    std::vector<std::string> names;
    for (const auto& entry : registry()) names.push_back(entry.first);
    return names;
}

bool postNativeCallback(const std::string& name, const char* arg) {
    NativeCallback cb;
    {
        // The callback is copied out so that the lock is released before posting; registering the
        // name again later leaves this call's copy alone.
        std::lock_guard<std::mutex> lock(registryMutex);
        auto it = registry().find(name);
        if (it == registry().end()) return false;
        cb = it->second;
    }
    // The closure owns the text, as the caller's buffer may be gone when it runs; the optional
    // keeps null apart from an empty string.
    std::optional<std::string> copy;
    if (arg) copy = std::string(arg);
    Director::instance().postToMainThread([cb, copy] { cb(copy ? copy->c_str() : nullptr); });
    return true;
}

}  // namespace engine
