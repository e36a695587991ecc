#pragma once
// What the game's benchmark programs share: the game they measure, booted once by the main
// below around all of a program's benchmarks, with a data folder of its own removed at the end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <system_error>

#include "platform/headless/Runner.h"

namespace bench {

// The booted game, for the benchmarks of this program; null outside runWithGame.
inline headless::Runner* game = nullptr;

inline int runWithGame(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    headless::Options options;
    options.data = headless::makeTempDir("trimora-bench");
    {
        headless::Runner runner(options);
        game = &runner;
        benchmark::RunSpecifiedBenchmarks();
        game = nullptr;
    }
    std::error_code ignored;
    std::filesystem::remove_all(options.data, ignored);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
