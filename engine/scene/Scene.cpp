/*
 * Sizes the scene to the window once, in init(); nothing here updates it later.
 */
#include "engine/scene/Scene.h"


namespace engine {

Ptr<Scene> Scene::create() { return makeInit<Scene>(); }

bool Scene::init() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    size_ = services().getWinSize();
    return true;
}

}  // namespace engine
