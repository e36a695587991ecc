// What dressing up costs: one thumbnail tap with its confetti burst, one frame with a crowd of
// bursts still falling, and a long dress-up session's effect on the scene and the heap.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <string>

#include "playarea/PlayArea.h"
#include "engine/runtime/Director.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ParticleSystem.h"
#include "platform/headless/Runner.h"
#include "bench/GameBench.h"

namespace {

using bench::game;

engine::Node* findNamed(engine::Node* n, const std::string& name) {
    if (n->getName() == name) return n;
    for (const engine::Ptr<engine::Node>& c : n->getChildren())
        if (engine::Node* found = findNamed(c.get(), name)) return found;
    return nullptr;
}

size_t countNodes(const engine::Node* n) {
    size_t count = 1;
    for (const engine::Ptr<engine::Node>& c : n->getChildren()) count += countNodes(c.get());
    return count;
}

int countBursts(engine::Node* layer) {
    int count = 0;
    for (const engine::Ptr<engine::Node>& c : layer->getChildren())
        count += dynamic_cast<engine::ParticleSystem*>(c.get()) && c->getName().empty();
    return count;
}

// A fresh salon of character 2 on the dress-up stage with the dress panel open.
struct DressUpStage {
    PlayArea* salon = nullptr;
    engine::Node* layer = nullptr;
    engine::Node* thumb = nullptr;  // dress 3

    DressUpStage() {
        engine::Director::instance().replaceScene(playarea_character2::scene());
        game->runFrames(1);
        layer = game->runningScene()->getChildren().at(0).get();
        salon = dynamic_cast<PlayArea*>(layer);
        for (int s = 1; s < 5; ++s) salon->menu_selection(findNamed(layer, "nextItem"));
        salon->product_selection(findNamed(layer, "clothesButton"));
        game->runFrames(20);
        thumb = findNamed(layer, "dressThumbs[2]");
    }
};

void BM_WearDressWithBurst(benchmark::State& state) {
    DressUpStage stage;
    for (auto _ : state) {
        stage.salon->wardrobe().wearDress(stage.thumb);
        state.PauseTiming();
        // Take the burst away again, so every tap meets the same scene.
        engine::Node* burst = stage.layer->getChildren().back().get();
        if (dynamic_cast<engine::ParticleSystem*>(burst)) burst->removeFromParent();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WearDressWithBurst)->Unit(benchmark::kMicrosecond);

// One frame (actions, particles, drawing) with the bursts of `range(0)` taps, 2 frames apart,
// still in the air. The crowd is built afresh for every measured frame, since it thins out as
// its particles die.
void BM_FrameWithFallingConfetti(benchmark::State& state) {
    const engine::Size win = engine::Director::instance().getWinSize();
    engine::Canvas canvas(int(win.width), int(win.height));
    int bursts = 0;
    long particles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DressUpStage stage;
        for (int i = 0; i < state.range(0); ++i) {
            stage.salon->wardrobe().wearDress(stage.thumb);
            game->runFrames(2);
        }
        bursts = countBursts(stage.layer);
        particles = 0;
        for (const engine::Ptr<engine::Node>& c : stage.layer->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(c.get()); p && c->getName().empty())
                particles += p->getParticleCount();
        state.ResumeTiming();
        game->runFrames(1);
        engine::Director::instance().drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixels());
    }
    state.counters["bursts"] = bursts;
    state.counters["particles"] = double(particles);
}
BENCHMARK(BM_FrameWithFallingConfetti)->Arg(0)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(30);

// A thousand taps on a dress thumbnail, then 3 s: what the scene and the heap keep afterwards.
void BM_ThousandTapDressUpSession(benchmark::State& state) {
    long nodeGrowth = 0, heapGrowth = 0;
    int peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DressUpStage stage;
        game->runFrames(180);
        const size_t nodesBefore = countNodes(game->runningScene());
        const long heapBefore = long(mallinfo2().uordblks);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            stage.salon->wardrobe().wearDress(stage.thumb);
            game->runFrames(2);
            if (i % 50 == 0) peak = std::max(peak, countBursts(stage.layer));
        }
        game->runFrames(180);
        state.PauseTiming();
        nodeGrowth = long(countNodes(game->runningScene())) - long(nodesBefore);
        heapGrowth = long(mallinfo2().uordblks) - heapBefore;
        state.ResumeTiming();
    }
    state.counters["node_growth"] = double(nodeGrowth);
    state.counters["heap_growth_bytes"] = double(heapGrowth);
    state.counters["peak_bursts"] = peak;
}
BENCHMARK(BM_ThousandTapDressUpSession)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::runWithGame(argc, argv); }
