#include "AppDelegate.h"

#include <memory>

#include "GoogleAnalytics.h"
#include "Globals.h"
#include "NativeCallbacks.h"
#include "SceneRouter.h"
#include "SoundPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/DesignSpace.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/StateWriter.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Application.h"

#ifndef TRIMORA_TRACKING_ID
#define TRIMORA_TRACKING_ID "UA-00000000-1"
#endif

AppDelegate::AppDelegate() { registerNativeCallbacks(); }

bool AppDelegate::applicationDidFinishLaunching() {
    GoogleAnalytics::setTrackerWithTrackingId(TRIMORA_TRACKING_ID);
    sounds::resetReactions();

    // The Java side reads these; every launch starts unscaled with the banner on top.
    engine::UserDefault& settings = engine::UserDefault::instance();
    settings.setFloatForKey("Scale_Ratio", 1.0f);
    settings.flush();
    settings.setBoolForKey("Ad_Gravity_Bottom", false);
    settings.flush();

    engine::Director& director = engine::Director::instance();
    // The platform made the view; attach it as the director's own.
    engine::View* view = director.getOpenGLView();
    director.setOpenGLView(view);
    view->setDesignResolutionSize(engine::DesignSpace::kWidth, engine::DesignSpace::kHeight);
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(router::make(SceneId::Splash));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().pause();
    // Nobody works a tool in the background: no loop plays on until the finger comes back.
    sounds::HeldSound::stopAll();
    // With sound off the volumes are already muted and must stay so.
    if (music == 1) {
        engine::AudioEngine& audio = engine::AudioEngine::instance();
        audio.setBackgroundMusicVolume(0.0f);
        audio.setEffectsVolume(0.0f);
    }
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::instance().resume();
    if (music == 1) {
        engine::AudioEngine& audio = engine::AudioEngine::instance();
        audio.setBackgroundMusicVolume(kVolumeOn);
        audio.setEffectsVolume(kVolumeOn);
    }
}

void AppDelegate::describeGlobals(engine::StateWriter& w) const {
    w.field("music", music);
    w.field("ScalePixels", ScalePixels);
    w.field("getposX", getposX);
    w.field("getposY", getposY);
}

std::unique_ptr<engine::Application> createApplication() { return std::make_unique<AppDelegate>(); }
