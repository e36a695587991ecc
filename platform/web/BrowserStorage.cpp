#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdio>
#include <utility>

namespace {

std::function<void()>& readyCallback() {
    static std::function<void()> ready;
    return ready;
}

bool syncing = false;
bool syncAgain = false;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void trimora_storage_loaded(int failed) {
    if (failed) std::fprintf(stderr, "trimora: the browser's storage could not be read; starting without it\n");
    auto ready = std::move(readyCallback());
    if (ready) ready();
}

EMSCRIPTEN_KEEPALIVE void trimora_storage_saved(int failed) {
    if (failed) std::fprintf(stderr, "trimora: the browser's storage could not be written\n");
    syncing = false;
    if (syncAgain) {
        syncAgain = false;
        web::persistBrowserStorage();
    }
}

}  // extern "C"

EM_JS(void, trimora_storage_mount, (const char* dir), {
    let path = UTF8ToString(dir);
    if (path.endsWith("/")) path = path.slice(0, -1);
    try { FS.mkdir(path); } catch (e) { }
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, (err) => {
        if (err) console.error('trimora: reading the stored files failed', err);
        Module._trimora_storage_loaded(err ? 1 : 0);
    });
});

EM_JS(void, trimora_storage_sync, (), {
    FS.syncfs(false, (err) => {
        if (err) console.error('trimora: storing the files failed', err);
        Module._trimora_storage_saved(err ? 1 : 0);
    });
});

namespace web {

void openBrowserStorage(std::function<void()> ready) {
    readyCallback() = std::move(ready);
    trimora_storage_mount(kDataDir);
}

void persistBrowserStorage() {
    if (syncing) {
        syncAgain = true;
        return;
    }
    syncing = true;
    trimora_storage_sync();
}

bool browserStorageBusy() { return syncing || syncAgain; }

}  // namespace web
