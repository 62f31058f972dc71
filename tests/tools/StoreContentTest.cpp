/*
 * Tests how one destination folder is switched between the files of different stores, first
 * through the updater class in a small made-up project, then through the built command line tool
 * on a copy of the repository's own folders. The class tests start from a destination that already
 * holds Google Play's files, switch it with UpdateContentForTarget, and compare the files, the
 * logged messages and the error texts. The tool tests look at exit codes, stderr and the resulting
 * priority file. Messages are compared letter for letter, spelling included, so rewording one in
 * the tool means changing it here as well.
 */
#include "tools/storecontent/AMultiTargetDirectoryUpdater.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/storecontent/DressUpStoreContent.h"
#include "tools/storecontent/IContentLog.h"
#include "tools/storecontent/StoreContentError.h"

namespace store_content_test {

namespace fs = std::filesystem;
using dressup_test::TempDir;

// Keeps the messages in order, one list for each level, so a test can compare a whole list and an
// unexpected extra message fails it too.
class RecordingLog final : public IContentLog {
public:
    void Info(std::string_view message) override { infos.emplace_back(message); }
    void Warning(std::string_view message) override { warnings.emplace_back(message); }
    std::vector<std::string> infos;
    std::vector<std::string> warnings;
};

// The game's own switcher with rules a test chooses.
class Updater final : public AMultiTargetDirectoryUpdater {
public:
    Updater(const fs::path& project, IContentLog& log, std::vector<CheckRule> rules = {})
        : AMultiTargetDirectoryUpdater(project, log), _rules(std::move(rules)) {}
    // Both folders are relative to the project root and match the layout the StoreContent fixture
    // writes; the expected messages repeat them.
    std::string DirDst() const override { return "resources/Store"; }
    std::string DirSrcPlatformRoot() const override { return "stores"; }
    std::vector<CheckRule> CheckRules() const override { return _rules; }
    std::vector<std::string> ProjectFolders() const override { return {"resources", "stores"}; }

private:
    std::vector<CheckRule> _rules;
};

// Reads in binary so that bytes are compared unchanged. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Creates missing parent folders and replaces an existing file, so it serves both to lay out a
// project and to edit it later. The temporary stream closes at the end of its statement, so the
// text is written out before the next step runs.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every file under the folder with its bytes; folders that are empty are listed with a slash.
std::map<std::string, std::string> Tree(const fs::path& root) {
    // A sorted map makes two trees comparable whatever order the file system lists them in.
    std::map<std::string, std::string> tree;
    // By default the iterator does not go down into linked folders, so a link stays one entry.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        std::string relative = fs::relative(it->path(), root).generic_string();
        // Links are tested first because is_regular_file follows them and would list a link to a
        // file as the file itself.
        if (it->is_symlink()) {
            tree[relative] = "-> " + fs::read_symlink(it->path()).string();
        } else if (it->is_regular_file()) {
            tree[relative] = ReadAll(it->path());
        } else if (fs::is_empty(it->path())) {
            tree[relative + "/"] = "";
        }
    }
    return tree;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and an
// empty log.
class StoreContent : public ::testing::Test {
protected:
    StoreContent() {
        // Both stores have a priority.json and each has a subfolder the other lacks, so one switch
        // has to replace a file, remove one and add one.
        Write(Project() / "stores/STORE_GOOGLEPLAY/priority.json", "google");
        Write(Project() / "stores/STORE_GOOGLEPLAY/Sub/config.json", "google config");
        Write(Project() / "stores/STORE_YANDEX/priority.json", "yandex");
        Write(Project() / "stores/STORE_YANDEX/Web/page.json", "yandex page");
        // The destination as a build for Google Play left it, beside files of nobody's.
        Write(Project() / "resources/Store/priority.json", "google");
        Write(Project() / "resources/Store/Sub/config.json", "google config");
        Write(Project() / "resources/Store/own.txt", "belongs to no store");
        // The name contains ".meta" but does not end in it, so removing companions by a mere
        // search for that text would lose this file.
        Write(Project() / "resources/Store/x.metadata.json", "not a companion file");
    }
    fs::path Project() const { return folder.Path(); }
    fs::path Destination() const { return Project() / "resources/Store"; }

    TempDir folder;
    RecordingLog log;
};

TEST_F(StoreContent, ASwitchAndBackLeavesTheTreeAsItWas) {
    Updater updater(Project(), log);
    // The fixture makes folders for two stores only. This first run lets the updater create the
    // others, so the snapshot below is a settled state that a later run can match exactly.
    updater.UpdateContentForTarget(StoreId::STORE_GOOGLEPLAY);
    std::map<std::string, std::string> before = Tree(Project());

    updater.UpdateContentForTarget(StoreId::STORE_YANDEX);
    std::map<std::string, std::string> yandex = Tree(Destination());
    // Comparing the whole map also proves that Sub is gone: left behind empty, it would appear as
    // "Sub/".
    EXPECT_EQ(yandex, (std::map<std::string, std::string>{{"priority.json", "yandex"},
                                                          {"Web/page.json", "yandex page"},
                                                          {"own.txt", "belongs to no store"},
                                                          {"x.metadata.json", "not a companion file"}}));
    updater.UpdateContentForTarget(StoreId::STORE_GOOGLEPLAY);
    // The whole project is compared, not just the destination, so the stores' own folders must
    // come through both switches unchanged.
    EXPECT_EQ(Tree(Project()), before);
    EXPECT_TRUE(log.warnings.empty());
    // Every store has its folder, so the next store to ship only needs its files put there.
    for (const std::string& name : AMultiTargetDirectoryUpdater::GetPlatformNames()) {
        EXPECT_TRUE(fs::is_directory(Project() / "stores" / name)) << name;
    }
    // A store added to the list has to be counted here.
    EXPECT_EQ(AMultiTargetDirectoryUpdater::GetPlatformNames().size(), 8u);
}

TEST_F(StoreContent, ACompanionFileIsRemovedByItsSuffixAndOnlyByIt) {
    Write(Destination() / "own.txt.meta", "companion");
    // The switch removes Sub/config.json, and Sub can only go if this file goes as well.
    Write(Destination() / "Sub/.DS_Store", "desktop");
    // Neither store has a Deep folder. Once its only file is removed both levels are empty, and
    // both must disappear.
    Write(Destination() / "Deep/Er/priority.json.meta", "companion of nothing");
    Updater(Project(), log).UpdateContentForTarget(StoreId::STORE_YANDEX);
    EXPECT_FALSE(fs::exists(Destination() / "own.txt.meta"));
    EXPECT_FALSE(fs::exists(Destination() / "Sub"));  // emptied, so removed
    EXPECT_FALSE(fs::exists(Destination() / "Deep"));
    EXPECT_EQ(ReadAll(Destination() / "x.metadata.json"), "not a companion file");
    EXPECT_EQ(ReadAll(Destination() / "own.txt"), "belongs to no store");
}

TEST_F(StoreContent, AFileChangedSinceItWasCopiedIsKeptAsideAndReported) {
    // The destination now differs from the "google" in the store's folder, so replacing it
    // silently would lose the edit.
    Write(Destination() / "priority.json", "google, edited by hand");
    Updater(Project(), log).UpdateContentForTarget(StoreId::STORE_YANDEX);
    EXPECT_EQ(ReadAll(Destination() / "priority.json"), "yandex");
    EXPECT_EQ(ReadAll(Project() / "stores/KeptAside/priority.json"), "google, edited by hand");
    // Comparing the full list also shows that the unchanged Sub/config.json was removed without a
    // warning.
    EXPECT_EQ(log.warnings, std::vector<std::string>{"file 'resources/Store/priority.json' was changed since it was copied; "
                                                     "it is kept as 'stores/KeptAside/priority.json'"});
    // A second edit is kept beside the first, never over it.
    Write(Destination() / "priority.json", "yandex, edited");
    // The target is the store already in place, so a repeated run must spare edits too. The name
    // priority.json is taken in KeptAside, hence the suffix ".1".
    Updater(Project(), log).UpdateContentForTarget(StoreId::STORE_YANDEX);
    EXPECT_EQ(ReadAll(Project() / "stores/KeptAside/priority.json.1"), "yandex, edited");
}

TEST_F(StoreContent, LinksAreCopiedAsLinksAndNeverFollowed) {
    Write(Project() / "elsewhere/secret.txt", "outside the store");
    fs::create_directory_symlink(Project() / "elsewhere", Project() / "stores/STORE_YANDEX/Linked");
    // This target is relative to the link's own folder, so the copied link points to the
    // destination's priority.json and not to the store's.
    fs::create_symlink("priority.json", Project() / "stores/STORE_YANDEX/alias.json");
    Updater updater(Project(), log);
    updater.UpdateContentForTarget(StoreId::STORE_YANDEX);
    EXPECT_TRUE(fs::is_symlink(Destination() / "Linked"));
    EXPECT_EQ(fs::read_symlink(Destination() / "alias.json"), "priority.json");
    updater.UpdateContentForTarget(StoreId::STORE_GOOGLEPLAY);
    // symlink_status looks at the link itself; a plain exists follows it and would also call a
    // dangling link gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Destination() / "Linked")));
    // Removing the link must not delete what lies in the folder behind it.
    EXPECT_EQ(ReadAll(Project() / "elsewhere/secret.txt"), "outside the store");
}

TEST_F(StoreContent, AStoreFileLeftInTheDestinationIsMovedBackIntoItsFolder) {
    // The copy in the destination is now the only one, so a switch that simply deleted it would
    // lose the file.
    fs::remove(Project() / "stores/STORE_GOOGLEPLAY/Sub/config.json");
    // A rule names a store, its files, and whether a missing file is an error (true) or only a
    // warning (false). Here the rule belongs to the store being left, not to the target.
    Updater updater(Project(), log, {{StoreId::STORE_GOOGLEPLAY, {"Sub/config.json"}, true}});
    updater.UpdateContentForTarget(StoreId::STORE_YANDEX);
    EXPECT_EQ(ReadAll(Project() / "stores/STORE_GOOGLEPLAY/Sub/config.json"), "google config");
    EXPECT_FALSE(fs::exists(Destination() / "Sub"));
    EXPECT_EQ(log.infos, std::vector<std::string>{"file 'Sub/config.json' was moved into 'STORE_GOOGLEPLAY' folder."});
}

TEST_F(StoreContent, TheChecksGiveTheirMessages) {
    struct Case {
        const char* name;
        StoreId store;
        std::vector<CheckRule> rules;
        std::string message;
    };
    // 42 is the number of no store, so the name comes out empty and the folder in the message ends
    // at "stores/".
    const std::vector<Case> cases = {
        {"a necessary file is missing",
         StoreId::STORE_YANDEX,
         {{StoreId::STORE_YANDEX, {"ads.json"}, true}},
         "You miss 'ads.json' it necceserily!"},
        {"the store has no name",
         static_cast<StoreId>(42),
         {},
         "You are not have a dir 'stores/'! Please create it and put service files if it needs!"},
    };
    for (const Case& test : cases) {
        Updater updater(Project(), log, test.rules);
        try {
            updater.UpdateContentForTarget(test.store);
            // Reached only when nothing was thrown. It records the failure without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << test.name << ": no error";
        } catch (const StoreContentError& error) {
            EXPECT_EQ(std::string(error.what()), test.message) << test.name;
        }
    }
    // A log of its own keeps messages from the cases above out of the exact comparison below.
    RecordingLog warned;
    Updater(Project(), warned, {{StoreId::STORE_YANDEX, {"optional.json"}, false}}).UpdateContentForTarget(StoreId::STORE_YANDEX);
    EXPECT_EQ(warned.warnings, std::vector<std::string>{"Are you miss 'optional.json'? Please put it into '" +
                                                        (Project() / "stores/STORE_YANDEX").string() + "'"});
    // A missing optional file only warns; the switch is still carried out.
    EXPECT_EQ(ReadAll(Destination() / "priority.json"), "yandex");
}

// A store without a folder fails once every store's folder exists, so the next run passes.
TEST_F(StoreContent, AStoreWithoutAFolderFailsOnceThenFindsItsEmptyFolder) {
    Updater updater(Project(), log);
    // EXPECT_THROW checks the type alone, so the inner handler compares the message and throws the
    // error on for the macro to see.
    EXPECT_THROW(
        {
            try {
                updater.UpdateContentForTarget(StoreId::STORE_AMAZON);
            } catch (const StoreContentError& error) {
                EXPECT_EQ(std::string(error.what()),
                          "You are not have a dir 'stores/STORE_AMAZON'! Please create it and put service files if it needs!");
                throw;
            }
        },
        StoreContentError);
    // Huawei is not the target: its folder shows that the missing folders of other stores were
    // also made before the error.
    EXPECT_TRUE(fs::is_directory(Project() / "stores/STORE_HUAWEI"));
    updater.UpdateContentForTarget(StoreId::STORE_AMAZON);
    // An empty store folder is valid: the previous store's files leave, nothing replaces them, and
    // files of no store stay.
    EXPECT_FALSE(fs::exists(Destination() / "priority.json"));
    EXPECT_EQ(ReadAll(Destination() / "own.txt"), "belongs to no store");
}

TEST_F(StoreContent, StrangePathsAreRefusedAndPathsAreNormalised) {
    Updater updater(Project(), log);
    // In turn: no subfolder, a wrong first folder, a climb out of the project, nothing at all, and
    // a leading slash. The message must quote each path just as it was given.
    for (const char* path : {"resources", "Assets/Store", "stores/../..", "", "/resources/x"}) {
        try {
            updater.CreateDirectoryAndPath(path);
            ADD_FAILURE() << path;
        } catch (const StoreContentError& error) {
            EXPECT_EQ(std::string(error.what()), "Yu try to create dir with strange path '" + std::string(path) +
                                                     "'! Must have one sub dir and begins from 'resources' or 'stores'!");
        }
    }
    // Empty and blank parts are dropped, so "resources/A//B/ /C" becomes resources/A/B/C.
    updater.CreateDirectoryAndPath("resources/A//B/ /C");
    EXPECT_TRUE(fs::is_directory(Project() / "resources/A/B/C"));
    // Backslashes become slashes and whatever precedes the project folder's name is cut off; a
    // path with neither "resources" nor "stores" comes back unchanged, as the third call shows.
    EXPECT_EQ(updater.ProtectPath("C:\\Game\\resources\\Store\\a.json"), "resources/Store/a.json");
    EXPECT_EQ(updater.ProtectPath("/home/me/game/stores/STORE_YANDEX/a.json"), "stores/STORE_YANDEX/a.json");
    EXPECT_EQ(updater.ProtectPath("elsewhere/a.json"), "elsewhere/a.json");
    try {
        updater.CopyDirectory("stores/NOPE", "resources/Store", true);
        ADD_FAILURE();
    } catch (const DirectoryNotFoundError& error) {
        EXPECT_EQ(std::string(error.what()), "Source directory not found: " + fs::absolute(Project() / "stores/NOPE").string());
    }
}

// The shipped tool over a copy of the repository's own store folders.
class StoreContentTool : public ::testing::Test {
protected:
    StoreContentTool() {
        const fs::path source(DRESSUP_SOURCE_DIR);
        fs::copy(source / "stores", folder.Path() / "stores", fs::copy_options::recursive);
        // fs::copy creates just the last folder of its target path, so the parent has to exist
        // already.
        fs::create_directories(folder.Path() / "resources");
        fs::copy(source / "resources/RemotePriority", folder.Path() / "resources/RemotePriority", fs::copy_options::recursive);
    }
    int Run(const std::string& arguments) {
        // Each run overwrites both output files, so Errors() answers for the latest run only.
        std::string command = std::string(DRESSUP_STORE_CONTENT) + " --project " + folder.Path().string() + " " + arguments +
                              " >" + (folder.Path() / "out.txt").string() + " 2>" + (folder.Path() / "err.txt").string();
        // On POSIX, system answers a wait status and not the exit code, so it has to be unpacked.
        // A tool ended by a signal gives -1, which matches no code expected below.
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Errors() const { return ReadAll(folder.Path() / "err.txt"); }
    std::string Priority() const { return ReadAll(folder.Path() / "resources/RemotePriority/dressup_ads.json"); }

    TempDir folder;
};

TEST_F(StoreContentTool, SwitchesTheShippedPriorityFileToTheWebPortalAndBack) {
    std::string googlePlay = Priority();
    // The round trip proves something only if the copy starts out as Google Play's file, so the
    // test stops here otherwise.
    ASSERT_EQ(googlePlay, ReadAll(fs::path(DRESSUP_SOURCE_DIR) / "stores/STORE_GOOGLEPLAY/dressup_ads.json"));
    ASSERT_EQ(Run("STORE_YANDEX"), 0) << Errors();
    EXPECT_NE(Priority().find("\"yandex_webgl\""), std::string::npos) << Priority();
    // A store can also be given by its number; the comparison below shows that 1 is Google Play.
    ASSERT_EQ(Run("1"), 0) << Errors();
    EXPECT_EQ(Priority(), googlePlay);
}

TEST_F(StoreContentTool, FailuresExitNonZeroWithTheirMessage) {
    // An argument that names no store exits with 2, a switch that fails with 1.
    EXPECT_EQ(Run("STORE_NOWHERE"), 2);
    EXPECT_EQ(Errors(), "dressup-store-content: 'STORE_NOWHERE' names no store\n");
    EXPECT_EQ(Run("STORE_AMAZON"), 1);
    EXPECT_EQ(Errors(),
              "dressup-store-content: You are not have a dir 'stores/STORE_AMAZON'! Please create it and put "
              "service files if it needs!\n");
    // The failed run has created the missing folder, so the same command now succeeds.
    EXPECT_EQ(Run("STORE_AMAZON"), 0) << Errors();
    // Only the copied project loses the file; the repository's own stores folder is not touched.
    fs::remove(folder.Path() / "stores/STORE_YANDEX/dressup_ads.json");
    EXPECT_EQ(Run("STORE_YANDEX"), 1);
    EXPECT_EQ(Errors(), "dressup-store-content: You miss 'dressup_ads.json' it necceserily!\n");
}

}  // namespace store_content_test
