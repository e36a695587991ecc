// What opening the salon costs (with the images still to load, and with them cached) and
// what one full frame of it costs to draw.
#include <benchmark/benchmark.h>


#include "playarea/PlayArea.h"
#include "engine/runtime/Director.h"
#include "engine/resources/TextureCache.h"
#include "platform/headless/Runner.h"
#include "bench/GameBench.h"

namespace {

// The game booted headless, as a device launch would; it lives for the whole program.
using bench::game;

headless::Runner& bootedGame() { return *game; }

void BM_CreatePlayAreaColdCache(benchmark::State& state) {
    bootedGame();
    for (auto _ : state) {
        state.PauseTiming();
        engine::TextureCache::instance().removeAllTextures();
        state.ResumeTiming();
        engine::Ptr<engine::Scene> scene = playarea_character2::scene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreatePlayAreaColdCache)->Unit(benchmark::kMillisecond);

void BM_CreatePlayAreaWarmCache(benchmark::State& state) {
    bootedGame();
    engine::TextureCache::instance().removeAllTextures();
    playarea_character2::scene();  // loads every image once
    for (auto _ : state) {
        engine::Ptr<engine::Scene> scene = playarea_character2::scene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreatePlayAreaWarmCache)->Unit(benchmark::kMillisecond);

void BM_DrawPlayAreaFrame(benchmark::State& state) {
    headless::Runner& runner = bootedGame();
    engine::Director::instance().replaceScene(playarea_character2::scene());
    runner.runFrames(1);
    bench::timeSceneDrawing(state);
}
BENCHMARK(BM_DrawPlayAreaFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWithGame(argc, argv); }
