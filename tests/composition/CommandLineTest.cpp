/*
 * Runs the built program through a shell and checks what a user at a terminal would get back: the
 * text and the exit status. RunProgram merges both output streams into one string, which one test
 * compares with the generated build info and the other with a table of bad arguments. The tests
 * keep no state between runs, so table rows can be added in any order.
 */
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "generated/BuildInfo.h"

namespace command_line_test {
namespace {

struct Outcome {
    // Stays -1 when the pipe cannot be opened; a normal exit gives 0 to 255.
    int status = -1;
    std::string output;  // stdout and stderr together
};

Outcome RunProgram(const std::string& arguments) {
    Outcome outcome;
    // The shell splits `arguments` at spaces, so one string can carry an option and its value.
    std::FILE* pipe = popen((std::string(DRESSUP_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return outcome;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        outcome.output += buffer.data();
    }
    int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512, which
    // WEXITSTATUS turns back into 2.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(CommandLine, VersionPrintsTheProjectVersionAndHelpListsEveryOption) {
    Outcome version = RunProgram("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string(BuildInfo::PRODUCT_NAME) + " " + std::string(BuildInfo::VERSION) + "\n");

    Outcome help = RunProgram("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--version", "--headless", "--frames", "--resources", "--fullscreen", "--script"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

// Each bad command line ends with status 2, one line naming the option and what was wrong, and
// a pointer to --help; no range that only a machine could read.
TEST(CommandLine, UsageErrorsExitTwoWithOneLineAndAPointerToHelp) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--frames 0", "--frames: expected a whole number of 1 or more, got '0'"},
        {"--frames nope", "--frames"},
        {"--seconds -1", "--seconds: expected a number of seconds above 0, got '-1'"},
        {"--dt 11", "--dt: expected at most 10 seconds a frame, got '11'"},
        {"--window 10", "--window: expected WxH"},
        {"--no-such-option", "--no-such-option"},
        {"--resources /no/such/folder", "/no/such/folder"},
        {"--screenshot-frame 0", "--screenshot-frame"},
    };
    for (const auto& [arguments, message] : cases) {
        Outcome outcome = RunProgram(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments << "\n" << outcome.output;
        // Without any newline this takes the whole output, which leaves an empty tail and fails
        // the exact comparison below.
        std::string firstLine = outcome.output.substr(0, outcome.output.find('\n'));
        EXPECT_TRUE(firstLine.starts_with("dressup: ")) << outcome.output;
        EXPECT_NE(firstLine.find(message), std::string::npos) << arguments << "\n" << outcome.output;
        EXPECT_EQ(outcome.output.substr(firstLine.size()), "\nTry 'dressup --help' for more information.\n") << outcome.output;
        EXPECT_EQ(outcome.output.find("1797693"), std::string::npos) << outcome.output;
    }
}

}  // namespace
}  // namespace command_line_test
