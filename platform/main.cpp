// trimora: the game in a window, or headless under a script.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/render/RasterOptions.h"
#include "platform/CommandLine.h"
#include "platform/common/Boot.h"
#include "platform/headless/Runner.h"
#ifdef TRIMORA_HAS_WINDOW
#include "platform/desktop/Window.h"
#endif

namespace {

void printUsage(FILE* to) { std::fputs(platform::kUsage, to); }

// Where this copy of the game looks and writes when it is not told.
void printDefaults() {
    const std::string pictures = platform::defaultGalleryDir();
    std::printf("\nassets:   %s\ndata:     %s\npictures: %s\n", platform::defaultAssetDir().c_str(),
                platform::defaultDataDir().c_str(), pictures.empty() ? "(none: no home directory)" : pictures.c_str());
}

// Returns the exit code so that main can end with it directly. The message goes to standard error,
// which keeps it out of a dump written to standard output.
int usageError(const std::string& message) {
    std::fprintf(stderr, "trimora: %s\nTry 'trimora --help' for the options.\n", message.c_str());
    return 2;
}

}  // namespace

// The exit code is 0 for success, 1 for a failure while running and 2 for options or a script that
// cannot be used. Headless runs choose it by the exception type; windowed runs pass on what
// runWindow returns.
int main(int argc, char** argv) {
    const platform::CommandLine line = platform::parseCommandLine(argc, argv);
    switch (line.action) {
        case platform::CommandLine::Action::Help:
            printUsage(stdout);
            printDefaults();
            return 0;
        case platform::CommandLine::Action::Version:
            std::printf("trimora %s\npixel loops: %s\n", TRIMORA_VERSION,
                        engine::raster::loopsName(engine::raster::activeLoops()));
            return 0;
        case platform::CommandLine::Action::Error:
            return usageError(line.error);
        case platform::CommandLine::Action::Run:
            break;
    }
    const std::string& script = line.script;

    if (!line.headless) {
#ifdef TRIMORA_HAS_WINDOW
        desktop::WindowOptions window(line.assets, line.data, line.record);
        // Passed on as it is: 0 lets the window choose its own scale, while the headless branch
        // turns 0 into 1.
        window.scale = line.scale;
        window.log = line.log;
        window.events = line.events;
        window.screenshotAfter = line.screenshotAfter;
        window.screenshotFile = line.screenshotFile;
        window.quitAfter = line.quitAfter;
        window.dumpAtExit = line.dumpAtExit;
        window.width = line.width;
        window.height = line.height;
        return desktop::runWindow(window);
#else
        return usageError("this build has no window; use --headless --script FILE");
#endif
    }

    try {
        // Read before the Runner exists, so an unreadable script ends the run without the engine
        // being started.
        const std::string text = headless::readScript(script);
        headless::Options options{line.assets, line.data, line.log};
        options.contentScale = line.scale ? line.scale : 1;
        // Lives inside the try block: when a script line throws, its destructor shuts the engine
        // down before the handler prints the message.
        headless::Runner runner(options);
        // "-" is shown as "stdin", giving messages such as "stdin:3: unknown command 'x'".
        runner.execScript(text, script == "-" ? "stdin" : script);
    } catch (const headless::ScriptError& e) {
        std::fprintf(stderr, "trimora: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trimora: %s\n", e.what());
        return 1;
    }
    return 0;
}
