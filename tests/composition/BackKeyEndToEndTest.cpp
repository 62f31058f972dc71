/*
 * Runs the game program as a child process with a scripted visit and judges it by its exit status
 * and its log. The test writes the script into a temporary folder, points the program's data,
 * gallery and log there too, and waits for it to end. The checks on the popups are steps of the
 * script itself, so a failed one has to reach the test through the status or the missing "passed"
 * line.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/TempDir.h"

namespace back_key_end_to_end_test {
namespace {

// Gives the whole file as one string. A file that can't be opened gives an empty string, so a run
// that wrote no log fails the search below and doesn't throw.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The back key on each of the game's popups closes it as its close or "no" button would; with
// nothing open it does nothing (the doll stays, no popup appears).
TEST(BackKeyEndToEnd, EscapeClosesEachPopupTheWayItsCloseButtonDoesAndOtherwiseNothing) {
    dressup_test::TempDir folder;
    std::filesystem::path resources = dressup_test::ResourcesWithoutHouseAds(folder.Path());
    const std::string items = "Canvas/BottomPanel/ScrollRectItems/PanelItems/BtnItem";
    // The first escape comes after the card tap has closed the doll selection, so it is the case
    // with nothing open. The next two each follow an assertion that a popup is up. After the
    // purchase dialog the lock must still be there, which shows that escape bought nothing. The
    // raw string is broken twice to splice in the item path, giving "BtnItem2/Lock2".
    const std::string script = R"([
      {"step": "wait", "seconds": 5.5},
      {"step": "tap", "at": "Canvas/PanelDollSelection/CardMia"},
      {"step": "wait", "seconds": 0.5},
      {"step": "key", "key": "escape"},
      {"step": "wait", "seconds": 0.3},
      {"step": "assertActive", "path": "Doll_Mia"},
      {"step": "assertInactive", "path": "Canvas/PanelDollSelection"},
      {"step": "tap", "at": ")" +
                               items + R"(2/Lock2"},
      {"step": "wait", "seconds": 0.5},
      {"step": "assertActive", "path": "Canvas/DialogPurchase"},
      {"step": "key", "key": "escape"},
      {"step": "wait", "seconds": 1.0},
      {"step": "assertInactive", "path": "Canvas/DialogPurchase"},
      {"step": "assertActive", "path": ")" +
                               items + R"(2/Lock2"},
      {"step": "tap", "at": "Canvas/BtnScreenshot"},
      {"step": "wait", "seconds": 1.0},
      {"step": "assertActive", "path": "Canvas/PopupScreenshot"},
      {"step": "key", "key": "escape"},
      {"step": "wait", "seconds": 0.5},
      {"step": "assertInactive", "path": "Canvas/PopupScreenshot"}
    ])";
    std::filesystem::path file = folder.Path() / "script.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program reads the script.
    std::ofstream(file) << script;
    std::filesystem::path log = folder.Path() / "run.log";
    // 2000 frames of 0.05 s allow 100 s, far more than the 9.3 s the script waits in total. The
    // program's own output is dropped, so the log file is what a failure can show.
    std::string command = std::string(DRESSUP_BINARY) + " --headless --offline --dt 0.05 --frames 2000 --resources " +
                          resources.string() + " --data-dir " + (folder.Path() / "data").string() + " --gallery-dir " +
                          (folder.Path() / "gallery").string() + " --grant-storage --log-file " + log.string() + " --script " +
                          file.string() + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(log).substr(0, 4000);
    // The number is the count of steps in the script above and must change with it.
    EXPECT_NE(ReadAll(log).find("passed: 20 steps"), std::string::npos) << ReadAll(log).substr(0, 4000);
}

}  // namespace
}  // namespace back_key_end_to_end_test
