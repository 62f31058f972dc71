/*
 * Stands in for an ad source in tests that steer it by hand. The public maps decide what it says
 * is ready or executing, while show and banner calls are logged in order. A show call parks its
 * callback in a pending slot, and the matching Finish method takes it out and calls it, so the
 * test chooses when an ad ends.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "ads/core/IAdsImplementation.h"
#include "ads/core/IHouseAdSource.h"
#include "platform/engine/core/Event.h"

namespace ads_test {

// A scriptable ad source that records what the service asks of it and holds the close
// callbacks until the test reports the ad's end.
class RecordingAdsImplementation : public IAdsImplementation {
public:
    explicit RecordingAdsImplementation(std::string id) : _id(std::move(id)) {}

    std::string ImplId() const override { return _id; }
    std::string Description() const override { return "recording " + _id; }
    std::string PriorityId() const override { return _id; }

    // Init and Dispose are counted apart and leave no entry in calls.
    void Init(const std::vector<AdsType>& adsTypes) override {
        ++initCount;
        initTypes = adsTypes;
    }
    void ShowReward(RewardCallback closeCallback) override {
        calls.push_back("ShowReward");
        pendingReward = std::move(closeCallback);
    }
    // Shares the pending slot with ShowReward: a second rewarded show before FinishReward replaces
    // the first callback, which is then not called.
    void ShowRewardedInterstitial(RewardCallback closeCallback) override {
        calls.push_back("ShowRewardedInterstitial");
        pendingReward = std::move(closeCallback);
    }
    // Does not mark the interstitial as executing; a test that needs that sets the map itself.
    // ShowBanner and HideBanner do update it.
    void ShowInterstitial(CloseCallback closeCallback) override {
        calls.push_back("ShowInterstitial");
        pendingClose = std::move(closeCallback);
    }
    void ShowBanner() override {
        calls.push_back("ShowBanner");
        executing[AdsType::Banner] = true;
    }
    void HideBanner() override {
        calls.push_back("HideBanner");
        executing[AdsType::Banner] = false;
    }
    BannerSize GetBannerSize() const override {
        return executing.count(AdsType::Banner) && executing.at(AdsType::Banner) ? bannerSize : BannerSize{};
    }

    bool AppOpen_IsPaused() const override { return appOpenPaused; }
    void SetAppOpen_IsPaused(bool paused) override { appOpenPaused = paused; }
    int SubscribeAppOpen_OnBeforeShow(AppOpenHandler handler) override { return beforeShow.Subscribe(std::move(handler)); }
    void UnsubscribeAppOpen_OnBeforeShow(int token) override { beforeShow.Unsubscribe(token); }
    int SubscribeAppOpen_OnAfterClose(AppOpenHandler handler) override { return afterClose.Subscribe(std::move(handler)); }
    void UnsubscribeAppOpen_OnAfterClose(int token) override { afterClose.Unsubscribe(token); }

    // A kind missing from the map counts as false; the count check comes first because at() throws
    // on a missing key.
    bool IsReadyForShow(AdsType adsType) const override { return ready.count(adsType) && ready.at(adsType); }
    bool IsExecutionNow(AdsType adsType) const override { return executing.count(adsType) && executing.at(adsType); }
    void Dispose() override { ++disposeCount; }

    // Ends the ad that is showing, as the source would.
    void FinishInterstitial() {
        // The slot is emptied before the call, so a callback that starts another ad can park a new
        // one without it being wiped afterwards. A second Finish with nothing pending does
        // nothing.
        auto callback = std::move(pendingClose);
        pendingClose = nullptr;
        if (callback) {
            callback();
        }
    }
    void FinishReward(bool rewarded) {
        auto callback = std::move(pendingReward);
        pendingReward = nullptr;
        if (callback) {
            callback(rewarded);
        }
    }

    std::map<AdsType, bool> ready;
    std::map<AdsType, bool> executing;
    std::vector<std::string> calls;
    std::vector<AdsType> initTypes;
    int initCount = 0;
    int disposeCount = 0;
    bool appOpenPaused = false;
    BannerSize bannerSize{320.0f, 50.0f};
    CloseCallback pendingClose;
    RewardCallback pendingReward;
    Event<> beforeShow;
    Event<> afterClose;

private:
    std::string _id;
};

// Adds the house-ad interface without new behaviour, so one object serves both as a recorded
// source and as an IHouseAdSource.
class RecordingHouseAds final : public RecordingAdsImplementation, public IHouseAdSource {
public:
    using RecordingAdsImplementation::RecordingAdsImplementation;
};

}  // namespace ads_test
