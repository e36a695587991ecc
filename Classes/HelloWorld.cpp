#include "HelloWorld.h"

#include "engine/base/Ref.h"

engine::Ptr<engine::Scene> HelloWorld::scene() {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (engine::Ptr<HelloWorld> layer = create()) scene->addChild(layer.get());
    return scene;
}

engine::Ptr<HelloWorld> HelloWorld::create() { return engine::makeInit<HelloWorld>(); }

bool HelloWorld::init() { return engine::Layer::init(); }
