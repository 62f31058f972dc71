#pragma once
#include <optional>
#include <string>

class ISceneSource;
class World;

// Loads scenes by name at the end of the frame, replacing every object of the old scene except
// those that survive scene changes.
class SceneManager final {
public:
    explicit SceneManager(World& world) : _world(world) {}

    void SetSource(ISceneSource* source) { _source = source; }
    void LoadScene(const std::string& name) { _pending = name; }
    // Replaces the active scene at once (start-up only); false when it could not be built.
    bool LoadSceneNow(const std::string& name);
    bool HasPendingLoad() const { return _pending.has_value(); }
    const std::string& ActiveSceneName() const;

private:
    friend class World;
    // Runs at the end of the frame; false when the scene could not be built (the old one stays).
    bool ApplyPendingLoad();

    World& _world;
    ISceneSource* _source = nullptr;
    std::optional<std::string> _pending;
};
