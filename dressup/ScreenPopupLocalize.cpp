/*
 * Turns the outcome of a screenshot export into a popup message. While enabled it is subscribed to
 * the success and failure events of ScreenshotManager; each callback picks a term, has Translated
 * look it up and hands the text to ShowScreenshotStatusPopup. The permission callback is not tied
 * to an event here and is a direct call. The services come through Construct, and the callbacks
 * still show a message while these are null.
 */
#include "dressup/ScreenPopupLocalize.h"

#include "ads/core/IAdsService.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/ui/Text.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/screenshot/ScreenshotManager.h"

void ScreenPopupLocalize::Reflect(FieldVisitor& fields) {
    fields.Field("popupScreenshot", popupScreenshot);
    fields.Field("msgLoc", msgLoc.mTerm, FieldFlags::CanBeEmpty);
    fields.Operation("Clear", &ScreenPopupLocalize::Clear);
}

void ScreenPopupLocalize::OnEnable() {
    // Removed first, so a handler is never subscribed twice.
    Unsubscribe();
    _successSubscription =
        ScreenshotManager::OnExportSucceeded.Subscribe([this](Vector2Int resolution) { ExportSuccessCallback(resolution); });
    _failureSubscription =
        ScreenshotManager::OnExportFailed.Subscribe([this](Vector2Int resolution) { ExportFailureCallback(resolution); });
}

void ScreenPopupLocalize::OnDisable() { Unsubscribe(); }

void ScreenPopupLocalize::Start() { instance = this; }

// If another component has since taken over the handle, it is left alone.
void ScreenPopupLocalize::OnDestroy() {
    // This object already reads as destroyed; a handle left behind would outlive its world.
    if (instance.IsEmpty() || instance.Get() == this) {
        instance.Reset();
    }
}

// An id of -1 means not subscribed, so repeated calls do nothing more.
void ScreenPopupLocalize::Unsubscribe() {
    if (_successSubscription >= 0) {
        ScreenshotManager::OnExportSucceeded.Unsubscribe(_successSubscription);
        _successSubscription = -1;
    }
    if (_failureSubscription >= 0) {
        ScreenshotManager::OnExportFailed.Unsubscribe(_failureSubscription);
        _failureSubscription = -1;
    }
}

std::string ScreenPopupLocalize::Translated() const {
    if (_localization == nullptr) {
        return msgLoc.mTerm;  // shown as its key, like any term without a translation
    }
    return msgLoc.ToString(*_localization);
}

void ScreenPopupLocalize::ExportSuccessCallback(Vector2Int resolution) {
    (void)resolution;
    // msgLoc is overwritten before Translated reads it, so a term set in the scene does not reach
    // the popup this way.
    msgLoc = LocalizedString(TERM_SUCCEEDED);
    std::string product = _applicationInfo != nullptr ? _applicationInfo->ProductName() : std::string();
    // The quoted product name follows the translation directly, so a space between them has to
    // come from the translated text. Without application info the quotes stay empty.
    ShowScreenshotStatusPopup(Translated() + "'" + product + "'");
}

void ScreenPopupLocalize::ExportFailureCallback(Vector2Int resolution) {
    (void)resolution;
    msgLoc = LocalizedString(TERM_FAILED);
    ShowScreenshotStatusPopup(Translated());
}

void ScreenPopupLocalize::ExportFailurePermissionCallback() {
    msgLoc = LocalizedString(TERM_FAILED);
    if (_adsService != nullptr) {
        // Asked for before the popup is looked up, so the banners do not depend on the popup being
        // set.
        _adsService->ShowBanners();
    }
    ShowScreenshotStatusPopup(Translated());
}

void ScreenPopupLocalize::ShowScreenshotStatusPopup(const std::string& msg) {
    SceneObject* popup = popupScreenshot.Get();
    if (popup == nullptr) {
        Log::Error(PrintScriptLocation() + ": popupScreenshot is not set; the message '" + msg + "' is not shown");
        return;
    }
    // Activated before the label is looked up: a popup without a label still opens, and the
    // message goes to the log.
    popup->SetActive(true);
    Text* label = popup->GetComponentInChildren<Text>(true);
    if (label == nullptr) {
        Log::Error(PrintScriptLocation() + ": the popup '" + popup->Path() + "' has no text label for '" + msg + "'");
        return;
    }
    label->SetText(msg);
}

void ScreenPopupLocalize::Clear() { StopAllCoroutines(); }
