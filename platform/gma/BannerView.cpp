/*
 * Fixes a banner's pixel size at construction, loads its ad through the SDK and puts a strip on
 * screen through the sandbox network. A successful load only sets a flag in the shared state; it
 * draws nothing, so the strip appears with a Show made after that. Callbacks hold the shared state
 * weakly and never touch the view itself, which may be gone by then. A strip id of 0 means nothing
 * is drawn.
 */
#include "platform/gma/BannerView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Screen.h"
#include "platform/gma/MobileAds.h"
#include "platform/sandbox/SandboxAdNetwork.h"
#include "platform/sandbox/SandboxEnvironment.h"

namespace GoogleMobileAds {

namespace {

constexpr float BASE_DPI = 160.0f;
constexpr std::int64_t IMPRESSION_VALUE_MICROS = 300;

// The anchored adaptive height for a width, in points: a 320 x 50 banner scaled to the width,
// at least 50 and at most 90 points or 15% of the screen's height.
float AdaptiveHeight(float widthPoints, float screenHeightPoints) {
    // On a 360 x 640 point screen, 15% is 96, so the limit is 90 and the height is 56 (56.25
    // rounded). On 640 x 360 the limit is 54, which cuts 100 down to 54. The outer max keeps the
    // limit from falling below 50, since clamp needs its bounds in order.
    float upper = std::max(50.0f, std::min(90.0f, std::round(screenHeightPoints * 0.15f)));
    return std::clamp(std::round(widthPoints * 50.0f / 320.0f), 50.0f, upper);
}

// Anchors run from 0 to 1, with x = 0 at the left and y = 1 at the top.
TestBannerPlacement Placement(AdPosition position) {
    TestBannerPlacement placement;
    switch (position) {
        case AdPosition::Top: placement.anchorX = 0.5f, placement.anchorY = 1.0f; break;
        case AdPosition::Bottom: placement.anchorX = 0.5f, placement.anchorY = 0.0f; break;
        case AdPosition::TopLeft: placement.anchorX = 0.0f, placement.anchorY = 1.0f; break;
        case AdPosition::TopRight: placement.anchorX = 1.0f, placement.anchorY = 1.0f; break;
        case AdPosition::BottomLeft: placement.anchorX = 0.0f, placement.anchorY = 0.0f; break;
        case AdPosition::BottomRight: placement.anchorX = 1.0f, placement.anchorY = 0.0f; break;
        case AdPosition::Center: placement.anchorX = 0.5f, placement.anchorY = 0.5f; break;
    }
    return placement;
}

}  // namespace

BannerView::BannerView(MobileAds& sdk, std::string adUnitId, AdSize size, AdPosition position)
    : _sdk(sdk), _network(sdk.Network()), _inspector(sdk.InspectorLog()), _adUnitId(std::move(adUnitId)), _position(position) {
    const Screen& screen = sdk.GetScreen();
    // Pixels per density-independent point: 320 dpi gives 2, so a 320 x 50 banner becomes 640 x
    // 100 pixels. An unknown dpi counts as 160, which gives 1.
    float density = (screen.Dpi() > 0.0f ? screen.Dpi() : BASE_DPI) / BASE_DPI;
    float widthPoints =
        size.Width() == AdSize::FULL_WIDTH ? static_cast<float>(screen.Width()) / density : static_cast<float>(size.Width());
    float heightPoints = size.AdType() == AdSize::Type::AnchoredAdaptive
                             ? AdaptiveHeight(widthPoints, static_cast<float>(screen.Height()) / density)
                             : static_cast<float>(size.Height());
    _widthPixels = std::round(widthPoints * density);
    _heightPixels = std::round(heightPoints * density);
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
    if (_shared->destroyed.load()) {
        return;
    }
    _tags = _sdk.TagsFor(request);
    // Each load takes the next number and its report is dropped unless that number is still
    // current: after two quick calls, the report of load 1 finds 2 and returns.
    int generation = _shared->generation.fetch_add(1) + 1;
    std::weak_ptr<Shared> weak = _shared;
    _sdk.Load(SandboxAdKind::Banner, _adUnitId, request,
              [weak, generation](std::optional<LoadAdError> error, SandboxRequestTags) {
                  std::shared_ptr<Shared> shared = weak.lock();
                  if (shared == nullptr || shared->destroyed.load() || shared->generation.load() != generation) {
                      return;
                  }
                  // A failure leaves hasAd alone, so an ad from an earlier load can still be
                  // shown.
                  if (error) {
                      shared->loadFailed.Invoke(*error);
                      return;
                  }
                  shared->hasAd.store(true);
                  shared->loaded.Invoke();
              });
}

void BannerView::Show() {
    _visible = true;
    Draw();
}

void BannerView::Hide() {
    _visible = false;
    if (_strip != 0) {
        _network->HideBanner(_strip);
        _strip = 0;
        _inspector->ShowOutcome(SandboxAdKind::Banner, _adUnitId, "hidden", _network->Worker().Now());
    }
}

void BannerView::Destroy() {
    // The exchange lets only the first call through, so the destructor does nothing after an
    // explicit Destroy. Setting the flag first also silences reports still on their way.
    if (_shared->destroyed.exchange(true)) {
        return;
    }
    Hide();
}

void BannerView::Draw() {
    // Repeated Shows stop here while a strip is up, so they neither stack strips nor count extra
    // shows.
    if (!_visible || _strip != 0 || _shared->destroyed.load() || !_shared->hasAd.load()) {
        return;
    }
    float pixelsPerPoint = _sdk.Environment().Presenter().PixelsPerPoint();
    TestBannerPlacement placement = Placement(_position);
    // The placement is in the presenter's points, whose scale may differ from the density used for
    // the pixel size; a scale of 0 or less is taken as 1.
    placement.width = _widthPixels / (pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f);
    placement.height = _heightPixels / (pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f);
    _strip = _network->ShowBanner(_tags, placement);
    _inspector->ShowOutcome(SandboxAdKind::Banner, _adUnitId, "on screen", _network->Worker().Now(), true);
    // The view reports its earnings once, however often it is hidden and shown again.
    if (_paidOnce) {
        return;
    }
    _paidOnce = true;
    std::weak_ptr<Shared> weak = _shared;
    // Posted to the worker so that paid handlers run there, like the load reports, and not inside
    // Show.
    _network->Worker().Post(0.0, [weak] {
        std::shared_ptr<Shared> shared = weak.lock();
        if (shared != nullptr && !shared->destroyed.load()) {
            shared->paid.Invoke(AdValue{IMPRESSION_VALUE_MICROS, "USD", AdValue::PrecisionType::Estimated});
        }
    });
}

}  // namespace GoogleMobileAds
