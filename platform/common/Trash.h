#pragma once
// The desktop's trash, as file managers and `gio trash` use it (the freedesktop.org layout):
// a thrown-away file goes to TRASH/files/NAME, and TRASH/info/NAME.trashinfo says where it
// came from and when, so the file manager can put it back. The home trash is
// $XDG_DATA_HOME/Trash (~/.local/share/Trash).
#include <ctime>
#include <string>

namespace platform {

// $XDG_DATA_HOME/Trash when that is an absolute path, else ~/.local/share/Trash; "" without a
// home (see BaseDirectories.h).
std::string defaultTrashDir();
// The trash of the headless runner given a data directory: DATA/Trash, away from the home.
std::string trashInDataDir(const std::string& dataDir);

// Moves the file at the absolute `path` into the trash at `trashDir` (made if missing, with the
// folders above it), under its own name or, when that is taken there, "stem.2.ext",
// "stem.3.ext" ...; `now` dates it.
// "" when moved, else why not (and the file is where it was).
std::string moveToTrash(const std::string& path, const std::string& trashDir, std::time_t now);

// The Path= value of a .trashinfo: the path with every byte outside the URI's unreserved set
// and '/' written as %XX.
std::string trashInfoPath(const std::string& path);

}  // namespace platform
