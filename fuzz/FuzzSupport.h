#pragma once
// What the fuzz targets share: a private scratch directory, cleared between inputs, and the
// engine booted on the recording backends with the baked assets.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/Runner.h"

namespace fuzz {

// One scratch directory per process, made on first use and removed when the process exits.
// It is never freed, so that it is still there for the removal at exit.
inline const std::string& scratchDir() {
    static const std::string* dir = [] {
        auto* made = new std::string(headless::makeTempDir("trimora-fuzz"));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        });
        return made;
    }();
    return *dir;
}

// Removes whatever an input left in the scratch directory.
inline void clearScratch() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(scratchDir(), ec))
        std::filesystem::remove_all(e.path(), ec);
}

inline std::vector<uint8_t> bytesOf(const uint8_t* data, size_t size) {
    return std::vector<uint8_t>(data, data + size);
}

inline headless::Options runnerOptions() {
    headless::Options o;
    o.assets = TRIMORA_ASSET_DIR;
    o.data = scratchDir();
    return o;
}

}  // namespace fuzz
