#include "platform/CommandLine.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

// Not built from kOptions: a new option has to be added to both. The header's extern declaration
// gives this const pointer external linkage.
const char* const kUsage =
    "usage: trimora [OPTION...]\n"
    "       trimora --headless --script FILE [--assets DIR] [--data DIR] [--log]\n"
    "\n"
    "Play in a window (F11 or Alt+Enter: full screen; Esc or Backspace: back):\n"
    "  --data=DIR     where the settings and Image_Save.png are kept\n"
    "                 (default $XDG_DATA_HOME/trimora, else ~/.local/share/trimora)\n"
    "  --assets=DIR   where the game's images, particle files and sounds are\n"
    "  --scale=N      pixels per point, 1 or 2 (the window picks the nearest to its size)\n"
    "  --record=FILE  write the session as a runner script, to replay it headless\n"
    "  --log          show the debug log (and SDL's own messages) on standard error\n"
    "  --help         this text, then where this copy reads and writes\n"
    "  --version      the version\n"
    "\n"
    "Testing and debugging:\n"
    "  --headless                 run without a window, driven by the script\n"
    "  --script=FILE              the runner script (\"-\": standard input); headless, --data\n"
    "                             also holds the pictures, in DIR/Pictures/\n"
    "  --events=FILE              window: scripted window input\n"
    "  --screenshot-after N FILE  window: write the window's picture after N frames\n"
    "  --quit-after=N             window: close after N frames\n"
    "  --dump-at-exit=FILE        window: write the final state dump (\"-\": standard output)\n"
    "  --size=WxH                 window: the first window size\n";

namespace {

// Long options start at 1000 to stay clear of the characters getopt_long returns, ':' and '?'
// among them. kHelp is 'h' so that -h and --help reach the same case.
enum Option {
    kHelp = 'h',
    kAssets = 1000, kData, kRecord, kScale, kLog, kVersion,
    kHeadless, kScript, kEvents, kScreenshotAfter, kQuitAfter, kDumpAtExit, kSize,
};

// A null third field makes getopt_long return the fourth; the row of zeros ends the table.
const option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"assets", required_argument, nullptr, kAssets},
    {"data", required_argument, nullptr, kData},
    {"record", required_argument, nullptr, kRecord},
    {"scale", required_argument, nullptr, kScale},
    {"log", no_argument, nullptr, kLog},
    {"headless", no_argument, nullptr, kHeadless},
    {"script", required_argument, nullptr, kScript},
    {"events", required_argument, nullptr, kEvents},
    {"screenshot-after", required_argument, nullptr, kScreenshotAfter},
    {"quit-after", required_argument, nullptr, kQuitAfter},
    {"dump-at-exit", required_argument, nullptr, kDumpAtExit},
    {"size", required_argument, nullptr, kSize},
    {nullptr, 0, nullptr, 0},
};

bool parseCount(const char* text, long& out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    // Past the largest count strtol gives the largest, as if that had been asked for.
    if (!*text || *end || v < 0 || errno == ERANGE) return false;
    out = v;
    return true;
}

// What is wrong with the value of an option that names a directory or a file ("" when it is
// fine): an empty value (an unset shell variable) would mean the working directory or nothing.
std::string emptyPath(const std::string& option, const char* value, const char* kind) {
    if (*value) return "";
    return option + " needs " + kind + "; the value is empty";
}

// A value in a word of its own that looks like an option is taken for a mistake: the value
// was left out and the next option swallowed ("--data --headless"). Written with '=' it is a
// value like any other; "-" alone is standard input or output.
std::string optionTakenAsValue(const std::string& option, const char* value) {
    if (value[0] != '-' || value[1] == '\0') return "";
    return option + " needs a value, and '" + std::string(value) + "' is an option (write " + option + "=" +
           std::string(value) + " if that is the value)";
}

// For "640x480" the first strtol stops at the 'x' and the second starts just after it; "640x"
// fails because the second reads no digit. The 16384 limit also catches overflow, which strtol
// turns into LONG_MAX, and keeps the casts to int exact.
bool parseSize(const char* text, int& w, int& h) {
    char* end = nullptr;
    long a = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* second = end + 1;
    long b = std::strtol(second, &end, 10);
    if (end == second || *end || a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = int(a);
    h = int(b);
    return true;
}

// Works on a copy, so the options read before the mistake come back along with the error.
CommandLine failed(CommandLine c, std::string why) {
    c.action = CommandLine::Action::Error;
    c.error = std::move(why);
    return c;
}

// The option as the player wrote it, for a message.
std::string written(char** argv, int at) {
    std::string a = argv[at] ? argv[at] : "";
    size_t eq = a.find('=');
    // Only a long option is cut at '=': "--size=9" gives "--size".
    return a.compare(0, 2, "--") == 0 && eq != std::string::npos ? a.substr(0, eq) : a;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine c;
    // A fresh scan (GNU), so the line can be parsed more than once; "+": no argument is moved
    // about, the first word that is no option ends the options (and is refused below).
    optind = 0;
    opterr = 0;  // the messages below say it in the game's words
    for (;;) {
        const int at = optind ? optind : 1;
        const int o = getopt_long(argc, argv, "+:h", kOptions, nullptr);
        if (o == -1) break;
        // The value in the option's own word ("--data=DIR"), or in the next one.
        const bool joined = optarg && argv[at] && optarg > argv[at] && optarg <= argv[at] + std::strlen(argv[at]);
        if (optarg && !joined) {
            if (std::string why = optionTakenAsValue(written(argv, at), optarg); !why.empty()) return failed(c, why);
        }
        const char* kind = o == kAssets || o == kData ? "a directory" : "a file";
        if (optarg && (o == kAssets || o == kData || o == kRecord || o == kScript || o == kEvents || o == kDumpAtExit)) {
            if (std::string why = emptyPath(written(argv, at), optarg, kind); !why.empty()) return failed(c, why);
        }
        switch (o) {
            case kHelp: c.action = CommandLine::Action::Help; return c;
            case kVersion: c.action = CommandLine::Action::Version; return c;
            case kAssets: c.assets = optarg; break;
            case kData: c.data = optarg; break;
            case kRecord: c.record = optarg; break;
            case kScale:
                if (std::string(optarg) != "1" && std::string(optarg) != "2") return failed(c, "--scale needs 1 or 2");
                c.scale = optarg[0] - '0';
                break;
            case kLog: c.log = true; break;
            case kHeadless: c.headless = true; break;
            case kScript: c.script = optarg; break;
            case kEvents: c.events = optarg; c.windowOptionGiven = true; break;
            case kScreenshotAfter:
                if (!parseCount(optarg, c.screenshotAfter)) return failed(c, "--screenshot-after needs a frame count");
                if (optind >= argc) return failed(c, "--screenshot-after needs a frame count and a file");
                if (std::string why = emptyPath("--screenshot-after", argv[optind], "a file after the frame count");
                    !why.empty())
                    return failed(c, why);
                if (std::string why = optionTakenAsValue("--screenshot-after N", argv[optind]); !why.empty())
                    return failed(c, "--screenshot-after needs a frame count and a file, and '" +
                                         std::string(argv[optind]) + "' is an option");
                c.screenshotFile = argv[optind++];
                c.windowOptionGiven = true;
                break;
            case kQuitAfter:
                if (!parseCount(optarg, c.quitAfter)) return failed(c, "--quit-after needs a frame count");
                c.windowOptionGiven = true;
                break;
            case kDumpAtExit: c.dumpAtExit = optarg; c.windowOptionGiven = true; break;
            case kSize:
                if (!parseSize(optarg, c.width, c.height)) return failed(c, "--size needs WIDTHxHEIGHT");
                c.windowOptionGiven = true;
                break;
            case ':': return failed(c, written(argv, at) + " needs a value");
            default: {
                std::string a = written(argv, at);
                if (optopt && a.compare(0, 2, "--") == 0 && a.size() < std::string(argv[at]).size())
                    return failed(c, a + " takes no value");
                if (a.empty() || a == "-" || a.compare(0, 1, "-") != 0) a = "-" + std::string(1, char(optopt));
                return failed(c, "unknown option '" + a + "'");
            }
        }
    }
    if (optind < argc) return failed(c, "unexpected argument '" + std::string(argv[optind]) + "'");

    if (c.headless) {
        if (!c.record.empty()) return failed(c, "--record is for the window");
        if (c.windowOptionGiven) return failed(c, "window options need the window (drop --headless)");
        if (c.script.empty()) return failed(c, "--headless needs --script FILE");
    } else if (!c.script.empty()) {
        return failed(c, "--script needs --headless");
    }
    return c;
}

}  // namespace platform
