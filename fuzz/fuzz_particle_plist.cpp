// Particle definitions from arbitrary bytes: loading either fails with a log line or gives a
// system that runs and draws for twenty frames without fault.
#include <fstream>

#include "engine/runtime/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name = "fuzzed.plist";
    {
        std::ofstream out(fuzz::scratchDir() + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::TextureCache::instance().removeAllTextures();
    // The scratch directory first, so images named beside the file resolve; the baked assets
    // for images the file names by asset name.
    engine::FileUtils::instance().setSearchPaths({fuzz::scratchDir(), TRIMORA_ASSET_DIR});
    engine::ParticleSystem::setDefaultSeed(1);

    if (auto system = engine::ParticleSystem::create(name)) {
        // More particles only make the same loops longer, and the fuzzer slower.
        if (system->getTotalParticles() > 500) system->setTotalParticles(500);
        auto scene = engine::Scene::create();
        director.runWithScene(scene);
        scene->addChild(system);
        system->setPosition(48, 64);
        engine::Canvas canvas(96, 128);
        for (int frame = 0; frame < 20; ++frame) {
            director.runFrame();
            if (frame % 10 == 9) director.drawScene(canvas);
        }
    }
    director.reset();
    fuzz::clearScratch();
    return 0;
}
