// trimora_monkey: random play from seeds on the headless game. A failing seed is reported and
// its session kept as a runner script that replays it.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/base/Log.h"
#include "platform/monkey/AlbumFixture.h"
#include "platform/monkey/Monkey.h"

// Weak, so the program links without a sanitizer runtime; the address is then null, and main tests
// it before calling.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

const char* kUsage =
    "usage: trimora_monkey [--seed N | --seeds A-B] [--events N] [--out DIR] [--assets DIR]\n"
    "                      [--samples FILE] [--sample-every N] [--album N] [--keep] [--verbose]\n"
    "\n"
    "  --seed N          play one session from seed N (default 1)\n"
    "  --seeds A-B       play one session from every seed from A to B\n"
    "  --events N        script lines per session (default 5000)\n"
    "  --out DIR         where session scripts are kept (default ./monkey-sessions)\n"
    "  --assets DIR      the baked assets (default: the build tree's)\n"
    "  --samples FILE    append a line every --sample-every events: events, scene nodes,\n"
    "                    cached textures, resident kB\n"
    "  --sample-every N  default 10000\n"
    "  --album N         each session starts with N pictures (and a file of each bad kind)\n"
    "                    in its pictures folder, holds a finger still now and then (on the\n"
    "                    album's bin), and fails when a picture is neither there nor in the\n"
    "                    trash at its end\n"
    "  --keep            keep the scripts of sessions that passed too\n"
    "  --verbose         print, for each seed, the game layers it ran and for how long\n";

// What the crash handlers print: set before each session, read from a signal handler.
char gFailureNote[4096] = "";

// Runs inside signal handlers, so it uses write on the ready-made text instead of stdio, which is
// not async-signal-safe. An empty note prints nothing.
void printFailureNote() {
    if (gFailureNote[0]) (void)!write(2, gFailureNote, std::strlen(gFailureNote));
}

// Putting the default action back before raising the signal again makes the process end by that
// same signal, so the caller sees the real cause of death.
void onFatalSignal(int sig) {
    printFailureNote();
    signal(sig, SIG_DFL);
    raise(sig);
}

// True only when the whole text is one number: "12" passes, "12x" and "" do not. `out` is written
// even on failure.
bool parseLong(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return *text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    long first = 1, last = 1, events = 5000, sampleEvery = 10000, album = -1;
    std::string out = "monkey-sessions", assets, samplesFile;
    bool keep = false, verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        bool ok = true;
        if (a == "--seed" && (v = value())) {
            ok = parseLong(v, first);
            last = first;
        } else if (a == "--seeds" && (v = value())) {
            const char* dash = std::strchr(v, '-');
            ok = dash && parseLong(std::string(v, dash).c_str(), first) && parseLong(dash + 1, last) && first <= last;
        } else if (a == "--events" && (v = value())) {
            ok = parseLong(v, events) && events > 0;
        } else if (a == "--sample-every" && (v = value())) {
            ok = parseLong(v, sampleEvery) && sampleEvery > 0;
        } else if (a == "--album" && (v = value())) {
            ok = parseLong(v, album) && album >= 0 && album <= 3000;
        } else if (a == "--out" && (v = value())) {
            out = v;
        } else if (a == "--assets" && (v = value())) {
            assets = v;
        } else if (a == "--samples" && (v = value())) {
            samplesFile = v;
        } else if (a == "--keep") {
            keep = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "trimora_monkey: bad argument '%s'\n\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    std::error_code ec;
    fs::create_directories(out, ec);
    std::FILE* samples = samplesFile.empty() ? nullptr : std::fopen(samplesFile.c_str(), "a");
    if (!samplesFile.empty() && !samples) {
        std::fprintf(stderr, "trimora_monkey: cannot write samples to '%s'\n", samplesFile.c_str());
        return 2;
    }
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(printFailureNote);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, onFatalSignal);

    int failed = 0;
    for (long seed = first; seed <= last; ++seed) {
        std::string script = (fs::path(out) / ("monkey-seed-" + std::to_string(seed) + ".txt")).string();
        std::snprintf(gFailureNote, sizeof gFailureNote,
                      "\ntrimora_monkey: seed %ld FAILED; replay: trimora --headless --script %s --data EMPTY_DIR\n",
                      seed, script.c_str());
        std::ofstream lines(script, std::ios::trunc);
        if (!lines) {
            std::fprintf(stderr, "trimora_monkey: cannot write '%s'\n", script.c_str());
            return 2;
        }
        lines << "# monkey session, seed " << seed << ", " << events << " events\n"
              << "# replay: trimora --headless --script " << fs::path(script).filename().string()
              << " --data EMPTY_DIR\n";
        std::string data = headless::makeTempDir("trimora-monkey");
        if (album >= 0) monkey::fillPicturesFolder(data + "Pictures", int(album));
        bool passed = false;
        long played = 0;
        try {
            headless::Runner runner({assets, data, false});
            const std::vector<std::string> before = monkey::picturesIn(data + "Pictures");
            monkey::Session session(runner, uint64_t(seed), lines);
            if (album >= 0) session.holdNowAndThen();
            if (samples)
                session.onSample(sampleEvery, [&](const monkey::Sample& s) {
                    std::fprintf(samples, "%ld %zu %zu %ld\n", s.events, s.nodes, s.textures, s.residentKb);
                    std::fflush(samples);
                });
            try {
                session.play(events);
                if (album >= 0) {
                    const std::string missing = monkey::missingPictures(data + "Pictures", data + "Trash", before);
                    if (!missing.empty()) throw std::runtime_error("pictures lost: " + missing);
                }
                passed = true;
                if (verbose) {
                    std::printf("seed %ld:", seed);
                    for (const auto& [scene, n] : session.scenesSeen()) std::printf(" %s %ld", scene.c_str(), n);
                    if (album >= 0) {
                        int kept = 0, thrown = 0, refused = 0;
                        for (const engine::LogLine& line : engine::Log::instance().lines()) {
                            if (line.tag != "Gallery") continue;
                            kept += line.text.rfind("kept \"", 0) == 0;
                            thrown += line.text.rfind("thrown away \"", 0) == 0;
                            refused += line.text.rfind("cannot throw \"", 0) == 0;
                        }
                        std::printf("; pictures kept %d, thrown away %d, refused %d", kept, thrown, refused);
                    }
                    std::printf("\n");
                }
            } catch (...) {
                played = session.eventsPlayed();
                throw;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "trimora_monkey: seed %ld: after %ld events: %s%s", seed, played, e.what(),
                         gFailureNote);
        }
        fs::remove_all(data, ec);
        if (passed) {
            if (!keep) fs::remove(script, ec);
        } else {
            ++failed;
        }
    }
    gFailureNote[0] = '\0';
    if (samples) std::fclose(samples);
    long seeds = last - first + 1;
    std::printf("trimora_monkey: %ld seeds, %ld events, %d failed\n", seeds, monkey::totalEvents(), failed);
    return failed ? 1 : 0;
}
