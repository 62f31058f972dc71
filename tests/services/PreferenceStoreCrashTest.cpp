#include "platform/engine/services/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "tests/services/ServicesTestSupport.h"

namespace {

constexpr int ROUNDS = 40;
constexpr int MAX_DELAY_MICROSECONDS = 40000;
constexpr unsigned SEED = 20240611;

// Runs in the forked child until killed: counts up from what the file holds, and after every
// successful flush tells the parent which number is now on disk.
[[noreturn]] void FlushForever(const std::filesystem::path& file, int reportFd) {
    PreferenceStore store(file);
    int counter = store.GetInt("counter");
    for (;;) {
        ++counter;
        store.SetInt("counter", counter);
        store.SetString("note", "flush number " + std::to_string(counter));
        store.SetInt("slot" + std::to_string(counter % 16), counter);
        if (counter % 7 == 0) {
            store.DeleteKey("slot" + std::to_string((counter + 8) % 16));
        }
        if (store.Flush() && ::write(reportFd, &counter, sizeof counter) != sizeof counter) {
            ::_exit(2);
        }
    }
}

// The last number the child reported before it died, if any.
std::optional<int> LastReported(int readFd) {
    std::optional<int> last;
    int value = 0;
    while (::read(readFd, &value, sizeof value) == sizeof value) {
        last = value;
    }
    return last;
}

// Starts a writer child, kills it after `delay` and answers the last number it reported.
std::optional<int> RunAndKill(const std::filesystem::path& file, std::chrono::microseconds delay) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return std::nullopt;
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        FlushForever(file, fds[1]);
    }
    ::close(fds[1]);
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        ::close(fds[0]);
        return std::nullopt;
    }
    // The random delay starts at the child's first flush, so however loaded the machine is, every
    // round kills a writer in the middle of its flushing.
    int first = 0;
    bool flushedOnce = ::read(fds[0], &first, sizeof first) == sizeof first;
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
    std::optional<int> last = LastReported(fds[0]);
    ::close(fds[0]);
    return last ? last : (flushedOnce ? std::optional<int>(first) : std::nullopt);
}

TEST(PreferenceStoreCrashTest, KilledWriterNeverLeavesABadFileOrLosesAFlush) {
    ScopedTempDirectory dir;
    std::filesystem::path file = dir.Path() / "prefs.json";
    std::mt19937 random(SEED);
    std::uniform_int_distribution<int> delay(0, MAX_DELAY_MICROSECONDS);
    int confirmed = 0;
    int roundsWithFlushes = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        std::optional<int> reported = RunAndKill(file, std::chrono::microseconds(delay(random)));
        if (reported) {
            EXPECT_GT(*reported, confirmed);
            confirmed = *reported;
            ++roundsWithFlushes;
        }
        ErrorLogCapture log;
        PreferenceStore check(file);
        ASSERT_FALSE(std::filesystem::exists(dir.Path() / "prefs.json.corrupt")) << "round " << round;
        ASSERT_TRUE(log.Errors().empty()) << "round " << round << ": " << log.Errors().front();
        ASSERT_GE(check.GetInt("counter"), confirmed) << "round " << round;
        if (check.HasKey("counter")) {
            EXPECT_EQ(check.GetString("note"), "flush number " + std::to_string(check.GetInt("counter")));
        }
    }
    EXPECT_EQ(roundsWithFlushes, ROUNDS) << "a writer died before its first flush";
}

}  // namespace
