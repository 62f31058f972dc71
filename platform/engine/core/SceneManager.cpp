/*
 * Carries a scene request from the asking to the showing. EndOfFrame takes the pending name or,
 * failing that, the preload name, and either loads the scene whole through ApplyPendingLoad or
 * gives it to the single background load, which AdvanceBackgroundLoad moves on a step per frame.
 * Both routes end in the world's ReplaceActiveScene, and a failed build on either leaves the
 * active scene in place. The load's asked flag separates a preload, which waits once prepared,
 * from a scene to be shown.
 */
#include "platform/engine/core/SceneManager.h"

#include <algorithm>

#include "platform/engine/core/IScenePreparer.h"
#include "platform/engine/core/ISceneSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"

// One step a frame, so no frame carries more than one of them: building (the source's own steps),
// giving components their services (which may make a service for the first time: opening the
// sound device, say), then readying what the preparers need, then showing.
struct SceneManager::BackgroundLoad {
    // The usual order is Building, Injecting, Preparing. Failed is entered only from Building,
    // when the finished build yields no roots.
    enum class Stage { Building, Injecting, Preparing, Failed };

    std::string name;
    std::unique_ptr<ISceneBuild> build;
    bool asked = false;  // false: preloaded, put in once asked for
    Stage stage = Stage::Building;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

SceneManager::SceneManager(World& world) : _world(world) {}

SceneManager::~SceneManager() = default;

// The load under way goes first, as its build came from the old source. A pending name is kept and
// will be looked up in the new source.
void SceneManager::SetSource(ISceneSource* source) {
    DropBackgroundLoad();
    _source = source;
}

const std::string& SceneManager::ActiveSceneName() const { return _world.ActiveScene().Name(); }

bool SceneManager::HasPendingLoad() const { return _pending.has_value() || (_load != nullptr && _load->asked); }

void SceneManager::AddPreparer(IScenePreparer& preparer) { _preparers.push_back(&preparer); }

void SceneManager::RemovePreparer(IScenePreparer& preparer) { std::erase(_preparers, &preparer); }

void SceneManager::EndOfFrame() {
    if (_pending) {
        // A real request outranks a preload named in the same frame; the preload name is
        // discarded, not queued.
        _preload.reset();
        if (!_background || _source == nullptr) {
            ApplyPendingLoad();
            return;
        }
        // The scene wanted is already under way, so its progress is kept. If it is in Preparing
        // and every preparer reports ready, the advance below shows it in this same call.
        if (_load != nullptr && _load->name == *_pending) {
            _load->asked = true;
        } else {
            StartBackgroundLoad(*_pending, true);
            // No background build was given for this scene, so it is loaded whole now. _pending
            // must still be set here, since ApplyPendingLoad reads the name from it.
            if (_load == nullptr) {
                ApplyPendingLoad();
                return;
            }
        }
        _pending.reset();
    } else if (_preload) {
        std::string name = std::move(*_preload);
        _preload.reset();
        if (_background && _source != nullptr && (_load == nullptr || _load->name != name)) {
            StartBackgroundLoad(name, false);
        }
    }
    if (_load != nullptr) {
        AdvanceBackgroundLoad();
    }
}

void SceneManager::StartBackgroundLoad(const std::string& name, bool asked) {
    DropBackgroundLoad();
    std::unique_ptr<ISceneBuild> build = _source->BeginSceneBuild(_world, name);
    if (build == nullptr) {
        return;
    }
    _load = std::make_unique<BackgroundLoad>();
    _load->name = name;
    _load->build = std::move(build);
    _load->asked = asked;
}

// Needs a name in _pending, which is read unchecked. The request is cleared before the build, so a
// scene that fails is not tried again every frame.
bool SceneManager::ApplyPendingLoad() {
    DropBackgroundLoad();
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

void SceneManager::AdvanceBackgroundLoad() {
    BackgroundLoad& load = *_load;
    switch (load.stage) {
        case BackgroundLoad::Stage::Building: {
            if (!load.build->Advance()) {
                return;
            }
            auto roots = load.build->TakeRoots();
            load.build.reset();
            if (!roots) {
                load.stage = BackgroundLoad::Stage::Failed;  // a preload reports it once asked for
                // Runs the Failed case at once, so a load already asked for is reported this
                // frame. A preload stays in Failed until asked is set.
                AdvanceBackgroundLoad();
                return;
            }
            load.roots = std::move(*roots);
            load.stage = BackgroundLoad::Stage::Injecting;
            return;
        }
        case BackgroundLoad::Stage::Failed:
            if (load.asked) {
                Log::Error("SceneManager: scene '" + load.name + "' could not be loaded; '" + ActiveSceneName() + "' stays");
                _load.reset();
            }
            return;
        case BackgroundLoad::Stage::Injecting:
            _world.InjectBeforeAdoption(load.roots);
            load.stage = BackgroundLoad::Stage::Preparing;
            return;
        case BackgroundLoad::Stage::Preparing: {
            bool ready = true;
            for (IScenePreparer* preparer : _preparers) {
                // The call stands left of && so that each preparer gets its turn every frame, even
                // after another was not ready. Swapped, one slow preparer would hold up those
                // after it.
                ready = preparer->PrepareScene(load.roots) && ready;
            }
            if (!ready || !load.asked) {
                return;
            }
            // Empties _load before the calls below, so the manager has no load under way while
            // they run; done keeps the name and roots alive until the end.
            std::unique_ptr<BackgroundLoad> done = std::move(_load);
            for (IScenePreparer* preparer : _preparers) {
                preparer->EndScenePreparation();
            }
            _world.ReplaceActiveScene(done->name, std::move(done->roots));
            Log::Info("Loaded scene '" + done->name + "'");
            return;
        }
    }
}

void SceneManager::DropBackgroundLoad() {
    if (_load == nullptr) {
        return;
    }
    // Read before the reset destroys it. Only Preparing calls PrepareScene, so only then do the
    // preparers need to be told that it is over.
    bool preparing = _load->stage == BackgroundLoad::Stage::Preparing;
    _load.reset();
    if (preparing) {
        for (IScenePreparer* preparer : _preparers) {
            preparer->EndScenePreparation();
        }
    }
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    _pending = name;
    return ApplyPendingLoad();
}
