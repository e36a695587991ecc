#pragma once
// The numbers of a script line, read alike by the runner's scripts and the window's event
// scripts: a whole word, finite as a float (1e39 is a double but an infinite float); a count
// is a whole number from 0 to 100,000,000.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace platform {

inline std::optional<float> scriptNumber(const std::string& word) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(float(v))) return std::nullopt;
    return float(v);
}

inline std::optional<long> scriptCount(const std::string& word) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || errno == ERANGE || v < 0 || v > 100000000) return std::nullopt;
    return v;
}

}  // namespace platform
