/*
 * Checks that a file is replaced whole or not at all, and that no temporary file stays behind.
 * Tests set up a folder with obstacles such as links, a fifo, a device or a size limit, run Write,
 * Replace or CreateNew, and then look at both the contents and the list of names. Write reports
 * failures to the log, while Replace and CreateNew hand back a reason. Comparing the full list of
 * names is what exposes leftovers.
 */
#include "platform/engine/services/AtomicFileWriter.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/services/ServicesTestSupport.h"
#include "tests/support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using dressup_test::FileSizeLimit;

// Sorted because directory iteration has no fixed order and the tests compare whole lists. Hidden
// names are included; a missing folder throws.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileWriterTest, ReplacesARegularFileAndLeavesNothingElse) {
    ScopedTempDirectory dir;
    // The folder "deep" does not exist yet, so the first write has to create it; the second then
    // meets an existing file.
    fs::path target = dir.Path() / "deep" / "prefs.json";
    ASSERT_TRUE(AtomicFileWriter::Write(target, "first"));
    ASSERT_TRUE(AtomicFileWriter::Write(target, "second"));
    EXPECT_EQ(ReadTextFile(target), "second");
    EXPECT_EQ(NamesIn(target.parent_path()), std::vector<std::string>{"prefs.json"});
    // The expected mode is 0644, readable by others, although the content first went to a
    // temporary file.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(AtomicFileWriterTest, NeverWritesThroughLinksPlantedAtTemporaryNames) {
    ScopedTempDirectory dir;
    WriteTextFile(dir.Path() / "victim", "keep");
    fs::path target = dir.Path() / "prefs.json";
    // The names the writer once used, and the hidden form it uses now with every suffix a guess.
    for (const char* planted : {"prefs.json.tmp", "prefs.json.part", ".prefs.json.tmp"}) {
        fs::create_symlink(dir.Path() / "victim", dir.Path() / planted);
    }
    // Opening one of the planted names in the usual way would follow the link and change "victim",
    // which is why its text is checked afterwards.
    ASSERT_TRUE(AtomicFileWriter::Write(target, "new"));
    EXPECT_EQ(ReadTextFile(target), "new");
    EXPECT_EQ(ReadTextFile(dir.Path() / "victim"), "keep");
}

TEST(AtomicFileWriterTest, RefusesToReplaceAnythingButARegularFile) {
    ScopedTempDirectory dir;
    WriteTextFile(dir.Path() / "victim", "keep");
    fs::create_symlink(dir.Path() / "victim", dir.Path() / "link");
    fs::create_directory(dir.Path() / "folder");
    // Opening a fifo for writing normally blocks until somebody reads it, so the kind of the
    // target has to be checked without opening it that way.
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
    for (const char* name : {"link", "folder", "fifo"}) {
        std::string reason;
        EXPECT_FALSE(AtomicFileWriter::Replace(dir.Path() / name, "new", reason)) << name;
        EXPECT_NE(reason.find("only a regular file is replaced"), std::string::npos) << name << ": " << reason;
    }
    // The link's target, the kinds of the entries and the list of names must be unchanged, so a
    // refusal leaves no trace either.
    EXPECT_EQ(ReadTextFile(dir.Path() / "victim"), "keep");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link"));
    EXPECT_TRUE(fs::is_fifo(dir.Path() / "fifo"));
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"fifo", "folder", "link", "victim"}));
}

TEST(AtomicFileWriterTest, RefusesToReplaceADeviceNode) {
    ScopedTempDirectory dir;
    fs::path device = dir.Path() / "full";
    // Creating a device node takes privileges that an ordinary test run lacks, so the test is
    // skipped then instead of failing.
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    ErrorLogCapture log;
    EXPECT_FALSE(AtomicFileWriter::Write(device, "new"));
    EXPECT_TRUE(log.AnyContains("a special file")) << (log.Errors().empty() ? "" : log.Errors()[0]);
    struct stat info {};
    // lstat looks at the entry itself, which shows that the device was not swapped for a regular
    // file.
    ASSERT_EQ(::lstat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(AtomicFileWriterTest, AFailedWriteKeepsTheOldFileAndRemovesTheTemporaryFile) {
    ScopedTempDirectory dir;
    fs::path target = dir.Path() / "prefs.json";
    WriteTextFile(target, "old");
    ErrorLogCapture log;
    {
        // The 1000 bytes can't fit under a limit of 16, so the write breaks off part way. The
        // limit ends with this scope, before the results are examined.
        FileSizeLimit limit(16);
        EXPECT_FALSE(AtomicFileWriter::Write(target, std::string(1000, 'x')));
    }
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("AtomicFileWriter: cannot write '" + target.string() + "': writing the temporary file"),
              std::string::npos)
        << log.Errors()[0];
    EXPECT_EQ(ReadTextFile(target), "old");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"prefs.json"});
}

TEST(AtomicFileWriterTest, CreateNewTakesTheFirstFreeNameAndNeverReplaces) {
    ScopedTempDirectory dir;
    WriteTextFile(dir.Path() / "shot.png", "old");
    // A link to nothing still occupies its name. A check that follows links would call shot_2.png
    // free, and writing there would create "nowhere".
    fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "shot_2.png");
    auto nameFor = [](int attempt) {
        return attempt == 1 ? std::string("shot.png") : "shot_" + std::to_string(attempt) + ".png";
    };
    std::string reason;
    // Attempts count from 1 and the limit is included: shot.png and shot_2.png are taken, so the
    // third and last attempt succeeds.
    std::optional<fs::path> written = AtomicFileWriter::CreateNew(dir.Path(), nameFor, 3, "new", reason);
    ASSERT_TRUE(written) << reason;
    EXPECT_EQ(*written, dir.Path() / "shot_3.png");
    EXPECT_EQ(ReadTextFile(*written), "new");
    EXPECT_EQ(ReadTextFile(dir.Path() / "shot.png"), "old");
    EXPECT_FALSE(fs::exists(dir.Path() / "nowhere"));

    // Now the third name is taken as well, so the same call runs out of attempts and must report
    // that without touching a file.
    EXPECT_FALSE(AtomicFileWriter::CreateNew(dir.Path(), nameFor, 3, "more", reason));
    EXPECT_EQ(reason, "every name up to 'shot_3.png' is taken");
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"shot.png", "shot_2.png", "shot_3.png"}));
}

}  // namespace
