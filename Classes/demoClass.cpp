#include "demoClass.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/java/JavaBridge.h"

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

void demoClass::ScaleMyView_Global() {}

void backKeyRequest() {
    engine::log(engine::kGameLogTag, "Open Web View......");
    callActivity("getInstance");
    engine::log(engine::kGameLogTag, "Back Key Click");
}
