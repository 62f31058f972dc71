#include "platform/engine/services/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/services/ServicesTestSupport.h"

namespace {

// Two writers on one folder, as two game instances on one data folder: each write must land
// whole, with no shared temporary file to rename away from under the other.
TEST(AtomicFileWriterThreadTest, ConcurrentWritersOfOneFileNeverCollide) {
    ScopedTempDirectory dir;
    const std::filesystem::path target = dir.Path() / "prefs.json";
    const std::string first(4096, 'a');
    const std::string second(8192, 'b');
    std::atomic<int> failures{0};
    auto writeMany = [&](const std::string& content) {
        for (int round = 0; round < 100; ++round) {
            std::string reason;
            if (!AtomicFileWriter::Replace(target, content, reason)) {
                ++failures;
            }
        }
    };
    std::thread other(writeMany, std::cref(second));
    writeMany(first);
    other.join();
    EXPECT_EQ(failures.load(), 0);
    std::string saved = ReadTextFile(target);
    EXPECT_TRUE(saved == first || saved == second) << saved.size();
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

}  // namespace
