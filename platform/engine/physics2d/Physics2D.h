#pragma once
#include <vector>

#include "platform/engine/core/Vector2.h"

class Collider2D;
class World;

// Point queries against the 2D colliders of the world. Only enabled colliders on objects active
// in the hierarchy count. Results come in hierarchy order: the active scene's roots in order,
// each depth first (an object's colliders in component order before its children), then the
// objects that survive scene changes; so the order is the same on every call for the same scene.
class Physics2D final {
public:
    explicit Physics2D(World& world) : _world(&world) {}

    std::vector<Collider2D*> OverlapPointAll(Vector2 point) const;
    // The first collider OverlapPointAll would report, or null.
    Collider2D* OverlapPoint(Vector2 point) const;

private:
    World* _world;  // the world outlives the services that query it
};
