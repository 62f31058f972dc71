/*
 * Binds the shared services, then starts the ads and ties the banner to the parental gate.
 * InstallBindings has to come first, since it stores the container that Initialize resolves from;
 * GameApp resolves the container's roots between the two.
 */
#include "composition/BootStrapInstaller.h"

#include "ads/core/IAdsService.h"
#include "app/core/IAppConfigProvider.h"
#include "composition/MonetizationInstaller.h"
#include "parentalgate/ParentalGate.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/services/UrlOpener.h"
#include "storelinks/MoreGamesService.h"
#include "storelinks/RateService.h"
#include "storelinks/StoreLinksSettings.h"
#include "webbridge/IExternalCmdsService.h"

void BootStrapInstaller::Reflect(FieldVisitor& fields) {
    // The ads and cheat templates may be left empty, so InstallBindings can pass null for them;
    // the gate's field has no such flag.
    fields.Field("_adsService", _adsService, FieldFlags::Private | FieldFlags::CanBeNull);
    fields.Field("_cheatService", _cheatService, FieldFlags::Private | FieldFlags::CanBeNull);
    fields.Field("_parentalGate", _parentalGate, FieldFlags::Private);
}

void BootStrapInstaller::InstallBindings(DiContainer& container) {
    _container = &container;
    MonetizationInstaller::Install(container, {_adsService.Get(), _cheatService.Get(), _parentalGate.Get()});
    // Settings bound earlier win; the default instance only fills the gap for MoreGamesService.
    if (!container.HasBinding<StoreLinksSettings>()) {
        container.Bind<StoreLinksSettings>().AsSelf().FromNew();
    }
    container.Bind<MoreGamesService>().As<IMoreGamesService>().FromFactory([](DiContainer& c) {
        return std::make_unique<MoreGamesService>(c.Resolve<IExternalCmdsService>(), c.Resolve<IAppConfigProvider>(),
                                                  c.Resolve<UrlOpener>(), c.Resolve<StoreLinksSettings>());
    });
    container.Bind<RateService>().As<IRateService>().FromFactory([](DiContainer& c) {
        return std::make_unique<RateService>(c.Resolve<IExternalCmdsService>(), c.Resolve<IAppConfigProvider>(),
                                             c.Resolve<PreferenceStore>(), c.Resolve<UrlOpener>(), c.Resolve<ApplicationInfo>());
    });
    // The world has already created this component from its template, so the container gets the
    // existing object instead of making a second one.
    container.Bind<BootStrapInstaller>().FromInstance(*this);
}

void BootStrapInstaller::Initialize() {
    IAdsService& adsService = _container->Resolve<IAdsService>();
    adsService.Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
    adsService.ShowBanners();
    // A native banner lies over every view of the game: on a landscape screen it would cover the
    // gate's own buttons, and an ad has no place on a check meant for grown-ups.
    ParentalGate& gate = _container->Resolve<ParentalGate>();
    // The gate's address goes to both calls, so the resume names the same requester as the pause.
    gate.OnShowingChanged().Subscribe([&adsService, &gate](bool showing) {
        if (showing) {
            adsService.Pause(AdsType::Banner, &gate);
        } else {
            adsService.Resume(AdsType::Banner, &gate);
        }
    });
}
