/*
 * Exercises screenshot export while pictures are written on worker threads. The first two tests
 * drive exporters directly with pictures built by Filled and then decode the PNG files found on
 * disk; the third goes through a ScreenshotManager in a rendered world and watches which thread
 * the success event arrives on. In the first and third tests the picture size serves as an
 * identity mark, so a lost, swapped or overwritten picture shows up as a wrong width, height or
 * count.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/screenshot/ScreenshotExporter.h"
#include "tests/screenshot/ScreenshotTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace screenshot_exporter_thread_test {

using screenshot_test::DecodeFile;
using screenshot_test::FilesIn;

// Alpha gets the shade too, since one value fills all four channels. The cast comes first so that
// the byte count is computed in size_t: 4 by 3 pixels give 48 bytes.
RgbaImage Filled(int width, int height, std::uint8_t shade) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4, shade);
    return image;
}

// Polls, because outcomes turn up in batches of varying size while the worker runs. After 60
// seconds it gives up and returns what it has, so a caller must check the size before indexing.
std::vector<ExportOutcome> TakeAll(ScreenshotExporter& exporter, std::size_t expected) {
    std::vector<ExportOutcome> all;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (all.size() < expected && std::chrono::steady_clock::now() < deadline) {
        for (ExportOutcome& outcome : exporter.TakeFinished()) {
            all.push_back(std::move(outcome));
        }
        std::this_thread::yield();
    }
    return all;
}

// Two workers at once, the same folder and the same name: every picture keeps its own file.
TEST(ScreenshotExporterThread, ConcurrentExportsOfOneNameEachGetTheirOwnFileInOrder) {
    TempDir temp;
    LogCapture log;
    constexpr int PER_EXPORTER = 12;
    ScreenshotExporter first;
    ScreenshotExporter second;
    for (int i = 0; i < PER_EXPORTER; ++i) {
        // Widths run from 4 to 15 and the heights are 3 and 5, so each of the 24 pictures has a
        // size of its own.
        first.Export(Filled(4 + i, 3, 10), temp.Path(), "Orbel_20240131_154502");
        second.Export(Filled(4 + i, 5, 200), temp.Path(), "Orbel_20240131_154502");
    }
    std::vector<ExportOutcome> fromFirst = TakeAll(first, PER_EXPORTER);
    std::vector<ExportOutcome> fromSecond = TakeAll(second, PER_EXPORTER);

    ASSERT_EQ(fromFirst.size(), static_cast<std::size_t>(PER_EXPORTER));
    ASSERT_EQ(fromSecond.size(), static_cast<std::size_t>(PER_EXPORTER));
    std::set<std::filesystem::path> files;
    for (int i = 0; i < PER_EXPORTER; ++i) {
        for (const auto& [outcome, height] : {std::pair{fromFirst[i], 3}, std::pair{fromSecond[i], 5}}) {
            ASSERT_TRUE(outcome.succeeded);
            EXPECT_EQ(outcome.resolution, Vector2Int(4 + i, height)) << "outcomes keep the order of hand-over";
            std::optional<RgbaImage> decoded = DecodeFile(outcome.file);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->width, 4 + i);
            EXPECT_EQ(decoded->height, height) << "no picture overwrote another";
            files.insert(outcome.file);
        }
    }
    EXPECT_EQ(files.size(), static_cast<std::size_t>(2 * PER_EXPORTER));
    EXPECT_EQ(FilesIn(temp.Path()).size(), static_cast<std::size_t>(2 * PER_EXPORTER)) << "no temporary file is left";
    EXPECT_EQ(first.PendingCount(), 0);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(ScreenshotExporterThread, DestroyingTheExporterFinishesWhatWasHandedOver) {
    TempDir temp;
    {
        // The inner scope ends the exporter before the folder is read. No outcome is taken here,
        // so the destructor alone must see the eight queued exports through.
        ScreenshotExporter exporter;
        for (int i = 0; i < 8; ++i) {
            exporter.Export(Filled(64, 64, static_cast<std::uint8_t>(i)), temp.Path() / "Orbel", "Orbel_1");
        }
    }
    std::vector<std::filesystem::path> files = FilesIn(temp.Path() / "Orbel");
    EXPECT_EQ(files.size(), 8u);
    for (const auto& file : files) {
        EXPECT_EQ(file.extension(), ".png") << file;
        EXPECT_TRUE(DecodeFile(file)) << file;
    }
}

// Captures every frame while the worker writes: each outcome is raised once, on the main thread.
TEST(ScreenshotExporterThread, OutcomesOfAManagerAreRaisedOnTheMainThreadOnly) {
    TempDir gallery;
    LogCapture log;
    screenshot_test::RenderedWorld scene(32, 24, gallery.Path() / "Orbel");
    SceneObject& cameraObject = scene.world->CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>();
    std::thread::id mainThread = std::this_thread::get_id();
    int raisedElsewhere = 0;
    int succeeded = 0;
    // The handler refers to locals of this test while the event belongs to the class, so it must
    // be unsubscribed before they go. A failed assertion inside StepUntilAnnounced leaves only
    // that helper, so the Unsubscribe after it still runs.
    int token = ScreenshotManager::OnExportSucceeded.Subscribe([&](Vector2Int size) {
        raisedElsewhere += std::this_thread::get_id() == mainThread ? 0 : 1;
        succeeded += size == Vector2Int(32, 24) ? 1 : 0;
    });
    ScreenshotManager& manager = scene.AddManager();
    constexpr int CAPTURES = 10;
    // Each frame asks for one capture and moves on without waiting for its file, so exports can
    // overlap later captures.
    for (int i = 0; i < CAPTURES; ++i) {
        manager.Capture();
        scene.world->Step(1.0 / 60.0);
    }
    scene.StepUntilAnnounced(manager);
    ScreenshotManager::OnExportSucceeded.Unsubscribe(token);

    EXPECT_EQ(succeeded, CAPTURES);
    EXPECT_EQ(raisedElsewhere, 0);
    EXPECT_EQ(FilesIn(scene.gallery.Folder()).size(), static_cast<std::size_t>(CAPTURES));
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace screenshot_exporter_thread_test
