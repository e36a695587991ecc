/*
 * Shows four characters one page at a time and opens the salon for the one touched. All four
 * sprites exist from init() on; paging only moves them between the centre and a place far outside
 * the window. currentPage, the sprite at the centre and the enabled state of the two arrows must
 * agree, and menu_selection() changes them together. Touches on a character come through
 * touchesBegan(), while the buttons come through the menu callback.
 */
#include "Choose_char.h"

#include <cstdio>
#include <initializer_list>

#include "AssetNames.h"
#include "ChooseCharTags.h"
#include "Globals.h"
#include "GoogleAnalytics.h"
#include "demoClass.h"
#include "WindowPoint.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/DesignSpace.h"
#include "SoundPlayer.h"
#include "Sounds.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/StateWriter.h"
#include "engine/input/Touch.h"

namespace {

const engine::Vec2 kCentre{384, 512};
// Where the characters wait before the first is shown, and where paging puts them.
const engine::Vec2 kStartParking{100000, 100000};
// Far outside the window, so a parked sprite is neither seen nor hit by touchesBegan(), which
// tests all four boxes without asking which page is shown.
const engine::Vec2 kParked{10000, 100000};
constexpr uint8_t kDimmed = 100;
constexpr uint8_t kBright = 255;
constexpr float kPulseDuration = 0.1f;
constexpr float kPulseFactor = 0.6f;

void playClick() { playSound(Sound::Click); }

}  // namespace

engine::Ptr<engine::Scene> Choose_char::scene() {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (engine::Ptr<Choose_char> layer = create()) scene->addChild(layer.get());
    return scene;
}

engine::Ptr<Choose_char> Choose_char::create() { return engine::makeInit<Choose_char>(); }

// Builds the scene in its page 1 state: first character at the centre, the previous arrow off, the
// next arrow on. Children are added from back to front, background first.
bool Choose_char::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("Trimora_Choose_char");
    demoClass::NuvPromotion_ShowMoreButton();
    demoClass::NuvPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();

    setKeypadEnabled(true);
    currentPage = 1;
    setTouchEnabled(true);

    winSize = engine::Director::instance().getWinSize();
    const engine::DesignSpace design(winSize);
    scaleX = design.scaleX();
    scaleY = design.scaleY();
    const float baseScale = design.baseScale();
    // Back, next and previous share this callback, and menu_selection() tells them apart by tag
    // alone, so each needs a tag of its own.
    const auto callback = engine::makeMenuCallback(this, &Choose_char::menu_selection);

    engine::Ptr<engine::Sprite> background = engine::Sprite::create(assets::file("Bg_choose.jpeg"));
    background->setName("backgroundSprite");
    background->setPosition(kCentre);
    background->setScale(scaleX, scaleY);
    addChild(background.get());
    backgroundSprite = background.get();

    // The sound item is collapsed to nothing: this scene shows no sound switch.
    engine::Ptr<engine::MenuItemImage> sound =
        engine::MenuItemImage::create(assets::file("soundon.png"), assets::file("soundon.png"),
                                      engine::makeMenuCallback(this, &Choose_char::sound_selection));
    sound->setName("soundItem");
    sound->setScale(0, 0);
    soundItem = sound.get();

    engine::Ptr<engine::MenuItemImage> back =
        engine::MenuItemImage::create(assets::file("back_choose.png"), assets::file("back_choose.png"), callback);
    back->setName("backItem");
    back->setScale(scaleX - 0.2f, scaleY - 0.2f);
    back->setTag(choose_char_tags::kBack);
    backItem = back.get();

    engine::Ptr<engine::Menu> backButtons = engine::Menu::createWithItems({back, sound});
    backButtons->setName("backMenu");
    addChild(backButtons.get());
    backButtons->alignItemsHorizontallyWithPadding(400 * scaleX);
    backButtons->setPosition(384, 120);
    backMenu = backButtons.get();

    engine::Ptr<engine::MenuItemImage> next =
        engine::MenuItemImage::create(assets::file("next_choose.png"), assets::file("next_choose.png"), callback);
    next->setName("nextItem");
    next->setScale(baseScale);
    next->setTag(choose_char_tags::kNext);
    nextItem = next.get();

    engine::Ptr<engine::MenuItemImage> previous =
        engine::MenuItemImage::create(assets::file("pre_choose.png"), assets::file("pre_choose.png"), callback);
    previous->setName("previousItem");
    previous->setScale(baseScale);
    previous->setTag(choose_char_tags::kPrevious);
    // Page 1 has nothing before it. menu_selection() turns the arrow on when page 1 is left and
    // off again on the return.
    previous->setEnabled(false);
    previous->setOpacity(kDimmed);
    previousItem = previous.get();

    engine::Ptr<engine::Menu> pages = engine::Menu::createWithItems({previous, next});
    pages->setName("pageMenu");
    addChild(pages.get());
    pages->alignItemsHorizontallyWithPadding(400 * scaleX);
    pages->setPosition(384, 450);
    pageMenu = pages.get();

    soundItem->setNormalImage(
        engine::Sprite::create(music == 1 ? assets::file("soundon.png") : assets::file("soundoff.png")));

    // Added after the menus, so the characters are drawn above them.
    for (int i = 0; i < kCharacterCount; ++i) {
        char file[32];
        // Files count from 1 and the array from 0: characterSprites[0] holds char1.png, and page n
        // shows characterSprites[n - 1].
        std::snprintf(file, sizeof file, assets::file("char%d.png"), i + 1);
        engine::Ptr<engine::Sprite> character = engine::Sprite::create(file);
        character->setName("characterSprites[" + std::to_string(i) + "]");
        character->setPosition(kStartParking);
        character->setScale(scaleX, scaleY);
        addChild(character.get());
        characterSprites[i] = character.get();
    }
    // Matches currentPage = 1 set above; the other three stay parked.
    characterSprites[0]->setPosition(kCentre);
    return true;
}

void Choose_char::describeState(engine::StateWriter& w) const {
    w.field("touchPoint", touchPoint);
    w.field("winSize", winSize);
    w.field("currentPage", currentPage);
    w.field("scaleX", scaleX);
    w.field("scaleY", scaleY);
}

// Takes character numbers from 1, not array indices. Sprites left out of `parked` stay where they
// are, so the list must hold the one now at the centre, or two would be drawn there.
// showCharacter(2, {1}) parks characterSprites[0] and centres characterSprites[1].
void Choose_char::showCharacter(int page, std::initializer_list<int> parked) {
    for (int c : parked) characterSprites[c - 1]->setPosition(kParked);
    characterSprites[page - 1]->setPosition(kCentre);
}

void Choose_char::pulse(engine::MenuItemImage* item) {
    // The pulse ends at this fixed size, not at the size it started from, so a second tap in
    // mid-pulse cannot leave the arrow shrunken. With scales 1.0 and 0.8, s is 0.9: the arrow
    // shrinks to 0.54 and returns to 0.9, in 0.2 seconds altogether.
    const float s = (scaleX + scaleY) / 2;
    item->stopAllActions();
    item->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseDuration, s * kPulseFactor),
                                             engine::ScaleTo::create(kPulseDuration, s)));
}

// Acts as the finger lands, without waiting for it to lift. The loop returns at the first hit, so
// one touch opens at most one salon.
void Choose_char::touchesBegan(const std::vector<engine::Touch*>& touches) {
    touchPoint = windowPoint(touches);
    // Window coordinates against the sprites' boxes, unconverted: while the scene is
    // squeezed for a banner the hit area stays where the character stood unsqueezed.
    for (int i = 0; i < kCharacterCount; ++i) {
        if (!characterSprites[i]->boundingBox().containsPoint(touchPoint)) continue;
        playClick();
        // The character is glad to be picked, in the voice the salon gives it.
        sounds::react(kVoices[size_t(i)].giggle);
        // The salon is asked for by character number from 1, while the voice above is picked by
        // the index from 0.
        router::openSalon(i + 1);
        return;
    }
}

void Choose_char::touchesMoved(const std::vector<engine::Touch*>& touches) { touchPoint = windowPoint(touches); }

void Choose_char::touchesEnded(const std::vector<engine::Touch*>& touches) { touchPoint = windowPoint(touches); }

// Takes the same route as the back button, but without the click sound.
void Choose_char::keyBackClicked() {
    router::back(SceneId::CharacterSelection);
    engine::log(engine::kGameLogTag, "Tested OK");
}

// Handles a tap on back or an arrow. A sender that is null or not a node is ignored, and so is an
// unknown tag. Each arrow tap moves by one page, and the branches are chained with else so that
// the page just set is not tested again in the same tap.
void Choose_char::menu_selection(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case choose_char_tags::kBack:
            playClick();
            router::back(SceneId::CharacterSelection);
            break;
        case choose_char_tags::kNext:
            playClick();
            pulse(nextItem);
            // Leaving the first page is the moment the previous arrow becomes usable.
            if (currentPage == 1) {
                previousItem->setOpacity(kBright);
                previousItem->setEnabled(true);
                currentPage = 2;
                showCharacter(2, {1});
            } else if (currentPage == 2) {
                currentPage = 3;
                showCharacter(3, {1, 2});
            } else if (currentPage == 3) {
                // Page 4 is the last, so the next arrow goes off here; the chain has no branch for
                // a step beyond it.
                nextItem->setOpacity(kDimmed);
                nextItem->setEnabled(false);
                currentPage = 4;
                showCharacter(4, {1, 2, 3});
            }
            break;
        case choose_char_tags::kPrevious:
            playClick();
            pulse(previousItem);
            // The way back mirrors the way forward: leaving page 4 turns the next arrow on again.
            if (currentPage == 4) {
                nextItem->setOpacity(kBright);
                nextItem->setEnabled(true);
                currentPage = 3;
                showCharacter(3, {1, 2, 4});
            } else if (currentPage == 3) {
                currentPage = 2;
                // Parks every character but the second. The order in the list does not matter, as
                // all go to the same spot.
                showCharacter(2, {1, 4, 3});
            } else if (currentPage == 2) {
                // Back on page 1, the arrows are as init() left them.
                previousItem->setEnabled(false);
                previousItem->setOpacity(kDimmed);
                currentPage = 1;
                showCharacter(1, {2, 4, 3});
            }
            break;
        default:
            break;
    }
}

// The sound item needs a callback to be created, but a tap on it changes nothing here.
void Choose_char::sound_selection(engine::Ref*) {}
