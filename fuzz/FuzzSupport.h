#pragma once
// What the fuzz targets share: a private scratch directory, cleared between inputs, and the
// engine booted on the recording backends with the baked assets.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/Runner.h"

namespace fuzz {

// One scratch directory per process, made on first use.
inline const std::string& scratchDir() {
    static const std::string dir = headless::makeTempDir("trimora-fuzz");
    return dir;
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
