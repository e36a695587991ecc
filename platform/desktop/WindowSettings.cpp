/*
 * Reads and writes the window's settings as lines of plain text. Loading starts from the defaults
 * and lets each line it knows override them, so a missing or oversized file still gives usable
 * settings. Saving replaces the whole file with a single line, so comments and unknown lines in it
 * are not kept.
 */
#include "platform/desktop/WindowSettings.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace desktop {

namespace {
constexpr const char* kTag = "Window";
constexpr std::uintmax_t kMostBytes = 4096;  // a few lines; anything bigger is not ours
}  // namespace

std::string windowSettingsPath(const std::string& dataDir) {
    std::string dir = dataDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "window.conf";
}

WindowSettings loadWindowSettings(const std::string& path) {
    WindowSettings settings;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return settings;
    // A failed size query returns the largest uintmax_t, so it is refused here as too big.
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMostBytes || ec) {
        engine::log(kTag, "\"%s\" is not a window settings file; the window starts as usual", path.c_str());
        return settings;
    }
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The stream is binary, so a CRLF ending leaves its carriage return here, and
        // "fullscreen=true" would not match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line == "fullscreen=true" || line == "fullscreen=false") {
            // When the setting is repeated, the last line wins.
            settings.fullscreen = line == "fullscreen=true";
        } else {
            engine::log(kTag, "%s:%d: unknown line skipped", path.c_str(), number);
        }
    }
    return settings;
}

bool saveWindowSettings(const std::string& path, const WindowSettings& settings, std::string* error) {
    const std::string text = std::string("fullscreen=") + (settings.fullscreen ? "true" : "false") + "\n";
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // With `ec` this does not throw; the result comes from the write alone.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    return engine::FileUtils::instance().writeFileAtomically(path, text.data(), text.size(), error);
}

}  // namespace desktop
