// What one touch-move event costs with each grooming tool in the hand, over the 106 strands, in
// the worst case each tool meets: the dryer's fan over the hair, cutting tools that cut and
// shed a clipping for every strand under the finger, style tools restarting every strand
// there, the spray recolouring them. And what a long cutting session leaves behind.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "playarea/PlayArea.h"
#include "engine/runtime/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/Runner.h"
#include "bench/GameBench.h"
#include "bench/AllocationCount.h"

namespace {

using bench::game;
using bench::allocations;

// Resident memory of this process, in kilobytes.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

size_t nodeCount(const engine::Node& n) {
    size_t count = 1;
    for (const auto& child : n.getChildren()) count += nodeCount(*child);
    return count;
}

// A fresh salon for character 2 with one tool picked, a finger down at `at` (window points).
struct Salon {
    PlayArea* area = nullptr;
    engine::Ptr<engine::Touch> finger;
    std::vector<engine::Sprite*> strands;

    Salon(const char* tool, engine::Vec2 at, std::initializer_list<std::pair<const char*, int>> extra = {}) {
        engine::Director& director = engine::Director::instance();
        director.replaceScene(playarea_character2::scene());
        game->runFrames(1);
        area = dynamic_cast<PlayArea*>(game->runningScene()->getChildren().at(0).get());
        for (int i = 0; i < kStrandCount; ++i)
            strands.push_back(static_cast<engine::Sprite*>(area->getChildByName("hairStrands[" + std::to_string(i) + "]")));
        area->setToolFlag(tool, 1);
        for (auto [flag, value] : extra) area->setToolFlag(flag, value);
        const engine::Vec2 view{at.x, director.getWinSize().height - at.y};
        finger = engine::Ptr<engine::Touch>(new engine::Touch(0, view));
        area->touchesBegan({finger.get()});
    }
    void move() { area->touchesMoved({finger.get()}); }
    // Strands under the small probe at the finger (hidden ones included, as the tools test them).
    int underFinger() const {
        const engine::Vec2 at = engine::Director::instance().windowLocation(finger.get());
        const engine::Rect probe{at.x - 8, at.y - 8, 16, 16};
        int n = 0;
        for (engine::Sprite* s : strands) n += probe.intersectsRect(s->boundingBox());
        return n;
    }
    void restoreStrands() {
        for (engine::Sprite* s : strands) {
            s->setScaleY(1);
            s->setVisible(true);
        }
    }
};

// Events without frames between them: the handler's own cost.
void moves(benchmark::State& state, Salon& salon) {
    const long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) salon.move();
    const long made = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/event"] = double(made) / double(state.iterations());
    state.counters["strands_under_finger"] = salon.underFinger();
}

// Each event meets full, visible strands again, and a frame runs after it so clippings fall
// and go as they would in a drag; only the event is timed.
void cuttingMoves(benchmark::State& state, Salon& salon) {
    long made = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        salon.move();
        made += allocations.load(std::memory_order_relaxed) - before;
        state.PauseTiming();
        salon.restoreStrands();
        game->runFrames(1);
        state.ResumeTiming();
    }
    state.counters["allocs/event"] = double(made) / double(state.iterations());
    state.counters["strands_under_finger"] = salon.underFinger();
}

// The finger is over the chin: ten or more strands under it.
constexpr engine::Vec2 kOverTheChin{300, 300};

void BM_DryerFanOverTheHair(benchmark::State& state) {
    Salon salon("dryerActive", {380, 420});
    moves(state, salon);
}
BENCHMARK(BM_DryerFanOverTheHair)->Unit(benchmark::kMicrosecond);

void BM_DryerCompassAwayFromTheHair(benchmark::State& state) {
    Salon salon("dryerActive", {384, 100});
    moves(state, salon);
}
BENCHMARK(BM_DryerCompassAwayFromTheHair)->Unit(benchmark::kMicrosecond);

void BM_CombFourCaughtStrands(benchmark::State& state) {
    Salon salon("combActive", kOverTheChin);
    moves(state, salon);
}
BENCHMARK(BM_CombFourCaughtStrands)->Unit(benchmark::kMicrosecond);

void BM_StraightenerRestartingStrandsUnderTheFinger(benchmark::State& state) {
    Salon salon("straightenerActive", kOverTheChin, {{"shapingToolPicked", 1}});
    salon.move();  // builds the set once, as the first move after a pick does
    moves(state, salon);
}
BENCHMARK(BM_StraightenerRestartingStrandsUnderTheFinger)->Unit(benchmark::kMicrosecond);

void BM_RollerRestartingStrandsUnderTheFinger(benchmark::State& state) {
    Salon salon("rollerActive", kOverTheChin, {{"shapingToolPicked", 1}});
    salon.move();
    moves(state, salon);
}
BENCHMARK(BM_RollerRestartingStrandsUnderTheFinger)->Unit(benchmark::kMicrosecond);

void BM_ColourSprayRecolouringStrands(benchmark::State& state) {
    Salon salon("colourMode", kOverTheChin, {{"pickedColour", 5}});
    moves(state, salon);
}
BENCHMARK(BM_ColourSprayRecolouringStrands)->Unit(benchmark::kMicrosecond);

// Every strand under the finger grows on every event (full strands, below the limit).
void BM_OilGrowingStrands(benchmark::State& state) {
    Salon salon("oilActive", kOverTheChin);
    cuttingMoves(state, salon);
}
BENCHMARK(BM_OilGrowingStrands)->Unit(benchmark::kMicrosecond);

void BM_ScissorsCuttingStrandsWithClippings(benchmark::State& state) {
    Salon salon("scissorsActive", kOverTheChin);
    cuttingMoves(state, salon);
}
BENCHMARK(BM_ScissorsCuttingStrandsWithClippings)->Unit(benchmark::kMicrosecond);

void BM_ElectricRazorCuttingStrandsWithClippings(benchmark::State& state) {
    Salon salon("electricRazorActive", kOverTheChin);
    cuttingMoves(state, salon);
}
BENCHMARK(BM_ElectricRazorCuttingStrandsWithClippings)->Unit(benchmark::kMicrosecond);

void BM_RazorShavingStrandsWithClippings(benchmark::State& state) {
    Salon salon("razorActive", kOverTheChin);
    cuttingMoves(state, salon);
}
BENCHMARK(BM_RazorShavingStrandsWithClippings)->Unit(benchmark::kMicrosecond);

// Drawing the salon two seconds into a scissors drag over the chin, with every clipping of that
// drag still falling (the most there are at once).
void BM_DrawFrameWithFallingClippings(benchmark::State& state) {
    Salon salon("scissorsActive", kOverTheChin);
    for (int i = 0; i < 119; ++i) {
        salon.move();
        salon.restoreStrands();
        game->runFrames(1);
    }
    bench::timeSceneDrawing(state);
    state.counters["nodes"] = double(nodeCount(*game->runningScene()));
}
BENCHMARK(BM_DrawFrameWithFallingClippings)->Unit(benchmark::kMillisecond);

// 10,000 scissors events over full strands, a frame after each, then 3 s of quiet: the scene's
// node count and the resident memory before and after.
void BM_LongCuttingSessionLeavesNothingBehind(benchmark::State& state) {
    for (auto _ : state) {
        Salon salon("scissorsActive", kOverTheChin);
        // A first session warms the caches (textures, allocator) that stay for good.
        for (int i = 0; i < 200; ++i) {
            salon.move();
            salon.restoreStrands();
            game->runFrames(1);
        }
        game->runFrames(180);
        const size_t nodesBefore = nodeCount(*game->runningScene());
        const long rssBefore = residentKb();
        size_t nodesAtMost = 0;
        for (int i = 0; i < 10000; ++i) {
            salon.move();
            salon.restoreStrands();
            game->runFrames(1);
            if (i % 100 == 0) nodesAtMost = std::max(nodesAtMost, nodeCount(*game->runningScene()));
        }
        game->runFrames(180);
        state.counters["nodes_before"] = double(nodesBefore);
        state.counters["nodes_during_max"] = double(nodesAtMost);
        state.counters["nodes_after"] = double(nodeCount(*game->runningScene()));
        state.counters["rss_before_kB"] = double(rssBefore);
        state.counters["rss_after_kB"] = double(residentKb());
        state.counters["strands_under_finger"] = salon.underFinger();
    }
}
BENCHMARK(BM_LongCuttingSessionLeavesNothingBehind)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runWithGame(argc, argv); }
