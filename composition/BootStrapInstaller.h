#pragma once
#include "platform/di/IInitializable.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"

class DiContainer;

// The start-up installer: fills the container with every shared service, then starts the ads.
class BootStrapInstaller final : public Component, public IInitializable {
    COMPONENT(BootStrapInstaller, Component)

public:
    void InstallBindings(DiContainer& container);
    void Initialize() override;

protected:
    void Reflect(FieldVisitor& fields);

private:
    Ref<SceneObject> _adsService;       // template of the ads service
    Ref<SceneObject> _cheatService;     // template of the debug console
    Ref<SceneObject> _parentalGate;     // template of the parental gate
    DiContainer* _container = nullptr;  // the container outlives every service it holds
};
