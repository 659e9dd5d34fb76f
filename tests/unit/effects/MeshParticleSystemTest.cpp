/*
 * Checks the fixed-size quad store behind the particle effects. AddQuad hands out rising numbers
 * and writes vertices, UVs and triangles into the system's own arrays; changed arrays reach the
 * mesh later, in the frame's after-update pass. DestroyQuad collapses a quad but does not free its
 * number, so every addition uses up part of the 15,000 budget for good. Tests compare the system's
 * arrays with the mesh and its version to tell the two stages apart.
 */
#include <gtest/gtest.h>

#include "game/effects/MeshParticleSystem.h"
#include "tests/unit/effects/EffectsFixture.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {

class MeshParticles : public EffectsTest::EffectsFixture {
protected:
    // Returns null if the template fails to spawn or has no MeshParticleSystem, so each test
    // asserts the result before using it.
    MeshParticleSystem* Make(const std::string& name = "BloodParticleSystem") {
        Engine::SceneObject* object = Spawn(name);
        return object != nullptr ? object->GetComponent<MeshParticleSystem>() : nullptr;
    }
};

TEST_F(MeshParticles, QuadNumbersCountUpUntilTheBudgetIsUsed) {
    MeshParticleSystem* system = Make();
    ASSERT_NE(system, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(system->AddQuad({1, 2, 0}, 0, {1, 1, 0}, false, 0), i);
    for (int i = 3; i < MeshParticleSystem::MAX_QUAD_AMOUNT; ++i) system->AddQuad({5, 5, 0}, 10, {1, 1, 0}, false, 1);
    EXPECT_EQ(system->QuadIndex(), 15000);
    // These are copies, not references, so they hold the state from before the refused quad. That
    // quad's position, size and UV index differ from the earlier ones, so a stray write would
    // show.
    std::vector<Vector3> before = system->Vertices();
    std::vector<Vector2> uvBefore = system->Uv();
    EXPECT_EQ(system->AddQuad({99, 99, 0}, 45, {7, 7, 0}, true, 3), MeshParticleSystem::NO_QUAD) << "the 15,001st quad";
    EXPECT_EQ(system->QuadIndex(), 15000);
    EXPECT_EQ(system->Vertices(), before);
    EXPECT_EQ(system->Uv(), uvBefore);
}

TEST_F(MeshParticles, StorageIsMadeOnceWithAHugeBoundsBox) {
    MeshParticleSystem* system = Make();
    ASSERT_NE(system, nullptr);
    // 15,000 quads need 4 vertices and 4 UVs each, making 60,000, and 6 triangle indices each,
    // making 90,000. The full size is there before the first quad is added.
    EXPECT_EQ(system->Vertices().size(), 60000u);
    EXPECT_EQ(system->Uv().size(), 60000u);
    EXPECT_EQ(system->Triangles().size(), 90000u);
    EXPECT_EQ(system->GetMesh()->GetBounds().size, (Vector3{10000, 10000, 10000}));
    // Blood rectangles in pixels of the 512 × 512 effects sheet, normalised.
    ASSERT_EQ(system->UvCoordsArray().size(), 8u);
    EXPECT_EQ(system->UvCoordsArray()[1].uv00, (Vector2{66.0f / 512, 450.0f / 512}));
    EXPECT_EQ(system->UvCoordsArray()[1].uv11, (Vector2{126.0f / 512, 510.0f / 512}));
}

struct QuadCase {
    float rotation;
    Vector3 quadSize;
    bool skewed;
    Vector3 corners[4];  // offsets from the position
};

TEST_F(MeshParticles, QuadCornersFollowRotationAndShape) {
    MeshParticleSystem* system = Make();
    ASSERT_NE(system, nullptr);
    // Offsets start at the bottom left and run clockwise when unrotated. A turn of 90 degrees maps
    // (x, y) to (-y, x), so the skewed corner (-0.4, -0.8) becomes (0.8, -0.4).
    const QuadCase cases[] = {
        {0.0f, {2.5f, 2.5f, 0}, false, {{-2.5f, -2.5f, 0}, {-2.5f, 2.5f, 0}, {2.5f, 2.5f, 0}, {2.5f, -2.5f, 0}}},
        {90.0f, {2.5f, 2.5f, 0}, false, {{2.5f, -2.5f, 0}, {-2.5f, -2.5f, 0}, {-2.5f, 2.5f, 0}, {2.5f, 2.5f, 0}}},
        {0.0f, {0.4f, 0.8f, 0}, true, {{-0.4f, -0.8f, 0}, {-0.4f, 0.8f, 0}, {0.4f, 0.8f, 0}, {0.4f, -0.8f, 0}}},
        {90.0f, {0.4f, 0.8f, 0}, true, {{0.8f, -0.4f, 0}, {-0.8f, -0.4f, 0}, {-0.8f, 0.4f, 0}, {0.8f, 0.4f, 0}}},
    };
    Vector3 position{10, -4, 0};
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << (c.skewed ? " skewed" : " square"));
        int quad = system->AddQuad(position, c.rotation, c.quadSize, c.skewed, 2);
        for (int k = 0; k < 4; ++k) {
            Vector3 got = system->Vertices()[static_cast<std::size_t>(4 * quad + k)] - position;
            EXPECT_NEAR(got.x, c.corners[k].x, 1e-5f) << k;
            EXPECT_NEAR(got.y, c.corners[k].y, 1e-5f) << k;
        }
        const auto& r = system->UvCoordsArray()[2];
        // Corner 1 is top left and corner 3 bottom right, so each takes one coordinate from uv00
        // and the other from uv11.
        EXPECT_EQ(system->Uv()[static_cast<std::size_t>(4 * quad + 1)], (Vector2{r.uv00.x, r.uv11.y}));
        EXPECT_EQ(system->Uv()[static_cast<std::size_t>(4 * quad + 3)], (Vector2{r.uv11.x, r.uv00.y}));
        const int* t = &system->Triangles()[static_cast<std::size_t>(6 * quad)];
        // Quad numbers rise with each case, so this also checks the offsets: quad 3 starts at
        // vertex 12 and its indices are 12, 13, 14, 12, 14, 15.
        int v = 4 * quad;
        EXPECT_EQ(std::vector<int>(t, t + 6), (std::vector<int>{v, v + 1, v + 2, v, v + 2, v + 3}));
    }
}

TEST_F(MeshParticles, ChangedArraysAreUploadedOncePerFrameAfterTheUpdates) {
    MeshParticleSystem* system = Make();
    ASSERT_NE(system, nullptr);
    // This frame takes care of uploads left over from spawning, so the version read next is a
    // settled starting point.
    Frames(1);
    std::uint64_t version = system->GetMesh()->Version();
    for (int i = 0; i < 100; ++i) system->AddQuad({static_cast<float>(i), 0, 0}, 0, {1, 1, 0}, false, 0);
    EXPECT_EQ(system->GetMesh()->Vertices()[4 * 99], Vector3{}) << "not before the frame's after-update pass";
    Frames(1);
    EXPECT_EQ(system->GetMesh()->Version(), version + 3) << "vertices, UVs and triangles once each";
    EXPECT_EQ(system->GetMesh()->Vertices()[4 * 99], system->Vertices()[4 * 99]);
    Frames(1);
    EXPECT_EQ(system->GetMesh()->Version(), version + 3) << "nothing changed, nothing uploaded";
    system->DestroyQuad(50);
    Frames(1);
    // Collapsing leaves UVs and triangles as they were, so the version rises by one instead of
    // three.
    EXPECT_EQ(system->GetMesh()->Version(), version + 4) << "a collapsed quad uploads only the vertices";
}

TEST_F(MeshParticles, DestroyQuadCollapsesWithoutGivingTheNumberBack) {
    MeshParticleSystem* system = Make();
    ASSERT_NE(system, nullptr);
    system->AddQuad({3, 3, 0}, 0, {1, 1, 0}, false, 0);
    system->AddQuad({6, 6, 0}, 0, {1, 1, 0}, false, 0);
    system->DestroyQuad(0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(system->Vertices()[static_cast<std::size_t>(k)], Vector3{});
    // Vertex 4 is the first corner of quad 1, which must survive the collapse of its neighbour.
    EXPECT_NE(system->Vertices()[4], Vector3{});
    EXPECT_EQ(system->QuadIndex(), 2);
    EXPECT_EQ(system->AddQuad({1, 1, 0}, 0, {1, 1, 0}, false, 0), 2);
}

TEST_F(MeshParticles, AUvIndexOutsideTheTableUsesItsNearestEntry) {
    MeshParticleSystem* system = Make("ShellParticleSystem");
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->UvCoordsArray().size(), 1u);
    // The shell table has one entry, so index 8 is clamped to 0 instead of reading past the end.
    int quad = system->AddQuad({}, 0, {1, 1, 0}, false, 8);
    EXPECT_EQ(system->Uv()[static_cast<std::size_t>(4 * quad)], system->UvCoordsArray()[0].uv00);
}

}  // namespace
