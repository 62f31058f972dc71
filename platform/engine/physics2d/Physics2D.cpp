/*
 * Both queries walk all of the world's colliders without a spatial index, and check the active
 * state before the shape.
 */
#include "platform/engine/physics2d/Physics2D.h"

#include "platform/engine/core/World.h"
#include "platform/engine/physics2d/Collider2D.h"

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) const {
    std::vector<Collider2D*> hits;
    for (Collider2D* collider : _world->FindObjectsOfType<Collider2D>()) {
        if (collider->IsActiveAndEnabled() && collider->OverlapPoint(point)) {
            hits.push_back(collider);
        }
    }
    return hits;
}

// Stops at the first hit. Its filter and order must stay the same as in OverlapPointAll for the
// two to agree.
Collider2D* Physics2D::OverlapPoint(Vector2 point) const {
    for (Collider2D* collider : _world->FindObjectsOfType<Collider2D>()) {
        if (collider->IsActiveAndEnabled() && collider->OverlapPoint(point)) {
            return collider;
        }
    }
    return nullptr;
}
