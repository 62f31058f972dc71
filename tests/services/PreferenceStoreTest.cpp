#include "platform/engine/services/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/services/AtomicFileWriter.h"
#include "platform/json/JsonReader.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string GOOD_FILE = R"({"version":1,"values":{"FirstLaunch":{"int":1},"name":{"text":"Mia"}}})";

class PreferenceStoreTest : public testing::Test {
protected:
    fs::path File() const { return _dir.Path() / "prefs" / "player.json"; }
    fs::path Backup() const { return _dir.Path() / "prefs" / "player.json.bak"; }
    fs::path Corrupt() const { return _dir.Path() / "prefs" / "player.json.corrupt"; }
    fs::path Temp() const { return AtomicFileWriter::TempPathFor(File()); }

    ScopedTempDirectory _dir;
};

TEST_F(PreferenceStoreTest, RoundTripsThroughANewInstance) {
    {
        PreferenceStore store(File());
        EXPECT_FALSE(store.IsDirty());
        store.SetInt("FirstLaunch", 1);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetString("name", "Zo\xC3\xA9 \"the\" \\ dresser\n");
        store.SetString("", "empty key");
        store.SetString("blank", "");
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.IsDirty());
    }
    PreferenceStore reloaded(File());
    EXPECT_FALSE(reloaded.IsDirty());
    EXPECT_EQ(reloaded.GetInt("FirstLaunch"), 1);
    EXPECT_EQ(reloaded.GetInt("min"), INT_MIN);
    EXPECT_EQ(reloaded.GetInt("max"), INT_MAX);
    EXPECT_EQ(reloaded.GetString("name"), "Zo\xC3\xA9 \"the\" \\ dresser\n");
    EXPECT_EQ(reloaded.GetString(""), "empty key");
    EXPECT_TRUE(reloaded.HasKey("blank"));
    EXPECT_EQ(reloaded.GetString("blank", "default"), "");
    EXPECT_EQ(reloaded.FilePath(), File());
}

TEST_F(PreferenceStoreTest, GettersAnswerDefaultsForAbsentKeysAndOtherKinds) {
    PreferenceStore store(File());
    store.SetInt("count", 3);
    store.SetString("name", "Mia");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetInt("name", 7), 7);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetString("count", "three");
    EXPECT_EQ(store.GetInt("count", -1), -1);
    EXPECT_EQ(store.GetString("count"), "three");
}

TEST_F(PreferenceStoreTest, OnlyRealChangesMakeItDirty) {
    WriteTextFile(File(), GOOD_FILE);
    PreferenceStore store(File());
    store.SetInt("FirstLaunch", 1);
    store.SetString("name", "Mia");
    store.DeleteKey("absent");
    EXPECT_FALSE(store.IsDirty());

    store.SetInt("FirstLaunch", 0);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("FirstLaunch");
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(PreferenceStoreTest, FlushWithoutChangesWritesNothing) {
    PreferenceStore store(File());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PreferenceStoreTest, WritesTheDocumentedFormatAndCreatesTheDirectory) {
    PreferenceStore store(File());
    store.SetInt("FirstLaunch", 1);
    store.SetString("name", "x");
    ASSERT_TRUE(store.Flush());

    JsonParseResult parsed = JsonReader::Parse(ReadTextFile(File()), File().string());
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    nlohmann::json expected =
        nlohmann::json::parse(R"({"version":1,"values":{"FirstLaunch":{"int":1},"name":{"text":"x"}}})");
    EXPECT_EQ(*parsed.value, expected);
    EXPECT_FALSE(fs::exists(Temp()));
}

TEST_F(PreferenceStoreTest, DeletesPersist) {
    {
        PreferenceStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("b");
        ASSERT_TRUE(store.Flush());
    }
    {
        PreferenceStore store(File());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("c"));
        store.DeleteAll();
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PreferenceStoreTest, KeepsACopyOfAGoodFileAtStart) {
    WriteTextFile(File(), GOOD_FILE);
    PreferenceStore store(File());
    EXPECT_EQ(ReadTextFile(Backup()), GOOD_FILE);
    store.SetInt("FirstLaunch", 2);
    ASSERT_TRUE(store.Flush());
    // The copy is the file as it was loaded, not as it is now.
    EXPECT_EQ(ReadTextFile(Backup()), GOOD_FILE);
}

TEST_F(PreferenceStoreTest, CorruptFileIsMovedAsideAndTheCopyUsed) {
    const std::vector<std::string> corrupt = {
        "",
        "garbage",
        GOOD_FILE.substr(0, GOOD_FILE.size() / 2),
        R"([1, 2])",
        R"({"version":2,"values":{}})",
        R"({"version":1,"values":[]})",
        R"({"values":{}})",
        std::string(GOOD_FILE.size(), '\0'),
    };
    for (const std::string& text : corrupt) {
        SCOPED_TRACE(testing::PrintToString(text));
        WriteTextFile(Backup(), GOOD_FILE);
        WriteTextFile(Corrupt(), "an older corrupt file");
        WriteTextFile(File(), text);
        ErrorLogCapture log;
        {
            PreferenceStore store(File());
            EXPECT_EQ(store.GetString("name"), "Mia");
            EXPECT_EQ(store.GetInt("FirstLaunch"), 1);
            EXPECT_FALSE(store.IsDirty());
        }
        EXPECT_TRUE(log.AnyContains(File().string())) << "no error names the file";
        EXPECT_EQ(ReadTextFile(Corrupt()), text);
        PreferenceStore restored(File());
        EXPECT_EQ(restored.GetString("name"), "Mia");
        EXPECT_EQ(ReadTextFile(Corrupt()), text) << "a good file must not be moved aside";
    }
}

TEST_F(PreferenceStoreTest, CorruptFileWithoutUsableCopyStartsEmpty) {
    for (bool withBadCopy : {false, true}) {
        SCOPED_TRACE(withBadCopy ? "bad copy" : "no copy");
        fs::remove(Backup());
        if (withBadCopy) {
            WriteTextFile(Backup(), "{\"version\":1,");
        }
        WriteTextFile(File(), "{\"version\":1,\"values\":{\"a\":{\"int\":1}");
        PreferenceStore store(File());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(fs::exists(Corrupt()));
        EXPECT_FALSE(fs::exists(File()));
        store.SetInt("a", 2);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(PreferenceStore(File()).GetInt("a"), 2);
    }
}

TEST_F(PreferenceStoreTest, MissingFileBesideACopyIsRestored) {
    WriteTextFile(Backup(), GOOD_FILE);
    { EXPECT_EQ(PreferenceStore(File()).GetInt("FirstLaunch"), 1); }
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(Corrupt()));
}

TEST_F(PreferenceStoreTest, SkipsValuesOfTheWrongShapeNamingTheKey) {
    WriteTextFile(File(), R"({"version":1,"values":{
        "ok": {"int": 5},
        "textAsInt": {"int": "5"},
        "bare": 5,
        "both": {"int": 1, "text": "x"},
        "fraction": {"int": 1.5},
        "huge": {"int": 4294967296},
        "unsignedHuge": {"int": 18446744073709551615},
        "otherKind": {"float": 1},
        "numberAsText": {"text": 3},
        "empty": {}
    }})");
    ErrorLogCapture log;
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("ok"), 5);
    for (const char* key : {"textAsInt", "bare", "both", "fraction", "huge", "unsignedHuge", "otherKind",
                            "numberAsText", "empty"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_TRUE(log.AnyContains(std::string("key '") + key + "'")) << key;
    }
    EXPECT_FALSE(fs::exists(Corrupt()));
}

TEST_F(PreferenceStoreTest, RefusesTextThatIsNotUtf8) {
    ErrorLogCapture log;
    PreferenceStore store(File());
    store.SetString("name", "bad\xFF");
    store.SetInt("bad\xC3", 1);
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.AnyContains("\\xFF"));
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsTheOldFileAndRetries) {
    WriteTextFile(File(), GOOD_FILE);
    PreferenceStore store(File());
    // A directory where the temporary file goes stops the write even for root.
    fs::create_directories(Temp() / "occupied");
    store.SetInt("FirstLaunch", 2);
    {
        ErrorLogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.AnyContains(Temp().string()));
    }
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(ReadTextFile(File()), GOOD_FILE);
    EXPECT_TRUE(fs::is_directory(Temp() / "occupied")) << "only a temporary file it created may be removed";

    fs::remove_all(Temp());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(PreferenceStore(File()).GetInt("FirstLaunch"), 2);
}

TEST_F(PreferenceStoreTest, WriteErrorRemovesTheTemporaryFile) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "needs /dev/full to fail writes with 'no space left'";
    }
    WriteTextFile(File(), GOOD_FILE);
    PreferenceStore store(File());
    fs::create_symlink("/dev/full", Temp());
    store.SetString("name", "Lena");
    ErrorLogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.AnyContains("writing the temporary file"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Temp())));
    EXPECT_EQ(ReadTextFile(File()), GOOD_FILE);
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(PreferenceStoreTest, UncreatableDirectoryFailsTheFlush) {
    WriteTextFile(_dir.Path() / "prefs", "a file where the directory should be");
    ErrorLogCapture log;
    PreferenceStore store(File());
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(log.AnyContains("cannot create the directory"));
}

}  // namespace
