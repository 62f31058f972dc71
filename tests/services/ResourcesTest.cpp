/*
 * Checks lookups of files below one resource folder, where a caller gives a relative path that may
 * leave out the extension. Each test fills a folder on disk, builds a Resources on it and compares
 * what the lookups answer. Absent files answer nothing and log nothing, while refused paths, links
 * leading outside and oversize files answer nothing and log an error. The log captures therefore
 * matter as much as the returned values.
 */
#include "platform/engine/services/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/services/ServicesTestSupport.h"

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public testing::Test {
protected:
    // A child of the temporary folder, so that tests can place files next to it that count as
    // outside. It does not exist until a test creates it, usually through Put.
    fs::path Root() const { return _dir.Path() / "resources"; }
    void Put(const std::string& relative, const std::string& text) { WriteTextFile(Root() / relative, text); }

    ScopedTempDirectory _dir;
};

TEST_F(ResourcesTest, TextLookupTriesKnownExtensionsThenTheExactName) {
    Put("AppConfig/com.tavira.orbel.json", "json");
    Put("AppConfig/com.tavira.orbel.txt", "txt");
    Put("Notes/readme.txt", "txt");
    Put("Notes/readme.bytes", "bytes");
    Put("Data/blob.bytes", "bytes");
    Put("Data/blob", "bare");
    Put("Data/plain", "bare");
    Put("Data/config.json", "with extension");
    Resources resources(Root());
    // These pairs fix the order: .json beats .txt, .txt beats .bytes, and .bytes beats the bare
    // name. The bare name is used when no known extension matches, which also lets a caller write
    // the extension out.
    EXPECT_EQ(resources.LoadText("AppConfig/com.tavira.orbel"), "json");
    EXPECT_EQ(resources.LoadText("Notes/readme"), "txt");
    EXPECT_EQ(resources.LoadText("Data/blob"), "bytes");
    EXPECT_EQ(resources.LoadText("Data/plain"), "bare");
    EXPECT_EQ(resources.LoadText("Data/config.json"), "with extension");
    // A partial name does not match a longer one: the files there have a further dotted part
    // before their extension.
    EXPECT_EQ(resources.LoadText("AppConfig/com.tavira"), std::nullopt);
}

TEST_F(ResourcesTest, ByteLookupTakesOneExtensionPreferringKnownOnes) {
    Put("Sprites/hat.png", "png");
    Put("Sprites/hat.atlas", "atlas");
    Put("Sprites/hat.big.png", "two extensions");
    Put("Sprites/hatter.png", "other stem");
    Put("Sprites/shoe", "bare");
    Put("Sprites/shoe.webp", "webp");
    Put("Sprites/bag.bytes", "bytes");
    Put("Sprites/bag.aaa", "aaa");
    Put("Sprites/bag", "bare");
    Put("Sprites/only.big.png", "two extensions");
    fs::create_directories(Root() / "Sprites" / "dir.png");
    Resources resources(Root());
    auto text = [&](std::string_view path) -> std::string {
        auto bytes = resources.LoadBytes(path);
        // The marker text keeps an absent file apart from an empty one, which would give "".
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    };
    // Two candidates compete here, hat.atlas and hat.png. The file hat.big.png has two extensions
    // after the stem and hatter.png has another stem, so neither takes part.
    EXPECT_EQ(text("Sprites/hat"), "atlas");
    EXPECT_EQ(text("Sprites/shoe"), "webp");
    // By name order bag.aaa would come first; .bytes wins because it is a known extension. The
    // bare file loses to both.
    EXPECT_EQ(text("Sprites/bag"), "bytes");
    EXPECT_EQ(text("Sprites/only"), "<none>");
    // The entry dir.png is a directory, so a matching name alone is not enough.
    EXPECT_EQ(text("Sprites/dir"), "<none>");
    // With "hat.big" as the stem just one extension is left, so the file that "hat" could not
    // reach is found.
    EXPECT_EQ(text("Sprites/hat.big"), "two extensions");
    EXPECT_EQ(resources.Locate("Sprites/hat"), Root() / "Sprites" / "hat.atlas");
    EXPECT_TRUE(resources.Exists("Sprites/shoe"));
    EXPECT_FALSE(resources.Exists("Sprites/only"));
}

TEST_F(ResourcesTest, BytesComeBackExactly) {
    // The length is passed because the content holds NUL bytes; without it the string would end
    // after the first 8 bytes.
    const std::string binary("\x89PNG\r\n\x1A\n\0\0\xFF", 11);
    Put("Sprites/icon.png", binary);
    Put("Empty/nothing.txt", "");
    Resources resources(Root());
    std::optional<std::vector<std::uint8_t>> bytes = resources.LoadBytes("Sprites/icon");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);
    // An empty file is present, so both forms answer an empty value and not nullopt.
    EXPECT_EQ(resources.LoadText("Empty/nothing"), "");
    EXPECT_EQ(resources.LoadBytes("Empty/nothing"), std::vector<std::uint8_t>());
}

TEST_F(ResourcesTest, MissingFilesAnswerNothingQuietly) {
    Put("Present.json", "{}");
    Resources resources(Root());
    ErrorLogCapture log;
    EXPECT_EQ(resources.LoadText("Absent"), std::nullopt);
    EXPECT_EQ(resources.LoadBytes("No/Such/Folder/file"), std::nullopt);
    // Present.json is a file, so looking below it fails differently from a plain missing name, yet
    // it must be just as quiet. The same goes for a root that does not exist.
    EXPECT_FALSE(resources.Exists("Present.json/child"));
    EXPECT_EQ(Resources(_dir.Path() / "no-root").LoadText("Present"), std::nullopt);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(ResourcesTest, UnsafePathsAreRefusedWithALoggedReason) {
    Put("a.json", "{}");
    Put("ok/b.json", "{}");
    Resources resources(Root());
    // Each path is paired with a fragment of the expected reason. Some would lead to the real
    // a.json or b.json if followed, such as "../resources/a" and the absolute one, so they are
    // refused for their form and not for being absent.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", "empty"},
        {"../resources/a", "'..'"},
        {"ok/../a", "'..'"},
        {"ok/..", "'..'"},
        {"..", "'..'"},
        {(Root() / "a").string(), "absolute"},
        {"ok\\b", "backslash"},
        {std::string("a\0.json", 7), "NUL"},
        {"ok//b", "empty or '.' segment"},
        {"ok/", "empty or '.' segment"},
        {"./a", "empty or '.' segment"},
    };
    for (const auto& [path, reason] : refused) {
        SCOPED_TRACE(testing::PrintToString(path));
        std::string why;
        EXPECT_FALSE(Resources::IsSafeRelativePath(path, &why));
        EXPECT_NE(why.find(reason), std::string::npos) << why;
        ErrorLogCapture log;
        EXPECT_EQ(resources.LoadText(path), std::nullopt);
        EXPECT_EQ(resources.LoadBytes(path), std::nullopt);
        EXPECT_FALSE(resources.Exists(path));
        // The capture starts after the direct check above, so the three errors are one each from
        // LoadText, LoadBytes and Exists.
        ASSERT_EQ(log.Errors().size(), 3u);
        EXPECT_EQ(log.Errors().front().rfind("Resources: refused path '", 0), 0u) << log.Errors().front();
        // A raw NUL would cut the line short for readers that treat it as a C string, so it is
        // logged in escaped form, as the last check shows.
        EXPECT_EQ(log.Errors().front().find('\0'), std::string::npos);
    }
    ErrorLogCapture log;
    resources.LoadText(std::string("a\0b", 3));
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().front().find("'a\\x00b'"), std::string::npos) << log.Errors().front();
}

TEST_F(ResourcesTest, DotsInsideNamesAreFine) {
    // Dots are refused when they make up a whole segment, "." or "..". Three dots, or two inside a
    // longer name, are ordinary characters. The reason pointer may be null.
    for (const char* path : {"a..b", "...", ".hidden", "dir.v2/file..name", "x/.y"}) {
        EXPECT_TRUE(Resources::IsSafeRelativePath(path, nullptr)) << path;
    }
    EXPECT_FALSE(Resources::IsSafeRelativePath("..", nullptr));
    Put("a..b.json", "dots");
    EXPECT_EQ(Resources(Root()).LoadText("a..b"), "dots");
}

TEST_F(ResourcesTest, SymlinksLeadingOutOfTheFolderAreRefused) {
    WriteTextFile(_dir.Path() / "outside" / "secret.json", "secret");
    Put("inside/real.json", "real");
    fs::create_directories(Root());
    fs::create_symlink(_dir.Path() / "outside" / "secret.json", Root() / "leak.json");
    fs::create_directory_symlink(_dir.Path() / "outside", Root() / "outdir");
    // This link is absolute but its target lies inside the folder, so it is followed. What counts
    // is where a link ends, not that it is a link.
    fs::create_symlink(Root() / "inside" / "real.json", Root() / "alias.json");
    Resources resources(Root());
    ErrorLogCapture log;
    EXPECT_EQ(resources.LoadText("leak"), std::nullopt);
    EXPECT_EQ(resources.LoadBytes("leak"), std::nullopt);
    EXPECT_EQ(resources.LoadText("outdir/secret"), std::nullopt);
    EXPECT_FALSE(resources.Exists("outdir/secret"));
    // One error for each of the four refused calls above; Exists reports as the loads do.
    ASSERT_EQ(log.Errors().size(), 4u);
    EXPECT_NE(log.Errors().front().find("outside the resource folder"), std::string::npos) << log.Errors().front();
    EXPECT_EQ(resources.LoadText("alias"), "real");
}

TEST_F(ResourcesTest, AFolderLeadingOutsideIsRefusedBeforeItIsListed) {
    WriteTextFile(_dir.Path() / "outside" / "secret-name.json", "secret");
    fs::create_directories(Root());
    fs::create_directory_symlink(_dir.Path() / "outside", Root() / "Localization");
    Resources resources(Root());
    ErrorLogCapture log;
    EXPECT_TRUE(resources.ListFolder("Localization", ".json").empty());
    EXPECT_EQ(resources.Locate("Localization/secret-name"), std::nullopt);
    ASSERT_EQ(log.Errors().size(), 2u);
    for (const std::string& error : log.Errors()) {
        EXPECT_NE(error.find("outside the resource folder"), std::string::npos) << error;
        // The request said "secret-name" without the extension. Seeing ".json" in an error would
        // mean the outside folder had been listed before the refusal.
        EXPECT_EQ(error.find("secret-name.json"), std::string::npos) << error;
    }
}

TEST_F(ResourcesTest, RootReachedThroughASymlinkStillWorks) {
    Put("a.json", "a");
    fs::create_directory_symlink(Root(), _dir.Path() / "link");
    Resources resources(_dir.Path() / "link");
    // The root is reported as it was given, not resolved. Containment still has to allow for the
    // link, or a.json would seem to lie outside.
    EXPECT_EQ(resources.Root(), _dir.Path() / "link");
    EXPECT_EQ(resources.LoadText("a"), "a");
}

TEST_F(ResourcesTest, OversizeFilesAreRefused) {
    Put("big.bytes", "");
    // Sparse, so the test writes nothing real.
    fs::resize_file(Root() / "big.bytes", Resources::MAX_FILE_BYTES + 1);
    Resources resources(Root());
    ErrorLogCapture log;
    EXPECT_EQ(resources.LoadBytes("big"), std::nullopt);
    EXPECT_EQ(resources.LoadText("big"), std::nullopt);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors().front().find("larger than"), std::string::npos) << log.Errors().front();
    // The size limit applies to loading; an oversize file still exists.
    EXPECT_TRUE(resources.Exists("big"));
}

}  // namespace
