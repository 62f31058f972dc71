#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/core/World.h"
#include "platform/engine/render/PngCodec.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/TextureLoader.h"
#include "platform/engine/serialize/AssetLoaders.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/LoadError.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace texture_loader_test {

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A PNG header claiming the given size, followed by nothing decodable.
std::vector<std::uint8_t> HeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

class TextureLoaderTest : public ::testing::Test {
protected:
    TextureLoaderTest() {
        RgbaImage image;
        image.width = 3;
        image.height = 2;
        image.pixels.assign(3 * 2 * 4, 200);
        EXPECT_TRUE(PngCodec::Save(image, _folder.Path() / "Sprites/ok.png"));
        Write(_folder.Path() / "Sprites/huge.png", HeaderOnly(5000, 10));
        Write(_folder.Path() / "Sprites/corrupt.png", HeaderOnly(4, 4));
        Write(_folder.Path() / "Sprites/text.png", {'h', 'e', 'l', 'l', 'o'});
    }

    dressup_test::TempDir _folder;
    Resources _resources{_folder.Path()};
    TextureLoader _loader{_resources};
};

TEST_F(TextureLoaderTest, LoadsOnceAndSharesTheTextureAndDecodesItWhenFirstUsed) {
    std::shared_ptr<const Sprite> sprite = _loader.LoadSprite("Sprites/ok");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetTexture()->Width(), 3) << "the size comes from the header";
    EXPECT_EQ(sprite->GetTexture()->Height(), 2);
    EXPECT_FALSE(sprite->GetTexture()->IsDecoded());
    EXPECT_EQ(sprite->GetTexture()->Image().pixels[0], 200);
    EXPECT_TRUE(sprite->GetTexture()->IsDecoded());
    EXPECT_EQ(_loader.LoadSprite("Sprites/ok"), sprite);
    EXPECT_EQ(_loader.LoadTexture("Sprites/ok"), sprite->GetTexture());
}

TEST_F(TextureLoaderTest, BadPicturesAreOneErrorNamingTheFileAndAnswerNothing) {
    for (const char* path : {"Sprites/missing", "Sprites/huge", "Sprites/corrupt", "Sprites/text"}) {
        dressup_test::LogCapture log;
        EXPECT_EQ(_loader.LoadSprite(path), nullptr) << path;
        EXPECT_EQ(_loader.LoadSprite(path), nullptr) << path;
        ASSERT_EQ(log.Errors().size(), 1u) << path;
        EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(TextureLoaderTest, AWholeFileWhosePixelsDoNotDecodeIsOneErrorWhenDrawnAndShowsNothing) {
    std::vector<std::uint8_t> bytes = HeaderOnly(4, 4);
    bytes.insert(bytes.end(), {0, 0, 0, 3, 'I', 'D', 'A', 'T', 1, 2, 3, 0, 0, 0, 0});  // not deflate data
    bytes.insert(bytes.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    Write(_folder.Path() / "Sprites/broken.png", bytes);
    dressup_test::LogCapture log;
    std::shared_ptr<const Texture> texture = _loader.LoadTexture("Sprites/broken");
    ASSERT_NE(texture, nullptr) << "nothing in the file's layout tells it apart from a good one";
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(texture->Image().IsEmpty());
    EXPECT_TRUE(texture->Image().IsEmpty());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Sprites/broken"), std::string::npos) << log.Errors()[0];
}

TEST_F(TextureLoaderTest, UnloadUnusedKeepsWhatIsStillShown) {
    std::shared_ptr<const Sprite> kept = _loader.LoadSprite("Sprites/ok");
    EXPECT_EQ(_loader.UnloadUnused(), 0);
    kept.reset();
    EXPECT_EQ(_loader.UnloadUnused(), 1);
    EXPECT_EQ(_loader.CachedCount(), 0u);
}

TEST_F(TextureLoaderTest, InterfaceImagesTakeTheirPictureFromASpriteInSceneFiles) {
    auto world = World::CreateManual();
    ComponentTypeRegistry types;
    types.Register<Image>();
    AssetLoaders assets;
    assets.Register<Sprite>([this](const std::string& path) { return _loader.LoadSprite(path); });
    SceneFileLoader files(*world, _resources, types);
    files.SetAssetLoaders(&assets);
    auto roots = files.ParseScene(R"({"roots": [
        {"name": "Icon", "components": [{"type": "Image", "sprite": {"sprite": "Sprites/ok"}}]}]})", "Scenes/Test");
    SceneObject& icon = world->AddRoot(std::move(roots[0]), world->ActiveScene());
    Image* image = icon.GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->HasPicture()) << "the sprite's picture is shown once the image wakes";
    EXPECT_EQ(image->GetTexture(), _loader.LoadSprite("Sprites/ok")->GetTexture());
    world->Instantiate(icon);
    EXPECT_EQ(world->FindObjectsOfType<Image>().size(), 2u);
    for (Image* copy : world->FindObjectsOfType<Image>()) {
        EXPECT_TRUE(copy->HasPicture()) << "copies show the sprite too";
    }
    image->SetSprite(nullptr);
    EXPECT_FALSE(image->HasPicture());
}

TEST_F(TextureLoaderTest, SceneFilesFillSpriteFieldsByResourcePath) {
    auto world = World::CreateManual();
    ComponentTypeRegistry types;
    types.Register<SpriteRenderer>();
    AssetLoaders assets;
    assets.Register<Sprite>([this](const std::string& path) { return _loader.LoadSprite(path); });
    SceneFileLoader files(*world, _resources, types);
    files.SetAssetLoaders(&assets);
    auto roots = files.ParseScene(R"({"roots": [
        {"name": "Shown", "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "Sprites/ok"}}]},
        {"name": "Empty", "components": [{"type": "SpriteRenderer", "sprite": null}]}]})", "Scenes/Test");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->GetComponent<SpriteRenderer>()->GetSprite(), _loader.LoadSprite("Sprites/ok"));
    EXPECT_EQ(roots[1]->GetComponent<SpriteRenderer>()->GetSprite(), nullptr);

    {
        dressup_test::LogCapture log;
        auto missing = files.ParseScene(
            R"({"roots": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "Sprites/none"}}]}]})",
            "Scenes/Test");
        EXPECT_EQ(missing[0]->GetComponent<SpriteRenderer>()->GetSprite(), nullptr) << "a missing picture shows nothing";
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    try {
        files.ParseScene(R"({"roots": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/ok"}]}]})",
                         "Scenes/Test");
        FAIL() << "a bare text is not an asset";
    } catch (const LoadError& error) {
        EXPECT_NE(std::string(error.what()).find("sprite"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Scenes/Test"), std::string::npos) << error.what();
    }
}

}  // namespace texture_loader_test
