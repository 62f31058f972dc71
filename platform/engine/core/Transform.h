/*
 * Declares the component that places a scene object. Only local values are stored, so their inline
 * getters and setters are plain reads and writes, while world values are worked out through the
 * parents on each call. The tree itself is held by the scene objects, and the parent, child and
 * sibling methods reach it through the owner.
 */
#pragma once
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector3.h"

// Position, rotation about z and scale, local to the parent; world values through the chain.
class Transform final : public Component {
    COMPONENT(Transform, Component)

public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) { _localPosition = position; }
    float LocalRotation() const { return _localRotation; }  // degrees about z
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { _localScale = scale; }

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    float Rotation() const;
    void SetRotation(float degrees);
    Vector3 LossyScale() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform& GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

protected:
    void Reflect(FieldVisitor& fields);

private:
    Vector3 _localPosition;
    float _localRotation = 0.0f;
    // Set to one because a default Vector3 is zero, which would collapse every child onto this
    // object's position.
    Vector3 _localScale = Vector3::One();
};
