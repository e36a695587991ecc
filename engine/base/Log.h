#pragma once
// The debug log: every line is kept (the headless dump shows them), or only the latest when
// told so (a window, a page), and echoed to stderr when echo is on. Warnings (no sound device,
// a picture that could not be kept) are lines a player should see without the debug log: they
// go to the warning stream as well, one line each.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/RecordList.h"

namespace engine {

struct LogLine {
    std::string tag;
    std::string text;
};

class Log {
public:
    static Log& instance();

    void write(const std::string& tag, const std::string& text);
    void warn(const std::string& tag, const std::string& text);
    const std::vector<LogLine>& lines() const { return lines_.items(); }
    // Lines let go since the last clear (see keepLatest).
    size_t dropped() const { return lines_.dropped(); }
    bool isBounded() const { return lines_.isBounded(); }
    // Keeps only the latest `n` lines or so; 0 keeps every line.
    void keepLatest(size_t n) { lines_.keepLatest(n); }
    void clear() { lines_.clear(); }
    void setEcho(bool on) { echo_ = on; }
    // Where warnings are shown as "trimora: TEXT" while echo is off; nullptr (the default):
    // they are kept in the log only.
    void setWarningStream(FILE* to) { warnings_ = to; }
    FILE* warningStream() const { return warnings_; }

private:
    RecordList<LogLine> lines_;
    bool echo_ = false;
    FILE* warnings_ = nullptr;
};

// printf-style line under `tag`.
void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// printf-style warning under `tag` (see Log::warn).
void warn(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The game's developer lines go under this tag.
inline constexpr const char* kGameLogTag = "Trimora";

}  // namespace engine
