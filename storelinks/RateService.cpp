/*
 * Rates the game through a per-store table of actions filled by the constructor; a store with an
 * entry counts as able to rate. Rate runs the current store's action, and a true result sets the
 * preference that AlreadyRated looks for. The App Store uses a configured link, Google Play and
 * Huawei a prefix plus the application identifier, and Yandex a dialog requested from the page.
 */
#include "storelinks/RateService.h"

#include "app/core/IAppConfigProvider.h"
#include "app/core/TargetStore.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/services/UrlOpener.h"
#include "webbridge/IExternalCmdsService.h"

RateService::RateService(IExternalCmdsService& externalCmdsService, IAppConfigProvider& appConfigProvider,
                         PreferenceStore& preferences, UrlOpener& urlOpener, const ApplicationInfo& applicationInfo)
    : _externalCmdsService(externalCmdsService),
      _appConfigProvider(appConfigProvider),
      _preferences(preferences),
      _urlOpener(urlOpener),
      _applicationInfo(applicationInfo) {
    _implementations[StoreId::STORE_APPSTORE] = [this] { return OpenAppStorePage(); };
    _implementations[StoreId::STORE_GOOGLEPLAY] = [this] { return OpenDetails(GOOGLE_PLAY_DETAILS); };
    _implementations[StoreId::STORE_HUAWEI] = [this] { return OpenDetails(HUAWEI_DETAILS); };
    _implementations[StoreId::STORE_YANDEX] = [this] { return ShowPortalDialog(); };
}

void RateService::GetRateAvailiableState(std::function<void(bool)> callback) {
    if (callback) {
        callback(_implementations.contains(TargetStore::StoreId()));
    }
}

// Only the key's presence counts, not its value: a stored 0 would also read as rated.
bool RateService::AlreadyRated() const { return _preferences.HasKey(RATED_PREFS_KEY); }

void RateService::Rate() {
    auto action = _implementations.find(TargetStore::StoreId());
    if (action == _implementations.end()) {
        Log::Info("Rate is not supported for this store");
        return;
    }
    if (action->second()) {
        _preferences.SetInt(RATED_PREFS_KEY, 1);
    }
}

// Sets the same mark as a successful Rate without opening anything, so AlreadyRated cannot tell
// the two apart.
void RateService::BadVote() { _preferences.SetInt(RATED_PREFS_KEY, 1); }

bool RateService::OpenAppStorePage() {
    const auto& links = _appConfigProvider.AppConfig().Links;
    // The default iterator is a placeholder for missing links; the check below tests links first
    // and so never compares it.
    auto link = links ? links->find(StoreId::STORE_APPSTORE) : std::map<StoreId, std::string>::const_iterator();
    if (!links || link == links->end() || link->second.empty()) {
        Log::Error("RateService: the configuration has no STORE_APPSTORE link; nothing is opened");
        return false;
    }
    return _urlOpener.OpenURL(link->second);
}

// The identifier is appended as it is: a prefix ending in "id=" and the identifier "a.b" end in
// "id=a.b".
bool RateService::OpenDetails(const char* prefix) { return _urlOpener.OpenURL(prefix + _applicationInfo.Identifier()); }

bool RateService::ShowPortalDialog() {
    // The answer tells that a page was connected to take the request, not that the player rated.
    _externalCmdsService.ShowRateNativeDialog();
    // Only a page can show its dialog; on the desktop the request goes nowhere.
    return _externalCmdsService.IsPageConnected();
}
