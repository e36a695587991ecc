#pragma once
// Round scripts from tests/scripts played by a test: read, and their shots and dumps sent to a
// scratch directory.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

inline std::string readScriptFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The script with every shot and dump written into `dir`.
inline std::string withOutputIn(const std::string& script, const std::string& dir) {
    std::istringstream in(script);
    std::string out, line;
    while (std::getline(in, line)) {
        for (const char* cmd : {"shot ", "dump "})
            if (line.rfind(cmd, 0) == 0) line = cmd + dir + line.substr(5);
        out += line + "\n";
    }
    return out;
}

}  // namespace
