#pragma once
// A booted game on a fresh data directory, for the shell's scenario tests: launch, splash,
// main menu and the Java bridge.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Globals.h"
#include "engine/base/Log.h"
#include "engine/runtime/Application.h"
#include "platform/headless/Runner.h"

namespace shelltest {

using nlohmann::json;

// The process-wide globals as a process start leaves them.
inline void resetGlobals() {
    music = 1;
    ScalePixels = 100.0f;
    getposX = 0;
    getposY = 0;
}

class Game {
public:
    // `storedSettings`: the text of a UserDefault.json left by an earlier run, if any;
    // `contentScale`: the pixels a point (1 or 2).
    explicit Game(const std::string& storedSettings = "", int contentScale = 1)
        : data_(headless::makeTempDir("trimora-shell")) {
        if (!storedSettings.empty()) std::ofstream(data_ + "UserDefault.json") << storedSettings;
        resetGlobals();
        headless::Options options;
        options.data = data_;
        options.contentScale = contentScale;
        runner_ = std::make_unique<headless::Runner>(options, createApplication());
    }
    ~Game() {
        runner_.reset();
        resetGlobals();
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    void run(const std::string& script) { runner_->execScript(script, "test"); }
    json dump() const { return runner_->dump(); }
    const std::string& dataDir() const { return data_; }
    headless::Runner& runner() { return *runner_; }

    // The running scene's node of that member name; fails the test when there is none.
    json node(const std::string& name) const {
        json d = dump();
        const json* n = headless::findNode(d["root"], name);
        if (!n) {
            ADD_FAILURE() << "no node named " << name;
            return json::object();
        }
        return *n;
    }

    // "tap X Y" at the centre of a member's bounding box.
    std::string tapOn(const std::string& name) const { return "tap " + centre(name); }
    std::string centre(const std::string& name) const {
        json box = node(name)["box"];
        return std::to_string(box[0].get<double>() + box[2].get<double>() / 2) + " " +
               std::to_string(box[1].get<double>() + box[3].get<double>() / 2);
    }

private:
    std::string data_;
    std::unique_ptr<headless::Runner> runner_;
};

// "class.method signature" of every Java call in a dump, string arguments quoted after it.
inline std::vector<std::string> javaCalls(const json& dump) {
    std::vector<std::string> out;
    for (const json& c : dump["java"]) {
        std::string line = c["class"].get<std::string>() + "." + c["method"].get<std::string>() +
                           c["signature"].get<std::string>();
        for (const json& a : c["args"]) line += " \"" + (a.is_string() ? a.get<std::string>() : a.dump()) + "\"";
        out.push_back(line);
    }
    return out;
}

// The log texts under `tag`, oldest first.
inline std::vector<std::string> logLines(const json& dump, const std::string& tag) {
    std::vector<std::string> out;
    for (const json& l : dump["log"])
        if (l["tag"] == tag) out.push_back(l["text"]);
    return out;
}

inline constexpr const char* kActivitySig = "()Lcom/vantelo/trimora/trimora;";
inline std::string activityCall(const std::string& method) {
    return "com/vantelo/trimora/trimora." + method + kActivitySig;
}
inline std::string screenCall(const std::string& name) {
    return "org/engine/lib/GoogleAnalytics.sendScreen(Ljava/lang/String;)V \"" + name + "\"";
}

}  // namespace shelltest
