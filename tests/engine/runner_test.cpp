/*
 * Feeds script text to a headless::Runner hosting a TestApplication, then checks the JSON state it
 * dumps, the files it writes, or the ScriptError it throws. One test starts the built program
 * through a shell instead, to check exit codes and printed messages. Where a script must be
 * refused, the body follows one pattern: run it, record a failure if control comes back, and match
 * the error text in the catch. Runners made from testOptions get a data directory from
 * makeTempDir, and the tests append file names straight to that function's result, relying on its
 * trailing slash.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>

#include "engine/base/Log.h"
#include "engine/resources/Gallery.h"
#include "platform/headless/Runner.h"
#include "tests/testapp/TestApplication.h"

using nlohmann::json;

namespace {

// A file that cannot be opened gives an empty string, not an error. On a named pipe the open waits
// for a writer and the read runs until the writer closes, which the dump test relies on.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The search resumes after the inserted text, so a `to` that contains `from` is not expanded
// again: "a" to "aa" in "bab" gives "baab", the next search starting at index 3. `from` must not
// be empty, since an empty string is found at every position and the loop would not end.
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

TEST(RunnerTest, AScriptTooLargeToBeOneIsNotRead) {
    const std::string dir = headless::makeTempDir("trimora-script");
    const std::string path = dir + "huge.txt";
    std::ofstream(path) << "wait 1\n";
    // 3 << 30 is 3221225472, the byte count the message must quote. The ull suffix matters,
    // because the value does not fit a 32-bit int. The stream above was a temporary, so its line
    // is already flushed and the file closed before the resize.
    std::filesystem::resize_file(path, 3ull << 30);  // sparse
    try {
        headless::readScript(path);
        ADD_FAILURE() << "read whole";
    } catch (const headless::ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot read script '" + path +
                                             "': it is 3221225472 bytes, more than the 64 MB a file of the game's can be");
    }
    std::filesystem::remove_all(dir);
}

// A relative data directory is taken from the working directory, so the pictures and the
// trash under it have absolute paths and the bin works.
TEST(RunnerTest, ARelativeDataDirectoryIsMadeAbsolute) {
    const std::string dir = headless::makeTempDir("trimora-relative");
    // The working directory belongs to the whole process, so it is put back before the test ends.
    // The checks in between are EXPECTs, not ASSERTs, so a failed one still reaches that restore.
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    {
        headless::Options o;
        o.data = "here/data";
        headless::Runner runner(o);
        EXPECT_EQ(engine::Gallery::instance().directory(), dir + "here/data/Pictures/");
        std::filesystem::create_directories(dir + "here/data/Pictures");
        const std::string name = "Trimora_2020-01-01_09-00-00.png";
        std::ofstream(dir + "here/data/Pictures/" + name) << "picture";
        // The starting text makes a callback that is not called fail the check below, which wants
        // an empty error. The locals are read straight after discard, so the answer has to arrive
        // before that call returns.
        std::string thrown, why = "not answered";
        engine::Gallery::instance().discard(name, [&](const std::string& path, const std::string& error) {
            thrown = path;
            why = error;
        });
        EXPECT_EQ(why, "");
        EXPECT_TRUE(std::filesystem::exists(dir + "here/data/Trash/files/" + name));
    }
    std::filesystem::current_path(was);
    std::filesystem::remove_all(dir);
}

TEST(RunnerTest, ScriptTapsWaitsAndDumps) {
    std::string dir = headless::makeTempDir("trimora-dump");
    // The script file holds @DUMP@ where the dump path belongs, since the temporary directory is
    // known only at run time.
    std::string script = replaceAll(readFile(std::string(TRIMORA_SCRIPT_DIR) + "/testapp_tap.txt"), "@DUMP@",
                                    dir + "state.json");
    {
        // The inner block destroys the runner before its dump is read back, so the checks below
        // rest on the file alone.
        headless::Runner runner(testOptions(), std::make_unique<testapp::TestApplication>());
        runner.execScript(script, "testapp_tap.txt");
    }
    json d = json::parse(readFile(dir + "state.json"));
    EXPECT_EQ(d["scene"], "TestLayer");
    // tap = 2 frames, wait 1.5 = 90, down/move/up = 3, back = 1
    EXPECT_EQ(d["frame"], 96);
    // Time advances by a sixtieth of a second per frame, so 96 frames come to 1.6 seconds; the
    // tolerance absorbs rounding from adding up the steps.
    EXPECT_NEAR(d["time"].get<double>(), 96 / 60.0, 1e-9);
    EXPECT_EQ(d["state"]["buttonTaps"], 1);
    EXPECT_EQ(d["state"]["touchesBeganCount"], 1);  // the menu swallowed the tap on the button
    EXPECT_EQ(d["state"]["touchesEndedCount"], 1);
    EXPECT_EQ(d["state"]["backPresses"], 1);
    EXPECT_EQ(d["state"]["ticks"], 1);
    EXPECT_EQ(d["state"]["lastTouch"], json::array({320, 420}));
    const json* marker = headless::findNode(d["root"], "marker");
    // An ASSERT, because the lines below dereference the pointer and a missing node has to stop
    // the test here.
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
    // Only the presence of these sections is checked; their contents are left open, apart from the
    // music and log checks that follow.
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
    // Each entry has its own defect, such as a missing coordinate, a word where a number belongs,
    // a fraction of a frame, or 9999999999, which is beyond a 32-bit int's 2147483647.
    const char* bad[] = {
        "jump 1 2",          "tap 1",          "tap x 2",         "wait -1",  "frames 1.5",
        "touch began 0 1",   "touch hover 0 1 2", "drag 1 2 3",   "setting k bool maybe",
        "setting k int 9999999999", "setting k colour 1", "native NoSuchCallback", "up 1 2",
        "dump",
    };
    // One runner takes the whole list, so a refused line must leave it able to judge the next.
    // Each execScript call counts lines from 1, hence bad.txt:1 for every entry.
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
    // Two fingers go down on one line, yet the count is 1: it counts deliveries, not fingers.
    EXPECT_EQ(d["state"]["touchesBeganCount"], 1);
    EXPECT_EQ(d["state"]["touchesEndedCount"], 1);
    // The three touch lines take one frame each and the setting lines take none.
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
    ASSERT_EQ(::mkfifo((dir + "pipe").c_str(), 0644), 0);  // nobody writes: reading it would wait
    const Case cases[] = {
        {"--help", 0, "--headless"},
        {"--version", 0, "trimora "},
        {"--bogus", 2, "unknown option '--bogus'"},
        {"--headless", 2, "--script"},
        {"--headless --script " + dir + "missing.txt", 2, "cannot read script"},
        {"--headless --script " + dir, 2, "is a directory"},
        {"--headless --script " + dir + "pipe", 2, "not a regular file"},
        {"--headless --data " + dir + "data --script " + dir + "bad.txt", 2, "bad.txt:2: unknown command 'fly'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // popen captures standard output only, so 2>&1 brings error messages into the same text.
        // The arguments reach the shell unquoted, so the temporary path must hold no spaces.
        std::string cmd = std::string(TRIMORA_BINARY) + " " + c.args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        // pclose gives a wait status, not the exit code itself; WEXITSTATUS extracts the code. The
        // loop above reads to end of file first, so the child is not left blocked on a full pipe.
        int status = pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << out;
        EXPECT_NE(out.find(c.inOutput), std::string::npos) << out;
    }
}

// What a script line can hide from the word splitter, or from a float.
TEST(RunnerTest, NulBytesAndNumbersNoFloatHoldsAreRefusedWithTheirLine) {
    // The explicit lengths keep the NUL inside the string; built from the bare literal, it would
    // stop at "tap 10". 1e39 fits a double but exceeds the largest float, about 3.4e38.
    const std::string bad[] = {
        std::string("tap 10\0 20", 9), std::string("wait 1\0", 7),
        "tap 1e39 1e39", "tap inf 5", "tap 5 nan", "tap -1e39 5", "setting Scale_Ratio float 1e39",
    };
    headless::Runner runner(testOptions(), std::make_unique<testapp::TestApplication>());
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        try {
            runner.execScript("frames 1\n" + line + "\n", "bad.txt");
            ADD_FAILURE() << "accepted";
        } catch (const headless::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.txt:2: "), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(runner.dump()["state"]["touchesBeganCount"], 0);
    // count looks the key up without creating it, as operator[] on a mutable json object would.
    EXPECT_EQ(runner.dump()["settings"].count("Scale_Ratio"), 0u);
}

TEST(RunnerTest, ALeadingByteOrderMarkIsSkipped) {
    headless::Runner runner(testOptions(), std::make_unique<testapp::TestApplication>());
    // The literal is split because a hex escape takes as many hex digits as follow, and the f of
    // "frames" would be read as part of \xBF.
    runner.execScript("\xEF\xBB\xBF" "frames 2\ntap 10 20\n", "bom.txt");
    // Two frames from the first line and two from the tap.
    EXPECT_EQ(runner.dump()["frame"], 4);
    // Only before the first line: anywhere else it is not white space.
    EXPECT_THROW(runner.execScript("frames 1\n\xEF\xBB\xBF" "frames 1\n", "bom.txt"), headless::ScriptError);
}

TEST(RunnerTest, AnErrorQuotesAHugeLineShort) {
    headless::Runner runner(testOptions(), std::make_unique<testapp::TestApplication>());
    // 1 << 20 is 1048576 characters, placed in turn in the command word, in a number, and as
    // spaces hiding a surplus argument.
    for (const std::string& line : {std::string(1 << 20, 'x'), "tap 1 " + std::string(1 << 20, '9') + "x",
                                    "tap 1 2" + std::string(1 << 20, ' ') + "3"}) {
        try {
            runner.execScript(line, "long.txt");
            ADD_FAILURE() << "accepted";
        } catch (const headless::ScriptError& e) {
            std::string what = e.what();
            // rfind from position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(what.rfind("long.txt:1: ", 0), 0u) << what.substr(0, 200);
            EXPECT_LT(what.size(), 600u);
            // The quoted text is cut, but the full length is still reported: 1048576 bytes for the
            // first line, 1048583 for the second.
            EXPECT_NE(what.find(std::to_string(line.size()) + " bytes"), std::string::npos) << what;
        }
    }
}

// A shot is written to a temporary and renamed into place: it must never take the place of a
// pipe, a device or a directory.
TEST(RunnerTest, AShotGoesOnlyToANewPathOrOverAFile) {
    namespace fs = std::filesystem;
    std::string dir = headless::makeTempDir("trimora-shot");
    ASSERT_EQ(::mkfifo((dir + "pipe").c_str(), 0644), 0);
    fs::create_directories(dir + "folder");
    std::ofstream(dir + "old.png") << "old";
    headless::Runner runner(testOptions(), std::make_unique<testapp::TestApplication>());
    for (const std::string& target : {dir + "pipe", dir + "folder"}) {
        SCOPED_TRACE(target);
        EXPECT_THROW(runner.execScript("shot " + target, "shot.txt"), headless::ScriptError);
    }
    EXPECT_TRUE(fs::is_fifo(dir + "pipe"));
    // Still empty means the refused shot left no temporary file inside the folder either.
    EXPECT_TRUE(fs::is_empty(dir + "folder"));
    runner.execScript("shot " + dir + "new.png\nshot " + dir + "old.png", "shot.txt");
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(readFile(dir + "new.png").substr(1, 3), "PNG");
    EXPECT_EQ(readFile(dir + "old.png").substr(1, 3), "PNG");
    fs::remove_all(dir);
}

// A dump is written through what is there, so a reader of a pipe gets it; a pipe nobody
// reads, a directory or a full device is an error, never a wait or a silent loss.
TEST(RunnerTest, ADumpGoesThroughAPipeWithAReaderAndFailsClearlyOtherwise) {
    namespace fs = std::filesystem;
    std::string dir = headless::makeTempDir("trimora-dump-to");
    ASSERT_EQ(::mkfifo((dir + "pipe").c_str(), 0644), 0);
    fs::create_directories(dir + "folder");
    headless::Runner runner(testOptions(), std::make_unique<testapp::TestApplication>());
    // Opening /dev/full succeeds and writing to it fails for lack of space, so this target covers
    // an error that appears only once data is written.
    for (const std::string& target : {dir + "pipe", dir + "folder", std::string("/dev/full")}) {
        SCOPED_TRACE(target);
        EXPECT_THROW(runner.execScript("dump " + target, "dump.txt"), headless::ScriptError);
    }
    std::string heard;
    // Started only after the loop above, whose first target needs the pipe to have no reader.
    std::thread reader([&] { heard = readFile(dir + "pipe"); });
    // The reader opens the pipe in its own time; until then the runner is told nobody reads.
    for (int tries = 0; tries < 2000; ++tries) {
        try {
            runner.execScript("dump " + dir + "pipe", "dump.txt");
            break;
        } catch (const headless::ScriptError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The reader finishes when the runner closes its end of the pipe. Joining first also makes it
    // safe to look at heard, which the other thread fills.
    reader.join();
    EXPECT_EQ(json::parse(heard)["scene"], "TestLayer");
    EXPECT_TRUE(fs::is_fifo(dir + "pipe"));
    fs::remove_all(dir);
}

TEST(RunnerTest, ATouchLineWithAFingerNotDownDeliversNothing) {
    headless::Runner runner(testOptions(), std::make_unique<testapp::TestApplication>());
    runner.execScript("touch began 0 10 10\n");
    const json before = runner.dump();
    try {
        // Finger 0 is down and its move is valid, but finger 7 on the same line is not down, so
        // the line is refused as a whole and no frame passes.
        runner.execScript("touch moved 0 40 40 7 20 20\n", "bad.txt");
        ADD_FAILURE() << "accepted";
    } catch (const headless::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("touch 7 is not down"), std::string::npos) << e.what();
    }
    EXPECT_EQ(runner.dump()["frame"], before["frame"]);
    // Finger 0 is still held after the refused line, so lifting it is accepted and counted.
    runner.execScript("touch ended 0 10 10\n");
    EXPECT_EQ(runner.dump()["state"]["touchesEndedCount"], 1);
}
