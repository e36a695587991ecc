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
#include "engine/java/JavaBridge.h"

namespace platform {

void resetEngine(const BootPaths& paths) {
    engine::Director::instance().reset();
    engine::TextureCache::instance().removeAllTextures();
    engine::Log::instance().clear();
    engine::clearMessageBoxes();
    engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
    engine::JavaBridge::install(std::make_unique<engine::RecordingJavaBridge>());
    engine::FileUtils::instance().setSearchPaths({paths.assets});
    engine::FileUtils::instance().setWritablePath(paths.data);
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
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/trimora/";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/trimora/";
    return "./trimora-data/";
}

}  // namespace platform
