/*
 * An interstitial unit whose caller learns that the show ended, but not whether anything was
 * earned.
 */
#pragma once
#include <functional>

#include "ads/kidoz/KidozFullScreenUnit.h"

class KidozInterstitial final : public KidozFullScreenUnit {
public:
    explicit KidozInterstitial(KidozSdk& sdk);

    void Show(std::function<void()> callOnClose);

protected:
    void SdkLoad() override;
    void SdkShow() override;
    void OnClose() override;
};
