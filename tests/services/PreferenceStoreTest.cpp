/*
 * Checks a key and value store that keeps integers and texts in a JSON file. Values change in
 * memory and mark the store dirty, Flush writes them out, and a new instance on the same path
 * shows what really reached the disk. Loading also looks after two neighbours of the file: a
 * backup of the last good file, and a place where a corrupt file is moved. Many tests therefore
 * prepare these files first, construct the store, and then check both its answers and the folder.
 */
#include "platform/engine/services/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/json/JsonReader.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using dressup_test::FileSizeLimit;

// A valid file of 70 bytes with one value of each kind. Tests compare files with it byte for byte,
// cut it short to make a corrupt one, and recognise recovered data by "Mia".
const std::string GOOD_FILE = R"({"version":1,"values":{"FirstLaunch":{"int":1},"name":{"text":"Mia"}}})";

class PreferenceStoreTest : public testing::Test {
protected:
    // The file lies in a subfolder of the temporary directory, so tests can cover a folder that is
    // missing or can't be created.
    fs::path File() const { return _dir.Path() / "prefs" / "player.json"; }
    fs::path Backup() const { return _dir.Path() / "prefs" / "player.json.bak"; }
    fs::path Corrupt() const { return _dir.Path() / "prefs" / "player.json.corrupt"; }
    // Names in the folder other than the file itself and its copies: temporary files left behind.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        // Throws when the folder does not exist, so call it only once the folder has been created.
        for (const fs::directory_entry& entry : fs::directory_iterator(File().parent_path())) {
            std::string name = entry.path().filename().string();
            if (entry.path() != File() && entry.path() != Backup() && entry.path() != Corrupt()) {
                names.push_back(name);
            }
        }
        return names;
    }

    ScopedTempDirectory _dir;
};

TEST_F(PreferenceStoreTest, RoundTripsThroughANewInstance) {
    {
        PreferenceStore store(File());
        EXPECT_FALSE(store.IsDirty());
        store.SetInt("FirstLaunch", 1);
        // Covers the ends of the integer range, and text that needs escaping in JSON beside a
        // two-byte UTF-8 character.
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
    // A stored empty text is a value, so the default must not replace it.
    EXPECT_EQ(reloaded.GetString("blank", "default"), "");
    EXPECT_EQ(reloaded.FilePath(), File());
}

TEST_F(PreferenceStoreTest, GettersAnswerDefaultsForAbsentKeysAndOtherKinds) {
    PreferenceStore store(File());
    store.SetInt("count", 3);
    store.SetString("name", "Mia");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    // Asking for the wrong kind is treated like an absent key; nothing is converted.
    EXPECT_EQ(store.GetInt("name", 7), 7);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_FALSE(store.HasKey("missing"));

    // A key holds one value of one kind, so setting a text discards the integer stored before.
    store.SetString("count", "three");
    EXPECT_EQ(store.GetInt("count", -1), -1);
    EXPECT_EQ(store.GetString("count"), "three");
}

TEST_F(PreferenceStoreTest, OnlyRealChangesMakeItDirty) {
    WriteTextFile(File(), GOOD_FILE);
    PreferenceStore store(File());
    // These three calls leave the contents as they were loaded, so there is nothing to save.
    store.SetInt("FirstLaunch", 1);
    store.SetString("name", "Mia");
    store.DeleteKey("absent");
    EXPECT_FALSE(store.IsDirty());

    store.SetInt("FirstLaunch", 0);
    EXPECT_TRUE(store.IsDirty());
    // Flushing clears the mark, so the next check sees the effect of the deletion alone.
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("FirstLaunch");
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(PreferenceStoreTest, FlushWithoutChangesWritesNothing) {
    PreferenceStore store(File());
    // Having nothing to write counts as success, and no empty file is created for it.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PreferenceStoreTest, WritesTheDocumentedFormatAndCreatesTheDirectory) {
    PreferenceStore store(File());
    store.SetInt("FirstLaunch", 1);
    store.SetString("name", "x");
    ASSERT_TRUE(store.Flush());

    // Compares parsed values instead of text, so spacing and the order of keys are free to change.
    JsonParseResult parsed = JsonReader::Parse(ReadTextFile(File()), File().string());
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    nlohmann::json expected = nlohmann::json::parse(R"({"version":1,"values":{"FirstLaunch":{"int":1},"name":{"text":"x"}}})");
    EXPECT_EQ(*parsed.value, expected);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PreferenceStoreTest, DeletesPersist) {
    {
        PreferenceStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        ASSERT_TRUE(store.Flush());
        // The key is already on disk by now, so the second flush has to remove it from the saved
        // file and not just from memory.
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
    // An emptied store still keeps its file. If the file were removed, the next start would find
    // only the backup and restore it, bringing the deleted keys back.
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PreferenceStoreTest, KeepsACopyOfAGoodFileAtStart) {
    WriteTextFile(File(), GOOD_FILE);
    PreferenceStore store(File());
    // The copy is made by the constructor, before anything is changed or flushed.
    EXPECT_EQ(ReadTextFile(Backup()), GOOD_FILE);
    store.SetInt("FirstLaunch", 2);
    ASSERT_TRUE(store.Flush());
    // The copy is the file as it was loaded, not as it is now.
    EXPECT_EQ(ReadTextFile(Backup()), GOOD_FILE);
}

TEST_F(PreferenceStoreTest, CorruptFileIsMovedAsideAndTheCopyUsed) {
    // Covers broken text, wrong shapes, and a wrong or absent version. The halved file stops after
    // 35 characters, inside the first key. The last entry is a valid document followed by a zero
    // byte and more text; a reader that stopped at the zero byte would accept it and answer "Eve".
    const std::vector<std::string> corrupt = {
        "",
        "garbage",
        GOOD_FILE.substr(0, GOOD_FILE.size() / 2),
        R"([1, 2])",
        R"({"version":2,"values":{}})",
        R"({"version":1,"values":[]})",
        R"({"values":{}})",
        std::string(GOOD_FILE.size(), '\0'),
        R"({"version":1,"values":{"name":{"text":"Eve"}}})" + std::string(1, '\0') + "garbage",
    };
    for (const std::string& text : corrupt) {
        SCOPED_TRACE(testing::PrintToString(text));
        // The three files are written anew for each case, because the previous round moved and
        // restored them. The older corrupt file shows that an existing one is replaced by the
        // latest.
        WriteTextFile(Backup(), GOOD_FILE);
        WriteTextFile(Corrupt(), "an older corrupt file");
        WriteTextFile(File(), text);
        ErrorLogCapture log;
        {
            PreferenceStore store(File());
            EXPECT_EQ(store.GetString("name"), "Mia");
            EXPECT_EQ(store.GetInt("FirstLaunch"), 1);
            // Recovering from the copy is not a change by the caller, so it leaves nothing to
            // flush.
            EXPECT_FALSE(store.IsDirty());
        }
        EXPECT_TRUE(log.AnyContains(File().string())) << "no error names the file";
        EXPECT_EQ(ReadTextFile(Corrupt()), text);
        // A second start must find a good file in place, keep the recovered values and leave the
        // corrupt text where it was put.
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
            // The copy is cut off too, so it must be rejected by the same kind of check as the
            // file itself.
            WriteTextFile(Backup(), "{\"version\":1,");
        }
        WriteTextFile(File(), "{\"version\":1,\"values\":{\"a\":{\"int\":1}");
        PreferenceStore store(File());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(fs::exists(Corrupt()));
        // The bad file has been moved aside and no empty one takes its place until something is
        // flushed.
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
    // One bad value costs only its own key, not the whole file. 4294967296 is 2^32, which would
    // turn into 0 if cut to 32 bits; 18446744073709551615 is 2^64 - 1, which would pass for -1 if
    // read as signed. Both must be rejected before narrowing. The entry "both" is refused because
    // its kind is ambiguous.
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
    for (const char* key :
         {"textAsInt", "bare", "both", "fraction", "huge", "unsignedHuge", "otherKind", "numberAsText", "empty"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_TRUE(log.AnyContains(std::string("key '") + key + "'")) << key;
    }
    // Skipping single values does not make the file corrupt, so it stays in place.
    EXPECT_FALSE(fs::exists(Corrupt()));
}

TEST_F(PreferenceStoreTest, RefusesTextThatIsNotUtf8) {
    ErrorLogCapture log;
    PreferenceStore store(File());
    // The byte FF never occurs in UTF-8, and C3 opens a two-byte character that is missing its
    // second half. The first case is a value and the second a key; both are refused when set, so
    // such text can't spoil a later flush.
    store.SetString("name", "bad\xFF");
    store.SetInt("bad\xC3", 1);
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(log.Errors().size(), 2u);
    // The message shows the bad byte in escaped form, so the log itself stays readable text.
    EXPECT_TRUE(log.AnyContains("\\xFF"));
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsTheOldFileRemovesTheTemporaryFileAndRetries) {
    WriteTextFile(File(), GOOD_FILE);
    // The store is built before the limit applies, because loading writes the backup and its 70
    // bytes would not fit into 64.
    PreferenceStore store(File());
    store.SetString("name", std::string(256, 'x'));
    {
        ErrorLogCapture log;
        FileSizeLimit limit(64);  // as on a full disk
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.AnyContains("writing the temporary file")) << (log.Errors().empty() ? "" : log.Errors()[0]);
        EXPECT_TRUE(log.AnyContains(File().string()));
    }
    // The change stays marked after the failure, which is what lets the second flush, now without
    // the limit, write it.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(ReadTextFile(File()), GOOD_FILE);
    EXPECT_TRUE(Leftovers().empty());

    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(PreferenceStore(File()).GetString("name"), std::string(256, 'x'));
}

TEST_F(PreferenceStoreTest, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    WriteTextFile(_dir.Path() / "victim", "keep");
    WriteTextFile(File(), GOOD_FILE);
    // Appends to the whole file name, giving player.json.tmp beside the file.
    fs::path planted = File();
    planted += ".tmp";
    fs::create_symlink(_dir.Path() / "victim", planted);
    PreferenceStore store(File());
    store.SetString("name", "Lena");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadTextFile(_dir.Path() / "victim"), "keep");
    // The link must still be there as well: the flush has to work around the name, neither
    // following it nor clearing it away.
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(PreferenceStore(File()).GetString("name"), "Lena");
}

TEST_F(PreferenceStoreTest, UncreatableDirectoryFailsTheFlush) {
    WriteTextFile(_dir.Path() / "prefs", "a file where the directory should be");
    ErrorLogCapture log;
    // Construction has to cope with the blocked path; the failure shows up only when Flush needs
    // the folder. The value stays dirty, so it is not lost from memory.
    PreferenceStore store(File());
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(log.AnyContains("cannot create the folder"));
}

}  // namespace
