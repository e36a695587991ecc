/*
 * Receives calls from the Java side by name and turns them into stored settings, log lines or a
 * new view scale. The AppDelegate constructor registers the handlers, so they are in place before
 * the launch code runs.
 */
#include "NativeCallbacks.h"

#include <climits>
#include <cstdint>

#include "Globals.h"
#include "demoClass.h"
#include "engine/base/Log.h"
#include "engine/runtime/MessageBox.h"
#include "engine/resources/UserDefault.h"
#include "engine/java/NativeCallbacks.h"

namespace {

void storeAdAvailable(bool available) {
    engine::UserDefault& settings = engine::UserDefault::instance();
    settings.setBoolForKey("isAdColonyAdAvailable", available);
    settings.flush();
}

// The range from tab to carriage return also covers newline, vertical tab and form feed.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

// Reads leading blanks, one optional sign and then digits up to the first other character: "
// -12px" gives -12, while "abc" and null give 0.
int parseLikeAtoi(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (isBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Accumulate towards the sign's limit so INT_MIN itself stays exact.
    int64_t limit = negative ? -int64_t(INT_MIN) : INT_MAX;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Clamps before the next multiplication, so the 64-bit value cannot overflow however long
        // the input: 9999999999 gives 2147483647.
        if (value >= limit) {
            value = limit;
            break;
        }
    }
    return int(negative ? -value : value);
}

void native_isAdColonyAdAvailable() {
    engine::messageBox("AdColony ad Available", "AdColony ad Available");
    storeAdAvailable(true);
}

void native_AdColonyVideoShown() {
    engine::messageBox("AdColony Video Compelte", "AdColony Video Compelte");
    storeAdAvailable(false);
}

void native_saveShareCallback() { engine::log(engine::kGameLogTag, "Sharing Done"); }

void native_ScaleMyView(const char* utf8OrNull) {
    int n = parseLikeAtoi(utf8OrNull);
    // In 64 bits: n - 1 must not overflow at INT_MIN.
    ScalePixels = float(int64_t(n) - 1);
    // Runs after ScalePixels is stored, so the new value is already in place. Null or non-numeric
    // text arrives as 0 and stores -1.
    demoClass::ScaleMyView_Global();
    engine::log(engine::kGameLogTag, "%d View Scale", n);
}

// The names are the lookup keys and must match those the caller uses. Handlers without a parameter
// are wrapped to drop the argument.
void registerNativeCallbacks() {
    engine::registerNativeCallback("isAdColonyAdAvailable", [](const char*) { native_isAdColonyAdAvailable(); });
    engine::registerNativeCallback("AdColonyVideoShown", [](const char*) { native_AdColonyVideoShown(); });
    engine::registerNativeCallback("saveShareCallback", [](const char*) { native_saveShareCallback(); });
    engine::registerNativeCallback("ScaleMyView", [](const char* arg) { native_ScaleMyView(arg); });
}
