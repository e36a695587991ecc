#pragma once
// The headless runner: boots an application on the recording audio and Java backends with a
// virtual clock, runs script lines, and dumps the state as JSON.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Application.h"
#include "platform/common/InputLines.h"

namespace engine { class Scene; }

namespace headless {

struct Options {
    std::string assets;  // asset directory; empty = the build tree's baked assets
    std::string data;    // writable directory; empty = $XDG_DATA_HOME/trimora/ or ~/.local/share/trimora/
    bool echoLog = false;
    int contentScale = 1;  // pixels per point of shots and images: 1 or 2
};

// A malformed script line; what() names the line.
using ScriptError = platform::ScriptError;

class Runner {
public:
    // Boots `app` (createApplication() when null) exactly as a device launch.
    explicit Runner(Options options, std::unique_ptr<engine::Application> app = nullptr);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // One script line ("tap 100 200"); throws ScriptError when malformed.
    void exec(const std::string& line);
    // Every line of a script; `source` names it in errors.
    void execScript(const std::string& text, const std::string& source = "script");
    nlohmann::json dump() const;

    void runFrames(int n);
    engine::Scene* runningScene() const;
    const Options& options() const { return options_; }

private:
    struct Impl;
    Options options_;
    std::unique_ptr<Impl> impl_;
};

// The text of the script file at `path` ("-": standard input); throws ScriptError when it is
// not a regular file that can be read (a directory, a device, a pipe by name).
std::string readScript(const std::string& path);
// The words of a script line, as the runner reads them (split on white space).
std::vector<std::string> splitWords(const std::string& line);
// Searches a dump's node tree depth-first for the node named `name`; null if none.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name);
// A fresh empty directory under the system's temporary directory.
std::string makeTempDir(const std::string& prefix = "trimora");

}  // namespace headless
