#pragma once

namespace GoogleMobileAds {

// A banner's size in density-independent points. An anchored adaptive size carries only its
// width (or FULL_WIDTH); the view works out the height for the screen it is shown on.
class AdSize final {
public:
    enum class Type { Standard, AnchoredAdaptive };
    static constexpr int FULL_WIDTH = -1;

    AdSize(int width, int height) : _width(width), _height(height) {}

    static AdSize Banner() { return AdSize(320, 50); }
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
        AdSize size(width, 0);
        size._type = Type::AnchoredAdaptive;
        return size;
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    Type AdType() const { return _type; }
    bool operator==(const AdSize&) const = default;

private:
    int _width;
    int _height;
    Type _type = Type::Standard;
};

}  // namespace GoogleMobileAds
