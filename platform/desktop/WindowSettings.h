#pragma once
// What the window keeps for the next launch, apart from the game's stored settings: a small
// "window.conf" in the data directory ("fullscreen=true" or "fullscreen=false").
#include <string>

namespace desktop {

struct WindowSettings {
    bool fullscreen = false;
};

// The path of the file in `dataDir`.
std::string windowSettingsPath(const std::string& dataDir);
// The settings kept at `path`; defaults when there are none. A line that cannot be read is
// logged and skipped.
WindowSettings loadWindowSettings(const std::string& path);
// Writes the settings to a temporary name and renames it over `path`; false with `error` set.
bool saveWindowSettings(const std::string& path, const WindowSettings& settings, std::string* error = nullptr);

}  // namespace desktop
