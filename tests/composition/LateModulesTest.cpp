#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/FileWatch.h"
#include "tests/support/GameLog.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/XServerSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// True once the 16-bit samples SDL's disk driver wrote hold a sound, not silence.
bool HoldsSound(const fs::path& file) {
    std::string bytes = ReadAll(file);
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        auto sample =
            static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8);
        if (sample > 256 || sample < -256) {
            return true;
        }
    }
    return false;
}

// The shared libraries the program names itself, from the loader's own listing.
std::string LinkedLibraries(const std::string& program) {
    std::string listing;
    if (FILE* pipe = popen(("ldd '" + program + "' 2>&1").c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof(buffer), pipe) != nullptr) {
            listing += buffer;
        }
        pclose(pipe);
    }
    return listing;
}

// The mixer and the transfer library (with the TLS, Kerberos, LDAP... they bring) are not
// loaded at start-up: only the modules opened after the first frame link them.
TEST(LateModules, TheProgramStartsWithoutTheMixerOrTheTransferLibrary) {
    std::string program = LinkedLibraries(DRESSUP_BINARY);
    ASSERT_NE(program.find("libSDL2-2.0"), std::string::npos) << program;
    EXPECT_EQ(program.find("libSDL2_mixer"), std::string::npos) << program;
    EXPECT_EQ(program.find("libcurl"), std::string::npos) << program;
    fs::path folder = fs::path(DRESSUP_BINARY).parent_path();
    EXPECT_NE(LinkedLibraries((folder / "dressup-audio.so").string()).find("libSDL2_mixer"), std::string::npos);
    EXPECT_NE(LinkedLibraries((folder / "dressup-http.so").string()).find("libcurl"), std::string::npos);
}

class LateModulesXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!dressup_test::OnPath("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        ASSERT_TRUE(_server.IsReady());
        setenv("DISPLAY", _server.Display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        // SDL's disk driver writes what it plays to a file, in real time.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", Sound().c_str(), 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the X libraries keep allocations past exit
        _http.Routes().Get("/ads/dressup_ads.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"ads_priority": ["kidoz_standalone"]})", "application/json");
        });
        _http.Start();
    }
    void TearDown() override { unsetenv("SDL_DISKAUDIOFILE"); }

    std::unique_ptr<dressup_test::ChildProcess> Launch(const std::string& program, const std::string& seconds) {
        return std::make_unique<dressup_test::ChildProcess>(
            std::vector<std::string>{program, "--software-renderer", "--seconds", seconds, "--resources",
                                     DRESSUP_SOURCE_DIR "/resources", "--remote-priority-url", _http.Url("/ads/"), "--data-dir",
                                     (_folder.Path() / "data").string(), "--log-file", Log().string()});
    }
    fs::path Log() const { return _folder.Path() / "game.log"; }
    fs::path Sound() const { return _folder.Path() / "sound.raw"; }
    bool WaitFor(const std::function<bool()>& condition) {
        return dressup_test::WaitForChangeIn(_folder.Path(), condition, 120s);
    }
    bool Logged(const std::string& line) const { return ReadAll(Log()).find(line) != std::string::npos; }

    TempDir _folder;
    dressup_test::XServer _server{"540x960x24"};
    dressup_test::LocalHttpServer _http;
};

// The music sounds through the sound module and the priority download comes through the web
// module, both opened after the first frame.
TEST_F(LateModulesXvfb, SoundPlaysAndTheDownloadIsDoneThroughTheModules) {
    auto game = Launch(DRESSUP_BINARY, "240");
    ASSERT_TRUE(game->Started());
    ASSERT_TRUE(WaitFor([this] { return Logged("RemotePriority - USED: (1) [Kidoz, ]"); })) << ReadAll(Log());
    ASSERT_TRUE(WaitFor([this] { return HoldsSound(Sound()); })) << ReadAll(Log());
    std::string log = ReadAll(Log());
    std::size_t firstScene = log.find("Loaded scene 'Loading'");
    std::size_t sound = log.find("Audio - sound module loaded from ");
    ASSERT_NE(sound, std::string::npos) << log;
    EXPECT_LT(firstScene, sound);
    EXPECT_THAT(dressup_test::ErrorLines(log), testing::IsEmpty()) << log;
}

// Beside a copy of the program the modules are missing, or not shared objects at all: one clear
// error each, and the game runs on silently with requests failing as offline.
TEST_F(LateModulesXvfb, MissingOrBrokenModulesAreLoggedAndTheGameRunsOn) {
    struct Case {
        const char* name;
        bool broken;
        const char* reason;
    };
    for (const Case& c : {Case{"missing", false, "not found (looked in "}, Case{"broken", true, "could not be loaded: "}}) {
        SCOPED_TRACE(c.name);
        fs::path folder = _folder.Path() / c.name;
        fs::create_directories(folder);
        fs::path program = folder / "dressup";
        fs::copy_file(DRESSUP_BINARY, program);
        if (c.broken) {
            std::ofstream(folder / "dressup-audio.so") << "not a module";
            std::ofstream(folder / "dressup-http.so") << "not a module";
        }
        fs::remove(Log());
        auto game = Launch(program.string(), "3");
        ASSERT_TRUE(game->Started());
        EXPECT_EQ(game->ExitCode(120s), 0) << ReadAll(Log());
        std::string log = ReadAll(Log());
        for (const char* line : {"Audio - the sound module is unavailable, the game runs silently: module '",
                                 "WebRequest - web requests are unavailable, every request fails as offline: module '"}) {
            std::size_t at = log.find(line);
            ASSERT_NE(at, std::string::npos) << line << "\n" << log;
            EXPECT_NE(log.substr(at, log.find('\n', at) - at).find(c.reason), std::string::npos) << log;
        }
        EXPECT_NE(log.find("RemotePriority - DOWNLOAD ERROR: request.result=ConnectionError"), std::string::npos) << log;
        EXPECT_NE(log.find("Stopped"), std::string::npos) << log;
    }
}

}  // namespace
