#pragma once
// The data directory in the browser: an in-memory directory backed by the site's IndexedDB.
// Files are written there as everywhere (a temporary file renamed into place); after a write
// the directory is copied to IndexedDB in one transaction, so a closed tab keeps either the old
// file or the new one, never a part of it. The pictures folder is left out of that copy: each
// new picture goes in a transaction of its own, so a picture the browser has no room for never
// takes the settings or "Image_Save.png" down with it.
#include <functional>
#include <string>

namespace web {

inline constexpr const char* kDataDir = "/data/";

// How long the storage may take to open before the game starts without it.
inline constexpr int kStorageAnswerMs = 5000;

// Mounts the directory and reads back what earlier visits stored, then calls `ready`; when the
// browser refuses its storage, or it has not opened in kStorageAnswerMs, the game starts all the
// same (and the page says so).
void openBrowserStorage(std::function<void()> ready);
// The folder whose pictures are committed one by one (inside the data directory).
void setBrowserPicturesDir(std::string dir);
// Asks for a copy to IndexedDB; copies already running are followed by one more.
void persistBrowserStorage();
// Copies one new picture; `answer` gets "" when the browser took it, else why not. Answers
// wait for runBrowserStorageAnswers, so the game hears them between frames as it does input.
void commitBrowserPicture(const std::string& path, std::function<void(const std::string& error)> answer);
void runBrowserStorageAnswers();
// Takes a picture out of the browser's storage, then out of the folder; `answer` as for a commit
// (the picture stays where it was when the storage refuses).
void removeBrowserPicture(const std::string& path, std::function<void(const std::string& error)> answer);
// Hands a picture to the page, which offers it to the player (the share sheet or a download).
void offerBrowserPicture(const std::string& path);
// Whether a copy or a picture is running or asked for.
bool browserStorageBusy();

}  // namespace web
