// trimora: the game in a window, or headless under a script.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/headless/Boot.h"
#include "platform/headless/Runner.h"
#ifdef TRIMORA_HAS_WINDOW
#include "platform/desktop/Window.h"
#endif

namespace {

const char* kUsage =
    "usage: trimora [--assets DIR] [--data DIR] [--record FILE]\n"
    "       trimora --headless --script FILE [--assets DIR] [--data DIR] [--log]\n"
    "\n"
    "  --headless      run without a window, driven by the script (see README)\n"
    "  --script FILE   the runner script (\"-\" reads standard input)\n"
    "  --assets DIR    where the baked images, particle files and sounds are\n"
    "  --data DIR      the writable directory (settings, Image_Save.png; headless, the\n"
    "                  player's pictures too, in DIR/Pictures/)\n"
    "  --record FILE   window only: write the session as a runner script\n"
    "  --log           headless: echo the debug log to standard error\n"
    "  --scale N       pixels per point, 1 or 2 (headless default 1; the window picks the\n"
    "                  nearest to its pixel size)\n"
    "  --help          this text\n"
    "  --version       the version\n";

void printUsage(FILE* to) {
    std::fputs(kUsage, to);
#ifdef TRIMORA_HAS_WINDOW
    std::fputs(desktop::kWindowOptionsUsage, to);
#endif
}

// Where this copy of the game looks and writes when it is not told.
void printDefaults() {
    const std::string pictures = platform::defaultGalleryDir();
    std::printf("\nassets:   %s\ndata:     %s\npictures: %s\n", platform::defaultAssetDir().c_str(),
                platform::defaultDataDir().c_str(), pictures.empty() ? "(none: no home directory)" : pictures.c_str());
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "trimora: %s\n\n", message.c_str());
    printUsage(stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool headlessMode = false, echoLog = false;
    std::string script, assets, data, record, scaleText;
    int scale = 0;
#ifdef TRIMORA_HAS_WINDOW
    desktop::WindowOptions window;
    bool windowOptionGiven = false;
#endif
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            printUsage(stdout);
            printDefaults();
            return 0;
        } else if (a == "--version") {
            std::printf("trimora %s\n", TRIMORA_VERSION);
            return 0;
        } else if (a == "--headless") {
            headlessMode = true;
        } else if (a == "--log") {
            echoLog = true;
        } else if (a == "--script") {
            if (!value(script)) return usageError("--script needs a file");
        } else if (a == "--assets") {
            if (!value(assets)) return usageError("--assets needs a directory");
        } else if (a == "--data") {
            if (!value(data)) return usageError("--data needs a directory");
        } else if (a == "--scale") {
            if (!value(scaleText) || (scaleText != "1" && scaleText != "2"))
                return usageError("--scale needs 1 or 2");
            scale = scaleText == "1" ? 1 : 2;
        } else if (a == "--record") {
            if (!value(record)) return usageError("--record needs a file");
        } else {
#ifdef TRIMORA_HAS_WINDOW
            std::string error;
            if (desktop::parseWindowOption(argc, argv, i, window, error)) {
                if (!error.empty()) return usageError(error);
                windowOptionGiven = true;
                continue;
            }
#endif
            return usageError("unknown argument '" + a + "'");
        }
    }

    if (!headlessMode) {
        if (!script.empty()) return usageError("--script needs --headless");
#ifdef TRIMORA_HAS_WINDOW
        window.assets = assets;
        window.data = data;
        window.record = record;
        window.scale = scale;
        return desktop::runWindow(window);
#else
        return usageError("this build has no window; use --headless --script FILE");
#endif
    }
    if (!record.empty()) return usageError("--record is for the window");
#ifdef TRIMORA_HAS_WINDOW
    if (windowOptionGiven) return usageError("window options need the window (drop --headless)");
#endif
    if (script.empty()) return usageError("--headless needs --script FILE");

    try {
        const std::string text = headless::readScript(script);
        headless::Options options{assets, data, echoLog};
        options.contentScale = scale ? scale : 1;
        headless::Runner runner(options);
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
