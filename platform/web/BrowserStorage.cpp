#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

std::function<void()>& readyCallback() {
    static std::function<void()> ready;
    return ready;
}

std::string& picturesDir() {
    static std::string dir;
    return dir;
}

// `syncing` is true while a copy runs; `syncAgain` records that another was asked for meanwhile.
// Three requests during one copy lead to a single further copy, which picks up all their changes.
bool syncing = false;
bool syncAgain = false;

using Answer = std::function<void(const std::string&)>;
// Commits and removals share this map and one number sequence, since both report through
// trimora_storage_committed.
std::map<int, Answer>& commitsRunning() {
    static std::map<int, Answer> running;
    return running;
}
std::vector<std::pair<Answer, std::string>>& answersWaiting() {
    static std::vector<std::pair<Answer, std::string>> waiting;
    return waiting;
}
int nextCommit = 1;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void trimora_storage_loaded(int failed) {
    if (failed) std::fprintf(stderr, "trimora: the browser's storage could not be read; starting without it\n");
    // Taken out of its slot before the call, and called after a failed load too, so the game
    // starts either way.
    auto ready = std::move(readyCallback());
    if (ready) ready();
}

EMSCRIPTEN_KEEPALIVE void trimora_storage_saved(int failed) {
    if (failed) std::fprintf(stderr, "trimora: the browser's storage could not be written\n");
    // Cleared before asking again; otherwise persistBrowserStorage would only set `syncAgain` and
    // no copy would start.
    syncing = false;
    if (syncAgain) {
        syncAgain = false;
        web::persistBrowserStorage();
    }
}

// 0: the picture is stored; 1: the browser's storage is full; 2: it refused for another reason.
EMSCRIPTEN_KEEPALIVE void trimora_storage_committed(int commit, int result) {
    auto it = commitsRunning().find(commit);
    // A number that has already been answered is no longer in the map, so a repeated report is
    // ignored.
    if (it == commitsRunning().end()) return;
    const char* why = result == 0 ? "" : result == 1 ? "the browser's storage is full" : "the browser's storage refused it";
    // Only queued here, because this runs inside a browser callback and not at the point where the
    // game expects its answers.
    answersWaiting().emplace_back(std::move(it->second), why);
    commitsRunning().erase(it);
}

}  // extern "C"

// Opening the site's database may never answer: a deletion asked for in another tab waits for
// the tabs that hold it open, and an upgrade is `blocked` by an older connection for as long as
// that stays open. After `waitMs` the game starts without the storage, and the page says so as
// for a browser that refuses it. This visit then leaves the database alone for good, even when
// it opens later: what the game has written since is not what the database holds, and copying
// it there would put the defaults over the settings and take files away.
EM_JS(void, trimora_storage_mount, (const char* dir, int waitMs), {
    let path = UTF8ToString(dir);
    if (path.endsWith("/")) path = path.slice(0, -1);
    try { FS.mkdir(path); } catch (e) { }
    FS.mount(IDBFS, {}, path);
    const loaded = (err) => {
        if (err) {
            console.error('trimora: reading the stored files failed', err);
            if (Module.onTrimoraStorageRefused) Module.onTrimoraStorageRefused(err);
        }
        Module._trimora_storage_loaded(err ? 1 : 0);
    };
    let gaveUp = false;
    const timer = setTimeout(() => {
        gaveUp = true;
        Module.trimoraStorageOff = true;
        loaded(new Error("the browser's storage did not answer in " + waitMs / 1000 + " s"));
    }, waitMs);
    IDBFS.getDB(path, (err, db) => {
        if (gaveUp) {
            if (db) {
                delete IDBFS.dbs[path];
                db.close();
            }
            return;
        }
        clearTimeout(timer);
        if (err) return loaded(err);
        FS.syncfs(true, loaded);
    });
});

// The stored files are IDBFS's (one record per path: timestamp, mode, contents), as earlier
// visits left them. The transactions are ours: one that ends in an abort (a full storage) is
// reported, where FS.syncfs would never call back again.
EM_JS(void, trimora_storage_sync, (const char* dir, const char* pictures), {
    const mountpoint = UTF8ToString(dir).slice(0, -1);  // kDataDir without its slash
    const picturesDir = UTF8ToString(pictures);
    const finish = (err) => {
        if (err) console.error('trimora: storing the files failed:', err.name || err, err.message || "");
        Module._trimora_storage_saved(err ? 1 : 0);
    };
    if (Module.trimoraStorageOff) return finish(null);  // said when the page started
    const mount = FS.lookupPath(mountpoint).node.mount;
    const mine = (path) => !picturesDir || !path.startsWith(picturesDir);
    IDBFS.getLocalSet(mount, (err, local) => {
        if (err) return finish(err);
        IDBFS.getRemoteSet(mount, (err, remote) => {
            if (err) return finish(err);
            const create = Object.keys(local.entries).filter((p) => mine(p) && (!remote.entries[p] ||
                remote.entries[p].timestamp.getTime() !== local.entries[p].timestamp.getTime())).sort();
            const remove = Object.keys(remote.entries).filter((p) => mine(p) && !local.entries[p]).sort().reverse();
            if (!create.length && !remove.length) return finish(null);
            try {
                const tx = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
                const store = tx.objectStore(IDBFS.DB_STORE_NAME);
                tx.oncomplete = () => finish(null);
                tx.onabort = () => finish(tx.error || new Error('the transaction was aborted'));
                for (const path of create) {
                    IDBFS.loadLocalEntry(path, (err, entry) => {
                        if (err) throw err;
                        store.put(entry, path);
                    });
                }
                for (const path of remove) store.delete(path);
            } catch (e) {
                finish(e);
            }
        });
    });
});

// One new picture, with the folders above it, in a transaction of its own. The page is told
// first (it offers the picture to the player), then the game.
EM_JS(void, trimora_storage_commit, (const char* dir, const char* file, int commit), {
    const mountpoint = UTF8ToString(dir).slice(0, -1);  // kDataDir without its slash
    const path = UTF8ToString(file);
    const answer = (result, err) => {
        if (err) console.error('trimora: storing the picture failed:', err.name || err, err.message || "");
        if (Module.onTrimoraPicture) {
            try {
                Module.onTrimoraPicture(path, FS.readFile(path), result === 0 ? 'kept' : result === 1 ? 'full' : 'refused');
            } catch (e) {
                console.error('trimora: offering the picture failed', e);
            }
        }
        Module._trimora_storage_committed(commit, result);
    };
    if (Module.trimoraStorageOff) return answer(2, new Error("the browser's storage is not in use"));
    IDBFS.getDB(mountpoint, (err, db) => {
        if (err) return answer(2, err);
        try {
            const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            const store = tx.objectStore(IDBFS.DB_STORE_NAME);
            tx.oncomplete = () => answer(0, null);
            tx.onabort = () => answer(tx.error && tx.error.name === 'QuotaExceededError' ? 1 : 2,
                                      tx.error || new Error('the transaction was aborted'));
            const parts = path.slice(mountpoint.length + 1).split('/');
            for (let i = 1; i <= parts.length; ++i) {
                const p = mountpoint + '/' + parts.slice(0, i).join('/');
                IDBFS.loadLocalEntry(p, (err, entry) => {
                    if (err) throw err;
                    store.put(entry, p);
                });
            }
        } catch (e) {
            answer(2, e);
        }
    });
});

// One picture's record out of IndexedDB, then the file out of the folder.
EM_JS(void, trimora_storage_remove, (const char* dir, const char* file, int commit), {
    const mountpoint = UTF8ToString(dir).slice(0, -1);  // kDataDir without its slash
    const path = UTF8ToString(file);
    const answer = (result, err) => {
        if (err) console.error('trimora: removing the picture failed:', err.name || err, err.message || "");
        if (result === 0) {
            try { FS.unlink(path); } catch (e) { }
        }
        Module._trimora_storage_committed(commit, result);
    };
    if (Module.trimoraStorageOff) return answer(2, new Error("the browser's storage is not in use"));
    IDBFS.getDB(mountpoint, (err, db) => {
        if (err) return answer(2, err);
        try {
            const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            tx.oncomplete = () => answer(0, null);
            tx.onabort = () => answer(2, tx.error || new Error('the transaction was aborted'));
            tx.objectStore(IDBFS.DB_STORE_NAME).delete(path);
        } catch (e) {
            answer(2, e);
        }
    });
});

EM_JS(void, trimora_storage_offer, (const char* file), {
    const path = UTF8ToString(file);
    try {
        if (Module.onTrimoraOffer) Module.onTrimoraOffer(path, FS.readFile(path));
    } catch (e) {
        console.error('trimora: offering the picture failed', e);
    }
});

namespace web {

void removeBrowserPicture(const std::string& path, std::function<void(const std::string&)> answer) {
    const int commit = nextCommit++;
    // Registered before the call, because IDBFS hands over an already open database at once and a
    // failure can then be reported before the call returns.
    commitsRunning().emplace(commit, std::move(answer));
    trimora_storage_remove(kDataDir, path.c_str(), commit);
}

void offerBrowserPicture(const std::string& path) { trimora_storage_offer(path.c_str()); }

void openBrowserStorage(std::function<void()> ready) {
    readyCallback() = std::move(ready);
    trimora_storage_mount(kDataDir, kStorageAnswerMs);
}

void setBrowserPicturesDir(std::string dir) {
    // The copy leaves out paths that start with this text. The closing slash keeps
    // "/data/pictures2/a.png" from matching "/data/pictures"; an empty folder name leaves nothing
    // out.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    picturesDir() = std::move(dir);
}

void persistBrowserStorage() {
    if (syncing) {
        syncAgain = true;
        return;
    }
    // Set before the call, as an early failure reports back at once and its reset must come last.
    syncing = true;
    trimora_storage_sync(kDataDir, picturesDir().c_str());
}

void commitBrowserPicture(const std::string& path, std::function<void(const std::string&)> answer) {
    const int commit = nextCommit++;
    commitsRunning().emplace(commit, std::move(answer));
    // The JavaScript side copies the strings before it waits for anything, so the pointers need to
    // last only for this call.
    trimora_storage_commit(kDataDir, path.c_str(), commit);
}

void runBrowserStorageAnswers() {
    std::vector<std::pair<Answer, std::string>> answers;
    // Swapped out first, so an answer that starts another commit or removal cannot change the list
    // being walked; anything queued meanwhile waits for the next call.
    answers.swap(answersWaiting());
    for (auto& [answer, why] : answers) answer(why);
}

bool browserStorageBusy() {
    // Answers not yet handed to the game count as busy too, so this turns false only after
    // runBrowserStorageAnswers has drained them.
    return syncing || syncAgain || !commitsRunning().empty() || !answersWaiting().empty();
}

}  // namespace web
