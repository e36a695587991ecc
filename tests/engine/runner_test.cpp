#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "engine/base/Log.h"
#include "platform/headless/Runner.h"
#include "tests/testapp/TestApplication.h"

using nlohmann::json;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

headless::Options testOptions() {
    headless::Options o;
    o.data = headless::makeTempDir("trimora-runner");
    return o;
}

}  // namespace

TEST(RunnerTest, ScriptTapsWaitsAndDumps) {
    std::string dir = headless::makeTempDir("trimora-dump");
    std::string script = replaceAll(readFile(std::string(TRIMORA_SCRIPT_DIR) + "/testapp_tap.txt"), "@DUMP@",
                                    dir + "state.json");
    {
        headless::Runner runner(testOptions(), std::make_unique<testapp::TestApplication>());
        runner.execScript(script, "testapp_tap.txt");
    }
    json d = json::parse(readFile(dir + "state.json"));
    EXPECT_EQ(d["scene"], "TestLayer");
    // tap = 2 frames, wait 1.5 = 90, down/move/up = 3, back = 1
    EXPECT_EQ(d["frame"], 96);
    EXPECT_NEAR(d["time"].get<double>(), 96 / 60.0, 1e-9);
    EXPECT_EQ(d["state"]["buttonTaps"], 1);
    EXPECT_EQ(d["state"]["touchesBeganCount"], 1);  // the menu swallowed the tap on the button
    EXPECT_EQ(d["state"]["touchesEndedCount"], 1);
    EXPECT_EQ(d["state"]["backPresses"], 1);
    EXPECT_EQ(d["state"]["ticks"], 1);
    EXPECT_EQ(d["state"]["lastTouch"], json::array({320, 420}));
    const json* marker = headless::findNode(d["root"], "marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->at("position"), json::array({320, 420}));
    EXPECT_EQ(marker->at("class"), "Sprite");
    EXPECT_EQ(marker->at("image"), "test_marker.png");
    const json* button = headless::findNode(d["root"], "button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->at("tag"), 7);
    EXPECT_EQ(button->at("enabled"), true);
    ASSERT_EQ(d["schedules"].size(), 1u);
    EXPECT_EQ(d["schedules"][0]["method"], "tick");
    EXPECT_EQ(d["schedules"][0]["target"], "TestLayer");
    EXPECT_EQ(d["schedules"][0]["repeat"], "forever");
    for (const char* key : {"globals", "audio", "java", "log", "settings", "messageBoxes"})
        EXPECT_TRUE(d.contains(key)) << key;
    EXPECT_TRUE(d["audio"]["music"].is_null());
    // The missing test images were logged by name, and drawn as placeholders.
    bool logged = false;
    for (const auto& line : d["log"])
        logged = logged || line["text"].get<std::string>().find("test_marker.png") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(RunnerTest, MalformedLinesAreRejectedWithTheirName) {
    const char* bad[] = {
        "jump 1 2",          "tap 1",          "tap x 2",         "wait -1",  "frames 1.5",
        "touch began 0 1",   "touch hover 0 1 2", "drag 1 2 3",   "setting k bool maybe",
        "setting k int 9999999999", "setting k colour 1", "native NoSuchCallback", "up 1 2",
        "dump",
    };
    headless::Runner runner(testOptions(), std::make_unique<testapp::TestApplication>());
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        try {
            runner.execScript(line, "bad.txt");
            ADD_FAILURE() << "accepted";
        } catch (const headless::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.txt:1"), std::string::npos) << e.what();
        }
    }
}

TEST(RunnerTest, SettingsAndMultiTouchLines) {
    headless::Runner runner(testOptions(), std::make_unique<testapp::TestApplication>());
    runner.execScript(
        "setting Scale_Ratio float 0.5\n"
        "setting name string two words\n"
        "setting Ad_Gravity_Bottom bool true\n"
        "touch began 0 10 10 1 20 20\n"
        "touch moved 1 30 30\n"
        "touch ended 0 10 10 1 30 30\n");
    json d = runner.dump();
    EXPECT_EQ(d["settings"]["Scale_Ratio"], 0.5);
    EXPECT_EQ(d["settings"]["name"], "two words");
    EXPECT_EQ(d["settings"]["Ad_Gravity_Bottom"], true);
    EXPECT_EQ(d["state"]["touchesBeganCount"], 1);
    EXPECT_EQ(d["state"]["touchesEndedCount"], 1);
    EXPECT_EQ(d["frame"], 3);
}

TEST(RunnerTest, CommandLineExitCodes) {
    struct Case {
        std::string args;
        int exitCode;
        std::string inOutput;
    };
    std::string dir = headless::makeTempDir("trimora-cli");
    std::ofstream(dir + "bad.txt") << "wait 1\nfly away\n";
    const Case cases[] = {
        {"--help", 0, "--headless"},
        {"--version", 0, "trimora "},
        {"--bogus", 2, "unknown option '--bogus'"},
        {"--headless", 2, "--script"},
        {"--headless --script " + dir + "missing.txt", 2, "cannot read script"},
        {"--headless --data " + dir + "data --script " + dir + "bad.txt", 2, "bad.txt:2: unknown command 'fly'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string cmd = std::string(TRIMORA_BINARY) + " " + c.args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        int status = pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << out;
        EXPECT_NE(out.find(c.inOutput), std::string::npos) << out;
    }
}
