#include "platform/common/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "platform/common/BaseDirectories.h"

namespace platform {

namespace {

// Enough for a child who throws the same picture name away again and again.
constexpr int kMostClashes = 10000;

std::string candidate(const std::string& name, int nth) {
    // The number goes before the last extension: "cat.png" with 2 gives "cat.2.png". A name with
    // no dot, or only a leading one, has it appended, so ".cat" gives ".cat.2".
    if (nth == 1) return name;
    const size_t dot = name.rfind('.');
    std::string n(1, '.');
    n += std::to_string(nth);
    if (dot == std::string::npos || dot == 0) return name + n;
    std::string out = name.substr(0, dot);
    out += n;
    out += name.substr(dot);
    return out;
}

// Copies the open file `from` into the open file `to` and flushes it: "" when done, else the
// reason the system gave (a full disk says so).
std::string copyBytes(int from, int to) {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::strerror(errno);
        if (n == 0) break;
        errno = 0;
        if (!engine::FileUtils::writeAll(to, chunk, size_t(n))) return errno ? std::strerror(errno) : "nothing written";
    }
    if (::fsync(to) != 0) return std::strerror(errno);
    return "";
}

// Another file system than the trash's: the file is copied in and flushed, then removed.
std::string copyAcross(const std::string& path, const std::string& target) {
    // Not held up by a pipe put in the picture's place.
    const int from = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (from < 0) return std::string("cannot copy it into the trash: ") + std::strerror(errno);
    struct stat st {};
    if (::fstat(from, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(from);
        return "cannot copy it into the trash: it is no longer a picture file";
    }
    const mode_t mode = st.st_mode & 07777;
    const int to = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (to < 0) {
        const std::string why = std::strerror(errno);
        ::close(from);
        return "cannot copy it into the trash: " + why;
    }
    std::string why = copyBytes(from, to);
    ::close(from);
    if (::close(to) != 0 && why.empty()) why = std::strerror(errno);
    if (!why.empty()) {
        ::unlink(target.c_str());
        return "cannot copy it into the trash: " + why;
    }
    if (::unlink(path.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(target.c_str());
        return "cannot move it into the trash: " + why;
    }
    return "";
}

}  // namespace

std::string defaultTrashDir() {
    const std::string data = dataHome();
    return data.empty() ? "" : data + "/Trash";
}

std::string trashInDataDir(const std::string& dataDir) {
    std::string dir = dataDir;
    // The slash is added only where needed: "data" and "data/" both give "data/Trash", and an
    // empty directory gives the relative "Trash".
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "Trash";
}

std::string trashInfoPath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned, or one above 127 would give a negative index into kHex. A space
    // (0x20) becomes %20, and '%' itself becomes %25.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string moveToTrash(const std::string& path, const std::string& trashDir, std::time_t now) {
    if (trashDir.empty()) return "there is no trash (no home directory)";
    if (path.empty() || path[0] != '/') return "\"" + path + "\" is not an absolute path";
    const std::string files = trashDir + "/files/", info = trashDir + "/info/";
    // A fresh home may have no ~/.local/share yet: every missing folder on the way is made,
    // for the user alone.
    std::vector<std::string> missing;
    for (std::string dir = trashDir; dir.size() > 1; dir = dir.substr(0, dir.find_last_of('/'))) {
        struct stat st {};
        if (::stat(dir.c_str(), &st) == 0) break;
        missing.insert(missing.begin(), dir);
        if (dir.find('/', 1) == std::string::npos) break;
    }
    missing.push_back(files);
    missing.push_back(info);
    for (const std::string& dir : missing) {
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return "cannot make \"" + dir + "\": " + std::strerror(errno);
    }
    const std::string name = path.substr(path.find_last_of('/') + 1);

    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string text = "[Trash Info]\nPath=" + trashInfoPath(path) + "\nDeletionDate=" + date + "\n";

    for (int nth = 1; nth <= kMostClashes; ++nth) {
        const std::string entry = candidate(name, nth);
        // The info file, made only where there is none, holds the name for us (as the layout
        // asks); a file in files/ of that name without one is left alone too.
        const std::string infoPath = info + entry + ".trashinfo";
        struct stat st {};
        if (::lstat((files + entry).c_str(), &st) == 0) continue;
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return "cannot write \"" + infoPath + "\": " + std::strerror(errno);
        errno = 0;
        const bool written = engine::FileUtils::writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
        const std::string unwritten = written ? "" : errno ? std::strerror(errno) : "nothing written";
        ::close(fd);
        if (!written) {
            ::unlink(infoPath.c_str());
            return "cannot write \"" + infoPath + "\": " + unwritten;
        }
        std::string why;
        const int moved = engine::FileUtils::moveWithoutReplacing(path, files + entry);
        if (moved == EXDEV) why = copyAcross(path, files + entry);
        else if (moved == EEXIST) {
            ::unlink(infoPath.c_str());
            continue;
        } else if (moved != 0) why = std::string("cannot move it into the trash: ") + std::strerror(moved);
        if (!why.empty()) {
            ::unlink(infoPath.c_str());
            return why;
        }
        engine::FileUtils::syncDirectory(files);
        return "";
    }
    return "every name for it is taken in \"" + files + "\"";
}

}  // namespace platform
