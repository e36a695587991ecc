/*
 * Shows the splash picture with a play button and waits for a finger to lift on that button. Each
 * touch event stores its first finger's place in touchPoint, and the lift tests that point against
 * the button's box. A hit starts the music and the chime, then opens the main menu through the
 * router; the back key goes to backKeyRequest instead.
 */
#include "SplashActivity.h"

#include "AssetNames.h"
#include "Globals.h"
#include "SceneRouter.h"
#include "demoClass.h"
#include "SoundPlayer.h"
#include "Sounds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/DesignSpace.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/StateWriter.h"
#include "engine/input/Touch.h"

engine::Ptr<engine::Scene> SplashActivity::scene() {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    // When create gives no layer, the scene is still returned, only without one.
    if (engine::Ptr<SplashActivity> layer = create()) scene->addChild(layer.get());
    return scene;
}

engine::Ptr<SplashActivity> SplashActivity::create() { return engine::makeInit<SplashActivity>(); }

bool SplashActivity::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    winSize = engine::Director::instance().getWinSize();
    demoClass::NuvPromotion_HideMoreButton();
    const engine::DesignSpace design(winSize);
    scaleX = design.scaleX();
    scaleY = design.scaleY();

    engine::Ptr<engine::Sprite> background = engine::Sprite::create(assets::file("splash_vantelo_portarit.png"));
    background->setName("backgroundSprite");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    background->setScale(scaleX, scaleY);
    addChild(background.get());
    backgroundSprite = background.get();

    engine::Ptr<engine::Sprite> play = engine::Sprite::create(assets::file("play_portrait.png"));
    play->setName("playSprite");
    // The height comes from the window's width: 177 in the design space, not 236.
    play->setPosition(398 * scaleX, 236 * (winSize.width / engine::DesignSpace::kHeight));
    play->setScale(scaleX, scaleY);
    addChild(play.get());
    playSprite = play.get();
    return true;
}

void SplashActivity::describeState(engine::StateWriter& w) const {
    w.field("winSize", winSize);
    w.field("touchPoint", touchPoint);
    w.field("scaleX", scaleX);
    w.field("scaleY", scaleY);
}

void SplashActivity::convertTouch(const std::vector<engine::Touch*>& touches) {
    // front() on an empty list is undefined, so an event without touches leaves touchPoint as it
    // was.
    if (touches.empty()) return;
    engine::Vec2 window = engine::Director::instance().windowLocation(touches.front());
    // The button is this layer's child and its bounding box is in the layer's space, so the point
    // must be too.
    touchPoint = convertToNodeSpace(window);
}

void SplashActivity::touchesBegan(const std::vector<engine::Touch*>& touches) { convertTouch(touches); }

void SplashActivity::touchesMoved(const std::vector<engine::Touch*>& touches) { convertTouch(touches); }

void SplashActivity::touchesEnded(const std::vector<engine::Touch*>& touches) {
    convertTouch(touches);
    // Only where the finger lifts counts.
    if (!playSprite->boundingBox().containsPoint(touchPoint)) return;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // playMusic does not look at the sound switch, whereas sounds::play keeps the chime from
    // starting while it is off.
    playMusic(Sound::MainTheme);
    audio.setBackgroundMusicVolume(kVolumeOn);
    sounds::play(Sound::PlayChime);
    // Comes last, as it replaces the scene this layer belongs to.
    router::open(SceneId::MainMenu);
}

void SplashActivity::keyBackClicked() { backKeyRequest(); }
