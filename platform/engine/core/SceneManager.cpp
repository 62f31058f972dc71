#include "platform/engine/core/SceneManager.h"

#include "platform/engine/core/ISceneSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"

const std::string& SceneManager::ActiveSceneName() const { return _world.ActiveScene().Name(); }

bool SceneManager::ApplyPendingLoad() {
    std::string name = std::move(*_pending);
    _pending.reset();
    if (_source == nullptr) {
        Log::Error("SceneManager: no scene source to load '" + name + "' from");
        return false;
    }
    auto roots = _source->BuildScene(_world, name);
    if (!roots) {
        Log::Error("SceneManager: scene '" + name + "' could not be loaded; '" + ActiveSceneName() + "' stays");
        return false;
    }
    _world.ReplaceActiveScene(name, std::move(*roots));
    Log::Info("Loaded scene '" + name + "'");
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    _pending = name;
    return ApplyPendingLoad();
}
