#pragma once
// The main menu: title, start button, and the sound switch and share button in the corner,
// with the album's button beside them.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class HelloWorld : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<HelloWorld> create();
    bool init() override;
    std::string className() const override { return "HelloWorld"; }
    void describeState(engine::StateWriter& w) const override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;

    // The promotion button comes back after a share.
    void More_delay();
    // Touch comes back 2 s after a share.
    void TouchEnable();

private:
    void addAlbumButton(engine::Scene* scene);
    // The flash and shutter that answer a share (ShareFlash.cpp).
    void addShareFlash(engine::Scene* scene);
    void showShared();
    void toggleSound();
    void share();

    engine::Vec2 touchPoint;
    engine::Size winSize;
    engine::Sprite* soundSprite = nullptr;
    engine::Sprite* shareSprite = nullptr;
    float scaleX = 1, scaleY = 1;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* startSprite = nullptr;
    unsigned buttonSoundId = 0;
    // The way into the album (not one of the menu's own controls): a menu holding one button.
    engine::Menu* albumMenu = nullptr;
    engine::Sprite* shareFlash = nullptr;
};
