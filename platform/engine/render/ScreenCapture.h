#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/render/RgbaImage.h"

class IRenderBackend;

// Saves the frame as a PNG file, `superSize` times its size in each direction (1..MAX_SUPER_SIZE).
// Requests are served by the render system once the frame is drawn and before it is shown.
class ScreenCapture final {
public:
    static constexpr int MAX_SUPER_SIZE = 8;

    // Told whether the picture was written, once it has been tried.
    using Done = std::function<void(bool written)>;

    // False (logged) when the multiplier is out of range; otherwise written after this frame's render.
    bool CaptureScreenshot(const std::filesystem::path& path, int superSize = 1, Done onDone = nullptr);
    bool HasPending() const { return !_pending.empty(); }
    // Writes every pending request from what `backend` drew; answers how many were written.
    int ServePending(IRenderBackend& backend);
    // Captures what the backend drew last, now (headless backends keep their pixels).
    static bool CaptureNow(IRenderBackend& backend, const std::filesystem::path& path, int superSize = 1);
    // Each pixel repeated `factor` times in both directions.
    static RgbaImage Enlarge(const RgbaImage& image, int factor);

private:
    struct Request {
        std::filesystem::path path;
        int superSize;
        Done onDone;
    };
    std::vector<Request> _pending;
};
