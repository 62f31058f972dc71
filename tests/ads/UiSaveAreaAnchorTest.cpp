/*
 * Moves UI elements away from the screen's unsafe strips and a shown banner, and checks the
 * resulting offsets. A fake ads service holds the banner size and raises an event; the fixture
 * binds it in the resolver before the first anchor component is added. The tests change the safe
 * area or banner, then read the rect transforms at once, mostly without stepping a frame, so the
 * component has to react inside the event call. Sizes go in as screen pixels and come out as
 * canvas units, two pixels to a unit.
 */
#include <gtest/gtest.h>

#include "ads/core/UiSaveAreaAnchor.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"
#include "util/StringXts.h"

namespace {

// Shows a banner of a chosen height and raises the banner event as the real service does.
class FakeBannerAds final : public IAdsService {
public:
    // The new size is stored before the event is raised, because a handler that asks for the
    // banner size inside the event must get the new one. A height of 0 also zeroes the width, so a
    // hidden banner reports an empty size.
    void SetBannerHeight(float height) {
        _banner = BannerSize{height > 0.0f ? 320.0f : 0.0f, height};
        _bannerUpdated.Invoke();
    }
    // Lets a test see whether a component still holds a subscription, without raising the event.
    bool HasListeners() const { return _bannerUpdated.HasSubscribers(); }

    int SubscribeOnBannerStateUpdated(std::function<void()> handler) override {
        return _bannerUpdated.Subscribe(std::move(handler));
    }
    void UnsubscribeOnBannerStateUpdated(int token) override { _bannerUpdated.Unsubscribe(token); }
    BannerSize GetBannerSize() const override { return _banner; }

    void Init(const std::vector<AdsType>&) override {}
    void ShowReward(RewardCallback) override {}
    void ShowRewardedInterstitial(RewardCallback) override {}
    void ShowInterstitial(CloseCallback) override {}
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override {}
    void HideBanners() override {}
    bool IsBannerShowed() const override { return _banner.height > 0.0f; }
    bool IsBannerPaused() const override { return false; }
    void Pause(AdsType, const void*) override {}
    void Resume(AdsType, const void*) override {}
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType) const override { return true; }
    bool IsReadyForShow(AdsType) const override { return false; }
    bool IsReadyForShow_RealAd(AdsType) const override { return false; }
    bool IsAnyFullscreenAdsShowing() const override { return false; }

private:
    Event<> _bannerUpdated;
    BannerSize _banner;
};

// A 1080 x 1920 screen under a canvas that matches the height of 540 x 960: half a unit a pixel.
class SafeAreaFixture : public ui_test::UiFixture {
protected:
    SafeAreaFixture() {
        resolver.Bind<IAdsService>(ads);
        screen.SetSize(1080, 1920);
        auto& scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({540.0f, 960.0f});
        // With a match of 1 the height alone sets the scale: 1920 / 960 = 2 pixels per unit. The
        // width would give the same, 1080 / 540 = 2.
        scaler.SetMatchWidthOrHeight(1.0f);
        // No frame runs in the constructor, so the root rect is brought up to date by hand before
        // elements are laid out under it.
        canvas->UpdateRootRect();
    }
    // `ads` belongs to this class and is destroyed before the members of the base fixture, the
    // world among them, so the shutdown cannot be left to the base.
    ~SafeAreaFixture() override { world->Shutdown(); }  // the components unsubscribe while `ads` lives
    // An element with the given anchors, then its anchor component set to `align`.
    UiSaveAreaAnchor& Anchored(const std::string& name, Align align, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta) {
        RectTransform& rect = Element(name, *canvasObject, anchorMin, anchorMax, {0.5f, anchorMin.y}, {0, 0}, sizeDelta);
        rect.SetAnchoredPosition({0.0f, 0.0f});
        auto& anchor = rect.GetSceneObject().AddComponent<UiSaveAreaAnchor>();
        anchor.SetAlign(align);
        // Places the element by its new alignment at once, so a test can read the position without
        // stepping a frame.
        anchor.UpdatePosition();
        return anchor;
    }
    static RectTransform& Rt(UiSaveAreaAnchor& anchor) { return *anchor.GetComponent<RectTransform>(); }

    FakeBannerAds ads;
};

// The baseline for the other tests: with no inset and no banner every offset is zero, and a
// stretched element covers all 1080 x 1920 pixels.
TEST_F(SafeAreaFixture, WithoutBannerOrUnsafeStripsBottomSitsAtZeroAndFullFillsItsParent) {
    auto& bottom = Anchored("Bottom", Align::Bottom, {0.5f, 0.0f}, {0.5f, 0.0f}, {100, 50});
    auto& full = Anchored("Full", Align::Full, {0, 0}, {1, 1}, {0, 0});
    EXPECT_EQ(Rt(bottom).AnchoredPosition().y, 0.0f);
    ui_test::ExpectRect(Rt(full).ScreenRect(), Rect(0, 0, 1080, 1920));
}

TEST_F(SafeAreaFixture, SafeAreaAndBannerSetTheOffsetsInCanvasUnits) {
    // The rect's y counts from the bottom: it ends at 60 + 1780 = 1840, which leaves 1920 - 1840 =
    // 80 px above it.
    screen.SetSafeArea(Rect(0.0f, 60.0f, 1080.0f, 1780.0f));  // 60 px bottom inset, 80 px notch
    ads.SetBannerHeight(100.0f);
    auto& top = Anchored("Top", Align::Top, {0.5f, 1.0f}, {0.5f, 1.0f}, {100, 50});
    auto& bottom = Anchored("Bottom", Align::Bottom, {0.5f, 0.0f}, {0.5f, 0.0f}, {100, 50});
    auto& full = Anchored("Full", Align::Full, {0, 0}, {1, 1}, {0, 0});
    // Non-zero horizontal offsets are set before a second update, to prove that the update writes
    // the vertical parts only.
    Rt(full).SetOffsetMin({12.0f, 0.0f});
    Rt(full).SetOffsetMax({-12.0f, 0.0f});
    full.UpdatePosition();

    // 80 px of notch / 2 = 40 units, negative because the element moves down from the top edge.
    EXPECT_EQ(Rt(top).AnchoredPosition(), Vector2(0.0f, -40.0f));    // the banner plays no part at the top
    EXPECT_EQ(Rt(bottom).AnchoredPosition(), Vector2(0.0f, 80.0f));  // (100 + 60) / 2
    EXPECT_EQ(Rt(full).OffsetMin(), Vector2(12.0f, 80.0f));          // horizontal offsets kept
    EXPECT_EQ(Rt(full).OffsetMax(), Vector2(-12.0f, -40.0f));
}

TEST_F(SafeAreaFixture, BannerChangesMoveActiveElementsAndInactiveOnesCatchUpOnEnable) {
    auto& top = Anchored("Top", Align::Top, {0.5f, 1.0f}, {0.5f, 1.0f}, {100, 50});
    auto& bottom = Anchored("Bottom", Align::Bottom, {0.5f, 0.0f}, {0.5f, 0.0f}, {100, 50});
    auto& full = Anchored("Full", Align::Full, {0, 0}, {1, 1}, {0, 0});
    auto& hidden = Anchored("Hidden", Align::Bottom, {0.5f, 0.0f}, {0.5f, 0.0f}, {100, 50});
    // An inactive element drops its subscription, so the next banner event passes it by.
    hidden.GetSceneObject().SetActive(false);

    // 200 px / 2 = 100 units for the elements that follow the bottom edge; the one at the top
    // stays where it is.
    ads.SetBannerHeight(200.0f);
    EXPECT_EQ(Rt(bottom).AnchoredPosition().y, 100.0f);
    EXPECT_EQ(Rt(full).OffsetMin().y, 100.0f);
    EXPECT_EQ(Rt(top).AnchoredPosition().y, 0.0f);
    EXPECT_EQ(Rt(hidden).AnchoredPosition().y, 0.0f);

    // Enabling must read the current banner size by itself, since no new event is raised here.
    hidden.GetSceneObject().SetActive(true);
    EXPECT_EQ(Rt(hidden).AnchoredPosition().y, 100.0f);

    // The hidden element follows this change too, which shows that enabling it also renewed its
    // subscription.
    ads.SetBannerHeight(0.0f);
    EXPECT_EQ(Rt(bottom).AnchoredPosition().y, 0.0f);
    EXPECT_EQ(Rt(hidden).AnchoredPosition().y, 0.0f);
}

TEST_F(SafeAreaFixture, UnsubscribesWhenInactiveAndWhenDestroyed) {
    auto& bottom = Anchored("Bottom", Align::Bottom, {0.5f, 0.0f}, {0.5f, 0.0f}, {100, 50});
    EXPECT_TRUE(ads.HasListeners());
    bottom.GetSceneObject().SetActive(false);
    EXPECT_FALSE(ads.HasListeners());
    // Made active again so that it is subscribed when destroyed; otherwise the last check would
    // pass through the earlier deactivation alone.
    bottom.GetSceneObject().SetActive(true);
    world->Destroy(bottom.GetSceneObject());
    world->Step(0.016);
    EXPECT_FALSE(ads.HasListeners());
    ads.SetBannerHeight(50.0f);  // must not reach the destroyed component
}

TEST_F(SafeAreaFixture, NoneLeavesTheElementAsItIs) {
    dressup_test::LogCapture log;
    // With a banner up, any placement would show: a bottom element would move to y = 100 / 2 = 50.
    ads.SetBannerHeight(100.0f);
    auto& none = Anchored("None", Align::None, {0.5f, 0.0f}, {0.5f, 0.0f}, {100, 50});
    Rt(none).SetAnchoredPosition({7.0f, 9.0f});
    none.UpdatePosition();
    EXPECT_EQ(Rt(none).AnchoredPosition(), Vector2(7.0f, 9.0f));
    // The message is expected only where editor logging is on; the position must hold in either
    // case.
    if (StringXts::IsEditorLogEnabled()) {
        EXPECT_TRUE(log.Contains("Undefined case!"));
    }
}

TEST_F(SafeAreaFixture, WithoutACanvasScalerItReportsAndStaysPut) {
    dressup_test::LogCapture log;
    // Created straight in the world and not under the canvas, so a search up the hierarchy finds
    // no scaler and there is no factor to convert pixels with.
    SceneObject& loose = world->CreateObject("Loose");
    auto& rect = loose.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({3.0f, 4.0f});
    loose.AddComponent<UiSaveAreaAnchor>().SetAlign(Align::Bottom);
    ads.SetBannerHeight(100.0f);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(3.0f, 4.0f));
    EXPECT_TRUE(log.Contains("You must have CanvasScaler in up of hierarchy!"));
}

}  // namespace
