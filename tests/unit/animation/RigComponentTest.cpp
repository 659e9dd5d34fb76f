// The character rigs on scene objects, with the authored content of the build and real ray casts.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "game/animation/V_Animation.h"
#include "game/animation/objects/V_Main.h"
#include "game/animation/objects/V_Object.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/animation/rigs/Character_Base.h"
#include "tests/support/AllocationCounter.h"
#include "tests/unit/animation/AnimTestSupport.h"

using namespace V_AnimationSystem;

namespace {
// Builds the scene object that a rig component is added to. The child named Body with its mesh
// filter must be there before the component, because the rig shows its mesh through that filter.
// The returned pointer doesn't own the object; the world does.
Engine::SceneObject* MakeCharacter(Engine::World& world, const char* name, Engine::Vector3 position) {
    Engine::SceneObject* rig = world.CreateObject(name);
    rig->GetTransform().SetPosition(position);
    Engine::SceneObject* body = world.CreateObject("Body", &rig->GetTransform());
    body->AddComponent<Engine::MeshFilter>();
    body->AddComponent<Engine::MeshRenderer>();
    return rig;
}

// Runs the rigs in a full runtime with physics, so that shots cast real rays. The animation
// registry is static and is emptied before and after each test, so temporary content in one test
// can't reach the next.
class RigComponentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        V_Animation::Shutdown();
        Engine::PhysicsSystem::Settings settings;
        // The collision matrix isn't loaded, which keeps these tests independent of the project's
        // layer settings.
        settings.loadCollisionMatrix = false;
        runtime.AddSystem<Engine::PhysicsSystem>(settings);
    }
    void TearDown() override {
        V_Animation::Shutdown();
    }
    Engine::World& World() { return runtime.GetWorld(); }

    Engine::Runtime runtime;
};
}  // namespace

TEST_F(RigComponentFixture, ANewAimingRigStandsFacingDown) {
    auto* rig = MakeCharacter(World(), "Gunman", {0, 0, 0})->AddComponent<CharacterAim_Base>();
    rig->PlayIdleAnim();
    auto feet = rig->GetUnitSkeleton()->GetSkeletonUpdater()->GetAnimWithBodyPartName("FootL");
    // Compares pointers: the rig shows the registry's own track and not a copy, so rigs facing the
    // same way share their walking tracks.
    EXPECT_EQ(feet, UnitAnim::GetUnitAnim("dMarine_IdleDown")->GetSkeletonAnim_BodyPartCustom("FootL"));
    // The idle animation only covers body, head and feet, so this part shows that the weapon layer
    // is still in place beside it.
    EXPECT_TRUE(rig->GetUnitSkeleton()->GetSkeletonUpdater()->GetAnimWithBodyPartName("MuzzleFlash"));
    auto* filter = rig->GetTransform().Find("Body")->Owner().GetComponent<Engine::MeshFilter>();
    EXPECT_EQ(filter->mesh, rig->GetUnitSkeleton()->GetMesh());
}

// With no collider in the way the reported shot position is the target itself, and no object is
// reported as hit.
TEST_F(RigComponentFixture, AShotWithNothingInTheWayEndsAtTheTarget) {
    auto* rig = MakeCharacter(World(), "Gunman", {0, 0, 0})->AddComponent<CharacterAim_Base>();
    std::vector<CharacterAim_Base::OnShootEventArgs> shots;
    rig->OnShoot().Subscribe([&shots](const void*, const CharacterAim_Base::OnShootEventArgs& a) { shots.push_back(a); });
    int first = 0, second = 0;
    rig->ShootTarget({40, 0, 0}, [&first] { ++first; });
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].shootPosition, (Engine::Vector3{40, 0, 0}));
    EXPECT_FALSE(shots[0].hitObject);
    EXPECT_GT(shots[0].gunEndPointPosition.x, 2.0f);  // the muzzle is out in front
    EXPECT_FALSE(rig->CanShoot());
    // CanShoot only informs: a shot asked for during another still fires and raises its event. It
    // restarts the animation and takes over the completion callback, which is why the first
    // callback is never run.
    rig->ShootTarget({40, 0, 0}, [&second] { ++second; });
    // One second in steps of 1/60, enough for the shot animation to run out.
    for (int i = 0; i < 60; ++i) V_ObjectSystem::V_Main::Update(1.0f / 60.0f);
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(rig->CanShoot());
}

// The wall is centred on x = 30 and 4 wide, so its near face is at 28. The shot ends one unit past
// that face, at 29, and not at the target behind the wall.
TEST_F(RigComponentFixture, AShotEndsJustBeyondWhatItHits) {
    auto* rig = MakeCharacter(World(), "Gunman", {0, 0, 0})->AddComponent<CharacterAim_Base>();
    Engine::SceneObject* wall = World().CreateObject("Wall");
    wall->GetTransform().SetPosition({30, -2, 0});
    wall->AddComponent<Engine::BoxCollider2D>()->SetSize({4, 40});
    // One frame is run after the wall is placed, so that the physics system knows it before the
    // ray is cast.
    runtime.Frame(1.0f / 60.0f);
    CharacterAim_Base::OnShootEventArgs shot;
    rig->OnShoot().Subscribe([&shot](const void*, const CharacterAim_Base::OnShootEventArgs& a) { shot = a; });
    rig->ShootTarget({60, -2, 0}, nullptr);
    // Stops here if nothing was hit, since the following lines depend on the hit.
    ASSERT_TRUE(shot.hitObject);
    EXPECT_EQ(shot.hitObject.Get(), wall);
    EXPECT_NEAR(shot.shootPosition.x, 28.0f + 1.0f, 0.05f);
    EXPECT_EQ(shot.shootPosition.z, 0.0f);
}

TEST_F(RigComponentFixture, WeaponTypesSwapTheWeaponTracks) {
    auto* rig = MakeCharacter(World(), "Gunman", {0, 0, 0})->AddComponent<CharacterAim_Base>();
    rig->SetWeaponType(CharacterAim_Base::WeaponType::Shotgun);
    // Aiming to the left selects the left set of the weapon just chosen, whose frames use the
    // mirrored picture.
    rig->SetAimTarget({-10, 0, 0});
    auto weapon = rig->GetUnitSkeleton()->GetSkeletonUpdater()->GetAnimWithBodyPartName("Weapon");
    EXPECT_EQ(weapon->frames[0]->uvType->customName, "ShotgunInvertH");
    bool reloaded = false;
    rig->PlayReloadAnim([&reloaded] { reloaded = true; });
    EXPECT_TRUE(rig->IsReloading());
    // Stops as soon as the callback has run, and after 120 steps, or two seconds, at the latest. A
    // reload that never completes then fails the check below instead of hanging the test.
    for (int i = 0; i < 120 && !reloaded; ++i) V_ObjectSystem::V_Main::Update(1.0f / 60.0f);
    EXPECT_TRUE(reloaded);
    EXPECT_FALSE(rig->IsReloading());
}

// Uses small animations of its own, so that the hand positions at the triggers are known exactly.
// Which hand is reported depends on the trigger's name: SWING gives the left hand and HIT the
// right.
TEST_F(RigComponentFixture, PunchTriggersReportTheHands) {
    AnimTest::TempContent content;
    content.Write(*AnimTest::StillAnim("DefaultAnimation", {"Body", "Head", "FootL", "FootR"}));
    // A frame count of 1 adds no in-between frames, so the middle key with the trigger stays at
    // index 1.
    auto key = [](float x, const char* trigger) { return AnimTest::Key(1, {x, 0, 0}, 0, trigger); };
    auto punch = AnimTest::Anim("dBareHands_PunchQuickDown",
                                {AnimTest::Track("HandL", {key(-1, ""), key(-2, "SWING"), key(-1, "")}),
                                 AnimTest::Track("HandR", {key(1, ""), key(3, "HIT"), key(1, "")})});
    content.Write(*punch);
    for (const char* name : {"dBareHands_IdleDown", "dBareHands_WalkDown"}) content.Write(*AnimTest::StillAnim(name, {"Body"}));
    for (const char* name : {"dBareHands_PunchQuick", "dBareHands_Idle", "dBareHands_Walk"}) {
        auto type = UnitAnimType::CreateNew(name);
        // The types find their animation by name, so the Down animations have to be written before
        // this loop. Only that direction is needed, since the punch goes to (0, -1).
        type->SetAnims(UnitAnim::GetUnitAnim(std::string(name) + "Down"));
        content.WriteType(*type);
    }
    auto* character = MakeCharacter(World(), "Puncher", {100, 0, 0})->AddComponent<Character_Base>();
    std::vector<Engine::Vector3> hits;
    bool done = false;
    character->PlayPunchAnimation({0, -1, 0}, [&hits](Engine::Vector3 p) { hits.push_back(p); }, [&done] { done = true; }, 1.0f);
    EXPECT_TRUE(character->IsPlayingPunchAnimation());
    // One step enters the middle frame of both hands, so both triggers fire in the same update.
    character->GetUnitSkeleton()->Update(0.1f);
    ASSERT_EQ(hits.size(), 2u);
    // Trigger positions are in world space: the character stands at x = 100 and the left hand key
    // is at -2, the right one at 3.
    EXPECT_EQ(hits[0], (Engine::Vector3{98, 0, 0}));   // "SWING": the left hand
    EXPECT_EQ(hits[1], (Engine::Vector3{103, 0, 0}));  // "HIT": the right hand
    // The next step reaches the last of the three frames, which counts as the end of the punch.
    character->GetUnitSkeleton()->Update(0.2f);
    EXPECT_TRUE(done);
    character->PlayIdleAnim();
    EXPECT_FALSE(character->IsPlayingPunchAnimation());
}

TEST_F(RigComponentFixture, PlayingAnimationsAllocatesNothingPerFrame) {
    std::vector<Character_Base*> walkers;
    std::vector<CharacterAim_Base*> gunmen;
    for (int i = 0; i < 4; ++i) {
        walkers.push_back(MakeCharacter(World(), "Walker", {i * 20.0f, 0, 0})->AddComponent<Character_Base>());
        gunmen.push_back(MakeCharacter(World(), "Gunman", {i * 20.0f, 40, 0})->AddComponent<CharacterAim_Base>());
    }
    // One frame of play: the direction turns by 0.05 radians per call, and the walkers move in it
    // while the gunmen aim along it and move to the right.
    auto frame = [&](int i) {
        float a = static_cast<float>(i) * 0.05f;
        Engine::Vector3 dir{std::cos(a), std::sin(a), 0};
        for (auto* w : walkers) {
            w->PlayMoveAnim(dir);
            w->GetUnitSkeleton()->Update(1.0f / 60.0f);
        }
        for (auto* g : gunmen) {
            g->SetAimTarget(g->GetPosition() + dir * 10.0f);
            g->PlayMoveAnim({1, 0, 0});
        }
        V_ObjectSystem::V_Main::Update(1.0f / 60.0f);
    };
    // Warm-up: each walker has started every direction once.
    for (int i = 0; i < 200; ++i) frame(i);
    // Counting starts only here, after the warm-up. Its 200 frames turn by 10 radians, more than
    // one full circle, so memory that is taken once per direction has been taken already.
    AllocationCounter::Scope scope;
    for (int i = 0; i < 5; ++i) {
        for (auto* w : walkers) w->GetUnitSkeleton()->Update(1.0f / 60.0f);
        for (auto* g : gunmen) {
            // The aim changes in every frame but stays within 22 degrees of the right, so the
            // weapon is posed anew without a change of side or direction.
            g->SetAimTarget(g->GetPosition() + Engine::Vector3{10, static_cast<float>(i), 0});
            g->PlayMoveAnim({1, 0, 0});
        }
        V_ObjectSystem::V_Main::Update(1.0f / 60.0f);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

TEST_F(RigComponentFixture, AnAimingRigWithoutItsAnimationsLogsAndKeepsWorking) {
    AnimTest::TempContent content;
    content.Write(*AnimTest::StillAnim("DefaultAnimation", {"Body", "Head", "FootL", "FootR"}));
    // Must exist before the component is added, because the missing animations are logged while
    // the rig is set up.
    Engine::LogCapture log;
    auto* rig = MakeCharacter(World(), "Gunman", {0, 0, 0})->AddComponent<CharacterAim_Base>();
    EXPECT_TRUE(log.Contains("CharacterAim_Base: missing animation dMarine_AimWeaponRight"));
    int shots = 0;
    rig->OnShoot().Subscribe([&shots](const void*, const CharacterAim_Base::OnShootEventArgs&) { ++shots; });
    rig->SetWeaponType(CharacterAim_Base::WeaponType::Shotgun);
    rig->ShootTarget({10, 0, 0}, nullptr);
    rig->PlayMoveAnim({1, 0, 0});
    V_ObjectSystem::V_Main::Update(0.1f);
    // The shot event doesn't depend on the animation: it is raised once even though there is no
    // shooting animation to play.
    EXPECT_EQ(shots, 1);
    // Just the four default tracks: a weapon without animations adds none of its own.
    EXPECT_EQ(rig->GetUnitSkeleton()->GetAnims().size(), 4u);
}
