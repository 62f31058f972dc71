/*
 * Writes pictures as PNG files on one worker thread and hands the results back for collection.
 * Export queues a job, Run takes it out and calls WritePicture without holding the lock, and the
 * outcome waits in _finished until TakeFinished swaps it out. The queue, the outcomes, the running
 * count and the stop flag are shared under _mutex, and the single condition variable signals new
 * work, finished work and stopping alike. WritePicture and Thumbnail use none of that state, so
 * they can also be called directly.
 */
#include "platform/screenshot/ScreenshotExporter.h"

#include <algorithm>
#include <cstdint>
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

// The first attempt has no number and the second starts at 2: "shot.png", "shot_2.png",
// "shot_3.png".
std::string CandidateName(const std::string& baseName, int attempt) {
    return attempt == 1 ? baseName + ".png" : baseName + "_" + std::to_string(attempt) + ".png";
}

// The name is later joined to a folder, so a separator, "." or ".." would lead to another place
// than a file directly inside it.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos && name != "." &&
           name != "..";
}

}  // namespace

RgbaImage ScreenshotExporter::Thumbnail(const RgbaImage& image, int longestSide) {
    // The byte count must match four bytes per pixel, because the loops below index the buffer
    // from width and height alone.
    if (image.IsEmpty() || longestSide <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        return {};
    }
    int longest = std::max(image.width, image.height);
    if (longest <= longestSide) {
        return image;
    }
    RgbaImage small;
    // Both sides shrink by the same ratio: 1920 x 1080 with a longest side of 256 gives 256 x 144.
    // The minimum of 1 matters for very thin pictures, where 4000 x 10 would come out with a
    // height of 0.
    small.width = std::max(1, image.width * longestSide / longest);
    small.height = std::max(1, image.height * longestSide / longest);
    small.pixels.resize(static_cast<std::size_t>(small.width) * static_cast<std::size_t>(small.height) * 4);
    for (int y = 0; y < small.height; ++y) {
        // Each target row covers the source rows from y0 up to but not including y1, and the next
        // row starts where this one ends. From 1080 to 144 rows, row 0 covers 0 to 6 and row 1
        // covers 7 to 14, so block sizes may differ by one. Columns work the same way.
        int y0 = y * image.height / small.height;
        int y1 = std::max(y0 + 1, (y + 1) * image.height / small.height);
        for (int x = 0; x < small.width; ++x) {
            int x0 = x * image.width / small.width;
            int x1 = std::max(x0 + 1, (x + 1) * image.width / small.width);
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = image.pixels.data() + (static_cast<std::size_t>(sy) * image.width + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, row += 4) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += row[c];
                    }
                }
            }
            // Never zero, since both ranges hold at least one pixel.
            auto count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            std::uint8_t* out = small.pixels.data() + (static_cast<std::size_t>(y) * small.width + x) * 4;
            for (int c = 0; c < 4; ++c) {
                // Adding half the count rounds to the nearest value instead of down: a sum of 10
                // over 4 pixels gives 12 / 4 = 3.
                out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return small;
}

ScreenshotExporter::ScreenshotExporter() : _worker([this]() { Run(); }) {}

ScreenshotExporter::~ScreenshotExporter() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so the worker cannot check its condition, miss the change and then
        // sleep through the notification.
        _stopping = true;
    }
    _changed.notify_all();
    // Blocks until the queue is drained, because Run returns only once no job is left.
    _worker.join();
}

void ScreenshotExporter::Export(RgbaImage image, std::filesystem::path folder, std::string baseName) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(image), std::move(folder), std::move(baseName)});
    }
    // Callers of WaitUntilFinished sleep on the same condition variable, so waking just one thread
    // could miss the worker.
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
    // Queued, being written and finished but not taken; a picture counts in exactly one of these
    // at a time.
    return static_cast<int>(_jobs.size() + _finished.size()) + _running;
}

bool ScreenshotExporter::WaitUntilFinished(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_mutex);
    // Outcomes not yet taken do not hold this up. The result is the condition's value when the
    // wait ends, so it is false only if work remains at the timeout.
    return _changed.wait_for(lock, timeout, [this]() { return _jobs.empty() && _running == 0; });
}

void ScreenshotExporter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this]() { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) {
            return;  // stopping, and everything handed over is written
        }
        // The job is moved out of the queue before unlocking, so later calls to Export cannot
        // disturb it.
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        ++_running;
        // The main thread may queue and take outcomes while this picture is written.
        lock.unlock();
        ExportOutcome outcome = WritePicture(job.image, job.folder, job.baseName);
        lock.lock();
        // The count falls and the outcome is added under one lock, so PendingCount never sees the
        // picture missing in between.
        --_running;
        _finished.push_back(std::move(outcome));
        _changed.notify_all();
    }
}

ExportOutcome ScreenshotExporter::WritePicture(const RgbaImage& image, const std::filesystem::path& folder,
                                               const std::string& baseName) {
    ExportOutcome outcome;
    // Filled in before the checks, so a failed outcome carries the resolution too.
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
    // The names come from a function of the attempt number, so a taken name leads to the next
    // candidate without encoding again. The view below refers to the encoded bytes without copying
    // them; they live until this method returns.
    std::optional<std::filesystem::path> file = AtomicFileWriter::CreateNew(
        folder, [&baseName](int attempt) { return CandidateName(baseName, attempt); }, MAX_NAME_ATTEMPTS,
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), reason);
    if (!file) {
        LogFailure(folder, baseName, reason);
        return outcome;
    }
    outcome.succeeded = true;
    outcome.file = *file;
    // Made only once the file exists, and on the thread that wrote it, which for queued pictures
    // is the worker.
    outcome.thumbnail = Thumbnail(image, THUMBNAIL_SIDE);
    Log::Info("Screenshot exported to " + file->string());
    return outcome;
}
