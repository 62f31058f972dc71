#pragma once
#include "platform/engine/core/ObjectRegistry.h"

// Base of everything a Ref can name: scene objects and components.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Destroyed objects read as empty through every Ref at once, though they are freed at the end of the frame.
    bool IsDestroyed() const { return _destroyed; }
    ObjectRegistry::Handle Handle() const { return _handle; }
    ObjectRegistry* Registry() const { return _registry; }

protected:
    friend class World;
    friend class SceneObject;

    void RegisterIn(ObjectRegistry& registry);
    void MarkDestroyed();

private:
    ObjectRegistry* _registry = nullptr;
    ObjectRegistry::Handle _handle;
    bool _destroyed = false;
};
