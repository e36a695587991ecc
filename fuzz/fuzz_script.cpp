// The runner's script reader over arbitrary text, on the real game: every line is run or
// refused with a ScriptError; nothing else may escape and nothing may fault. Lines that would
// write files or run for minutes of virtual time are left out, as the fuzzer gains nothing
// from them; a dump is still built, in memory.
#include <cstdlib>
#include <sstream>
#include <vector>

#include "fuzz/FuzzSupport.h"

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool tooLong(const std::vector<std::string>& w) {
    auto above = [](const std::string& word, double limit) {
        return std::strtod(word.c_str(), nullptr) > limit;
    };
    if (w.empty()) return false;
    if (w[0] == "wait" && w.size() > 1) return above(w[1], 5);
    if (w[0] == "frames" && w.size() > 1) return above(w[1], 300);
    if (w[0] == "drag" && w.size() > 5) return above(w[5], 100);
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        headless::Runner runner(fuzz::runnerOptions());
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> w = words(line);
            if (!w.empty() && (w[0] == "dump" || w[0] == "shot")) {
                (void)runner.dump().dump();
                continue;
            }
            if (tooLong(w)) continue;
            try {
                runner.exec(line);
            } catch (const headless::ScriptError& e) {
                if (std::string(e.what()).empty()) std::abort();  // a refusal must say why
            }
        }
        (void)runner.dump().dump();
    }
    fuzz::clearScratch();
    return 0;
}
