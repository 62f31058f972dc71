#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ISceneBuild;
class IScenePreparer;
class ISceneSource;
class SceneObject;
class World;

// Loads scenes by name, replacing every object of the old scene except those that survive scene
// changes. By default a load is applied at the end of the frame it was asked in. With background
// loads on (real-time runs, where the source can build over frames), the scene is read on another
// thread and built over the frames that follow, its services and pictures readied, while the old
// scene keeps running and showing; then it is put in whole at the end of a frame. How many frames
// that takes depends on the machine, so runs meant to repeat exactly keep background loads off.
class SceneManager final {
public:
    explicit SceneManager(World& world);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    void SetSource(ISceneSource* source);
    void SetBackgroundLoads(bool background) { _background = background; }
    // A later request for another scene replaces an earlier one, even one under way; asking again
    // for the scene under way changes nothing.
    void LoadScene(const std::string& name) { _pending = name; }
    // With background loads on, starts loading a scene the game will ask for soon (the next one
    // from a loading screen), short of putting it in: LoadScene then finds it ready and puts it in
    // at the end of that frame, as a load at once would. Nothing otherwise.
    void Preload(const std::string& name) { _preload = name; }
    // Replaces the active scene at once (start-up only); false when it could not be built.
    bool LoadSceneNow(const std::string& name);
    // A load asked for or under way (a preload not asked for yet is neither).
    bool HasPendingLoad() const;
    const std::string& ActiveSceneName() const;
    // Asked once a frame, before a scene built in the background is shown, until each is ready.
    void AddPreparer(IScenePreparer& preparer);
    void RemovePreparer(IScenePreparer& preparer);

private:
    friend class World;
    struct BackgroundLoad;

    // Runs at the end of every frame.
    void EndOfFrame();
    // False when the scene could not be built (the old one stays).
    bool ApplyPendingLoad();
    void AdvanceBackgroundLoad();
    // Gives up the load under way, if any (at shutdown, or for another scene).
    void DropBackgroundLoad();
    void StartBackgroundLoad(const std::string& name, bool asked);

    World& _world;
    ISceneSource* _source = nullptr;
    bool _background = false;
    std::optional<std::string> _pending;
    std::optional<std::string> _preload;
    std::unique_ptr<BackgroundLoad> _load;
    std::vector<IScenePreparer*> _preparers;
};
