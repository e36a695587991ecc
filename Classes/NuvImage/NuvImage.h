#pragma once
// A sprite helper: create, place and attach a sprite in one call, and scale it. It adds no
// data and no virtual behaviour to the engine's sprite.
#include <string>

#include "engine/scene/Sprite.h"

class NuvImage : public engine::Sprite {
public:
    // A sprite of `fileName` at exactly (x, y) in `parent`'s space (no scale factor applied),
    // added to `parent` with the default z-order. `parent` owns it.
    static NuvImage* imageAdd(engine::Node* parent, const std::string& fileName, float x, float y);
    // Uniform scale.
    void applyScale(float scale) { setScale(scale); }
};
