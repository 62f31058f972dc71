#include "composition/BootStrapInstaller.h"

#include "ads/core/IAdsService.h"
#include "composition/MonetizationInstaller.h"
#include "platform/di/DiContainer.h"

void BootStrapInstaller::Reflect(FieldVisitor& fields) {
    fields.Field("_adsService", _adsService, FieldFlags::Private | FieldFlags::CanBeNull);
    fields.Field("_cheatService", _cheatService, FieldFlags::Private | FieldFlags::CanBeNull);
}

void BootStrapInstaller::InstallBindings(DiContainer& container) {
    _container = &container;
    MonetizationInstaller::Install(container, _adsService.Get(), _cheatService.Get());
    // The more-games and rate services join here as they are built.
    container.Bind<BootStrapInstaller>().FromInstance(*this);
}

void BootStrapInstaller::Initialize() {
    IAdsService& adsService = _container->Resolve<IAdsService>();
    adsService.Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
    adsService.ShowBanners();
}
