/*
 * Copies caller data into the mesh's arrays and raises a version number on each change, so a
 * reader that remembers the last version can tell its copy is stale. Bounds stand apart: setters
 * leave them alone, so call RecalculateBounds after changing vertices unless they are set by hand.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace Engine {
namespace {
// Copies into the existing storage; std::vector::assign reuses its capacity when it suffices.
template <typename T>
void CopyInto(std::vector<T>& target, std::span<const T> values) {
    target.assign(values.begin(), values.end());
}
}  // namespace

Mesh::~Mesh() = default;

void Mesh::SetVertices(std::span<const Vector3> values) {
    CopyInto(vertices, values);
    ++version;
}

void Mesh::SetUv(std::span<const Vector2> values) {
    CopyInto(uv, values);
    ++version;
}

void Mesh::SetColors(std::span<const Color> values) {
    CopyInto(colors, values);
    ++version;
}

void Mesh::SetTriangles(std::span<const int> values) {
    CopyInto(triangles, values);
    ++version;
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    ++version;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first vertex keeps the origin out of the box: x from 2 to 6 gives centre 4
    // and size 4.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds = {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace Engine
