#pragma once
// Aiming, firing and reloading through the aiming rig: turns the rig to the aim point (PadAim: the
// pointer or the right stick; bent by the aim assist of the device that aims, extended by 10 units),
// fires the current weapon when the fire input is given and its fire-rate delay has run out (rifle:
// held; other weapons: one shot per press; with auto-fire on, also while an enemy is in the line of
// fire), and reloads on an empty weapon or the reload action.
//
// A weapon change while reloading (keys, buttons, pickups, the end of a dodge) resets the rig's
// weapon animations, which abandons the reload animation: the reload ends there, the state returns
// to Normal and the magazine of the weapon being reloaded is not refilled.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class CharacterAim_Base;
class Weapon;

class PlayerAim : public Engine::Component {
    ROLLFIRE_COMPONENT(PlayerAim)
public:
    enum class State { Normal = 0, Reloading = 1 };

    static constexpr float AIM_EXTENSION = 10.0f;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

    void SetWeapon(Weapon& weapon);
    void SetStateNormal() { state = State::Normal; }
    Engine::Vector3 GetPosition() const;

    State GetState() const { return state; }
    float GetNextShootTime() const { return nextShootTime; }
    Weapon* GetWeapon() const { return weapon; }
    // The aim's direction of the last frame, after the aim assist (unit length).
    Engine::Vector3 GetAimDirection() const { return aimDirection; }

private:
    void AimAndShoot();
    void TryReload();

    CharacterAim_Base* playerBase = nullptr;
    float nextShootTime = 0.0f;
    State state = State::Normal;
    Weapon* weapon = nullptr;
    // Counts reloads started; a completion of an abandoned reload does not match and is ignored.
    unsigned reloadGeneration = 0;
    Weapon* reloadingWeapon = nullptr;  // the weapon the running reload fills
    Engine::Vector3 aimDirection{1, 0, 0};
};
