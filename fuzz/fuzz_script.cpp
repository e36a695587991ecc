// The runner's script reader over arbitrary text, on the real game: every line is run or
// refused with a ScriptError; nothing else may escape and nothing may fault. Lines that would
// write files or run for minutes of virtual time are left out, as the fuzzer gains nothing
// from them (each input runs at most ten seconds of frames); a dump is still built, in memory.
#include <cstdlib>
#include <sstream>
#include <vector>

#include "fuzz/FuzzSupport.h"

namespace {

// The frames a line would run, roughly; the fuzzer gives each input a budget of them.
double framesOf(const std::vector<std::string>& w) {
    auto value = [&](size_t i) { return i < w.size() ? std::strtod(w[i].c_str(), nullptr) : 0.0; };
    if (w.empty()) return 0;
    if (w[0] == "wait") return value(1) * 60;
    if (w[0] == "frames") return value(1);
    if (w[0] == "drag") return w.size() > 5 ? value(5) + 2 : 12;
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        headless::Runner runner(fuzz::runnerOptions());
        std::istringstream in(text);
        double budget = 600;
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> w = headless::splitWords(line);
            if (!w.empty() && (w[0] == "dump" || w[0] == "shot")) {
                (void)runner.dump().dump();
                continue;
            }
            double frames = framesOf(w);
            if (!(frames <= budget)) continue;  // also NaN
            budget -= frames;
            try {
                runner.exec(line);
            } catch (const headless::ScriptError& e) {
                if (std::string(e.what()).empty()) std::abort();  // a refusal must say why
            }
        }
    }
    fuzz::clearScratch();
    return 0;
}
