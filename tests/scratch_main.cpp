// The tests' main: every scratch folder a test makes (through the system's temporary folder)
// lands in one folder of this process's own, removed when the tests are done, so runs leave
// nothing behind in /tmp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char** argv) {
    std::error_code ec;
    const std::filesystem::path system = std::filesystem::temp_directory_path(ec);
    std::string scratch;
    if (!ec) {
        std::string pattern = (system / "trimora-tests-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) scratch = buffer.data();
    }
    if (scratch.empty())
        std::fprintf(stderr, "tests: no scratch folder of their own; they use the temporary folder as it is\n");
    else
        setenv("TMPDIR", scratch.c_str(), 1);

    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
    return result;
}
