// The library's entry points for the Java side: the load entry and the native methods of
// com.vantelo.trimora.AndroidJNI. Callbacks arrive on a Java thread; they are queued for the
// engine's main thread, which drains the queue at the start of every frame.
#include <jni.h>

#include <memory>
#include <optional>
#include <string>

#include "NativeCallbacks.h"
#include "engine/runtime/Director.h"
#include "platform/android/JniJavaBridge.h"

namespace {

void post(void (*callback)()) { engine::Director::instance().postToMainThread(callback); }

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    android::JniJavaBridge::setJavaVM(vm);
    engine::JavaBridge::install(std::make_unique<android::JniJavaBridge>());
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_vantelo_trimora_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    post(native_isAdColonyAdAvailable);
}

JNIEXPORT void JNICALL Java_com_vantelo_trimora_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    post(native_AdColonyVideoShown);
}

JNIEXPORT void JNICALL Java_com_vantelo_trimora_AndroidJNI_saveShareCallback(JNIEnv*, jclass) {
    post(native_saveShareCallback);
}

JNIEXPORT void JNICALL Java_com_vantelo_trimora_AndroidJNI_ScaleMyView(JNIEnv* env, jclass, jstring text) {
    // Copied here: the Java string is gone by the time the main thread runs the callback.
    std::optional<std::string> copy = android::fromJavaString(env, text);
    engine::Director::instance().postToMainThread(
        [copy] { native_ScaleMyView(copy ? copy->c_str() : nullptr); });
}

}  // extern "C"
