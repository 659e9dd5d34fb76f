// The asset registry's named animation constants against the authored content: every one binds to
// an entry of its own name, in all eight directions, moving, without a "TYPE NOT FOUND" line.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/animation/V_Animation.h"
#include "game/assets/GameAssets_UnitAnimEnum.h"

using namespace V_AnimationSystem;
using Types = GameAssets::UnitAnimTypeEnum;

namespace {
// One row per constant. `constant` holds the accessor itself, not its result, so building the
// table binds nothing; the first call happens inside the test, after its log capture has begun.
struct TypeCase {
    const char* name;
    const Types::TypePtr& (*constant)();
    std::vector<std::string> parts;  // tracks every direction must hold
    const char* trigger;             // a trigger every direction must raise, or nullptr
};

// Part lists are compared with the tracks' customName as a subset: a direction may hold further
// tracks, but it may not lack one of these.
const std::vector<std::string> BODY = {"Body", "Head", "FootL", "FootR"};
const std::vector<std::string> SWORD = {"Body", "Head", "FootL", "FootR", "HandL", "HandR", "Sword"};
const std::vector<std::string> SHIELD = {"Body", "Head", "FootL", "FootR", "HandL", "HandR", "Shield"};
const std::vector<std::string> BOTH = {"Body", "Head", "FootL", "FootR", "HandL", "HandR", "Sword", "Shield"};

// Every constant of the holder, in its declaration order.
const std::vector<TypeCase>& Cases() {
    static const std::vector<TypeCase> cases = {
        {"dSwordTwoHandedBack_Idle", &Types::dSwordTwoHandedBack_Idle, SWORD, nullptr},
        {"dSwordTwoHandedBack_Walk", &Types::dSwordTwoHandedBack_Walk, SWORD, nullptr},
        {"dSwordTwoHandedBack_Sword", &Types::dSwordTwoHandedBack_Sword, SWORD, "HIT"},
        {"dSwordTwoHandedBack_Sword2", &Types::dSwordTwoHandedBack_Sword2, SWORD, "HIT"},
        {"dMinion_Idle", &Types::dMinion_Idle, SWORD, nullptr},
        {"dMinion_Walk", &Types::dMinion_Walk, SWORD, nullptr},
        {"dMinion_Attack", &Types::dMinion_Attack, SWORD, "HIT"},
        {"dShielder_Idle", &Types::dShielder_Idle, SHIELD, nullptr},
        {"dShielder_Walk", &Types::dShielder_Walk, SHIELD, nullptr},
        {"dSwordShield_Idle", &Types::dSwordShield_Idle, BOTH, nullptr},
        {"dSwordShield_Walk", &Types::dSwordShield_Walk, BOTH, nullptr},
        {"dMarine_Idle", &Types::dMarine_Idle, BODY, nullptr},
        {"dMarine_Walk", &Types::dMarine_Walk, BODY, nullptr},
        {"dMarine_Attack", &Types::dMarine_Attack, {"Body", "Head"}, nullptr},
        {"dBareHands_Idle", &Types::dBareHands_Idle, {"Body", "Head", "FootL", "FootR", "HandL", "HandR"}, nullptr},
        {"dBareHands_Walk", &Types::dBareHands_Walk, {"Body", "Head", "FootL", "FootR", "HandL", "HandR"}, nullptr},
    };
    return cases;
}

// True when some part of the animation changes place, turn or scale between its frames.
bool Moves(const UnitAnim& anim) {
    // Each frame is measured against the first frame of its own track, not the one before, so a
    // slow drift adds up. The x and y changes are summed: 0.006 on both gives 0.012, which passes
    // the 0.01 limit. A track with one frame never counts as moving, and a track must hold at
    // least one frame for front() to be valid.
    for (const auto& track : anim.anims) {
        const auto& first = *track->GetFrames().front();
        for (const auto& frame : track->GetFrames()) {
            Engine::Vector3 d = frame->pos - first.pos;
            if (std::fabs(d.x) + std::fabs(d.y) > 0.01f || std::fabs(frame->rot - first.rot) > 0.5f ||
                std::fabs(frame->scaleX - first.scaleX) + std::fabs(frame->scaleY - first.scaleY) > 0.005f)
                return true;
        }
    }
    return false;
}
}  // namespace

TEST(HolderContent, EveryTypeConstantBindsWithoutAMissingName) {
    // Must be created before the first constant() call, so that a line logged while a type or its
    // animations are being bound is still counted at the end.
    Engine::LogCapture log;
    for (const TypeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Types::TypePtr& type = c.constant();
        ASSERT_TRUE(type);
        EXPECT_EQ(type->name, c.name);
        // The cast relies on the direction values running from 0 to ANIM_DIR_COUNT - 1 without a
        // gap.
        for (int d = 0; d < UnitAnim::ANIM_DIR_COUNT; ++d) {
            const auto& anim = type->GetUnitAnim(static_cast<UnitAnim::AnimDir>(d));
            ASSERT_TRUE(anim) << "direction " << d;
            std::set<std::string> parts;
            for (const auto& track : anim->anims) parts.insert(track->bodyPart.customName);
            // EXPECT rather than ASSERT, so one run lists every part that is lacking in every
            // direction.
            for (const std::string& part : c.parts) EXPECT_TRUE(parts.count(part)) << anim->name << " lacks " << part;
            EXPECT_TRUE(Moves(*anim)) << anim->name << " stands still";
            if (c.trigger) {
                std::vector<std::string> triggers = anim->GetTriggerList();
                // Exactly one: a trigger raised twice in the same animation fails just like a
                // missing one.
                EXPECT_EQ(std::count(triggers.begin(), triggers.end(), c.trigger), 1) << anim->name;
            }
        }
    }
    EXPECT_EQ(log.Count("UNIT ANIM TYPE NOT FOUND"), 0);
    EXPECT_EQ(log.Count("Load Failed"), 0);
}

TEST(HolderContent, EveryAnimationConstantBinds) {
    using Anims = GameAssets::UnitAnimEnum;
    // These constants are single animations, not types with eight directions, so each is checked
    // once. The table holds accessors here too, and the temporary vector lives until the loop
    // ends.
    for (const auto& [name, constant] : std::vector<std::pair<const char*, const Anims::AnimPtr& (*)()>>{
             {"dMarine_AimWeaponRight", &Anims::dMarine_AimWeaponRight},
             {"dMarine_AimWeaponRightInvertV", &Anims::dMarine_AimWeaponRightInvertV},
             {"dMarine_ShootWeaponRight", &Anims::dMarine_ShootWeaponRight},
             {"dMarine_ShootWeaponRightInvertV", &Anims::dMarine_ShootWeaponRightInvertV}}) {
        // ASSERT leaves the test on a null constant, since the next lines dereference it.
        ASSERT_TRUE(constant()) << name;
        EXPECT_EQ(constant()->name, name);
        EXPECT_TRUE(Moves(*constant())) << name;
    }
}
