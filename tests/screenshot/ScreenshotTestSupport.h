/*
 * Gives the screenshot tests a complete headless world, a recorder for export events and helpers
 * that read the exported files back. RenderedWorld wires the screen, renderer, capture and gallery
 * into one resolver, and each step of its world draws a frame through the null backend. A test
 * adds a manager, asks for captures and calls StepUntilAnnounced, which alternates frames with
 * waits for the worker. The order of the members matters, since later ones are built from earlier
 * ones.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/IInstanceResolver.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/NullRenderBackend.h"
#include "platform/engine/render/PngCodec.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/screenshot/PictureGallery.h"
#include "platform/screenshot/ScreenshotManager.h"
#include "tests/support/BindingResolver.h"

namespace screenshot_test {

using Resolver = dressup_test::BindingResolver;

// Counts the class-wide export events while it lives.
class ExportEvents {
public:
    // The handlers hold this object's address, which is why copying is deleted and the destructor
    // must unsubscribe both.
    ExportEvents() {
        _success = ScreenshotManager::OnExportSucceeded.Subscribe([this](Vector2Int size) { succeeded.push_back(size); });
        _failure = ScreenshotManager::OnExportFailed.Subscribe([this](Vector2Int size) { failed.push_back(size); });
    }
    ExportEvents(const ExportEvents&) = delete;
    ExportEvents& operator=(const ExportEvents&) = delete;
    ~ExportEvents() {
        ScreenshotManager::OnExportSucceeded.Unsubscribe(_success);
        ScreenshotManager::OnExportFailed.Unsubscribe(_failure);
    }

    std::vector<Vector2Int> succeeded;
    std::vector<Vector2Int> failed;

private:
    int _success = 0;
    int _failure = 0;
};

// Every file in the folder, hidden ones too; none when it does not exist.
inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // With an error code the iterator becomes an end iterator when the folder can't be opened, so
    // the loop is skipped instead of throwing. Subfolders are listed but not entered, and the
    // order is unspecified.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        files.push_back(entry.path());
    }
    return files;
}

inline std::optional<RgbaImage> DecodeFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // can't be opened gives no bytes, which leaves the verdict to the decoder.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return PngCodec::Decode(bytes, file.string());
}

// A manual world drawn headless each frame at a small screen size, with a screenshot manager
// exporting into `gallery`.
class RenderedWorld {
public:
    // Members are initialised in the order they are declared, not as listed here; the world
    // already exists when the render system takes a reference to it.
    RenderedWorld(int width, int height, const std::filesystem::path& galleryFolder)
        : gallery(galleryFolder, "Orbel Dress Up"),
          backend(width, height),
          renderSystem(*world, screen, drawables, backend, capture) {
        screen.SetSize(width, height);
        resolver.Bind(screen);
        resolver.Bind(drawables);
        resolver.Bind(capture);
        resolver.Bind(renderSystem);
        resolver.Bind(gallery);
        world->SetInstanceResolver(&resolver);
        world->AddFrameListener(renderSystem);
    }
    RenderedWorld(const RenderedWorld&) = delete;
    RenderedWorld& operator=(const RenderedWorld&) = delete;
    ~RenderedWorld() {
        // Shutting down comes first, while the renderer, gallery and resolver still exist. The
        // listener must be removed here because renderSystem is the last member and so is
        // destroyed before the world.
        world->Shutdown();
        world->RemoveFrameListener(renderSystem);
    }

    ScreenshotManager& AddManager() { return world->CreateObject("ScreenshotManager").AddComponent<ScreenshotManager>(); }

    // Frames until the manager has announced everything asked of it (the worker is real).
    void StepUntilAnnounced(const ScreenshotManager& manager) {
        // Each round draws a frame and then gives the worker up to 50 milliseconds; the outcome is
        // announced by a later step. The 600 rounds limit the waiting to about 30 seconds, so a
        // stuck export fails the test instead of hanging it.
        for (int frame = 0; frame < 600 && manager.PendingCount() > 0; ++frame) {
            world->Step(1.0 / 60.0);
            manager.WaitForExports(std::chrono::milliseconds(50));
        }
        ASSERT_EQ(manager.PendingCount(), 0) << "the export never finished";
    }

    Screen screen;
    ScreenDrawables drawables;
    ScreenCapture capture;
    PictureGallery gallery;
    Resolver resolver;
    std::unique_ptr<World> world = World::CreateManual();
    NullRenderBackend backend;
    RenderSystem renderSystem;
};

}  // namespace screenshot_test
