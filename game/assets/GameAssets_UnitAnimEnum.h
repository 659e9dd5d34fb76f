#pragma once
// Named animations and animation types of the asset registry. Each constant is bound, on the first
// read of any constant of its holder, to the registry entry of its own name (empty when none exists);
// binding first initialises the animation system.

#include <memory>

#include "game/assets/GameAssets.h"

struct GameAssets::UnitAnimEnum {
    using AnimPtr = std::shared_ptr<V_AnimationSystem::UnitAnim>;
    static const AnimPtr& dMarine_AimWeaponRight();
    static const AnimPtr& dMarine_AimWeaponRightInvertV();
    static const AnimPtr& dMarine_ShootWeaponRight();
    static const AnimPtr& dMarine_ShootWeaponRightInvertV();
};

struct GameAssets::UnitAnimTypeEnum {
    using TypePtr = std::shared_ptr<V_AnimationSystem::UnitAnimType>;
    static const TypePtr& dSwordTwoHandedBack_Idle();
    static const TypePtr& dSwordTwoHandedBack_Walk();
    static const TypePtr& dSwordTwoHandedBack_Sword();
    static const TypePtr& dSwordTwoHandedBack_Sword2();
    static const TypePtr& dMinion_Idle();
    static const TypePtr& dMinion_Walk();
    static const TypePtr& dMinion_Attack();
    static const TypePtr& dShielder_Idle();
    static const TypePtr& dShielder_Walk();
    static const TypePtr& dSwordShield_Idle();
    static const TypePtr& dSwordShield_Walk();
    static const TypePtr& dMarine_Idle();
    static const TypePtr& dMarine_Walk();
    static const TypePtr& dMarine_Attack();
    static const TypePtr& dBareHands_Idle();
    static const TypePtr& dBareHands_Walk();
};
