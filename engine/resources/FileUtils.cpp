#include "engine/resources/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/resources/UserDefault.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// An empty directory stays empty: a slash added to it would turn a relative name into one at the
// root.
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// The error_code form reports a missing or unreadable path as false instead of throwing.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// A name that could leave the directory it is joined to: absolute, or with a ".." segment.
bool couldEscapeSearchDir(const std::string& name) {
    // front() needs a name that is not empty; both callers test for that first.
    if (name.front() == '/') return true;
    size_t start = 0;
    // Compares whole segments, so "a/../b" is caught while "a..b" passes. The bound is <= because
    // a name ending in '/' leaves start equal to the size, an empty last segment that compare()
    // accepts.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

// Reads errno, so it has to be called before any cleanup (close, unlink) that could overwrite it.
std::string errnoText(const char* what, const std::string& path) {
    return std::string(what) + " \"" + path + "\": " + std::strerror(errno);
}

// The temporaries writeFileAtomically makes: ".NAME.partial-XXXXXX" (mkstemp's six letters and
// digits), a shape no file of the player's has. One is left behind only when a write was cut
// off (the process killed, the power gone), and then its content is of no use.
constexpr const char* kTemporaryMark = ".partial-";

bool isLeftoverTemporary(const std::string& name, const std::string& stem) {
    const size_t mark = std::strlen(kTemporaryMark);
    // The shortest match has a dot, a stem of one character, the mark of 9 and 6 random
    // characters: 17 in all, and the bound lets through 16, an empty stem.
    if (name.size() < 1 + mark + 6 || name[0] != '.') return false;
    if (name.compare(name.size() - 6 - mark, mark, kTemporaryMark) != 0) return false;
    // What lies between the leading dot and the mark must equal the stem in full: in
    // ".a.partial-Ab12Cd", 17 long, that is 17 - 7 - 9 = 1 character, "a". A stem that merely
    // begins the same way does not match.
    if (!stem.empty() && name.compare(1, name.size() - 7 - mark, stem) != 0) return false;
    for (size_t i = name.size() - 6; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

void FileUtils::setSearchPaths(std::vector<std::string> dirs) {
    // Lookups join directory and name by plain concatenation, which needs the slash.
    for (auto& d : dirs) d = withTrailingSlash(std::move(d));
    searchPaths_ = std::move(dirs);
}

std::string FileUtils::fullPathForFilename(const std::string& file) const {
    if (file.empty()) return "";
    if (couldEscapeSearchDir(file)) return isRegularFile(file) || made(file) ? file : "";
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + file;
        if (isRegularFile(candidate) || made(candidate)) return candidate;
    }
    return isRegularFile(file) ? file : "";
}

bool FileUtils::made(const std::string& path) const {
    if (!maker_.makes || !maker_.make || isRegularFile(path)) return false;
    for (const auto& dir : searchPaths_) {
        if (path.size() <= dir.size() || path.compare(0, dir.size(), dir) != 0) continue;
        const std::string name = path.substr(dir.size());
        std::error_code ec;
        if (couldEscapeSearchDir(name) || fs::exists(path, ec)) return false;
        return maker_.makes(path);
    }
    return false;
}

bool FileUtils::staysInsideDirectory(const std::string& name) {
    return !name.empty() && !couldEscapeSearchDir(name);
}

std::string FileUtils::assetPath(const std::string& name) const {
    if (!staysInsideDirectory(name)) return "";
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate) || made(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !fullPathForFilename(path).empty();
}

std::string FileUtils::tooLarge(uint64_t bytes) {
    return "it is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(kMostBytesRead >> 20) +
           " MB a file of the game's can be";
}

std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& fileOrPath, std::string* error) const {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string path = fullPathForFilename(fileOrPath);
    if (path.empty()) return fail("there is no such file");
    if (made(path)) {
        std::string why;
        std::optional<std::vector<uint8_t>> bytes = maker_.make(path, &why);
        if (!bytes) return fail(why.empty() ? "it cannot be made" : why);
        if (bytes->size() > kMostBytesRead) return fail(tooLarge(bytes->size()));
        return bytes;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail(std::strerror(errno));
    // The size of the file opened, not of whatever has the name by now.
    struct stat st {};
    if (::fstat(::fileno(f), &st) == 0 && uint64_t(st.st_size) > kMostBytesRead) {
        std::fclose(f);
        return fail(tooLarge(uint64_t(st.st_size)));
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[64 * 1024];
    size_t n;
    // A file that grows while it is read stops at the bound all the same.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= kMostBytesRead)
        bytes.insert(bytes.end(), chunk, chunk + n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return fail("cannot read it");
    if (bytes.size() > kMostBytesRead) return fail(tooLarge(bytes.size()));
    return bytes;
}

void FileUtils::removeLeftoverTemporaries(const std::string& dir, const std::string& stem,
                                          std::chrono::seconds untouchedFor) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    // A directory that cannot be opened gives an empty iteration, so a missing one is no error
    // here.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (!isLeftoverTemporary(name, stem) || !entry.is_regular_file(ec)) continue;
        auto written = entry.last_write_time(ec);
        // With a wait of ten minutes, a temporary written nine minutes ago stays. One whose age
        // cannot be read stays as well.
        if (ec || now - written < untouchedFor) continue;
        if (fs::remove(entry.path(), ec))
            log("FileUtils", "removed \"%s\", left by a write that was cut off", entry.path().c_str());
    }
}

void FileUtils::setWritablePath(std::string dir) {
    // Absolute, so files under it are never taken for asset names along the search path.
    fs::path given = dir.empty() ? fs::path(".") : fs::path(dir);
    std::error_code ec;
    fs::path absolute = fs::absolute(given, ec);
    writable_ = withTrailingSlash((ec ? given : absolute.lexically_normal()).string());
    fs::create_directories(writable_, ec);
    if (ec) log("FileUtils", "cannot create the data directory \"%s\": %s", writable_.c_str(),
                ec.message().c_str());
    else removeLeftoverTemporaries(writable_, "", kLeftoverAge);
    // The settings belong to the data directory they were stored in.
    UserDefault::instance().load();
}

std::string FileUtils::getWritablePath() const { return writable_; }

bool FileUtils::writeAll(int fd, const void* data, size_t size) {
    const auto* at = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        // Interrupted by a signal before anything was written: the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // a write that takes nothing would take nothing again
        // After a short write, say 60 of 100 bytes, the next round offers the remaining 40.
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string FileUtils::writeTemporaryFile(const std::string& dir, const std::string& stem, const void* data,
                                          size_t size, std::string* error) const {
    std::string tempPath = (dir.empty() ? "" : withTrailingSlash(dir)) + "." + stem + kTemporaryMark + "XXXXXX";
    // mkstemp creates the file and writes the letters it chose over the X's in tempPath, which
    // from here on is the real name.
    int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        if (error) *error = errnoText("cannot create a temporary file for", (dir.empty() ? "" : withTrailingSlash(dir)) + stem);
        return "";
    }
    bool ok = writeAll(fd, data, size);
    std::string why;
    if (!ok) why = errnoText("cannot write", tempPath);
    // mkstemp makes the file readable by its owner alone; the finished file should be readable by
    // others too.
    if (ok && ::fchmod(fd, 0644) != 0) {
        ok = false;
        why = errnoText("cannot set the mode of", tempPath);
    }
    // The content has to reach the disk before the caller's rename does, or a power cut could
    // leave the final name on incomplete data.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = errnoText("cannot flush", tempPath);
    }
    // The descriptor is closed whatever happened before, but an earlier failure keeps its own
    // message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errnoText("cannot close", tempPath);
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        if (error) *error = why;
        return "";
    }
    return tempPath;
}

int FileUtils::moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return 0;
        // The file cannot leave its folder (one its owner may not write to): the new name is
        // taken back, so the file is in one place only, and the caller hears why.
        const int unlinkError = errno;
        ::unlink(to.c_str());
        return unlinkError;
    }
    int linkError = errno;
    if (linkError != EPERM && linkError != ENOTSUP && linkError != EOPNOTSUPP && linkError != EMLINK)
        return linkError;
    // A file system without hard links (a FAT memory stick, the browser's files, which answer
    // "too many links"): rename, having looked first.
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0) return EEXIST;
    if (::rename(from.c_str(), to.c_str()) != 0) return errno;
    return 0;
}

void FileUtils::syncDirectory(const std::string& dir) {
    // An empty name stands for the working directory, as it does in writeTemporaryFile.
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size,
                                    std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (path.empty() || path.back() == '/') return fail("no file name in \"" + path + "\"");
    // A rename would put the file in place of whatever is there, a device node included.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return fail("\"" + path + "\" is not a regular file; it is left as it is");

    // The temporary lives beside the target so the rename never crosses file systems.
    fs::path target(path);
    std::string dir = target.parent_path().string();
    std::string why;
    std::string tempPath = writeTemporaryFile(dir, target.filename().string(), data, size, &why);
    if (tempPath.empty()) return fail(why);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        // The message is built before unlink, which could replace the errno of the failed rename.
        why = errnoText("cannot rename the temporary file to", path);
        ::unlink(tempPath.c_str());
        return fail(why);
    }
    // Makes the rename itself durable; the new content is in place either way.
    syncDirectory(dir);
    tellWritten(path);
    return true;
}

void FileUtils::tellWritten(const std::string& path) const {
    // Calling an empty std::function would throw, so having no listener is tested for.
    if (writeListener_) writeListener_(path);
}

void FileUtils::setWriteListener(std::function<void(const std::string& path)> listener) {
    writeListener_ = std::move(listener);
}

}  // namespace engine
