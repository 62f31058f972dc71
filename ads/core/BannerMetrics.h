#pragma once
#include "ads/core/BannerSize.h"

class Screen;

// The network banners' size rule: full screen width, and 50 points high (90 on a device whose
// diagonal is more than LARGE_DEVICE_DIAGONAL_INCHES), in pixels at the screen's density.
struct BannerMetrics {
    static constexpr float LARGE_DEVICE_DIAGONAL_INCHES = 6.5f;
    static constexpr float BASE_DPI = 160.0f;

    static float DeviceDiagonalSizeInInches(const Screen& screen);
    static BannerSize Size(const Screen& screen, float deviceDiagonalInInches);
};
