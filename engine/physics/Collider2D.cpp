/*
 * Ties collider components to the Box2D simulation and turns their settings into polygons and
 * circles. Enabling a collider registers it with the current PhysicsSystem and builds its
 * fixtures; disabling or destroying it takes both away. The shared record holds the system, layer
 * and fixtures, and a null system means the collider is outside the simulation. Setters that alter
 * the shape go through Rebuild, which leads to the fixtures being built anew, while friction,
 * bounciness and layer changes act on the existing ones. The shape classes differ in BuildShapes,
 * which hands convex pieces to a ShapeSink.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

using namespace PhysicsDetail;

Collider2D::Collider2D() : record(std::make_unique<ColliderRecord>()) {}

Collider2D::~Collider2D() { LeaveSimulation(); }

int Collider2D::Layer() const { return record->layer; }
Rigidbody2D* Collider2D::AttachedRigidbody() const { return record->attached; }
bool Collider2D::InSimulation() const { return record->inSimulation; }
std::uint32_t Collider2D::PhysicsId() const { return record->physicsId; }

void Collider2D::OnEnable() {
    PhysicsSystem* current = PhysicsSystem::Current();
    // Without a current system the collider stays out and its setters merely store values. A
    // second enable does nothing, so it is not registered twice.
    if (current == nullptr || record->system != nullptr) return;
    record->system = current;
    record->inSimulation = true;
    record->layer = Owner().Layer();
    PhysicsSystem::Impl& s = record->system->GetImpl();
    s.AddCollider(*this);
    s.BuildFixtures(*this);
}

void Collider2D::OnDisable() { LeaveSimulation(); }

void Collider2D::LeaveSimulation() {
    // Both OnDisable and the destructor come through here; the null system makes the second call
    // harmless.
    if (record->system == nullptr) return;
    PhysicsSystem::Impl& s = record->system->GetImpl();
    // Undoes OnEnable in reverse: fixtures go while the collider is still registered, and the
    // system pointer is cleared last.
    s.DestroyFixtures(*this);
    record->inSimulation = false;
    s.RemoveCollider(*this);
    record->system = nullptr;
}

void Collider2D::OnLayerChanged() {
    record->layer = Owner().Layer();
    // Refilter makes Box2D judge the fixture's contacts again, so a layer change needs no new
    // shapes. The record's layer is updated first.
    for (Fixture* f : record->fixtures) B2(f)->Refilter();
}

void Collider2D::Rebuild() {
    // Outside the simulation there is nothing to rebuild; OnEnable builds from the stored values
    // later.
    if (record->system != nullptr) record->system->GetImpl().BuildFixtures(*this);
}

void Collider2D::SetOffset(Vector2 value) {
    offset = value;
    Rebuild();
}

void Collider2D::SetTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    // Membership is brought up to date before the fixtures are rebuilt with the new flag.
    if (record->system != nullptr) record->system->GetImpl().UpdateTriggerMembership(*this);
    Rebuild();
}

void Collider2D::SetDensity(float value) {
    // Negative values become 0, and so does NaN, because std::max keeps its first argument when
    // the comparison fails.
    density = std::max(0.0f, value);
    Rebuild();
}

void Collider2D::SetFriction(float value) {
    friction = std::max(0.0f, value);
    for (Fixture* f : record->fixtures) B2(f)->SetFriction(friction);
}

void Collider2D::SetBounciness(float value) {
    bounciness = std::max(0.0f, value);
    for (Fixture* f : record->fixtures) B2(f)->SetRestitution(bounciness);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    // A NaN or infinite coordinate counts as outside and never reaches Box2D.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    b2Vec2 p = ToB2(point);
    for (Fixture* f : record->fixtures)
        if (B2(f)->TestPoint(p)) return true;
    return false;
}

// ---- Box ----

void BoxCollider2D::SetSize(Vector2 value) {
    size = value;
    Rebuild();
}

void BoxCollider2D::BuildShapes(ShapeSink& sink) const {
    // A negative size acts like its positive twin. Size (-2, 1) at offset (3, 0) gives half
    // extents 1 and 0.5, so corners from (2, -0.5) to (4, 0.5).
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    Vector2 o = Offset();
    Vector2 corners[4] = {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
    sink.AddConvexPolygon(corners, 4);
}

// ---- Circle ----

void CircleCollider2D::SetRadius(float value) {
    radius = value;
    Rebuild();
}

void CircleCollider2D::BuildShapes(ShapeSink& sink) const { sink.AddCircle(Offset(), std::fabs(radius)); }

// ---- Capsule ----

void CapsuleCollider2D::SetSize(Vector2 value) {
    size = value;
    Rebuild();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
    direction = value;
    Rebuild();
}

// Builds a middle box with a circle at each end. A vertical size of (1, 3) gives r = 0.5 and half
// = 1: a box from y = -1 to 1 and circles centred on those two heights, reaching -1.5 and 1.5.
void CapsuleCollider2D::BuildShapes(ShapeSink& sink) const {
    bool vertical = direction == CapsuleDirection2D::Vertical;
    float across = std::fabs(vertical ? size.x : size.y);  // the diameter of the round ends
    float along = std::fabs(vertical ? size.y : size.x);
    float r = across * 0.5f;
    float half = along * 0.5f - r;  // half length of the straight middle
    Vector2 o = Offset();
    // With no straight part left, one circle is enough. A vertical size of (2, 1) gives half =
    // -0.5 and so a circle of radius 1: the width wins over the shorter height.
    if (half <= 1.0e-4f) {
        sink.AddCircle(o, r);
        return;
    }
    Vector2 axis = vertical ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f};
    Vector2 side = vertical ? Vector2{1.0f, 0.0f} : Vector2{0.0f, 1.0f};
    Vector2 corners[4] = {o - axis * half - side * r, o - axis * half + side * r, o + axis * half + side * r,
                          o + axis * half - side * r};
    sink.AddConvexPolygon(corners, 4);
    // Each cap overlaps the middle box by half its area: half density keeps the capsule's mass right.
    sink.AddCircle(o + axis * half, r, 0.5f);
    sink.AddCircle(o - axis * half, r, 0.5f);
}

// ---- Polygon ----

namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, zero when the points are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Expects a, b, c counter-clockwise. Points on an edge count as inside.
bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
    points = std::move(value);
    Rebuild();
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink) const {
    std::size_t n = points.size();
    if (n < 3) return;
    std::vector<Vector2> p(points.begin(), points.end());
    for (auto& v : p) v += Offset();
    // Shoelace sum, twice the signed area, in double to limit rounding. The unit square taken
    // counter-clockwise gives 2; clockwise gives -2 and is reversed below, since the turn tests
    // rely on the order.
    double area2 = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % n];
        area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (area2 == 0.0) return;
    if (area2 < 0.0) std::reverse(p.begin(), p.end());  // counter-clockwise from here on
    bool convex = true;
    // Points in line give 0 and still count as convex.
    for (std::size_t i = 0; i < n && convex; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0.0f) convex = false;
    // A convex outline of nine or more points is cut into triangles like a concave one.
    if (convex && n <= 8) {
        sink.AddConvexPolygon(p.data(), static_cast<int>(n));
        return;
    }
    // Ear clipping.
    std::vector<std::size_t> idx(n);
    // Holds the corners not yet cut off, as indices into p, which itself stays unchanged.
    for (std::size_t i = 0; i < n; ++i) idx[i] = i;
    std::size_t guard = 0;
    // Each round cuts off one corner or returns, leaving three for the end. An L of six points
    // takes three rounds and yields four triangles.
    while (idx.size() > 3 && guard < n * n) {
        bool clipped = false;
        std::size_t m = idx.size();
        for (std::size_t i = 0; i < m; ++i) {
            Vector2 a = p[idx[(i + m - 1) % m]], b = p[idx[i]], c = p[idx[(i + 1) % m]];
            if (Cross(a, b, c) <= 0.0f) continue;  // reflex or flat corner
            bool empty = true;
            for (std::size_t k = 0; k < m && empty; ++k) {
                std::size_t j = idx[k];
                // The ear's own corners are skipped by index, not position, so another vertex
                // lying on one of them still blocks the ear.
                if (j == idx[(i + m - 1) % m] || j == idx[i] || j == idx[(i + 1) % m]) continue;
                if (InsideTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            Vector2 tri[3] = {a, b, c};
            sink.AddConvexPolygon(tri, 3);
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The erase has made m and i stale, so the search starts over on the shorter outline.
            break;
        }
        ++guard;
        if (!clipped) {
            Log::Warning("Physics: " + Owner().Path() + ": PolygonCollider2D outline crosses itself; shape incomplete");
            // Triangles already given to the sink stay in the shape.
            return;
        }
    }
    if (idx.size() == 3) {
        Vector2 tri[3] = {p[idx[0]], p[idx[1]], p[idx[2]]};
        sink.AddConvexPolygon(tri, 3);
    }
}

// ---- Wall geometry ----

void WallGeometryCollider2D::SetRects(std::vector<WallRect> value) {
    rects = std::move(value);
    Rebuild();
}

void WallGeometryCollider2D::BuildShapes(ShapeSink& sink) const {
    Vector2 o = Offset();
    for (const WallRect& r : rects) {
        // A negative width or height extends the other way: x = 5 with width -2 covers 3 to 5.
        float x0 = std::min(r.x, r.x + r.width) + o.x, x1 = std::max(r.x, r.x + r.width) + o.x;
        float y0 = std::min(r.y, r.y + r.height) + o.y, y1 = std::max(r.y, r.y + r.height) + o.y;
        Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        sink.AddConvexPolygon(corners, 4);
    }
}

// Merges solid tiles greedily into rectangles that do not overlap: each run grows right as far as
// it can, then by whole rows towards higher y. Three columns with rows {1,1,1} and {1,0,0} give a
// 3x1 and a 1x1 rectangle. Cells are read row by row, and any nonzero value is solid.
std::vector<WallRect> WallGeometryCollider2D::RectsFromTiles(const std::vector<std::uint8_t>& solid, int columns,
                                                             int rows, float tileSize, Vector2 origin) {
    std::vector<WallRect> out;
    // The size check keeps at() within the data; multiplying as size_t avoids int overflow on
    // large maps.
    if (columns <= 0 || rows <= 0 || solid.size() < static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
        return out;
    std::vector<std::uint8_t> used(solid.size(), 0);
    auto at = [columns](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x); };
    auto free = [&](int x, int y) { return solid[at(x, y)] != 0 && used[at(x, y)] == 0; };
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (!free(x, y)) continue;
            int x1 = x;
            while (x1 + 1 < columns && free(x1 + 1, y)) ++x1;
            int y1 = y;
            for (;;) {
                if (y1 + 1 >= rows) break;
                bool full = true;
                // The next row joins only if it is free across the whole width; otherwise the
                // result would cover open tiles.
                for (int k = x; k <= x1 && full; ++k) full = free(k, y1 + 1);
                if (!full) break;
                ++y1;
            }
            // Marked so that later rows do not start a rectangle on tiles already covered.
            for (int yy = y; yy <= y1; ++yy)
                for (int xx = x; xx <= x1; ++xx) used[at(xx, yy)] = 1;
            out.push_back({origin.x + static_cast<float>(x) * tileSize, origin.y + static_cast<float>(y) * tileSize,
                           static_cast<float>(x1 - x + 1) * tileSize, static_cast<float>(y1 - y + 1) * tileSize});
            // Continues after the run; the loop's own increment moves to x1 + 1.
            x = x1;
        }
    }
    return out;
}

}  // namespace Engine
