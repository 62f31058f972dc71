/*
 * Checks a screenshot from the request to the file and the event that reports it. The fixture
 * builds a small scene whose colours tell the world, the background and the interface apart; a
 * test adds a manager, calls Capture, and steps frames so that the picture is drawn, exported and
 * announced. The manager has to be added before Capture, and outcomes are read from the fixture's
 * event recorder only after stepping. The failure tests block the folder, destroy the manager
 * early or take its services away.
 */
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <fstream>
#include <regex>

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/screenshot/ScreenshotTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace screenshot_manager_test {

using screenshot_test::DecodeFile;
using screenshot_test::ExportEvents;
using screenshot_test::FilesIn;
using screenshot_test::RenderedWorld;

constexpr int WIDTH = 80;
constexpr int HEIGHT = 60;
constexpr std::array<int, 3> RED{255, 0, 0};
constexpr std::array<int, 3> GREEN{0, 255, 0};
constexpr std::array<int, 3> BLUE{0, 0, 255};

// Image rows are stored top first, while the scene's coordinates count y from the bottom, hence
// the flip. In an 80 by 60 picture, x 5 and y 5 lie in row 54, at byte (54 * 80 + 5) * 4 = 17300.
// Alpha is dropped, and the coordinates must lie inside the picture.
std::array<int, 3> Pixel(const RgbaImage& image, int x, int yFromBottom) {
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(image.height - 1 - yFromBottom) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// An opaque 8 by 8 texture of one colour, so sampling anywhere inside it gives the same exact
// value and the tests can compare pixels without a tolerance.
std::shared_ptr<const Texture> Plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RgbaImage image;
    image.width = 8;
    image.height = 8;
    for (int i = 0; i < 64; ++i) {
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    }
    return std::make_shared<const Texture>(std::move(image), "plain");
}

// A blue world with a red doll-sized sprite on its left (x 20..60), under a canvas whose green
// panel (x 55..75, y 20..40) covers part of the sprite and part of the background.
class ScreenshotManagerTest : public ::testing::Test {
protected:
    ScreenshotManagerTest() : scene(WIDTH, HEIGHT, gallery.Path() / "Orbel Dress Up") {
        SceneObject& cameraObject = scene.world->CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = cameraObject.AddComponent<Camera>();
        // The size is half the visible height: 60 pixels over 6 units.
        camera.SetOrthographicSize(3.0f);  // 10 pixels per unit
        camera.SetBackgroundColor(Color(0, 0, 1, 1));

        SceneObject& doll = scene.world->CreateObject("Doll");
        doll.GetTransform().SetPosition({0, 0, 0});
        // At 2 texture pixels per unit the 8 pixel sprite is 4 units wide, which is 40 screen
        // pixels around the centre at x 40, hence 20..60; vertically it covers 10..50.
        doll.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(Plain(255, 0, 0), 2.0f));

        SceneObject& canvasObject = scene.world->CreateObject("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        SceneObject& panel = scene.world->CreateObject("Panel", &canvasObject);
        auto& rect = panel.AddComponent<RectTransform>();
        // Both anchors sit at the bottom left corner, so the size and position below are plain
        // screen pixels: 20 wide around x 65 gives 55..75.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetSizeDelta({20, 20});
        rect.SetAnchoredPosition({65, 30});
        panel.AddComponent<Image>().SetColor(Color(0, 1, 0, 1));
    }

    // Declared before the scene because the scene's constructor takes its path from here, and
    // destroyed after it, so the folder outlives the exports. This is the parent folder;
    // scene.gallery is the picture gallery inside it.
    TempDir gallery;
    RenderedWorld scene;
    ExportEvents events;
};

TEST_F(ScreenshotManagerTest, ExportsTheWorldWithoutTheInterfaceAtTheScreenResolution) {
    LogCapture log;
    ScreenshotManager& manager = scene.AddManager();
    // Taken before the capture so that it is a lower bound for the time in the file name.
    std::time_t before = std::time(nullptr);
    manager.Capture();
    EXPECT_TRUE(events.succeeded.empty()) << "the outcome is announced later, from Update";
    scene.StepUntilAnnounced(manager);

    ASSERT_EQ(events.succeeded.size(), 1u);
    EXPECT_TRUE(events.failed.empty());
    EXPECT_EQ(events.succeeded[0], Vector2Int(WIDTH, HEIGHT));
    std::vector<std::filesystem::path> files = FilesIn(scene.gallery.Folder());
    ASSERT_EQ(files.size(), 1u);
    std::string name = files[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("Orbel Dress Up_\\d{8}_\\d{6}\\.png"))) << name;
    // Text order matches time order because the date and time have a fixed number of digits.
    // Within the same second the name is still greater, since it goes on with the extension.
    EXPECT_GE(name, ScreenshotManager::BaseNameAt("Orbel Dress Up", before));

    std::optional<RgbaImage> picture = DecodeFile(files[0]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, WIDTH);
    EXPECT_EQ(picture->height, HEIGHT);
    // The four points cover the cases: sprite alone, sprite under the panel, background under the
    // panel, and bare background.
    EXPECT_EQ(Pixel(*picture, 30, 30), RED) << "the doll";
    EXPECT_EQ(Pixel(*picture, 57, 30), RED) << "the doll where the panel covers it on screen";
    EXPECT_EQ(Pixel(*picture, 70, 30), BLUE) << "the background where the panel is on screen";
    EXPECT_EQ(Pixel(*picture, 5, 5), BLUE);

    // Reads the drawn frame at the same two panel points, which proves that the panel was really
    // on screen and that the picture left it out.
    std::optional<RgbaImage> frame = scene.backend.ReadPixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(Pixel(*frame, 57, 30), GREEN) << "the frame itself still shows the interface";
    EXPECT_EQ(Pixel(*frame, 70, 30), GREEN);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ScreenshotManagerTest, AnUnwritableGalleryRaisesTheFailureWithTheResolution) {
    // A regular file takes the path of the gallery folder, so the folder can't be created and the
    // export has to fail.
    std::ofstream(gallery.Path() / "Orbel Dress Up") << "not a folder";
    LogCapture log;
    ScreenshotManager& manager = scene.AddManager();
    manager.Capture();
    scene.StepUntilAnnounced(manager);

    EXPECT_TRUE(events.succeeded.empty());
    ASSERT_EQ(events.failed.size(), 1u);
    EXPECT_EQ(events.failed[0], Vector2Int(WIDTH, HEIGHT));
    EXPECT_EQ(FilesIn(gallery.Path()).size(), 1u) << "only the file that was in the way";
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(ScreenshotManagerTest, AManagerDestroyedBeforeTheFrameIsDrawnExportsNothing) {
    ScreenshotManager& manager = scene.AddManager();
    manager.Capture();
    // The request is still waiting for a frame at this point. The steps that follow give a
    // leftover request the chance to be drawn, which would show as a pending capture, an event or
    // a file.
    scene.world->Destroy(manager.GetSceneObject());
    for (int i = 0; i < 3; ++i) {
        scene.world->Step(1.0 / 60.0);
    }
    EXPECT_FALSE(scene.renderSystem.HasPendingWorldCaptures());
    EXPECT_TRUE(events.succeeded.empty());
    EXPECT_TRUE(events.failed.empty());
    EXPECT_TRUE(FilesIn(scene.gallery.Folder()).empty());
}

TEST_F(ScreenshotManagerTest, WithoutItsServicesACaptureFailsOnTheNextUpdate) {
    LogCapture log;
    // Must come before the manager is added, so that it starts with no resolver to get its
    // services from.
    scene.world->SetInstanceResolver(nullptr);
    ScreenshotManager& manager = scene.AddManager();
    manager.Capture();
    // Even a capture that can't start is not reported from inside Capture; the failure waits for
    // the next step, as a success does.
    EXPECT_TRUE(events.failed.empty());
    scene.world->Step(1.0 / 60.0);
    EXPECT_EQ(events.failed.size(), 1u);
    EXPECT_TRUE(log.Contains("no screenshot taken"));
}

}  // namespace screenshot_manager_test
