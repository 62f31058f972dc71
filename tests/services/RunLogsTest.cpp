/*
 * Checks that starting a run picks a fresh log path, makes the folder for it and removes the
 * oldest run logs. The caller creates the file itself, so the tests write to each returned path
 * before starting the next run.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/services/RunLogs.h"
#include "tests/support/TempDir.h"

namespace run_logs_test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Each run gets a new file named by its start; the oldest go so that five remain with the new
// one, and files that are not run logs stay.
TEST(RunLogs, EachRunStartsItsOwnFileAndOnlyTheLastFewAreKept) {
    dressup_test::TempDir folder;
    fs::path logs = folder.Path() / "state" / "logs";
    auto start = std::chrono::system_clock::now();
    for (int run = 0; run < 7; ++run) {
        fs::path file = RunLogs::StartRun(logs, start + std::chrono::hours(run));
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file.parent_path(), logs);
        EXPECT_FALSE(fs::exists(file));
        std::ofstream(file) << "run " << run << "\n";
        // Written after the first start because that call is what creates the folder.
        if (run == 0) {
            std::ofstream(logs / "notes.txt") << "mine";
            std::ofstream(logs / "Player.log") << "an old single log";
        }
    }
    std::set<std::string> names = Names(logs);
    // Seven runs leave KEEP_RUNS logs, plus the two foreign files. Removal runs before the new
    // file exists, so it must leave room for one more.
    EXPECT_EQ(names.size(), RunLogs::KEEP_RUNS + 2u);
    EXPECT_TRUE(names.contains("notes.txt"));
    EXPECT_TRUE(names.contains("Player.log"));
    // The last pass of the loop already wrote a file for this start time, so the name is taken and
    // gets a suffix.
    std::string newest = RunLogs::StartRun(logs, start + std::chrono::hours(6)).filename().string();
    EXPECT_TRUE(newest.ends_with("_2.log")) << newest << ": two runs in the same second get two files";
}

TEST(RunLogs, AFolderThatCannotBeMadeAnswersNothing) {
    dressup_test::TempDir folder;
    // A regular file stands where a parent folder is needed, so creation fails and the returned
    // path is empty.
    std::ofstream(folder.Path() / "file") << "in the way";
    EXPECT_TRUE(RunLogs::StartRun(folder.Path() / "file" / "logs", std::chrono::system_clock::now()).empty());
}

}  // namespace
}  // namespace run_logs_test
