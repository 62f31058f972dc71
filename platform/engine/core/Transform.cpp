/*
 * Turns the stored local position, z rotation and scale into world values and back. Nothing is
 * cached: world reads and writes climb the parent chain through the owning objects, so a parent's
 * change shows at once and the cost grows with depth. Changes of parent or sibling order are
 * handed to the world.
 */
#include "platform/engine/core/Transform.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"

namespace {

// Turns x and y about the origin and keeps z: (1, 0) by 90 degrees becomes about (0, 1).
Vector3 Rotate(const Vector3& point, float degrees) {
    if (degrees == 0.0f) {
        return point;  // the common case; spares the trigonometry on every level of a chain
    }
    double radians = degrees * std::numbers::pi / 180.0;
    auto cosine = static_cast<float>(std::cos(radians));
    auto sine = static_cast<float>(std::sin(radians));
    return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine, point.z};
}

// A zero scale cannot be undone, so that axis gives 0 instead of an infinity or NaN.
float SafeDivide(float value, float divisor) { return divisor == 0.0f ? 0.0f : value / divisor; }

}  // namespace

void Transform::Reflect(FieldVisitor& fields) {
    fields.Field("position", _localPosition, FieldFlags::CanBeZero | FieldFlags::CanBeNegative);
    fields.Field("rotation", _localRotation, FieldFlags::CanBeZero | FieldFlags::CanBeNegative);
    fields.Field("scale", _localScale, FieldFlags::CanBeZero | FieldFlags::CanBeNegative);
}

Transform* Transform::Parent() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

// Order matters: scale, rotate, then move. With scale 2, rotation 90 and position (5, 0), the
// point (1, 0) becomes (2, 0), then (0, 2), then (5, 2) in the parent's space, where the parent
// repeats the steps.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 inParent = Rotate(Vector3::Scale(local, _localScale), _localRotation) + _localPosition;
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root down, with the steps reversed at each level: (5, 2) in the
// parent's space becomes (0, 2), then (2, 0), then (1, 0) for the values used there.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* parent = Parent();
    Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    Vector3 unrotated = Rotate(inParent - _localPosition, -_localRotation);
    return {SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y),
            SafeDivide(unrotated.z, _localScale.z)};
}

// The local position is already in the parent's space, so this object's own rotation and scale
// play no part.
Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

float Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() + _localRotation : _localRotation;
}

// Under a parent at 30 degrees, asking for 90 stores 60. Angles are not wrapped, so sums may pass
// 360.
void Transform::SetRotation(float degrees) {
    const Transform* parent = Parent();
    _localRotation = parent != nullptr ? degrees - parent->Rotation() : degrees;
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate below a turned
// parent with uneven scale.
Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetWorld().SetParent(GetSceneObject(), parent != nullptr ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const { return static_cast<int>(GetSceneObject().Children().size()); }

// An index out of range throws std::out_of_range; a negative one turns into a huge unsigned value
// and throws as well.
Transform& Transform::GetChild(int index) const {
    return GetSceneObject().Children().at(static_cast<std::size_t>(index))->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = GetSceneObject().FindChild(path);
    return found != nullptr ? &found->GetTransform() : nullptr;
}

// A root gives 0 whatever its place among the scene's roots.
int Transform::GetSiblingIndex() const {
    const SceneObject& self = GetSceneObject();
    if (self.Parent() == nullptr) {
        return 0;
    }
    const auto& siblings = self.Parent()->Children();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &self) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) { GetWorld().MoveSibling(GetSceneObject(), index); }
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
