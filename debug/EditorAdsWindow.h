#pragma once
#include <functional>
#include <string>

#include "ads/core/AdWindowClosing.h"
#include "ads/core/AdsType.h"
#include "parentalgate/IParentalGate.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "util/CheckedBehaviour.h"

// A placeholder full-screen ad for runs without ad networks: it behaves like one (a bar that
// fills in real time before the close button works, a link) and reports its end once.
class EditorAdsWindow final : public CheckedBehaviour {
    COMPONENT(EditorAdsWindow, CheckedBehaviour)

public:
    static constexpr float REWARD_TIME = 2.0f;
    static constexpr float INTERSTITIAL_TIME = 0.75f;
    static constexpr float LINK_FADE_DELAY = 0.25f;
    static constexpr float LINK_FADE_TIME = 0.1f;
    static constexpr Color LINK_CLICKED{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr const char* DEFAULT_URL = "https://www.tavira-games.example/";

    using LinkCallback = std::function<void()>;
    using CloseCallback = AdWindowClosing::Callback;

    void Construct(UrlOpener& urlOpener, IParentalGate& parentalGate);

    ::AdsType AdsType() const { return _adsType; }
    // For an opener that uses one template for every kind; takes effect at the next Show().
    void SetAdsType(::AdsType adsType) { _adsType = adsType; }
    const std::string& Url() const { return _url; }
    bool IsCloseUsable() const;

    void Init(LinkCallback onLinkClick, CloseCallback onClose);
    void Show();
    // Both hide the window and report once; a window that is not shown ignores them.
    void Close();
    void Skip();
    void OnLinkClick();

protected:
    void OnEnable() override;
    void Reflect(FieldVisitor& fields);

private:
    Routine CorProgress(float time);
    Routine CorLinkFade();
    void SetProgress(float t);
    void SetCloseUsable(bool usable);
    void OpenLink();

    ::AdsType _adsType = ::AdsType::Interstitial;
    Ref<RectTransform> _progressBar;
    Ref<Button> _closeButton;
    Ref<Text> _linkText;
    Ref<Text> _kindText;  // names the kind it imitates, for the tester
    std::string _url = DEFAULT_URL;
    LinkCallback _onLinkClick;
    AdWindowClosing _closing;
    RoutineHandle _linkFade;
    UrlOpener* _urlOpener = nullptr;         // owned by the app, which outlives scenes
    IParentalGate* _parentalGate = nullptr;  // owned by the container
};
