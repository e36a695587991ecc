#pragma once
// Static Java calls over a real JVM (the JNI build only). Classes and methods are looked up
// on every call; a failed lookup is logged and the call skipped; every local reference made
// is released before the call returns, so threads without a Java frame do not leak.
#include <jni.h>

#include <optional>
#include <string>

#include "engine/java/JavaBridge.h"

namespace android {

class JniJavaBridge : public engine::JavaBridge {
public:
    // The VM the library was loaded into; the load entry sets it.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
    // The calling thread's environment, attaching the thread to the VM when it is not yet
    // (it is detached again when the thread ends). Null without a VM.
    static JNIEnv* env();

    bool callStatic(const std::string& cls, const std::string& method,
                    const std::string& signature, const std::vector<engine::JavaArg>& args = {}) override;
};

// A new local Java string from UTF-8 (malformed bytes become U+FFFD); null when the VM
// could not make it (the pending exception is cleared).
jstring toJavaString(JNIEnv* env, const std::string& utf8);
// The text of a Java string as UTF-8; nullopt for a null reference.
std::optional<std::string> fromJavaString(JNIEnv* env, jstring text);

// The JVM's modified UTF-8 and back: U+0000 as C0 80, code points above U+FFFF as two
// encoded surrogates. Exposed for tests.
std::string utf8ToModifiedUtf8(const std::string& utf8);
std::string modifiedUtf8ToUtf8(const std::string& modified);

}  // namespace android
