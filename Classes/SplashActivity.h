/*
 * Keeps one touch point up to date through a touch and acts on it when the touch ends. scene()
 * wraps the layer so that it can be run as a scene. init must have succeeded before touches
 * arrive, as it sets the playSprite that touchesEnded reads.
 */
#pragma once
// The first scene: the maker's splash picture and a play button that starts the game.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class SplashActivity : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<SplashActivity> create();
    bool init() override;
    std::string className() const override { return "SplashActivity"; }
    void describeState(engine::StateWriter& w) const override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;

private:
    void convertTouch(const std::vector<engine::Touch*>& touches);

    engine::Size winSize;
    // Neither sprite is owned through these pointers: init adds both as children of the layer,
    // which keeps them alive.
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* playSprite = nullptr;
    engine::Vec2 touchPoint;
    float scaleX = 1, scaleY = 1;
};
