#pragma once
#include <memory>
#include <vector>

class SceneObject;

// Readies what a scene built in the background needs before it is shown (pictures decoded, say),
// asked once a frame until it is ready; the scene is not in the world yet.
class IScenePreparer {
public:
    virtual ~IScenePreparer() = default;
    // True once what `roots` need is ready, or once it is not worth waiting for any longer.
    virtual bool PrepareScene(const std::vector<std::unique_ptr<SceneObject>>& roots) = 0;
    // The scene was shown or given up; whatever was kept for it can go.
    virtual void EndScenePreparation() {}
};
