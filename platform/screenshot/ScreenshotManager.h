#pragma once
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Vector2Int.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/RgbaImage.h"
#include "platform/engine/render/Screen.h"
#include "platform/screenshot/PictureGallery.h"

class ScreenshotExporter;

// The scene's screenshot taker: Capture() takes the world as the camera sees it (no interface)
// after this frame's render and exports it as PNG into the picture gallery on a worker thread.
// Outcomes are announced from this component's Update, on the main thread.
class ScreenshotManager final : public Component {
    COMPONENT(ScreenshotManager, Component)

public:
    static constexpr std::chrono::milliseconds MANUAL_CLOCK_EXPORT_WAIT{10000};

    // Class-wide, so whichever popup is on screen hears the manager of any scene.
    static inline Event<Vector2Int> OnExportSucceeded;
    static inline Event<Vector2Int> OnExportFailed;
    // A small copy of a picture that was saved, raised just before its OnExportSucceeded.
    static inline Event<const RgbaImage&> OnPictureSaved;

    ScreenshotManager();
    ~ScreenshotManager() override;  // pictures already handed over are written first

    void Construct(RenderSystem& renderSystem, Screen& screen, PictureGallery& gallery);

    // Asks for this frame's world picture; the outcome is raised from a later Update.
    void Capture();
    // Captures whose outcome has not been raised yet.
    int PendingCount() const;
    // Blocks until the pictures handed to the worker are written (not yet announced).
    bool WaitForExports(std::chrono::milliseconds timeout) const;
    // "<prefix>_yyyyMMdd_HHmmss" in local time.
    static std::string BaseNameAt(std::string_view prefix, std::time_t when);

protected:
    void Update() override;
    void Reflect(FieldVisitor& fields) { (void)fields; }

private:
    void OnWorldPicture(std::optional<RgbaImage> picture, std::string baseName);
    void FailBeforeExport(std::string_view reason);
    void RaiseOutcomes();
    ScreenshotExporter& Exporter();

    RenderSystem* _renderSystem = nullptr;          // owned by the display, which outlives every scene
    Screen* _screen = nullptr;                      // likewise
    PictureGallery* _gallery = nullptr;             // owned by the container, likewise
    std::unique_ptr<ScreenshotExporter> _exporter;  // its worker starts on the first export
    int _awaitingPicture = 0;
    std::vector<Vector2Int> _failedBeforeExport;
};
