/*
 * Runs the repository's own visit script through the headless game and checks the pictures it
 * leaves behind. The script is adapted in memory first: its output marker becomes the test's
 * folder and one more assertion goes on the end. The changed copy is written beside the log and
 * data, so the source tree stays untouched.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace play_visit_test {
namespace {

using dressup_test::TempDir;

const std::filesystem::path SOURCE = std::filesystem::path(DRESSUP_SOURCE_DIR);

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The headless visit scripts/play shows a newcomer without a display writes each picture it
// promises, and the last one is of the unlock dialog it is named after.
TEST(PlayVisit, TheShippedVisitReachesEveryScreenItNames) {
    TempDir folder;
    std::string script = ReadAll(SOURCE / "tools" / "visit.json");
    // The marker is 5 characters long, and each occurrence is replaced, since one script names
    // several pictures.
    for (std::size_t at = script.find("@OUT@"); at != std::string::npos; at = script.find("@OUT@", at)) {
        script.replace(at, 5, folder.Path().string());
    }
    // The last bracket closes the list of steps; brackets inside steps come earlier. The text
    // inserted before it starts with a comma, so the list must already hold a step.
    std::size_t end = script.rfind(']');
    ASSERT_NE(end, std::string::npos);
    script.insert(end, R"(, {"step": "assertActive", "path": "Canvas/DialogPurchase"})");
    std::filesystem::path file = folder.Path() / "visit.json";
    // The temporary stream is closed at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(file) << script;
    std::filesystem::path log = folder.Path() / "run.log";
    std::string command = "env -u LC_ALL -u LC_MESSAGES LANG=C " + std::string(DRESSUP_BINARY) +
                          " --headless --offline --dt 0.0166 --seconds 30 --data-dir " + (folder.Path() / "data").string() +
                          " --gallery-dir " + (folder.Path() / "gallery").string() + " --log-file " + log.string() +
                          " --script " + file.string() + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // WEXITSTATUS means something only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(log).substr(0, 3000);
    for (const char* picture : {"1-choose-a-doll.png", "2-dress-up.png", "3-shoes.png", "4-surprise.png", "5-unlock.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / picture)) << picture;
    }
}

}  // namespace
}  // namespace play_visit_test
