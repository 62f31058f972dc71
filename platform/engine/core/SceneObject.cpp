/*
 * Builds scene objects and answers questions about their place in the tree. Parent links lead up
 * to a root, and only the root holds the scene pointer, so scene and activity queries climb while
 * FindChild descends. Objects and components enter the world's registry as they are made, and the
 * world is told of activation changes and added components.
 */
#include "platform/engine/core/SceneObject.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"

SceneObject::SceneObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {
    RegisterIn(world.Registry());
    // Must be the first component, because GetTransform casts the front one without checking its
    // type.
    auto transform = std::make_unique<Transform>();
    transform->_owner = this;
    transform->RegisterIn(world.Registry());
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children and components go first, so nothing outlives the object it points back to.
    _children.clear();
    _components.clear();
}

// True only if this object and all its ancestors are switched on and not destroyed, and the root
// is in a scene. An object outside every scene is therefore inactive whatever its own flag says.
bool SceneObject::IsActiveInHierarchy() const {
    const SceneObject* object = this;
    for (; object != nullptr; object = object->_parent) {
        if (!object->_activeSelf || object->IsDestroyed()) {
            return false;
        }
        if (object->_parent == nullptr) {
            break;
        }
    }
    return object != nullptr && object->_scene != nullptr;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    _world->RefreshActivation(*this);
}

Transform& SceneObject::GetTransform() const { return static_cast<Transform&>(*_components.front()); }

Scene* SceneObject::GetScene() const {
    const SceneObject* object = this;
    while (object->_parent != nullptr) {
        object = object->_parent;
    }
    return object->_scene;
}

SceneObject& SceneObject::Root() {
    SceneObject* object = this;
    while (object->_parent != nullptr) {
        object = object->_parent;
    }
    return *object;
}

// Takes one name per pass: "a/b" finds a, then b below it. The first live match is followed with
// no turning back, so a second child named a is not tried. An empty path gives this object.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == name && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const { return _parent == nullptr ? _name : _parent->Path() + "/" + _name; }

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    // Owner and registration come before the world is told, so it is handed a component already
    // attached.
    added._owner = this;
    added.RegisterIn(_world->Registry());
    _components.push_back(std::move(component));
    _world->OnComponentAdded(added);
    return added;
}
