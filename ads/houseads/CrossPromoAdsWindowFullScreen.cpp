/*
 * Runs a full-screen house ad from the moment its window is enabled. OnEnable starts the
 * background fade, writes the promoted app's name on the label and starts the progress bar, whose
 * coroutine later brings in the close button. The name comes from the back-fill config through the
 * localizator; the bar's duration comes from the ad type and the current store's config. Construct
 * has to come before enabling, because the localizator has no device language until it receives
 * the bridge.
 */
#include "ads/houseads/CrossPromoAdsWindowFullScreen.h"

#include "app/core/IAppConfigProvider.h"
#include "app/core/TargetStore.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/json/Utf8.h"
#include "util/ColorExtensions.h"
#include "util/StringXts.h"
#include "util/tween/Animate.h"
#include "util/tween/Easing.h"

void CrossPromoAdsWindowFullScreen::Reflect(FieldVisitor& fields) {
    fields.Field("_progressBar", _progressBar, FieldFlags::Private);
    fields.Field("_closeButton", _closeButton, FieldFlags::Private);
    fields.Field("_appNameText", _appNameText, FieldFlags::Private);
    fields.Field("_bgImage", _bgImage, FieldFlags::Private);
}

void CrossPromoAdsWindowFullScreen::Construct(IAppConfigProvider& provider, Resources& resources, UrlOpener& urlOpener,
                                              IParentalGate& parentalGate, AndroidBridge& androidBridge) {
    ConstructWindow(provider, resources, urlOpener, parentalGate);
    _localizator.SetAndroidBridge(&androidBridge);
}

void CrossPromoAdsWindowFullScreen::OnEnable() {
    StartCoroutine(CorFadeIn());
    Log::Info("CrossPomo - appname lang: '" + Utf8::Bounded(_localizator.CurrentLangCode().value_or("")) + "'");
    if (Text* name = _appNameText.Get(); name != nullptr) {
        name->SetText(GetTranslatedAppName());
    }
    StartCoroutine(ProgressBarAnim(WaitTime()));
}

// Rewarded kinds wait 10 seconds, or 5 when the current store's entry sets
// BackFill_skippableReward; other kinds wait 3. A missing provider, store map or store entry
// leaves the flag false, so a rewarded ad then takes the full 10.
float CrossPromoAdsWindowFullScreen::WaitTime() const {
    if (AdsType() != AdsType::Reward && AdsType() != AdsType::RewardedInterstitial) {
        return INTERSTITIAL_TIME;
    }
    bool skippable = false;
    if (appConfigProvider != nullptr) {
        const auto& stores = appConfigProvider->AppConfig().MobileStoreConfigs;
        if (stores) {
            auto store = stores->find(TargetStore::StoreId());
            skippable = store != stores->end() && store->second.BackFill_skippableReward;
        }
    }
    return skippable ? CHILDRENS_REWARD_TIME : REWARD_TIME;
}

// The store's own dictionary goes in before the general one, so it wins when both hold the same
// code. The list holds pointers into the config and is used only within this call.
std::string CrossPromoAdsWindowFullScreen::GetTranslatedAppName() {
    LoadBackFillCfg();
    CrossPromoLocalizator::DictList dicts;
    if (const AppConfig* config = BackFillCfg(); config != nullptr) {
        if (config->LocalizedAppNameStores) {
            auto store = config->LocalizedAppNameStores->find(TargetStore::StoreId());
            if (store != config->LocalizedAppNameStores->end()) {
                dicts.push_back(&store->second);
            }
        }
        if (config->LocalizedAppName) {
            dicts.push_back(&*config->LocalizedAppName);
        }
    }
    std::optional<std::string> localized;
    if (_localizator.Localize(dicts, localized)) {
        return *localized;
    }
    StringXts::LogEditor(CANT_LOCALIZE);
    return CANT_LOCALIZE;
}

Routine CrossPromoAdsWindowFullScreen::CorFadeIn() {
    Image* background = _bgImage.Get();
    if (background == nullptr) {
        co_return;
    }
    // The colour is reset to white here, so any tint set on the image is lost; the animation then
    // changes only the alpha, up to 0.92.
    background->SetColor(ColorExtensions::WithAlpha(Color::White(), 0.0f));
    co_await Animate::DoRealTime(FADE_TIME, [this](float, float t) {
        if (Image* image = _bgImage.Get(); image != nullptr) {
            image->SetColor(ColorExtensions::WithAlpha(image->GetColor(), t * BACKGROUND_ALPHA));
        }
    });
}

// The button is hidden by scaling it to zero, and awaiting the fill keeps it hidden for the whole
// wait. The last two animations are started without being awaited, so they run side by side: one
// second for the bar's alpha, half a second for the button, whose Back easing briefly overshoots
// full size before settling.
Routine CrossPromoAdsWindowFullScreen::ProgressBarAnim(float time) {
    SetCloseButtonScale(0.0f);
    SetBarAlpha(0.5f);
    if (Image* bar = _progressBar.Get(); bar != nullptr) {
        bar->SetFillAmount(0.0f);
    }
    co_await Animate::DoRealTime(time, [this](float, float t) {
        if (Image* bar = _progressBar.Get(); bar != nullptr) {
            bar->SetFillAmount(t);
        }
    });
    StartCoroutine(Animate::DoRealTime(1.0f, [this](float, float t) { SetBarAlpha(t); }));
    StartCoroutine(Animate::DoRealTime(0.5f, [this](float, float t) { SetCloseButtonScale(Easing::Back::Out(t)); }));
}

void CrossPromoAdsWindowFullScreen::SetCloseButtonScale(float scale) {
    if (Button* close = _closeButton.Get(); close != nullptr) {
        close->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
    }
}

void CrossPromoAdsWindowFullScreen::SetBarAlpha(float alpha) {
    if (Image* bar = _progressBar.Get(); bar != nullptr) {
        bar->SetColor(ColorExtensions::WithAlpha(bar->GetColor(), alpha));
    }
}
