#include "ads/core/AdsImplementationsSetBuilder.h"

#include "ads/core/AdsImplementations.h"
#include "ads/core/IAdsImplementation.h"
#include "ads/core/IHouseAdsFactory.h"
#include "platform/di/DiContainer.h"
#include "app/core/TargetStore.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Log.h"

namespace {

void LogNoSetOnce(StoreId store) {
    static bool logged = false;
    if (!logged) {
        logged = true;
        Log::Warning("AdsImplementationsSetBuilder: no ad sources for store " + std::string(EnumName(store)) +
                     "; every ad request reports back at once");
    }
}

}  // namespace

void AdsImplementationsSetBuilder::Begin(Component* crossPromoAdsView, DiContainer& diContainer) {
    _diContainer = &diContainer;
    _crossPromoAdsView = crossPromoAdsView;
    _implementations.clear();
}

std::vector<std::unique_ptr<IAdsImplementation>> AdsImplementationsSetBuilder::BuildEditorSet(Component* crossPromoAdsView,
                                                                                              DiContainer& diContainer) {
    Begin(crossPromoAdsView, diContainer);
    EditorStore();
    return std::move(_implementations);
}

std::vector<std::unique_ptr<IAdsImplementation>> AdsImplementationsSetBuilder::Build(Component* crossPromoAdsView,
                                                                                     DiContainer& diContainer) {
    Begin(crossPromoAdsView, diContainer);
    if (_storeBuilder.empty()) {
        RegisterStores();
    }
    StoreId store = TargetStore::StoreId();
    auto handler = _storeBuilder.find(store);
    if (handler == _storeBuilder.end()) {
        LogNoSetOnce(store);
    } else {
        handler->second();
    }
    return std::move(_implementations);
}

void AdsImplementationsSetBuilder::RegisterStores() {
    auto none = [] {};
    _storeBuilder[StoreId::STORE_GOOGLEPLAY] = [this] { GooglePlayStore(); };
    _storeBuilder[StoreId::STORE_APPSTORE] = none;
    _storeBuilder[StoreId::STORE_AMAZON] = none;
    _storeBuilder[StoreId::STORE_HUAWEI] = none;
    // The web portal's source joins the Yandex set with the web bridge.
    _storeBuilder[StoreId::STORE_YANDEX] = none;
    _storeBuilder[StoreId::STORE_CRAZY] = none;
    _storeBuilder[StoreId::STORE_PIX] = none;
    _storeBuilder[StoreId::STORE_DISTRIBUTION] = none;
}

void AdsImplementationsSetBuilder::GooglePlayStore() {
    for (auto& implementation : AdsImplementations::Create(*_diContainer)) {
        _implementations.push_back(std::move(implementation));
    }
    AddBackFill();
}

void AdsImplementationsSetBuilder::EditorStore() { AddBackFill(); }

void AdsImplementationsSetBuilder::AddBackFill() {
    if (!_diContainer->HasBinding<IHouseAdsFactory>()) {
        Log::Error("AdsImplementationsSetBuilder: no house-ad factory is bound; the set has no back-fill");
        return;
    }
    _implementations.push_back(_diContainer->Resolve<IHouseAdsFactory>().CreateBackFill(_crossPromoAdsView.Get()));
}
