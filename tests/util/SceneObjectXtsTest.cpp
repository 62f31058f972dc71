/*
 * Checks that a layer set on an object, by number or by layer name, reaches its whole subtree and
 * stops there. The fixture builds a root with two levels below it and one unrelated object.
 */
#include "util/SceneObjectXts.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace {

class SceneObjectXtsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& child = world->CreateObject("child", &root);
        // Inactive on purpose: a walk over active objects only would leave this one on its old
        // layer.
        world->CreateObject("grandchild", &child).SetActive(false);
        world->CreateObject("sibling", &root);
    }

    void ExpectLayerEverywhere(const SceneObject& object, int layer) {
        EXPECT_EQ(object.Layer(), layer) << object.Path();
        for (const auto& child : object.Children()) {
            ExpectLayerEverywhere(*child, layer);
        }
    }

    // Declared before the two references, whose initialisers call into it.
    std::unique_ptr<World> world = World::CreateManual();
    SceneObject& root = world->CreateObject("root");
    SceneObject& outsider = world->CreateObject("outsider");
};

TEST_F(SceneObjectXtsTest, SetsTheLayerOnTheWholeSubtreeOnly) {
    SceneObjectXts::SetLayerRecursively(root, 7);
    ExpectLayerEverywhere(root, 7);
    EXPECT_EQ(outsider.Layer(), 0);

    SceneObjectXts::SetLayerRecursively(root, "UI");
    ExpectLayerEverywhere(root, 5);
}

TEST_F(SceneObjectXtsTest, UnknownLayerNameIsLoggedAndChangesNothing) {
    LogCapture log;
    // Layer 3 goes first, so a failed lookup that fell back to layer 0 would show.
    SceneObjectXts::SetLayerRecursively(root, 3);
    SceneObjectXts::SetLayerRecursively(root, "Clouds");
    ExpectLayerEverywhere(root, 3);
    EXPECT_TRUE(log.Contains("Clouds"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
