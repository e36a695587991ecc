#pragma once
// Where files live: assets are found along a search path; the writable (data) directory
// holds the settings and the pictures written for the player.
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
    std::optional<std::vector<uint8_t>> readFile(const std::string& fileOrPath) const;

    // The data directory, created if missing, always ending with '/'.
    void setWritablePath(std::string dir);
    std::string getWritablePath() const;
    // Writes to a temporary name beside `path` and renames it into place.
    bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                             std::string* error = nullptr) const;
    // Writes a fresh temporary file ".<stem>.partial-XXXXXX" in `dir` and flushes it to disk: its path,
    // or "" with `error` set and nothing left behind. The caller renames or links it into place.
    std::string writeTemporaryFile(const std::string& dir, const std::string& stem, const void* data,
                                   size_t size, std::string* error = nullptr) const;

    // Makes renames and links in `dir` durable.
    static void syncDirectory(const std::string& dir);
    // Told the path of every file writeFileAtomically has put in place, so a platform whose
    // files live in memory (the browser) can make them last; null: nobody is told.
    void setWriteListener(std::function<void(const std::string& path)> listener);
    // Tells the listener of a file put in place by other means (a picture kept in the gallery).
    void tellWritten(const std::string& path) const;

private:
    std::vector<std::string> searchPaths_;
    std::string writable_;
    std::function<void(const std::string&)> writeListener_;
};

}  // namespace engine
