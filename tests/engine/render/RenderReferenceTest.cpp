/*
 * Renders small scenes offscreen and checks them by single pixels and against committed PNG
 * pictures. The fixture sets up a world, a camera at 10 pixels per unit and a render system on a
 * NullRenderBackend; tests add sprites, canvases or screen drawables, call Render and look at the
 * image it returns. Single pixels prove the rule a test is about, while the reference picture
 * catches changes elsewhere in the frame. Screenshots and the camera's conversions between screen
 * and world are checked on the same fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/IScreenDrawable.h"
#include "platform/engine/render/NullRenderBackend.h"
#include "platform/engine/render/PngCodec.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/TempDir.h"

namespace render_reference_test {

constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;

// Set DRESSUP_REGENERATE_REFERENCES=1 to rewrite the committed pictures from this run.
std::filesystem::path ReferencePath(const std::string& name) {
    return std::filesystem::path(DRESSUP_SOURCE_DIR) / "tests/references" / (name + ".png");
}

std::shared_ptr<const Texture> Checker(Color a, Color b) {
    RgbaImage image;
    image.width = 8;
    image.height = 8;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Squares of 4 x 4 texels, so the picture is four quadrants: `a` at the top left and
            // bottom right, `b` in the other two.
            const Color& c = ((x / 4) + (y / 4)) % 2 == 0 ? a : b;
            for (float channel : {c.r, c.g, c.b, c.a}) {
                // Cuts off the fraction instead of rounding, so 0.5 becomes 127.
                image.pixels.push_back(static_cast<std::uint8_t>(channel * 255.0f));
            }
        }
    }
    return std::make_shared<const Texture>(std::move(image), "checker");
}

std::shared_ptr<const Texture> Plain(Color c) { return Checker(c, c); }

class ClippedPanel final : public IScreenDrawable {
public:
    int SortingOrder() const override { return 0; }
    void AppendDrawCommands(DrawList& list) override {
        // The quad covers x 0..30 and y 90..120, but the clip leaves only 5..15 by 100..110. The
        // sorting test picks one pixel inside the clip and one that is in the quad but outside the
        // clip.
        DrawCommand command = DrawList::Quad(nullptr, Rect(0, 90, 30, 30), Color(1, 1, 0, 1));
        command.clip = Rect(5, 100, 10, 10);
        list.Add(std::move(command));
    }
};

class RenderReferenceTest : public ::testing::Test {
protected:
    // `_backend` and `_system` are declared last, in this order, because the render system is
    // given all the others.
    RenderReferenceTest() : _backend(WIDTH, HEIGHT), _system(*_world, _screen, _drawables, _backend, _capture) {
        _screen.SetSize(WIDTH, HEIGHT);
        SceneObject& cameraObject = _world->CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.SetOrthographicSize(6.0f);  // 10 pixels per unit
        camera.SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1));
    }
    // Canvases leave the drawables list as they go, so the world ends before the list does.
    ~RenderReferenceTest() override { _world->Shutdown(); }

    SpriteRenderer& AddSprite(const std::string& name, std::shared_ptr<const Texture> texture, Vector3 at, int order) {
        SceneObject& object = _world->CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(Sprite::Create(std::move(texture), 2.0f));  // 8 pixels become 4 units
        renderer.SetSortingOrder(order);
        return renderer;
    }

    RgbaImage Render() {
        _system.RenderFrame();
        return *_backend.ReadPixels();
    }

    static std::array<int, 4> Pixel(const RgbaImage& image, int x, int yFromBottom) {
        // Image rows run from the top while the tests count y from the bottom, so y = 0 reads row
        // 119. The stride is WIDTH, so this fits only images of the fixture's own size, not the
        // doubled screenshot.
        const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(HEIGHT - 1 - yFromBottom) * WIDTH + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    void ExpectMatchesReference(const RgbaImage& image, const std::string& name) {
        std::filesystem::path reference = ReferencePath(name);
        const char* regenerate = std::getenv("DRESSUP_REGENERATE_REFERENCES");
        // Only the exact value 1 rewrites the picture. The new file is then read back and compared
        // like any other, so a regenerating run still checks that it can be decoded.
        if (regenerate != nullptr && std::string(regenerate) == "1") {
            ASSERT_TRUE(PngCodec::Save(image, reference));
        }
        std::ifstream file(reference, std::ios::binary);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(file) << "missing reference " << reference;
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::optional<RgbaImage> expected = PngCodec::Decode(bytes, reference.string());
        ASSERT_TRUE(expected);
        // The sizes must match before the loop, which uses one index for both pixel arrays.
        ASSERT_EQ(expected->width, image.width);
        ASSERT_EQ(expected->height, image.height);
        int differing = 0;
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            // Counts channel bytes, not pixels: a pixel that is off in three channels adds three
            // towards the limit of 20.
            differing += std::abs(int(image.pixels[i]) - int(expected->pixels[i])) > 3 ? 1 : 0;
        }
        // A few edge pixels may round differently; a misplaced sprite changes hundreds.
        EXPECT_LE(differing, 20) << "differs from " << reference;
    }

    std::unique_ptr<World> _world = World::CreateManual();
    Screen _screen;
    ScreenDrawables _drawables;
    ScreenCapture _capture;
    NullRenderBackend _backend;
    RenderSystem _system;
};

TEST_F(RenderReferenceTest, ASpriteFarLargerThanTheScreenIsDrawnWhole) {
    // A checker centred on the camera, scaled up well past the screen: every pixel away from the
    // centre lines shows its own quadrant's colour, whatever the scale (a torn quad swaps some).
    const std::array<int, 4> light = {255, 255, 255, 255};
    const std::array<int, 4> dark = {0, 0, 0, 255};
    SpriteRenderer& checker = AddSprite("Background", Checker(Color(1, 1, 1, 1), Color(0, 0, 0, 1)), {0, 0, 0}, 0);
    // Even the smallest scale covers the screen: 4 units times 5 is 200 pixels across and, with
    // the factor 1.5, 300 up.
    for (float scale : {5.0f, 9.3f, 20.0f, 47.5f}) {
        checker.GetTransform().SetLocalScale({scale, scale * 1.5f, 1.0f});
        RgbaImage image = Render();
        int wrong = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Leaves out a band of 5 pixels along each centre line, where the colours meet and
                // rounding may choose either side.
                if (std::abs(x - WIDTH / 2) < 3 || std::abs(y - HEIGHT / 2) < 3) {
                    continue;
                }
                bool left = x < WIDTH / 2;
                bool bottom = y < HEIGHT / 2;
                // Bottom left and top right are the quadrants where `left` equals `bottom`, and
                // both hold the checker's second colour, black.
                wrong += Pixel(image, x, y) != (left == bottom ? dark : light);
            }
        }
        EXPECT_EQ(wrong, 0) << "at scale " << scale;
    }
}

TEST_F(RenderReferenceTest, SpritesSortByOrderThenDepthWithTintsAndClipping) {
    // Centre of the screen is (80, 60); each sprite is 40 pixels square.
    AddSprite("Red", Plain(Color(1, 0, 0, 1)), {-3, 0, 0}, 0);
    AddSprite("GreenAbove", Plain(Color(0, 1, 0, 1)), {-1, 1, 0}, 1);    // higher order: on top of red
    AddSprite("BlueFarther", Plain(Color(0, 0, 1, 1)), {-4, -2, 5}, 0);  // same order, farther: under red
    SpriteRenderer& tinted = AddSprite("Tinted", Checker(Color(1, 1, 1, 1), Color(0, 0, 0, 1)), {4, 2, 0}, 0);
    tinted.SetColor(Color(1, 0.5f, 0, 0.5f));
    // This sprite and the next have the highest order, so they would cover anything beneath them
    // if they were drawn. Their centres, (80, 20) and (100, 20), are checked for the background
    // colour.
    AddSprite("Disabled", Plain(Color(1, 0, 1, 1)), {0, -4, 0}, 5).SetEnabled(false);
    AddSprite("Inactive", Plain(Color(1, 0, 1, 1)), {2, -4, 0}, 5).GetSceneObject().SetActive(false);
    ClippedPanel panel;
    _drawables.Add(panel);

    RgbaImage image = Render();

    // Red covers x 30..70 and y 40..80, green 50..90 both ways, so (60, 65) lies in both and the
    // higher order decides.
    EXPECT_EQ(Pixel(image, 60, 65), (std::array<int, 4>{0, 255, 0, 255})) << "green is drawn over red";
    EXPECT_EQ(Pixel(image, 40, 70), (std::array<int, 4>{255, 0, 0, 255})) << "red alone";
    // Blue covers 20..60 both ways and shares this pixel with red. The orders are equal, so depth
    // decides: blue is 15 units from the camera, red 10.
    EXPECT_EQ(Pixel(image, 45, 45), (std::array<int, 4>{255, 0, 0, 255})) << "red is drawn over farther blue";
    EXPECT_EQ(Pixel(image, 30, 30), (std::array<int, 4>{0, 0, 255, 255})) << "blue alone";
    EXPECT_EQ(Pixel(image, 80, 20), (std::array<int, 4>{51, 51, 51, 255})) << "disabled draws nothing";
    EXPECT_EQ(Pixel(image, 100, 20), (std::array<int, 4>{51, 51, 51, 255})) << "inactive draws nothing";
    EXPECT_EQ(Pixel(image, 10, 105), (std::array<int, 4>{255, 255, 0, 255})) << "inside the clip";
    EXPECT_EQ(Pixel(image, 2, 95), (std::array<int, 4>{51, 51, 51, 255})) << "outside the clip";
    std::array<int, 4> tint = Pixel(image, 125, 65);  // a white square of the checker at half alpha, orange tint
    // Half the tint plus half the background of 0.2: red 0.5 + 0.1 = 0.6, or 153; green 0.25 + 0.1
    // = 0.35, or 89; blue 0.1, or about 26.
    EXPECT_NEAR(tint[0], 153, 3);
    EXPECT_NEAR(tint[1], 89, 3);
    EXPECT_NEAR(tint[2], 26, 3);
    ExpectMatchesReference(image, "sprites_sorting_tints_clipping");
}

TEST_F(RenderReferenceTest, FilledImagesOnACanvasDrawOverTheWorld) {
    AddSprite("Behind", Plain(Color(0, 0, 1, 1)), {0, 0, 0}, 0);
    SceneObject& canvasObject = _world->CreateObject("Canvas");
    canvasObject.SetActive(false);  // the canvas gets its services before it wakes, as injection would
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>().Construct(_screen, _drawables);
    auto addFill = [this, &canvasObject](const std::string& name, Vector2 centre, FillMethod method, float amount) {
        SceneObject& object = _world->CreateObject(name, &canvasObject);
        auto& rect = object.AddComponent<RectTransform>();
        // Both anchors sit at the canvas's bottom left corner, so the anchored position is the
        // image's centre in screen pixels and the size delta is its full size.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetSizeDelta({40, 40});
        rect.SetAnchoredPosition(centre);
        auto& image = object.AddComponent<Image>();
        image.SetType(ImageType::Filled);
        image.SetFillMethod(method);
        image.SetFillAmount(amount);
        image.SetColor(Color(1, 1, 0, 1));
        return &image;
    };
    addFill("Horizontal", {30, 60}, FillMethod::Horizontal, 0.5f);
    addFill("Vertical", {80, 60}, FillMethod::Vertical, 0.25f);
    // Has no pixel check of its own; its shape is covered by the reference picture alone.
    addFill("Radial", {130, 60}, FillMethod::Radial360, 0.25f);
    // Woken only now, when the three images have their final type, method and amount, and before
    // the step and the render that follow.
    canvasObject.SetActive(true);
    _world->Step(0.016);

    RgbaImage image = Render();

    // The image spans x 10..50 and half of it is filled, so 10..30 is yellow. At x = 45 the
    // background shows, as the blue sprite only begins at 60.
    EXPECT_EQ(Pixel(image, 15, 60), (std::array<int, 4>{255, 255, 0, 255})) << "left half of the horizontal fill";
    EXPECT_EQ(Pixel(image, 45, 60), (std::array<int, 4>{51, 51, 51, 255})) << "right half stays empty";
    // This image lies exactly over the sprite, y 40..80, and a quarter of it fills 40..50. Hence
    // yellow at 45 and the sprite's blue at 75.
    EXPECT_EQ(Pixel(image, 80, 45), (std::array<int, 4>{255, 255, 0, 255})) << "bottom quarter of the vertical fill";
    EXPECT_EQ(Pixel(image, 80, 75), (std::array<int, 4>{0, 0, 255, 255})) << "the world sprite shows above it";
    ExpectMatchesReference(image, "filled_images_over_world");
}

TEST_F(RenderReferenceTest, ScreenshotIsWrittenAtItsMultiplierAndBadMultipliersAreRefused) {
    AddSprite("Red", Plain(Color(1, 0, 0, 1)), {0, 0, 0}, 0);
    dressup_test::TempDir folder;
    // The test does not create the "shots" folder, so the capture has to.
    std::filesystem::path path = folder.Path() / "shots" / "frame.png";
    ASSERT_TRUE(_capture.CaptureScreenshot(path, 2));
    // Zero and one past the maximum lie just outside the accepted range; both are refused at the
    // call, before any frame is rendered.
    EXPECT_FALSE(_capture.CaptureScreenshot(folder.Path() / "bad.png", 0));
    EXPECT_FALSE(_capture.CaptureScreenshot(folder.Path() / "bad.png", ScreenCapture::MAX_SUPER_SIZE + 1));
    // The screenshot was asked for beforehand; its file is looked for only once this frame has
    // been rendered.
    Render();
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::optional<RgbaImage> saved = PngCodec::Decode(bytes, path.string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, WIDTH * 2);
    EXPECT_EQ(saved->height, HEIGHT * 2);
    // Row 120 of 240 and column 160 of 320. The red byte alone is enough to tell the sprite from
    // the background, whose red is 51.
    EXPECT_EQ(saved->pixels[(static_cast<std::size_t>(HEIGHT) * WIDTH * 2 + WIDTH) * 4], 255) << "centre is red";
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "bad.png"));
    // No partly written file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
}

TEST_F(RenderReferenceTest, CameraConvertsBetweenScreenAndWorldAndTheHighestDepthWins) {
    Camera* first = Camera::Main(*_world);
    ASSERT_NE(first, nullptr);
    SceneObject& other = _world->CreateObject("Other");
    other.GetTransform().SetPosition({10, 0, -10});
    Camera& deeper = other.AddComponent<Camera>();
    deeper.SetDepth(1.0f);
    EXPECT_EQ(Camera::Main(*_world), &deeper);
    // A disabled camera no longer competes, so the choice falls back to the first one despite its
    // lower depth.
    deeper.SetEnabled(false);
    EXPECT_EQ(Camera::Main(*_world), first);

    Vector2 size(WIDTH, HEIGHT);
    // At 10 pixels per unit from the centre (80, 60), x is 80 + 20 = 100 and y is 60 - 30 = 30.
    Vector3 screen = first->WorldToScreenPoint({2, -3, 0}, size);
    EXPECT_FLOAT_EQ(screen.x, 100.0f);
    EXPECT_FLOAT_EQ(screen.y, 30.0f);
    // Takes the whole result back, including its z, so the conversion starts from the same depth
    // it ended with.
    Vector3 world = first->ScreenToWorldPoint(screen, size);
    EXPECT_FLOAT_EQ(world.x, 2.0f);
    EXPECT_FLOAT_EQ(world.y, -3.0f);
}

}  // namespace render_reference_test
