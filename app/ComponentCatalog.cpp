/*
 * Registers the engine and app component types with the registry it is given. Register is a
 * template that names each type, so a new component needs both its header above and a line in
 * RegisterAll.
 */
#include "app/ComponentCatalog.h"

#include "app/BootStrapInstaller.h"
#include "app/core/ApplicationEventService.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/Loading.h"
#include "app/core/MainThreadDispatcher.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"

void ComponentCatalog::RegisterAll(ComponentTypeRegistry& types) {
    types.Register<Image>();
    types.Register<Loading>();
    types.Register<BootStrapInstaller>();
    types.Register<MainThreadDispatcher>();
    types.Register<GlobalCoroutinePlayer>();
    types.Register<ApplicationEventService>();
    types.Register<Camera>();
    types.Register<SpriteRenderer>();
}
