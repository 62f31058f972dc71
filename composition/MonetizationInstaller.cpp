/*
 * Registers the advertising, consent, parental gate and supporting services with the container.
 * Install builds none of the factory-made services directly: it stores lambdas that resolve their
 * dependencies from the container they are handed when they run. Some of those lambdas use types
 * bound further down, so they rely on running after those bindings exist.
 */
#include "composition/MonetizationInstaller.h"

#include "ads/admob/AdmobImplementation.h"
#include "ads/core/AdsService.h"
#include "ads/core/RemotePriorityAndDisabling.h"
#include "ads/core/RemotePrioritySettings.h"
#include "ads/houseads/HouseAdsFactory.h"
#include "ads/kidoz/KidozImplementation.h"
#include "ads/unityads/UnityAdsImplementation.h"
#include "app/core/AppConfigProvider.h"
#include "app/core/ApplicationEventService.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/MainThreadDispatcher.h"
#include "app/core/SignalService.h"
#include "composition/AdsNetworksFactory.h"
#include "consent/ConsentService.h"
#include "debug/CheatService.h"
#include "parentalgate/ParentalGate.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/IReachability.h"
#include "platform/engine/services/IWebRequestService.h"
#include "platform/engine/services/Resources.h"
#include "platform/ump/UmpSdk.h"
#include "webbridge/ExternalCmdsService.h"
#include "webbridge/YandexWebGlImplementation.h"

// The caller has to supply the bindings used but not made here: Resources, IWebRequestService,
// IReachability, ApplicationInfo and RemotePrioritySettings. AndroidBridge and UmpSdk are
// optional. Of the templates, only cheatService is tested for null.
void MonetizationInstaller::Install(DiContainer& container, const Templates& templates) {
    // Everything that opens an address asks the gate first, so it comes before them.
    container.Bind<ParentalGate>().As<IParentalGate, ParentalGate>().FromComponentInNewTemplate(templates.parentalGate).NonLazy();
    container.Bind<AppConfigProvider>()
        .As<IAppConfigProvider, AppConfigProvider>()
        .FromFactory([](DiContainer& c) { return std::make_unique<AppConfigProvider>(c.Resolve<Resources>()); })
        .NonLazy();
    container.Bind<RemotePriorityAndDisabling>().As<IRemotePriorityProcess>().FromFactory([](DiContainer& c) {
        return std::make_unique<RemotePriorityAndDisabling>(c.Resolve<IWebRequestService>(), c.Resolve<IReachability>(),
                                                            c.Resolve<ApplicationInfo>(), c.Resolve<Resources>(),
                                                            c.Resolve<RemotePrioritySettings>());
    });
    container.Bind<HouseAdsFactory>().As<IHouseAdsFactory>().FromFactory([](DiContainer& c) {
        // The binding is looked up when the factory runs, not during Install, and without a bridge
        // the house ads receive a null pointer.
        return std::make_unique<HouseAdsFactory>(c.HasBinding<AndroidBridge>() ? &c.Resolve<AndroidBridge>() : nullptr);
    });
    // The network adapters join here as each is built, in mediation order: AdMob, Kidoz, Unity Ads.
    container.Bind<AdsNetworksFactory>().As<IAdsNetworksFactory, AdsNetworksFactory>().FromFactory([](DiContainer&) {
        auto factory = std::make_unique<AdsNetworksFactory>();
        // Each network is stored as a name with a creator, so no adapter is constructed here. The
        // order of these calls is the mediation order, so moving one changes it.
        factory->Add("Admob", [](DiContainer& c) { return std::make_unique<AdmobImplementation>(c); })
            .Add("Kidoz", [](DiContainer& c) { return std::make_unique<KidozImplementation>(c); })
            .Add("UnityAds", [](DiContainer& c) { return std::make_unique<UnityAdsImplementation>(c); });
        // The web portal is set separately from the named networks and does not take a place in
        // their order.
        factory->SetWebPortal([](DiContainer& c) -> std::unique_ptr<IAdsImplementation> {
            auto webPortal = std::make_unique<YandexWebGlImplementation>(&c.Resolve<GlobalCoroutinePlayer>());
            // The portal is built in two steps: the constructor takes the coroutine player, and
            // the command service has to be injected before the object is returned.
            webPortal->Inject(c.Resolve<IExternalCmdsService>());
            return webPortal;
        });
        return factory;
    });
    container.Bind<AdsService>()
        .As<IAdsService, IAdsDebugInfo, AdsService>()
        .FromComponentInNewTemplate(templates.adsService)
        .NonLazy();
    container.Bind<ConsentService>()
        .As<IConsentService, IConsentServiceDebug, ConsentService>()
        .FromFactory([](DiContainer& c) {
            auto service = std::make_unique<ConsentService>();
            // Construct runs before the service is handed over, so nobody receives it without its
            // executor and player. Where no UmpSdk is bound it gets a null pointer.
            service->Construct(c.Resolve<IMainThreadExecutor>(), c.Resolve<GlobalCoroutinePlayer>(),
                               c.HasBinding<UmpSdk>() ? &c.Resolve<UmpSdk>() : nullptr);
            return service;
        })
        .NonLazy();
    // Without this template CheatService stays unbound, so code that wants it has to allow for its
    // absence.
    if (templates.cheatService != nullptr) {
        container.Bind<CheatService>().AsSelf().FromComponentInNewTemplate(templates.cheatService).NonLazy();
    }
    container.Bind<ApplicationEventService>().AsSelf().FromNewComponentOnNewObject().NonLazy();
    // Bound under its own type because the web portal and consent factories above resolve it that
    // way.
    container.Bind<GlobalCoroutinePlayer>().AsSelf().FromNewComponentOnNewObject();
    // Bound under the interface alone, which is the type the consent factory asks for; the command
    // service below follows the same pattern for the web portal.
    container.Bind<MainThreadDispatcher>().As<IMainThreadExecutor>().FromNewComponentOnNewObject();
    container.Bind<ExternalCmdsService>().As<IExternalCmdsService>().FromNewComponentOnNewObject();
    container.Bind<SignalService>().As<ISignalService>().FromNew().NonLazy();
}
