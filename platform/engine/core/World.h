#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/core/IClock.h"
#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/core/IInstanceResolver.h"
#include "platform/engine/core/LayerTable.h"
#include "platform/engine/core/ObjectRegistry.h"
#include "platform/engine/core/ReferenceRewriter.h"
#include "platform/engine/core/RoutineRunner.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Time.h"

class ManualClock;

// The engine's object world: scene objects, their lifecycle, routines, time and scenes. One frame
// runs: clock tick, input poll, Start, Update, routines, LateUpdate, UI dispatch, end of frame
// (destroys, pending scene load), render, end-of-frame listeners.
class World final {
public:
    explicit World(std::unique_ptr<IClock> clock);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // A world on a manual clock, for tests and fast headless runs.
    static std::unique_ptr<World> CreateManual();

    // False on a manual clock: a run meant to repeat exactly, whatever the machine's speed.
    bool IsRealTime() const { return _clock->IsRealTime(); }
    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    ObjectRegistry& Registry() { return _registry; }
    RoutineRunner& Routines() { return _routines; }
    SceneManager& Scenes() { return _sceneManager; }
    LayerTable& Layers() { return _layers; }
    Scene& ActiveScene() { return *_activeScene; }
    Scene& PersistentScene() { return *_persistentScene; }

    // Components get their services from here before their first hook.
    void SetInstanceResolver(IInstanceResolver* resolver) { _resolver = resolver; }
    IInstanceResolver* InstanceResolver() const { return _resolver; }
    void AddFrameListener(IFrameListener& listener);
    void RemoveFrameListener(IFrameListener& listener);

    // A new active object at the root of the active scene, or under `parent`.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // An object outside every scene: no hooks run until it is placed in one.
    std::unique_ptr<SceneObject> CreateDetached(std::string name);
    SceneObject& AddRoot(std::unique_ptr<SceneObject> root, Scene& scene);
    SceneObject& AddChild(std::unique_ptr<SceneObject> child, SceneObject& parent);
    void SetParent(SceneObject& child, SceneObject* parent, bool worldPositionStays = true);
    void DontDestroyOnLoad(SceneObject& object);
    // Moves the object among its siblings; the index is clamped.
    void MoveSibling(SceneObject& object, int index);

    // A deep copy of the tree; references inside the tree point into the copy. Without a parent
    // the copy keeps the original's world pose.
    // With a parent, the copy takes the original's local pose under it unless placed in world space.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool instantiateInWorldSpace = false);
    std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original);

    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // Templates loaded from files live here, outside every scene, for the life of the world.
    SceneObject* FindTemplate(const std::string& path) const;
    SceneObject& StoreTemplate(const std::string& path, std::unique_ptr<SceneObject> root);

    // Active objects only, in the active scene and then among survivors.
    SceneObject* Find(std::string_view name) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const Scene* scene : {_activeScene.get(), _persistentScene.get()}) {
            for (const auto& root : scene->Roots()) {
                for (T* match : root->GetComponentsInChildren<T>(includeInactive)) {
                    found.push_back(match);
                }
            }
        }
        return found;
    }
    // As FindObjectsOfType, visiting instead of collecting.
    template <class T, class F>
    void ForEachObjectOfType(F&& action, bool includeInactive = false) const {
        for (const Scene* scene : {_activeScene.get(), _persistentScene.get()}) {
            for (const auto& root : scene->Roots()) {
                root->template ForEachComponentInChildren<T>(action, includeInactive);
            }
        }
    }
    // The active live components of type T, as ForEachObjectOfType visits them, kept until the tree
    // next changes (TreeVersion): hot per-frame lookups (the camera, sprites, raycasters) walk the
    // whole world only when something was added, destroyed, activated, deactivated or moved. The list
    // is the world's: read it before changing the tree again.
    template <class T>
    const std::vector<T*>& ObjectsOfType() const {
        std::size_t slot = ObjectListSlot<T>();
        if (slot >= _objectLists.size()) {
            _objectLists.resize(slot + 1);
        }
        std::unique_ptr<ObjectList>& entry = _objectLists[slot];
        if (entry == nullptr) {
            entry = std::make_unique<TypedObjectList<T>>();
        }
        auto& list = static_cast<TypedObjectList<T>&>(*entry);
        if (list.version != _treeVersion) {
            list.items.clear();
            ForEachObjectOfType<T>([&list](T& item) { list.items.push_back(&item); });
            list.version = _treeVersion;
        }
        return list.items;
    }
    // Counts changes of the scene tree that can change what a walk of it finds.
    std::uint64_t TreeVersion() const { return _treeVersion; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto found = FindObjectsOfType<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    void Frame();
    // Advances the manual clock by `seconds` and runs one frame.
    void Step(double seconds);
    void SendApplicationFocus(bool hasFocus);
    // The application went to the background (true) or came back: components hear of it, game
    // time stands still while paused, and services follow OnApplicationPauseChanged (the sound
    // holds). A repeated report of the same state changes nothing.
    void SendApplicationPause(bool paused);
    bool IsApplicationPaused() const { return _applicationPaused; }
    Event<bool>& OnApplicationPauseChanged() { return _applicationPauseChanged; }
    // Runs every OnDisable and OnDestroy and frees every object; the world stays usable.
    void Shutdown();

    // The world's own slot of a kind of value, made on first use: where a component class keeps
    // what is class-wide for it (the one made last, a pending request), so that a new world starts
    // without it and it goes with its world.
    template <class T>
    T& Local() {
        std::shared_ptr<void>& slot = _locals[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }

    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Component;

    struct ObjectList {
        virtual ~ObjectList() = default;
        std::uint64_t version = UINT64_MAX;
    };
    template <class T>
    struct TypedObjectList final : ObjectList {
        std::vector<T*> items;
    };
    static std::size_t NewObjectListSlot();
    template <class T>
    static std::size_t ObjectListSlot() {
        static const std::size_t slot = NewObjectListSlot();
        return slot;
    }
    void TreeChanged() { ++_treeVersion; }

    void OnComponentAdded(Component& component);
    void RefreshActivation(SceneObject& subtree);
    void RefreshCollected(SceneObject& subtree, std::vector<Ref<Component>>& components);
    void RefreshComponent(Component& component);
    // What refreshing does to a component that is not active in the hierarchy.
    void Deactivate(Component& component);
    void Inject(Component& component);
    // Gives the components of a scene about to be adopted their services ahead of adoption, so
    // a service made on first use is not made in the frame that shows the scene.
    void InjectBeforeAdoption(const std::vector<std::unique_ptr<SceneObject>>& roots);
    void InjectActiveTree(SceneObject& object);
    void AdoptRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene);
    std::unique_ptr<SceneObject> CloneNode(const SceneObject& source, ReferenceRewriter::Mapping& mapping);
    void CollectComponents(SceneObject& subtree, std::vector<Ref<Component>>& out) const;
    void MarkDestroyed(SceneObject& object);
    void ProcessDestroys();
    void RunDestroyHooks(SceneObject& object);
    void RunDestroyHooks(Component& component);
    void Free(Object& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void ReplaceActiveScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>> roots);
    void DestroyAllIn(Scene& scene);
    void ForEachLiveComponent(const std::function<void(Component&)>& action);
    void RunPhase(FramePhase phase);

    // First, so that it outlives every object whose destroy hook may still clear its slot.
    std::unordered_map<std::type_index, std::shared_ptr<void>> _locals;
    std::unique_ptr<IClock> _clock;
    Time _time;
    ObjectRegistry _registry;
    RoutineRunner _routines;
    LayerTable _layers;
    SceneManager _sceneManager;
    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _persistentScene;
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> _templates;
    std::vector<Component*> _components;                            // awoken components, in the order they woke
    std::vector<std::vector<Ref<Component>>> _spareComponentLists;  // RefreshActivation's, for their storage
    std::vector<Object*> _pendingDestroy;
    std::vector<IFrameListener*> _listeners;
    IInstanceResolver* _resolver = nullptr;
    bool _quitRequested = false;
    bool _applicationPaused = false;
    Event<bool> _applicationPauseChanged;
    std::uint64_t _treeVersion = 0;
    mutable std::vector<std::unique_ptr<ObjectList>> _objectLists;  // by ObjectListSlot
};
