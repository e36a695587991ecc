/*
 * Puts the engine's process-wide singletons into a known state, launches an application on them,
 * ends them again, and works out the default directories. The order is resetEngine, launch,
 * shutdownEngine. State from an earlier run in the same process is dropped by the reset, so
 * several runs can follow one another.
 */
#include "platform/headless/Boot.h"

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MessageBox.h"
#include "engine/core/TextureCache.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Gallery.h"
#include "engine/java/JavaBridge.h"
#include "platform/headless/ShareSheet.h"

namespace platform {

void resetEngine(const BootPaths& paths, const std::string& gallery) {
    engine::Director::instance().reset();
    engine::TextureCache::instance().removeAllTextures();
    engine::Log::instance().clear();
    engine::clearMessageBoxes();
    engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
    engine::JavaBridge::install(std::make_unique<ShareSheetJavaBridge>());
    engine::Gallery::instance().setLocation(gallery, "Trimora");
    engine::Gallery::instance().setClock(nullptr);
    engine::FileUtils::instance().setSearchPaths({paths.assets});
    engine::FileUtils::instance().setWritablePath(paths.data);
    // Loaded last, once the writable path points at this run's data.
    engine::UserDefault::instance().load();
}

void launch(engine::Application& app) { app.applicationDidFinishLaunching(); }

void shutdownEngine() {
    engine::Director::instance().reset();
    engine::TextureCache::instance().removeAllTextures();
}

std::string defaultAssetDir() {
#ifdef TRIMORA_DEFAULT_ASSET_DIR
    return TRIMORA_DEFAULT_ASSET_DIR;
#else
    return "";
#endif
}

std::string defaultDataDir() {
    // A variable that is set but empty counts as unset. XDG_DATA_HOME=/x gives "/x/trimora/"; with
    // neither variable the data goes below the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/trimora/";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/trimora/";
    return "./trimora-data/";
}

std::string defaultGalleryDir() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return std::string(xdg) + "/Trimora/";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Pictures/Trimora/";
    // Unlike the data directory there is no local fallback: empty means no place for pictures.
    return "";
}

std::string galleryInDataDir(const std::string& dataDir) {
    std::string dir = dataDir;
    // "saves" and "saves/" both give "saves/Pictures/".
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "Pictures/";
}

}  // namespace platform
