/*
 * Tests how pictures get from PNG files to sprites, scene components and rendered frames. The
 * fixture writes one good and several bad files into a temporary folder, and a loader reads them
 * by resource path without the extension. A load takes the size from the header, while the pixels
 * are decoded on the first call to Image() and may be dropped and decoded again later. The tests
 * therefore check the decoded state before they touch any pixels, since asking for them changes
 * it. Later tests steer the dropping by byte budget and by the frame a picture was last shown,
 * first by hand and then through a render system.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/NullRenderBackend.h"
#include "platform/engine/render/PngCodec.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/TextureLoader.h"
#include "platform/engine/serialize/AssetLoaders.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/LoadError.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/ui/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace texture_loader_test {

// Creates the parent folder first, because an ofstream makes the file but not its directory.
// Binary mode keeps the line feed bytes of the PNG signature unchanged on platforms that translate
// line endings.
void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A PNG header claiming the given size, followed by nothing decodable.
std::vector<std::uint8_t> HeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t value : {width, height}) {
        // PNG stores numbers with the highest byte first, so the shift runs from 24 down to 0: a
        // width of 5000 (0x1388) becomes 00 00 13 88.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    // Completes the 13 bytes of IHDR data: 8 bits per channel, colour type 6 (RGBA), then
    // compression, filter and interlace methods of 0. The last four zeros fill the place of the
    // chunk's checksum.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

// Members are built in declaration order and each needs the one before it: the folder gives the
// resources their root, and the loader reads through the resources. Reordering them would hand out
// references to objects not yet built. The files are written in the constructor body, before any
// test asks for them.
class TextureLoaderTest : public ::testing::Test {
protected:
    TextureLoaderTest() {
        RgbaImage image;
        image.width = 3;
        image.height = 2;
        image.pixels.assign(3 * 2 * 4, 200);
        EXPECT_TRUE(PngCodec::Save(image, _folder.Path() / "Sprites/ok.png"));
        // Both header-only files end right after IHDR, with no pixel data and no end chunk, while
        // the text file has no PNG signature at all. Each must be refused at load time, before any
        // decode.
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
    // Has to come before the Image() call below, which decodes the pixels and would make this
    // check fail.
    EXPECT_FALSE(sprite->GetTexture()->IsDecoded());
    EXPECT_EQ(sprite->GetTexture()->Image()->pixels[0], 200);
    EXPECT_TRUE(sprite->GetTexture()->IsDecoded());
    // Compares pointers, not contents: a second load must return the same cached sprite, and
    // loading the path as a texture must return the one that sprite already uses.
    EXPECT_EQ(_loader.LoadSprite("Sprites/ok"), sprite);
    EXPECT_EQ(_loader.LoadTexture("Sprites/ok"), sprite->GetTexture());
}

TEST_F(TextureLoaderTest, BadPicturesAreOneErrorNamingTheFileAndAnswerNothing) {
    for (const char* path : {"Sprites/missing", "Sprites/huge", "Sprites/corrupt", "Sprites/text"}) {
        // A fresh capture for each path keeps the counts apart. The path is loaded twice yet only
        // one error is expected, so the loader has to remember a failure as well as a success.
        dressup_test::LogCapture log;
        EXPECT_EQ(_loader.LoadSprite(path), nullptr) << path;
        EXPECT_EQ(_loader.LoadSprite(path), nullptr) << path;
        ASSERT_EQ(log.Errors().size(), 1u) << path;
        EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(TextureLoaderTest, AWholeFileWhosePixelsDoNotDecodeIsOneErrorWhenDrawnAndShowsNothing) {
    std::vector<std::uint8_t> bytes = HeaderOnly(4, 4);
    // Each chunk is a four-byte length, a tag, the data and a four-byte checksum. This one is well
    // formed in length, 3 bytes of data, so walking the chunks reaches the end chunk added next
    // and the load succeeds. Only inflating the data shows that it is broken.
    bytes.insert(bytes.end(), {0, 0, 0, 3, 'I', 'D', 'A', 'T', 1, 2, 3, 0, 0, 0, 0});  // not deflate data
    bytes.insert(bytes.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    Write(_folder.Path() / "Sprites/broken.png", bytes);
    dressup_test::LogCapture log;
    std::shared_ptr<const Texture> texture = _loader.LoadTexture("Sprites/broken");
    ASSERT_NE(texture, nullptr) << "nothing in the file's layout tells it apart from a good one";
    EXPECT_TRUE(log.Errors().empty());
    // Asked twice on purpose: the first call decodes, fails and logs, and the second must give the
    // empty picture again without a second error. Image() never yields null here, so callers test
    // IsEmpty().
    EXPECT_TRUE(texture->Image()->IsEmpty());
    EXPECT_TRUE(texture->Image()->IsEmpty());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Sprites/broken"), std::string::npos) << log.Errors()[0];
}

TEST_F(TextureLoaderTest, APictureWhoseFileGoesAwayBeforeItIsDrawnIsOneErrorAndShowsNothing) {
    std::shared_ptr<const Texture> texture = _loader.LoadTexture("Sprites/ok");
    ASSERT_NE(texture, nullptr);
    // The load above read only what it needed for the size, so the pixels still have to come from
    // the file. Removing it now makes the first Image() call fail, after the texture has already
    // been handed out.
    std::filesystem::remove(_folder.Path() / "Sprites/ok.png");
    dressup_test::LogCapture log;
    EXPECT_TRUE(texture->Image()->IsEmpty());
    EXPECT_TRUE(texture->Image()->IsEmpty());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Sprites/ok"), std::string::npos) << log.Errors()[0];
}

TEST_F(TextureLoaderTest, UnloadUnusedKeepsWhatIsStillShown) {
    std::shared_ptr<const Sprite> kept = _loader.LoadSprite("Sprites/ok");
    // The local pointer still holds the sprite, so nothing may be unloaded. After the reset only
    // the loader refers to it, and the call reports one picture removed.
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
    // Connects the "sprite" text in a scene file to this loader. The lambda captures the fixture
    // and the scene loader is given a pointer to the registry, so both must live until parsing is
    // done.
    assets.Register<Sprite>([this](const std::string& path) { return _loader.LoadSprite(path); });
    SceneFileLoader files(*world, _resources, types);
    files.SetAssetLoaders(&assets);
    auto roots = files.ParseScene(R"({"roots": [
        {"name": "Icon", "components": [{"type": "Image", "sprite": {"sprite": "Sprites/ok"}}]}]})",
                                  "Scenes/Test");
    // ParseScene hands back roots that are not yet in the world. Moving one in with AddRoot is
    // what lets the image wake and take over its sprite's picture.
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
        {"name": "Empty", "components": [{"type": "SpriteRenderer", "sprite": null}]}]})",
                                  "Scenes/Test");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->GetComponent<SpriteRenderer>()->GetSprite(), _loader.LoadSprite("Sprites/ok"));
    EXPECT_EQ(roots[1]->GetComponent<SpriteRenderer>()->GetSprite(), nullptr);

    {
        // A missing picture and a malformed field are treated differently: here the scene still
        // loads, with an empty sprite and one logged error, whereas the bare string below throws
        // LoadError and yields no roots.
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

TEST(TexturePixels, LetGoPixelsAreDecodedAgainWhileHeldOnesOutliveTheDrop) {
    int decodes = 0;
    Texture texture(2, 2, "counted", [&decodes] {
        ++decodes;
        RgbaImage image;
        image.width = 2;
        image.height = 2;
        // The value tells which decode produced the pixels: 10 for the first, 20 for the second.
        // The buffer is 2 x 2 x 4 = 16 bytes, the figure expected from DecodedBytes() and
        // DropPixels().
        image.pixels.assign(16, static_cast<std::uint8_t>(10 * decodes));
        return std::optional<RgbaImage>(std::move(image));
    });
    EXPECT_EQ(texture.DropPixels(), 0u) << "nothing decoded yet";
    Texture::Pixels held = texture.Image();
    EXPECT_EQ(texture.DecodedBytes(), 16u);
    // Dropping releases the texture's own share of the pixels and counts all 16 bytes, even though
    // the local holder keeps that buffer alive.
    EXPECT_EQ(texture.DropPixels(), 16u);
    EXPECT_FALSE(texture.IsDecoded());
    EXPECT_EQ(texture.DecodedBytes(), 0u);
    EXPECT_EQ(held->pixels, std::vector<std::uint8_t>(16, 10)) << "a holder keeps its pixels";
    EXPECT_EQ(texture.Image()->pixels[0], 20) << "decoded anew";
    EXPECT_EQ(decodes, 2);

    RgbaImage made;
    made.width = 1;
    made.height = 1;
    made.pixels = {1, 2, 3, 4};
    Texture fromPixels(std::move(made), "made");
    EXPECT_EQ(fromPixels.DropPixels(), 0u) << "nothing could decode it again";
    EXPECT_EQ(fromPixels.Image()->pixels[3], 4);

    int failures = 0;
    Texture broken(2, 2, "broken", [&failures] {
        ++failures;
        return std::optional<RgbaImage>();
    });
    EXPECT_TRUE(broken.Image()->IsEmpty());
    // A failed decode leaves nothing to drop, and trying to drop it must not clear the remembered
    // failure, or the next Image() call would run the decoder again.
    EXPECT_EQ(broken.DropPixels(), 0u);
    EXPECT_TRUE(broken.Image()->IsEmpty());
    EXPECT_EQ(failures, 1) << "a picture that does not decode is tried (and reported) once";
}

TEST_F(TextureLoaderTest, OverTheBudgetPicturesNotShownLatelyLetGoLeastLatelyShownFirst) {
    RgbaImage image;
    image.width = 4;
    image.height = 4;
    image.pixels.assign(64, 7);
    // Holding the three textures here keeps them from counting as unused, so only the budget and
    // the frame limit decide when their pixels go.
    std::vector<std::shared_ptr<const Texture>> textures;
    for (const char* name : {"a", "b", "c"}) {
        ASSERT_TRUE(PngCodec::Save(image, _folder.Path() / "Sprites" / (std::string(name) + ".png")));
        textures.push_back(_loader.LoadTexture(std::string("Sprites/") + name));
        ASSERT_NE(textures.back(), nullptr);
    }
    textures[0]->MarkShown(3);  // shown second
    textures[1]->MarkShown(1);  // shown first
    textures[2]->MarkShown(5);
    for (const auto& texture : textures) {
        texture->Image();
    }
    _loader.LoadTexture("Sprites/ok")->Image();  // decoded, then held by nothing but the loader
    // Three 4 x 4 RGBA pictures take 64 bytes each, 192 together, and the fixture's 3 x 2 picture
    // adds 24.
    EXPECT_EQ(_loader.DecodedBytes(), 192u + 24u);
    EXPECT_EQ(_loader.DropPixelsOver(1000, 0), 24u) << "what nothing holds is let go within the budget too";
    EXPECT_EQ(_loader.DropPixelsOver(192, 10), 0u) << "within the budget";
    // The second argument is a frame limit. With a budget of 0 every picture is over, but only the
    // one shown at frame 1 is older than frame 2, so 64 bytes go and 128 stay.
    EXPECT_EQ(_loader.DropPixelsOver(0, 2), 64u) << "only what was not shown since frame 2";
    EXPECT_FALSE(textures[1]->IsDecoded());
    // 128 bytes are over the budget of 100. Dropping the picture shown at frame 3 leaves 64, which
    // fits, so the one shown at frame 5 is kept although the frame limit would allow dropping it.
    EXPECT_EQ(_loader.DropPixelsOver(100, 10), 64u) << "enough to fit, the least lately shown first";
    EXPECT_FALSE(textures[0]->IsDecoded());
    EXPECT_TRUE(textures[2]->IsDecoded());
    EXPECT_EQ(_loader.DecodedBytes(), 64u);
}

TEST_F(TextureLoaderTest, APictureNoLongerShownLetsItsPixelsGoAndLooksTheSameWhenShownAgain) {
    RgbaImage pattern;
    pattern.width = 4;
    pattern.height = 4;
    // Gives every pixel its own colour, with red rising from 0 to 240 and blue falling from 255 to
    // 135, so swapped or stale pixels would change the frame compared at the end.
    for (int i = 0; i < 16; ++i) {
        pattern.pixels.insert(pattern.pixels.end(),
                              {static_cast<std::uint8_t>(i * 16), 90, static_cast<std::uint8_t>(255 - i * 8), 255});
    }
    ASSERT_TRUE(PngCodec::Save(pattern, _folder.Path() / "Sprites/pattern.png"));
    auto world = World::CreateManual();
    Screen screen;
    screen.SetSize(40, 30);
    ScreenDrawables drawables;
    ScreenCapture capture;
    NullRenderBackend backend(40, 30);
    RenderSystem system(*world, screen, drawables, backend, capture);
    // A budget of 0 puts any decoded picture over the limit, which leaves the time since it was
    // last shown as the only thing protecting it.
    system.SetPictureCache(&_loader, 0);
    SceneObject& cameraObject = world->CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().SetOrthographicSize(1.5f);
    SceneObject& shown = world->CreateObject("Shown");
    shown.AddComponent<SpriteRenderer>().SetSprite(_loader.LoadSprite("Sprites/pattern"));
    SceneObject& stays = world->CreateObject("Stays");
    stays.GetTransform().SetPosition({1, 0, 0});
    stays.AddComponent<SpriteRenderer>().SetSprite(_loader.LoadSprite("Sprites/ok"));
    system.RenderFrame();
    std::optional<RgbaImage> before = backend.ReadPixels();
    ASSERT_TRUE(before);
    // Keeps a reference for the rest of the test, so the later drop comes from the picture being
    // off screen and not from nobody holding it.
    std::shared_ptr<const Texture> picture = _loader.LoadTexture("Sprites/pattern");
    ASSERT_TRUE(picture->IsDecoded());

    shown.SetActive(false);
    for (std::uint64_t i = 0; i < RenderSystem::PICTURE_GRACE_FRAMES / 2; ++i) {
        system.RenderFrame();
    }
    EXPECT_TRUE(picture->IsDecoded()) << "kept for a while after it leaves the screen";
    // Runs past the whole grace period plus one trim interval, because trimming need not fall on
    // the very frame in which the grace period ends.
    for (std::uint64_t i = 0; i < RenderSystem::PICTURE_GRACE_FRAMES + RenderSystem::TRIM_INTERVAL_FRAMES; ++i) {
        system.RenderFrame();
    }
    EXPECT_FALSE(picture->IsDecoded());
    EXPECT_TRUE(_loader.LoadTexture("Sprites/ok")->IsDecoded()) << "what is on screen keeps its pixels";

    shown.SetActive(true);
    system.RenderFrame();
    std::optional<RgbaImage> after = backend.ReadPixels();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->pixels, before->pixels);
    // Locals are destroyed in reverse order, which would leave the world until last. Shutting it
    // down here happens while the render system, screen and backend still exist.
    world->Shutdown();
}

}  // namespace texture_loader_test
