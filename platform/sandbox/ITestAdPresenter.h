#pragma once
#include <functional>
#include <string>

#include "platform/sandbox/SandboxAdKind.h"
#include "platform/sandbox/SandboxRequestTags.h"

// What a full-screen or banner test ad shows.
struct TestAdSpec {
    std::string network;  // "AdMob", "Unity Ads", …
    SandboxAdKind kind = SandboxAdKind::Interstitial;
    SandboxRequestTags tags;
    double seconds = 5.0;  // the countdown before the close button shows
};

// Where a banner strip sits: anchors in 0..1 of the safe screen (0,0 bottom-left) and its size in
// points (the canvas's reference units).
struct TestBannerPlacement {
    float anchorX = 0.5f;
    float anchorY = 0.0f;
    float width = 320.0f;
    float height = 50.0f;
};

// A network's own debugging page: a title and a text the page reads again while it is open.
struct TestInspectorSpec {
    std::string title;
    std::function<std::string()> content;  // called on the main thread
};

// Draws the sandbox networks' test ads and the consent form above the game. Main thread only; the
// callbacks come on the main thread too.
class ITestAdPresenter {
public:
    struct FullScreenEvents {
        std::function<void()> onCountdownEnd;  // the close button shows now
        std::function<void()> onClosed;        // the player closed it; the window is gone
    };
    struct ConsentFormEvents {
        std::function<void(bool personalisedAgreed)> onChoice;  // the form is gone
    };

    virtual ~ITestAdPresenter() = default;
    virtual int ShowFullScreen(const TestAdSpec& spec, FullScreenEvents events) = 0;
    virtual int ShowBanner(const TestAdSpec& spec, const TestBannerPlacement& placement) = 0;
    virtual void HideBanner(int id) = 0;
    virtual int ShowConsentForm(ConsentFormEvents events) = 0;
    // `onClosed` comes once, when the tester closes the page.
    virtual int ShowInspector(TestInspectorSpec spec, std::function<void()> onClosed) = 0;
    virtual bool IsShowingFullScreen() const = 0;
    // Screen pixels per point of a banner placement, so a network can draw a strip of a size it
    // knows in pixels.
    virtual float PixelsPerPoint() const { return 1.0f; }
};
