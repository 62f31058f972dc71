/*
 * Keeps trees of scene objects under two scenes, one replaceable and one persistent, and drives
 * their components through injection, waking, per-frame hooks and destruction. Placing, moving or
 * switching a tree ends in an activation refresh, which compares what each component should be
 * with the state its hooks were last told and calls the hooks for the difference. Awoken
 * components, apart from transforms, join one flat list that the frame passes walk. Destroying
 * marks things at once, while end hooks and freeing wait for a point late in the frame, so raw
 * pointers stay readable during the passes. Tree changes bump a version number that tells cached
 * object lists when to rebuild.
 */
#include "platform/engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/ManualClock.h"
#include "platform/engine/core/Transform.h"

namespace {

// Finds the entry by address and hands its ownership to the caller; an item that is not in the
// list gives null and leaves the list as it was.
template <class Owned, class Raw>
std::unique_ptr<Owned> TakeOut(std::vector<std::unique_ptr<Owned>>& list, const Raw* item) {
    auto found = std::find_if(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; });
    if (found == list.end()) {
        return nullptr;
    }
    // Ownership moves out before the erase, which then drops an empty pointer; erasing first would
    // delete the object.
    std::unique_ptr<Owned> taken = std::move(*found);
    list.erase(found);
    return taken;
}

// Local scale that gives `scale` in world space under a parent of `parentScale`; a zero axis is left as it is.
Vector3 LocalScaleUnder(const Vector3& scale, const Vector3& parentScale) {
    // World scale 6 under a parent scale of 2 gives local 3, since 3 * 2 = 6. Under a parent scale
    // of 0 no local value could give 6, so the test avoids the division and 6 is kept.
    return {parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x, parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y,
            parentScale.z != 0.0f ? scale.z / parentScale.z : scale.z};
}

}  // namespace

// Members are built in the header's declaration order, so the routine runner gets a finished
// _time, while the scene manager gets a world whose scenes do not exist yet.
World::World(std::unique_ptr<IClock> clock)
    : _clock(std::move(clock)),
      _routines(_time),
      _sceneManager(*this),
      _activeScene(std::make_unique<Scene>("", false)),
      _persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    // A manual clock moves by whatever step the caller picks. With no finite maximum, a step of 5
    // seconds is not cut down to a frame-sized delta.
    if (!_clock->IsRealTime()) {
        _time.SetMaximumDeltaTime(std::numeric_limits<double>::infinity());
    }
    _time.SetStart(_clock->Now());
}

// Hands out 0, 1, 2 and so on, one number per listed type for the whole process. All worlds share
// the numbering, but each has its own _objectLists, so a slot may lie past the end of a given
// world's vector until ObjectsOfType resizes it.
std::size_t World::NewObjectListSlot() {
    // Atomic because two types may ask for their first slot from different threads.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

// Shutdown runs end hooks, which may call back into the world, so it has to happen while the
// members are still alive. Templates are then freed directly, with no hooks run by the world.
World::~World() {
    Shutdown();
    _templates.clear();
}

std::unique_ptr<World> World::CreateManual() { return std::make_unique<World>(std::make_unique<ManualClock>()); }

void World::AddFrameListener(IFrameListener& listener) { _listeners.push_back(&listener); }

// The entry is blanked instead of erased, so a listener can remove itself or another during
// RunPhase without shifting the indexes being walked. Frame sweeps out the blanks. A listener
// added twice loses both entries.
void World::RemoveFrameListener(IFrameListener& listener) {
    std::replace(_listeners.begin(), _listeners.end(), &listener, static_cast<IFrameListener*>(nullptr));
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto object = CreateDetached(std::move(name));
    return parent != nullptr ? AddChild(std::move(object), *parent) : AddRoot(std::move(object), *_activeScene);
}

// The object has no parent and no scene yet, so the caller owns it until it passes it to AddRoot,
// AddChild or StoreTemplate.
std::unique_ptr<SceneObject> World::CreateDetached(std::string name) {
    return std::make_unique<SceneObject>(*this, std::move(name));
}

SceneObject& World::AddRoot(std::unique_ptr<SceneObject> root, Scene& scene) {
    // Taken before the pointer is moved away; the move changes the owner but not the object's
    // address.
    SceneObject& added = *root;
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(std::move(root));
    AdoptRoots(std::move(roots), scene);
    return added;
}

SceneObject& World::AddChild(std::unique_ptr<SceneObject> child, SceneObject& parent) {
    SceneObject& added = *child;
    child->_parent = &parent;
    // Only a tree's root carries a scene pointer. Lower objects reach theirs through Root(), so
    // moving a root to another scene needs no walk over its descendants.
    child->_scene = nullptr;
    parent._children.push_back(std::move(child));
    RefreshActivation(added);
    return added;
}

// Works in three passes: link all roots into the scene, inject all active components, then run the
// hooks root by root. An Awake in the first root can therefore already find objects of the last
// one.
void World::AdoptRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene) {
    TreeChanged();
    std::vector<SceneObject*> adopted;
    for (auto& root : roots) {
        root->_scene = &scene;
        root->_parent = nullptr;
        adopted.push_back(root.get());
        scene._roots.push_back(std::move(root));
    }
    // Every component of every new root gets its services before any hook of any of them runs.
    std::vector<Ref<Component>> components;
    for (SceneObject* root : adopted) {
        CollectComponents(*root, components);
    }
    for (auto& component : components) {
        if (component && component->GetSceneObject().IsActiveInHierarchy()) {
            Inject(*component);
        }
    }
    // A hook of an earlier root may have destroyed a later one. Destroy only marks it, so the flag
    // can still be read here.
    for (SceneObject* root : adopted) {
        if (!root->IsDestroyed()) {
            RefreshActivation(*root);
        }
    }
}

// Reparenting goes through Detach, so it can also take a stored template out of the template store
// and into a scene.
void World::SetParent(SceneObject& child, SceneObject* parent, bool worldPositionStays) {
    // Nothing to do when the parent is unchanged, or when a scene root is asked to stay a root. A
    // template has neither parent nor scene, so a null parent does not stop here for it.
    if (parent == child._parent && (parent != nullptr || child._scene != nullptr)) {
        return;
    }
    // The walk begins at the new parent itself, so making an object its own parent is refused too.
    // Such a loop would make every later walk to the root endless.
    for (SceneObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        if (ancestor == &child) {
            Log::Error("SetParent: '" + child.Path() + "' cannot become a child of its own descendant");
            return;
        }
    }
    // Pose and scene are read before Detach, which cuts the links they are worked out from. An
    // object outside every scene falls back to the active one.
    Transform& transform = child.GetTransform();
    Vector3 position = transform.Position();
    float rotation = transform.Rotation();
    Vector3 scale = transform.LossyScale();
    Scene* scene = child.GetScene() != nullptr ? child.GetScene() : _activeScene.get();
    std::unique_ptr<SceneObject> owned = Detach(child);
    // Detach finds no owner for the root of a tree that a caller still holds, so the move is
    // refused.
    if (owned == nullptr) {
        Log::Error("SetParent: '" + child.Path() + "' is not owned by the world");
        return;
    }
    if (parent != nullptr) {
        owned->_parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        owned->_parent = nullptr;
        owned->_scene = scene;
        scene->_roots.push_back(std::move(owned));
    }
    // The world pose is set after linking, because turning it into local values needs the new
    // parent. World scale 4 under a parent of scale 2 becomes local 2. Without this branch the
    // local values stay and the object moves with its new parent.
    if (worldPositionStays) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        Vector3 parentScale = parent != nullptr ? parent->GetTransform().LossyScale() : Vector3::One();
        transform.SetLocalScale(LocalScaleUnder(scale, parentScale));
    }
    RefreshActivation(child);
}

void World::MoveSibling(SceneObject& object, int index) {
    // A root outside every scene is looked up among the active scene's roots, is not found there,
    // and nothing changes.
    auto& siblings = object._parent != nullptr ? object._parent->_children
                                               : (object._scene != nullptr ? object._scene->_roots : _activeScene->_roots);
    std::unique_ptr<SceneObject> taken = TakeOut(siblings, &object);
    if (taken == nullptr) {
        return;
    }
    // The object is already out of the list, so the size counts the others. With four siblings,
    // index 9 becomes min(9, 3) = 3, the last place; index -2 becomes 0.
    std::size_t position = std::min(static_cast<std::size_t>(std::max(index, 0)), siblings.size());
    TreeChanged();
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), std::move(taken));
}

// Survival is decided for whole trees, so asking for a child moves its root and everything under
// it. Activation does not change, so no hooks run. Trees outside every scene are ignored.
void World::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.Root();
    if (root._scene == nullptr || root._scene == _persistentScene.get()) {
        return;
    }
    std::unique_ptr<SceneObject> taken = TakeOut(root._scene->_roots, &root);
    TreeChanged();
    root._scene = _persistentScene.get();
    _persistentScene->_roots.push_back(std::move(taken));
}

// The copy is posed while still detached, so its Awake hooks already see the final position.
SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent, bool instantiateInWorldSpace) {
    std::unique_ptr<SceneObject> copy = CloneDetached(original);
    const Transform& source = original.GetTransform();
    Transform& target = copy->GetTransform();
    // Turns the original's world pose into local values under the new parent: rotation 30 under a
    // parent at 20 becomes 10. In the remaining case, a parent without world space, CloneNode has
    // already copied the local pose.
    if (parent == nullptr || instantiateInWorldSpace) {
        Vector3 position = source.Position();
        float rotation = source.Rotation();
        const Transform* parentTransform = parent != nullptr ? &parent->GetTransform() : nullptr;
        target.SetLocalPosition(parentTransform != nullptr ? parentTransform->InverseTransformPoint(position) : position);
        target.SetLocalRotation(parentTransform != nullptr ? rotation - parentTransform->Rotation() : rotation);
        Vector3 parentScale = parentTransform != nullptr ? parentTransform->LossyScale() : Vector3::One();
        target.SetLocalScale(LocalScaleUnder(source.LossyScale(), parentScale));
    }
    return parent != nullptr ? AddChild(std::move(copy), *parent) : AddRoot(std::move(copy), *_activeScene);
}

// The whole tree is copied before any field is rewritten, because a component may refer to an
// object that comes later in the tree. The mapping also holds scene objects, but just the
// components have fields to visit.
std::unique_ptr<SceneObject> World::CloneDetached(const SceneObject& original) {
    ReferenceRewriter::Mapping mapping;
    std::unique_ptr<SceneObject> copy = CloneNode(original, mapping);
    ReferenceRewriter rewriter(mapping);
    for (const auto& [source, cloned] : mapping) {
        if (auto* component = dynamic_cast<Component*>(cloned)) {
            component->VisitFields(rewriter);
        }
    }
    return copy;
}

std::unique_ptr<SceneObject> World::CloneNode(const SceneObject& source, ReferenceRewriter::Mapping& mapping) {
    auto copy = CreateDetached(source._name);
    // Set directly, with no refresh: the copy is outside every scene, so no hook is due yet.
    copy->_activeSelf = source._activeSelf;
    copy->_layer = source._layer;
    mapping[&source] = copy.get();
    for (const auto& component : source._components) {
        if (component->IsDestroyed()) {
            continue;
        }
        // A new object already has its Transform, so the local values are copied into that one
        // instead of adding a second. It is still mapped, so that references to the original
        // Transform can be redirected.
        if (component.get() == &source.GetTransform()) {
            std::unique_ptr<Component> transform = component->Clone();
            Transform& target = copy->GetTransform();
            target.SetLocalPosition(static_cast<Transform&>(*transform).LocalPosition());
            target.SetLocalRotation(static_cast<Transform&>(*transform).LocalRotation());
            target.SetLocalScale(static_cast<Transform&>(*transform).LocalScale());
            mapping[component.get()] = &target;
            continue;
        }
        std::unique_ptr<Component> cloned = component->Clone();
        // A component that cannot be copied is logged and left out; the rest of the tree is still
        // cloned.
        if (cloned == nullptr) {
            Log::Error("Instantiate: " + std::string(component->TypeName()) + " on '" + source.Path() + "' cannot be copied");
            continue;
        }
        mapping[component.get()] = &copy->AddComponent(std::move(cloned));
    }
    for (const auto& child : source._children) {
        if (child->IsDestroyed()) {
            continue;
        }
        std::unique_ptr<SceneObject> clonedChild = CloneNode(*child, mapping);
        // Linked by hand, since AddChild would refresh the growing subtree again at each level.
        clonedChild->_parent = copy.get();
        copy->_children.push_back(std::move(clonedChild));
    }
    return copy;
}

// Marks the whole subtree now and leaves OnDisable, OnDestroy and freeing to ProcessDestroys.
// Calling it again on the same object does nothing.
void World::Destroy(SceneObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    MarkDestroyed(object);
    TreeChanged();
    // An object outside every scene and the template store belongs to its caller, who frees it.
    SceneObject& root = object.Root();
    bool ownedByWorld = root._scene != nullptr ||
                        _templates.end() != std::find_if(_templates.begin(), _templates.end(),
                                                         [&root](const auto& entry) { return entry.second.get() == &root; });
    if (ownedByWorld) {
        _pendingDestroy.push_back(&object);
    }
}

void World::Destroy(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    // Other code asks for an object's Transform without a check, so it lives exactly as long as
    // its object.
    if (&component == &component.GetSceneObject().GetTransform()) {
        Log::Error("Destroy: the Transform of '" + component.GetSceneObject().Path() + "' cannot be destroyed on its own");
        return;
    }
    component.MarkDestroyed();
    TreeChanged();
    _routines.StopAll(component);
    _pendingDestroy.push_back(&component);
}

SceneObject* World::FindTemplate(const std::string& path) const {
    auto found = _templates.find(path);
    return found != _templates.end() ? found->second.get() : nullptr;
}

// Storing under a path already in use frees the earlier template, and pointers FindTemplate gave
// for it go stale.
SceneObject& World::StoreTemplate(const std::string& path, std::unique_ptr<SceneObject> root) {
    SceneObject& stored = *root;
    _templates[path] = std::move(root);
    return stored;
}

// Searches each scene breadth first, so a match nearer the root wins over a deeper one. An
// inactive object is skipped together with its children.
SceneObject* World::Find(std::string_view name) const {
    for (const Scene* scene : {_activeScene.get(), _persistentScene.get()}) {
        std::vector<SceneObject*> pending;
        for (const auto& root : scene->Roots()) {
            pending.push_back(root.get());
        }
        // Indexed because the vector serves as a queue and grows while it is read.
        for (std::size_t i = 0; i < pending.size(); ++i) {
            SceneObject* object = pending[i];
            if (!object->IsActiveInHierarchy()) {
                continue;
            }
            if (object->Name() == name) {
                return object;
            }
            for (const auto& child : object->Children()) {
                pending.push_back(child.get());
            }
        }
    }
    return nullptr;
}

// On an inactive or detached object nothing more happens now; the refresh that later activates the
// object injects and wakes the component.
void World::OnComponentAdded(Component& component) {
    TreeChanged();
    if (component.GetSceneObject().IsActiveInHierarchy()) {
        Inject(component);
        RefreshComponent(component);
    }
}

void World::Inject(Component& component) {
    if (component._injected) {
        return;
    }
    // Set before the call, so injection that leads back here does not repeat. It is set without a
    // resolver too, so a resolver has to be in place before components become active.
    component._injected = true;
    if (_resolver != nullptr) {
        component.InjectServices(*_resolver);
    }
}

void World::InjectBeforeAdoption(const std::vector<std::unique_ptr<SceneObject>>& roots) {
    // The components AdoptRoots would give services to, in its order: those on objects active down
    // from their root, tree by tree.
    for (const auto& root : roots) {
        InjectActiveTree(*root);
    }
}

void World::InjectActiveTree(SceneObject& object) {
    // Tests each object's own flag on the way down, because these roots have no scene yet and
    // would not count as active in the hierarchy.
    if (!object.ActiveSelf()) {
        return;
    }
    for (const auto& component : object._components) {
        Inject(*component);
    }
    for (const auto& child : object._children) {
        InjectActiveTree(*child);
    }
}

// Lists an object's components before those of its children, which makes Awake and OnEnable run
// from parent to child.
void World::CollectComponents(SceneObject& subtree, std::vector<Ref<Component>>& out) const {
    for (const auto& component : subtree._components) {
        out.emplace_back(component.get());
    }
    for (const auto& child : subtree._children) {
        CollectComponents(*child, out);
    }
}

void World::RefreshActivation(SceneObject& subtree) {
    TreeChanged();
    // The lists' storage is reused (an object switched on or off in a steady frame allocates
    // nothing); hooks may refresh other subtrees meanwhile, each with a list of its own.
    std::vector<Ref<Component>> components;
    if (!_spareComponentLists.empty()) {
        components = std::move(_spareComponentLists.back());
        _spareComponentLists.pop_back();
    }
    components.clear();
    CollectComponents(subtree, components);
    RefreshCollected(subtree, components);
    // Drops the handles but keeps the capacity, so the spare list holds storage and no references.
    components.clear();
    _spareComponentLists.push_back(std::move(components));
}

void World::RefreshCollected(SceneObject& subtree, std::vector<Ref<Component>>& components) {
    // Hooks may change the tree; the list holds handles, so destroyed entries read empty.
    // Outside every scene nothing is active, so asking each component (a walk to the root each)
    // would only make building a deep detached tree, as the scene loader does, quadratic.
    if (subtree.Root()._scene == nullptr) {
        // SetParent can move a live object under a parent in a detached tree; its enabled
        // components get their OnDisable here.
        for (auto& component : components) {
            if (component) {
                Deactivate(*component);
            }
        }
        return;
    }
    // Services reach the whole subtree before the first Awake, so an Awake can use a neighbour
    // that has not woken yet.
    for (auto& component : components) {
        if (component && !component->_awoken && component->GetSceneObject().IsActiveInHierarchy()) {
            Inject(*component);
        }
    }
    for (auto& component : components) {
        if (component) {
            RefreshComponent(*component);
        }
    }
}

// Brings one component in line with its object. _awoken is set once, _enabled is what is wanted,
// and _enabledNow is what the hooks were last told. Awake needs just an active object, so a
// disabled component wakes too, without OnEnable.
void World::RefreshComponent(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    bool active = component.GetSceneObject().IsActiveInHierarchy();
    if (active && !component._awoken) {
        Inject(component);
        // Set before the hook, so an Awake that switches its own object off and on does not wake
        // the component twice.
        component._awoken = true;
        // Transforms have no per-frame work; keeping them out halves the update list.
        if (&component != &component.GetSceneObject().GetTransform()) {
            _components.push_back(&component);
        }
        component.Awake();
        // Awake may destroy the component or deactivate its object, so both are looked at again
        // before OnEnable.
        if (component.IsDestroyed()) {
            return;
        }
        active = component.GetSceneObject().IsActiveInHierarchy();
    }
    if (!active) {
        Deactivate(component);
        return;
    }
    // Hooks run on a change alone: wanted and already told means no call. The flag changes before
    // the hook, so a nested refresh does not repeat it.
    if (component._enabled && !component._enabledNow) {
        component._enabledNow = true;
        // Start waits for a later frame than this one: enabled in frame 7, started in frame 8 at
        // the earliest.
        component._enabledFrame = _time.FrameCount();
        component.OnEnable();
    } else if (!component._enabled && component._enabledNow) {
        component._enabledNow = false;
        component.OnDisable();
    }
}

void World::Deactivate(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    if (component._enabledNow) {
        component._enabledNow = false;
        component.OnDisable();
    }
    // Stops routines even if the component was disabled. Disabling a component alone does not come
    // through here, so its routines go on while the object stays active.
    _routines.StopAll(component);
}

// Marks everything below as well, so the frame passes skip it from now on. Routines stop at once
// instead of waiting for the end hooks.
void World::MarkDestroyed(SceneObject& object) {
    object.Object::MarkDestroyed();
    for (const auto& component : object._components) {
        component->MarkDestroyed();
        _routines.StopAll(*component);
    }
    for (const auto& child : object._children) {
        MarkDestroyed(*child);
    }
}

void World::RunDestroyHooks(SceneObject& object) {
    // Indexed loops, since an end hook may add components or children and reallocate these
    // vectors. Parents get their end hooks before their children.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        RunDestroyHooks(*object._components[i]);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        RunDestroyHooks(*object._children[i]);
    }
}

void World::RunDestroyHooks(Component& component) {
    // A component can be queued on its own and again through its object in the same frame; the
    // flag keeps its hooks to one run.
    if (component._destroyHooksDone) {
        return;
    }
    component._destroyHooksDone = true;
    if (component._enabledNow) {
        component._enabledNow = false;
        component.OnDisable();
    }
    // A component that never woke has nothing to end, so it gets no OnDestroy.
    if (component._awoken) {
        component.OnDestroy();
    }
}

// Works in batches: run the hooks, drop list entries, then free. Hooks may destroy more, which
// lands in the emptied queue and is handled by the next turn of the loop.
void World::ProcessDestroys() {
    while (!_pendingDestroy.empty()) {
        std::vector<Object*> batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (Object* item : batch) {
            if (auto* object = dynamic_cast<SceneObject*>(item)) {
                RunDestroyHooks(*object);
            } else {
                RunDestroyHooks(static_cast<Component&>(*item));
            }
        }
        // The update list holds raw pointers, so dead ones must leave it before anything is freed.
        std::erase_if(_components, [](const Component* component) { return component->IsDestroyed(); });
        // An item inside another destroyed tree goes with that tree, so it is not freed twice.
        std::vector<Object*> roots;
        // If a parent and its child were both queued, only the parent is kept. The choice is made
        // for the whole batch before the first Free, because the test reads parents that freeing
        // would delete.
        for (Object* item : batch) {
            auto* object = dynamic_cast<SceneObject*>(item);
            bool insideDestroyed = object != nullptr ? (object->_parent != nullptr && object->_parent->IsDestroyed())
                                                     : static_cast<Component*>(item)->GetSceneObject().IsDestroyed();
            if (!insideDestroyed) {
                roots.push_back(item);
            }
        }
        for (Object* item : roots) {
            Free(*item);
        }
    }
}

void World::Free(Object& item) {
    if (auto* object = dynamic_cast<SceneObject*>(&item)) {
        // The owner goes out of scope on return, and that deletes the object with its subtree.
        std::unique_ptr<SceneObject> owned = Detach(*object);
        return;
    }
    auto& component = static_cast<Component&>(item);
    TreeChanged();
    std::unique_ptr<Component> owned = TakeOut(component.GetSceneObject()._components, &component);
}

// Takes an object from whichever owner holds it: its parent, its scene or the template store. Null
// means a caller owns it. No hooks run, so callers refresh or free the object themselves.
std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    TreeChanged();
    if (object._parent != nullptr) {
        std::unique_ptr<SceneObject> taken = TakeOut(object._parent->_children, &object);
        object._parent = nullptr;
        return taken;
    }
    if (object._scene != nullptr) {
        std::unique_ptr<SceneObject> taken = TakeOut(object._scene->_roots, &object);
        object._scene = nullptr;
        return taken;
    }
    for (auto entry = _templates.begin(); entry != _templates.end(); ++entry) {
        if (entry->second.get() == &object) {
            std::unique_ptr<SceneObject> taken = std::move(entry->second);
            _templates.erase(entry);
            return taken;
        }
    }
    return nullptr;
}

// The old scene is emptied with its hooks before it is replaced. The new one is already active
// when the roots are adopted, so objects their Awake creates land in it. Persistent objects are
// untouched.
void World::ReplaceActiveScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>> roots) {
    DestroyAllIn(*_activeScene);
    _activeScene = std::make_unique<Scene>(name, false);
    TreeChanged();
    AdoptRoots(std::move(roots), *_activeScene);
}

void World::DestroyAllIn(Scene& scene) {
    // End hooks may create objects in the scene being emptied; those go too, or they would be
    // freed with the scene without their hooks while still listed as awoken.
    while (!scene._roots.empty()) {
        std::vector<SceneObject*> roots;
        for (const auto& root : scene._roots) {
            roots.push_back(root.get());
        }
        for (SceneObject* root : roots) {
            // A root destroyed earlier is passed over here but is still queued, so ProcessDestroys
            // frees it and the loop can end.
            Destroy(*root);
        }
        ProcessDestroys();
    }
}

void World::RunPhase(FramePhase phase) {
    // The size is read on each turn, so a listener added during a phase is called in that same
    // phase. Null entries are removed listeners.
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
        if (_listeners[i] != nullptr) {
            _listeners[i]->OnFramePhase(phase);
        }
    }
}

// The order matters to components: Start comes before the first Update, routines see the results
// of Update, and LateUpdate sees both.
void World::Frame() {
    _time.BeginFrame(_clock->Now());
    int frame = _time.FrameCount();
    RunPhase(FramePhase::InputPoll);
    // Components woken during a pass wait for the next frame; the list may grow while walked.
    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        // A component disabled before its Start keeps waiting, and enabling it again sets a new
        // _enabledFrame.
        if (!component->IsDestroyed() && component->_enabledNow && !component->_started && component->_enabledFrame < frame) {
            component->_started = true;
            component->Start();
        }
    }
    // The new count takes in components woken during the Start pass, but _started holds back their
    // Update until they have had their own Start.
    count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (!component->IsDestroyed() && component->_enabledNow && component->_started) {
            component->Update();
        }
    }
    _routines.Tick();
    count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (!component->IsDestroyed() && component->_enabledNow && component->_started) {
            component->LateUpdate();
        }
    }
    RunPhase(FramePhase::UiDispatch);
    // Runs after UI dispatch and before Render, so an object destroyed by a click is gone from the
    // same frame's picture. Scene work follows once these objects are freed.
    ProcessDestroys();
    _sceneManager.EndOfFrame();
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);
    // No phase is walking the list here, so entries can be erased.
    std::erase(_listeners, nullptr);
}

// The clock advances first because Frame reads its time once, at the start. Any clock other than a
// ManualClock throws before anything has changed.
void World::Step(double seconds) {
    auto* manual = dynamic_cast<ManualClock*>(_clock.get());
    if (manual == nullptr) {
        throw std::logic_error("World::Step needs a world on a manual clock");
    }
    manual->Advance(seconds);
    Frame();
}

// Includes components that are enabled but not yet started. The count is fixed first, so
// components woken by the action are not visited.
void World::ForEachLiveComponent(const std::function<void(Component&)>& action) {
    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (!component->IsDestroyed() && component->_enabledNow) {
            action(*component);
        }
    }
}

void World::SendApplicationFocus(bool hasFocus) {
    ForEachLiveComponent([hasFocus](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void World::SendApplicationPause(bool paused) {
    if (paused == _applicationPaused) {
        return;
    }
    // State and game time change before anyone is told, so a hook that asks sees the new state.
    // Components hear first, then the event's subscribers.
    _applicationPaused = paused;
    _time.SetFrozen(paused);
    Log::Info(std::string(paused ? "Application paused" : "Application resumed") + " at game time " +
              std::to_string(_time.PreciseTime()));
    ForEachLiveComponent([paused](Component& component) { component.OnApplicationPause(paused); });
    _applicationPauseChanged.Invoke(paused);
}

// The active scene is emptied first, so its end hooks can still find persistent objects. Both
// scenes remain, empty, and templates are kept.
void World::Shutdown() {
    _sceneManager.DropBackgroundLoad();
    DestroyAllIn(*_activeScene);
    DestroyAllIn(*_persistentScene);
    // Cleared after the end hooks, which may still have started routines.
    _routines.Clear();
    _components.clear();
}
