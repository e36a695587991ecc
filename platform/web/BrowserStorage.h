#pragma once
// The data directory in the browser: an in-memory directory backed by the site's IndexedDB.
// Files are written there as everywhere (a temporary file renamed into place); after a write
// the directory is copied to IndexedDB in one transaction, so a closed tab keeps either the old
// file or the new one, never a part of it.
#include <functional>
#include <string>

namespace web {

inline constexpr const char* kDataDir = "/data/";

// Mounts the directory and reads back what earlier visits stored, then calls `ready`.
void openBrowserStorage(std::function<void()> ready);
// Asks for a copy to IndexedDB; copies already running are followed by one more.
void persistBrowserStorage();
// Whether a copy is running or asked for.
bool browserStorageBusy();

}  // namespace web
