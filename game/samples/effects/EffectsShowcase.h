#pragma once
// The "EffectsShowcase" sample: the player's figure with its pistol turned to the pointer, a
// target dummy with a health bar, on a tiled floor between walls; the effect systems are template
// instances of the scene.
//   click           blood towards the pointer (stopping at walls), a shell, a dirt puff, a footprint
//   Space           a shot: tracer, muzzle flash, camera shake, gunfire, shell, impact puff
//   P               damage the dummy: popup, tint flash, blood, bar; at 0 health it flies off
//   B               a flying body on demand
//   1 … 6           sounds of the game's families (3 plays far away: quieter by distance)

#include <memory>
#include <optional>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "game/kit/HealthSystem.h"
#include "game/kit/World_Bar.h"

class MaterialTintColor;

class EffectsShowcase : public Engine::Component {
    ROLLFIRE_COMPONENT(EffectsShowcase)
public:
    static void Register();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Scene data.
    Engine::Ref<Engine::SceneObject> shooter;
    Engine::Ref<Engine::SceneObject> weapon;  // the shooter's child turned to the aim (optional)
    Engine::Ref<Engine::SceneObject> target;
    Engine::MaterialRef targetMaterial;
    Engine::TemplateRef flyingBodyTemplate;
    int wallLayer = 10;

    // The world point the shooter aims at (the pointer).
    Engine::Vector3 AimPoint() const;
    void SpawnGroundEffects();
    void Shoot();
    void DamageTarget();
    void LaunchBody();
    void PlayFamily(int family);

private:
    Engine::Vector3 ShooterPosition() const;
    void AimShooter();
    Engine::Vector3 AimDirection() const;

    std::unique_ptr<HealthSystem> healthSystem;
    std::optional<Quillfen::Utils::World_Bar> healthBar;
    MaterialTintColor* tint = nullptr;
};

void RegisterEffectsSampleComponents();
