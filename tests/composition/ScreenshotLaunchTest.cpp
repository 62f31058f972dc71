/*
 * Checks the screenshot options twice: as parsed values, and as behaviour of a started game. The
 * second test follows the options into the gallery, the Android bridge and the localization terms,
 * then takes a real capture and reads the exported file back. The export is finished by stepping
 * the world and waiting on the manager in turn, so the result can be checked only after that loop.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "composition/GameApp.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/screenshot/PictureGallery.h"
#include "platform/screenshot/ScreenshotManager.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/screenshot/ScreenshotTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace screenshot_launch_test {

// The exit code is dropped here, so a refused command line shows only as an empty optional.
std::optional<LaunchOptions> Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "dressup");
    int exitCode = 0;
    return LaunchOptions::Parse(static_cast<int>(args.size()), args.data(), exitCode);
}

TEST(ScreenshotLaunch, GalleryAndAndroidOptionsParseWithTheirDefaults) {
    std::optional<LaunchOptions> defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->galleryDir, "");
    EXPECT_EQ(defaults->androidSdk, 33);
    EXPECT_FALSE(defaults->grantStorage);

    // The flag for storage takes no value; its presence alone turns it on.
    std::optional<LaunchOptions> given = Parse({"--gallery-dir", "/tmp/shots", "--android-sdk", "30", "--grant-storage"});
    ASSERT_TRUE(given);
    EXPECT_EQ(given->galleryDir, "/tmp/shots");
    EXPECT_EQ(given->androidSdk, 30);
    EXPECT_TRUE(given->grantStorage);
}

// The app's own services take a capture of a running game into the given gallery folder.
TEST(ScreenshotLaunch, AHeadlessRunExportsIntoTheProductFolderOfTheGivenGallery) {
    TempDir temp;
    LogCapture log;
    LaunchOptions options = HeadlessOptions(temp.Path());
    options.galleryDir = (temp.Path() / "gallery").string();
    // This differs from the default of 33, so reading 30 back from the bridge proves that the
    // option arrived.
    options.androidSdk = 30;
    options.grantStorage = true;
    GameApp app(options);
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(app.Container().Resolve<PictureGallery>().Folder(), temp.Path() / "gallery/Orbel Dress Up");
    auto& android = app.Container().Resolve<AndroidBridge>();
    EXPECT_EQ(android.GetStaticIntField(AndroidBridge::BUILD_VERSION_CLASS, AndroidBridge::SDK_INT_FIELD), 30);
    EXPECT_TRUE(android.HasUserAuthorizedPermission(AndroidBridge::WRITE_EXTERNAL_STORAGE));
    auto& localization = app.Container().Resolve<LocalizationManager>();
    EXPECT_TRUE(localization.HasTerm("ScreenSuccessed")) << "the popup's texts ship with the game";
    EXPECT_TRUE(localization.HasTerm("ScreenFailed"));

    screenshot_test::ExportEvents events;
    World& world = app.GetWorld();
    auto& manager = world.CreateObject("ScreenshotManager").AddComponent<ScreenshotManager>();
    manager.Capture();
    // Each round advances one frame and then gives the export 50 ms of real time. The limit of 600
    // frames, 10 seconds of game time, makes a stuck export fail the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 600 && manager.PendingCount() > 0; ++frame) {
        world.Step(1.0 / 60.0);
        manager.WaitForExports(std::chrono::milliseconds(50));
    }

    // The size is asserted because the next line reads the first element.
    ASSERT_EQ(events.succeeded.size(), 1u);
    EXPECT_EQ(events.succeeded[0], Vector2Int(options.windowWidth, options.windowHeight));
    std::vector<std::filesystem::path> files = screenshot_test::FilesIn(temp.Path() / "gallery/Orbel Dress Up");
    // Exactly one file also means that the export left no partial or duplicate picture in the
    // folder.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(screenshot_test::DecodeFile(files[0]));
    // The app is stopped before the errors are read, so those logged during shutdown count as
    // well.
    app.Stop();
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace screenshot_launch_test
