#pragma once
// The home and the data home as the desktop's base-directory rules give them: a value that is
// not an absolute path is ignored, as if it were not set.
#include <functional>
#include <string>

namespace platform {

// Reads the environment: std::getenv when null (tests give their own).
using Getenv = std::function<const char*(const char*)>;

// $HOME when it is an absolute path; else, from the real environment, the home the user
// database gives; else "". No trailing '/'.
std::string homeDirectory(const Getenv& getenv = nullptr);
// $XDG_DATA_HOME when it is an absolute path, else HOME/.local/share; "" without a home.
std::string dataHome(const Getenv& getenv = nullptr);

}  // namespace platform
