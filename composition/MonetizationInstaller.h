#pragma once

class DiContainer;
class SceneObject;

// Registers the monetisation framework's shared services.
class MonetizationInstaller final {
public:
    // The templates the framework's template-made services are copied from.
    struct Templates {
        const SceneObject* adsService = nullptr;
        const SceneObject* cheatService = nullptr;
        const SceneObject* parentalGate = nullptr;
    };

    static void Install(DiContainer& container, const Templates& templates);
};
