#pragma once
// The trimora command line: what the player and a test may ask for, parsed with getopt_long
// (GNU style: "--data DIR" and "--data=DIR" alike). Reading the files it names is the
// caller's business.
#include <string>

namespace platform {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::string error;  // Action::Error: what was wrong, for one line

    // The player's options.
    std::string assets, data, record;
    int scale = 0;  // 0: the platform's choice
    bool log = false;

    // Tests and debugging: headless under a script, or a window driven and watched.
    bool headless = false;
    std::string script;
    std::string events;
    long screenshotAfter = -1;
    std::string screenshotFile;
    long quitAfter = -1;
    std::string dumpAtExit;
    int width = 0, height = 0;
    bool windowOptionGiven = false;  // one of the five window test options above
};

CommandLine parseCommandLine(int argc, char** argv);

// The --help text: the player's options first, the test options under their own heading.
extern const char* const kUsage;

}  // namespace platform
