#pragma once
// Where files live: assets are found along a search path; the writable (data) directory
// holds the settings and the pictures written for the player.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    void setSearchPaths(std::vector<std::string> dirs);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // An absolute or relative path that exists is kept; an asset name is looked up along the
    // search path. Empty when it is nowhere.
    std::string fullPathForFilename(const std::string& file) const;
    bool isFileExist(const std::string& path) const;
    // The file an asset name stands for along the search path only: "" when it is nowhere
    // there, or when the name could lead out of the search directories (absolute, or with a
    // ".." segment). For names that come from files rather than from the game.
    std::string assetPath(const std::string& name) const;
    static bool staysInsideDirectory(const std::string& name);
    // Nothing the game keeps or ships comes near this (a picture at scale 2 is a few MB): a
    // larger file is not read into memory at all, and is skipped like a damaged one.
    static constexpr uint64_t kMostBytesRead = 64ull * 1024 * 1024;
    // The file's bytes; nullopt when it is nowhere, cannot be read, or is larger than
    // kMostBytesRead (then `error`, when given, says so).
    std::optional<std::vector<uint8_t>> readFile(const std::string& fileOrPath, std::string* error = nullptr) const;
    // The one line of a file too large to read.
    static std::string tooLarge(uint64_t bytes);

    // The data directory, created if missing, always ending with '/'.
    void setWritablePath(std::string dir);
    std::string getWritablePath() const;
    // Writes to a temporary name beside `path` and renames it into place. Only a regular file
    // (or nothing) is replaced: a directory, a device or a pipe at `path` is an error and
    // stays as it is.
    bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                             std::string* error = nullptr) const;
    // Writes a fresh temporary file ".<stem>.partial-XXXXXX" in `dir` and flushes it to disk: its path,
    // or "" with `error` set and nothing left behind. The caller renames or links it into place.
    std::string writeTemporaryFile(const std::string& dir, const std::string& stem, const void* data,
                                   size_t size, std::string* error = nullptr) const;

    // Writes all `size` bytes to the open file `fd`, through interrupted and short writes;
    // false (errno set) when the file takes no more.
    static bool writeAll(int fd, const void* data, size_t size);
    // Moves the file `from` to the name `to` unless that name is taken by anything (a file, a
    // directory, a link): 0 when moved, else the errno (EEXIST: the name is taken). A file
    // that cannot leave `from`'s folder is not moved, even where it could be linked to `to`.
    static int moveWithoutReplacing(const std::string& from, const std::string& to);
    // A write flushes its temporary within seconds, even to a slow memory stick: one untouched
    // for this long was cut off, and no running copy of the game can still own it.
    static constexpr std::chrono::seconds kLeftoverAge = std::chrono::minutes(10);
    // Removes from `dir` the temporaries of writes that were cut off: files ".<stem>.partial-XXXXXX"
    // (any stem when `stem` is empty) not written to for `untouchedFor`. Setting the writable
    // path does this for the data directory, for those untouched for kLeftoverAge (a younger
    // one may be another copy's save that is under way).
    static void removeLeftoverTemporaries(const std::string& dir, const std::string& stem = "",
                                          std::chrono::seconds untouchedFor = std::chrono::seconds(0));
    // Makes renames and links in `dir` durable.
    static void syncDirectory(const std::string& dir);
    // Asset files made when they are read instead of kept (the page makes the strand images of
    // every hair colour from one file of their shapes). Asked only of a path along the search
    // path where no file is: `makes` tells whether it makes that file, `make` makes its bytes
    // (nullopt with `error` set when it cannot). An empty maker makes nothing.
    struct Maker {
        std::function<bool(const std::string& path)> makes;
        std::function<std::optional<std::vector<uint8_t>>(const std::string& path, std::string* error)> make;
    };
    void setMaker(Maker maker) { maker_ = std::move(maker); }

    // Told the path of every file writeFileAtomically has put in place, so a platform whose
    // files live in memory (the browser) can make them last; null: nobody is told.
    void setWriteListener(std::function<void(const std::string& path)> listener);
    // Tells the listener of a file put in place by other means (a picture kept in the gallery).
    void tellWritten(const std::string& path) const;

private:
    std::vector<std::string> searchPaths_;
    std::string writable_;
    std::function<void(const std::string&)> writeListener_;
    Maker maker_;

    // Whether the maker makes the file at `path`: one along the search path where no file is.
    bool made(const std::string& path) const;
};

}  // namespace engine
