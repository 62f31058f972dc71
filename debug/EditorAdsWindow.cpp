#include "debug/EditorAdsWindow.h"

#include "parentalgate/IParentalGate.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/services/UrlOpener.h"
#include "util/tween/Animate.h"

namespace {

// Mixes each channel linearly: t = 0 gives `from`, t = 1 gives `to`, and a channel going from 1 to
// 0 stands at 0.5 when t is 0.5.
Color Blend(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

void EditorAdsWindow::Construct(UrlOpener& urlOpener, IParentalGate& parentalGate) {
    _urlOpener = &urlOpener;
    _parentalGate = &parentalGate;
}

void EditorAdsWindow::Reflect(FieldVisitor& fields) {
    fields.Field("_adsType", _adsType, FieldFlags::Private);
    fields.Field("_progressBar", _progressBar, FieldFlags::Private);
    fields.Field("_closeButton", _closeButton, FieldFlags::Private);
    fields.Field("_linkText", _linkText, FieldFlags::Private);
    fields.Field("_kindText", _kindText, FieldFlags::Private | FieldFlags::CanBeNull);
    fields.Field("_url", _url, FieldFlags::Private);
    fields.Operation("Close", &EditorAdsWindow::Close);
    fields.Operation("Skip", &EditorAdsWindow::Skip);
    fields.Operation("OnLinkClick", &EditorAdsWindow::OnLinkClick);
    fields.Operation("Show", &EditorAdsWindow::Show);
}

// A window without a close button counts as not closable.
bool EditorAdsWindow::IsCloseUsable() const {
    Button* close = _closeButton.Get();
    return close != nullptr && close->IsInteractable();
}

void EditorAdsWindow::Init(LinkCallback onLinkClick, CloseCallback onClose) {
    _onLinkClick = std::move(onLinkClick);
    _closing.SetCallback(std::move(onClose));
}

void EditorAdsWindow::Show() { GetSceneObject().SetActive(true); }

void EditorAdsWindow::OnEnable() {
    if (Text* kind = _kindText.Get()) {
        kind->SetText(std::string(EnumName(_adsType)));
    }
    // Only these two kinds make the player wait: 2 seconds for a reward, 0.75 for an interstitial.
    // Since this runs on every enabling, showing the window again starts the wait from zero.
    if (_adsType != ::AdsType::Interstitial && _adsType != ::AdsType::Reward) {
        SetCloseUsable(true);
        return;
    }
    StartCoroutine(CorProgress(_adsType == ::AdsType::Reward ? REWARD_TIME : INTERSTITIAL_TIME));
}

// Real time: a paused game (time scale 0) must not hold the close button back for ever.
Routine EditorAdsWindow::CorProgress(float time) {
    // The button is locked and the bar emptied before the first wait, so nothing is left over from
    // an earlier showing.
    SetCloseUsable(false);
    SetProgress(0.0f);
    co_await Animate::DoRealTime(time, [this](float, float t) { SetProgress(t); });
    SetCloseUsable(true);
}

void EditorAdsWindow::SetProgress(float t) {
    if (RectTransform* bar = _progressBar.Get()) {
        // Only the x scale follows progress, so 0.5 draws the bar at half its length; y and z keep
        // the template's values.
        Vector3 scale = bar->GetTransform().LocalScale();
        bar->GetTransform().SetLocalScale(Vector3(t, scale.y, scale.z));
    }
}

void EditorAdsWindow::SetCloseUsable(bool usable) {
    if (Button* close = _closeButton.Get()) {
        close->SetInteractable(usable);
    }
}

void EditorAdsWindow::Close() { _closing.Close(GetSceneObject()); }

void EditorAdsWindow::Skip() { _closing.Skip(GetSceneObject()); }

void EditorAdsWindow::OnLinkClick() {
    if (Text* link = _linkText.Get()) {
        link->SetColor(LINK_CLICKED);
    }
    // Ends the fade of an earlier click, which would otherwise go on painting over the colour just
    // set.
    StopCoroutine(_linkFade);
    _linkFade = StartCoroutine(CorLinkFade());
    // Nothing leaves a children's game before an adult passed the gate.
    if (_parentalGate == nullptr) {
        OpenLink();
        return;
    }
    // The answer may come after the window is gone, so the callback holds a Ref and checks it
    // rather than capturing `this`.
    _parentalGate->RequestPass([self = Ref<EditorAdsWindow>(this)] {
        if (EditorAdsWindow* window = self.Get()) {
            window->OpenLink();
        }
    });
}

void EditorAdsWindow::OpenLink() {
    if (_urlOpener != nullptr) {
        _urlOpener->OpenURL(_url);
    }
    // Calls a copy, so the function stays alive even if it replaces the stored callback or
    // destroys this window.
    if (LinkCallback onLinkClick = _onLinkClick) {
        onLinkClick();
    }
}

Routine EditorAdsWindow::CorLinkFade() {
    co_await WaitForSecondsRealtime{LINK_FADE_DELAY};
    Text* link = _linkText.Get();
    if (link == nullptr) {
        co_return;
    }
    // Read once, after the delay, and kept for the whole fade. Reading the colour in each step
    // would blend from an already darkened value.
    Color from = link->GetColor();
    co_await Animate::DoRealTime(LINK_FADE_TIME, [this, from](float, float t) {
        if (Text* text = _linkText.Get()) {
            text->SetColor(Blend(from, Color::Black(), t));
        }
    });
}
