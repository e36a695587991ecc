// The home and the data home from the environment: relative values are ignored as if unset.
#include "platform/common/BaseDirectories.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/common/Boot.h"
#include "platform/common/Trash.h"

namespace {

// Runs the command through the shell and returns what it writes to standard output; standard error
// is not captured. If the pipe cannot be opened the result is empty. The unique_ptr closes the
// pipe with pclose, which also waits for the command to end.
std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // fgets hands over at most 4095 characters at a time, so a longer line arrives in pieces and
    // is joined again by the appending.
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), int(buffer.size()), pipe.get())) out += buffer.data();
    return out;
}

}  // namespace

TEST(BaseDirectoriesTest, RelativeOrUnsetValuesAreIgnored) {
    // A trailing slash is dropped from either value, and an empty XDG_DATA_HOME counts as unset.
    // An absolute XDG_DATA_HOME holds even when HOME is unusable; with neither, both results are
    // empty.
    const struct {
        std::map<std::string, std::string> vars;
        std::string home, data;
    } cases[] = {
        {{{"HOME", "/home/kim"}}, "/home/kim", "/home/kim/.local/share"},
        {{{"HOME", "/home/kim/"}, {"XDG_DATA_HOME", "/srv/data/"}}, "/home/kim", "/srv/data"},
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", "relative/data"}}, "/home/kim", "/home/kim/.local/share"},
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", ""}}, "/home/kim", "/home/kim/.local/share"},
        {{{"HOME", "kim"}}, "", ""},
        {{{"HOME", "kim"}, {"XDG_DATA_HOME", "/srv/data"}}, "", "/srv/data"},
        {{}, "", ""},
    };
    for (const auto& c : cases) {
        // Stands in for getenv: null means unset, which differs from set but empty. The pointer
        // leads into the case's own map, so it stays valid for both calls below.
        const platform::Getenv env = [&](const char* name) -> const char* {
            auto it = c.vars.find(name);
            return it == c.vars.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(platform::homeDirectory(env), c.home);
        EXPECT_EQ(platform::dataHome(env), c.data);
    }
}

// The program's own defaults (as --help shows them): never under the working directory for
// a relative or missing value; without HOME, the home the user database gives.
TEST(BaseDirectoriesTest, TheProgramsDefaultsIgnoreRelativeAndUnsetValues) {
    const std::string binary = TRIMORA_BINARY;
    const struct {
        std::string env, data;
    } cases[] = {
        {"HOME=/nowhere/kim XDG_DATA_HOME=relative/data", "data:     /nowhere/kim/.local/share/trimora/"},
        {"HOME=relative/kim XDG_DATA_HOME=/nowhere/data", "data:     /nowhere/data/trimora/"},
    };
    for (const auto& c : cases) {
        // env first removes any inherited XDG_DATA_HOME and then applies the case's assignments.
        // The newline in the search makes the path end there, so a longer path does not match.
        const std::string out = run("env -u XDG_DATA_HOME " + c.env + " " + binary + " --help");
        EXPECT_NE(out.find(c.data + "\n"), std::string::npos) << c.env << "\n" << out;
    }
    const std::string unset = run("env -u HOME -u XDG_DATA_HOME -u XDG_PICTURES_DIR " + binary + " --help");
    const size_t data = unset.find("\ndata:     ");
    // Must stop the test here: npos + 11 would wrap around to 10 and the next check would look at
    // an unrelated character.
    ASSERT_NE(data, std::string::npos) << unset;
    // 11 is the length of the newline plus the padded label, so this is the first character of the
    // path.
    EXPECT_EQ(unset.compare(data + 11, 1, "/"), 0) << unset;
    EXPECT_EQ(unset.find("\npictures: /Bilder"), std::string::npos) << unset;
}
