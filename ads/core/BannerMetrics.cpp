/*
 * Works out the device diagonal in inches and, from a diagonal, the banner size in pixels.
 */
#include "ads/core/BannerMetrics.h"

#include <cmath>

#include "platform/engine/render/Screen.h"

float BannerMetrics::DeviceDiagonalSizeInInches(const Screen& screen) {
    float dpi = screen.Dpi() > 0.0f ? screen.Dpi() : BASE_DPI;
    float width = static_cast<float>(screen.Width()) / dpi;
    float height = static_cast<float>(screen.Height()) / dpi;
    return std::sqrt(width * width + height * height);
}

BannerSize BannerMetrics::Size(const Screen& screen, float deviceDiagonalInInches) {
    float height = deviceDiagonalInInches > LARGE_DEVICE_DIAGONAL_INCHES ? 90.0f : 50.0f;
    // At 320 dpi a 50-point banner is 320 / 160 * 50 = 100 pixels high.
    return {static_cast<float>(screen.Width()), screen.Dpi() / BASE_DPI * height};
}
