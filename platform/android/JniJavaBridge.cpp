/*
 * Calls static Java methods from C++ by class, name and signature, and converts strings between
 * UTF-8 and the modified UTF-8 that JNI uses. callStatic gets the thread's JNIEnv from env(),
 * checks the arguments against the parsed signature, looks up class and method, packs the
 * arguments as jvalues and hands them to invoke. Exceptions are cleared after the steps that can
 * throw, because few JNI functions may be called with one pending. setJavaVM must come first:
 * without a VM, env() gives null and callStatic logs and returns false.
 */
#include "platform/android/JniJavaBridge.h"

#include <atomic>
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/base/Log.h"

namespace android {

namespace {

constexpr const char* kTag = "JniHelper";
constexpr char32_t kReplacement = 0xFFFD;

// Atomic because the thread that loads the library sets it and other threads read it.
std::atomic<JavaVM*> theVM{nullptr};

// Detaches, when the thread ends, a thread that env() attached.
struct ThreadAttachment {
    // Stays null on a thread that was attached already, so the destructor leaves that thread to
    // whoever attached it.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment attachment;

// Decodes one code point at `i`; a malformed sequence gives U+FFFD and skips only what it
// consumed. Modified UTF-8 allows C0 80 and encoded surrogates.
char32_t decodeOne(const std::string& s, size_t& i, bool modified) {
    // char may be signed; without the cast a byte such as 0xC3 would compare as negative.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The number of continuation bytes. C0 and C1 pass here because modified UTF-8 needs C0 80;
    // other overlong forms fail the minimum check below.
    int extra = lead >= 0xC0 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
              : lead >= 0xF0 && lead <= 0xF4 ? 3 : 0;
    if (extra == 0) {
        ++i;
        return kReplacement;
    }
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2 82 AC starts as
    // 2, becomes 0x82, then 0x20AC.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            // Stops on the byte that does not belong, so it is decoded next: E2 82 41 gives one
            // replacement and then 'A'.
            i += k;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Must come before the minimum check, which would refuse 0 in two bytes.
    if (modified && extra == 1 && cp == 0) return 0;
    if (cp < kMinimum[extra] || cp > 0x10FFFF) return kReplacement;
    // In modified text a surrogate is returned as it is, for modifiedUtf8ToUtf8 to pair up.
    if (!modified && cp >= 0xD800 && cp <= 0xDFFF) return kReplacement;
    return cp;
}

// Surrogates are not refused here: utf8ToModifiedUtf8 relies on each half being written as three
// bytes.
void encodeUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// True (and clears it) when the last JNI call left an exception pending.
bool clearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The parameter types of a method signature, one descriptor each, and its return type.
struct ParsedSignature {
    std::vector<std::string> params;
    std::string result;
};

// Length of the field descriptor at `i`, 0 when malformed.
size_t descriptorLength(const std::string& sig, size_t i) {
    size_t start = i;
    while (i < sig.size() && sig[i] == '[') ++i;
    if (i >= sig.size()) return 0;
    switch (sig[i]) {
        case 'Z': case 'B': case 'C': case 'S': case 'I': case 'J': case 'F': case 'D':
            return i + 1 - start;
        case 'L': {
            size_t end = sig.find(';', i);
            // "Ljava/lang/String;" gives 18; a missing ';' or an empty name, "L;", gives 0.
            return end == std::string::npos || end == i + 1 ? 0 : end + 1 - start;
        }
        default:
            return 0;
    }
}

// "(ILjava/lang/String;)V" gives the parameters "I" and "Ljava/lang/String;" and the result "V".
std::optional<ParsedSignature> parseSignature(const std::string& sig) {
    if (sig.empty() || sig[0] != '(') return std::nullopt;
    ParsedSignature parsed;
    size_t i = 1;
    while (i < sig.size() && sig[i] != ')') {
        size_t n = descriptorLength(sig, i);
        if (n == 0) return std::nullopt;
        parsed.params.push_back(sig.substr(i, n));
        i += n;
    }
    if (i >= sig.size()) return std::nullopt;
    ++i;
    parsed.result = sig.substr(i);
    // One descriptor has to reach the end of the text: in "()II" it covers 1 of 2 characters, so
    // the signature is refused.
    if (parsed.result != "V" && descriptorLength(sig, i) != parsed.result.size()) return std::nullopt;
    return parsed;
}

// Matches are exact, with no widening: an int does not fit "J", nor a float "D".
bool argFits(const engine::JavaArg& arg, const std::string& descriptor) {
    if (std::holds_alternative<std::string>(arg)) return descriptor == "Ljava/lang/String;";
    if (std::holds_alternative<bool>(arg)) return descriptor == "Z";
    if (std::holds_alternative<int>(arg)) return descriptor == "I";
    return descriptor == "F";
}

// Local references made for one call, released whatever way the call ends.
class LocalRefs {
public:
    // A native thread that stays attached has no return to Java that would free its local
    // references, so they would pile up. The env must be the current thread's.
    explicit LocalRefs(JNIEnv* env) : env_(env) {}
    ~LocalRefs() {
        for (jobject ref : refs_) env_->DeleteLocalRef(ref);
    }
    template <class T>
    T keep(T ref) {
        // Null is passed through unrecorded, so a lookup can be wrapped in keep() and tested
        // afterwards.
        if (ref) refs_.push_back(ref);
        return ref;
    }

private:
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

// Calls the method by its return type; any result is dropped.
void invoke(JNIEnv* env, jclass cls, jmethodID id, char result, const jvalue* args) {
    switch (result) {
        case 'V': env->CallStaticVoidMethodA(cls, id, args); break;
        case 'Z': env->CallStaticBooleanMethodA(cls, id, args); break;
        case 'B': env->CallStaticByteMethodA(cls, id, args); break;
        case 'C': env->CallStaticCharMethodA(cls, id, args); break;
        case 'S': env->CallStaticShortMethodA(cls, id, args); break;
        case 'I': env->CallStaticIntMethodA(cls, id, args); break;
        case 'J': env->CallStaticLongMethodA(cls, id, args); break;
        case 'F': env->CallStaticFloatMethodA(cls, id, args); break;
        case 'D': env->CallStaticDoubleMethodA(cls, id, args); break;
        // Both classes ('L') and arrays ('[') come back as object references, which need
        // releasing.
        default: {
            jobject out = env->CallStaticObjectMethodA(cls, id, args);
            // The exception is left pending for callStatic to clear and log.
            if (env->ExceptionCheck()) return;
            if (out) env->DeleteLocalRef(out);
        }
    }
}

}  // namespace

std::string utf8ToModifiedUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = decodeOne(utf8, i, false);
        if (cp == 0) {
            // A zero byte would end the C string given to NewStringUTF; C0 80 carries it through.
            out += "\xC0\x80";
        } else if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00: six bytes in place
            // of four.
            cp -= 0x10000;
            encodeUtf8(0xD800 + (cp >> 10), out);
            encodeUtf8(0xDC00 + (cp & 0x3FF), out);
        } else {
            encodeUtf8(cp, out);
        }
    }
    return out;
}

std::string modifiedUtf8ToUtf8(const std::string& modified) {
    std::string out;
    out.reserve(modified.size());
    for (size_t i = 0; i < modified.size();) {
        char32_t cp = decodeOne(modified, i, true);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            size_t next = i;
            // Looks ahead through `next` and leaves `i` alone unless a low half follows, so
            // anything else is decoded again as a character of its own.
            char32_t low = next < modified.size() ? decodeOne(modified, next, true) : 0;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i = next;
            } else {
                cp = kReplacement;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        encodeUtf8(cp, out);
    }
    return out;
}

// Returns a local reference that the caller must release, or null when the VM could not make the
// string.
jstring toJavaString(JNIEnv* env, const std::string& utf8) {
    jstring s = env->NewStringUTF(utf8ToModifiedUtf8(utf8).c_str());
    if (clearedException(env)) return nullptr;
    return s;
}

// Only a null Java string gives nullopt; one that cannot be read gives an empty string.
std::optional<std::string> fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (clearedException(env) || !chars) return std::string();
    // Converted before the release, as the characters belong to the VM. An embedded NUL arrives as
    // C0 80, so the C string is not cut short.
    std::string copy = modifiedUtf8ToUtf8(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

void JniJavaBridge::setJavaVM(JavaVM* vm) { theVM = vm; }

JavaVM* JniJavaBridge::javaVM() { return theVM; }

// The pointer is valid only on the calling thread and must not be handed to another.
JNIEnv* JniJavaBridge::env() {
    JavaVM* vm = theVM;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    // Marks this thread for detaching when it ends. Later calls on it find it attached and return
    // early.
    attachment.vm = vm;
    return env;
}

// True means the method was found, not that it succeeded: it is also returned when the method
// throws or a string argument cannot be made.
bool JniJavaBridge::callStatic(const std::string& cls, const std::string& method,
                               const std::string& signature, const std::vector<engine::JavaArg>& args) {
    // Qualified because the new variable `env` already hides the member function in its own
    // initializer.
    JNIEnv* env = JniJavaBridge::env();
    if (!env) {
        engine::log(kTag, "No Java VM for %s.%s", cls.c_str(), method.c_str());
        return false;
    }
    // A call whose arguments do not match its signature would crash the VM.
    std::optional<ParsedSignature> sig = parseSignature(signature);
    // The count is compared first, so the loop never reads a missing signature or runs past its
    // parameters.
    bool fits = sig && sig->params.size() == args.size();
    for (size_t i = 0; fits && i < args.size(); ++i) fits = argFits(args[i], sig->params[i]);
    if (!fits) {
        engine::log(kTag, "Arguments do not match signature %s of %s.%s", signature.c_str(), cls.c_str(),
            method.c_str());
        return false;
    }

    // Declared before the first reference is made, so each return below releases what was kept
    // until then.
    LocalRefs refs(env);
    jclass javaClass = refs.keep(env->FindClass(cls.c_str()));
    if (clearedException(env) || !javaClass) {
        engine::log(kTag, "Failed to find class %s", cls.c_str());
        return false;
    }
    // Name and signature together pick the overload. A method ID is not a reference and needs no
    // release.
    jmethodID id = env->GetStaticMethodID(javaClass, method.c_str(), signature.c_str());
    if (clearedException(env) || !id) {
        engine::log(kTag, "Failed to find static method id of %s in class %s", method.c_str(), cls.c_str());
        return false;
    }

    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&args[i])) {
            // Kept in refs so that the string outlives the call to invoke.
            values[i].l = refs.keep(toJavaString(env, *text));
            if (!values[i].l) {
                engine::log(kTag, "Could not make a Java string for %s.%s", cls.c_str(), method.c_str());
                return true;
            }
        } else if (const auto* flag = std::get_if<bool>(&args[i])) {
            values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
        } else if (const auto* number = std::get_if<int>(&args[i])) {
            values[i].i = *number;
        } else {
            values[i].f = std::get<float>(args[i]);
        }
    }
    // The first character is enough to choose the JNI call, even for a class or array result.
    invoke(env, javaClass, id, sig->result[0], values.data());
    if (clearedException(env)) engine::log(kTag, "%s.%s threw; the exception was cleared", cls.c_str(), method.c_str());
    return true;
}

}  // namespace android
