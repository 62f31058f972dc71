#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/core/AdWindowClosing.h"
#include "ads/core/AdsType.h"
#include "ads/houseads/GraphicsImageType.h"
#include "app/core/AppConfig.h"
#include "app/core/IAppConfigProvider.h"
#include "parentalgate/IParentalGate.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/engine/ui/Button.h"
#include "util/CheckedBehaviour.h"

// One house-ad window: promotes one of the maker's apps with its pictures and opens that app's
// store page from its link button. Inactive while it is not shown. The app is drawn once, at the
// first Init, and its configuration, link and pictures serve every later open.
class CrossPromoAdsWindow : public CheckedBehaviour {
    COMPONENT(CrossPromoAdsWindow, CheckedBehaviour)

public:
    static constexpr int BANNER_W = 1024;
    static constexpr int BANNER_H = 150;
    static constexpr int MAX_PICTURE_SIDE = 4096;
    static constexpr const char* BACKFILL_FOLDER = "AppConfig/BackFill/";

    using LinkCallback = std::function<void()>;
    using CloseCallback = AdWindowClosing::Callback;

    void Construct(IAppConfigProvider& appConfigProvider, Resources& resources, UrlOpener& urlOpener,
                   IParentalGate& parentalGate);
    bool IsConstructed() const { return appConfigProvider != nullptr; }

    ::AdsType AdsType() const { return _adsType; }
    // Loads the promoted app's configuration, link and pictures. False, with LastFailure() saying
    // why, when there is no app to promote or its configuration is missing, malformed or unsafe:
    // such a window must not be shown.
    bool Init(LinkCallback onLinkClick, CloseCallback onClose);
    // Whether the window has an app to promote, loading its configuration if need be; false with
    // LastFailure() saying why.
    bool CanPromote();
    const std::string& LastFailure() const { return _lastFailure; }
    // Nothing to promote is a store left without promotion, a warning; a broken file an error.
    LogLevel LastFailureLevel() const { return _lastFailureLevel; }
    void Show();
    // Both hide the window and report once; a window that is not shown ignores them.
    void Close();
    void Skip();
    // Opens the store page once an adult passed the parental gate.
    void OnLinkClick();
    void SetBtnColor(const Color& color);
    // The maker's web site, opened when the promoted app has no link for this store.
    // Assigned in place: asked again at every banner check, the same text reuses its storage.
    void SetMakerSiteUri(const std::string& uri) { _makerSiteUri = uri; }
    const std::string& LinkUri() const { return _linkUri; }
    const std::optional<AppConfig>& PromotedAppConfig() const { return crossPromoAppConfig; }

    // One plain name, safe inside "AppConfig/BackFill/": letters, digits, '.', '_' and '-', no "..".
    static bool IsSafeAppId(std::string_view appId);

protected:
    void Reflect(FieldVisitor& fields);
    void ConstructWindow(IAppConfigProvider& provider, Resources& resources, UrlOpener& urlOpener, IParentalGate& parentalGate);
    bool LoadCrossPromoBackFillConfig();
    bool LoadBackFillCfg();
    void LoadGraphics();
    const AppConfig* BackFillCfg() const { return _backFillCfg ? &*_backFillCfg : nullptr; }

    IAppConfigProvider* appConfigProvider = nullptr;  // owned by the container, which outlives scenes
    std::optional<AppConfig> crossPromoAppConfig;

private:
    bool Fail(std::string reason, LogLevel level = LogLevel::Error);
    std::optional<AppConfig> LoadPromotedApp();
    // Loads and puts one picture; false when the walk must stop (missing or unusable picture).
    bool LoadPicture(const GraphicsImageType& entry);
    void OpenLink();

    std::vector<GraphicsImageType> _graphicsImageTypes;
    ::AdsType _adsType = ::AdsType::Unknown;
    Ref<Button> _linkButton;
    LinkCallback _onLinkClick;
    AdWindowClosing _closing;
    std::string _linkUri;
    std::string _makerSiteUri;
    std::optional<AppConfig> _backFillCfg;
    std::optional<std::string> _promotedAppId;  // the one draw all loading uses
    std::set<std::string> _unusablePictures;    // tried once, logged once
    std::string _lastFailure;
    LogLevel _lastFailureLevel = LogLevel::Error;
    Resources* _resources = nullptr;         // owned by the app, which outlives scenes
    UrlOpener* _urlOpener = nullptr;         // likewise
    IParentalGate* _parentalGate = nullptr;  // on the container's persistent object
};
