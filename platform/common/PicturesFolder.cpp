/*
 * Chooses the player's pictures folder and notes why settings were passed over. findPicturesFolder
 * tries the XDG_PICTURES_DIR variable, then the entry in user-dirs.dirs, then Pictures in the
 * home, and returns at the first that will do. The reasons gather in the result for the caller to
 * report. picturesDirFromUserDirs only parses the text it is handed and reads no file itself.
 */
#include "platform/common/PicturesFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/common/BaseDirectories.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// A file of exactly 65536 bytes is still read; one byte more and it is refused unopened.
constexpr std::uintmax_t kMostUserDirsBytes = 64 * 1024;

std::string withoutTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// An absolute path that is a folder or is not there yet (the gallery creates it).
bool usable(const std::string& dir, const std::string& what, std::vector<std::string>& refused) {
    if (dir.empty() || dir[0] != '/') {
        refused.push_back(what + " \"" + dir + "\" is not an absolute path; ignored");
        return false;
    }
    std::error_code ec;
    // Follows links, so a link to a folder passes. A path that is not there reports so without
    // throwing and passes as well.
    const fs::file_status st = fs::status(dir, ec);
    if (fs::exists(st) && !fs::is_directory(st)) {
        refused.push_back(what + " \"" + dir + "\" is not a folder; ignored");
        return false;
    }
    return true;
}

std::string trim(const std::string& s) {
    // The carriage return is cut only at the end, for files whose lines end in CR LF.
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

// The format (xdg-user-dirs): lines KEY="VALUE", VALUE either "$HOME/..." or an absolute
// path, shell-quoted (a backslash escapes the next character); '#' starts a comment line.
std::string picturesDirFromUserDirs(const std::string& text, const std::string& home, std::string& why) {
    std::istringstream in(text);
    std::string line, found;
    // From here on at most one of `why` and `found` is non-empty: a bad assignment sets the reason
    // and drops an earlier path, and a good one sets the path and clears the reason.
    why.clear();
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || trim(line.substr(0, eq)) != "XDG_PICTURES_DIR") continue;
        std::string value = trim(line.substr(eq + 1));
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
            why = "XDG_PICTURES_DIR in user-dirs.dirs is not a quoted path";
            found.clear();
            continue;
        }
        value = value.substr(1, value.size() - 2);
        // A path cannot hold one: cut there it would name another folder.
        if (value.find('\0') != std::string::npos) {
            why = "XDG_PICTURES_DIR in user-dirs.dirs holds a NUL byte";
            found.clear();
            continue;
        }
        std::string path;
        size_t i = 0;
        // The name must end there: "$HOMES/x" is not taken for the home and is refused below, as
        // it does not start with '/'.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
            // Without a home "$HOME/Bilder" would be "/Bilder".
            if (home.empty() || home[0] != '/') {
                why = "XDG_PICTURES_DIR in user-dirs.dirs starts with $HOME, and there is no home directory";
                found.clear();
                continue;
            }
            // The rest is appended from index 5, the slash included: with home "/home/player",
            // "$HOME/Bilder" becomes "/home/player/Bilder", and "$HOME" alone the home itself.
            path = home;
            i = 5;
        } else if (value.empty() || value[0] != '/') {
            why = "XDG_PICTURES_DIR in user-dirs.dirs is \"" + value + "\", not $HOME/... or an absolute path";
            found.clear();
            continue;
        }
        for (; i < value.size(); ++i) {
            // Drops the backslash and takes the next character as it is, so "/a\$b" becomes
            // "/a$b". A backslash at the very end is kept.
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            path += value[i];
        }
        found = path;  // the last assignment counts, as in the shell
        why.clear();
    }
    return found;
}

PicturesFolder findPicturesFolder(const std::function<const char*(const char*)>& getenvFn) {
    // An unset variable and an empty one look the same from here on.
    auto env = [&](const char* name) -> std::string {
        const char* v = getenvFn ? getenvFn(name) : std::getenv(name);
        return v ? v : "";
    };
    PicturesFolder result;
    const std::string home = homeDirectory(getenvFn);

    if (const std::string xdg = env("XDG_PICTURES_DIR"); !xdg.empty()) {
        // A refused value does not end the search; the config file is tried next.
        if (usable(xdg, "XDG_PICTURES_DIR", result.refused)) {
            result.dir = withoutTrailingSlashes(xdg);
            return result;
        }
    }

    std::string config = env("XDG_CONFIG_HOME");
    if (!config.empty() && config[0] != '/') {
        result.refused.push_back("XDG_CONFIG_HOME \"" + config + "\" is not an absolute path; ignored");
        config.clear();
    }
    // Also reached when a relative XDG_CONFIG_HOME was cleared just above.
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) {
        const std::string file = withoutTrailingSlashes(config) + "/user-dirs.dirs";
        std::error_code ec;
        const bool regular = fs::is_regular_file(file, ec);
        // A missing file is passed over without a reason. If the size cannot be read, `ec` is set
        // and both branches below are skipped.
        const std::uintmax_t size = regular ? fs::file_size(file, ec) : 0;
        if (regular && !ec && size > kMostUserDirsBytes) {
            result.refused.push_back(file + " is " + std::to_string(size) + " bytes, more than the " +
                                     std::to_string(kMostUserDirsBytes / 1024) + " KB such a file can be; ignored");
        } else if (regular && !ec) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream all;
            all << in.rdbuf();
            std::string why;
            const std::string dir = picturesDirFromUserDirs(all.str(), home, why);
            if (!why.empty()) result.refused.push_back(file + ": " + why + "; ignored");
            if (!dir.empty() && usable(dir, file + ": XDG_PICTURES_DIR", result.refused)) {
                result.dir = withoutTrailingSlashes(dir);
                return result;
            }
        }
    }

    // Without a home `dir` stays empty, which callers must expect.
    if (!home.empty()) result.dir = home + "/Pictures";
    return result;
}

}  // namespace platform
