/*
 * Fills a RenderQueue with quads, meshes and triangles, builds it, and checks the draw calls and
 * the batched vertices and indices that result. Build sorts by sorting order, keeps the submission
 * order among equals, and then joins neighbours that share material and texture into one call. The
 * cases differ in what stands between two items, as that decides whether they can be joined.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"

namespace Engine {
namespace {

Vertex At(float x, float y) {
    // The braces set every field to zero, so the members not assigned here have a known value.
    Vertex v{};
    v.x = x;
    v.y = y;
    v.SetColor(Color::White());
    return v;
}

// The corners run from lower left counter-clockwise, so the first vertex carries x itself. The
// cases use that x as a label to recognise an item after sorting.
void AddUnitQuad(RenderQueue& q, const Material& m, const Texture* t, int order, float x) {
    const Vertex quad[4] = {At(x, 0), At(x + 1, 0), At(x + 1, 1), At(x, 1)};
    q.AddQuad(m, t, order, quad);
}

// Both materials and both textures are alike in content, so calls are told apart by which object
// is used and not by what it holds. The queue is declared last and therefore destroyed first,
// before the objects its items refer to.
struct Fixture {
    Material a;
    Material b;
    Texture t1{4, 4};
    Texture t2{4, 4};
    RenderQueue queue;
};

TEST(RenderQueue, OrdersBySortingOrderThenSubmission) {
    Fixture f;
    // Submitted out of order; equal orders keep their submission order (x marks the item).
    AddUnitQuad(f.queue, f.a, &f.t1, 5, 0);
    AddUnitQuad(f.queue, f.b, &f.t1, -3, 1);
    AddUnitQuad(f.queue, f.a, &f.t2, 5, 2);
    AddUnitQuad(f.queue, f.b, &f.t2, 0, 3);
    f.queue.Build();
    const auto& calls = f.queue.DrawCalls();
    ASSERT_EQ(calls.size(), 4u);
    const float expectedX[] = {1, 3, 0, 2};
    const int expectedOrder[] = {-3, 0, 5, 5};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // Two steps lead to the vertex: the call gives a position in the index list, and the index
        // found there selects the vertex. Neighbours after sorting differ in material or texture,
        // so each item has a call of its own.
        const std::uint32_t firstVertex = f.queue.BatchedIndices()[calls[i].firstIndex];
        EXPECT_EQ(f.queue.Vertices()[firstVertex].x, expectedX[i]) << "call " << i;
        EXPECT_EQ(calls[i].sortingOrder, expectedOrder[i]) << "call " << i;
    }
}

TEST(RenderQueue, NeighboursWithSameMaterialAndTextureShareOneCallAcrossOrders) {
    Fixture f;
    // Even i get order 1 and odd i order 2, so the sorted list holds x = 0, 2, 4 and so on, then
    // 1, 3, 5. Each quad has 4 vertices and 6 indices; the 50 quads of order 1 fill indices 0 to
    // 299, and index 300 starts the quad at x = 1.
    for (int i = 0; i < 100; ++i) AddUnitQuad(f.queue, f.a, &f.t1, i % 2 == 0 ? 1 : 2, static_cast<float>(i));
    f.queue.Build();
    ASSERT_EQ(f.queue.DrawCalls().size(), 1u);
    EXPECT_EQ(f.queue.DrawCalls()[0].itemCount, 100);
    EXPECT_EQ(f.queue.DrawCalls()[0].indexCount, 600u);
    EXPECT_EQ(f.queue.DrawCalls()[0].vertexCount, 400u);
    // Inside the batch the quads of order 1 (even x) still come before those of order 2.
    const auto& idx = f.queue.BatchedIndices();
    EXPECT_EQ(f.queue.Vertices()[idx[0]].x, 0.0f);
    EXPECT_EQ(f.queue.Vertices()[idx[6]].x, 2.0f);
    EXPECT_EQ(f.queue.Vertices()[idx[300]].x, 1.0f);
}

TEST(RenderQueue, AnItemOfAnotherTextureBetweenTwoOrdersSplitsTheBatch) {
    Fixture f;
    AddUnitQuad(f.queue, f.a, &f.t1, 1, 0);
    AddUnitQuad(f.queue, f.a, &f.t1, 3, 1);
    // Submitted last but sorted into the middle, so the two t1 quads are no longer neighbours when
    // calls are formed.
    AddUnitQuad(f.queue, f.a, &f.t2, 2, 2);
    f.queue.Build();
    ASSERT_EQ(f.queue.DrawCalls().size(), 3u);
    EXPECT_EQ(f.queue.DrawCalls()[1].texture, &f.t2);
}

TEST(RenderQueue, AnotherTextureOrMaterialInBetweenBreaksTheBatch) {
    Fixture f;
    AddUnitQuad(f.queue, f.a, &f.t1, 0, 0);
    AddUnitQuad(f.queue, f.a, &f.t2, 0, 1);
    AddUnitQuad(f.queue, f.a, &f.t1, 0, 2);
    // Has the same texture as the quad before it, so only the material separates the two.
    AddUnitQuad(f.queue, f.b, &f.t1, 0, 3);
    f.queue.Build();
    EXPECT_EQ(f.queue.DrawCalls().size(), 4u);
}

TEST(RenderQueue, EveryMeshIsOneCallOfItsOwnEvenBetweenBatches) {
    Fixture f;
    Mesh mesh;
    const Vector3 v[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 2}, {3, 3}};
    const int tris[] = {0, 1, 2, 0, 2, 3, 3, 4, 5};
    mesh.SetVertices(v);
    mesh.SetTriangles(tris);
    AddUnitQuad(f.queue, f.a, &f.t1, 0, 0);
    f.queue.AddMesh(mesh, f.a, Affine2D::Identity(), 0);
    // The same mesh with the same material and order still gets a second call. The quads before
    // and after the meshes could share a call, but the meshes between them keep them apart, which
    // makes four.
    f.queue.AddMesh(mesh, f.a, Affine2D::Identity(), 0);
    AddUnitQuad(f.queue, f.a, &f.t1, 0, 1);
    f.queue.Build();
    const auto& calls = f.queue.DrawCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].mesh, &mesh);
    EXPECT_EQ(calls[1].indexCount, 9u);
    EXPECT_EQ(calls[1].vertexCount, 6u);
    EXPECT_EQ(calls[2].mesh, &mesh);
    // A null mesh marks a call that draws from the queue's batched vertices.
    EXPECT_EQ(calls[3].mesh, nullptr);
}

TEST(RenderQueue, UntexturedItemsUseTheMaterialTextureElseWhite) {
    Fixture f;
    auto main = std::make_shared<Texture>(2, 2);
    f.b.SetMainTexture(main);
    AddUnitQuad(f.queue, f.a, nullptr, 0, 0);
    AddUnitQuad(f.queue, f.b, nullptr, 1, 0);
    f.queue.Build();
    ASSERT_EQ(f.queue.DrawCalls().size(), 2u);
    EXPECT_EQ(f.queue.DrawCalls()[0].texture, Texture::White().get());
    EXPECT_EQ(f.queue.DrawCalls()[1].texture, main.get());
}

TEST(RenderQueue, TrianglesKeepOnlyWholeTrianglesOfValidIndices) {
    Fixture f;
    const Vertex v[3] = {At(0, 0), At(1, 0), At(0, 1)};
    // 7 is past the vertices: only that triangle goes, the one after it stays as it was.
    const std::uint32_t indices[] = {0, 1, 2, 0, 7, 1, 2, 1, 0, 1};
    // Ten indices make three triangles and one index left over. The leftover and the triangle (0,
    // 7, 1) are dropped, which leaves 6 indices.
    f.queue.AddTriangles(f.a, &f.t1, 0, v, indices);
    f.queue.Build();
    ASSERT_EQ(f.queue.DrawCalls().size(), 1u);
    EXPECT_EQ(f.queue.DrawCalls()[0].indexCount, 6u);
    const std::vector<std::uint32_t> expected = {0, 1, 2, 2, 1, 0};
    EXPECT_EQ(f.queue.BatchedIndices(), expected);
}

TEST(RenderQueue, ClearEmptiesEverything) {
    Fixture f;
    AddUnitQuad(f.queue, f.a, &f.t1, 0, 0);
    f.queue.Build();
    f.queue.Clear();
    // Building again after Clear shows that neither items nor results of the first build come
    // back.
    f.queue.Build();
    EXPECT_EQ(f.queue.ItemCount(), 0u);
    EXPECT_TRUE(f.queue.DrawCalls().empty());
    EXPECT_TRUE(f.queue.Vertices().empty());
}

}  // namespace
}  // namespace Engine
