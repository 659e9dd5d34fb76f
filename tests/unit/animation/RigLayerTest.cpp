// Rig layers: weapon sides and sorting bonus, the side lock during a shot, and walker tracks shared
// between characters.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/animation/V_Animation.h"
#include "game/animation/objects/V_Object.h"
#include "game/animation/objects/V_ObjectLogic_SkeletonUpdater.h"
#include "game/animation/objects/V_ObjectTransform.h"
#include "game/animation/rigs/V_UnitSkeleton_Composite_Walker.h"
#include "game/animation/rigs/V_UnitSkeleton_Composite_Weapon.h"
#include "game/animation/rigs/V_UnitSkeleton_Composite_WeaponReload.h"
#include "tests/unit/animation/AnimTestSupport.h"

using namespace V_AnimationSystem;
using V_ObjectSystem::V_Main;
using V_ObjectSystem::V_Object;
using AnimTest::Key;

namespace {
// Makes an animation whose frames all hold the same pose, so tests can check positions whatever
// frame is current. The track order matters, as tests use index 0 for the weapon and index 1 for
// the flash. The flash has a sorting order of 1, so a bonus can be told from a plain overwrite.
AnimTest::AnimPtr WeaponAnim(const std::string& name, float x, int frames) {
    std::vector<AnimTest::FramePtr> weapon, flash;
    for (int i = 0; i < frames; ++i) {
        weapon.push_back(Key(1, {x, 0, 0}));
        flash.push_back(Key(1, {x * 2, 0, 0}, 0, "", 1));
    }
    return AnimTest::Anim(name, {AnimTest::Track("Weapon", weapon), AnimTest::Track("MuzzleFlash", flash)});
}

// Offers small idle animations of four frames in four directions, plus helpers that put together
// an object, its skeleton and a weapon layer without scene objects or authored content.
class RigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write(*AnimTest::StillAnim("DefaultAnimation", {"Body", "Head", "FootL", "FootR"}));
        for (const char* dir : {"Down", "Up", "Left", "Right"}) {
            std::vector<AnimTest::FramePtr> frames;
            // The x position equals the frame index, and a count of 1 keeps tweening from adding
            // frames.
            for (int i = 0; i < 4; ++i) frames.push_back(Key(1, {static_cast<float>(i), 0, 0}));
            content.Write(*AnimTest::Anim(std::string("dR_Idle") + dir,
                                          {AnimTest::Track("Body", frames), AnimTest::Track("Head", frames)}));
        }
        V_Animation::Init();
        idle = UnitAnimType::CreateNew("dR_Idle");
        // Looks up the animations by the type's name plus a direction, so it has to come after
        // they are written and loaded.
        idle->TryFillDirections();
    }

    // An object at the origin with a skeleton, as the aiming rig assembles it.
    std::shared_ptr<V_Object> MakeRig(std::shared_ptr<V_UnitSkeleton>& skeleton) {
        auto object = V_Object::CreateObject(V_Main::UpdateType::Unit);
        skeleton = std::make_shared<V_UnitSkeleton>(1.0f, nullptr, nullptr);
        object->AddRelatedObject(skeleton);
        // The rig stands at the origin, so an aim target is at the same time the aim direction.
        object->AddRelatedObject(std::make_shared<V_ObjectSystem::V_IHasWorldPosition_Class>([] { return Engine::Vector3{}; }));
        return object;
    }

    // The right pair is authored at x = 2 and the left pair at x = -2. Aiming has two frames and
    // shooting three, so a shot lasts long enough to be observed half-way.
    std::shared_ptr<V_UnitSkeleton_Composite_Weapon> MakeWeapon(V_Object& object, const std::shared_ptr<V_UnitSkeleton>& skeleton) {
        auto weapon = std::make_shared<V_UnitSkeleton_Composite_Weapon>(object, skeleton, WeaponAnim("aimR", 2, 2), WeaponAnim("aimL", -2, 2),
                                                                        WeaponAnim("shootR", 2, 3), WeaponAnim("shootL", -2, 3));
        // Until this call the layer's tracks aren't part of the skeleton.
        weapon->SetActive();
        return weapon;
    }

    Engine::World world;
    AnimTest::TempContent content;
    std::shared_ptr<UnitAnimType> idle;
};

// A point 10 units from the origin at the given angle, counted anticlockwise from the right.
Engine::Vector3 At(float degrees) {
    float r = degrees * 3.14159265f / 180.0f;
    return {10 * std::cos(r), 10 * std::sin(r), 0};
}
}  // namespace

// Side and bonus are decided separately. The left pair serves 135, 180 and 225 degrees, while
// exactly 90 and 270 belong to the right. The bonus is -2000 when aiming upwards, at 45, 90 and
// 135, and 2000 for the level and downward angles.
TEST_F(RigFixture, AimAngleChoosesTheSideAndTheSortingBonus) {
    struct Case {
        float degrees;
        bool right;
        int bonus;
    };
    std::shared_ptr<V_UnitSkeleton> skeleton;
    auto object = MakeRig(skeleton);
    auto weapon = MakeWeapon(*object, skeleton);
    // The order jumps between the sides, so a bonus or track left over from the previous case
    // would show up.
    for (Case c : {Case{180, false, 2000}, Case{135, false, -2000}, Case{90, true, -2000}, Case{45, true, -2000},
                   Case{225, false, 2000}, Case{0, true, 2000}, Case{270, true, 2000}}) {
        weapon->SetAimTarget(At(c.degrees));
        EXPECT_EQ(weapon->IsUsingSkeletonRight(), c.right) << c.degrees;
        const auto& frame = weapon->GetActiveAnimAimWeapon()->anims[0]->frames[0];
        EXPECT_EQ(frame->sortingOrder, c.bonus) << c.degrees;
        // After a change of side the skeleton must show the track of the active animation itself,
        // not that of the other side.
        EXPECT_EQ(skeleton->GetSkeletonUpdater()->GetAnimWithBodyPartName("Weapon"), weapon->GetActiveAnimAimWeapon()->anims[0])
            << c.degrees;
    }
}

TEST_F(RigFixture, TheLeftPairIsAimedWithTheDirectionTurnedHalfway) {
    std::shared_ptr<V_UnitSkeleton> skeleton;
    auto object = MakeRig(skeleton);
    auto weapon = MakeWeapon(*object, skeleton);
    weapon->SetAimTarget(At(180));
    const auto& f = weapon->GetActiveAnimAimWeapon()->anims[0]->frames[0];
    // Authored at (-2, 0) pointing left: aimed as 0 degrees it stays there, shifted by the offset.
    EXPECT_NEAR(f->pos.x, -2.0f, 1e-4f);
    EXPECT_NEAR(f->pos.y, -2.0f, 1e-4f);
    weapon->SetAimTarget(At(90));
    // Exactly 90 degrees uses the right pair: its (2, 0) turns to (0, 2), and the offset of -2 in
    // y brings it to the origin.
    EXPECT_NEAR(weapon->GetActiveAnimAimWeapon()->anims[0]->frames[0]->pos.x, 0.0f, 1e-4f);
    EXPECT_NEAR(weapon->GetActiveAnimAimWeapon()->anims[0]->frames[0]->pos.y, 0.0f, 1e-4f);
}

// Changing the pair in the middle of a shot would swap the running animation for one that hasn't
// started, so the side is held until the shot completes.
TEST_F(RigFixture, TheSideStaysDuringAShotAndSwitchesAfterIt) {
    std::shared_ptr<V_UnitSkeleton> skeleton;
    auto object = MakeRig(skeleton);
    auto weapon = MakeWeapon(*object, skeleton);
    int completed = 0;
    weapon->Shoot(At(0), [&completed] { ++completed; });
    EXPECT_TRUE(weapon->IsShooting());
    // The target is still accepted during the shot; only the side it would select is put off.
    weapon->SetAimTarget(At(180));
    EXPECT_TRUE(weapon->IsUsingSkeletonRight());
    // Frame 1 is entered at once and frame 2 after 0.1 s, so a step of 0.25 s gets there.
    skeleton->Update(0.25f);  // the three-frame shot enters its last frame
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(weapon->IsShooting());
    // The side is chosen when a target is set, so aiming has to be repeated after the shot.
    weapon->SetAimTarget(At(180));
    EXPECT_FALSE(weapon->IsUsingSkeletonRight());
    skeleton->Update(1.0f);
    // A further second of updates doesn't run the completion again.
    EXPECT_EQ(completed, 1);
}

// The second shot starts from frame 0 and replaces the callback of the first, which is dropped and
// not run early.
TEST_F(RigFixture, ASecondShotRestartsAndOnlyItsCompletionRuns) {
    std::shared_ptr<V_UnitSkeleton> skeleton;
    auto object = MakeRig(skeleton);
    auto weapon = MakeWeapon(*object, skeleton);
    int first = 0, second = 0;
    weapon->Shoot(At(0), [&first] { ++first; });
    // Even this short step leaves frame 0, so the index of 0 checked below comes from the restart.
    skeleton->Update(0.05f);
    weapon->Shoot(At(0), [&second] { ++second; });
    EXPECT_EQ(weapon->GetActiveAnimShootWeapon()->anims[0]->GetCurrentFrameNumberIndex(), 0);
    // Counted from the restart, this is again long enough to reach the last of the three frames.
    skeleton->Update(0.25f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The reload layer works on tracks of its own, but those tracks hold the same frame objects as the
// animation passed in. Aiming therefore also changes the frames seen through the original
// animation.
TEST_F(RigFixture, ReloadFramesAreSharedWithTheRegistry) {
    std::shared_ptr<V_UnitSkeleton> skeleton;
    auto object = MakeRig(skeleton);
    auto right = WeaponAnim("reloadR", 2, 3), left = WeaponAnim("reloadL", -2, 3);
    V_UnitSkeleton_Composite_WeaponReload reload(*object, skeleton, right, left);
    reload.SetActive();
    reload.SetAimTarget(At(90));
    // The muzzle-flash frames were authored with sorting order 1: base plus the bonus.
    EXPECT_EQ(right->anims[1]->frames[0]->sortingOrder, 1 - 2000);
    // Different track pointers but the same frame pointers: the playing position is the layer's
    // own, the frames are shared.
    EXPECT_NE(reload.GetActiveAnim()->anims[0], right->anims[0]);
    EXPECT_EQ(reload.GetActiveAnim()->anims[0]->frames[0], right->anims[0]->frames[0]);
}

// Two rigs in the same pose show the very same track object. Both skeletons update it in a frame,
// yet it may advance only once, or animations would run faster with every further character.
TEST_F(RigFixture, WalkerTracksAreSharedAndAdvanceOncePerFrame) {
    std::shared_ptr<V_UnitSkeleton> a, b;
    auto objectA = MakeRig(a);
    auto objectB = MakeRig(b);
    // The updaters make the skeletons part of V_Main's frame, the way they run in the game.
    objectA->AddActiveLogic(std::make_shared<V_ObjectSystem::V_ObjectLogic_SkeletonUpdater>(a));
    objectB->AddActiveLogic(std::make_shared<V_ObjectSystem::V_ObjectLogic_SkeletonUpdater>(b));
    V_UnitSkeleton_Composite_Walker walkerA(*objectA, a, idle, idle, {"Body", "Head"});
    V_UnitSkeleton_Composite_Walker walkerB(*objectB, b, idle, idle, {"Body", "Head"});
    // Not moving and with a zero direction, which selects the idle animation facing down.
    walkerA.UpdateBodyParts(false, {0, 0, 0});
    walkerB.UpdateBodyParts(false, {0, 0, 0});
    auto shared = a->GetSkeletonUpdater()->GetAnimWithBodyPartName("Body");
    EXPECT_EQ(shared, b->GetSkeletonUpdater()->GetAnimWithBodyPartName("Body"));
    EXPECT_EQ(shared, UnitAnim::GetUnitAnim("dR_IdleDown")->GetSkeletonAnim_BodyPartCustom("Body"));
    V_ObjectSystem::V_Main::Update(0.1f);
    EXPECT_EQ(shared->GetCurrentFrameNumberIndex(), 1) << "one frame step however many skeletons show it";
    // Putting the same track in again changes nothing; a new direction shows the other track.
    walkerA.UpdateBodyParts(false, {0, 0, 0});
    EXPECT_EQ(shared->GetCurrentFrameNumberIndex(), 1);
    walkerA.UpdateBodyParts(false, {1, 0, 0});
    EXPECT_EQ(a->GetSkeletonUpdater()->GetAnimWithBodyPartName("Body"),
              UnitAnim::GetUnitAnim("dR_IdleRight")->GetSkeletonAnim_BodyPartCustom("Body"));
    // The walker was given only Body and Head, so the feet stay on the skeleton's own default
    // track, third in the list.
    EXPECT_EQ(a->GetSkeletonUpdater()->GetAnimWithBodyPartName("FootL"), a->GetAnims()[2]);
}

// Idle timing with one character and with several on screen: the shared tracks keep the same pace,
// and every character stays on the same frame.
TEST_F(RigFixture, SeveralCharactersKeepTheIdleTiming) {
    // A step shorter than a frame, so the timer has to carry its remainder over from step to step.
    constexpr float DT = 1.0f / 60.0f;
    // The first step enters frame 1 at once; 14 steps (0.23 s) of 0.1 s frames end on frame 3 of 4.
    constexpr int FRAMES = 14;
    struct Case {
        int characters;
        Engine::Vector3 facing;  // a direction of its own, so every case starts on a fresh track
    };
    for (Case c : {Case{1, {0, -1, 0}}, Case{2, {0, 1, 0}}, Case{5, {-1, 0, 0}}}) {
        const int characters = c.characters;
        SCOPED_TRACE(characters);
        std::vector<std::shared_ptr<V_Object>> objects;
        // Sized in advance, because MakeRig fills each entry through a reference.
        std::vector<std::shared_ptr<V_UnitSkeleton>> skeletons(characters);
        std::vector<std::unique_ptr<V_UnitSkeleton_Composite_Walker>> walkers;
        for (auto& skeleton : skeletons) {
            objects.push_back(MakeRig(skeleton));
            objects.back()->AddActiveLogic(std::make_shared<V_ObjectSystem::V_ObjectLogic_SkeletonUpdater>(skeleton));
            walkers.push_back(std::make_unique<V_UnitSkeleton_Composite_Walker>(*objects.back(), skeleton, idle, idle,
                                                                                std::vector<std::string>{"Body", "Head"}));
        }
        // If every skeleton advanced the shared track, two characters would cover 28 steps, about
        // 0.47 s, and the track would have wrapped round past frame 3.
        for (int frame = 0; frame < FRAMES; ++frame) {
            // The pose is set again before every step, as a rig does. Putting in the track already
            // shown must not restart it, or it would never get beyond the first frames.
            for (auto& walker : walkers) walker->UpdateBodyParts(false, c.facing);
            V_ObjectSystem::V_Main::Update(DT);
        }
        for (const auto& skeleton : skeletons)
            EXPECT_EQ(skeleton->GetSkeletonUpdater()->GetAnimWithBodyPartName("Body")->GetCurrentFrameNumberIndex(), 3);
        // Takes the objects out of the update, so the characters of one case don't go on running
        // in the next.
        for (const auto& object : objects) object->DestroySelf();
    }
}
