#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/render/RgbaImage.h"
#include "platform/screenshot/ExportOutcome.h"

// Encodes and writes pictures on its own worker thread, one at a time in the order given. The
// worker sees only the pictures and folders handed to it; outcomes wait until the owner's thread
// takes them. A picture is written under a temporary name and renamed to a name no other file
// has, so a failed export (no folder, no space, no permission) leaves nothing behind.
class ScreenshotExporter final {
public:
    static constexpr int MAX_NAME_ATTEMPTS = 1000;
    static constexpr int THUMBNAIL_SIDE = 256;

    ScreenshotExporter();
    ScreenshotExporter(const ScreenshotExporter&) = delete;
    ScreenshotExporter& operator=(const ScreenshotExporter&) = delete;
    // Finishes the pictures already handed over, then stops the worker.
    ~ScreenshotExporter();

    // Queues `image` for folder/baseName.png (or baseName_2.png and on when that exists).
    void Export(RgbaImage image, std::filesystem::path folder, std::string baseName);
    // The outcomes finished since the last call, in the order the pictures were handed over.
    std::vector<ExportOutcome> TakeFinished();
    // Handed over and not yet taken.
    int PendingCount() const;
    // Blocks until every picture handed over has finished (taken or not); false on timeout.
    bool WaitUntilFinished(std::chrono::milliseconds timeout) const;

    // The whole export, on the calling thread; failures are logged with the folder and the reason.
    static ExportOutcome WritePicture(const RgbaImage& image, const std::filesystem::path& folder, const std::string& baseName);

    // `image` shrunk so its longer side is at most `longestSide`, each pixel the average of the
    // pixels it covers; a smaller picture is copied as it is.
    static RgbaImage Thumbnail(const RgbaImage& image, int longestSide);

private:
    struct Job {
        RgbaImage image;
        std::filesystem::path folder;
        std::string baseName;
    };

    void Run();

    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::deque<Job> _jobs;
    std::vector<ExportOutcome> _finished;
    int _running = 0;
    bool _stopping = false;
    std::thread _worker;  // last, so it starts after everything it uses exists
};
