#pragma once
// Shape geometry for the physics module (sources of engine/physics only): convex hulls of outlines
// and exact shape overlap tests.

#include <box2d/box2d.h>

namespace Engine::PhysicsDetail {

// Box2D welds polygon points closer than this (metres); our hull does the same before handing over.
constexpr float WELD_DISTANCE = 0.5f * b2_linearSlop;
constexpr float MIN_POLYGON_AREA = 1.0e-6f;  // m² (0.001 unit²)

// Convex hull (counter-clockwise, collinear and welded points dropped) of at most 64 points into
// `out`; 0 for fewer than 3 points or a too small area, minus the hull's size when it has more
// than `capacity` points.
int ConvexHull(const b2Vec2* in, int count, b2Vec2* out, int capacity);

// Exact overlap of two shapes (polygons without Box2D's contact skin).
bool ShapesOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb);

}  // namespace Engine::PhysicsDetail
