#pragma once
// Names built from an index: image files from a format with one %d, and the dump names of
// array members ("hairStrands[12]").
#include <cstdio>
#include <string>

inline std::string indexedName(const char* format, int i) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, i);
    return buf;
}

inline std::string memberAt(const char* member, int i) {
    return std::string(member) + "[" + std::to_string(i) + "]";
}
