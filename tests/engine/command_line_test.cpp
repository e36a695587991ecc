/*
 * Feeds word lists to the command line parser and checks the CommandLine it returns. Each test
 * goes through one helper that builds an argv like the one main receives, except the last, which
 * reads the usage text directly. Accepted lines are checked for their action first and then field
 * by field; refused lines must give the Error action and the exact message. Nothing is opened or
 * started, so the paths in the tests need not exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CommandLine.h"

using platform::CommandLine;

namespace {

// Takes the words by value because argv needs writable characters. They are gone when this
// returns, so the fields of the result must hold their own text and not point into argv.
CommandLine parse(std::vector<std::string> words) {
    // The program name goes in before any pointer is taken, since inserting later could move the
    // strings and leave the pointers dangling.
    words.insert(words.begin(), "trimora");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    // The closing null is what main's argv has too; the count passed below leaves it out.
    argv.push_back(nullptr);
    return platform::parseCommandLine(int(words.size()), argv.data());
}

}  // namespace

TEST(CommandLineTest, ValuesJoinedOrSeparateAreTheSame) {
    // The same four options in both spellings, so one set of expectations serves for both.
    for (const auto& words : std::vector<std::vector<std::string>>{
             {"--data=/tmp/d", "--assets=/a", "--scale=2", "--record=r.txt"},
             {"--data", "/tmp/d", "--assets", "/a", "--scale", "2", "--record", "r.txt"}}) {
        const CommandLine c = parse(words);
        ASSERT_EQ(c.action, CommandLine::Action::Run) << c.error;
        EXPECT_EQ(c.data, "/tmp/d");
        EXPECT_EQ(c.assets, "/a");
        EXPECT_EQ(c.scale, 2);
        EXPECT_EQ(c.record, "r.txt");
        EXPECT_FALSE(c.headless);
    }
}

TEST(CommandLineTest, WindowTestOptions) {
    // --screenshot-after takes two words, the frame count and then the file, while --size splits
    // its single value at the x into width and height.
    const CommandLine c = parse({"--screenshot-after", "30", "shot.png", "--quit-after=40", "--size=600x700",
                                 "--events", "e.txt", "--dump-at-exit=-", "--log"});
    ASSERT_EQ(c.action, CommandLine::Action::Run) << c.error;
    EXPECT_EQ(c.screenshotAfter, 30);
    EXPECT_EQ(c.screenshotFile, "shot.png");
    EXPECT_EQ(c.quitAfter, 40);
    EXPECT_EQ(c.width, 600);
    EXPECT_EQ(c.height, 700);
    EXPECT_EQ(c.events, "e.txt");
    EXPECT_EQ(c.dumpAtExit, "-");
    EXPECT_TRUE(c.log);
    EXPECT_TRUE(c.windowOptionGiven);
}

TEST(CommandLineTest, HeadlessWithAScript) {
    // --data and --log go with --headless, unlike --record and --size, which are refused beside it
    // in the table of mistakes.
    const CommandLine c = parse({"--headless", "--script=-", "--data", "d", "--log"});
    ASSERT_EQ(c.action, CommandLine::Action::Run) << c.error;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.script, "-");
    EXPECT_TRUE(c.log);
}

// Joined with '=', anything after the sign is the value, even with leading dashes. As a separate
// word it would be taken for an option and refused, except for a lone "-".
TEST(CommandLineTest, AValueLikeAnOptionIsAValueWhenJoinedWithEquals) {
    const CommandLine d = parse({"--headless", "--data=--odd-folder", "--script", "-"});
    ASSERT_EQ(d.action, CommandLine::Action::Run) << d.error;
    EXPECT_EQ(d.data, "--odd-folder");
    EXPECT_EQ(d.script, "-") << "\"-\" alone is standard input";
}

TEST(CommandLineTest, HelpAndVersionWin) {
    // The action is Help although a valid option with a value comes before it.
    EXPECT_EQ(parse({"--data=d", "--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"-h"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::Version);
}

TEST(CommandLineTest, MistakesAreNamed) {
    struct Case {
        std::vector<std::string> words;
        std::string error;
    };
    // Messages are compared whole, so rewording one in the parser means changing it here. An
    // unknown option is named without its value: --no-such=1 is reported as '--no-such'. A size of
    // 0x700 has the right form but is still refused, as a side of zero is no size.
    const Case cases[] = {
        {{"--no-such-option"}, "unknown option '--no-such-option'"},
        {{"--no-such=1"}, "unknown option '--no-such'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--data"}, "--data needs a value"},
        {{"--log=yes"}, "--log takes no value"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--data", "d", "stray"}, "unexpected argument 'stray'"},
        {{"--scale=3"}, "--scale needs 1 or 2"},
        {{"--size=600"}, "--size needs WIDTHxHEIGHT"},
        {{"--size=0x700"}, "--size needs WIDTHxHEIGHT"},
        {{"--quit-after=-1"}, "--quit-after needs a frame count"},
        {{"--screenshot-after", "30"}, "--screenshot-after needs a frame count and a file"},
        {{"--script", "s.txt"}, "--script needs --headless"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--headless", "--script=s", "--record=r"}, "--record is for the window"},
        {{"--headless", "--script=s", "--size=10x10"}, "window options need the window (drop --headless)"},
        // An empty value (an unset shell variable) names no directory or file.
        {{"--headless", "--script", "s", "--data="}, "--data needs a directory; the value is empty"},
        {{"--data", ""}, "--data needs a directory; the value is empty"},
        {{"--assets="}, "--assets needs a directory; the value is empty"},
        {{"--record="}, "--record needs a file; the value is empty"},
        {{"--headless", "--script="}, "--script needs a file; the value is empty"},
        {{"--events="}, "--events needs a file; the value is empty"},
        {{"--dump-at-exit="}, "--dump-at-exit needs a file; the value is empty"},
        {{"--screenshot-after", "5", ""}, "--screenshot-after needs a file after the frame count; the value is empty"},
        // A value left out swallows the next option only when written with '='.
        {{"--screenshot-after", "5", "--headless"}, "--screenshot-after needs a frame count and a file, and '--headless' is an option"},
        {{"--data", "--headless", "--script=s"}, "--data needs a value, and '--headless' is an option (write --data=--headless if that is the value)"},
        {{"--quit-after", "-5"}, "--quit-after needs a value, and '-5' is an option (write --quit-after=-5 if that is the value)"},
        // Past the largest number, not silently the largest.
        {{"--quit-after=99999999999999999999"}, "--quit-after needs a frame count"},
        {{"--screenshot-after", "99999999999999999999", "s.png"}, "--screenshot-after needs a frame count"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.words);
        // EXPECT and not ASSERT, so one wrong message does not hide the cases after it. The label
        // is only the first word, which several cases share; the message in the failure tells them
        // apart.
        EXPECT_EQ(line.action, CommandLine::Action::Error) << c.words[0];
        EXPECT_EQ(line.error, c.error) << c.words[0];
    }
}

TEST(CommandLineTest, HelpPutsThePlayersOptionsFirst) {
    const std::string usage = platform::kUsage;
    const size_t testing = usage.find("Testing and debugging:");
    // Without the heading its position would be npos, the largest value, and any option found at
    // all would pass as standing before it.
    ASSERT_NE(testing, std::string::npos);
    for (const char* player : {"--data", "--assets", "--scale", "--record", "--log", "--version"})
        EXPECT_LT(usage.find(player), testing) << player;
    // The search starts at the "Play in a window" text, so a mention of these options earlier in
    // the usage does not count as their place.
    for (const char* test : {"--headless ", "--script=", "--events", "--screenshot-after", "--quit-after", "--dump-at-exit", "--size"})
        EXPECT_GT(usage.find(test, usage.find("Play in a window")), testing) << test;
}
