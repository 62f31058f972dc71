/*
 * Starts the AdMob units behind two gates and answers questions about them by ad kind. Init waits
 * for internet, then for consent, and InitAds picks the units to use; InitAdmob configures and
 * initialises the SDK, and once that completes each picked unit gets its own Init on the main
 * thread. The constructor builds all five units, but _ads holds just the chosen ones and is empty
 * until InitAds, so queries answer false before then. _state is shared by all instances, which
 * limits the SDK start to one per process.
 */
#include "ads/admob/AdmobImplementation.h"

#include <stdexcept>

#include "ads/admob/AdmobRequestCreator.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "app/core/IMainThreadExecutor.h"
#include "app/core/TargetStore.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/services/IReachability.h"
#include "platform/gma/MobileAds.h"
#include "platform/ump/UmpSdk.h"
#include "util/StringXts.h"

namespace {

std::string Format(std::string text, std::string_view value) {
    // Fills the first slot only: "ads type {0}" with the value X becomes "ads type X", and text
    // without a slot comes back unchanged.
    std::size_t slot = text.find("{0}");
    if (slot != std::string::npos) {
        text.replace(slot, 3, value);
    }
    return text;
}

}  // namespace

AdmobImplementation::AdmobImplementation(DiContainer& diContainer) : _diContainer(diContainer) {
    // The SDK, reachability and consent bindings may be absent; each then leaves a null member
    // that Init checks before it starts.
    if (diContainer.HasBinding<GoogleMobileAds::MobileAds>()) {
        _sdk = &diContainer.Resolve<GoogleMobileAds::MobileAds>();
    }
    _appConfig = diContainer.Resolve<IAppConfigProvider>().AppConfig();
    _interstitial = std::make_unique<AdmobInterstitial>(_sdk);
    _reward = std::make_unique<AdmobReward>(_sdk);
    _rewardedInterstitial = std::make_unique<AdmobRewardedInterstitial>(_sdk);
    _banner = std::make_unique<AdmobBanner>(_sdk);
    _appOpen = std::make_unique<AdmobAppOpen>(_sdk);
    if (diContainer.HasBinding<IReachability>()) {
        _internetReachability = std::make_unique<WaitForInternetReachability>(diContainer.Resolve<IReachability>());
    }
    if (diContainer.HasBinding<UmpSdk>()) {
        _canRequestAds = std::make_unique<WaitForCanRequestAds>(diContainer.Resolve<UmpSdk>());
    }
}

AdmobImplementation::~AdmobImplementation() = default;

void AdmobImplementation::Init(const std::vector<AdsType>& adsTypes) {
    if (_sdk == nullptr || _internetReachability == nullptr || _canRequestAds == nullptr) {
        Log::Error("AdmobImplementation: the ads SDK, the reachability or the consent SDK is not bound; AdMob stays off");
        return;
    }
    _globalCoroutinePlayer = &_diContainer.Resolve<GlobalCoroutinePlayer>();
    std::set<AdsType> kinds(adsTypes.begin(), adsTypes.end());
    std::weak_ptr<AdmobImplementation*> life = _life;
    // The gates are chained, so consent is not polled until the device is online. If both
    // conditions already hold, InitAds runs inside this call.
    _internetReachability->Wait(*_globalCoroutinePlayer, [life, kinds] {
        // The callbacks hold a weak token rather than this, so a wait that ends after destruction
        // does nothing.
        std::shared_ptr<AdmobImplementation*> self = life.lock();
        if (self == nullptr) {
            return;
        }
        (*self)->_canRequestAds->Wait(*(*self)->_globalCoroutinePlayer, [life, kinds] {
            if (std::shared_ptr<AdmobImplementation*> alive = life.lock()) {
                (*alive)->InitAds(kinds);
            }
        });
    });
}

void AdmobImplementation::InitAds(const std::set<AdsType>& adsTypes) {
    Log::Info("AdmobImplementation Init");
    // Checked before the units in use change, so a second start leaves the first one's set.
    if (_state != InitState::NotStarted) {
        throw std::logic_error(INIT_ERROR);
    }
    // Made on first use: an offline run never needs it here.
    _mainThreadExecutor = &_diContainer.Resolve<IMainThreadExecutor>();
    _ads.clear();
    // The game never asks for app-open ads by kind; the store's switch turns them on.
    std::set<AdsType> kinds = adsTypes;
    const MobileStoreConfig* store = StoreConfig();
    if (store != nullptr && store->Admob_useAppOpen) {
        kinds.insert(AdsType::AppOpen);
    }
    // This order is also the order of the later Init calls. The kinds form a set, so one requested
    // twice still adds its unit once.
    for (BaseAdScript* unit : std::initializer_list<BaseAdScript*>{_interstitial.get(), _reward.get(), _banner.get(),
                                                                   _rewardedInterstitial.get(), _appOpen.get()}) {
        if (kinds.contains(unit->GetAdsType())) {
            _ads.push_back(unit);
        }
    }
    // Captures this directly, relying on InitAdmob to check life before it runs the callback.
    InitAdmob([this] {
        for (BaseAdScript* unit : _ads) {
            unit->Init(*_globalCoroutinePlayer, *_mainThreadExecutor, _appConfig);
        }
    });
}

void AdmobImplementation::InitAdmob(std::function<void()> onFinish) {
    if (_state != InitState::NotStarted) {
        throw std::logic_error(INIT_ERROR);
    }
    _state = InitState::Started;
    const MobileStoreConfig* store = StoreConfig();
    std::optional<GoogleMobileAds::RequestConfiguration> configuration =
        store != nullptr ? AdmobRequestCreator::Inst().CreateRequestConfiguration(*store) : std::nullopt;
    // A missing configuration is logged but does not stop the start; the SDK is then initialised
    // without one being set here.
    if (!configuration) {
        Log::Error("InitAdmob RequestConfiguration == NULL");
    } else {
        _sdk->SetRequestConfiguration(*configuration);
    }
    // Copied out because the completion may run after this object is gone and must not read its
    // members.
    IMainThreadExecutor* executor = _mainThreadExecutor;
    std::weak_ptr<AdmobImplementation*> life = _life;
    // The completion may come on any thread; it only hands the rest to the main thread.
    _sdk->Initialize([executor, life, onFinish = std::move(onFinish)](GoogleMobileAds::InitializationStatus) {
        executor->ExecuteInMainThread([life, onFinish] {
            // Set ahead of the life check: the SDK is initialised even if this instance is gone,
            // so a later instance still cannot start it again.
            _state = InitState::Finished;
            if (life.lock() != nullptr) {
                onFinish();
            }
        });
    });
}

// Gives a pointer into the configuration, or null when the store has no entry, which callers test
// for.
const MobileStoreConfig* AdmobImplementation::StoreConfig() const {
    if (_appConfig.MobileStoreConfigs && _appConfig.MobileStoreConfigs->contains(TargetStore::StoreId())) {
        return &_appConfig.MobileStoreConfigs->at(TargetStore::StoreId());
    }
    return nullptr;
}

std::vector<BaseAdScript*> AdmobImplementation::Matches(AdsType adsType, const char* duplicateMessage) const {
    std::vector<BaseAdScript*> matches;
    for (BaseAdScript* unit : _ads) {
        if (unit->GetAdsType() == adsType) {
            matches.push_back(unit);
        }
    }
    // Duplicates are logged and still returned: IsReadyForShow then looks at the first match,
    // IsExecutionNow at each of them.
    if (matches.size() > 1) {
        StringXts::LogEditor(Format(duplicateMessage, EnumName(adsType)));
    }
    return matches;
}

bool AdmobImplementation::IsReadyForShow(AdsType adsType) const {
    std::vector<BaseAdScript*> matches =
        Matches(adsType, "Error in IsReadyForShow(AdsType): few Admob scripts have ads type {0}");
    return !matches.empty() && matches.front()->IsReadyToShow();
}

bool AdmobImplementation::IsExecutionNow(AdsType adsType) const {
    std::vector<BaseAdScript*> matches =
        Matches(adsType, "Error in IsExecutionNow(AdsType): few Admob scripts have ads type {0}");
    for (BaseAdScript* unit : matches) {
        if (unit->IsExecutingNow()) {
            return true;
        }
    }
    return false;
}

void AdmobImplementation::Dispose() {
    // Reaches the chosen units only. The app-open unit drops its app-state subscription and a
    // shown banner hides, while the unique_ptr members keep the units alive until destruction.
    for (BaseAdScript* unit : _ads) {
        unit->Dispose();
    }
}
