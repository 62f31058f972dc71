/*
 * Takes the local points to world space and lets Collider2D test the closed outline.
 */
#include "platform/engine/physics2d/PolygonCollider2D.h"

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const { return PolygonContains(ToWorld(_points), worldPoint); }
