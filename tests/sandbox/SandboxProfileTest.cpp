/*
 * Loads the sandbox profiles shipped in the source tree and checks what a set file or command-line
 * overrides do to them. A SandboxProfileSet merges the layers and hands out a document and its
 * source per SDK, which SandboxAdProfile::Read or UmpProfile::Read then turns into typed values.
 * Problems therefore surface in three places: Errors() for the set as a whole, the error of one
 * SDK's Profile, and the error of the value that was read. The tests compare message text, so a
 * reworded message has to be changed here too.
 */
#include "platform/sandbox/SandboxAdProfile.h"
#include "platform/sandbox/SandboxProfileSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/services/Resources.h"
#include "platform/ump/UmpProfile.h"
#include "tests/support/TempDir.h"

namespace sandbox_profile_test {

// The path comes from the DRESSUP_SOURCE_DIR build definition, so the result doesn't depend on the
// folder the tests are started from.
Resources Shipped() { return Resources(std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources"); }

TEST(SandboxProfiles, TheShippedProfilesAreValid) {
    SandboxProfileSet set = SandboxProfileSet::Load(Shipped(), {});
    EXPECT_TRUE(set.Errors().empty());
    for (const char* sdk : {"gma", "unityads", "kidoz"}) {
        SandboxProfileSet::Profile profile = set.Get(sdk);
        // Read reports failure through its error field, and an empty one means the document was
        // accepted. The SDK name is streamed because the loop would otherwise hide which profile
        // failed.
        EXPECT_EQ(SandboxAdProfile::Read(profile.document, profile.source).error, "") << sdk;
    }
    SandboxProfileSet::Profile ump = set.Get("ump");
    EXPECT_EQ(UmpProfile::Read(ump.document, ump.source).error, "");
}

// An override is the SDK, a dotted key path and a value: gma.ads.rewarded.fill=0 sets
// ads.rewarded.fill in the gma document. The three used here cover a number, a word and a list.
TEST(SandboxProfiles, OverridesChangeOneValueOfTheNamedSdk) {
    SandboxProfileSet set = SandboxProfileSet::Load(
        Shipped(),
        {.file = "", .overrides = {"gma.ads.rewarded.fill=0", "gma.ads.rewarded.reward=afterClose", "gma.init.latency=[0,0]"}});
    ASSERT_TRUE(set.Errors().empty());
    SandboxProfileSet::Profile gma = set.Get("gma");
    SandboxAdProfile profile = SandboxAdProfile::Read(gma.document, gma.source);
    EXPECT_EQ(profile.error, "");
    EXPECT_EQ(profile.Kind(SandboxAdKind::Rewarded).fill, 0.0);
    EXPECT_EQ(profile.Kind(SandboxAdKind::Rewarded).reward, SandboxRewardTiming::AfterClose);
    // The parentheses keep the preprocessor from splitting the pair at its commas into extra macro
    // arguments.
    EXPECT_EQ(profile.initLatency, (std::pair<double, double>{0.0, 0.0}));
    // The neighbouring ad kind must keep its shipped fill, so this line needs the shipped gma
    // interstitial fill to be above zero.
    EXPECT_GT(profile.Kind(SandboxAdKind::Interstitial).fill, 0.0);
}

// Each problem is one line naming where and what; it spoils only the SDK it concerns.
TEST(SandboxProfiles, BadOverridesNameTheOverrideAndSpoilOnlyTheirSdk) {
    struct Case {
        std::string assignment;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {"gma.ads.rewarded.fil=0",
              "Sandbox: --sandbox-set 'gma.ads.rewarded.fil=0': the gma profile has no key 'ads.rewarded.fil'"},
             {"gma.ads.rewarded.fill=lots",
              "Sandbox: --sandbox-set 'gma.ads.rewarded.fill=lots': expected a number, found a text"},
             {"nosdk.a=1", "Sandbox: --sandbox-set 'nosdk.a=1': 'nosdk' is no sandbox SDK"},
             {"gma=1", "Sandbox: --sandbox-set expected sdk.key=value (for example gma.ads.rewarded.fill=0), found 'gma=1'"},
         }) {
        // A fresh set with a single override per case means the exact comparison below also proves
        // that one mistake gives one error.
        SandboxProfileSet set = SandboxProfileSet::Load(Shipped(), {.file = "", .overrides = {c.assignment}});
        EXPECT_EQ(set.Errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(set.Get("ump").error, "");
    }
}

TEST(SandboxProfiles, BadValuesNameTheFileAndTheKey) {
    struct Case {
        std::string json;
        std::string error;
    };
    SandboxProfileSet::Profile shipped = SandboxProfileSet::Load(Shipped(), {}).Get("gma");
    for (const Case& c : std::vector<Case>{
             {R"({"ads": {"rewarded": {"fill": 2}}})", "ads.rewarded.fill: expected a number from 0 to 1, found 2"},
             {R"({"ads": {"rewarded": {"latency": [2, 1]}}})", "ads.rewarded.latency: expected [low, high] seconds"},
             {R"({"ads": {"rewarded": {"reward": "sometimes"}}})",
              "ads.rewarded.reward: expected one of \"beforeClose\", \"afterClose\", \"never\", found \"sometimes\""},
             {R"({"ads": {"rewarded": {"errors": []}}})", "ads.rewarded.errors: expected a list of at least one"},
             {R"({"ads": {"popup": {}}})", "ads.popup: unknown key"},
             {R"({"init": {"error": {"code": 1.5}}})", "init.error.code: expected a whole number, found 1.5"},
         }) {
        dressup_test::TempDir folder;
        std::filesystem::path file = folder.Path() / "set.json";
        // The case text becomes the gma member, giving for example {"gma": {"ads": {"rewarded":
        // {"fill": 2}}}}. The stream is a temporary, so the file is flushed and closed at the end
        // of this statement, before Load opens it.
        std::ofstream(file) << R"({"gma": )" << c.json << "}";
        SandboxProfileSet set = SandboxProfileSet::Load(Shipped(), {.file = file.string(), .overrides = {}});
        SandboxProfileSet::Profile gma = set.Get("gma");
        std::string error = SandboxAdProfile::Read(gma.document, gma.source).error;
        // The source names both layers, the shipped file and the set file, ahead of the key. A
        // substring search leaves room for other text around that part.
        EXPECT_NE(error.find("Sandbox/gma.json + " + file.string() + ": " + c.error), std::string::npos)
            << c.json << " gave " << error;
    }
}

TEST(SandboxProfiles, AnUnusableSetFileIsOneErrorAndTheShippedProfilesStand) {
    dressup_test::TempDir folder;
    std::filesystem::path file = folder.Path() / "set.json";
    // The JSON breaks off after the "ads" key, so the file can't be parsed although it already
    // names gma.
    std::ofstream(file) << R"({"gma": {"ads": )";
    SandboxProfileSet set = SandboxProfileSet::Load(Shipped(), {.file = file.string(), .overrides = {}});
    ASSERT_EQ(set.Errors().size(), 1u);
    EXPECT_NE(set.Errors()[0].find(file.string()), std::string::npos);
    EXPECT_EQ(set.Get("gma").error, "");
    // The path given here is the temporary folder itself: it exists, but it can't be read as a set
    // file.
    SandboxProfileSet fifo = SandboxProfileSet::Load(Shipped(), {.file = folder.Path().string(), .overrides = {}});
    ASSERT_EQ(fifo.Errors().size(), 1u);
    EXPECT_NE(fifo.Errors()[0].find("is not a regular file"), std::string::npos);
}

}  // namespace sandbox_profile_test
