/*
 * Holds the process-wide bridge for static Java calls and the recording version used by default,
 * which is created on the first instance() call unless install() came first.
 */
#include "engine/java/JavaBridge.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
std::unique_ptr<JavaBridge>& bridge() {
    static std::unique_ptr<JavaBridge> current;
    return current;
}
}  // namespace

JavaBridge& JavaBridge::instance() {
    auto& current = bridge();
    if (!current) current = std::make_unique<RecordingJavaBridge>();
    return *current;
}

// Destroys the bridge held before, so references from instance() must not be kept across this
// call.
void JavaBridge::install(std::unique_ptr<JavaBridge> next) { bridge() = std::move(next); }

bool RecordingJavaBridge::callStatic(const std::string& cls, const std::string& method,
                                     const std::string& signature,
                                     const std::vector<JavaArg>& args) {
    // Matched by method name alone, whatever the class.
    if (failing_.count(method)) {
        log("JniHelper", "Failed to find static method id of %s in class %s", method.c_str(),
            cls.c_str());
        return false;
    }
    calls_.push({cls, method, signature, args});
    return true;
}

}  // namespace engine
