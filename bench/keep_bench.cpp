// Keeping a drawing: what composing the page, paint and stickers into a PNG costs, and what
// writing one picture into the gallery costs (a temporary file flushed to disk, then linked
// under its dated name).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "design/Design.h"
#include "engine/runtime/Director.h"
#include "engine/resources/Gallery.h"
#include "platform/headless/Runner.h"
#include "bench/GameBench.h"

namespace {

using bench::game;

void run(const std::string& script) { game->execScript(script, "bench"); }

// A drawing scene with two strokes and five stickers apart from each other.
Design& paintedDesign() {
    engine::Director::instance().replaceScene(Design::scene());
    game->runFrames(1);
    run("drag 100 400 600 900 40\ndrag 100 900 600 400 40");
    run("tap 519 65");  // the second sticker category
    const int spots[5][2] = {{150, 800}, {300, 650}, {450, 850}, {600, 600}, {250, 450}};
    for (int k = 0; k < 5; ++k) {
        run("tap " + std::to_string(65 + 130 * k) + " 190\nwait 0.6");
        run("drag 370 450 " + std::to_string(spots[k][0]) + " " + std::to_string(spots[k][1]) + " 5");
    }
    return *dynamic_cast<Design*>(game->runningScene()->getChildren().front().get());
}

void BM_ComposeDrawingAsPng(benchmark::State& state) {
    Design& design = paintedDesign();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> png = design.composeDrawing();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    if (bytes == 0) state.SkipWithError("no picture");
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_ComposeDrawingAsPng)->Unit(benchmark::kMillisecond);

void BM_KeepOnePictureInTheGallery(benchmark::State& state) {
    std::vector<uint8_t> png = paintedDesign().composeDrawing();
    engine::Gallery& gallery = engine::Gallery::instance();
    const std::string dir = game->options().data + "bench-gallery/";
    gallery.setLocation(dir, "Trimora");
    // One picture a second, so the names never collide and each keep takes its first name.
    std::time_t second = 1798021560;
    gallery.setClock([&second] { return second++; });
    for (auto _ : state)
        if (gallery.keep(png).empty()) state.SkipWithError("not kept");
    gallery.setClock(nullptr);
    state.SetBytesProcessed(state.iterations() * int64_t(png.size()));
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_KeepOnePictureInTheGallery)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWithGame(argc, argv); }
