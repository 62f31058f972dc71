#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SceneObject;
class World;

// Builds the root objects of a named scene outside every scene, so the world can swap scenes
// only once the new one loaded; fails by returning nothing after logging why.
class ISceneSource {
public:
    virtual ~ISceneSource() = default;
    virtual std::optional<std::vector<std::unique_ptr<SceneObject>>> BuildScene(World& world, const std::string& name) = 0;
};
