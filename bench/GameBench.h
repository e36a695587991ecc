#pragma once
// What the game's benchmark programs share: the game they measure, booted once by the main
// below around all of a program's benchmarks, with a data folder of its own removed at the end;
// and the timing of the running scene's drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/runtime/Director.h"
#include "engine/render/Canvas.h"
#include "platform/headless/Runner.h"

namespace bench {

// A new folder in the temporary folder, removed with everything in it when this goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) : path_(headless::makeTempDir(prefix)) {}
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Ends in a slash.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The booted game, for the benchmarks of this program; null outside runWithGame.
inline headless::Runner* game = nullptr;

inline int runWithGame(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ScratchFolder data("trimora-bench");
    headless::Options options;
    options.data = data.path();
    {
        headless::Runner runner(options);
        game = &runner;
        benchmark::RunSpecifiedBenchmarks();
        game = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}

// Times drawing the running scene, as it stands, into a frame of the window's size.
inline void timeSceneDrawing(benchmark::State& state) {
    engine::Director& director = engine::Director::instance();
    const engine::Size win = director.getWinSize();
    engine::Canvas canvas(int(win.width), int(win.height));
    for (auto _ : state) {
        director.drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixels());
    }
}

}  // namespace bench
