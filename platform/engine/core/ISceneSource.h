#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SceneObject;
class World;

// A scene being read and built over several frames while the active one keeps running; what it
// built stays outside every scene until the manager puts it in whole. Dropping it stops any work
// it has going on elsewhere.
class ISceneBuild {
public:
    virtual ~ISceneBuild() = default;
    // Does the next step of the build on the main thread; true once the roots are built or the
    // build failed (TakeRoots then tells which, after logging why).
    virtual bool Advance() = 0;
    virtual std::optional<std::vector<std::unique_ptr<SceneObject>>> TakeRoots() = 0;
};

// Builds the root objects of a named scene outside every scene, so the world can swap scenes
// only once the new one loaded; fails by returning nothing after logging why.
class ISceneSource {
public:
    virtual ~ISceneSource() = default;
    virtual std::optional<std::vector<std::unique_ptr<SceneObject>>> BuildScene(World& world, const std::string& name) = 0;
    // The same scene built over several frames; null where this source builds only at once.
    virtual std::unique_ptr<ISceneBuild> BeginSceneBuild(World& world, const std::string& name) {
        (void)world;
        (void)name;
        return nullptr;
    }
};
