// The drawing's history at scale 2 (a 1536 x 2048 canvas): the memory 30 steps of large
// strokes hold, and what one undo (and its redo) costs.
#include <benchmark/benchmark.h>

#include <string>

#include "design/Design.h"
#include "engine/runtime/Director.h"
#include "bench/GameBench.h"

namespace {

headless::Runner* scaled = nullptr;

void run(const std::string& script) { scaled->execScript(script, "bench"); }

Design& design() { return *dynamic_cast<Design*>(scaled->runningScene()->getChildren().front().get()); }

// A fresh drawing scene with the rainbow pencil (no two stamps of one colour, so its tiles
// keep no long runs) and the widest brush, then 30 strokes over the page: each one sweeps
// the page's width four times on its own slant, over what the ones before painted.
void paintThirtyLargeStrokes() {
    engine::Director::instance().replaceScene(Design::scene());
    scaled->runFrames(1);
    run("tap 96 190");           // the rainbow pencil
    run("tap 249 65\ntap 203 190");  // the brushes, then the round one at its widest
    for (int s = 0; s < 30; ++s) {
        const int y = 320 + (s % 10) * 25;
        std::string stroke = "down 40 " + std::to_string(y);
        for (int leg = 1; leg <= 4; ++leg)
            stroke += "\nmove " + std::to_string(leg % 2 ? 740 : 40) + " " + std::to_string(y + leg * 40 + s % 3 * 15);
        run(stroke + "\nup 40 " + std::to_string(y + 160));
    }
}

void BM_HistoryOf30LargeStrokesAtScale2(benchmark::State& state) {
    for (auto _ : state) paintThirtyLargeStrokes();
    if (design().historySteps() != 30) state.SkipWithError("the strokes did not all become steps");
    state.counters["history_MB"] = double(design().historyBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_HistoryOf30LargeStrokesAtScale2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UndoAndRedoOneLargeStrokeAtScale2(benchmark::State& state) {
    paintThirtyLargeStrokes();
    for (auto _ : state) {
        design().keyUndoShortcut();
        design().keyRedoShortcut();
    }
    state.SetLabel("one undo and one redo");
}
BENCHMARK(BM_UndoAndRedoOneLargeStrokeAtScale2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::ScratchFolder data("trimora-bench");
    headless::Options options;
    options.data = data.path();
    options.contentScale = 2;
    {
        headless::Runner runner(options);
        scaled = &runner;
        run("tap 398 177\nwait 1");
        benchmark::RunSpecifiedBenchmarks();
        scaled = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
