// The touch-move path through the dispatcher to a layer with 1000 children, and one full
// state dump of such a tree.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/common/StateDump.h"

namespace {

// A layer that, like the play area, hit-tests every child's box on each move.
class BusyLayer : public engine::Layer {
public:
    // Touches are switched on only once the base layer has initialised; if that fails, init
    // reports failure and leaves them as they were.
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    void touchesMoved(const std::vector<engine::Touch*>& touches) override {
        engine::Vec2 p = convertTouchToNodeSpace(touches.front());
        // A 16 by 16 box centred on the finger: at (384, 450) it spans 376 to 392 across and 442
        // to 458 up.
        engine::Rect probe(p.x - 8, p.y - 8, 16, 16);
        for (const auto& c : getChildren())
            if (c->boundingBox().intersectsRect(probe)) ++hits;
    }
    // Grows over the whole run and is read after the timed loop, which keeps the hit tests from
    // being optimised away.
    long hits = 0;
};

engine::Ptr<BusyLayer> buildScene(int children) {
    engine::Director::instance().reset();
    auto scene = engine::Scene::create();
    auto layer = engine::makeInit<BusyLayer>();
    auto texture = engine::Texture2D::createWithPixels(24, 280, std::vector<uint8_t>(24 * 280 * 4, 255), "strand.png");
    for (int i = 0; i < children; ++i) {
        auto s = engine::Sprite::createWithTexture(texture);
        // Scatters the strands over x 200 to 579 and y 300 to 599. Child 10 lands at 200 + 370 =
        // 570 and 300 + 530 % 300 = 530. The pair repeats only after 5,700 children, so 1,000 of
        // them share no spot.
        s->setPosition(float(200 + (i * 37) % 380), float(300 + (i * 53) % 300));
        s->setAnchorPoint({0.5f, 0});
        s->setRotation(180);
        s->setName("hairStrands[" + std::to_string(i) + "]");
        layer->addChild(s.get());
    }
    scene->addChild(layer.get());
    engine::Director::instance().runWithScene(scene);
    return layer;
}

void BM_TouchMoveTo1000Children(benchmark::State& state) {
    auto layer = buildScene(1000);
    engine::Director& d = engine::Director::instance();
    engine::Ptr<engine::Touch> touch(new engine::Touch(0, d.convertToUI({384, 450})));
    d.touchDispatcher().dispatch(engine::TouchPhase::Began, {touch.get()});
    float x = 300;
    for (auto _ : state) {
        // The finger steps one point right per move, from 300 to 501, then jumps back to 300, so
        // successive moves do not probe the same place.
        x = x > 500 ? 300 : x + 1;
        touch->moveTo(d.convertToUI({x, 450}));
        d.touchDispatcher().dispatch(engine::TouchPhase::Moved, {touch.get()});
    }
    benchmark::DoNotOptimize(layer->hits);
    engine::Director::instance().reset();
}
BENCHMARK(BM_TouchMoveTo1000Children);

void BM_DumpTreeOf1000Children(benchmark::State& state) {
    buildScene(1000);
    size_t bytes = 0;
    for (auto _ : state) {
        // Both halves are timed: building the JSON tree from the scene and, on the next line,
        // turning it into text.
        nlohmann::json j = platform::dumpState(nullptr);
        bytes = j.dump().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["json_bytes"] = double(bytes);
    engine::Director::instance().reset();
}
BENCHMARK(BM_DumpTreeOf1000Children)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
