#pragma once
// Standard error sent to /dev/null for a while: the audio and video libraries under SDL
// (ALSA, PulseAudio, Mesa, Wayland) print their own diagnostics there, which mean nothing to a
// player. The game's warnings still reach the terminal: the log's warning stream is pointed at
// a copy of the real standard error meanwhile.
#include <cstdio>

namespace desktop {

class QuietStderr {
public:
    // `quiet` false (--log): nothing is hidden.
    explicit QuietStderr(bool quiet);
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
    FILE* terminal_ = nullptr;
    FILE* warningsBefore_ = nullptr;
};

}  // namespace desktop
