/*
 * Builds the ordered list of ad sources for the store this build targets. Begin resets the working
 * members, a handler picked by store id appends sources to the shared list, and the list is then
 * moved out to the caller. House ads come last as back-fill where a store has them. A missing
 * factory is logged and leaves its source out instead of stopping the build.
 */
#include "ads/core/AdsImplementationsSetBuilder.h"

#include "ads/core/AdsImplementations.h"
#include "ads/core/IAdsImplementation.h"
#include "ads/core/IAdsNetworksFactory.h"
#include "ads/core/IHouseAdsFactory.h"
#include "app/core/TargetStore.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Log.h"

namespace {

void LogNoSetOnce(StoreId store) {
    // One flag for the whole process: after the first warning, later calls stay silent, even for
    // another store.
    static bool logged = false;
    if (!logged) {
        logged = true;
        Log::Warning("AdsImplementationsSetBuilder: no ad sources for store " + std::string(EnumName(store)) +
                     "; every ad request reports back at once");
    }
}

}  // namespace

void AdsImplementationsSetBuilder::Begin(Component* crossPromoAdsView, DiContainer& diContainer) {
    // Only the address is kept, so the container must stay alive until the build call returns.
    // Each build overwrites it.
    _diContainer = &diContainer;
    _crossPromoAdsView = crossPromoAdsView;
    _implementations.clear();
}

std::vector<std::unique_ptr<IAdsImplementation>> AdsImplementationsSetBuilder::BuildEditorSet(Component* crossPromoAdsView,
                                                                                              DiContainer& diContainer) {
    Begin(crossPromoAdsView, diContainer);
    EditorStore();
    // The explicit move is needed because the sources are unique_ptrs, which cannot be copied, and
    // a member is not moved implicitly on return.
    return std::move(_implementations);
}

std::vector<std::unique_ptr<IAdsImplementation>> AdsImplementationsSetBuilder::Build(Component* crossPromoAdsView,
                                                                                     DiContainer& diContainer) {
    Begin(crossPromoAdsView, diContainer);
    // Handlers are registered on the first build and reused by later ones.
    if (_storeBuilder.empty()) {
        RegisterStores();
    }
    StoreId store = TargetStore::StoreId();
    auto handler = _storeBuilder.find(store);
    // A store missing from the map gets a warning and an empty set. A store registered with the
    // empty handler also gets an empty set, but without a warning.
    if (handler == _storeBuilder.end()) {
        LogNoSetOnce(store);
    } else {
        handler->second();
    }
    return std::move(_implementations);
}

void AdsImplementationsSetBuilder::RegisterStores() {
    auto none = [] {};
    // The handlers capture this, so the builder must stay at the same address once they are
    // registered.
    _storeBuilder[StoreId::STORE_GOOGLEPLAY] = [this] { GooglePlayStore(); };
    _storeBuilder[StoreId::STORE_APPSTORE] = none;
    _storeBuilder[StoreId::STORE_AMAZON] = none;
    _storeBuilder[StoreId::STORE_HUAWEI] = none;
    _storeBuilder[StoreId::STORE_YANDEX] = [this] { YandexStore(); };
    _storeBuilder[StoreId::STORE_CRAZY] = none;
    _storeBuilder[StoreId::STORE_PIX] = none;
    _storeBuilder[StoreId::STORE_DISTRIBUTION] = none;
}

void AdsImplementationsSetBuilder::GooglePlayStore() {
    // Keeps the order in which the networks are returned, with house ads after them: networks A
    // and B give A, B, back-fill. Without a network factory, Create returns nothing and the
    // back-fill stands alone.
    for (auto& implementation : AdsImplementations::Create(*_diContainer)) {
        _implementations.push_back(std::move(implementation));
    }
    AddBackFill();
}

// The bridge sits above this package, so the bound factory makes the source and connects it to
// the hosting page (its Inject asks the page for the start-up interstitial).
void AdsImplementationsSetBuilder::YandexStore() {
    if (!_diContainer->HasBinding<IAdsNetworksFactory>()) {
        Log::Error("AdsImplementationsSetBuilder: no network factory is bound; the web portal's set is empty");
        return;
    }
    std::unique_ptr<IAdsImplementation> webPortal = _diContainer->Resolve<IAdsNetworksFactory>().CreateWebPortal(*_diContainer);
    // A factory can be bound and still return no portal source, so this is checked apart from the
    // missing binding. This store adds no back-fill, so either failure leaves the set empty.
    if (webPortal == nullptr) {
        Log::Error("AdsImplementationsSetBuilder: this build links no web-portal source; the web portal's set is empty");
        return;
    }
    _implementations.push_back(std::move(webPortal));
}

void AdsImplementationsSetBuilder::EditorStore() { AddBackFill(); }

// Appends to the end of the list, so a handler must call it after adding its networks to keep
// house ads last.
void AdsImplementationsSetBuilder::AddBackFill() {
    if (!_diContainer->HasBinding<IHouseAdsFactory>()) {
        Log::Error("AdsImplementationsSetBuilder: no house-ad factory is bound; the set has no back-fill");
        return;
    }
    _implementations.push_back(_diContainer->Resolve<IHouseAdsFactory>().CreateBackFill(_crossPromoAdsView.Get()));
}
