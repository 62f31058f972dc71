/*
 * Turns the store's settings into the two objects the ads SDK needs: one configuration for the
 * whole SDK and one request for each load. The creator holds no data of its own, so each result
 * depends only on the config passed in, and a changed setting shows up in the next object built.
 */
#include "ads/admob/AdmobRequestCreator.h"

#include "app/core/MobileStoreConfig.h"
#include "platform/engine/core/Log.h"

namespace {

// Joins the items for the log: "a" and "b" give "[a, b]", and an empty list gives "[]".
std::string ListText(const std::vector<std::string>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ", ") + items[i];
    }
    return text + "]";
}

}  // namespace

AdmobRequestCreator& AdmobRequestCreator::Inst() {
    // Built on the first call; the language guarantees that this happens once even if threads race
    // to it.
    static AdmobRequestCreator instance;
    return instance;
}

std::optional<GoogleMobileAds::RequestConfiguration> AdmobRequestCreator::CreateRequestConfiguration(
    const MobileStoreConfig& mobileStoreConfig) const {
    using namespace GoogleMobileAds;
    RequestConfiguration::Builder builder;
    // The tag is set only when the setting is on; otherwise the builder's default stays, which is
    // not the same as tagging the app as not child-directed.
    if (mobileStoreConfig.Admob_useSetTagForChildDirectedTreatmentTrue) {
        builder.SetTagForChildDirectedTreatment(TagForChildDirectedTreatment::True);
    }
    Log::Info("AdMob: mobileStoreConfig.Admob_testDevices = " + ListText(mobileStoreConfig.Admob_testDevices));
    Log::Info("AdMob: mobileStoreConfig.Admob_testDevicesCnt = " + std::to_string(mobileStoreConfig.Admob_testDevices.size()));
    builder.SetTestDeviceIds(mobileStoreConfig.Admob_testDevices);
    return builder.build();
}

GoogleMobileAds::AdRequest AdmobRequestCreator::CreateAdRequest(const MobileStoreConfig& mobileStoreConfig) const {
    GoogleMobileAds::AdRequest::Builder builder;
    // Each extra is added only when its flag is on. With both on, the request carries npa=1 and
    // max_ad_content_rating=G; with both off, it carries neither key.
    if (mobileStoreConfig.Admob_useNpa) {
        builder.AddExtra("npa", "1");
    }
    if (mobileStoreConfig.Admob_useMaxContentRatingG) {
        builder.AddExtra("max_ad_content_rating", "G");
    }
    return builder.Build();
}
