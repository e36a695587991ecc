#pragma once
// The record of a window's or a page's session: the runner script that replays it headless.
#include <ostream>
#include <string>

namespace platform {

// Writes the runner script: idle frames as `frames N`, one line per delivered event, and a
// final `dump -`.
class Recorder {
public:
    explicit Recorder(std::ostream* out);  // null: records nothing
    void idleFrame() { ++idle_; }
    void event(const std::string& line);
    void finish();
    // Writes the idle frames counted since the last line, so the record so far is complete.
    void flushIdle();

private:
    std::ostream* out_;
    long idle_ = 0;
};

}  // namespace platform
