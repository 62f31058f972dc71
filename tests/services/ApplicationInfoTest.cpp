/*
 * Checks how the application's identity leads to its data folder. Most of the work goes through
 * environment variables: a ScopedEnvironment sets XDG_DATA_HOME or HOME, the code under test works
 * out a folder from them and the identifier, and the guard's destructor undoes the changes. The
 * last test goes on to create folders on disk and reads the logged errors when that can't be done.
 */
#include "platform/engine/services/ApplicationInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/services/ServicesTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment final {
public:
    ~ScopedEnvironment() {
        // An empty optional means that the variable did not exist, so it is removed again instead
        // of being left as an empty string.
        for (const auto& [name, value] : _saved) {
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        }
    }
    // A null value removes the variable, while an empty string sets it to nothing; the folder
    // tests need both. The old value must be saved before the change.
    void Set(const std::string& name, const char* value) {
        Save(name);
        value ? ::setenv(name.c_str(), value, 1) : ::unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name) {
        const char* old = std::getenv(name.c_str());
        // Copies the text, because the pointer from getenv may become invalid once the variable is
        // changed.
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(ApplicationInfoTest, HoldsItsSettings) {
    ApplicationInfo info({"com.tavira.orbel", "1.4.2", "Orbel Dress Up", "Tavira", "/data/orbel", RuntimePlatform::LinuxEditor});
    EXPECT_EQ(info.Identifier(), "com.tavira.orbel");
    EXPECT_EQ(info.Version(), "1.4.2");
    EXPECT_EQ(info.ProductName(), "Orbel Dress Up");
    EXPECT_EQ(info.CompanyName(), "Tavira");
    EXPECT_EQ(info.PersistentDataPath(), fs::path("/data/orbel"));
    EXPECT_EQ(info.Platform(), RuntimePlatform::LinuxEditor);
    // Pins the numeric values, so that inserting or reordering enumerators is noticed.
    EXPECT_EQ(static_cast<int>(RuntimePlatform::LinuxPlayer), 13);
    EXPECT_EQ(static_cast<int>(RuntimePlatform::WebGLPlayer), 17);
}

TEST(ApplicationInfoTest, DefaultDataFolderFollowsXdgThenHome) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* identifier;
        const char* expected;
    };
    // An absolute XDG folder wins; when it is unset, empty or relative, .local/share under HOME is
    // used. Without an absolute HOME there is no folder, and the answer is an empty path. The last
    // three rows show identifiers that are not a plain folder name: "a/b" would add a level and
    // ".." would climb out of the data folder.
    const Case cases[] = {
        {"/xdg/data", "/users/mia", "com.tavira.orbel", "/xdg/data/com.tavira.orbel"},
        {nullptr, "/users/mia", "com.tavira.orbel", "/users/mia/.local/share/com.tavira.orbel"},
        {"", "/users/mia", "com.tavira.orbel", "/users/mia/.local/share/com.tavira.orbel"},
        {"relative/data", "/users/mia", "com.tavira.orbel", "/users/mia/.local/share/com.tavira.orbel"},
        {nullptr, nullptr, "com.tavira.orbel", ""},
        {nullptr, "relative", "com.tavira.orbel", ""},
        {"/xdg/data", "/users/mia", "", ""},
        {"/xdg/data", "/users/mia", "..", ""},
        {"/xdg/data", "/users/mia", "a/b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "<unset>") + " " + (c.home ? c.home : "<unset>") + " '" +
                     c.identifier + "'");
        // Made anew for each row, so its destructor undoes one case before the next begins.
        ScopedEnvironment environment;
        environment.Set("XDG_DATA_HOME", c.xdgDataHome);
        environment.Set("HOME", c.home);
        EXPECT_EQ(ApplicationInfo::DefaultDataFolder(c.identifier), fs::path(c.expected));
    }
}

TEST(ApplicationInfoTest, EmptyDataFolderMeansTheDefault) {
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", "/xdg/data");
    // The empty braces are the data folder, so the path has to come from the variable and the
    // identifier.
    ApplicationInfo info({"com.tavira.orbel", "1.0", "Orbel", "Tavira", {}, RuntimePlatform::LinuxPlayer});
    EXPECT_EQ(info.PersistentDataPath(), fs::path("/xdg/data/com.tavira.orbel"));
}

TEST(ApplicationInfoTest, EnsureDataFolderCreatesItOrSaysWhyNot) {
    ScopedTempDirectory dir;
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", (dir.Path() / "share").c_str());
    ApplicationInfo info({"com.tavira.orbel", "1.0", "Orbel", "Tavira", {}, RuntimePlatform::LinuxPlayer});
    ASSERT_TRUE(info.EnsureDataFolder());
    EXPECT_TRUE(fs::is_directory(dir.Path() / "share" / "com.tavira.orbel"));
    // A folder that already exists counts as success, so the call can be repeated.
    EXPECT_TRUE(info.EnsureDataFolder());

    WriteTextFile(dir.Path() / "blocked", "a file");
    ErrorLogCapture log;
    // A path that runs through a regular file can't be created, whatever the user's rights.
    ApplicationInfo blocked({"id", "1.0", "P", "C", dir.Path() / "blocked" / "data", RuntimePlatform::LinuxPlayer});
    EXPECT_FALSE(blocked.EnsureDataFolder());
    // With neither a folder nor an identifier there is no default to fall back on. This failure is
    // logged second, which the indexes below rely on.
    ApplicationInfo nameless({"", "1.0", "P", "C", {}, RuntimePlatform::LinuxPlayer});
    EXPECT_FALSE(nameless.EnsureDataFolder());
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find((dir.Path() / "blocked" / "data").string()), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[1].find("no data folder"), std::string::npos) << log.Errors()[1];
}

}  // namespace
