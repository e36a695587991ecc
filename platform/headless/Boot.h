#pragma once
// Starting and stopping the engine around an application, shared by every platform.
#include <string>

namespace engine { class Application; }

namespace platform {

struct BootPaths {
    std::string assets;  // asset search directory
    std::string data;    // writable directory
};

// A fresh engine (director, caches, records), the paths set and the settings loaded; then the
// application's launch. Installs the recording audio and Java backends unless others are
// installed afterwards by the caller before launch — pass launch = false to do that.
void resetEngine(const BootPaths& paths);
void launch(engine::Application& app);
// Ends the running scene and frees what the engine holds.
void shutdownEngine();

// The build tree's baked assets, or "" when unknown.
std::string defaultAssetDir();
// $XDG_DATA_HOME/trimora/, else ~/.local/share/trimora/.
std::string defaultDataDir();

}  // namespace platform
