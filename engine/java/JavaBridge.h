#pragma once
// Static Java method calls. callStatic looks the class and method up by name and signature;
// a failed lookup is logged and the call skipped (returns false). Results are not used.
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/RecordList.h"

namespace engine {

using JavaArg = std::variant<std::string, bool, int, float>;

struct JavaCallRecord {
    std::string cls;
    std::string method;
    std::string signature;
    std::vector<JavaArg> args;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // The bridge in use; the recording stand-in until the JNI build installs the real one.
    static JavaBridge& instance();
    static void install(std::unique_ptr<JavaBridge> bridge);

    virtual bool callStatic(const std::string& cls, const std::string& method,
                            const std::string& signature, const std::vector<JavaArg>& args = {}) = 0;
};

// Records every call made; can be told that methods of a name are missing.
class RecordingJavaBridge : public JavaBridge {
public:
    bool callStatic(const std::string& cls, const std::string& method,
                    const std::string& signature, const std::vector<JavaArg>& args = {}) override;
    void failMethod(const std::string& method) { failing_.insert(method); }
    const std::vector<JavaCallRecord>& calls() const { return calls_.items(); }
    // Keeps only the latest `n` calls or so; 0 (the default) keeps every call.
    void keepLatestCalls(size_t n) { calls_.keepLatest(n); }
    size_t callsDropped() const { return calls_.dropped(); }
    bool callsBounded() const { return calls_.isBounded(); }

private:
    RecordList<JavaCallRecord> calls_;
    std::set<std::string> failing_;
};

}  // namespace engine
