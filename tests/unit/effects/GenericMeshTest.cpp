/*
 * Exercises the meshes that Generic_Mesh_Script keeps by name, and the blood drops and muzzle
 * flashes drawn through them. Quads are added by mesh name through static calls, and the tests
 * read back the script's arrays, its write index and the version of the uploaded mesh. The two
 * main templates differ at 15,000 quads: Mesh_Top wraps round to slot 0, while Mesh_Blood passes
 * its name to a fresh object. A test that expects a quad to land spawns the template first,
 * because that registers the name.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/effects/Blood_Handler.h"
#include "game/effects/Generic_Mesh_Script.h"
#include "game/effects/Shoot_Flash.h"
#include "tests/unit/effects/EffectsFixture.h"

using Engine::Vector3;

namespace {

using GenericMesh = EffectsTest::EffectsFixture;

// Angles round to the nearest degree and wrap into 0 to 359: -90 becomes 270, and 359.6 rounds to
// 360, which wraps to 0. Halves go to the even neighbour, so 0.5 gives 0 but 1.5 gives 2.
TEST(GenericMeshRotations, AnglesRoundIntoTheTable) {
    const std::pair<float, int> cases[] = {{-90.0f, 270}, {0.5f, 0}, {1.5f, 2}, {-270.0f, 90}, {359.4f, 359}, {359.6f, 0},
                                           {-0.4f, 0},    {45.0f, 45}};
    for (auto [angle, entry] : cases) EXPECT_EQ(Generic_Mesh_Script::RotationIndex(angle), entry) << angle;
    const QuadMath::Rotation& r = Generic_Mesh_Script::GetRotation(-90.0f);
    EXPECT_NEAR(r.cos, 0.0f, 1e-6f);
    EXPECT_NEAR(r.sin, -1.0f, 1e-6f);
}

TEST_F(GenericMesh, RegistersUnderItsNameAndWritesTheQuadCorners) {
    Spawn("Mesh_Top");
    Generic_Mesh_Script* script = Generic_Mesh_Script::GetMeshScript("Mesh_Top");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(Generic_Mesh_Script::GetIndex("Mesh_Top"), 0);
    Generic_Mesh_Script::AddGeneric("Mesh_Top", {100, 50, 0}, 0, 0, 0, {20, 20, 0}, false);
    EXPECT_EQ(Generic_Mesh_Script::GetIndex("Mesh_Top"), 1);
    // The size is a half-extent: 20 puts each corner 20 units from the position, making the quad
    // 40 wide. The order is top left, bottom left, bottom right, top right.
    const Vector3 corners[] = {{-20, 20, 0}, {-20, -20, 0}, {20, -20, 0}, {20, 20, 0}};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(script->Vertices()[static_cast<std::size_t>(k)] - (Vector3{100, 50, 0}), corners[k]) << k;
    // The preset's corners divided by the texture size.
    EXPECT_EQ(script->Uvs()[0], (Engine::Vector2{2.0f / 512, 276.0f / 512}));
    EXPECT_EQ(script->Uvs()[2], (Engine::Vector2{130.0f / 512, 148.0f / 512}));
    // The two triangles share the diagonal between corners 3 and 1, and both run clockwise.
    EXPECT_EQ(std::vector<int>(script->Triangles().begin(), script->Triangles().begin() + 6), (std::vector<int>{0, 3, 1, 1, 3, 2}));
}

TEST_F(GenericMesh, TheRingOverwritesSlotZeroWithoutAFreshMesh) {
    Spawn("Mesh_Top");
    Generic_Mesh_Script* script = Generic_Mesh_Script::GetMeshScript("Mesh_Top");
    ASSERT_NE(script, nullptr);
    // Filling the last slot wraps the index, so exactly 15,000 quads bring it back to 0.
    for (int i = 0; i < 15000; ++i) Generic_Mesh_Script::AddGeneric("Mesh_Top", {1, 1, 0}, 0, 0, 0, {1, 1, 0}, false);
    EXPECT_EQ(script->Index(), 0);
    Generic_Mesh_Script::AddGeneric("Mesh_Top", {500, 500, 0}, 0, 0, 0, {1, 1, 0}, false);
    EXPECT_EQ(script->Index(), 1);
    // Vertex 3 is the top right corner of slot 0, so a half-extent of 1 puts it at 500 + 1 = 501.
    EXPECT_EQ(script->Vertices()[3], (Vector3{501, 501, 0})) << "the 15,001st quad went to slot 0";
    EXPECT_EQ(Generic_Mesh_Script::GetMeshScript("Mesh_Top"), script);
}

TEST_F(GenericMesh, AFullMeshHandsOverToAFreshObjectAndKeepsItsQuads) {
    Engine::SceneObject* holder = Engine::SceneObject::Create("Effects");
    Engine::SceneObject* old = Spawn("Mesh_Blood");
    old->GetTransform().SetParent(&holder->GetTransform(), false);
    // The parent and this offset differ from the defaults, so the checks below can tell that the
    // fresh object took them over from the old one.
    old->GetTransform().SetLocalPosition({3, 4, 0});
    Generic_Mesh_Script* first = Generic_Mesh_Script::GetMeshScript("Mesh_Blood");
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 15000; ++i) Generic_Mesh_Script::AddGeneric("Mesh_Blood", {7, 7, 0}, 0, i % 8, 0, {3, 3, 0}, false);

    // The full object gives up its name so that lookups by "Mesh_Blood" reach the fresh one, whose
    // index starts at 0 again.
    EXPECT_EQ(old->Name(), "Mesh_Blood_2");
    Generic_Mesh_Script* fresh = Generic_Mesh_Script::GetMeshScript("Mesh_Blood");
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, first);
    EXPECT_EQ(Generic_Mesh_Script::GetIndex("Mesh_Blood"), 0);
    Engine::SceneObject& made = fresh->Owner();
    EXPECT_EQ(made.Name(), "Mesh_Blood");
    EXPECT_EQ(made.GetTransform().Parent(), &holder->GetTransform());
    EXPECT_EQ(made.GetTransform().LocalPosition(), (Vector3{3, 4, 0}));
    auto* oldRenderer = old->GetComponent<Engine::MeshRenderer>();
    auto* newRenderer = made.GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(newRenderer->SharedMaterial(), oldRenderer->SharedMaterial());
    EXPECT_EQ(newRenderer->sortingOrder, oldRenderer->sortingOrder);
    EXPECT_TRUE(fresh->spawnNewMeshWhenFull);
    EXPECT_EQ(fresh->UVList.size(), first->UVList.size());
    // The last quad is slot 14,999, so its corner 3 is vertex 59,999, and its position is 7 + 3 =
    // 10 on both axes.
    EXPECT_EQ(first->Vertices()[4 * 14999 + 3], (Vector3{10, 10, 0})) << "the full mesh keeps its quads";
    EXPECT_EQ(made.GetComponent<Engine::MeshFilter>()->mesh, fresh->GetMesh());

    // A second fill makes the replacement hand over in turn. Mesh_Blood_2 is still held by the
    // first object, so this one becomes Mesh_Blood_3.
    for (int i = 0; i < 15000; ++i) Generic_Mesh_Script::AddGeneric("Mesh_Blood", {1, 1, 0}, 0, 0, 0, {3, 3, 0}, false);
    EXPECT_EQ(made.Name(), "Mesh_Blood_3") << "the first free number";
    EXPECT_EQ(old->Name(), "Mesh_Blood_2");
}

TEST_F(GenericMesh, UploadsAreThrottledAndSkippedWhenNothingChanged) {
    Spawn("Mesh_Top");
    Generic_Mesh_Script* script = Generic_Mesh_Script::GetMeshScript("Mesh_Top");
    ASSERT_NE(script, nullptr);
    // The first wait lies between 0.1 and 0.133 seconds, so the test reads it from the script
    // instead of assuming a frame count.
    EXPECT_GE(script->timer, 0.1f);
    EXPECT_LE(script->timer, 0.133f + 1e-6f);
    std::uint64_t version = script->GetMesh()->Version();
    float firstUpload = script->timer;
    Generic_Mesh_Script::AddGeneric("Mesh_Top", {1, 0, 0}, 0, 0, 0, {1, 1, 0}, false);
    float t = 0.0f;
    // The loop stops one step short of the upload. With a wait of 0.1, the last frame run brings t
    // to 0.09, since 0.10 is not below 0.0999.
    while (t + 0.01f < firstUpload - 1e-4f) {
        Frames(1, 0.01f);
        t += 0.01f;
        Generic_Mesh_Script::AddGeneric("Mesh_Top", {2, 0, 0}, 0, 0, 0, {1, 1, 0}, false);
    }
    EXPECT_EQ(script->GetMesh()->Version(), version) << "nothing uploaded inside the first window";
    // The first of these frames may land just on the deadline, within the loop's margin of 0.0001;
    // the second is certain to pass it.
    Frames(2, 0.01f);
    EXPECT_EQ(script->GetMesh()->Version(), version + 3) << "every quad of the window at one upload";
    // Index is the next slot to write, so Index - 1 is the newest quad. Comparing its first vertex
    // shows that the upload included the last addition.
    EXPECT_EQ(script->GetMesh()->Vertices()[4 * (script->Index() - 1)], script->Vertices()[4 * (script->Index() - 1)]);
    EXPECT_FLOAT_EQ(script->updateRate, 0.033f);
    // Ten frames are 0.1 seconds, about three times the 0.033 rate, so an upload that ignored the
    // change check would show up here.
    Frames(10, 0.01f);
    EXPECT_EQ(script->GetMesh()->Version(), version + 3) << "no change, no upload";
    Generic_Mesh_Script::UpdateUV("Mesh_Top", 0, 0);
    Frames(4, 0.01f);
    EXPECT_EQ(script->GetMesh()->Version(), version + 4) << "a UV change uploads the UVs only";
}

TEST_F(GenericMesh, UnknownNamesAreLoggedAndIgnored) {
    Engine::LogCapture log;
    EXPECT_EQ(Generic_Mesh_Script::GetMeshScript("Mesh_Nowhere"), nullptr);
    Generic_Mesh_Script::AddGeneric("Mesh_Nowhere", {}, 0, 0, 0, {1, 1, 0}, false);
    // One message comes from the lookup and one from AddGeneric, which must return without writing
    // a quad.
    EXPECT_EQ(log.Count("no mesh named Mesh_Nowhere"), 2);
}

TEST_F(GenericMesh, DestroyingAMeshScriptRemovesOnlyItsOwnName) {
    Engine::SceneObject* dirt = Spawn("Mesh_Dirt");
    Spawn("Mesh_Top");
    Spawn("Mesh_Blood");
    runtime.GetWorld().Destroy(dirt);
    // The destruction gets one frame to take effect before the name is looked up.
    Frames(1);
    {
        Engine::LogCapture log;
        EXPECT_EQ(Generic_Mesh_Script::GetMeshScript("Mesh_Dirt"), nullptr);
        EXPECT_EQ(log.Count("no mesh named Mesh_Dirt"), 1);
    }
    // Muzzle flashes and flying-body blood go on.
    ASSERT_NE(Generic_Mesh_Script::GetMeshScript("Mesh_Top"), nullptr);
    Shoot_Flash::AddFlash({5, 5, 0});
    EXPECT_EQ(Generic_Mesh_Script::GetIndex("Mesh_Top"), 1);
    Blood_Handler::SpawnBlood({0, 0, 0}, {1, 0, 0});
    // One SpawnBlood call adds five drops with a quad each, while the single flash above used one
    // slot of Mesh_Top.
    EXPECT_EQ(Generic_Mesh_Script::GetIndex("Mesh_Blood"), 5);
}

TEST_F(GenericMesh, DestroyingAFullMeshThatHandedOverKeepsTheFreshOne) {
    Spawn("Mesh_Blood");
    for (int i = 0; i < 15000; ++i) Generic_Mesh_Script::AddGeneric("Mesh_Blood", {7, 7, 0}, 0, 0, 0, {3, 3, 0}, false);
    Generic_Mesh_Script* fresh = Generic_Mesh_Script::GetMeshScript("Mesh_Blood");
    Engine::SceneObject* full = Engine::SceneObject::Find("Mesh_Blood_2");
    ASSERT_NE(full, nullptr);
    // The destroyed script was once registered as Mesh_Blood, so clean-up by name alone would
    // remove its replacement's entry.
    runtime.GetWorld().Destroy(full);
    Frames(1);
    EXPECT_EQ(Generic_Mesh_Script::GetMeshScript("Mesh_Blood"), fresh) << "the name now belongs to the fresh mesh";
}

TEST_F(GenericMesh, InertScriptsNeitherRegisterNorMakeAMesh) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Mesh_Inert");
    // A component added in code, without a template's data, stays inert: it has no mesh and its
    // object's name finds nothing.
    auto* script = object->AddComponent<Generic_Mesh_Script>();
    EXPECT_EQ(script->GetMesh(), nullptr);
    Engine::LogCapture log;
    EXPECT_EQ(Generic_Mesh_Script::GetMeshScript("Mesh_Inert"), nullptr);
}

TEST_F(GenericMesh, BloodDropsFlyOneSecondAndStopTwelveToTwentyFourUnitsOut) {
    Spawn("Mesh_Blood");
    Blood_Handler::SpawnBlood({10, 20, 5}, {0, 2, 0});
    ASSERT_EQ(Blood_Handler::InstanceList().size(), 5u);
    EXPECT_NE(Engine::SceneObject::Find("Blood_Handler"), nullptr);
    EXPECT_EQ(Generic_Mesh_Script::GetIndex("Mesh_Blood"), 5);
    std::vector<int> slots;
    for (const Blood_Handler& drop : Blood_Handler::InstanceList()) {
        // The drop keeps x and y of the spawn point, but its z of 5 is flattened to 0.
        EXPECT_EQ(drop.pos, (Vector3{10, 20, 0}));
        EXPECT_GE(drop.speed, 60.0f);
        EXPECT_LE(drop.speed, 120.0f);
        EXPECT_GE(drop.velocity.y, 0.5f) << "within 0.4 of the direction before normalising";
        slots.push_back(drop.index);
    }
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4}));
    // 59 frames are 0.983 seconds and the three further frames make 1.033, so the two checks stand
    // on either side of one second.
    Frames(59);
    EXPECT_EQ(Blood_Handler::InstanceList().size(), 5u) << "still moving just before one second";
    Frames(3);
    EXPECT_TRUE(Blood_Handler::InstanceList().empty());
    Generic_Mesh_Script* script = Generic_Mesh_Script::GetMeshScript("Mesh_Blood");
    for (int slot = 0; slot < 5; ++slot) {
        // Corners 0 and 2 are opposite each other, so their mean is the quad's centre whatever its
        // rotation.
        Vector3 centre = (script->Vertices()[static_cast<std::size_t>(4 * slot)] + script->Vertices()[static_cast<std::size_t>(4 * slot + 2)]) * 0.5f;
        float distance = Vector3::Distance(centre, {10, 20, 0});
        // At a steady 60 to 120 units a second the drops would go five times this far, so the
        // range also shows that they slow down.
        EXPECT_GE(distance, 11.5f) << slot;
        EXPECT_LE(distance, 24.1f) << slot;
    }
}

}  // namespace
