/*
 * Queues screenshot requests and writes them as PNG files once a frame can be read back.
 * CaptureScreenshot only checks and stores a request; ServePending later passes each one to
 * CaptureNow, which reads the backend's pixels, enlarges them if asked and saves them.
 */
#include "platform/engine/render/ScreenCapture.h"

#include <cstring>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/IRenderBackend.h"
#include "platform/engine/render/PngCodec.h"

namespace {

bool ValidSuperSize(const std::filesystem::path& path, int superSize) {
    if (superSize < 1 || superSize > ScreenCapture::MAX_SUPER_SIZE) {
        Log::Error("Screenshot '" + path.string() + "' not taken: size multiplier " + std::to_string(superSize) +
                   " is outside 1.." + std::to_string(ScreenCapture::MAX_SUPER_SIZE));
        return false;
    }
    return true;
}

}  // namespace

// When this returns false nothing was queued, so onDone will not be called.
bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path, int superSize, Done onDone) {
    if (!ValidSuperSize(path, superSize)) {
        return false;
    }
    _pending.push_back({path, superSize, std::move(onDone)});
    return true;
}

int ScreenCapture::ServePending(IRenderBackend& backend) {
    std::vector<Request> requests;
    // Emptying the queue first lets onDone ask for another screenshot without disturbing this
    // loop; the new request waits for the next call.
    requests.swap(_pending);
    int written = 0;
    for (const Request& request : requests) {
        bool saved = CaptureNow(backend, request.path, request.superSize);
        written += saved ? 1 : 0;
        if (request.onDone) {
            request.onDone(saved);
        }
    }
    return written;
}

bool ScreenCapture::CaptureNow(IRenderBackend& backend, const std::filesystem::path& path, int superSize) {
    // Checked again because this can also be called without going through the queue.
    if (!ValidSuperSize(path, superSize)) {
        return false;
    }
    std::optional<RgbaImage> frame = backend.ReadPixels();
    if (!frame) {
        Log::Error("Screenshot '" + path.string() + "' not taken: the frame could not be read");
        return false;
    }
    bool saved = PngCodec::Save(superSize == 1 ? *frame : Enlarge(*frame, superSize), path);
    if (saved) {
        Log::Info("Screenshot written to " + path.string());
    }
    return saved;
}

// Repeats each pixel factor times in both directions, without smoothing. With factor 2, target
// columns 0 to 3 read source columns 0, 0, 1, 1. The image must hold width * height * 4 bytes.
RgbaImage ScreenCapture::Enlarge(const RgbaImage& image, int factor) {
    RgbaImage large;
    large.width = image.width * factor;
    large.height = image.height * factor;
    // Widened before multiplying, so the byte count is not computed in int.
    large.pixels.resize(static_cast<std::size_t>(large.width) * large.height * 4);
    for (int y = 0; y < large.height; ++y) {
        const std::uint8_t* source = image.pixels.data() + static_cast<std::size_t>(y / factor) * image.width * 4;
        std::uint8_t* target = large.pixels.data() + static_cast<std::size_t>(y) * large.width * 4;
        for (int x = 0; x < large.width; ++x) {
            std::memcpy(target + static_cast<std::size_t>(x) * 4, source + static_cast<std::size_t>(x / factor) * 4, 4);
        }
    }
    return large;
}
