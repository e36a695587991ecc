/*
 * Holds the one pointer to the installed services. install() stores it without taking ownership,
 * so the installer must keep the object alive while it is used.
 */
#include "engine/scene/SceneServices.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
SceneServices* current = nullptr;
}  // namespace

void SceneServices::install(SceneServices* services) { current = services; }

SceneServices* SceneServices::installed() { return current; }

SceneServices& SceneServices::require() {
    if (!current) {
        std::fputs("scene graph used before the runtime installed its services\n", stderr);
        std::abort();
    }
    return *current;
}

}  // namespace engine
