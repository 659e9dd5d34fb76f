#pragma once
// A transformer that powers shield fields: 40 health with a bar above it, damaged by the player's
// shots (10 × the weapon's multiplier, rounded half to even); at 0 it shows its wreck, hides the bar
// and reports OnDestroyed, once.

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/kit/HealthSystem.h"
#include "game/kit/World_Bar.h"

class Player;

class ShieldFieldTransformer : public Engine::Component {
    ROLLFIRE_COMPONENT(ShieldFieldTransformer)
public:
    static constexpr int HEALTH_MAX = 40;
    static constexpr float BASE_DAMAGE = 10.0f;

    // Sender: this transformer.
    Engine::Event<> OnDestroyed;

    void OnCreate() override;
    void WriteReport(nlohmann::json& out) const override;

    void Damage(Player& attacker, float damageMultiplier);
    bool IsAlive() const { return !healthSystem.IsDead(); }
    HealthSystem& GetHealthSystem() { return healthSystem; }
    Quillfen::Utils::World_Bar* GetHealthBar() const { return healthBar.get(); }

    // Registers the player's shots against transformers (once per program).
    static void RegisterAsShotTarget();

private:
    void HandleDead();

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    HealthSystem healthSystem{HEALTH_MAX};
    std::unique_ptr<Quillfen::Utils::World_Bar> healthBar;
    bool destroyed = false;
};
