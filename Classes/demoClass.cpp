#include "demoClass.h"

#include <string>

#include "Globals.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/UserDefault.h"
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

void demoClass::ScaleMyView_Global() {
    engine::UserDefault& settings = engine::UserDefault::instance();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    float s;
    if (settings.getBoolForKey("Ad_Gravity_Bottom")) {
        // Banner below: the top edge stays put.
        if (scene) scene->setAnchorPoint({0.5f, 1.0f});
        s = ScalePixels / 100.0f + 0.01f;
    } else {
        engine::log(engine::kGameLogTag, "Scale :e %f", ScalePixels);
        if (scene) scene->setAnchorPoint({0.5f, 0.0f});
        s = -(ScalePixels / 100.0f) - 0.01f;
        if (s < 0) s = -s;
    }
    engine::log(engine::kGameLogTag, "Scale : %f", s);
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
