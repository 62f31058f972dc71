/*
 * Turns a capture request into a saved picture and announces the result through class-wide events.
 * Capture asks the render system for the picture, OnWorldPicture passes it to the exporter, and
 * Update raises whatever has finished. Failures before the export are collected in a list of their
 * own and raised by the same route, so handlers are not called from within Capture. Construct has
 * to come before Capture, which otherwise records a failure.
 */
#include "platform/screenshot/ScreenshotManager.h"

#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screen.h"
#include "platform/screenshot/PictureGallery.h"
#include "platform/screenshot/ScreenshotExporter.h"

// The constructor and destructor are defined here because the header only forward declares
// ScreenshotExporter, and the unique_ptr needs the complete type to delete it.
ScreenshotManager::ScreenshotManager() = default;

ScreenshotManager::~ScreenshotManager() = default;

void ScreenshotManager::Construct(RenderSystem& renderSystem, Screen& screen, PictureGallery& gallery) {
    _renderSystem = &renderSystem;
    _screen = &screen;
    _gallery = &gallery;
}

// Two captures within the same second get the same base name; the exporter then tells the files
// apart by number.
std::string ScreenshotManager::BaseNameAt(std::string_view prefix, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    return std::string(prefix) + "_" + stamp;
}

void ScreenshotManager::Capture() {
    if (_renderSystem == nullptr || _gallery == nullptr) {
        FailBeforeExport("nothing to draw with (no render system or gallery was given)");
        return;
    }
    // The name is fixed now, so it carries the time of the request and not that of the picture's
    // arrival.
    std::string baseName = BaseNameAt(_gallery->NamePrefix(), std::time(nullptr));
    ++_awaitingPicture;
    // The picture arrives at this frame's render; by then this component may be gone.
    Ref<ScreenshotManager> self(this);
    _renderSystem->RequestWorldCapture([self, baseName](std::optional<RgbaImage> picture) {
        if (ScreenshotManager* manager = self.Get()) {
            manager->OnWorldPicture(std::move(picture), baseName);
        }
    });
}

void ScreenshotManager::OnWorldPicture(std::optional<RgbaImage> picture, std::string baseName) {
    // From here the capture is counted either in the failure list or by the exporter, so
    // PendingCount still includes it.
    --_awaitingPicture;
    if (!picture || picture->IsEmpty()) {
        FailBeforeExport("the world could not be drawn");
        return;
    }
    Exporter().Export(std::move(*picture), _gallery->Folder(), std::move(baseName));
}

void ScreenshotManager::FailBeforeExport(std::string_view reason) {
    Log::Error("ScreenshotManager on '" + GetSceneObject().Path() + "': no screenshot taken: " + std::string(reason));
    // No picture exists to measure, so the screen's size stands in for the resolution, or a
    // default Vector2Int without a screen.
    _failedBeforeExport.push_back(_screen != nullptr ? Vector2Int(_screen->Width(), _screen->Height()) : Vector2Int());
}

ScreenshotExporter& ScreenshotManager::Exporter() {
    if (_exporter == nullptr) {
        _exporter = std::make_unique<ScreenshotExporter>();
    }
    return *_exporter;
}

int ScreenshotManager::PendingCount() const {
    int exporting = _exporter != nullptr ? _exporter->PendingCount() : 0;
    return _awaitingPicture + static_cast<int>(_failedBeforeExport.size()) + exporting;
}

bool ScreenshotManager::WaitForExports(std::chrono::milliseconds timeout) const {
    // Without an exporter nothing was ever handed over. A capture still waiting for its picture is
    // not covered by this wait.
    return _exporter == nullptr || _exporter->WaitUntilFinished(timeout);
}

void ScreenshotManager::Update() {
    // A run on a manual clock repeats exactly: the export's outcome comes the frame after the
    // picture however long writing it takes on this machine.
    if (!GetWorld().IsRealTime() && _exporter != nullptr && _exporter->PendingCount() > 0) {
        // The wait is bounded: if 10000 ms pass first, the frame goes on and the outcome is raised
        // from a later Update.
        _exporter->WaitUntilFinished(MANUAL_CLOCK_EXPORT_WAIT);
    }
    RaiseOutcomes();
}

void ScreenshotManager::RaiseOutcomes() {
    // Handlers may capture again or destroy this object; the lists are taken out first.
    std::vector<Vector2Int> failed;
    // The loops below use only the local lists and static events, not members, so they do not
    // depend on this object still existing. A failure recorded by a handler lands in the emptied
    // list and waits for the next Update.
    failed.swap(_failedBeforeExport);
    std::vector<ExportOutcome> finished = _exporter != nullptr ? _exporter->TakeFinished() : std::vector<ExportOutcome>();
    for (const Vector2Int& resolution : failed) {
        OnExportFailed.Invoke(resolution);
    }
    for (const ExportOutcome& outcome : finished) {
        if (outcome.succeeded && !outcome.thumbnail.IsEmpty()) {
            OnPictureSaved.Invoke(outcome.thumbnail);
        }
        (outcome.succeeded ? OnExportSucceeded : OnExportFailed).Invoke(outcome.resolution);
    }
}
