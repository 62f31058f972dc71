#pragma once
#include <cstddef>
#include <map>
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
class SceneReadAhead;
class SceneObject;
class World;

// Reads scenes ("Scenes/<name>": {"roots": [object...]}) and templates (one object) from the
// resource folder. An object: name, active, layer, transform, components (each with its type and
// reflected fields), children; or {"prefab": path, ...overrides}. References name an object of the
// same file by path from a root ({"ref": "Canvas/Bar", "component": "Image"}) or a template
// ({"prefab": "Prefabs/Doll"}). Errors name the file, the object path and the field.
class SceneFileLoader final : public ISceneSource {
public:
    // Bounds on what one load (a scene, or a template asked for on its own, with every template
    // they use) may do; far above what the game's own files need.
    static constexpr int MAX_TEMPLATE_DEPTH = 32;
    static constexpr std::size_t MAX_OBJECTS_PER_LOAD = 20000;

    SceneFileLoader(World& world, const Resources& resources, const ComponentTypeRegistry& types);

    std::optional<std::vector<std::unique_ptr<SceneObject>>> BuildScene(World& world, const std::string& name) override;
    // The scene's files read and parsed on another thread first; then built in one step, with the
    // same objects and errors as BuildScene.
    std::unique_ptr<ISceneBuild> BeginSceneBuild(World& world, const std::string& name) override;

    // Where asset fields ({"sprite": path}) are loaded from; without it they are load errors.
    void SetAssetLoaders(const AssetLoaders* assets) { _assets = assets; }

    // Loaded once and kept by the world; null after logging why it could not be loaded.
    SceneObject* LoadTemplate(const std::string& path);

    // Both throw LoadError.
    std::vector<std::unique_ptr<SceneObject>> ParseScene(std::string_view text, const std::string& source);
    std::unique_ptr<SceneObject> ParseTemplate(std::string_view text, const std::string& source);

private:
    class FileBuild;
    class BackgroundBuild;

    class LoadScope;

    SceneObject& RequireTemplate(const std::string& path);
    nlohmann::json ParseJson(std::string_view text, const std::string& source) const;
    // The document at `path`, from what was read ahead when it was; nothing when there is no such
    // file (not logged). Throws LoadError when it does not parse.
    std::optional<nlohmann::json> ReadDocument(const std::string& path);
    std::vector<std::unique_ptr<SceneObject>> BuildSceneDocument(const nlohmann::json& document, const std::string& source);
    std::unique_ptr<SceneObject> BuildTemplateDocument(const nlohmann::json& document, const std::string& source);
    // Objects in the stored template at `path`, counted once.
    std::size_t TemplateSize(const std::string& path, const SceneObject& root);
    // Throws LoadError before `count` more objects would take the load over its bound.
    void CountCreated(std::size_t count, const std::string& what);

    World& _world;
    const Resources& _resources;
    const ComponentTypeRegistry& _types;
    std::set<std::string> _templatesInProgress;
    // Objects in each stored template, so an instance is counted before it is copied.
    std::map<std::string, std::size_t> _templateSizes;
    int _loadDepth = 0;
    std::size_t _createdInLoad = 0;
    const AssetLoaders* _assets = nullptr;
    SceneReadAhead* _readAhead = nullptr;  // while a background build builds
};
