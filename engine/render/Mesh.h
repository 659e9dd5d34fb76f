#pragma once
// A dynamic triangle mesh: vertex positions, texture coordinates, colours and triangle indices.
// Setting an array of the same size as before copies into the existing storage, so meshes rebuilt
// every frame (skeletons, particles) do not allocate. A mesh without colours draws white.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 size;
    Vector3 Min() const { return center - size * 0.5f; }
    Vector3 Max() const { return center + size * 0.5f; }
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    void SetVertices(std::span<const Vector3> values);
    void SetUv(std::span<const Vector2> values);
    void SetColors(std::span<const Color> values);
    void SetTriangles(std::span<const int> values);
    // Empties every array (keeping their storage).
    void Clear();

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<Vector2>& Uv() const { return uv; }
    const std::vector<Color>& Colors() const { return colors; }
    const std::vector<int>& Triangles() const { return triangles; }
    int VertexCount() const { return static_cast<int>(vertices.size()); }

    // Bounds are set by hand (particle meshes use a huge box so they are never culled) or computed.
    const Bounds& GetBounds() const { return bounds; }
    void SetBounds(const Bounds& value) { bounds = value; }
    void RecalculateBounds();

    // A hint that the mesh changes often; the backend streams it instead of keeping it static.
    void MarkDynamic() { dynamic = true; }
    bool IsDynamic() const { return dynamic; }

    // Grows with every change.
    std::uint64_t Version() const { return version; }

private:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    Bounds bounds;
    bool dynamic = false;
    std::uint64_t version = 1;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace Engine
