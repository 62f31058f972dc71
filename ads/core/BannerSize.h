#pragma once

// Size of a visible banner in screen pixels; (0, 0) when none shows.
struct BannerSize {
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const BannerSize&) const = default;
};
