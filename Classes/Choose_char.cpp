#include "Choose_char.h"

#include "engine/core/StateWriter.h"

engine::Ptr<engine::Scene> Choose_char::scene() {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (engine::Ptr<Choose_char> layer = create()) scene->addChild(layer.get());
    return scene;
}

engine::Ptr<Choose_char> Choose_char::create() { return engine::makeInit<Choose_char>(); }

bool Choose_char::init() { return Layer::init(); }

void Choose_char::describeState(engine::StateWriter& w) const { w.field("currentPage", currentPage); }

void Choose_char::touchesBegan(const std::vector<engine::Touch*>&) {}
void Choose_char::touchesMoved(const std::vector<engine::Touch*>&) {}
void Choose_char::touchesEnded(const std::vector<engine::Touch*>&) {}
void Choose_char::keyBackClicked() {}
void Choose_char::menu_selection(engine::Ref*) {}
void Choose_char::sound_selection(engine::Ref*) {}
