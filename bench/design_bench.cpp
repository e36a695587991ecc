// The drawing scene: what one long stroke costs to stamp into the canvas, and what one frame
// of the scene costs to draw with paint on the canvas, five stickers and a strip shown.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "design/Design.h"
#include "engine/runtime/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/render/Texture2D.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "platform/headless/Runner.h"
#include "bench/GameBench.h"
#include "bench/AllocationCount.h"

namespace {

using bench::game;
using bench::allocations;

// The brush shape that covers the most pixels, 1..12.
int largestBrush() {
    int best = 1;
    long bestCover = -1;
    for (int k = 1; k <= Design::kBrushCount; ++k) {
        engine::Ptr<engine::Texture2D> t =
            engine::TextureCache::instance().addImage("Main_Brush_" + std::to_string(k) + ".png");
        long cover = 0;
        for (int i = 0; i < t->width() * t->height(); ++i) cover += t->pixels()[i * 4 + 3];
        if (cover > bestCover) best = k, bestCover = cover;
    }
    return best;
}

// Opens a fresh drawing scene and runs its first frame.
void openDesign() {
    engine::Director::instance().replaceScene(Design::scene());
    game->runFrames(1);
}

void run(const std::string& script) { game->execScript(script, "bench"); }

// Window points of the tabs (the tab menu at (384, 65), 135 apart) and of strip item i
// (0-based) of each strip at its start.
constexpr int kTabX[] = {114, 249, 384, 519, 654};
int pencilX(int i) { return 32 + 64 * i; }
int brushX(int i) { return 29 + 58 * i; }
int stickerX(int i) { return 65 + 130 * i; }

// A 1,000-point stroke segment (1,001 stamps) with the largest brush, back and forth along
// one diagonal, delivered straight to the scene as one touch move, with pencil n (0-based).
void strokeOf1000Points(benchmark::State& state, int pencil) {
    openDesign();
    const int brush = largestBrush();
    run("tap " + std::to_string(pencilX(pencil)) + " 190");
    run("tap " + std::to_string(kTabX[1]) + " 65");      // the brushes
    run("tap " + std::to_string(brushX(brush - 1)) + " 190");
    engine::Director& director = engine::Director::instance();
    // 700 across and sqrt(1000^2 - 700^2) up: 1,000 points, inside the window and clear of
    // the bottom panel's strips (which would take the touch).
    const engine::Vec2 from = director.convertToUI({40, 270}), to = director.convertToUI({740, 270 + 714.1428f});
    engine::Ptr<engine::Touch> touch(new engine::Touch(0, from));
    std::vector<engine::Touch*> set{touch.get()};
    director.touchDispatcher().dispatch(engine::TouchPhase::Began, set);
    bool forth = true;
    const long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        touch->moveTo(forth ? to : from);
        forth = !forth;
        director.touchDispatcher().dispatch(engine::TouchPhase::Moved, set);
    }
    const long made = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs_per_stroke"] = double(made) / double(state.iterations());
    director.touchDispatcher().dispatch(engine::TouchPhase::Ended, set);
    if (game->dump()["state"]["stampCount"].get<long>() < long(state.iterations()) * 1001)
        state.SkipWithError("the stroke did not reach the canvas");
    state.SetLabel("Main_Brush_" + std::to_string(brush) + ".png, 1001 stamps");
    state.SetItemsProcessed(state.iterations() * 1001);
}
void BM_StrokeOf1000PointsLargestBrush(benchmark::State& state) { strokeOf1000Points(state, 3); }  // a fixed colour
BENCHMARK(BM_StrokeOf1000PointsLargestBrush)->Unit(benchmark::kMillisecond);

// The same with the eraser, over the canvas it keeps clearing.
void BM_EraserStrokeOf1000PointsLargestBrush(benchmark::State& state) { strokeOf1000Points(state, 0); }
BENCHMARK(BM_EraserStrokeOf1000PointsLargestBrush)->Unit(benchmark::kMillisecond);

// One frame: the picture, a painted canvas, five stickers, the panel, the tabs and the
// pencil strips.
void BM_DrawDesignFrame(benchmark::State& state) {
    openDesign();
    run("drag 100 400 600 900 40\ndrag 100 900 600 400 40");
    run("tap " + std::to_string(kTabX[3]) + " 65");  // the second sticker category
    // Five stickers, each dragged off the landing point so that they lie apart.
    const int spots[5][2] = {{150, 800}, {300, 650}, {450, 850}, {600, 600}, {250, 450}};
    for (int k = 0; k < 5; ++k) {
        run("tap " + std::to_string(stickerX(k)) + " 190\nwait 0.6");
        run("drag 370 450 " + std::to_string(spots[k][0]) + " " + std::to_string(spots[k][1]) + " 5");
    }
    run("tap " + std::to_string(kTabX[0]) + " 65\nwait 0.1");  // back to the pencils
    bench::timeSceneDrawing(state);
}
BENCHMARK(BM_DrawDesignFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWithGame(argc, argv); }
