#pragma once
// The debug log: every line is kept (the headless dump shows them) and echoed to stderr
// when echo is on.
#include <string>
#include <vector>

namespace engine {

struct LogLine {
    std::string tag;
    std::string text;
};

class Log {
public:
    static Log& instance();

    void write(const std::string& tag, const std::string& text);
    const std::vector<LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void setEcho(bool on) { echo_ = on; }

private:
    std::vector<LogLine> lines_;
    bool echo_ = false;
};

// printf-style line under `tag`.
void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The game's developer lines go under this tag.
inline constexpr const char* kGameLogTag = "Trimora";

}  // namespace engine
