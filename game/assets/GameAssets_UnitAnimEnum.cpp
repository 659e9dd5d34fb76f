/*
 * Resolves named animations and animation types once and then serves them by index. Each accessor
 * generated at the end of the file asks its table, Anims() or Types(), for a fixed position. The
 * first such request on a table starts the animation system and looks up all names of that table;
 * later requests only read the stored pointers. The two tables bind independently of each other.
 */
#include "game/assets/GameAssets_UnitAnimEnum.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "game/animation/V_Animation.h"

namespace {
// The constants of one holder, bound together from an explicit table of names.
template <typename Ptr, std::size_t N>
struct Holder {
    // A name's position here is the index the accessors use. Exactly N names are needed: with
    // fewer, the remaining entries would be null pointers, from which no std::string can be built.
    const std::array<const char*, N> names;
    Ptr (*find)(const std::string&);
    std::array<Ptr, N> values{};
    bool bound = false;

    const Ptr& Get(std::size_t index) {
        if (!bound) {
            // Set before the lookups, so binding runs a single time even if some names are not
            // found. Such an entry stays empty for the rest of the run, and its error is logged
            // once rather than on every read.
            bound = true;
            // Has to come before the loop, because the lookups read what the animation system has
            // loaded.
            V_AnimationSystem::V_Animation::Init();
            for (std::size_t i = 0; i < N; ++i) {
                values[i] = find(names[i]);
                // An animation file gone from the content reads as empty: say which one.
                if (!values[i]) Engine::Log::Error(std::string("GameAssets: no animation '") + names[i] + "' in AnimationData");
            }
        }
        // The reference points into a function-local static, so it stays valid until the program
        // ends. The index is not range-checked.
        return values[index];
    }
};

using AnimPtr = GameAssets::UnitAnimEnum::AnimPtr;
using TypePtr = GameAssets::UnitAnimTypeEnum::TypePtr;

Holder<AnimPtr, 4>& Anims() {
    // Only the names and the lookup function are given; values and bound keep their defaults,
    // which leaves the table unbound until the first Get. The lambda captures nothing and so
    // converts to the plain function pointer find.
    static Holder<AnimPtr, 4> holder{{"dMarine_AimWeaponRight", "dMarine_AimWeaponRightInvertV",
                                      "dMarine_ShootWeaponRight", "dMarine_ShootWeaponRightInvertV"},
                                     [](const std::string& n) { return V_AnimationSystem::UnitAnim::GetUnitAnim(n); }};
    return holder;
}

Holder<TypePtr, 16>& Types() {
    static Holder<TypePtr, 16> holder{
        {"dSwordTwoHandedBack_Idle", "dSwordTwoHandedBack_Walk", "dSwordTwoHandedBack_Sword", "dSwordTwoHandedBack_Sword2",
         "dMinion_Idle", "dMinion_Walk", "dMinion_Attack", "dShielder_Idle", "dShielder_Walk", "dSwordShield_Idle",
         "dSwordShield_Walk", "dMarine_Idle", "dMarine_Walk", "dMarine_Attack", "dBareHands_Idle", "dBareHands_Walk"},
        [](const std::string& n) { return V_AnimationSystem::UnitAnimType::GetUnitAnimType(n); }};
    return holder;
}
}  // namespace

// With UnitAnimEnum, AnimPtr, Anims, dMarine_ShootWeaponRight and 2, this defines
// GameAssets::UnitAnimEnum::dMarine_ShootWeaponRight(), which returns Anims().Get(2).
#define ROLLFIRE_ANIM_CONSTANT(Holder, Type, Table, Name, Index) \
    const Type& GameAssets::Holder::Name() { return Table().Get(Index); }

// Each index must match the name's place in its table, counted from 0: dMinion_Idle is the fifth
// name in Types(), hence 4. Nothing compares the two, so inserting a name in the middle of a table
// means renumbering every line after it.
ROLLFIRE_ANIM_CONSTANT(UnitAnimEnum, AnimPtr, Anims, dMarine_AimWeaponRight, 0)
ROLLFIRE_ANIM_CONSTANT(UnitAnimEnum, AnimPtr, Anims, dMarine_AimWeaponRightInvertV, 1)
ROLLFIRE_ANIM_CONSTANT(UnitAnimEnum, AnimPtr, Anims, dMarine_ShootWeaponRight, 2)
ROLLFIRE_ANIM_CONSTANT(UnitAnimEnum, AnimPtr, Anims, dMarine_ShootWeaponRightInvertV, 3)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dSwordTwoHandedBack_Idle, 0)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dSwordTwoHandedBack_Walk, 1)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dSwordTwoHandedBack_Sword, 2)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dSwordTwoHandedBack_Sword2, 3)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dMinion_Idle, 4)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dMinion_Walk, 5)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dMinion_Attack, 6)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dShielder_Idle, 7)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dShielder_Walk, 8)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dSwordShield_Idle, 9)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dSwordShield_Walk, 10)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dMarine_Idle, 11)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dMarine_Walk, 12)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dMarine_Attack, 13)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dBareHands_Idle, 14)
ROLLFIRE_ANIM_CONSTANT(UnitAnimTypeEnum, TypePtr, Types, dBareHands_Walk, 15)
