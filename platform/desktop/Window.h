#pragma once
// The desktop window: the 768 x 1024 frame scaled to fit, the mouse and fingers as touches,
// Esc and Backspace as the back key, Ctrl+S as the save shortcut, F11 and Alt+Enter for full
// screen, focus as background and foreground. Quiet unless asked (`log`): the libraries' own
// messages are hidden, the game's warnings are one line each.
#include <string>

namespace desktop {

struct WindowOptions {
    WindowOptions() = default;
    WindowOptions(std::string assetsDir, std::string dataDir, std::string recordFile)
        : assets(std::move(assetsDir)), data(std::move(dataDir)), record(std::move(recordFile)) {}

    std::string assets;  // empty: the build tree's baked assets
    std::string data;    // empty: the default data directory
    std::string record;  // empty: no record; else the session is written there as a runner script

    // Debugging and tests.
    std::string events;           // a file of scripted window input (see ScriptedInput.h)
    long screenshotAfter = -1;    // after this many frames, write the window's picture ...
    std::string screenshotFile;   // ... here (PNG)
    long quitAfter = -1;          // close the window after this many frames
    std::string dumpAtExit;       // write the final state dump here ("-": standard output)
    int width = 0, height = 0;    // the window's first size; 0: fit the display
    int scale = 0;                // pixels per point, 1 or 2; 0: the nearest to the window's pixels
    bool log = false;             // the debug log and SDL's own messages on standard error
};

// Opens the window and runs the game until the window closes. 0 when it ran, 1 when no
// window could be opened, 2 for unusable options.
int runWindow(const WindowOptions& options);

}  // namespace desktop
