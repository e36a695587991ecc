/*
 * Resolves the home and data directories from the environment, with the user database behind the
 * home. Values pass through one filter, so callers get an absolute path or an empty string.
 */
#include "platform/common/BaseDirectories.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string absoluteOrNothing(const char* value) {
    std::string dir = value ? value : "";
    if (dir.empty() || dir[0] != '/') return "";
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// The home the user database gives the user running the game.
std::string homeOfUser() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it names no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 and a null `found`, so both are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return "";
    return absoluteOrNothing(found->pw_dir);
}

}  // namespace

std::string homeDirectory(const Getenv& getenvFn) {
    std::string home = absoluteOrNothing(getenvFn ? getenvFn("HOME") : std::getenv("HOME"));
    // A given getenvFn keeps the user database out, so tests see only their own environment.
    if (home.empty() && !getenvFn) home = homeOfUser();
    return home;
}

std::string dataHome(const Getenv& getenvFn) {
    std::string xdg = absoluteOrNothing(getenvFn ? getenvFn("XDG_DATA_HOME") : std::getenv("XDG_DATA_HOME"));
    if (!xdg.empty()) return xdg;
    const std::string home = homeDirectory(getenvFn);
    return home.empty() ? "" : home + "/.local/share";
}

}  // namespace platform
