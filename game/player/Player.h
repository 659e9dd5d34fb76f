#pragma once
// The player of the level: health and its bar, damage with a short invulnerability after a dodge,
// knockback, the four weapons and the choice between them (the bound weapon controls), pickups and
// the level goal, the aim light (towards the aim point), and the effects and hits of every shot.

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/kit/HealthSystem.h"
#include "game/kit/World_Bar.h"
#include "game/player/Weapon.h"

class PlayerMain;
class MaterialTintColor;

class Player : public Engine::Component {
    ROLLFIRE_COMPONENT(Player)
public:
    enum class State { Normal = 0 };

    static constexpr int HEALTH_MAX = 100;
    static constexpr float BASE_DAMAGE = 8.0f;
    static constexpr float DODGE_INVULNERABLE_SECONDS = 0.2f;
    static constexpr float GOAL_CAMERA_ZOOM = 35.0f;
    static constexpr float GOAL_BARS_SIZE = 150.0f;
    static constexpr float GOAL_BARS_TIME = 0.6f;

    // The player of the current level (none when there is none).
    static Player* Instance() { return instance.Get(); }

    Engine::Event<> OnWeaponChanged;
    // The argument is the picked-up weapon type (the sender is the player).
    Engine::Event<Weapon::WeaponType> OnPickedUpWeapon;
    Engine::Event<> OnDodged;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(Engine::Collider2D& other) override;
    void OnDestroy() override;
    void WriteReport(nlohmann::json& out) const override;

    void SetWeapon(Weapon& weapon);
    // None before the first frame.
    Weapon* GetWeapon() const { return weapon; }
    void SetCanUseShotgun();
    void SetCanUseRifle();
    void weaponPistolP() { SetWeapon(weaponPistol); }
    void weaponShotgunP() { SetWeapon(weaponShotgun); }

    Engine::Vector3 GetPosition() const;
    Engine::SceneObject* GetSceneObject() { return &Owner(); }
    // An enemy's hit; `attacker` (the attacking object) may be none or already destroyed.
    void Damage(Engine::SceneObject* attacker, float damageMultiplier);
    void Knockback(Engine::Vector3 knockbackDir, float knockbackAmount);
    void Dodged();

    HealthSystem& GetHealthSystem() { return healthSystem; }
    Quillfen::Utils::World_Bar* GetHealthBar() const { return healthBar.get(); }
    float GetInvulnerableTime() const { return invulnerableTime; }
    bool CanUseShotgun() const { return canUseShotgun; }
    bool CanUseRifle() const { return canUseRifle; }
    bool ReachedGoal() const { return reachedGoal; }
    Weapon& GetWeaponPistol() { return weaponPistol; }
    Weapon& GetWeaponShotgun() { return weaponShotgun; }
    Weapon& GetWeaponRifle() { return weaponRifle; }
    Weapon& GetWeaponPunch() { return weaponPunch; }
    Engine::Transform* GetAimLightTransform() const { return aimLightTransform; }

private:
    static inline Engine::Ref<Player> instance;

    void PickUp(Engine::SceneObject& pickup);
    // Allows the weapon (`canUse`), selects it, consumes the pickup and tells the weapon bar.
    void PickUpWeapon(Engine::SceneObject& pickup, bool& canUse, Weapon& picked);
    void ReachGoal(Engine::SceneObject& star);
    // The effects and the hit of one shot (PlayerShots.cpp).
    void OnShot(const CharacterAim_Base::OnShootEventArgs& e);
    void SpawnShell(Engine::Vector3 gunEnd, Engine::Vector3 shootPosition);

    PlayerMain* playerMain = nullptr;
    State state = State::Normal;
    HealthSystem healthSystem{HEALTH_MAX};
    std::unique_ptr<Quillfen::Utils::World_Bar> healthBar;
    Engine::Transform* aimLightTransform = nullptr;
    float invulnerableTime = 0.0f;
    MaterialTintColor* materialTintColor = nullptr;
    Weapon* weapon = nullptr;
    Weapon weaponPistol{Weapon::WeaponType::Pistol};
    Weapon weaponShotgun{Weapon::WeaponType::Shotgun};
    Weapon weaponRifle{Weapon::WeaponType::Rifle};
    Weapon weaponPunch{Weapon::WeaponType::Punch};
    bool canUseShotgun = false;
    bool canUseRifle = false;
    bool reachedGoal = false;
};
