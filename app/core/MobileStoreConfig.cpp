/*
 * Presents the ads configuration of one store to a FieldVisitor as a flat list of names and
 * members. The visitor decides what happens to them, so the struct knows nothing of the document
 * format. The defaults stay in the header, and this list holds only the keys.
 */
#include "app/core/MobileStoreConfig.h"

// The # operator turns the member's identifier into its key: MOBILE_STORE_FIELD(Admob_useNpa)
// becomes fields.Field("Admob_useNpa", Admob_useNpa). Renaming a member therefore renames its key,
// and a document that still uses the old name no longer matches it.
#define MOBILE_STORE_FIELD(name) fields.Field(#name, name)

// A member added to the struct needs a line here too; without one the visitor never meets it and
// it keeps its default.
void MobileStoreConfig::Reflect(FieldVisitor& fields) {
    MOBILE_STORE_FIELD(BannerCheckDelaySeconds);
    // The spelling of this name is part of the key, so correcting it here would change what the
    // document has to say.
    MOBILE_STORE_FIELD(InterstitialColdownSeconds);
    MOBILE_STORE_FIELD(Account);
    MOBILE_STORE_FIELD(Admob_appIdKey);
    MOBILE_STORE_FIELD(Admob_idInterstitial);
    MOBILE_STORE_FIELD(Admob_idReward);
    MOBILE_STORE_FIELD(Admob_idRewardInterstitial);
    MOBILE_STORE_FIELD(Admob_idBanner);
    MOBILE_STORE_FIELD(Admob_idAppopen);
    MOBILE_STORE_FIELD(Admob_useAppOpen);
    MOBILE_STORE_FIELD(Admob_useSetTagForChildDirectedTreatmentTrue);
    MOBILE_STORE_FIELD(Admob_useNpa);
    MOBILE_STORE_FIELD(Admob_useMaxContentRatingG);
    MOBILE_STORE_FIELD(Admob_waitLoadAfterNormalSeconds);
    MOBILE_STORE_FIELD(Admob_waitLoadAfterErrorSeconds);
    MOBILE_STORE_FIELD(Admob_appOpenOrientation);
    MOBILE_STORE_FIELD(Admob_testDevices);
    MOBILE_STORE_FIELD(UnityAds_gameId);
    MOBILE_STORE_FIELD(UnityAds_idInterstitial);
    MOBILE_STORE_FIELD(UnityAds_idReward);
    MOBILE_STORE_FIELD(UnityAds_idBanner);
    MOBILE_STORE_FIELD(UnityAds_useTestMode);
    MOBILE_STORE_FIELD(UnityAds_useChildDirectedTreatment);
    MOBILE_STORE_FIELD(UnityAds_waitLoadAfterNormalSeconds);
    MOBILE_STORE_FIELD(UnityAds_waitLoadAfterErrorSeconds);
    MOBILE_STORE_FIELD(Kidoz_publisherId);
    MOBILE_STORE_FIELD(Kidoz_securityToken);
    MOBILE_STORE_FIELD(Kidoz_waitLoadAfterNormalSeconds);
    MOBILE_STORE_FIELD(Kidoz_waitLoadAfterErrorSeconds);
    MOBILE_STORE_FIELD(Huawei_idInterstitial);
    MOBILE_STORE_FIELD(Huawei_idReward);
    MOBILE_STORE_FIELD(Huawei_idBanner);
    MOBILE_STORE_FIELD(Huawei_idSplash);
    MOBILE_STORE_FIELD(Huawei_splashOrientation);
    MOBILE_STORE_FIELD(Huawei_splashTitle);
    MOBILE_STORE_FIELD(Huawei_splashSubText);
    MOBILE_STORE_FIELD(Huawei_useTestMode);
    MOBILE_STORE_FIELD(Huawei_waitLoadAfterNormalSeconds);
    MOBILE_STORE_FIELD(Huawei_waitLoadAfterErrorSeconds);
    MOBILE_STORE_FIELD(Yandex_idInterstitial);
    MOBILE_STORE_FIELD(Yandex_idReward);
    MOBILE_STORE_FIELD(Yandex_idBanner);
    MOBILE_STORE_FIELD(Yandex_waitLoadAfterNormalSeconds);
    MOBILE_STORE_FIELD(Yandex_waitLoadAfterErrorSeconds);
    MOBILE_STORE_FIELD(BackFill_skippableReward);
}
