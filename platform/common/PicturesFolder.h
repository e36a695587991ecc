#pragma once
// Where the player's pictures folder is, as the desktop says: $XDG_PICTURES_DIR, else
// XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else
// ~/Pictures. A value that is relative or names something other than a folder is refused,
// with a reason, and the next place is asked.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct PicturesFolder {
    std::string dir;                   // absolute, no trailing '/'; "" without a home
    std::vector<std::string> refused;  // why a value was passed over, one line each
};

// `getenv` reads the environment (std::getenv by default; tests give their own).
PicturesFolder findPicturesFolder(const std::function<const char*(const char*)>& getenv = nullptr);

// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, "$HOME" expanded with
// `home`: "" when the file does not set it, or sets it in a form the format does not allow
// (then `why` says so).
std::string picturesDirFromUserDirs(const std::string& text, const std::string& home, std::string& why);

}  // namespace platform
