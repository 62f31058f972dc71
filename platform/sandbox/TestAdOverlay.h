#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/sandbox/ITestAdPresenter.h"

class Button;
class SceneObject;
class TestAdWindow;
class World;

// Draws the sandbox's test ads and the consent form with the engine's own interface pieces, on a
// canvas above everything the game draws. A full-screen window covers the screen with a picture
// that takes every tap, so the game beneath gets no input while it shows.
class TestAdOverlay final : public ITestAdPresenter {
public:
    static constexpr int SORTING_ORDER = 32000;
    static constexpr const char* ROOT_NAME = "SandboxOverlay";
    // The term's text in the game's language; the English fallback when the term is unknown.
    using Translate = std::function<std::string(std::string_view term, std::string_view english)>;

    TestAdOverlay(World& world, Translate translate);
    ~TestAdOverlay() override;

    int ShowFullScreen(const TestAdSpec& spec, FullScreenEvents events) override;
    int ShowBanner(const TestAdSpec& spec, const TestBannerPlacement& placement) override;
    void HideBanner(int id) override;
    int ShowConsentForm(ConsentFormEvents events) override;
    int ShowInspector(TestInspectorSpec spec, std::function<void()> onClosed) override;
    bool IsShowingFullScreen() const override;
    float PixelsPerPoint() const override;

    // What a test ad says about the request, one line ("child-directed · max rating G · …").
    std::string TagsLine(const SandboxRequestTags& tags) const;
    std::string KindName(SandboxAdKind kind) const;

private:
    SceneObject& Root() const;  // made on first use
    SceneObject& Panel(SceneObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                       Vector2 offsetMax);
    void Fill(SceneObject& object, float r, float g, float b, float a);
    void Label(SceneObject& parent, const std::string& name, const std::string& text, int size, Vector2 anchorMin,
               Vector2 anchorMax, float r = 1.0f, float g = 1.0f, float b = 1.0f);
    Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchorMin,
                       Vector2 anchorMax, float r, float g, float b);
    void Badge(SceneObject& parent, const TestAdSpec& spec);
    std::string T(std::string_view term, std::string_view english) const { return _translate(term, english); }

    World& _world;
    Translate _translate;
    mutable Ref<SceneObject> _root;
    std::map<int, Ref<SceneObject>> _windows;  // full-screen ads and forms on screen
    std::map<int, Ref<SceneObject>> _banners;
    int _nextId = 1;
};
