/*
 * Checks which resource folder is chosen among a command-line option, an environment value, an
 * installed place and a place beside the program. The fixture builds a small install tree under a
 * temporary folder, and each test puts the marker file into some candidates before searching. A
 * candidate without the marker does not count.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/services/ResourceFolderLocator.h"
#include "tests/support/TempDir.h"

namespace resource_folder_locator_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* MARKER = "Prefabs/ProjectContext.json";

class ResourceFolderLocatorTest : public ::testing::Test {
protected:
    // Just the program's folder is made here, so no candidate holds the marker until a test adds
    // one.
    ResourceFolderLocatorTest() { fs::create_directories(Program()); }

    fs::path Program() const { return folder.Path() / "prefix" / "bin"; }
    fs::path Installed() const { return folder.Path() / "prefix" / "share" / "dressup"; }
    fs::path Beside() const { return Program() / "resources"; }

    static void MakeResourceFolder(const fs::path& at) {
        fs::create_directories(at / "Prefabs");
        std::ofstream(at / MARKER) << "{}";
    }

    std::optional<fs::path> Find(std::string_view option, std::string_view environment, std::string& error) const {
        return ResourceFolderLocator::Find(ResourceFolderLocator::Places(option, environment, Program(), "../share/dressup"),
                                           MARKER, error);
    }

    TempDir folder;
};

TEST_F(ResourceFolderLocatorTest, TheInstalledFolderComesBeforeTheOneBesideTheProgram) {
    std::string error;
    MakeResourceFolder(Beside());
    EXPECT_EQ(Find("", "", error), Beside());
    MakeResourceFolder(Installed());
    // The candidate starts as prefix/bin/../share/dressup. Paths compare by their text, so the
    // ".." must be folded away for the result to equal prefix/share/dressup.
    EXPECT_EQ(Find("", "", error), Installed().lexically_normal());
}

TEST_F(ResourceFolderLocatorTest, AFolderTheUserNamedIsTakenOrRefusedButNeverSwappedForAnother) {
    MakeResourceFolder(Installed());
    fs::path chosen = folder.Path() / "mine";
    MakeResourceFolder(chosen);
    std::string error;
    // The option wins over the environment value, which names a different folder here.
    EXPECT_EQ(Find(chosen.string(), "/elsewhere", error), chosen);
    EXPECT_EQ(Find("", chosen.string(), error), chosen);

    fs::path empty = folder.Path() / "empty";
    fs::create_directories(empty);
    // The installed folder does hold the marker, so falling back would have found something. The
    // failure shows that a named folder ends the search.
    EXPECT_FALSE(Find("", empty.string(), error));
    EXPECT_EQ(error, "the resource folder '" + empty.string() + "' (DRESSUP_RESOURCES) holds no " + MARKER);
    EXPECT_FALSE(Find(empty.string(), "", error));
    EXPECT_NE(error.find("(--resources)"), std::string::npos) << error;
}

TEST_F(ResourceFolderLocatorTest, NothingFoundNamesEveryPlaceLookedInAndHowToChooseOne) {
    std::string error;
    // Neither default place was filled, so the error has to list both.
    EXPECT_FALSE(Find("", "", error));
    EXPECT_NE(error.find("'" + Installed().lexically_normal().string() + "' (installed with the program)"), std::string::npos)
        << error;
    EXPECT_NE(error.find("'" + Beside().string() + "' (beside the program)"), std::string::npos) << error;
    EXPECT_NE(error.find("--resources DIR"), std::string::npos) << error;
    EXPECT_NE(error.find(MARKER), std::string::npos) << error;
}

}  // namespace
}  // namespace resource_folder_locator_test
