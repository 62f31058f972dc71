/*
 * Plays scripted visits in the real program and checks consent from two sides: the script asserts
 * what is on screen, and the test searches the log for what the consent code reported. Run writes
 * the script, starts the program through a shell and waits for it to end, so the log is complete
 * when a test reads it. The language option decides whether a form is expected; the data folder
 * carries an answer from one run to the next.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/TempDir.h"

namespace consent_e2e {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The shipped game, headless on a manual clock, with one data folder across its runs; it promotes
// no app, so no house interstitial covers the screen on the second launch.
class ConsentEndToEnd : public ::testing::Test {
protected:
    ConsentEndToEnd() : resources(dressup_test::ResourcesWithoutHouseAds(folder.Path())) {}

    int Run(const std::string& script, const std::string& extra) {
        std::filesystem::path file = folder.Path() / "script.json";
        // The temporary stream is destroyed at the end of this statement, so the script is flushed
        // and closed before the program starts.
        std::ofstream(file) << script;
        // Drops the previous run's log so that a search cannot match its lines; the data folder
        // stays, since a second launch depends on it.
        std::filesystem::remove(LogPath());
        // 900 frames of 0.0166 s give 14.94 s of game time, which has to cover a script's waits:
        // the longest here add up to 8 s.
        std::string command = std::string(DRESSUP_BINARY) + " --headless --offline --dt 0.0166 --frames 900 --resources " +
                              resources.string() + " --data-dir " + (folder.Path() / "data").string() + " --log-file " +
                              LogPath().string() + " --script " + file.string() + " " + extra + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path LogPath() const { return folder.Path() / "run.log"; }

    // Must stay declared before `resources`, whose initializer uses its path.
    dressup_test::TempDir folder;
    std::filesystem::path resources;
};

const std::string FORM = "SandboxOverlay/ConsentForm_1";

TEST_F(ConsentEndToEnd, ARefusalInTheRegionIsKeptAndTheRevokeButtonAsksAgain) {
    ASSERT_EQ(Run(R"([
        {"step": "wait", "seconds": 2},
        {"step": "assertActive", "path": ")" +
                      FORM + R"("},
        {"step": "tap", "at": ")" +
                      FORM + R"(/Card/Refuse"},
        {"step": "wait", "seconds": 1},
        {"step": "assertMissing", "path": ")" +
                      FORM + R"("},
        {"step": "background"},
        {"step": "foreground"},
        {"step": "wait", "seconds": 5},
        {"step": "assertActive", "path": "Canvas/BtnConsentRevoke"}
    ])",
                  "--lang de_DE"),
              0)
        << ReadAll(LogPath());
    std::string first = ReadAll(LogPath());
    EXPECT_NE(first.find("AdmobConsentManager - UpdateConsentInfo"), std::string::npos);
    EXPECT_NE(first.find("AdmobConsentManager - OnConsentInfoUpdated - available: True, status: Required."), std::string::npos);

    // Same data folder as before: the stored refusal must keep the form away until the revoke
    // button is tapped.
    ASSERT_EQ(Run(R"([
        {"step": "wait", "seconds": 7},
        {"step": "assertMissing", "path": ")" +
                      FORM + R"("},
        {"step": "tap", "at": "Canvas/PanelDollSelection/CardMia"},
        {"step": "wait", "seconds": 0.5},
        {"step": "tap", "at": "Canvas/BtnConsentRevoke"},
        {"step": "wait", "frames": 3},
        {"step": "assertActive", "path": ")" +
                      FORM + R"("}
    ])",
                  "--lang de_DE"),
              0)
        << ReadAll(LogPath());
    std::string second = ReadAll(LogPath());
    // Obtained means an answer is on record; here that answer was a refusal.
    EXPECT_NE(second.find("OnConsentInfoUpdated - available: True, status: Obtained."), std::string::npos);
}

TEST_F(ConsentEndToEnd, OutsideTheRegionNoFormShowsAndNoRevokeIsOffered) {
    ASSERT_EQ(Run(R"([
        {"step": "wait", "seconds": 7},
        {"step": "assertMissing", "path": ")" +
                      FORM + R"("},
        {"step": "assertInactive", "path": "Canvas/BtnConsentRevoke"}
    ])",
                  "--lang en_US"),
              0)
        << ReadAll(LogPath());
    std::string log = ReadAll(LogPath());
    EXPECT_NE(log.find("OnConsentInfoUpdated - available: False, status: NotRequired."), std::string::npos);
    // A missing log would read as empty and pass this check; the search above rules that out.
    EXPECT_EQ(log.find("ShowConsentForm"), std::string::npos);
}

TEST_F(ConsentEndToEnd, ABadSandboxOverrideIsOneErrorAndTheConsentSdkFailsWhileTheGameGoesOn) {
    // The key is misspelled on purpose; the run must still exit with 0 while the log holds the
    // error.
    ASSERT_EQ(Run(R"([
        {"step": "wait", "seconds": 7},
        {"step": "assertActive", "path": "Canvas"}
    ])",
                  "--lang de_DE --sandbox-set ump.geografy=eea"),
              0)
        << ReadAll(LogPath());
    std::string log = ReadAll(LogPath());
    EXPECT_NE(log.find("Sandbox: --sandbox-set 'ump.geografy=eea': the ump profile has no key 'geografy'"), std::string::npos);
    EXPECT_NE(log.find("AdmobConsentManager - OnConsentInfoUpdated - error: '0 - --sandbox-set"), std::string::npos);
}

}  // namespace
}  // namespace consent_e2e
