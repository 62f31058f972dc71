#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/ISceneSource.h"

class AssetLoaders;
class ComponentTypeRegistry;
class Resources;
class SceneObject;
class World;

// Reads scenes ("Scenes/<name>": {"roots": [object...]}) and templates (one object) from the
// resource folder. An object: name, active, layer, transform, components (each with its type and
// reflected fields), children; or {"prefab": path, ...overrides}. References name an object of the
// same file by path from a root ({"ref": "Canvas/Bar", "component": "Image"}) or a template
// ({"prefab": "Prefabs/Doll"}). Errors name the file, the object path and the field.
class SceneFileLoader final : public ISceneSource {
public:
    SceneFileLoader(World& world, const Resources& resources, const ComponentTypeRegistry& types);

    std::optional<std::vector<std::unique_ptr<SceneObject>>> BuildScene(World& world, const std::string& name) override;

    // Where asset fields ({"sprite": path}) are loaded from; without it they are load errors.
    void SetAssetLoaders(const AssetLoaders* assets) { _assets = assets; }

    // Loaded once and kept by the world; null after logging why it could not be loaded.
    SceneObject* LoadTemplate(const std::string& path);

    // Both throw LoadError.
    std::vector<std::unique_ptr<SceneObject>> ParseScene(std::string_view text, const std::string& source);
    std::unique_ptr<SceneObject> ParseTemplate(std::string_view text, const std::string& source);

private:
    class FileBuild;

    SceneObject& RequireTemplate(const std::string& path);
    nlohmann::json ParseJson(std::string_view text, const std::string& source) const;

    World& _world;
    const Resources& _resources;
    const ComponentTypeRegistry& _types;
    std::set<std::string> _templatesInProgress;
    const AssetLoaders* _assets = nullptr;
};
