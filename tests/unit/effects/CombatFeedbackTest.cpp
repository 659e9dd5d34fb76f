/*
 * Runs the combat effects (tracers, muzzle flashes, blood, damage popups, flying bodies and tint
 * flashes) through the fixture's simulated frames and checks geometry, timing and reuse. Each test
 * creates an effect, advances a counted number of frames and compares the state with values worked
 * out from the elapsed time. Tracers, popups and flying bodies are hidden when they end and taken
 * up again by the next Create, so those tests also check that nothing of the earlier use remains.
 * Flashes and blood are kept in static lists and need an object with the right mesh name to be
 * spawned first.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "game/effects/Blood_Handler.h"
#include "game/effects/DamagePopup.h"
#include "game/effects/FlyingBody.h"
#include "game/effects/Generic_Mesh_Script.h"
#include "game/effects/MaterialTintColor.h"
#include "game/effects/Shoot_Flash.h"
#include "game/effects/WeaponTracer.h"
#include "game/assets/GameAssets.h"
#include "game/kit/UtilsClass.h"
#include "tests/unit/effects/EffectsFixture.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {

using CombatFeedback = EffectsTest::EffectsFixture;

// Tracers are found by their object name "Mesh", so no other object of that name may exist when a
// test relies on this.
Engine::SceneObject* FindTracer() { return Engine::SceneObject::Find("Mesh"); }

TEST_F(CombatFeedback, ATracerSpansTheShotAndStepsThroughFourColumns) {
    WeaponTracer::Create({0, 0, 0}, {0, 128, 0});
    Engine::SceneObject* tracer = FindTracer();
    ASSERT_NE(tracer, nullptr);
    auto* renderer = tracer->GetComponent<Engine::MeshRenderer>();
    // The tiling follows the length of the shot: 128 / 256 = 0.5, and 64 / 256 = 0.25 for the
    // shorter one below.
    EXPECT_EQ(renderer->SharedMaterial()->MainTextureScale(), (Vector2{1, 0.5f}));
    EXPECT_EQ(GameAssets::i()->m_WeaponTracer->MainTextureScale(), (Vector2{1, 1})) << "the registry's material is left alone";
    // The object sits at the middle of the shot, and its sorting order drops as y grows: 5000 - 64
    // + 10000 = 14936.
    EXPECT_EQ(tracer->GetTransform().Position(), (Vector3{0, 64, 0}));
    EXPECT_NEAR(tracer->GetTransform().LocalAngle(), 0.0f, 1e-4f) << "90° shot minus 90";
    EXPECT_EQ(renderer->sortingOrder, 5000 - 64 + 10000);
    const auto& mesh = *tracer->GetComponent<Engine::MeshFilter>()->mesh;
    // The quad is centred on the object, 6 wide and as long as the shot: x runs from -3 to 3 and y
    // from -64 to 64.
    EXPECT_EQ(mesh.Vertices()[0], (Vector3{-3, 64, 0}));
    EXPECT_EQ(mesh.Vertices()[3], (Vector3{3, -64, 0}));
    EXPECT_EQ(mesh.Uv()[1], (Vector2{16.0f / 64, 1}));

    Engine::Ref<Engine::SceneObject> ref = tracer;
    // Left edges of the texture columns still to come, in pixels of a 64 pixel wide texture.
    // Column 16 gives u from 16/64 = 0.25 to 32/64 = 0.5. Column 0 was already checked at
    // creation.
    const float columns[] = {16, 32, 48};
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1, 0.02f);
        ASSERT_TRUE(ref) << frame;
        const auto& uv = ref->GetComponent<Engine::MeshFilter>()->mesh->Uv();
        EXPECT_EQ(uv[0].x, columns[frame] / 64);
        EXPECT_EQ(uv[1].x, (columns[frame] + 16) / 64);
        // The tracer drifts 2 units along the shot with each step, so y goes 66, 68, 70.
        EXPECT_EQ(ref->GetTransform().Position(), (Vector3{0, 64.0f + 2.0f * (frame + 1), 0}));
    }
    Frames(1, 0.02f);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->ActiveSelf()) << "hidden after the fourth frame step";

    // The next shot reuses the hidden tracer, shaped and started afresh.
    WeaponTracer::Create({10, 0, 0}, {10, -64, 0});
    // The same object comes back, which is why the renderer and mesh taken from it at the start
    // can still be used for the checks below.
    EXPECT_EQ(FindTracer(), ref.Get());
    EXPECT_EQ(renderer->SharedMaterial()->MainTextureScale(), (Vector2{1, 0.25f}));
    EXPECT_EQ(ref->GetTransform().Position(), (Vector3{10, -32, 0}));
    // -90 - 90 = -180, which is the same direction as 180 degrees.
    EXPECT_NEAR(ref->GetTransform().LocalAngle(), 180.0f, 1e-3f) << "-90° shot minus 90";
    EXPECT_EQ(renderer->sortingOrder, 5000 + 32 + 10000);
    EXPECT_EQ(mesh.Vertices()[0], (Vector3{-3, 32, 0}));
    EXPECT_EQ(mesh.Uv()[1], (Vector2{16.0f / 64, 1})) << "column 0 again";
    Frames(1, 0.02f);
    EXPECT_EQ(mesh.Uv()[0].x, 16.0f / 64);
    // The drift follows the new shot downwards: -32 - 2 = -34.
    EXPECT_EQ(ref->GetTransform().Position(), (Vector3{10, -34, 0}));
    // The reused tracer has made just one step and is still showing when this shot is fired.
    WeaponTracer::Create({0, 0, 0}, {50, 0, 0});
    EXPECT_NE(FindTracer(), nullptr);
    // Find returns a single object, so the visible tracers have to be counted over the whole
    // world.
    int shown = 0;
    for (const auto& object : runtime.GetWorld().Objects()) shown += object->Name() == "Mesh" && object->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2) << "a busy tracer is not taken over: a second one is made";
}

TEST_F(CombatFeedback, FlashesTakeConsecutiveSlotsAndGoAfterFiftyMilliseconds) {
    // The flashes are drawn into the mesh of this object, so it has to exist before the first
    // AddFlash.
    Spawn("Mesh_Top");
    Generic_Mesh_Script* top = Generic_Mesh_Script::GetMeshScript("Mesh_Top");
    ASSERT_NE(top, nullptr);
    Shoot_Flash::AddFlash({10, 10, 0});
    Shoot_Flash::AddFlash({30, 10, 0});
    ASSERT_EQ(Shoot_Flash::ShootList().size(), 2u);
    EXPECT_EQ(Shoot_Flash::ShootList()[0].index, 0);
    EXPECT_EQ(Shoot_Flash::ShootList()[1].index, 1);
    // Each flash owns four vertices, so slot 1 starts at 4 and its last corner is 4 + 3. Half of
    // 40 added to the centre (30, 10) gives (50, 30).
    EXPECT_EQ(top->Vertices()[4 + 3], (Vector3{50, 30, 0})) << "a 40 × 40 quad";

    // With the time scale at 0, ten frames pass without ageing the flashes, although they would be
    // gone after four at normal speed.
    Engine::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(Shoot_Flash::ShootList().size(), 2u) << "paused flashes stay";
    Engine::Time::SetTimeScale(1.0f);
    // 2/60 s is about 0.033 s, still short of 0.05 s.
    Frames(2);
    EXPECT_EQ(Shoot_Flash::ShootList().size(), 2u);
    Frames(2);  // 4/60 s > 0.05 s
    EXPECT_TRUE(Shoot_Flash::ShootList().empty());
    // Two flashes of four vertices each: their corners must all return to zero, or the expired
    // quads would still be drawn.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(top->Vertices()[static_cast<std::size_t>(k)], Vector3{});
}

TEST_F(CombatFeedback, FlashesStartAfreshInANewScene) {
    Spawn("Mesh_Top");
    Shoot_Flash::AddFlash({});
    // Ends the first scene while its flash is still listed. The size of 1 below shows that this
    // old entry does not carry over.
    runtime.GetWorld().DestroyAllExceptKept();
    Spawn("Mesh_Top");
    Shoot_Flash::AddFlash({1, 1, 0});
    EXPECT_EQ(Shoot_Flash::ShootList().size(), 1u);
    // 5/60 s is about 0.083 s, past the 0.05 s lifetime, so the flash goes if something is still
    // driving it.
    Frames(5);
    EXPECT_TRUE(Shoot_Flash::ShootList().empty()) << "a new driver runs the new scene's flashes";
}

// ResetStatic empties the lists on request (the scene-state owner does it between scenes anyway).
TEST_F(CombatFeedback, ResettingEmptiesFlashesAndDropsAndNewOnesStillWork) {
    Spawn("Mesh_Top");
    Spawn("Mesh_Blood");
    Shoot_Flash::AddFlash({});
    Blood_Handler::SpawnBlood({}, {1, 0, 0});
    Shoot_Flash::ResetStatic();
    Blood_Handler::ResetStatic();
    EXPECT_TRUE(Shoot_Flash::ShootList().empty());
    EXPECT_TRUE(Blood_Handler::InstanceList().empty());
    Shoot_Flash::AddFlash({1, 1, 0});
    Blood_Handler::SpawnBlood({}, {1, 0, 0});
    // One SpawnBlood call makes five drops, and those from before the reset are not counted again.
    EXPECT_EQ(Blood_Handler::InstanceList().size(), 5u);
    // 4/60 s is enough to end the flash but not the drops, so the two lists are seen to run on
    // their own timing.
    Frames(4);
    EXPECT_TRUE(Shoot_Flash::ShootList().empty()) << "a new driver runs the new flash";
    EXPECT_EQ(Blood_Handler::InstanceList().size(), 5u) << "the marker still drives the drops";
}

TEST_F(CombatFeedback, ADamagePopupRisesDeceleratingAndFadesOutAfterAboutOneAndAThirdSeconds) {
    DamagePopup* popup = DamagePopup::Create({5, 5, 0}, 25, false);
    ASSERT_NE(popup, nullptr);
    auto* text = popup->Owner().GetComponent<Engine::WorldText>();
    EXPECT_EQ(text->text, "25");
    EXPECT_EQ(text->fontSize, 36);
    EXPECT_EQ(text->color, Quillfen::Utils::UtilsClass::GetColorFromString("FFC500"));
    DamagePopup* later = DamagePopup::Create({5, 5, 0}, 99, true);
    // The last argument of Create selects the larger font, 45 instead of 36.
    EXPECT_EQ(later->Owner().GetComponent<Engine::WorldText>()->fontSize, 45);
    // The order rises by one with each popup, so a newer number is drawn over an older one.
    EXPECT_EQ(later->Owner().GetComponent<Engine::WorldText>()->sortingOrder, text->sortingOrder + 1);
    // Leaves the first popup as the only one this test has made, which the reuse check further
    // down depends on.
    runtime.GetWorld().Destroy(&later->Owner());

    Engine::Ref<Engine::SceneObject> ref = &popup->Owner();
    Vector3 last = ref->GetTransform().Position();
    // Starts huge so that the first step passes the comparison; after that each step must be
    // shorter than the one before.
    float lastStep = 1e9f;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        Vector3 step = ref->GetTransform().Position() - last;
        // The popup slows down without turning: its steps keep the 42 to 60 ratio of the starting
        // move vector.
        EXPECT_NEAR(step.y / step.x, 60.0f / 42.0f, 1e-3f);
        EXPECT_LT(step.Magnitude(), lastStep);
        lastStep = step.Magnitude();
        last = ref->GetTransform().Position();
    }
    int frames = 10;
    // The cap of 200 frames ends the loop if the popup never hides, and the time check below then
    // fails.
    while (ref->ActiveSelf() && frames < 200) {
        Frames(1);
        ++frames;
    }
    float seconds = frames * EffectsTest::FRAME;
    // At 60 frames a second these bounds allow 80 to 82 frames, for example 81/60 = 1.35 s.
    EXPECT_GT(seconds, 1.33f);
    EXPECT_LT(seconds, 1.37f);

    // Faded, it waits in the pool: the next hit shows it again, set up afresh.
    ASSERT_TRUE(ref);
    // Despite its name this is the scale the popup had when it faded out. The last check needs it
    // to differ from the scale after reuse.
    Vector3 templateScale = ref->GetTransform().LocalScale();
    DamagePopup* again = DamagePopup::Create({-5, 0, 0}, 7, false);
    ASSERT_EQ(again, popup);
    EXPECT_TRUE(ref->ActiveSelf());
    EXPECT_EQ(text->text, "7");
    EXPECT_EQ(text->fontSize, 36);
    // Alpha, timer and move vector were all changed by the first run, so Create has to reset each
    // of them.
    EXPECT_FLOAT_EQ(again->TextColor().a, 1.0f);
    EXPECT_FLOAT_EQ(again->DisappearTimer(), 1.0f);
    EXPECT_EQ(again->MoveVector(), (Vector3{42, 60, 0}));
    EXPECT_EQ(ref->GetTransform().Position(), (Vector3{-5, 0, 0}));
    EXPECT_NE(ref->GetTransform().LocalScale(), templateScale) << "the shrunken scale of the last use is gone";
}

TEST_F(CombatFeedback, AFlyingBodySpraysBloodUntilItsPathMeetsAWall) {
    Spawn("Mesh_Blood");
    FlyingBody* free = FlyingBody::Create(GameAssets::i()->pfEnemyFlyingBody, {0, 0, 0}, {1, 0, 0});
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->Owner().GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    Frames(1);
    EXPECT_GE(Blood_Handler::InstanceList().size(), 5u);
    // Blood comes in groups of five, so the total is a multiple of five however many sprays the
    // frame held.
    EXPECT_EQ(Blood_Handler::InstanceList().size() % 5, 0u);
    // The body flies at 400 units a second, about 6.67 in one frame, and turns 24 degrees in the
    // same time.
    EXPECT_NEAR(free->Owner().GetTransform().Position().x, 400.0f * EffectsTest::FRAME, 1e-3f);
    EXPECT_NEAR(free->Owner().GetTransform().LocalAngle(), 24.0f, 1e-3f);
}

TEST_F(CombatFeedback, AFlyingBodyWhoseFirstRayHitsAWallNeverSpraysButStillVanishes) {
    Spawn("Mesh_Blood");
    Wall({0, 10}, {40, 4});  // inside the first frame's ray, 6.7 to 13.3 units up
    FlyingBody* body = FlyingBody::Create(GameAssets::i()->pfEnemyFlyingBody, {0, 0, 0}, {0, 1, 0});
    ASSERT_NE(body, nullptr);
    Engine::Ref<Engine::SceneObject> ref = &body->Owner();
    // Five frames at 400 units a second come to about 33.3 units, well past the wall: it stops the
    // blood but not the body.
    Frames(5);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(body->SpawnsBlood());
    EXPECT_TRUE(Blood_Handler::InstanceList().empty());
    EXPECT_GT(ref->GetTransform().Position().y, 30.0f) << "the body keeps flying";
    // 5 + 54 = 59 frames are about 0.98 s, just short of the one second lifetime. Three more make
    // 62, about 1.03 s.
    Frames(54);
    EXPECT_TRUE(ref) << body->Timer();
    Frames(3);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->ActiveSelf()) << "gone after one second";

    // The next kill reuses the body, launched afresh.
    FlyingBody* again = FlyingBody::Create(GameAssets::i()->pfEnemyFlyingBody, {100, 0, 0}, {1, 0, 0});
    ASSERT_EQ(again, body);
    EXPECT_TRUE(ref->ActiveSelf());
    // Timer, blood flag, scale and position are compared with their launch values, because the
    // last flight ended with its blood stopped by the wall.
    EXPECT_EQ(again->Timer(), 0.0f);
    EXPECT_TRUE(again->SpawnsBlood());
    EXPECT_EQ(ref->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(ref->GetTransform().Position(), (Vector3{100, 0, 0}));
    Frames(1);
    EXPECT_EQ(Blood_Handler::InstanceList().size() % 5, 0u);
    EXPECT_GE(Blood_Handler::InstanceList().size(), 5u) << "away from the wall it sprays again";
}

TEST_F(CombatFeedback, ATintFlashFadesOutInASixthOfASecond) {
    Engine::SceneObject* character = Engine::SceneObject::Create("Character");
    // The tint component goes on the parent while the renderer is on the child, so it has to find
    // its material further down the hierarchy.
    Engine::SceneObject* bodyObject = Engine::SceneObject::Create("Body", &character->GetTransform());
    bodyObject->AddComponent<Engine::MeshFilter>();
    auto* renderer = bodyObject->AddComponent<Engine::MeshRenderer>();
    std::string error;
    Engine::MaterialRef shared = Engine::Material::Load("EffectsTint", &error);
    ASSERT_NE(shared, nullptr) << error;
    renderer->SetSharedMaterial(shared);
    auto* tint = character->AddComponent<MaterialTintColor>();
    ASSERT_NE(tint->GetMaterial(), nullptr);
    EXPECT_NE(tint->GetMaterial(), shared) << "the renderer's own copy";

    tint->SetTintColor({1, 0, 0, 1});
    EXPECT_EQ(tint->GetMaterial()->GetColor("_Tint"), (Engine::Color{1, 0, 0, 1}));
    Frames(5);
    // Alpha falls by 6 a second, 0.1 a frame, so five frames leave 0.5.
    EXPECT_NEAR(tint->GetMaterial()->GetColor("_Tint").a, 1.0f - 5 * 6 * EffectsTest::FRAME, 1e-4f);
    // Eleven frames would take off 1.1, so the exact zero below shows that the fade stops there
    // and does not go negative.
    Frames(6);  // 11/60 s > 1/6 s
    EXPECT_EQ(tint->GetMaterial()->GetColor("_Tint").a, 0.0f);
    // The shared material must not show the flash, or other objects using it would light up too.
    EXPECT_EQ(shared->GetColor("_Tint").a, 0.0f);
    EXPECT_EQ(tint->TintColor().a, 0.0f);
}

}  // namespace
