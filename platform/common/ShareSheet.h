#pragma once
// The share sheet of the platforms without a device's Java side, standing in for it: the
// picture the game hands over (a file of the writable directory, by name) goes to the
// platform's own sheet where it has one (the browser page offers it), and the game then hears
// that sharing is done, as it would from the device. The picture is not kept among the
// player's pictures: those are what the player made. A picture that is not there is logged and
// the game goes on, as after a cancelled share. Every Java call is recorded as by the plain
// stand-in.
#include <functional>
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

    // The platform's sheet, handed the picture's full path; none by default.
    using Sheet = std::function<void(const std::string& path)>;
    static void setSheet(Sheet sheet);

private:
    void share(const std::string& fileName);
};

}  // namespace platform
