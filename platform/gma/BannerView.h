#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "platform/gma/AdInspectorLog.h"
#include "platform/gma/AdPosition.h"
#include "platform/gma/AdRequest.h"
#include "platform/gma/AdSize.h"
#include "platform/gma/AdValue.h"
#include "platform/gma/LoadAdError.h"
#include "platform/gma/SdkEvent.h"
#include "platform/sandbox/SandboxRequestTags.h"

class SandboxAdNetwork;

namespace GoogleMobileAds {

class MobileAds;

// A banner strip for one ad unit at one screen position. Its size is fixed when it is made (an
// anchored adaptive size gets its height from the screen then). Load reports come on the SDK's
// thread; the view's methods belong to the main thread. The strip is drawn by a Show once the
// view has an ad, and stays until Hide or Destroy.
class BannerView final {
public:
    BannerView(MobileAds& sdk, std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    SdkEvent<>& OnBannerAdLoaded() { return _shared->loaded; }
    SdkEvent<LoadAdError>& OnBannerAdLoadFailed() { return _shared->loadFailed; }
    SdkEvent<>& OnAdFullScreenContentOpened() { return _shared->fullScreenOpened; }
    SdkEvent<>& OnAdFullScreenContentClosed() { return _shared->fullScreenClosed; }
    SdkEvent<AdValue>& OnAdPaid() { return _shared->paid; }

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    float GetWidthInPixels() const { return _widthPixels; }
    float GetHeightInPixels() const { return _heightPixels; }
    AdPosition Position() const { return _position; }
    const std::string& AdUnitId() const { return _adUnitId; }
    // Whether its strip is on screen now.
    bool IsDrawn() const { return _strip != 0; }

private:
    // What reports on the SDK's thread may reach after the view is gone.
    struct Shared {
        SdkEvent<> loaded;
        SdkEvent<LoadAdError> loadFailed;
        SdkEvent<> fullScreenOpened;
        SdkEvent<> fullScreenClosed;
        SdkEvent<AdValue> paid;
        std::atomic<bool> hasAd{false};
        std::atomic<bool> destroyed{false};
        std::atomic<int> generation{0};  // a newer load wins
    };

    void Draw();

    MobileAds& _sdk;  // process-wide; it outlives every view
    std::shared_ptr<SandboxAdNetwork> _network;
    std::shared_ptr<AdInspectorLog> _inspector;  // the SDK's; the view may outlive the SDK
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    std::string _adUnitId;
    AdPosition _position;
    float _widthPixels = 0.0f;
    float _heightPixels = 0.0f;
    SandboxRequestTags _tags;
    bool _visible = false;
    bool _paidOnce = false;
    int _strip = 0;
};

}  // namespace GoogleMobileAds
