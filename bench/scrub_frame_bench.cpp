// The salon's frame at content scale 2 while the sponge scrubs the beard, as the window and the
// browser page make it on a tablet-sized screen: the game's step with one move of the finger,
// then the frame drawn again where it changed, in bands on threads and on one thread. The
// pixels drawn again per frame are counted: a stroke redraws the strokes' surroundings only.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/GameBench.h"
#include "engine/runtime/FrameRenderer.h"

namespace {

// Back and forth over the beard, row by row: the browser test's stroke.
std::vector<std::string> strokeMoves() {
    const int rows[] = {505, 425, 345, 265, 200};
    std::vector<std::string> moves;
    for (int pass = 0; pass < 6; ++pass)
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 5; ++k) {
                const int column = (i + pass) % 2 ? 4 - k : k;
                moves.push_back("move " + std::to_string(230 + column * 79) + " " + std::to_string(rows[i]));
            }
    return moves;
}

void BM_ScrubbingFrameAtScale2(benchmark::State& state) {
    headless::Runner& runner = *bench::game;
    engine::FrameRenderer::Options options;
    options.threads = int(state.range(0));
    engine::FrameRenderer renderer(runner.options().contentScale * 768, runner.options().contentScale * 1024, options);
    renderer.render();  // the first frame is drawn whole
    const std::vector<std::string> moves = strokeMoves();
    size_t next = 0;
    int64_t pixels = 0, frames = 0;
    for (auto _ : state) {
        runner.exec(moves[next++ % moves.size()]);
        runner.runFrames(1);
        renderer.render();
        for (const engine::PixelRect& r : renderer.lastDamage()) pixels += r.area();
        ++frames;
    }
    state.counters["threads"] = double(renderer.threads());
    state.counters["pixels/frame"] = benchmark::Counter(double(pixels) / double(frames ? frames : 1));
}
BENCHMARK(BM_ScrubbingFrameAtScale2)->Arg(0)->Arg(1)->ArgName("threads")->Unit(benchmark::kMillisecond);

}  // namespace

// The game at content scale 2 in the first salon, the sponge in the hand.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::ScratchFolder data("trimora-bench");
    headless::Options options;
    options.data = data.path();
    options.contentScale = 2;
    {
        headless::Runner runner(options);
        bench::game = &runner;
        runner.execScript("frames 4\ntap 398 177\nframes 60\ntap 175 90\nframes 60\ntap 384 600\nframes 90\n"
                          "down 419 95\nframes 2\n",
                          "scrub_frame_bench");
        benchmark::RunSpecifiedBenchmarks();
        bench::game = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
