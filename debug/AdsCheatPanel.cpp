/*
 * Builds a grid of buttons, one per kind of ad and non-dummy source, with which a tester shows ads
 * and sees their state. Start copies the templates into the grid, a click goes to
 * OnAdsButtonClick, and CorUpdateColors recolours the buttons at intervals; clicks and timer alike
 * find the source by its id. Full-screen clicks and the timer also drive StepAside, which clears
 * the view for a running ad. ShowPlaceholder stands apart from the grid: it opens a window from a
 * template file. Construct has to run before Start, or no buttons are made.
 */
#include "debug/AdsCheatPanel.h"

#include <exception>

#include "ads/core/ADummyAdsImplementation.h"
#include "ads/core/IAdsImplementation.h"
#include "debug/AdsBtn.h"
#include "debug/EditorAdsWindow.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

// The order here is the order of the sections from top to bottom.
constexpr AdsType KINDS[] = {AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial,
                             AdsType::AppOpen};

// Lets a copy be placed beside its template; null when the template is a root.
SceneObject* ParentOf(SceneObject& object) {
    Transform* parent = object.GetTransform().Parent();
    return parent != nullptr ? &parent->GetSceneObject() : nullptr;
}

}  // namespace

void AdsCheatPanel::Construct(IAdsDebugInfo& adsDebugInfo, SceneFileLoader& templates) {
    _adsDebugInfo = &adsDebugInfo;
    _templates = &templates;
}

void AdsCheatPanel::Reflect(FieldVisitor& fields) {
    fields.Field("_adsBtn", _adsBtn, FieldFlags::Private);
    fields.Field("_separator", _separator, FieldFlags::Private);
    fields.Field("_implInfo", _implInfo, FieldFlags::Private);
    fields.Operation<AdsCheatPanel>("ShowPlaceholderInterstitial",
                                    [](AdsCheatPanel& self, SceneObject*) { self.ShowPlaceholder(AdsType::Interstitial); });
    fields.Operation<AdsCheatPanel>("ShowPlaceholderReward",
                                    [](AdsCheatPanel& self, SceneObject*) { self.ShowPlaceholder(AdsType::Reward); });
}

// Pale green for READY, pale blue for SHOWING, and pale red for NOT_READY or an unlisted value.
Color AdsCheatPanel::StateColor(int state) {
    switch (state) {
        case READY: return Color(0.7f, 1.0f, 0.7f, 1.0f);
        case SHOWING: return Color(0.7f, 0.7f, 1.0f, 1.0f);
        default: return Color(1.0f, 0.7f, 0.7f, 1.0f);
    }
}

// Asking for a kind that has no entry yet adds an empty list, so the returned reference is valid
// in that case too.
const std::vector<AdsBtn*>& AdsCheatPanel::Buttons(AdsType adsType) { return _buttons[adsType]; }

void AdsCheatPanel::Start() {
    // Takes the place of the sources when Construct has not run, so the loops below need no null
    // check.
    const std::vector<IAdsImplementation*> empty;
    const std::vector<IAdsImplementation*>& implementations = _adsDebugInfo != nullptr ? _adsDebugInfo->Implementations() : empty;
    AdsBtn* buttonTemplate = _adsBtn.Get();
    Text* separatorTemplate = _separator.Get();
    float y = 0.0f;
    // The layout counts downwards from the top, while anchored positions count upwards, hence the
    // minus: a top of 40 becomes y = -40.
    auto place = [](SceneObject& object, float x, float top) {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition(Vector2{x, -top});
        }
    };
    for (AdsType kind : KINDS) {
        // Creates the entry even if no source gets a button, so the map holds each kind in KINDS.
        _buttons[kind];
        if (separatorTemplate != nullptr) {
            SceneObject& header =
                GetWorld().Instantiate(separatorTemplate->GetSceneObject(), ParentOf(separatorTemplate->GetSceneObject()));
            header.SetName("Header_" + std::string(EnumName(kind)));
            header.GetComponent<Text>()->SetText(std::string(EnumName(kind)));
            place(header, 0.0f, y);
        }
        y += HEADER_HEIGHT;
        int column = 0;
        for (IAdsImplementation* implementation : implementations) {
            if (buttonTemplate == nullptr || dynamic_cast<ADummyAdsImplementation*>(implementation) != nullptr) {
                continue;
            }
            SceneObject& copy =
                GetWorld().Instantiate(buttonTemplate->GetSceneObject(), ParentOf(buttonTemplate->GetSceneObject()));
            copy.SetName(std::string(EnumName(kind)) + "_" + implementation->ImplId());  // so a script can name it
            auto* button = copy.GetComponent<AdsBtn>();
            button->Init(kind, implementation->ImplId(),
                         [this](AdsType adsType, const std::string& implId) { OnAdsButtonClick(adsType, implId); });
            _buttons[kind].push_back(button);
            // Wrapping is checked before a button is placed, not after, so a row that is exactly
            // full does not leave a blank one below it. If COLUMNS were 3, four buttons would take
            // columns 0, 1 and 2, then column 0 one BUTTON_STEP lower.
            if (column == COLUMNS) {
                column = 0;
                y += BUTTON_STEP;
            }
            place(copy, BUTTON_WIDTH_STEP * static_cast<float>(column++), y);
        }
        // Moves past the last row begun; a section without buttons still takes up one row.
        y += BUTTON_STEP;
    }
    if (buttonTemplate != nullptr) {
        buttonTemplate->GetSceneObject().SetActive(false);
    }
    if (separatorTemplate != nullptr) {
        separatorTemplate->GetSceneObject().SetActive(false);
    }
    StartCoroutine(CorUpdateColors());
    if (Text* info = _implInfo.Get()) {
        std::string text;
        // The text lists the dummies as well, unlike the grid, and begins with a line break.
        for (IAdsImplementation* implementation : implementations) {
            text += "\n" + implementation->ImplId() + " " + implementation->Description();
        }
        info->SetText(text);
    }
}

Routine AdsCheatPanel::CorUpdateColors() {
    for (;;) {
        // The wait comes first, so new buttons are not coloured until one period has passed.
        co_await WaitForSeconds{COLOR_UPDATE_PERIOD};
        UpdateColors();
    }
}

// Looks the source up on each use, so buttons need to keep only an id and no pointer to a source.
// With duplicate ids the first one wins; an unknown id gives null.
IAdsImplementation* AdsCheatPanel::Find(const std::string& implId) const {
    if (_adsDebugInfo == nullptr) {
        return nullptr;
    }
    for (IAdsImplementation* implementation : _adsDebugInfo->Implementations()) {
        if (implementation->ImplId() == implId) {
            return implementation;
        }
    }
    return nullptr;
}

// Banners are left out of the kinds checked, so a visible banner does not make the panel step
// aside.
bool AdsCheatPanel::IsAnyFullScreenShowing() const {
    if (_adsDebugInfo == nullptr) {
        return false;
    }
    for (IAdsImplementation* implementation : _adsDebugInfo->Implementations()) {
        for (AdsType kind : {AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::AppOpen}) {
            if (implementation->IsExecutionNow(kind)) {
                return true;
            }
        }
    }
    return false;
}

// A house ad draws on the game's own canvases, beneath the console: while any full-screen ad
// plays, the panel hides everything it draws (and takes no taps) so the ad can be seen and closed.
void AdsCheatPanel::StepAside(bool aside) {
    if (aside == _steppedAside) {
        return;
    }
    _steppedAside = aside;
    // Only the image is switched off here and the panel's own object stays active: its timer has
    // to notice the end of the ad and bring the rest back.
    if (auto* background = GetSceneObject().GetComponent<Image>()) {
        background->SetEnabled(!aside);
    }
    for (const auto& child : GetSceneObject().Children()) {
        child->SetActive(!aside);
    }
}

void AdsCheatPanel::UpdateColors() {
    StepAside(IsAnyFullScreenShowing());
    for (auto& [kind, buttons] : _buttons) {
        for (AdsBtn* button : buttons) {
            IAdsImplementation* implementation = Find(button->ImplId());
            if (implementation == nullptr) {
                continue;
            }
            // Showing is tested before ready, so a source that reports both is coloured as
            // showing. A button whose source was not found keeps its last colour.
            int state = implementation->IsExecutionNow(kind) ? SHOWING : implementation->IsReadyForShow(kind) ? READY : NOT_READY;
            button->SetColor(StateColor(state));
        }
    }
}

// A banner click toggles, while the full-screen kinds can only be started. No result callbacks are
// passed; the tester follows the outcome through the button colours.
void AdsCheatPanel::OnAdsButtonClick(AdsType adsType, const std::string& implId) {
    IAdsImplementation* implementation = Find(implId);
    if (implementation == nullptr) {
        return;
    }
    switch (adsType) {
        case AdsType::Banner:
            if (implementation->IsExecutionNow(AdsType::Banner)) {
                implementation->HideBanner();
            } else {
                implementation->ShowBanner();
            }
            return;
        case AdsType::Interstitial:
            implementation->ShowInterstitial(nullptr);
            // Clears the view at once if the ad is already running, without waiting for the next
            // colour update.
            StepAside(IsAnyFullScreenShowing());
            return;
        case AdsType::Reward:
            implementation->ShowReward(nullptr);
            StepAside(IsAnyFullScreenShowing());
            return;
        case AdsType::RewardedInterstitial:
            // A source without this kind may refuse by raising; for the tester that is a plain "no".
            try {
                implementation->ShowRewardedInterstitial(nullptr);
            } catch (const std::exception& error) {
                Log::Warning("AdsCheatPanel: " + implId + " cannot show a rewarded interstitial (" + error.what() +
                             "); answered false");
            }
            StepAside(IsAnyFullScreenShowing());
            return;
        case AdsType::AppOpen: Log::Info("You can't call AppOpen from AdsService"); return;
        case AdsType::Unknown: return;
    }
}

// Returns null when the template is missing or carries no EditorAdsWindow; in the second case the
// copy just made is destroyed again.
EditorAdsWindow* AdsCheatPanel::ShowPlaceholder(AdsType adsType) {
    SceneObject* windowTemplate = _templates != nullptr ? _templates->LoadTemplate(PLACEHOLDER_TEMPLATE) : nullptr;
    if (windowTemplate == nullptr) {
        Log::Error(std::string("AdsCheatPanel: no placeholder window at ") + PLACEHOLDER_TEMPLATE);
        return nullptr;
    }
    // A root of its own, drawn above the console; it outlives the panel until it closes.
    SceneObject& copy = GetWorld().Instantiate(*windowTemplate);
    auto* window = copy.GetComponent<EditorAdsWindow>();
    if (window == nullptr) {
        GetWorld().Destroy(copy);
        return nullptr;
    }
    window->SetAdsType(adsType);
    std::string kind(EnumName(adsType));
    // The handlers capture a copy of the name and not the panel, since the window may still be
    // open when the panel is gone. Closing goes through a Ref, so the window is destroyed only if
    // that still resolves.
    window->Init([kind] { Log::Info("EditorAdsWindow - " + kind + " - link opened"); },
                 [kind, self = Ref<EditorAdsWindow>(window)](bool isSuccess) {
                     Log::Info("EditorAdsWindow - " + kind + " - closed, success: " + (isSuccess ? "True" : "False"));
                     if (EditorAdsWindow* closed = self.Get()) {
                         closed->GetWorld().Destroy(closed->GetSceneObject());
                     }
                 });
    window->Show();
    return window;
}
