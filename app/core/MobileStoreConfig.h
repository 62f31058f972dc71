/*
 * Plain data for the ads setup of one store, grouped by the prefix of the network each field
 * belongs to. A default-constructed object is already complete: ids are empty, switches are off
 * and waits have usable values. Reflect names the fields to a visitor, which can then replace the
 * defaults one by one.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/AccountId.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/ScreenOrientation.h"

// The ads configuration of one store. Times are whole seconds; a field the document leaves out
// keeps the value given here.
struct MobileStoreConfig {
    // At 0 the ads service re-checks the banner every other frame, its heaviest steady state.
    std::int32_t BannerCheckDelaySeconds = 0;
    std::int32_t InterstitialColdownSeconds = 0;
    AccountId Account = AccountId::Account0;
    std::string Admob_appIdKey;
    std::string Admob_idInterstitial;
    std::string Admob_idReward;
    std::string Admob_idRewardInterstitial;
    std::string Admob_idBanner;
    std::string Admob_idAppopen;
    bool Admob_useAppOpen = false;
    bool Admob_useSetTagForChildDirectedTreatmentTrue = false;
    bool Admob_useNpa = false;
    bool Admob_useMaxContentRatingG = false;
    // Each network with wait fields starts from the same pair, 1 s after a normal load and 15 s
    // after an error. The pairs are separate fields, so changing one network's wait leaves the
    // others alone.
    std::int32_t Admob_waitLoadAfterNormalSeconds = 1;
    std::int32_t Admob_waitLoadAfterErrorSeconds = 15;
    ScreenOrientation Admob_appOpenOrientation = ScreenOrientation::Portrait;
    std::vector<std::string> Admob_testDevices;
    std::string UnityAds_gameId;
    std::string UnityAds_idInterstitial;
    std::string UnityAds_idReward;
    std::string UnityAds_idBanner;
    bool UnityAds_useTestMode = false;
    bool UnityAds_useChildDirectedTreatment = false;
    std::int32_t UnityAds_waitLoadAfterNormalSeconds = 1;
    std::int32_t UnityAds_waitLoadAfterErrorSeconds = 15;
    std::string Kidoz_publisherId;
    std::string Kidoz_securityToken;
    std::int32_t Kidoz_waitLoadAfterNormalSeconds = 1;
    std::int32_t Kidoz_waitLoadAfterErrorSeconds = 15;
    std::string Huawei_idInterstitial;
    std::string Huawei_idReward;
    std::string Huawei_idBanner;
    std::string Huawei_idSplash;
    // Free text, unlike Admob_appOpenOrientation, which is an enum; the type does not limit what
    // can be stored here.
    std::string Huawei_splashOrientation;
    std::string Huawei_splashTitle;
    std::string Huawei_splashSubText;
    bool Huawei_useTestMode = false;
    std::int32_t Huawei_waitLoadAfterNormalSeconds = 1;
    std::int32_t Huawei_waitLoadAfterErrorSeconds = 15;
    std::string Yandex_idInterstitial;
    std::string Yandex_idReward;
    std::string Yandex_idBanner;
    std::int32_t Yandex_waitLoadAfterNormalSeconds = 1;
    std::int32_t Yandex_waitLoadAfterErrorSeconds = 15;
    bool BackFill_skippableReward = false;

    // Has to name each field above, because the visitor learns of them in no other way.
    void Reflect(FieldVisitor& fields);
};
