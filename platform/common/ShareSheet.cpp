/*
 * Acts on the game's Java call to share a picture, after the base class has recorded it. The call
 * is known by its method, signature and single string argument; the class name is not looked at.
 * The file's full path goes to the sheet, if one is set, and the done callback is then posted; a
 * refused name or a missing file posts none.
 */
#include "platform/common/ShareSheet.h"

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/java/NativeCallbacks.h"

namespace platform {

namespace {

ShareSheetJavaBridge::Sheet& sheet() {
    // One sheet shared by all bridges, made at first use, so setSheet() works however early it is
    // called.
    static ShareSheetJavaBridge::Sheet s;
    return s;
}

// The game names a file of its writable directory; anything that could point elsewhere
// is refused rather than copied.
bool isPlainFileName(const std::string& name) {
    // Without a '/' neither "/etc/x" nor "../x" gets through. A std::string can hold a NUL, at
    // which a C path would end early.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

bool ShareSheetJavaBridge::callStatic(const std::string& cls, const std::string& method,
                                      const std::string& signature, const std::vector<engine::JavaArg>& args) {
    if (!RecordingJavaBridge::callStatic(cls, method, signature, args)) return false;
    if (method == kShareMethod && signature == kShareSignature && args.size() == 1 &&
        std::holds_alternative<std::string>(args[0]))
        share(std::get<std::string>(args[0]));
    return true;
}

void ShareSheetJavaBridge::share(const std::string& fileName) {
    if (!isPlainFileName(fileName)) {
        engine::log("ShareSheet", "not a file of the data directory: \"%s\"; nothing shared", fileName.c_str());
        return;
    }
    const std::string path = engine::FileUtils::instance().getWritablePath() + fileName;
    if (!engine::FileUtils::instance().isFileExist(path)) {
        engine::log("ShareSheet", "no picture \"%s\" to share; nothing shared", fileName.c_str());
        return;
    }
    // Calling an empty std::function throws, hence the test; the callback follows with or without
    // a sheet.
    if (sheet()) sheet()(path);
    engine::postNativeCallback(kShareDoneCallback, nullptr);
}

void ShareSheetJavaBridge::setSheet(Sheet s) { sheet() = std::move(s); }

}  // namespace platform
