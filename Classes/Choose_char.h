#pragma once
// Character selection: one of the four characters on show, "next" and "previous" page
// through them, touching the shown one opens its play area.
#include <initializer_list>
#include <string>
#include <vector>

#include "SceneRouter.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class Choose_char : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<Choose_char> create();
    bool init() override;
    std::string className() const override { return "Choose_char"; }
    void describeState(engine::StateWriter& w) const override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;

    // The three visible buttons, told apart by tag (ChooseCharTags.h).
    void menu_selection(engine::Ref* sender);
    // The hidden sound item's callback: it can never be hit, so it does nothing.
    void sound_selection(engine::Ref* sender);

    // Parks the characters `parked` (1-4) and centres the one of `page`.
    void showCharacter(int page, std::initializer_list<int> parked);
    // The press pulse: down to 0.6 of the base scale and back.
    void pulse(engine::MenuItemImage* item);

    static constexpr int kCharacterCount = router::kCharacterCount;

    engine::Vec2 touchPoint;
    engine::Size winSize;
    int currentPage = 1;
    float scaleX = 1, scaleY = 1;

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* characterSprites[kCharacterCount] = {};
    engine::MenuItemImage* soundItem = nullptr;
    engine::MenuItemImage* backItem = nullptr;
    engine::Menu* backMenu = nullptr;
    engine::MenuItemImage* nextItem = nullptr;
    engine::MenuItemImage* previousItem = nullptr;
    engine::Menu* pageMenu = nullptr;
};
