/*
 * Checks a bounded file reader that sorts a path into read, too large, missing, not regular or
 * failed. A table of paths in a fresh temporary folder goes through both the text and the byte
 * form with the same limit, so the two must agree on status and content. A second test covers a
 * path the system refuses for another reason.
 */
#include "platform/engine/services/RegularFileReader.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/services/ServicesTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Status = RegularFileReader::Status;

TEST(RegularFileReaderTest, ReadsRegularFilesWithinTheBoundAndRefusesEverythingElseWithoutBlocking) {
    ScopedTempDirectory dir;
    // The limit below is 5 bytes and is inclusive: the five characters here are read whole, the
    // six of the next file are one too many.
    WriteTextFile(dir.Path() / "exact", "12345");
    WriteTextFile(dir.Path() / "over", "123456");
    WriteTextFile(dir.Path() / "empty", "");
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir.Path() / "folder");
    fs::create_symlink(dir.Path() / "exact", dir.Path() / "link");
    fs::create_symlink(dir.Path() / "fifo", dir.Path() / "link-to-fifo");
    struct Case {
        fs::path path;
        Status status;
        std::string content;
        std::string reason;
    };
    // A refused file gives empty content rather than its first 5 bytes, so an empty file and a
    // refused one differ by status and reason alone.
    const std::vector<Case> cases = {
        {dir.Path() / "exact", Status::Read, "12345", ""},
        {dir.Path() / "empty", Status::Read, "", ""},
        {dir.Path() / "link", Status::Read, "12345", ""},
        {dir.Path() / "over", Status::TooLarge, "", "is larger than 5 bytes"},
        {dir.Path() / "missing", Status::Missing, "", "does not exist"},
        // Opening either of these for reading would wait for a writer forever.
        {dir.Path() / "fifo", Status::NotRegular, "", "is not a regular file"},
        {dir.Path() / "link-to-fifo", Status::NotRegular, "", "is not a regular file"},
        {dir.Path() / "folder", Status::NotRegular, "", "is not a regular file"},
        {"/dev/zero", Status::NotRegular, "", "is not a regular file"},
    };
    for (const Case& test : cases) {
        RegularFileReader::Result<std::string> text = RegularFileReader::ReadText(test.path, 5);
        EXPECT_EQ(text.status, test.status) << test.path;
        EXPECT_EQ(text.content, test.content) << test.path;
        EXPECT_EQ(text.reason, test.reason) << test.path;
        RegularFileReader::Result<std::vector<std::uint8_t>> bytes = RegularFileReader::ReadBytes(test.path, 5);
        EXPECT_EQ(bytes.status, test.status) << test.path;
        EXPECT_EQ(std::string(bytes.content.begin(), bytes.content.end()), test.content) << test.path;
    }
}

TEST(RegularFileReaderTest, AFileThatCannotBeOpenedSaysWhy) {
    ScopedTempDirectory dir;
    WriteTextFile(dir.Path() / "file", "x");
    // The parent of "below" is a regular file, so the system reports ENOTDIR and not ENOENT; hence
    // Failed with the system's text instead of Missing.
    RegularFileReader::Result<std::string> result = RegularFileReader::ReadText(dir.Path() / "file" / "below", 5);
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_EQ(result.reason, "cannot be opened: Not a directory");
}

}  // namespace
