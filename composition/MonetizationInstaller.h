#pragma once

class DiContainer;
class SceneObject;

// Registers the monetisation framework's shared services.
class MonetizationInstaller final {
public:
    static void Install(DiContainer& container, const SceneObject* adsService, const SceneObject* cheatService);
};
