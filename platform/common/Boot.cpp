/*
 * Puts the engine's singletons into a known state for a run and picks the default folders for
 * assets, data and pictures. resetEngine clears what an earlier run left, installs recording
 * backends, then sets the paths, the gallery and the settings; launch hands over to the
 * application. keepRecentRecordsOnly acts on the backends installed at that moment, so one
 * installed later is not capped by it.
 */
#include "platform/common/Boot.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/MessageBox.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/resources/Gallery.h"
#include "engine/java/JavaBridge.h"
#include "platform/common/BaseDirectories.h"
#include "platform/common/PicturesFolder.h"
#include "platform/common/ShareSheet.h"
#include "platform/common/Trash.h"

namespace fs = std::filesystem;

namespace platform {

void resetEngine(const BootPaths& paths, const std::optional<std::string>& gallery,
                 const std::optional<std::string>& trash) {
    engine::Director::instance().reset();
    engine::TextureCache::instance().removeAllTextures();
    engine::Log::instance().clear();
    engine::Log::instance().keepLatest(0);
    engine::clearMessageBoxes();
    engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
    engine::JavaBridge::install(std::make_unique<ShareSheetJavaBridge>());
    // Looked up once the log is fresh, so a refused setting shows in it.
    engine::Gallery::instance().setLocation(gallery ? *gallery : defaultGalleryDir(), "Trimora");
    engine::Gallery::instance().setClock(nullptr);
    engine::FileUtils::instance().setSearchPaths({paths.assets});
    // Must come before the thumbnail directory, which is built from getWritablePath().
    engine::FileUtils::instance().setWritablePath(paths.data);
    // Thumbnails are the game's own data, never put beside the player's pictures.
    engine::Gallery::instance().setThumbnailDirectory(engine::FileUtils::instance().getWritablePath() + "Thumbnails/");
    engine::Gallery::instance().setOffer(nullptr);
    // The trash folder is settled here, once, when the handler is made; the time is taken anew for
    // each picture thrown away.
    engine::Gallery::instance().setDiscard(
        [trashDir = trash ? *trash : defaultTrashDir()](const std::string& path, engine::Gallery::Answer answer) {
            answer(moveToTrash(path, trashDir, std::time(nullptr)));
        });
    engine::UserDefault::instance().load();
}

void launch(engine::Application& app) { app.applicationDidFinishLaunching(); }

void keepRecentRecordsOnly() {
    engine::Log::instance().keepLatest(kRecentRecords);
    engine::AudioEngine::instance().keepLatestEffects(kRecentRecords);
    // Only a recording bridge has a list to cap; one derived straight from JavaBridge, as the JNI
    // bridge is, fails the cast and is passed over.
    if (auto* calls = dynamic_cast<engine::RecordingJavaBridge*>(&engine::JavaBridge::instance()))
        calls->keepLatestCalls(kRecentRecords);
}

void shutdownEngine() {
    engine::Director::instance().reset();
    engine::TextureCache::instance().removeAllTextures();
}

std::string installedAssetDir() {
#ifdef TRIMORA_INSTALLED_ASSET_DIR
    std::error_code ec;
    // The link names the running program itself, so the result does not depend on the working
    // directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    // Normalised as text, without looking at the disk: a program in /opt/bin with "../share" gives
    // "/opt/share/".
    return (exe.parent_path() / TRIMORA_INSTALLED_ASSET_DIR).lexically_normal().string() + "/";
#else
    return "";
#endif
}

std::string defaultAssetDir() {
    // An installed game finds its assets beside its program; a developer's build, in its tree.
    std::string installed = installedAssetDir();
    std::error_code ec;
    // With `ec` given, a missing folder counts as no instead of throwing, and the build's own
    // directory is tried next.
    if (!installed.empty() && fs::is_directory(installed, ec)) return installed;
#ifdef TRIMORA_DEFAULT_ASSET_DIR
    return TRIMORA_DEFAULT_ASSET_DIR;
#else
    return "";
#endif
}

std::string defaultDataDir() {
    const std::string data = dataHome();
    // Neither a home nor a user database entry that names one: the working directory.
    return data.empty() ? "./trimora-data/" : data + "/trimora/";
}

std::string defaultGalleryDir() {
    const PicturesFolder pictures = findPicturesFolder();
    for (const std::string& why : pictures.refused) engine::log("Gallery", "%s", why.c_str());
    // An empty folder stays empty; with the suffix it would become "/Trimora/" at the root of the
    // file system.
    return pictures.dir.empty() ? "" : pictures.dir + "/Trimora/";
}

std::string galleryInDataDir(const std::string& dataDir) {
    std::string dir = dataDir;
    // An empty dataDir gets no slash, so it gives "Pictures/" under the working directory and not
    // "/Pictures/"; "/tmp/run" gives "/tmp/run/Pictures/".
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "Pictures/";
}

}  // namespace platform
