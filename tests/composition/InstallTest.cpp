#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/GameLog.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace install_test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

int Shell(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The loading screen, the doll selection, a doll chosen: the program found and used every kind
// of resource (scenes, templates, pictures, texts, configuration).
const char* VISIT = R"([
  {"step": "wait", "seconds": 5.5},
  {"step": "assertActive", "path": "Canvas/PanelDollSelection"},
  {"step": "tap", "at": "Canvas/PanelDollSelection/CardMia"},
  {"step": "wait", "seconds": 0.5},
  {"step": "assertActive", "path": "Doll_Mia"}
])";

// Plays the visit with the installed program `program`, from a folder of its own, with no
// resource folder named on the command line or in the environment. The ad priority list comes
// from a local server through the installed web-request module.
void ExpectVisitPlays(const fs::path& program, const fs::path& expectedResources, const fs::path& work) {
    dressup_test::LocalHttpServer server;
    server.Routes().Get("/ads/dressup_ads.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"ads_priority": ["kidoz_standalone"]})", "application/json");
    });
    server.Start();
    fs::path script = work / "visit.json";
    std::ofstream(script) << VISIT;
    fs::path log = work / "visit.log";
    std::string command = "cd " + Quoted(work) + " && env -u DRESSUP_RESOURCES " + Quoted(program) +
                          " --headless --dt 0.05 --frames 400 --remote-priority-url " + server.Url("/ads/") + " --data-dir " +
                          Quoted(work / "data") + " --log-file " + Quoted(log) + " --script " + Quoted(script) +
                          " >/dev/null 2>&1";
    EXPECT_EQ(Shell(command), 0) << ReadAll(log).substr(0, 3000);
    std::string text = ReadAll(log);
    EXPECT_NE(text.find("Resources - using " + expectedResources.string() + "\n"), std::string::npos) << text.substr(0, 2000);
    EXPECT_NE(text.find("RemotePriority - USED: (1) [Kidoz, ]"), std::string::npos) << text.substr(0, 3000);
    EXPECT_NE(text.find("passed: 5 steps"), std::string::npos) << text.substr(0, 3000);
    // A loaded machine may take more than the game's second on the manual clock for the local
    // download; that line alone is no fault.
    for (const std::string& line : dressup_test::ErrorLines(text)) {
        if (line.find("downloading is very long!") == std::string::npos) {
            ADD_FAILURE() << line;
        }
    }
}

// What an installed tree holds besides the program: the resources and the desktop's files.
void ExpectDesktopFiles(const fs::path& root) {
    for (const char* file :
         {"share/dressup/Prefabs/ProjectContext.json", "share/applications/com.tavira.orbel.desktop",
          "share/metainfo/com.tavira.orbel.metainfo.xml", "share/icons/hicolor/scalable/apps/com.tavira.orbel.svg",
          "share/icons/hicolor/64x64/apps/com.tavira.orbel.png", "share/icons/hicolor/256x256/apps/com.tavira.orbel.png",
          "share/man/man6/dressup.6.gz", "share/doc/orbel-dressup/copyright", "share/doc/orbel-dressup/changelog.gz"}) {
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    }
    std::string desktop = ReadAll(root / "share/applications/com.tavira.orbel.desktop");
    EXPECT_NE(desktop.find("\nName=Orbel Dress Up\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=com.tavira.orbel\n"), std::string::npos) << desktop;
    if (Shell("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        EXPECT_EQ(Shell("desktop-file-validate " + Quoted(root / "share/applications/com.tavira.orbel.desktop")), 0);
    }
    if (Shell("command -v appstreamcli >/dev/null 2>&1") == 0) {
        EXPECT_EQ(Shell("appstreamcli validate --no-net " + Quoted(root / "share/metainfo/com.tavira.orbel.metainfo.xml") +
                        " >/dev/null"),
                  0);
    }
}

// Installed into a prefix, then moved elsewhere: the program finds its resources from its own
// folder, and nothing of the source tree is built into it.
TEST(Install, AnInstalledTreeMovedElsewherePlaysFromItsOwnResources) {
    TempDir folder;
    fs::path prefix = folder.Path() / "prefix";
    ASSERT_EQ(Shell(std::string(DRESSUP_CMAKE) + " --install " + Quoted(DRESSUP_BUILD_DIR) + " --prefix " + Quoted(prefix) +
                    " > " + Quoted(folder.Path() / "install.log") + " 2>&1"),
              0)
        << ReadAll(folder.Path() / "install.log");
    fs::path moved = folder.Path() / "moved";
    fs::rename(prefix, moved);
    ExpectDesktopFiles(moved);
    std::string binary = ReadAll(moved / "bin/dressup");
    EXPECT_EQ(binary.find(std::string(DRESSUP_SOURCE_DIR) + "/resources"), std::string::npos);
    fs::create_directories(folder.Path() / "work");
    ExpectVisitPlays(moved / "bin/dressup", moved / "share/dressup", folder.Path() / "work");
}

// The Debian package, unpacked as dpkg would, plays the same visit; it names the libraries and
// fonts it needs, and lintian finds no error in it.
TEST(Install, TheDebianPackageUnpacksPlaysAndPassesLintian) {
    if (Shell("command -v dpkg-deb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "dpkg-deb is not installed";
    }
    TempDir folder;
    fs::path output = folder.Path() / "package";
    ASSERT_EQ(Shell(std::string(DRESSUP_CPACK) + " -G DEB --config " + Quoted(fs::path(DRESSUP_BUILD_DIR) / "CPackConfig.cmake") +
                    " -B " + Quoted(output) + " > " + Quoted(folder.Path() / "cpack.log") + " 2>&1"),
              0)
        << ReadAll(folder.Path() / "cpack.log");
    fs::path package;
    for (const auto& entry : fs::directory_iterator(output)) {
        if (entry.path().extension() == ".deb") {
            package = entry.path();
        }
    }
    ASSERT_FALSE(package.empty()) << ReadAll(folder.Path() / "cpack.log");
    EXPECT_EQ(package.filename().string().rfind("orbel-dressup_", 0), 0u) << package;

    fs::path fields = folder.Path() / "control";
    ASSERT_EQ(Shell("dpkg-deb -f " + Quoted(package) + " > " + Quoted(fields)), 0);
    std::string control = ReadAll(fields);
    for (const char* dependency :
         {"libsdl2-2.0-0", "libsdl2-ttf", "libsdl2-mixer", "libpng16", "libcurl", "fonts-noto-core", "fonts-dejavu-core"}) {
        EXPECT_NE(control.find(dependency), std::string::npos) << dependency << "\n" << control;
    }

    fs::path root = folder.Path() / "root";
    ASSERT_EQ(Shell("dpkg-deb -x " + Quoted(package) + " " + Quoted(root)), 0);
    ExpectDesktopFiles(root / "usr");
    fs::create_directories(folder.Path() / "work");
    ExpectVisitPlays(root / "usr/bin/dressup", root / "usr/share/dressup", folder.Path() / "work");

    if (Shell("command -v lintian >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "lintian is not installed";
    }
    fs::path report = folder.Path() / "lintian.txt";
    EXPECT_EQ(Shell("lintian --fail-on error --tag-display-limit 0 " + Quoted(package) + " > " + Quoted(report) + " 2>&1"), 0)
        << ReadAll(report);
    EXPECT_EQ(("\n" + ReadAll(report)).find("\nE: "), std::string::npos) << ReadAll(report);
}

}  // namespace
}  // namespace install_test
