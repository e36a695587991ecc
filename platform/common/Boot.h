#pragma once
// Starting and stopping the engine around an application, shared by every platform.
#include <cstddef>
#include <optional>
#include <string>

namespace engine { class Application; }

namespace platform {

// Trimora/ in the player's pictures folder (see PicturesFolder.h); "" without a home. What
// was passed over on the way is logged.
std::string defaultGalleryDir();
// Where the headless runner keeps pictures under its data directory, away from the home.
std::string galleryInDataDir(const std::string& dataDir);

struct BootPaths {
    std::string assets;  // asset search directory
    std::string data;    // writable directory
};

// A fresh engine (director, caches, records), the paths set and the settings loaded; then the
// application's launch. Installs the recording audio and Java backends unless others are
// installed afterwards by the caller before launch — pass launch = false to do that.
// The player's pictures go to `gallery`; none given: defaultGalleryDir(). Pictures thrown away
// go to the desktop trash at `trash`; none given: defaultTrashDir() (Trash.h).
void resetEngine(const BootPaths& paths, const std::optional<std::string>& gallery = std::nullopt,
                 const std::optional<std::string>& trash = std::nullopt);
void launch(engine::Application& app);
// A window or a page plays for hours: from now on the debug log, the effects started and the
// Java calls keep only their latest entries (kRecentRecords or so), and the dump counts the
// ones let go. Call it once the backends are installed; headless keeps every entry.
inline constexpr size_t kRecentRecords = 4000;
void keepRecentRecordsOnly();
// Ends the running scene and frees what the engine holds.
void shutdownEngine();

// The installed assets beside the program (../share/games/trimora/ from its directory) when they
// are there, else the build tree's baked assets, or "" when neither is known.
std::string defaultAssetDir();
std::string installedAssetDir();
// $XDG_DATA_HOME/trimora/, else ~/.local/share/trimora/ (see BaseDirectories.h).
std::string defaultDataDir();

}  // namespace platform
