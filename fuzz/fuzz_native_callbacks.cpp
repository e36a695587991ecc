// The Java side's native callbacks with arbitrary names and string arguments, on the running
// game: an unknown name is refused, a known one runs on the next frame without fault. The
// first byte picks the callback, the rest is its argument (cut at a NUL, as a C string is).
#include <climits>
#include <cstdlib>
#include <iterator>

#include "NativeCallbacks.h"
#include "engine/java/NativeCallbacks.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char* const kNames[] = {"ScaleMyView", "isAdColonyAdAvailable", "AdColonyVideoShown",
                              "saveShareCallback"};

// atoi's result, saturated instead of undefined on overflow.
int referenceAtoi(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long double v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10 + (text[i] - '0');
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string arg(reinterpret_cast<const char*>(data + 1), size - 1);
    arg = arg.c_str();  // what a C string of these bytes holds
    if (parseLikeAtoi(arg.c_str()) != referenceAtoi(arg)) std::abort();
    // One game for many inputs: booting is most of an input's cost. A fresh one now and then
    // keeps what a long run piles up (settings, log, records) from slowing it down.
    // Held by a plain pointer: it must not be destroyed after the engine's own statics at exit.
    static headless::Runner* runner = nullptr;
    static int inputs = 0;
    if (!runner || ++inputs % 500 == 0) {
        delete runner;
        fuzz::clearScratch();
        runner = new headless::Runner(fuzz::runnerOptions());
    }
    {
        size_t pick = data[0] % (std::size(kNames) + 1);
        bool known = pick < std::size(kNames);
        std::string name = known ? kNames[pick] : arg;
        bool withArg = (data[0] & 0x80) != 0;
        bool posted = engine::postNativeCallback(name, withArg ? arg.c_str() : nullptr);
        if (known && !posted) std::abort();
        runner->runFrames(40);
        (void)runner->dump().dump();
    }
    return 0;
}
