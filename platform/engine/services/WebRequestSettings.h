#pragma once
#include <cstddef>

// Bounds of one GET request; the defaults suit small files such as the ad priority list.
struct WebRequestSettings {
    std::size_t maxBodyBytes = 64 * 1024;
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    // Slower than this many bytes a second for lowSpeedSeconds ends the request.
    long lowSpeedBytesPerSecond = 16;
    long lowSpeedSeconds = 10;
    long maxRedirects = 3;
};
