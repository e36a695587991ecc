// What one move of the finger costs the salon: the frame alone (no tool in the hand) and each
// washing tool, with the whole beard and all twenty bubbles lathered. Every event's heap
// allocations are counted as well: only the bubbles' scale actions should show.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "playarea/PlayArea.h"
#include "engine/scene/ActionManager.h"
#include "engine/runtime/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/Runner.h"
#include "bench/GameBench.h"
#include "bench/AllocationCount.h"

namespace {

using bench::game;
using bench::allocations;

// The salon of character 2, as character selection opens it.
class BenchSalon : public PlayArea {
public:
    BenchSalon() : PlayArea(kCharacter2) {}
};

enum class Tool { None, Towel, Shower, Sponge };

// Starts a fresh salon with the tool in the hand and every bubble lathered.
BenchSalon* openSalon(Tool tool) {
    engine::Ptr<BenchSalon> layer(new BenchSalon());
    layer->init();
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer.get());
    engine::Director::instance().replaceScene(scene);
    game->runFrames(1);
    for (engine::Sprite* bubble : layer->washing().bubbles()) bubble->setScale(1);
    const engine::Vec2 pickUp = tool == Tool::Towel    ? engine::Vec2{202, 95}
                                : tool == Tool::Shower ? engine::Vec2{590, 151}
                                : tool == Tool::Sponge ? engine::Vec2{419, 95}
                                                       : engine::Vec2{700, 700};
    engine::Ptr<engine::Touch> touch(new engine::Touch(0, engine::Director::instance().convertToUI(pickUp)));
    std::vector<engine::Touch*> set{touch.get()};
    layer->touchesBegan(set);
    return layer.get();
}

void BM_TouchMove(benchmark::State& state, Tool tool) {
    BenchSalon* salon = openSalon(tool);
    engine::Director& director = engine::Director::instance();
    // Two points over the beard and the bubbles, clear of the water drops, taken in turn.
    const engine::Vec2 points[2] = {director.convertToUI({380, 420}), director.convertToUI({392, 440})};
    engine::Ptr<engine::Touch> touch(new engine::Touch(0, points[0]));
    const std::vector<engine::Touch*> set{touch.get()};
    long events = 0;
    long allocated = 0;
    for (auto _ : state) {
        touch->moveTo(points[events & 1]);
        const long before = allocations.load(std::memory_order_relaxed);
        salon->touchesMoved(set);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        // The scale actions the washing tools start would pile up without frames to run them;
        // in play at most 18 moves' worth (0.3 s) run at once.
        if (++events % 18 == 0) {
            state.PauseTiming();
            for (engine::Sprite* bubble : salon->washing().bubbles()) bubble->stopAllActions();
            state.ResumeTiming();
        }
    }
    state.counters["allocs/event"] = benchmark::Counter(double(allocated) / double(events ? events : 1));
}
BENCHMARK_CAPTURE(BM_TouchMove, frame_alone, Tool::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TouchMove, towel, Tool::Towel)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TouchMove, shower, Tool::Shower)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TouchMove, sponge, Tool::Sponge)->Unit(benchmark::kMicrosecond);

// The purge of unused textures that every touch begin and move asks for, on its own, with the
// salon's images in the cache.
void BM_PurgeUnusedTextures(benchmark::State& state) {
    openSalon(Tool::None);
    engine::TextureCache& cache = engine::TextureCache::instance();
    for (auto _ : state) cache.removeUnusedTextures();
    state.counters["textures"] = double(cache.count());
}
BENCHMARK(BM_PurgeUnusedTextures)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWithGame(argc, argv); }
