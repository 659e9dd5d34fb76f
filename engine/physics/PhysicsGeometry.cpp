/*
 * Builds convex hulls from outlines and measures the gap between two shapes with Box2D's distance
 * routine. The functions share no state, and the hull is assembled in fixed stack arrays, so `out`
 * is written only when the result is valid.
 */
#include "engine/physics/PhysicsGeometry.h"

#include <box2d/b2_distance.h>

#include <algorithm>

namespace Engine::PhysicsDetail {
namespace {

float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

int ConvexHull(const b2Vec2* in, int count, b2Vec2* out, int capacity) {
    b2Vec2 pts[64];
    int n = 0;
    for (int i = 0; i < count && n < 64; ++i) {
        bool unique = true;
        for (int j = 0; j < n; ++j)
            if (b2DistanceSquared(in[i], pts[j]) < WELD_DISTANCE * WELD_DISTANCE) unique = false;
        if (unique) pts[n++] = in[i];
    }
    if (n < 3) return 0;
    std::sort(pts, pts + n, [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Each of the at most 64 points is pushed at most once per chain, so k cannot exceed 127.
    b2Vec2 hull[128];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // The upper chain runs back from right to left. With k = 3 after the lower chain, `lower` is
    // 4, so popping stops before it can remove the rightmost point or anything below it.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    int m = k - 1;  // the last point repeats the first
    if (m < 3 || m > capacity) return m < 3 ? 0 : -m;
    float area = 0.0f;
    for (int i = 0; i < m; ++i) area += hull[i].x * hull[(i + 1) % m].y - hull[(i + 1) % m].x * hull[i].y;
    if (0.5f * area < MIN_POLYGON_AREA) return 0;
    for (int i = 0; i < m; ++i) out[i] = hull[i];
    return m;
}

bool ShapesOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA.Set(a, 0);
    input.proxyB.Set(b, 0);
    // Without this, polygons would already count as touching at a distance of their skin radius.
    if (a->GetType() == b2Shape::e_polygon) input.proxyA.m_radius = 0.0f;
    if (b->GetType() == b2Shape::e_polygon) input.proxyB.m_radius = 0.0f;
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;
}

}  // namespace Engine::PhysicsDetail
