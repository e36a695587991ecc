#pragma once
// The main menu: title, start button, and the sound switch and share button.
#include "engine/base/Math.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class HelloWorld : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<HelloWorld> create();
    bool init() override;
    std::string className() const override { return "HelloWorld"; }
};
