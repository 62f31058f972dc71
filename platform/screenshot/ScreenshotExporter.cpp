#include "platform/screenshot/ScreenshotExporter.h"

#include <optional>
#include <string_view>
#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/PngEncoder.h"
#include "platform/engine/services/AtomicFileWriter.h"
#include "platform/json/Utf8.h"

namespace {

void LogFailure(const std::filesystem::path& folder, const std::string& baseName, const std::string& reason) {
    Log::Error("Screenshot export of '" + Utf8::Printable(baseName) + "' into '" + folder.string() + "' failed: " + reason);
}

std::string CandidateName(const std::string& baseName, int attempt) {
    return attempt == 1 ? baseName + ".png" : baseName + "_" + std::to_string(attempt) + ".png";
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos &&
           name != "." && name != "..";
}

}  // namespace

ScreenshotExporter::ScreenshotExporter() : _worker([this]() { Run(); }) {}

ScreenshotExporter::~ScreenshotExporter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _worker.join();
}

void ScreenshotExporter::Export(RgbaImage image, std::filesystem::path folder, std::string baseName) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(image), std::move(folder), std::move(baseName)});
    }
    _changed.notify_all();
}

std::vector<ExportOutcome> ScreenshotExporter::TakeFinished() {
    std::vector<ExportOutcome> finished;
    std::lock_guard lock(_mutex);
    finished.swap(_finished);
    return finished;
}

int ScreenshotExporter::PendingCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_jobs.size() + _finished.size()) + _running;
}

bool ScreenshotExporter::WaitUntilFinished(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [this]() { return _jobs.empty() && _running == 0; });
}

void ScreenshotExporter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this]() { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) {
            return;  // stopping, and everything handed over is written
        }
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        ++_running;
        // The main thread may queue and take outcomes while this picture is written.
        lock.unlock();
        ExportOutcome outcome = WritePicture(job.image, job.folder, job.baseName);
        lock.lock();
        --_running;
        _finished.push_back(std::move(outcome));
        _changed.notify_all();
    }
}

ExportOutcome ScreenshotExporter::WritePicture(const RgbaImage& image, const std::filesystem::path& folder,
                                               const std::string& baseName) {
    ExportOutcome outcome;
    outcome.resolution = Vector2Int(image.width, image.height);
    if (!IsPlainName(baseName)) {
        LogFailure(folder, baseName, "the name is not one plain file name");
        return outcome;
    }
    if (folder.empty()) {
        LogFailure(folder, baseName, "no pictures folder is known (no HOME, no XDG_PICTURES_DIR, no gallery folder given)");
        return outcome;
    }
    std::optional<std::vector<std::uint8_t>> bytes = PngEncoder::Encode(image);
    if (!bytes) {
        LogFailure(folder, baseName, "the picture is empty or could not be compressed");
        return outcome;
    }
    std::string reason;
    std::optional<std::filesystem::path> file = AtomicFileWriter::CreateNew(
        folder, [&baseName](int attempt) { return CandidateName(baseName, attempt); }, MAX_NAME_ATTEMPTS,
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), reason);
    if (!file) {
        LogFailure(folder, baseName, reason);
        return outcome;
    }
    outcome.succeeded = true;
    outcome.file = *file;
    Log::Info("Screenshot exported to " + file->string());
    return outcome;
}
