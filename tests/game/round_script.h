#pragma once
// Round scripts from tests/scripts played by a test: read, and their shots and dumps sent to a
// scratch directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/ImageCodec.h"
#include "platform/headless/Runner.h"

namespace {

inline std::string readScriptFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The script with every shot and dump written into `dir` (which ends in a slash).
inline std::string withOutputIn(const std::string& script, const std::string& dir) {
    std::istringstream in(script);
    std::string out, line;
    while (std::getline(in, line)) {
        for (const char* cmd : {"shot ", "dump "})
            if (line.rfind(cmd, 0) == 0) line = cmd + dir + line.substr(5);
        out += line + "\n";
    }
    return out;
}

// Plays tests/scripts/`name` from launch in a runner of its own, its shots and dumps written
// into a new scratch directory, which it returns (ending in a slash); empty, with a failure
// recorded, when the script is missing.
inline std::string playRoundScript(const std::string& name) {
    const std::string script = readScriptFile(std::string(TRIMORA_SCRIPT_DIR) + "/" + name);
    if (script.empty()) {
        ADD_FAILURE() << "missing script " << name;
        return "";
    }
    headless::Options options;
    options.data = headless::makeTempDir("trimora-round");
    const std::string out = options.data + "out/";
    std::filesystem::create_directories(out);
    headless::Runner runner(options);
    runner.execScript(withOutputIn(script, out), name);
    return out;
}

// Every shot `prefix` + suffix + ".png" is a picture of the whole screen.
inline void expectScreenShots(const std::string& prefix, std::initializer_list<const char*> suffixes) {
    for (const char* shot : suffixes) {
        const std::string bytes = readScriptFile(prefix + shot + ".png");
        std::string error;
        std::optional<engine::Image> image =
            engine::decodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), &error);
        ASSERT_TRUE(image) << shot << ": " << error;
        EXPECT_EQ(image->width, 768) << shot;
        EXPECT_EQ(image->height, 1024) << shot;
    }
}

}  // namespace
