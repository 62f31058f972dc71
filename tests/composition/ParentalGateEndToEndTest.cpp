/*
 * Runs the built game as a child process on JSON scripts of touches and judges it by exit status
 * and log. The fixture gives each test a folder with patched resources; RunScript writes the
 * script there, starts the game and waits for it to end, and the test then reads the log. The log
 * must show that the whole script ran before a count of zero gate or opener lines means anything.
 * The seed patched into the gate's prefab also lets the second test work out the right answer.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "parentalgate/GateChallenge.h"
#include "tests/support/TempDir.h"

namespace parental_gate_e2e {
namespace {

using dressup_test::TempDir;

const std::filesystem::path SOURCE = std::filesystem::path(DRESSUP_SOURCE_DIR);
constexpr int GATE_SEED = 11;
const std::string RECORDED = "UrlOpener - recorded ";

// A file that can't be opened gives an empty string, so a run that left no log fails the checks
// for expected text.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

int CountOf(const std::string& text, const std::string& what) {
    int count = 0;
    // The search moves on by one character after a match, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// The real game, headless, over a copy of the shipped resources whose gate asks a known sum.
class ParentalGateEndToEnd : public ::testing::Test {
protected:
    ParentalGateEndToEnd() {
        std::filesystem::copy(SOURCE / "resources", Resources(), std::filesystem::copy_options::recursive);
        std::filesystem::path gate = Resources() / "Prefabs" / "ParentalGate.json";
        std::string text = ReadAll(gate);
        // The searched text is 9 characters long, the length replace() takes out below, so the
        // prefab must keep this exact spacing. The file was read whole before the stream truncates
        // it.
        std::size_t at = text.find("\"seed\": 0");
        EXPECT_NE(at, std::string::npos);
        std::ofstream(gate) << text.replace(at, 9, "\"seed\": " + std::to_string(GATE_SEED));
    }

    std::filesystem::path Resources() const { return folder.Path() / "resources"; }
    std::filesystem::path LogPath() const { return folder.Path() / "run.log"; }

    int RunScript(const std::string& script, int frames) {
        std::filesystem::path file = folder.Path() / "script.json";
        std::ofstream(file) << script;
        // Without this, a run that dies before logging would be judged by the log of an earlier
        // run.
        std::filesystem::remove(LogPath());
        // LC_ALL and LC_MESSAGES outrank LANG, so both are unset to let LANG=C take effect.
        std::string command = "env -u LC_ALL -u LC_MESSAGES LANG=C " + std::string(DRESSUP_BINARY) +
                              " --headless --offline --dt 0.05 --frames " + std::to_string(frames) + " --resources " +
                              Resources().string() + " --data-dir " + (folder.Path() / "data").string() + " --gallery-dir " +
                              (folder.Path() / "gallery").string() + " --log-file " + LogPath().string() + " --script " +
                              file.string() + " --lang en_US >/dev/null 2>&1";
        int status = std::system(command.c_str());
        // A child that did not exit normally gives -1, which no real exit status (0 to 255) can
        // equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir folder;
};

// A child hammering the screen: the dress-up screen, the unlock dialog, the house ads it opens
// and the gate itself all take taps, and no address is ever opened.
TEST_F(ParentalGateEndToEnd, AThousandRandomTapsOpenNothing) {
    std::mt19937 random(16);
    std::uniform_real_distribution<float> x(0.0f, 540.0f);
    std::uniform_real_distribution<float> y(0.0f, 960.0f);
    std::ostringstream script;
    // At 0.05 s a frame the 6 second wait takes 120 of the 6000 frames; the rest is for the taps.
    // The wait and 1000 taps make the 1001 steps looked for in the log.
    script << R"([{"step": "wait", "seconds": 6})";
    for (int tap = 0; tap < 1000; ++tap) {
        script << R"(, {"step": "tap", "at": [)" << x(random) << ", " << y(random) << "]}";
    }
    script << "]";
    EXPECT_EQ(RunScript(script.str(), 6000), 0);
    std::string log = ReadAll(LogPath());
    // This has to hold first: a run that stopped early would also have opened nothing.
    ASSERT_NE(log.find("passed: 1001 steps"), std::string::npos) << log.substr(0, 3000);
    EXPECT_GT(CountOf(log, "ParentalGate - shown"), 0);  // the taps did reach something that leaves the game
    EXPECT_EQ(CountOf(log, "ParentalGate - passed"), 0);
    EXPECT_EQ(log.find(RECORDED), std::string::npos) << log.substr(log.find(RECORDED), 200);
}

// A grown-up taps the house banner, backs out once, then answers the sum: only then does the
// store page open.
TEST_F(ParentalGateEndToEnd, TheStorePageOpensOnlyAfterTheAdultAnswer) {
    // The engine must start from the gate's seed and make one sum per showing, in the same order,
    // or the index belongs to another sum.
    std::mt19937 random(GATE_SEED);
    GateChallenge::Make(random);  // the first sum is the one backed out of
    int right = GateChallenge::Make(random).correctIndex;
    std::string answer = "ParentalGate/View/Panel/Answer" + std::to_string(right);
    // The answer is held for 3.2 seconds, 64 frames, between press and release rather than tapped.
    std::string script = R"([
        {"step": "wait", "seconds": 6},
        {"step": "tap", "at": [270, 40]},
        {"step": "assertActive", "path": "ParentalGate/View"},
        {"step": "tap", "at": "ParentalGate/View/Panel/Cancel"},
        {"step": "assertInactive", "path": "ParentalGate/View"},
        {"step": "tap", "at": [270, 40]},
        {"step": "assertActive", "path": "ParentalGate/View"},
        {"step": "press", "at": ")" +
                         answer + R"("},
        {"step": "wait", "seconds": 3.2},
        {"step": "release", "at": ")" +
                         answer + R"("},
        {"step": "assertInactive", "path": "ParentalGate/View"}
    ])";
    EXPECT_EQ(RunScript(script, 600), 0);
    std::string log = ReadAll(LogPath());
    ASSERT_NE(log.find("passed: 11 steps"), std::string::npos) << log.substr(0, 3000);
    EXPECT_EQ(CountOf(log, "ParentalGate - cancelled"), 1);
    std::size_t passed = log.find("ParentalGate - passed");
    std::size_t opened = log.find(RECORDED + "market://details?id=com.tavira.");
    ASSERT_NE(passed, std::string::npos);
    ASSERT_NE(opened, std::string::npos);
    // Offsets in the log stand for time, so a smaller one means the gate was passed before the
    // address was opened.
    EXPECT_LT(passed, opened);
    EXPECT_EQ(CountOf(log, RECORDED), 1);
}

}  // namespace
}  // namespace parental_gate_e2e
