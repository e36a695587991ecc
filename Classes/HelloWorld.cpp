/*
 * Builds the main menu scene and answers its touches: switching the sound, sharing a picture of
 * the menu, and opening character selection or the album. scene() creates the layer, whose init()
 * works out the scale factors and makes the sprites, and then puts the album button on the scene
 * beside it. Start, sound and share are plain sprites, so touchesBegan() tests the touch against
 * their bounding boxes itself. The sound state lives in the global music and so outlasts the
 * layer. share() draws the whole parent scene into a file and keeps touch off until a timer
 * restores it.
 */
#include "HelloWorld.h"

#include <string>

#include "AssetNames.h"
#include "AlbumButton.h"
#include "Globals.h"
#include "GoogleAnalytics.h"
#include "SceneRouter.h"
#include "demoClass.h"
#include "WindowPoint.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "Sounds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Gallery.h"
#include "engine/runtime/StateWriter.h"
#include "engine/resources/TextureCache.h"
#include "engine/input/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"

namespace {

engine::Ptr<engine::Sprite> namedSprite(const char* file, const char* name) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(file);
    sprite->setName(name);
    return sprite;
}

}  // namespace

engine::Ptr<engine::Scene> HelloWorld::scene() {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    // create() must come first, because addAlbumButton() places its button with the scale factors
    // that init() computes. If the layer can't be made, the caller still gets a scene, but an
    // empty one.
    if (engine::Ptr<HelloWorld> layer = create()) {
        scene->addChild(layer.get());
        layer->addAlbumButton(scene.get());
        layer->addShareFlash(scene.get());
    }
    return scene;
}

// The album's button, beside the share button in the same row. It lies on the scene beside the
// menu's layer, not in it, so the layer holds what it always held; its own menu takes its taps
// before the layer sees them.
void HelloWorld::addAlbumButton(engine::Scene* scene) {
    // Third place in the row: with scaleX 1 the sound switch stands at x 80, share at 180 and the
    // album at 280, all at the same height. The number of pictures is read once, while the scene
    // is being built.
    engine::Ptr<engine::MenuItemImage> album =
        albumbutton::create({80 * scaleX + 200, 690 * scaleY + 200}, scaleX, scaleY,
                            int(engine::Gallery::instance().pictureNames().size()), [](engine::Ref*) {
                                playSound(Sound::OtherButton);
                                router::open(SceneId::Album);
                            });
    engine::Ptr<engine::Menu> menu = engine::Menu::createWithItems({album});
    menu->setName("albumMenu");
    menu->setPosition(0, 0);
    scene->addChild(menu.get());
    // The scene owns the menu. This plain pointer is kept so that share() can hide the button
    // while it takes the picture.
    albumMenu = menu.get();
}

engine::Ptr<HelloWorld> HelloWorld::create() { return engine::makeInit<HelloWorld>(); }

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("Trimora_HelloWorld");
    demoClass::NuvPromotion_ShowMoreButton();
    demoClass::NuvPromotion_ShowHomeScreenPopup(true);

    setKeypadEnabled(true);
    setTouchEnabled(true);
    winSize = engine::Director::instance().getWinSize();
    const engine::DesignSpace design(winSize);
    scaleX = design.scaleX();
    scaleY = design.scaleY();
    const float baseScale = design.baseScale();

    engine::Ptr<engine::Sprite> background = namedSprite(assets::file("Bg.jpeg"), "backgroundSprite");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    background->setScale(scaleX, scaleY);
    addChild(background.get());
    // The layer owns the sprite through addChild(); the member is only a plain pointer to it, as
    // with the sprites below.
    backgroundSprite = background.get();

    engine::Ptr<engine::ParticleSystem> stars = engine::ParticleSystem::create(assets::file("star_pl.plist"));
    // A damaged or missing file is logged by the engine; the menu then shows no stars.
    if (!stars) stars = engine::ParticleSystem::createWithTotalParticles(0);
    stars->setPosition(0, 768);
    stars->setScale(scaleX, scaleY);
    // The z-order of 100 draws the stars over the layer's other children, which are added with the
    // default order.
    addChild(stars.get(), 100);

    engine::Ptr<engine::Sprite> start = namedSprite(assets::file("start.png"), "startSprite");
    start->setPosition(175, 90);
    start->setScale(scaleX, scaleY);
    addChild(start.get());
    // An endless sway of 5 units to the right and back, 0.6 s a cycle. Both moves name absolute
    // points, so the sprite can't drift however long the menu stays open.
    start->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(0.3f, {180, 90}),
                                 engine::MoveTo::create(0.3f, {175, 90}))));
    startSprite = start.get();

    engine::Ptr<engine::Sprite> title = namedSprite(assets::file("title.png"), "titleSprite");
    title->setPosition(282, 712);
    title->setScale(0);
    addChild(title.get());
    // Growing and hopping run side by side and both end after 2 s. With both scale factors at 1
    // the title makes four hops of height 20 and lands at (282, 662), 50 below where it started.
    title->runAction(engine::Spawn::create(
        engine::ScaleTo::create(2.0f, baseScale),
        engine::JumpTo::create(2.0f, {282 * scaleX, 712 * scaleY - 50}, 20, 4)));
    titleSprite = title.get();

    // The picture is chosen from the global, so a menu built anew while the sound is off shows the
    // switch as off.
    engine::Ptr<engine::Sprite> sound = namedSprite(
        music == 1 ? assets::file("Setting_sound-on.png") : assets::file("Setting_sound-off.png"), "soundSprite");
    sound->setPosition(80 * scaleX, 690 * scaleY + 200);
    sound->setScale(scaleX, 0.8f * scaleY);
    addChild(sound.get());
    soundSprite = sound.get();

    engine::Ptr<engine::Sprite> shareButton = namedSprite(assets::file("Setting_share.png"), "shareSprite");
    shareButton->setPosition(80 * scaleX + 100, 690 * scaleY + 200);
    shareButton->setScale(scaleX, 0.8f * scaleY);
    addChild(shareButton.get());
    shareSprite = shareButton.get();

    return true;
}

void HelloWorld::describeState(engine::StateWriter& w) const {
    w.field("touchPoint", touchPoint);
    w.field("winSize", winSize);
    w.field("scaleX", scaleX);
    w.field("scaleY", scaleY);
    w.field("buttonSoundId", buttonSoundId);
}

void HelloWorld::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    // In the layer's space, so the tests stay right while the scene is squeezed for a banner.
    touchPoint = convertToNodeSpace(windowPoint(touches));

    // Bounding boxes are in the parent's space, which for these sprites is the layer's, the same
    // space as touchPoint. Sound is tested before share, so at most one of the two reacts to a
    // touch.
    if (soundSprite->boundingBox().containsPoint(touchPoint)) toggleSound();
    else if (shareSprite->boundingBox().containsPoint(touchPoint)) share();

    // Tested apart from the two above, against the box where the sway has it at this moment.
    if (startSprite->boundingBox().containsPoint(touchPoint)) {
        playSound(Sound::Click);
        router::open(SceneId::CharacterSelection);
    }
}

void HelloWorld::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    // Stored in window space, unlike in touchesBegan(), which converts to the layer's space. No
    // button is tested against this value; the next touchesBegan() overwrites it first.
    touchPoint = windowPoint(touches);
    engine::log(engine::kGameLogTag, "Moved --->  X : %f  Y : %f", touchPoint.x, touchPoint.y);
}

void HelloWorld::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touchPoint = windowPoint(touches);
}

void HelloWorld::keyBackClicked() { backKeyRequest(); }

void HelloWorld::toggleSound() {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // Rapid taps must not stack clicks.
    audio.stopEffect(buttonSoundId);
    buttonSoundId = playSound(Sound::OtherButton);
    // Any value but 1 counts as off. With music at 1 this gives music 0, volume 0 and the off
    // picture; the next tap gives music 1, kVolumeOn and the on picture.
    const bool turnOff = music == 1;
    music = turnOff ? 0 : 1;
    const float volume = turnOff ? 0.0f : kVolumeOn;
    audio.setBackgroundMusicVolume(volume);
    audio.setEffectsVolume(volume);
    soundSprite->setTexture(engine::TextureCache::instance().addImage(
        turnOff ? assets::file("Setting_sound-off.png") : assets::file("Setting_sound-on.png")));
}

void HelloWorld::share() {
    demoClass::NuvPromotion_HideMoreButton();
    // Both timers are set before the picture is taken, so the promotion button and touch come back
    // even when the capture fails and the method returns early.
    scheduleOnce(ENGINE_SELECTOR(HelloWorld, More_delay), 0.5f);
    // No second share can start while this one is under way.
    setTouchEnabled(false);
    scheduleOnce(ENGINE_SELECTOR(HelloWorld, TouchEnable), 2.0f);
    playSound(Sound::OtherButton);
    engine::TextureCache::instance().removeAllTextures();

    engine::Ptr<engine::RenderTexture> target =
        engine::RenderTexture::create(int(winSize.width), int(winSize.height));
    // The start button is left out of the shared picture. It is shown again right after the
    // capture, before the result is looked at, so a failure can't leave it hidden.
    startSprite->setVisible(false);
    // The shared picture shows the menu as it was before the album.
    if (albumMenu) albumMenu->setVisible(false);
    // Stays false when no render target could be created, so that case ends in the same failure
    // branch as a file that could not be written.
    bool saved = false;
    if (target) {
        target->begin();
        // The parent is the scene, so whatever hangs on it beside this layer is drawn too; that is
        // why the album menu has to be hidden separately.
        target->draw(getParent());
        target->end();
        // Written under a temporary name and renamed, so the drawing scene never finds half a file.
        saved = target->saveToFile(engine::FileUtils::instance().getWritablePath() + "Image_Save.png", true);
    }
    startSprite->setVisible(true);
    if (albumMenu) albumMenu->setVisible(true);

    // A picture that was not written is neither reported as captured nor handed to the share
    // sheet, which would share an old picture or none.
    if (!saved) {
        engine::log(engine::kGameLogTag, "Image Capture Failed");
        return;
    }
    engine::log(engine::kGameLogTag, "Image Captured Successfully");
    // Called only after the picture has been drawn and saved, so the answer to the share can't
    // appear in it.
    showShared();
    demoClass::Open_Share_Sheet();
}

void HelloWorld::More_delay() { demoClass::NuvPromotion_ShowMoreButton(); }

void HelloWorld::TouchEnable() { setTouchEnabled(true); }
