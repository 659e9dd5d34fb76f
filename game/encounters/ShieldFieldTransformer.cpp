/*
 * Routes shots into a health system and turns its events into visible state. A registered shot
 * handler finds the transformer that was hit and calls Damage; the health system then drives the
 * bar through OnHealthChanged and the wreck through OnDead. HandleDead passes the death on as
 * OnDestroyed.
 */
#include "game/encounters/ShieldFieldTransformer.h"

#include <nlohmann/json.hpp>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "game/assets/GameAssets.h"
#include "game/player/ShotTargets.h"

void ShieldFieldTransformer::OnCreate() {
    spriteRenderer = Owner().GetComponent<Engine::SpriteRenderer>();
    healthBar = std::make_unique<Quillfen::Utils::World_Bar>(
        &GetTransform(), Engine::Vector3{0.0f, 1.0f, 0.0f}, Engine::Vector3{12.0f, 1.5f, 0.0f}, Engine::Color{0.5f, 0.5f, 0.5f, 1.0f},
        Engine::Color::Red(), 1.0f, 10000, Quillfen::Utils::World_Bar::Outline{0.5f, Engine::Color::Black()});
    // Neither handler is unsubscribed: the health system is a member, so its events end with this
    // object.
    healthSystem.OnHealthChanged.Subscribe([this](const void*, const Engine::EventArgs&) {
        if (healthBar) healthBar->SetSize(healthSystem.GetHealthNormalized());
    });
    healthSystem.OnDead.Subscribe([this](const void*, const Engine::EventArgs&) { HandleDead(); });
}

void ShieldFieldTransformer::Damage(Player& /*attacker*/, float damageMultiplier) {
    if (healthSystem.IsDead()) return;
    // A multiplier of 1 deals 10, so four shots kill from 40; 1.5 deals 15, so three do.
    healthSystem.Damage(Engine::MathUtil::RoundToInt(damageMultiplier * BASE_DAMAGE));
}

void ShieldFieldTransformer::HandleDead() {
    if (destroyed) return;
    // Set before the event is raised, so that a listener leading back here cannot raise it twice.
    destroyed = true;
    if (GameAssets* assets = GameAssets::i(); assets != nullptr && spriteRenderer) {
        spriteRenderer->sprite = assets->s_ShieldTransformerDestroyed;
        spriteRenderer->SetMaterial(assets->m_SpritesDefault);
    }
    if (healthBar) healthBar->Hide();
    OnDestroyed.Raise(this);
}

void ShieldFieldTransformer::WriteReport(nlohmann::json& out) const {
    out["health"] = healthSystem.GetHealth();
    out["alive"] = IsAlive();
}

void ShieldFieldTransformer::RegisterAsShotTarget() {
    PlayerShotTargets::Add([](Player& player, Engine::SceneObject& hit, float damageMultiplier) {
        // The search includes parents, so a hit on a child object counts as well.
        if (auto* transformer = hit.GetComponentInParent<ShieldFieldTransformer>()) transformer->Damage(player, damageMultiplier);
    });
}
