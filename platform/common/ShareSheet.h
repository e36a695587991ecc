#pragma once
// The share sheet of the desktop and headless platforms, standing in for the device's: the
// picture the game hands over (a file of the writable directory, by name) is kept in the
// player's pictures folder, and the game then hears that sharing is done, as it would from
// the device. A picture that cannot be kept is logged and the game goes on, as after a
// cancelled share. Every Java call is recorded as by the plain stand-in.
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"

namespace platform {

class ShareSheetJavaBridge : public engine::RecordingJavaBridge {
public:
    bool callStatic(const std::string& cls, const std::string& method, const std::string& signature,
                    const std::vector<engine::JavaArg>& args = {}) override;

    // The Java side's share method, and the native callback that answers it.
    static constexpr const char* kShareMethod = "SaveImageAndroidJNI";
    static constexpr const char* kShareSignature = "(Ljava/lang/String;)V";
    static constexpr const char* kShareDoneCallback = "saveShareCallback";

private:
    void share(const std::string& fileName);
};

}  // namespace platform
