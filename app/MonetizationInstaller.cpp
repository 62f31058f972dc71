/*
 * Binds the app-wide services in the container: configuration, focus events, coroutine player,
 * main-thread executor and signals. The container makes the objects, so this code only states
 * under which types each is found and how it is created.
 */
#include "app/MonetizationInstaller.h"

#include "app/core/AppConfigProvider.h"
#include "app/core/ApplicationEventService.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/MainThreadDispatcher.h"
#include "app/core/SignalService.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/services/Resources.h"

void MonetizationInstaller::Install(DiContainer& container, const SceneObject* adsService, const SceneObject* cheatService) {
    // The ads service, consent service and cheat console join here as they are built.
    (void)adsService;
    (void)cheatService;
    // Bound under both the interface and the concrete type. The factory passes in Resources, which
    // must be resolvable by the time it runs.
    container.Bind<AppConfigProvider>()
        .As<IAppConfigProvider, AppConfigProvider>()
        .FromFactory([](DiContainer& c) { return std::make_unique<AppConfigProvider>(c.Resolve<Resources>()); })
        .NonLazy();
    container.Bind<ApplicationEventService>().AsSelf().FromNewComponentOnNewObject().NonLazy();
    // Not marked NonLazy, nor is the dispatcher below; UnityAdsImplementation::Init resolves both.
    container.Bind<GlobalCoroutinePlayer>().AsSelf().FromNewComponentOnNewObject();
    container.Bind<MainThreadDispatcher>().As<IMainThreadExecutor>().FromNewComponentOnNewObject();
    container.Bind<SignalService>().As<ISignalService>().FromNew().NonLazy();
}
