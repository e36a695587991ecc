/*
 * Passes analytics calls on to static Java methods. A call that fails is logged and otherwise
 * ignored, so callers get no error back.
 */
#include "GoogleAnalytics.h"

#include <string>

#include "demoClass.h"
#include "engine/base/Log.h"
#include "engine/java/JavaBridge.h"

namespace {

constexpr const char* kTag = "GoogleAnalyticsJni";
// JNI signature: one Java String in, void out.
constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";

void callWithString(const char* method, const char* text) {
    // Null text becomes an empty string, since a std::string must not be built from null.
    if (!engine::JavaBridge::instance().callStatic(javaclass::kAnalytics, method, kStringToVoid,
                                                   {std::string(text ? text : "")})) {
        engine::log(kTag, "Failed to find static method of %s", method);
    }
}

}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const char* id) {
    callWithString("setTrackerWithTrackingId", id);
}

void GoogleAnalytics::sendScreen(const char* screenName) {
    engine::log(kTag, "called");
    callWithString("sendScreen", screenName);
}
