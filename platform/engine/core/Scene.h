#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SceneObject;

// The root objects of one loaded scene; the world also keeps one scene for objects that
// survive scene changes.
class Scene final {
public:
    Scene(std::string name, bool survivesSceneChanges) : _name(std::move(name)), _persistent(survivesSceneChanges) {}

    const std::string& Name() const { return _name; }
    bool SurvivesSceneChanges() const { return _persistent; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }

private:
    friend class World;

    std::string _name;
    bool _persistent;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};
