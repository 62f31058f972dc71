/*
 * Builds a small object tree and checks which object ScriptRunner::FindByPath answers for paths
 * with and without a star. The tree holds two siblings that share a prefix, so the lookup has to
 * choose between them.
 */
#include <gtest/gtest.h>

#include "platform/engine/automation/ScriptRunner.h"
#include "platform/engine/core/World.h"

namespace script_path_test {
namespace {

// Windows an SDK numbers as it opens them are named by a prefix and '*'.
TEST(ScriptPath, ANameEndingInAStarMatchesByPrefixAndThePathGoesOnWhereItCan) {
    auto world = World::CreateManual();
    SceneObject& overlay = world->CreateObject("SandboxOverlay");
    world->CreateObject("TestBanner_1", &overlay);
    SceneObject& closing = world->CreateObject("TestAd_2", &overlay);
    SceneObject& shown = world->CreateObject("TestAd_3", &overlay);
    SceneObject& close = world->CreateObject("Close", &shown);
    world->CreateObject("Countdown", &closing);

    // TestAd_2 matches the prefix first but has no Close child, so the search must go on to
    // TestAd_3 instead of giving up.
    EXPECT_EQ(ScriptRunner::FindByPath(*world, "SandboxOverlay/TestAd_*/Close"), &close);
    // With nothing after the star, the first match in child order wins.
    EXPECT_EQ(ScriptRunner::FindByPath(*world, "SandboxOverlay/TestAd_*"), &closing);
    EXPECT_EQ(ScriptRunner::FindByPath(*world, "Sandbox*/TestAd_3/Close"), &close);
    EXPECT_EQ(ScriptRunner::FindByPath(*world, "SandboxOverlay/TestAd_3"), &shown);
    EXPECT_EQ(ScriptRunner::FindByPath(*world, "SandboxOverlay/TestAd_"), nullptr);  // whole names without a star
    EXPECT_EQ(ScriptRunner::FindByPath(*world, "SandboxOverlay/Inspector_*"), nullptr);

    world->Destroy(shown);
    // No Step runs after Destroy, so the object must stop matching at once.
    EXPECT_EQ(ScriptRunner::FindByPath(*world, "SandboxOverlay/TestAd_*/Close"), nullptr);
}

}  // namespace
}  // namespace script_path_test
