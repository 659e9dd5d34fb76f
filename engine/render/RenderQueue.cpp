/*
 * Collects the quads, triangles and meshes of a frame and turns them into an ordered list of draw
 * calls. Submitting appends vertices and indices to shared buffers and records an item that points
 * at its index range; a mesh item only refers to the mesh. Build then sorts the items, copies
 * their indices into sortedIndices in drawing order and merges neighbours. The order of use is
 * Clear, submit, Build, then reading the draw calls. Materials, textures and meshes are held as
 * raw pointers, so they must stay alive until the queue has been drawn.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {
// Clamping first keeps the cast in range: 0.5 becomes 128 and 1.7 becomes 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Red sits in the lowest byte and alpha in the highest, so opaque red gives 0xFF0000FF.
std::uint32_t Vertex::PackColor(Color c) {
    return static_cast<std::uint32_t>(ToByte(c.r)) | static_cast<std::uint32_t>(ToByte(c.g)) << 8 |
           static_cast<std::uint32_t>(ToByte(c.b)) << 16 | static_cast<std::uint32_t>(ToByte(c.a)) << 24;
}

void Vertex::SetColor(Color c) {
    r = ToByte(c.r);
    g = ToByte(c.g);
    b = ToByte(c.b);
    a = ToByte(c.a);
}

// The caller's texture wins, then the material's main texture, then plain white, so a draw call
// has a texture to bind in each case.
const Texture* RenderQueue::ResolveTexture(const Material& material, const Texture* texture) const {
    if (texture != nullptr) return texture;
    const TextureRef& main = material.MainTexture();
    return main != nullptr ? main.get() : Texture::White().get();
}

void RenderQueue::AddItem(const Material& material, const Texture* texture, int sortingOrder, std::uint32_t firstIndex,
                          std::uint32_t indexCount, std::uint32_t vertexCount) {
    // The item count before the push is the submission index that Build uses to break ties. The
    // null mesh marks the item as batched, which leaves its model and colour as mere fillers.
    items.push_back(Item{sortingOrder, static_cast<std::uint32_t>(items.size()), &material,
                         ResolveTexture(material, texture), nullptr, Affine2D::Identity(), Color::White(),
                         firstIndex, indexCount, vertexCount});
}

void RenderQueue::AddQuad(const Material& material, const Texture* texture, int sortingOrder, const Vertex (&corners)[4]) {
    // Both sizes are taken before anything is appended. With 8 vertices already queued, the quad's
    // indices become 8, 9, 10 and 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto first = static_cast<std::uint32_t>(indices.size());
    vertices.insert(vertices.end(), corners, corners + 4);
    const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices.insert(indices.end(), quad, quad + 6);
    AddItem(material, texture, sortingOrder, first, 6, 4);
}

void RenderQueue::AddTriangles(const Material& material, const Texture* texture, int sortingOrder,
                               std::span<const Vertex> added, std::span<const std::uint32_t> addedIndices) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto first = static_cast<std::uint32_t>(indices.size());
    vertices.insert(vertices.end(), added.begin(), added.end());
    const auto count = static_cast<std::uint32_t>(added.size());
    // A triangle naming a vertex that was not given is dropped; the rest stay whole.
    for (std::size_t t = 0; t + 3 <= addedIndices.size(); t += 3) {
        const std::uint32_t i0 = addedIndices[t], i1 = addedIndices[t + 1], i2 = addedIndices[t + 2];
        if (i0 >= count || i1 >= count || i2 >= count) continue;
        const std::uint32_t tri[3] = {base + i0, base + i1, base + i2};
        indices.insert(indices.end(), tri, tri + 3);
    }
    // The index count is measured from what was really appended, so dropped triangles are left
    // out. If none remain it is 0 and Build skips the item.
    AddItem(material, texture, sortingOrder, first, static_cast<std::uint32_t>(indices.size()) - first, count);
}

// Copies no geometry: the counts are read from the mesh now, and the shared vertex and index
// buffers stay untouched.
void RenderQueue::AddMesh(const Mesh& mesh, const Material& material, const Affine2D& model, int sortingOrder, Color color) {
    items.push_back(Item{sortingOrder, static_cast<std::uint32_t>(items.size()), &material, ResolveTexture(material, nullptr),
                         &mesh, model, color, 0, static_cast<std::uint32_t>(mesh.Triangles().size()),
                         static_cast<std::uint32_t>(mesh.VertexCount())});
}

const RenderQueue& RenderQueue::Empty() {
    static const RenderQueue empty;
    return empty;
}

// Clearing a vector keeps its capacity, which is what lets later frames reuse the buffers.
void RenderQueue::Clear() {
    items.clear();
    vertices.clear();
    indices.clear();
    sortedIndices.clear();
    drawCalls.clear();
    order.clear();
}

// Sorts indices instead of the items themselves, so the larger Item records stay in place. The
// output is rebuilt from scratch on each call.
void RenderQueue::Build() {
    order.resize(items.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting order first, then submission (the sequence is the submission index).
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item& x = items[a];
        const Item& y = items[b];
        // std::sort is not stable, so the sequence is needed to keep items of equal sorting order
        // in submission order.
        return x.sortingOrder != y.sortingOrder ? x.sortingOrder < y.sortingOrder : x.sequence < y.sequence;
    });
    sortedIndices.clear();
    drawCalls.clear();
    for (std::uint32_t i : order) {
        const Item& item = items[i];
        if (item.indexCount == 0) continue;
        if (item.mesh != nullptr) {
            DrawCall call;
            call.material = item.material;
            call.texture = item.texture;
            call.mesh = item.mesh;
            call.model = item.model;
            call.meshColor = item.color;
            call.indexCount = item.indexCount;
            call.vertexCount = item.vertexCount;
            call.sortingOrder = item.sortingOrder;
            call.itemCount = 1;
            drawCalls.push_back(call);
            continue;
        }
        // Only the last call may be extended, since joining an earlier one would change the
        // drawing order: textures A, B, A give three calls. Sorting orders may differ within a
        // call. Quads of one material with orders 2 (A), 1 (A) and 3 (B) give two calls, the first
        // with itemCount 2 and sortingOrder 1.
        const bool joins = !drawCalls.empty() && drawCalls.back().mesh == nullptr &&
                           drawCalls.back().material == item.material && drawCalls.back().texture == item.texture;
        if (!joins) {
            DrawCall call;
            call.material = item.material;
            call.texture = item.texture;
            call.firstIndex = static_cast<std::uint32_t>(sortedIndices.size());
            call.sortingOrder = item.sortingOrder;
            drawCalls.push_back(call);
        }
        DrawCall& call = drawCalls.back();
        // The indices are absolute into the vertex buffer, so they can be copied without an
        // offset.
        sortedIndices.insert(sortedIndices.end(), indices.begin() + item.firstIndex,
                             indices.begin() + item.firstIndex + item.indexCount);
        call.indexCount += item.indexCount;
        call.vertexCount += item.vertexCount;
        ++call.itemCount;
    }
}

}  // namespace Engine
