/*
 * Builds test ads, banners, a consent form and an inspector page as object trees under one shared
 * root canvas. Each Show method takes the next id, lays out panels by anchors, records the top
 * object under that id and returns the id. Full-screen ads and inspector pages hand their running
 * part to a component, whose close callback comes back here to drop the record before the caller
 * is told; the consent form does the same from its two buttons. Banners have a map of their own
 * and stay until HideBanner.
 */
#include "platform/sandbox/TestAdOverlay.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/sandbox/TestAdInspectorPage.h"
#include "platform/sandbox/TestAdWindow.h"

namespace {

// Fills in the first marker only: "Close in {0} s" with "5" gives "Close in 5 s". A translation
// that lacks the marker comes back unchanged.
std::string Replace(std::string text, std::string_view marker, const std::string& value) {
    std::size_t at = text.find(marker);
    if (at != std::string::npos) {
        text.replace(at, marker.size(), value);
    }
    return text;
}

constexpr Vector2 ALL_MIN{0.0f, 0.0f};
constexpr Vector2 ALL_MAX{1.0f, 1.0f};

}  // namespace

TestAdOverlay::TestAdOverlay(World& world, Translate translate) : _world(world), _translate(std::move(translate)) {}

// Windows and banners are children of the root, so destroying it takes them along. onClosed and
// onChoice are not called on this path, as they run only from a close or a tap.
TestAdOverlay::~TestAdOverlay() {
    if (SceneObject* root = _root.Get()) {
        _world.Destroy(*root);
    }
}

// Builds the canvas on the first call and again if the old one has been destroyed. It is const
// because const queries need it too, which is why _root is mutable.
SceneObject& TestAdOverlay::Root() const {
    if (SceneObject* root = _root.Get()) {
        return *root;
    }
    SceneObject& root = _world.CreateObject(ROOT_NAME);
    // Keeps the canvas through scene loads; without this an ad on screen would go with the scene
    // that was active when the canvas was made.
    _world.DontDestroyOnLoad(root);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortingOrder(SORTING_ORDER);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(Vector2{540.0f, 960.0f});
    scaler.SetScreenMatchMode(ScreenMatchMode::Expand);
    root.AddComponent<GraphicRaycaster>();
    // Like a native SDK view, the overlay takes taps in any scene, the loading scene included.
    root.AddComponent<EventSystem>();
    _root = &root;
    return root;
}

// Anchors are fractions of the parent and offsets are distances from them: anchors 0 to 1 with
// zero offsets fill the parent, while equal minimum and maximum anchors give a point, which
// ShowBanner then sizes itself.
SceneObject& TestAdOverlay::Panel(SceneObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                                  Vector2 offsetMin, Vector2 offsetMax) {
    SceneObject& object = _world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return object;
}

void TestAdOverlay::Fill(SceneObject& object, float r, float g, float b, float a) {
    object.AddComponent<Image>().SetColor(Color(r, g, b, a));
}

void TestAdOverlay::Label(SceneObject& parent, const std::string& name, const std::string& text, int size, Vector2 anchorMin,
                          Vector2 anchorMax, float r, float g, float b) {
    // The text stays 8 units clear of the parent's left and right edges.
    SceneObject& object = Panel(parent, name, anchorMin, anchorMax, Vector2{8.0f, 0.0f}, Vector2{-8.0f, 0.0f});
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(Color(r, g, b, 1.0f));
    // Text must not catch taps, or a button's own label would lie in front of the picture that
    // should receive them.
    label.SetRaycastTarget(false);
}

Button& TestAdOverlay::MakeButton(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchorMin,
                                  Vector2 anchorMax, float r, float g, float b) {
    SceneObject& object = Panel(parent, name, anchorMin, anchorMax, Vector2{}, Vector2{});
    Fill(object, r, g, b, 1.0f);
    auto& button = object.AddComponent<Button>();
    Label(object, "Label", text, 24, ALL_MIN, ALL_MAX);
    return button;
}

// The name in the game's language for each kind; a value outside the enum gives an empty string.
std::string TestAdOverlay::KindName(SandboxAdKind kind) const {
    switch (kind) {
        case SandboxAdKind::Banner: return T("Sandbox/Banner", "Banner");
        case SandboxAdKind::Interstitial: return T("Sandbox/Interstitial", "Interstitial");
        case SandboxAdKind::Rewarded: return T("Sandbox/Rewarded", "Rewarded video");
        case SandboxAdKind::RewardedInterstitial: return T("Sandbox/RewardedInterstitial", "Rewarded interstitial");
        case SandboxAdKind::AppOpen: return T("Sandbox/AppOpen", "App open");
    }
    return {};
}

// Joins the parts that apply with a separator. In English, a child-directed request with rating G
// and personalised ads reads "child-directed · max rating G · personalised".
std::string TestAdOverlay::TagsLine(const SandboxRequestTags& tags) const {
    std::string line;
    auto add = [&line](const std::string& part) { line += (line.empty() ? "" : " · ") + part; };
    if (tags.childDirected) {
        add(T("Sandbox/ChildDirected", "child-directed"));
    } else if (tags.hasChildDirectedTag) {
        add(T("Sandbox/NotChildDirected", "NOT child-directed"));
    }
    if (!tags.maxAdContentRating.empty()) {
        add(Replace(T("Sandbox/MaxRating", "max rating {0}"), "{0}", tags.maxAdContentRating));
    }
    add(tags.nonPersonalised ? T("Sandbox/NonPersonalised", "non-personalised") : T("Sandbox/Personalised", "personalised"));
    return line;
}

// The three lines take the window from 0.6 to 0.9 of its height; ShowFullScreen puts the countdown
// and the close button below that.
void TestAdOverlay::Badge(SceneObject& parent, const TestAdSpec& spec) {
    Label(parent, "Title", T("Sandbox/TestAd", "Test ad"), 40, Vector2{0.0f, 0.78f}, Vector2{1.0f, 0.9f}, 1.0f, 0.85f, 0.2f);
    Label(parent, "Network", spec.network + " · " + KindName(spec.kind), 28, Vector2{0.0f, 0.68f}, Vector2{1.0f, 0.77f});
    Label(parent, "Tags", TagsLine(spec.tags), 22, Vector2{0.0f, 0.6f}, Vector2{1.0f, 0.67f}, 0.8f, 0.9f, 1.0f);
}

int TestAdOverlay::ShowFullScreen(const TestAdSpec& spec, FullScreenEvents events) {
    int id = _nextId++;
    SceneObject& window = Panel(Root(), "TestAd_" + std::to_string(id), ALL_MIN, ALL_MAX, Vector2{}, Vector2{});
    Fill(window, 0.08f, 0.1f, 0.2f, 0.96f);
    Badge(window, spec);
    Label(window, "Countdown", "", 30, Vector2{0.0f, 0.42f}, Vector2{1.0f, 0.52f});
    Button& close =
        MakeButton(window, "Close", T("Sandbox/Close", "Close"), Vector2{0.3f, 0.2f}, Vector2{0.7f, 0.28f}, 0.85f, 0.25f, 0.3f);
    auto& runner = window.AddComponent<TestAdWindow>();
    TestAdWindow::Setup setup;
    setup.seconds = spec.seconds;
    // Label returns nothing, so its text is found again by name; the two "Countdown" strings must
    // stay the same.
    setup.countdown = window.FindChild("Countdown")->GetComponent<Text>();
    setup.closeButton = &close.GetSceneObject();
    bool rewarded = IsRewardedKind(spec.kind);
    std::string pattern = rewarded ? T("Sandbox/RewardIn", "Reward in {0} s") : T("Sandbox/CloseIn", "Close in {0} s");
    setup.countdownText = [pattern](int left) { return Replace(pattern, "{0}", std::to_string(left)); };
    setup.finishedText = rewarded ? T("Sandbox/RewardEarned", "Reward earned") : std::string();
    setup.onCountdownEnd = std::move(events.onCountdownEnd);
    // The record goes first, so IsShowingFullScreen no longer counts this window when the caller's
    // onClosed runs, and that callback may show the next ad.
    setup.onClosed = [this, id, onClosed = std::move(events.onClosed)] {
        _windows.erase(id);
        if (onClosed) {
            onClosed();
        }
    };
    // The click handler holds a Ref and checks it, so a tap that arrives after the component is
    // gone does nothing.
    Ref<TestAdWindow> runnerRef = &runner;
    close.OnClick().Subscribe([runnerRef] {
        if (TestAdWindow* window = runnerRef.Get()) {
            window->Close();
        }
    });
    // Recorded before Begin, because with a time of 0 Begin calls onCountdownEnd at once, before
    // the caller has the id.
    _windows[id] = &window;
    runner.Begin(std::move(setup));
    return id;
}

int TestAdOverlay::ShowBanner(const TestAdSpec& spec, const TestBannerPlacement& placement) {
    int id = _nextId++;
    Vector2 anchor{placement.anchorX, placement.anchorY};
    SceneObject& strip = Panel(Root(), "TestBanner_" + std::to_string(id), anchor, anchor, Vector2{}, Vector2{});
    auto* rect = strip.GetComponent<RectTransform>();
    // The same point serves as anchor and pivot, which pins the strip against the inside of the
    // screen edge: (0.5, 0) sets its bottom centre on the screen's bottom centre.
    rect->SetPivot(anchor);
    // With both anchors on one point, the size delta is the strip's full width and height.
    rect->SetSizeDelta(Vector2{placement.width, placement.height});
    rect->SetAnchoredPosition(Vector2{});
    Fill(strip, 0.1f, 0.12f, 0.25f, 0.95f);
    Label(strip, "Label", T("Sandbox/TestAd", "Test ad") + " · " + spec.network + " · " + KindName(spec.kind), 18,
          Vector2{0.0f, 0.5f}, ALL_MAX, 1.0f, 0.85f, 0.2f);
    Label(strip, "Tags", TagsLine(spec.tags), 14, ALL_MIN, Vector2{1.0f, 0.5f}, 0.8f, 0.9f, 1.0f);
    // Kept apart from _windows so that a banner does not count as full-screen.
    _banners[id] = &strip;
    return id;
}

// An id that is unknown, already hidden or belongs to a window is ignored.
void TestAdOverlay::HideBanner(int id) {
    auto found = _banners.find(id);
    if (found == _banners.end()) {
        return;
    }
    if (SceneObject* strip = found->second.Get()) {
        _world.Destroy(*strip);
    }
    _banners.erase(found);
}

int TestAdOverlay::ShowConsentForm(ConsentFormEvents events) {
    int id = _nextId++;
    SceneObject& window = Panel(Root(), "ConsentForm_" + std::to_string(id), ALL_MIN, ALL_MAX, Vector2{}, Vector2{});
    // The dim layer spans the whole screen and takes the taps that miss the card, so the form can
    // be left only by a choice.
    Fill(window, 0.0f, 0.0f, 0.0f, 0.6f);
    SceneObject& card = Panel(window, "Card", Vector2{0.06f, 0.2f}, Vector2{0.94f, 0.8f}, Vector2{}, Vector2{});
    Fill(card, 1.0f, 1.0f, 1.0f, 1.0f);
    Label(card, "Title", T("Sandbox/ConsentTitle", "Privacy choices (test form)"), 30, Vector2{0.0f, 0.84f}, Vector2{1.0f, 0.96f},
          0.15f, 0.15f, 0.3f);
    Label(card, "Body",
          T("Sandbox/ConsentBody",
            "For parents: this game shows ads. You can allow ads chosen from how this device is used "
            "(personalised), or only ordinary ads. You can change this later in the game."),
          22, Vector2{0.0f, 0.46f}, Vector2{1.0f, 0.82f}, 0.2f, 0.2f, 0.25f);
    // Shared by both buttons. The first tap removes the record, so the form reports one choice at
    // most, and it does so before onChoice runs, which may open another window.
    auto choose = [this, id, onChoice = std::move(events.onChoice)](bool agreed) {
        auto found = _windows.find(id);
        if (found == _windows.end()) {
            return;  // a second tap in the same frame
        }
        if (SceneObject* shown = found->second.Get()) {
            _world.Destroy(*shown);
        }
        _windows.erase(found);
        if (onChoice) {
            onChoice(agreed);
        }
    };
    // onChoice was moved into one closure, so both handlers share that closure instead of each
    // needing a copy.
    auto shared = std::make_shared<decltype(choose)>(std::move(choose));
    MakeButton(card, "Agree", T("Sandbox/ConsentAgree", "Agree to personalised ads"), Vector2{0.08f, 0.25f}, Vector2{0.92f, 0.4f},
               0.2f, 0.6f, 0.35f)
        .OnClick()
        .Subscribe([shared] { (*shared)(true); });
    MakeButton(card, "Refuse", T("Sandbox/ConsentRefuse", "Only non-personalised ads"), Vector2{0.08f, 0.05f},
               Vector2{0.92f, 0.2f}, 0.3f, 0.4f, 0.7f)
        .OnClick()
        .Subscribe([shared] { (*shared)(false); });
    _windows[id] = &window;
    return id;
}

int TestAdOverlay::ShowInspector(TestInspectorSpec spec, std::function<void()> onClosed) {
    int id = _nextId++;
    SceneObject& page = Panel(Root(), "Inspector_" + std::to_string(id), ALL_MIN, ALL_MAX, Vector2{}, Vector2{});
    Fill(page, 0.96f, 0.96f, 0.98f, 1.0f);
    Label(page, "Title", spec.title, 32, Vector2{0.0f, 0.91f}, Vector2{1.0f, 0.98f}, 0.1f, 0.1f, 0.25f);
    SceneObject& body =
        Panel(page, "Body", Vector2{0.0f, 0.14f}, Vector2{1.0f, 0.9f}, Vector2{20.0f, 0.0f}, Vector2{-20.0f, 0.0f});
    // Left empty here: the page's Begin fills it from the content callback before this method
    // returns.
    auto& text = body.AddComponent<Text>();
    text.SetFontSize(18);
    text.SetAlignment(TextAnchor::UpperLeft);
    text.SetColor(Color(0.12f, 0.12f, 0.18f, 1.0f));
    text.SetRaycastTarget(false);
    Button& close =
        MakeButton(page, "Close", T("Sandbox/Close", "Close"), Vector2{0.25f, 0.03f}, Vector2{0.75f, 0.1f}, 0.25f, 0.3f, 0.55f);
    auto& runner = page.AddComponent<TestAdInspectorPage>();
    Ref<TestAdInspectorPage> runnerRef = &runner;
    close.OnClick().Subscribe([runnerRef] {
        if (TestAdInspectorPage* shown = runnerRef.Get()) {
            shown->Close();
        }
    });
    TestAdInspectorPage::Setup setup;
    setup.body = &text;
    setup.content = std::move(spec.content);
    setup.onClosed = [this, id, onClosed = std::move(onClosed)] {
        _windows.erase(id);
        if (onClosed) {
            onClosed();
        }
    };
    // Counts as full-screen like an ad, so IsShowingFullScreen is true while the page is open.
    _windows[id] = &page;
    runner.Begin(std::move(setup));
    return id;
}

// A record alone is not enough, since its object may have been destroyed without a close; each Ref
// is checked.
bool TestAdOverlay::IsShowingFullScreen() const {
    for (const auto& [id, window] : _windows) {
        if (window.Get() != nullptr) {
            return true;
        }
    }
    return false;
}

// Asking for the scale creates the canvas if there is none yet.
float TestAdOverlay::PixelsPerPoint() const { return Root().GetComponent<Canvas>()->ScaleFactor(); }
