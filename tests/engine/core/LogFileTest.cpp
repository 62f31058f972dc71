#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "tests/support/GameLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// The end-to-end tests fail on a game's error lines: those the logger wrote at the error level,
// read here from a real log file, and not plain lines or warnings whose text names an error code.
TEST(LogFile, ErrorLinesAreTheLinesWrittenAtTheErrorLevelOnly) {
    dressup_test::TempDir folder;
    std::filesystem::path file = folder.Path() / "run.log";
    {
        dressup_test::LogCapture quiet;
        ASSERT_TRUE(Log::OpenFile(file.string()));
        Log::Info("Admob - Interstitial - failed to load: INTERNAL_ERROR");
        Log::Warning("Kidoz - retrying after ERROR: 3");
        Log::Error("Scene 'Dance' failed to load");
        Log::Info("done");
        Log::CloseFile();
    }
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::vector<std::string> errors = dressup_test::ErrorLines(text);
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_TRUE(dressup_test::StartsWithLogTimeStamp(errors[0])) << errors[0];
    EXPECT_THAT(errors[0], testing::EndsWith("ERROR: Scene 'Dance' failed to load"));

    // Standard error carries the same lines without the stamp.
    EXPECT_THAT(dressup_test::ErrorLines("ERROR: no scene\nWARNING: ERROR: none\nplain INTERNAL_ERROR\nERROR: last"),
                testing::ElementsAre("ERROR: no scene", "ERROR: last"));
}

}  // namespace
