#include "demoClass.h"

#include <string>

#include "Globals.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/resources/UserDefault.h"
#include "engine/java/JavaBridge.h"
#include "engine/scene/Scene.h"

namespace {

void callActivity(const char* method) {
    engine::JavaBridge::instance().callStatic(javaclass::kActivity, method,
                                              javaclass::kActivitySignature);
}

}  // namespace

void demoClass::NuvPromotion_ShowMoreButton() { callActivity("showMore"); }

void demoClass::NuvPromotion_HideMoreButton() { callActivity("hideMore"); }

void demoClass::NuvPromotion_ShowHomeScreenPopup(bool show) {
    callActivity(show ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::ShowFullScreenAd() {
    engine::JavaBridge::instance().callStatic(javaclass::kEngineActivity, "showInterstitialAd",
                                              "()V");
}

void demoClass::Open_Share_Sheet() {
    engine::JavaBridge::instance().callStatic(javaclass::kAndroidJNI, "SaveImageAndroidJNI",
                                              "(Ljava/lang/String;)V",
                                              {std::string("Image_Save.png")});
}

// The Java side sends the percentage of the window's height the scene keeps beside a banner.
// A value that would squeeze the scene below half the window (text without digits gives 0) or
// stretch it past the window is ignored, so junk never leaves the player a scene too small
// to touch; 50 to 100 scale exactly as sent.
constexpr float kSmallestViewScale = 0.5f, kLargestViewScale = 1.0f;
constexpr float kViewScaleSlack = 1e-4f;  // n / 100 + 0.01 is not exact in floats

void demoClass::ScaleMyView_Global() {
    engine::UserDefault& settings = engine::UserDefault::instance();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    const bool bannerBelow = settings.getBoolForKey("Ad_Gravity_Bottom");
    float s;
    if (bannerBelow) {
        s = ScalePixels / 100.0f + 0.01f;
    } else {
        engine::log(engine::kGameLogTag, "Scale :e %f", ScalePixels);
        s = -(ScalePixels / 100.0f) - 0.01f;
        if (s < 0) s = -s;
    }
    engine::log(engine::kGameLogTag, "Scale : %f", s);
    if (!(s >= kSmallestViewScale - kViewScaleSlack && s <= kLargestViewScale + kViewScaleSlack)) {
        engine::log(engine::kGameLogTag, "Scale %f ignored: the scene keeps 50 to 100 %% of the window", s);
        return;
    }
    // Banner below: the top edge stays put; above: the bottom edge.
    if (scene) scene->setAnchorPoint({0.5f, bannerBelow ? 1.0f : 0.0f});
    if (!scene || s == scene->getScaleY()) return;
    scene->runAction(engine::ScaleTo::create(0.5f, 1.0f, s));
    settings.setFloatForKey("Scale_Ratio", s);
    settings.flush();
    engine::log(engine::kGameLogTag, "Scale : %f", settings.getFloatForKey("Scale_Ratio"));
}

void backKeyRequest() {
    engine::log(engine::kGameLogTag, "Open Web View......");
    callActivity("getInstance");
    engine::log(engine::kGameLogTag, "Back Key Click");
}
