/*
 * Runs the built game on small scripts against a sandbox scene and checks the contract of the
 * script runner: exit status 0 when all steps pass, and 1 with an error in the log when one fails.
 * The fixture prepares resources in a folder of its own, and RunScript can be called several times
 * in it, each call replacing the script and the log. Tests therefore read the log right after the
 * run they want to judge. Together they cover the kinds of steps, wrong scripts, screenshots that
 * can't be written and runs that are too short.
 */
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/GameLog.h"
#include "tests/support/TempDir.h"

namespace script_e2e {
namespace {

using dressup_test::TempDir;

const std::filesystem::path SHIPPED_RESOURCES = std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources";
const std::filesystem::path SANDBOX_SCENE =
    std::filesystem::path(DRESSUP_SOURCE_DIR) / "tests" / "composition" / "scripts" / "ScriptSandbox.json";

// An unreadable file comes back as an empty string, which fails the searches for expected text but
// would satisfy a check that something is absent.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The shipped resources with the sandbox scene as the first scene the game loads.
class ScriptEndToEnd : public ::testing::Test {
protected:
    ScriptEndToEnd() {
        std::filesystem::copy(SHIPPED_RESOURCES, Resources(), std::filesystem::copy_options::recursive);
        // The folder was just filled with the shipped scenes, and copy_file reports an error for
        // an existing target unless overwriting is asked for.
        std::filesystem::copy_file(SANDBOX_SCENE, Resources() / "Scenes" / "Loading.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::filesystem::path Resources() const { return folder.Path() / "resources"; }
    std::filesystem::path LogPath() const { return folder.Path() / "run.log"; }

    // Runs the real program headless with `script` as its script; answers its exit status.
    int RunScript(const std::string& script, int frames = 600) {
        // The frame limit bounds the run: the default of 600 frames at 0.0166 s is just under 10
        // seconds of game time.
        std::filesystem::path file = folder.Path() / "script.json";
        std::ofstream(file) << script;
        // Several tests run more than one script in the same folder, so the old log must go before
        // the next run.
        std::filesystem::remove(LogPath());
        std::string command = std::string(DRESSUP_BINARY) + " --headless --offline --dt 0.0166 --frames " +
                              std::to_string(frames) + " --resources " + Resources().string() + " --data-dir " +
                              (folder.Path() / "data").string() + " --log-file " + LogPath().string() + " --script " +
                              file.string() + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        // An abnormal end gives -1, which keeps a crash apart from the status 1 of a failed
        // script.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir folder;
};

// The panel is hidden through a tap on a path and must be active again after a press and release
// at plain coordinates, so both ways of aiming have to reach a handler. The list holds 14 steps,
// the number the log must report.
TEST_F(ScriptEndToEnd, ClickReachesTheButtonHandlerAndEveryStepKindRuns) {
    std::filesystem::path shot = folder.Path() / "shot.png";
    std::string script = R"([
        {"step": "wait", "frames": 2},
        {"step": "assertActive", "path": "Canvas/Panel"},
        {"step": "assertText", "path": "Canvas/Label", "text": "Hello"},
        {"step": "tap", "at": "Canvas/HideButton"},
        {"step": "assertInactive", "path": "Canvas/Panel"},
        {"step": "assertMissing", "path": "Canvas/Nothing"},
        {"step": "press", "at": [270, 280]},
        {"step": "release", "at": [270, 280]},
        {"step": "assertActive", "path": "Canvas/Panel"},
        {"step": "tap", "at": "Star"},
        {"step": "drag", "from": [10, 10], "to": [300, 400], "frames": 5},
        {"step": "key", "key": "escape"},
        {"step": "wait", "seconds": 0.1},
        {"step": "screenshot", "file": ")" +
                         shot.string() + R"("}
    ])";
    EXPECT_EQ(RunScript(script), 0);
    std::string log = ReadAll(LogPath());
    EXPECT_NE(log.find("passed: 14 steps"), std::string::npos) << log.substr(0, 3000);
    // A passing run must also be free of error lines, which the exit status alone would not show.
    EXPECT_THAT(dressup_test::ErrorLines(log), testing::IsEmpty()) << log.substr(0, 3000);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(ScriptEndToEnd, FailedAssertionsAndBadStepsEndTheRunNonZeroWithOneErrorNamingFileStepAndPath) {
    // One wrong script, with the fragments its single error line must contain; the name only
    // labels failures of the test.
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> mentions;
    };
    // Steps are counted from 0, so a fault in the second step is reported as "step 1". Cases that
    // put a wait or tap first prove that the index is the failing step's own. A file that is no
    // list or no valid JSON has no step to name, so those cases look for other text.
    const std::vector<Case> cases = {
        {"assertion after click",
         R"([{"step": "tap", "at": "Canvas/HideButton"}, {"step": "assertActive", "path": "Canvas/Panel"}])",
         {"step 1", "Canvas/Panel", "inactive"}},
        {"object that exists", R"([{"step": "assertMissing", "path": "Canvas/Panel"}])", {"step 0", "Canvas/Panel", "no object"}},
        {"text mismatch", R"([{"step": "assertText", "path": "Canvas/Label", "text": "Bye"}])", {"step 0", "Hello", "Bye"}},
        {"path names no object",
         R"([{"step": "wait", "frames": 1}, {"step": "tap", "at": "Canvas/Nothing"}])",
         {"step 1", "Canvas/Nothing"}},
        {"unknown step", R"([{"step": "wait", "frames": 1}, {"step": "jump"}])", {"step 1", "jump"}},
        {"malformed value", R"([{"step": "wait", "frames": -3}])", {"step 0", "frames"}},
        {"not a list", R"({"step": "wait"})", {"list of steps"}},
        {"broken JSON", R"([{"step": )", {"script.json"}},
        {"text of an object without one",
         R"([{"step": "assertText", "path": "Canvas/Panel", "text": ""}])",
         {"step 0", "Canvas/Panel", "no Text"}},
    };
    for (const Case& test : cases) {
        // The status must be exactly 1: a crash would also be non-zero but would not be a reported
        // failure.
        EXPECT_EQ(RunScript(test.script), 1) << test.name;
        std::string log = ReadAll(LogPath());
        std::vector<std::string> errors = dressup_test::ErrorLines(log);
        EXPECT_EQ(errors.size(), 1u) << test.name << ": " << log.substr(0, 3000);
        // The checks go on after a wrong count, so an empty list is replaced by an empty string
        // instead of being indexed.
        std::string error = errors.empty() ? "" : errors[0];
        EXPECT_NE(error.find("script.json"), std::string::npos) << test.name << ": " << error;
        for (const std::string& fragment : test.mentions) {
            EXPECT_NE(error.find(fragment), std::string::npos) << test.name << ": " << error;
        }
    }
}

TEST_F(ScriptEndToEnd, AScreenshotThatCannotBeWrittenFailsTheRunAndReplacesNoSpecialFile) {
    std::filesystem::create_directory(folder.Path() / "a-folder");
    // Opening a FIFO for writing blocks until a reader appears, and none does here, so a game that
    // simply opened its target would hang.
    ASSERT_EQ(::mkfifo((folder.Path() / "a-fifo").c_str(), 0600), 0);
    std::vector<std::filesystem::path> targets = {folder.Path() / "a-folder", folder.Path() / "a-fifo"};
    // A device node like /dev/full, made in the test's own folder; only root may make one.
    if (::mknod((folder.Path() / "a-device").c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0) {
        // Without the right to make device nodes, the test goes on with the folder and the FIFO
        // only.
        targets.push_back(folder.Path() / "a-device");
    }
    for (const std::filesystem::path& target : targets) {
        // symlink_status looks at the entry itself and does not follow links, so the comparison
        // after the run also notices a target replaced by a link.
        std::filesystem::file_type before = std::filesystem::symlink_status(target).type();
        EXPECT_EQ(RunScript(R"([{"step": "screenshot", "file": ")" + target.string() + R"("}])"), 1) << target;
        std::string log = ReadAll(LogPath());
        EXPECT_NE(log.find("only a regular file is replaced"), std::string::npos) << log.substr(0, 3000);
        EXPECT_NE(log.find("step 0 (screenshot) failed: the screenshot '" + target.string() + "' could not be written"),
                  std::string::npos)
            << log.substr(0, 3000);
        EXPECT_EQ(log.find("passed"), std::string::npos) << log.substr(0, 3000);
        EXPECT_EQ(std::filesystem::symlink_status(target).type(), before) << target;
    }
}

TEST_F(ScriptEndToEnd, ARunThatEndsBeforeTheScriptIsDoneFails) {
    // The wait needs 100 frames but the run has 20, so it ends inside step 0 and the assertion is
    // never reached.
    EXPECT_EQ(RunScript(R"([{"step": "wait", "frames": 100}, {"step": "assertActive", "path": "Canvas/Panel"}])", 20), 1);
    std::string log = ReadAll(LogPath());
    EXPECT_NE(log.find("did not finish"), std::string::npos) << log.substr(0, 3000);
    // An empty list has nothing left to do, so it counts as finished and passes.
    EXPECT_EQ(RunScript("[]"), 0);
}

}  // namespace
}  // namespace script_e2e
