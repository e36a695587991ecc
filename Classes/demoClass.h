#pragma once
// The game's side of the Java bridge: static calls into the application's Java side.
// A Java class or method that cannot be found makes a call a silent no-op.

// Java classes as the native side names them.
namespace javaclass {
inline constexpr const char* kActivity = "com/vantelo/trimora/trimora";
inline constexpr const char* kEngineActivity = "org/engine/lib/EngineActivity";
inline constexpr const char* kAndroidJNI = "com/vantelo/trimora/AndroidJNI";
inline constexpr const char* kAnalytics = "org/engine/lib/GoogleAnalytics";
// Every static method of the activity takes nothing and hands back the activity.
inline constexpr const char* kActivitySignature = "()Lcom/vantelo/trimora/trimora;";
}  // namespace javaclass

class demoClass {
public:
    static void NuvPromotion_ShowMoreButton();
    static void NuvPromotion_HideMoreButton();
    static void NuvPromotion_ShowHomeScreenPopup(bool show);
    static void ShowFullScreenAd();
    static void Open_Share_Sheet();
    // Squeezes the running scene vertically to leave room for a banner ad (ScalePixels).
    static void ScaleMyView_Global();
};

// The back key on the splash and the main menu: asks the Java side, the scene stays.
void backKeyRequest();
