#pragma once
#include <string>

#include "ads/houseads/CrossPromoAdsWindow.h"
#include "ads/houseads/CrossPromoLocalizator.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

// A full-screen house ad: fades in, shows the promoted app's name in the device language and
// reveals its close button once the progress bar has filled, all in real time.
class CrossPromoAdsWindowFullScreen final : public CrossPromoAdsWindow {
    COMPONENT(CrossPromoAdsWindowFullScreen, CrossPromoAdsWindow)

public:
    static constexpr float REWARD_TIME = 10.0f;
    static constexpr float CHILDRENS_REWARD_TIME = 5.0f;
    static constexpr float INTERSTITIAL_TIME = 3.0f;
    static constexpr float FADE_TIME = 0.2f;
    static constexpr float BACKGROUND_ALPHA = 0.92f;
    static constexpr const char* CANT_LOCALIZE = "Can't localize AppName";

    void Construct(IAppConfigProvider& appConfigProvider, Resources& resources, UrlOpener& urlOpener, IParentalGate& parentalGate,
                   AndroidBridge& androidBridge);

    std::string GetTranslatedAppName();
    // How long the bar fills before the close button shows, for this window's kind and store.
    float WaitTime() const;

protected:
    void OnEnable() override;
    void Reflect(FieldVisitor& fields);

private:
    Routine CorFadeIn();
    Routine ProgressBarAnim(float time);
    void SetCloseButtonScale(float scale);
    void SetBarAlpha(float alpha);

    Ref<Image> _progressBar;
    Ref<Button> _closeButton;
    Ref<Text> _appNameText;
    Ref<Image> _bgImage;
    CrossPromoLocalizator _localizator;
};
