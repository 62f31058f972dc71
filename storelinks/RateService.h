#pragma once
#include <functional>
#include <map>

#include "app/core/StoreId.h"
#include "storelinks/IRateService.h"

class ApplicationInfo;
class IAppConfigProvider;
class IExternalCmdsService;
class PreferenceStore;
class UrlOpener;

// Rating per target store: the store app's page of this game, or the web portal's own dialog.
class RateService final : public IRateService {
public:
    static constexpr const char* RATED_PREFS_KEY = "com.rate.alreadyRated";
    static constexpr const char* GOOGLE_PLAY_DETAILS = "market://details?id=";
    static constexpr const char* HUAWEI_DETAILS = "appmarket://details?id=";

    RateService(IExternalCmdsService& externalCmdsService, IAppConfigProvider& appConfigProvider, PreferenceStore& preferences,
                UrlOpener& urlOpener, const ApplicationInfo& applicationInfo);

    void GetRateAvailiableState(std::function<void(bool)> callback) override;
    bool AlreadyRated() const override;
    // The "already rated" mark is stored only once a rating page was really opened, so a player
    // whose store cannot rate (or whose address failed) is asked again later.
    void Rate() override;
    void BadVote() override;

private:
    // Each answers whether a rating page was opened.
    using Action = std::function<bool()>;

    bool OpenAppStorePage();
    bool OpenDetails(const char* prefix);
    bool ShowPortalDialog();

    IExternalCmdsService& _externalCmdsService;
    IAppConfigProvider& _appConfigProvider;
    PreferenceStore& _preferences;
    UrlOpener& _urlOpener;
    const ApplicationInfo& _applicationInfo;
    std::map<StoreId, Action> _implementations;
};
