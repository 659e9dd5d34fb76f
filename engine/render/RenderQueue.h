#pragma once
// What a view draws this frame. Renderers (sprites, meshes, texts, UI) submit items; Build() orders
// them by sorting order, then by submission, and merges neighbouring items that share a material and
// a texture into one draw call. A mesh is always one draw call of its own.
//
// Vertex positions of batched items are in the view's space (world units for a world camera,
// pixels from the lower-left for a screen-space view). Submitting allocates nothing once the
// queue's buffers have grown to the frame's size.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Affine2D.h"

namespace Engine {

class Material;
class Mesh;
class Texture;

struct Vertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;

    static std::uint32_t PackColor(Color c);
    void SetColor(Color c);
};

// One draw call as the backend executes it.
struct DrawCall {
    const Material* material = nullptr;
    const Texture* texture = nullptr;  // never null: the white texture stands in
    const Mesh* mesh = nullptr;         // null: a range of the queue's batched indices
    Affine2D model;                     // mesh placement (identity for batches)
    Color meshColor = Color::White();   // multiplies a mesh's vertex colours
    std::uint32_t firstIndex = 0;       // batches: range in BatchedIndices()
    std::uint32_t indexCount = 0;
    std::uint32_t vertexCount = 0;
    int sortingOrder = 0;               // of the first item
    int itemCount = 0;                  // items merged into this call
};

class RenderQueue {
public:
    // Corners in order lower-left, lower-right, upper-right, upper-left (two triangles 0-1-2, 0-2-3).
    // `texture` null: the material's "_MainTex", else white.
    void AddQuad(const Material& material, const Texture* texture, int sortingOrder, const Vertex (&corners)[4]);
    // Any triangles; `indices` refer to `vertices` (0-based).
    void AddTriangles(const Material& material, const Texture* texture, int sortingOrder,
                      std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
    // A mesh drawn with its own buffers, placed by `model`.
    void AddMesh(const Mesh& mesh, const Material& material, const Affine2D& model, int sortingOrder,
                 Color color = Color::White());

    void Clear();
    // A built queue with nothing in it.
    static const RenderQueue& Empty();
    // Orders the items and forms the draw calls.
    void Build();

    std::size_t ItemCount() const { return items.size(); }
    const std::vector<DrawCall>& DrawCalls() const { return drawCalls; }
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& BatchedIndices() const { return sortedIndices; }

private:
    struct Item {
        int sortingOrder;
        std::uint32_t sequence;
        const Material* material;
        const Texture* texture;
        const Mesh* mesh;
        Affine2D model;
        Color color;
        std::uint32_t firstIndex;  // in `indices`
        std::uint32_t indexCount;
        std::uint32_t vertexCount;
    };
    const Texture* ResolveTexture(const Material& material, const Texture* texture) const;
    void AddItem(const Material& material, const Texture* texture, int sortingOrder, std::uint32_t firstIndex,
                 std::uint32_t indexCount, std::uint32_t vertexCount);

    std::vector<Item> items;
    std::vector<std::uint32_t> order;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // absolute into `vertices`, in submission order
    std::vector<std::uint32_t> sortedIndices;
    std::vector<DrawCall> drawCalls;
};

}  // namespace Engine
