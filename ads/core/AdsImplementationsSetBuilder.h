#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/core/StoreId.h"
#include "platform/engine/core/Ref.h"

class Component;
class DiContainer;
class IAdsImplementation;

// Turns the build's target store into the ad sources the ads service mediates.
class AdsImplementationsSetBuilder {
public:
    std::vector<std::unique_ptr<IAdsImplementation>> Build(Component* crossPromoAdsView, DiContainer& diContainer);
    // The set for running inside the engine's editor: house ads only. No store maps to it.
    std::vector<std::unique_ptr<IAdsImplementation>> BuildEditorSet(Component* crossPromoAdsView, DiContainer& diContainer);

private:
    void Begin(Component* crossPromoAdsView, DiContainer& diContainer);
    void RegisterStores();
    void GooglePlayStore();
    void YandexStore();
    void EditorStore();
    void AddBackFill();

    std::map<StoreId, std::function<void()>> _storeBuilder;
    std::vector<std::unique_ptr<IAdsImplementation>> _implementations;
    Ref<Component> _crossPromoAdsView;
    DiContainer* _diContainer = nullptr;
};
