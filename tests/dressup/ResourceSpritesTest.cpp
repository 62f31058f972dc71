/*
 * Follows sprites loaded from a resource folder on disk, from an asset path to a shown picture and
 * back out of the texture cache. PathSetting turns the path into a resource path, DynamicSprite
 * puts the loaded sprite on its renderer, and a destroyed sprite asks DynamicUnloader to empty the
 * cache. The request is raised in one frame and served in the next, so the tests step the world
 * between checks.
 */
#include <gtest/gtest.h>

#include "dressup/DynamicSprite.h"
#include "dressup/DynamicUnloader.h"
#include "dressup/PathSetting.h"
#include "platform/engine/render/PngCodec.h"
#include "platform/engine/services/Resources.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

TEST(PathSettingTest, RewritesAssetPathsIntoResourcePaths) {
    struct Case {
        std::string in;
        std::string out;
        bool found;
    };
    // The path is cut up to and including the folder name, and the extension goes too, even when
    // doubled: b.png.png becomes b. Without the folder the call returns false and leaves the
    // string untouched, extension included.
    const Case cases[] = {
        {"Assets/Game/Resources/ItemSprites/hat.png", "ItemSprites/hat", true},
        {"Assets/Resources/Icons/a.jpg", "Icons/a", true},
        {"Resources/A/Resources/b.png.png", "A/Resources/b", true},  // only the first folder name is cut
        {"Assets/Sprites/hat.png", "Assets/Sprites/hat.png", false},
    };
    for (const Case& c : cases) {
        std::string path = c.in;
        EXPECT_EQ(PathSetting::MakeImageResourcePath(path), c.found) << c.in;
        EXPECT_EQ(path, c.out) << c.in;
    }
    // The folder name can be passed in; here everything through Art/ is dropped, leaving y.
    std::string custom = "x/Art/y.png";
    EXPECT_TRUE(PathSetting::MakeImageResourcePath(custom, "Art/"));
    EXPECT_EQ(custom, "y");
}

// A resource folder holding ItemSprites/hat.png, a loader over it and a running unloader.
class ResourceSpritesFixture : public ui_test::UiFixture {
protected:
    ResourceSpritesFixture() {
        RgbaImage image;
        image.width = 4;
        image.height = 2;
        // Four channels for each of the 4 by 2 pixels, 32 bytes in all; the width of 4 is what a
        // later test recognises the picture by.
        image.pixels.assign(4 * 2 * 4, 255);
        EXPECT_TRUE(PngCodec::Save(image, folder.Path() / "ItemSprites/hat.png"));
        resolver.Bind(textures);
        unloader = &world->CreateObject("Unloader").AddComponent<DynamicUnloader>();
        world->Step(0.6);  // past the first half second
    }
    // The members below are destroyed before the base fixture, so the world is shut down here
    // while the loader and the folder still exist.
    ~ResourceSpritesFixture() override { world->Shutdown(); }

    // An inactive object with a renderer and a dynamic sprite, activated once the path is set.
    DynamicSprite& Dynamic(const std::string& name, const std::string& path) {
        SceneObject& object = world->CreateObject(name);
        // Inactive during setup, so that the component does not start before its renderer and path
        // are in place.
        object.SetActive(false);
        object.AddComponent<SpriteRenderer>();
        auto& dynamic = object.AddComponent<DynamicSprite>();
        dynamic.texturePath = path;
        object.SetActive(true);
        return dynamic;
    }
    static SpriteRenderer& RendererOf(DynamicSprite& dynamic) { return *dynamic.GetComponent<SpriteRenderer>(); }

    // Declaration order matters: the resources are built from the folder's path and the loader
    // from the resources.
    dressup_test::TempDir folder;
    Resources resources{folder.Path()};
    TextureLoader textures{resources};
    DynamicUnloader* unloader = nullptr;
};

TEST_F(ResourceSpritesFixture, LoadsOnStartAndUnloadsOnceAfterTwoReleasesInAFrame) {
    auto& first = Dynamic("First", "Assets/Resources/ItemSprites/hat.png");
    auto& second = Dynamic("Second", "Assets/Resources/ItemSprites/hat.png");
    world->Step(0.1);
    ASSERT_NE(RendererOf(first).GetSprite(), nullptr);
    EXPECT_EQ(RendererOf(first).GetSprite()->GetTexture()->Width(), 4);
    // Both objects name the same file and share one sprite, hence the single cached texture below.
    EXPECT_EQ(RendererOf(second).GetSprite(), RendererOf(first).GetSprite());
    EXPECT_EQ(DynamicUnloader::Instance(*world), unloader);
    EXPECT_EQ(textures.CachedCount(), 1u);

    world->Destroy(first.GetSceneObject());
    world->Destroy(second.GetSceneObject());
    world->Step(0.1);  // destroyed at the end of this frame
    EXPECT_TRUE(DynamicUnloader::IsUnloadRequested(*world));
    EXPECT_EQ(textures.CachedCount(), 1u);
    // The next frame serves both releases together: the request is cleared and the cache drops
    // from 1 to 0.
    world->Step(0.1);
    EXPECT_FALSE(DynamicUnloader::IsUnloadRequested(*world));
    EXPECT_EQ(textures.CachedCount(), 0u);
}

TEST_F(ResourceSpritesFixture, EmptyPathKeepsThePictureAndADisabledRendererRequestsNothing) {
    auto& keeper = Dynamic("Keeper", "");
    auto sprite = textures.LoadSprite("ItemSprites/hat");
    RendererOf(keeper).SetSprite(sprite);
    world->Step(0.1);
    EXPECT_EQ(RendererOf(keeper).GetSprite(), sprite);

    // The renderer is switched off before its object is destroyed, and that alone keeps the
    // release from requesting an unload, although the sprite is still set.
    RendererOf(keeper).SetEnabled(false);
    world->Destroy(keeper.GetSceneObject());
    world->Step(0.1);
    EXPECT_FALSE(DynamicUnloader::IsUnloadRequested(*world));
}

TEST_F(ResourceSpritesFixture, PathsOutsideTheResourceFolderOrMissingFilesShowNothing) {
    dressup_test::LogCapture log;
    // The first path has no resource folder in it; the second has one, but no such file exists.
    // Both leave the renderer empty and write to the log.
    auto& outside = Dynamic("Outside", "Assets/Sprites/hat.png");
    auto& missing = Dynamic("Missing", "Assets/Resources/ItemSprites/nothing.png");
    world->Step(0.1);
    EXPECT_EQ(RendererOf(outside).GetSprite(), nullptr);
    EXPECT_EQ(RendererOf(missing).GetSprite(), nullptr);
    EXPECT_TRUE(log.Contains("Assets/Sprites/hat.png"));
    EXPECT_TRUE(log.Contains("nothing"));
}

TEST_F(ResourceSpritesFixture, OnlyTheFirstUnloaderRegistersAndSurvivesSceneChanges) {
    auto& second = world->CreateObject("Second").AddComponent<DynamicUnloader>();
    world->Step(0.1);
    EXPECT_EQ(DynamicUnloader::Instance(*world), unloader);
    EXPECT_NE(DynamicUnloader::Instance(*world), &second);
    // The first unloader's object must be a root of the persistent scene, which is what carries it
    // over a scene change.
    EXPECT_NE(world->PersistentScene().Roots().end(),
              std::find_if(world->PersistentScene().Roots().begin(), world->PersistentScene().Roots().end(),
                           [this](const auto& root) { return root.get() == &unloader->GetSceneObject(); }));
}

}  // namespace
