/*
 * Turns a hit announced by the EnemyMain hub into its effects. OnCreate subscribes to OnDamaged;
 * each event then shows blood and a popup, lowers the hub's health, and ends in either a knockback
 * or death. Death goes through EnemyMain::DestroySelf, which lets other subscribers react as well.
 */
#include "game/enemies/EnemyDamaged.h"

#include "engine/scene/Transform.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/assets/GameAssets.h"
#include "game/effects/BloodParticleSystemHandler.h"
#include "game/effects/DamagePopup.h"
#include "game/effects/FlyingBody.h"
#include "game/kit/Sound_Manager.h"
#include "game/player/Player.h"

using Engine::Vector3;

void EnemyDamaged::OnCreate() {
    enemyMain = EnemyMain::Of(Owner());
    // At creation, not on the first frame: an enemy hit in the frame it appeared still takes the hit.
    if (enemyMain != nullptr)
        enemyMain->OnDamaged.Subscribe(
            [this](const void*, const EnemyMain::OnDamagedEventArgs& e) { OnDamaged(e); });
}

void EnemyDamaged::OnDamaged(const EnemyMain::OnDamagedEventArgs& e) {
    const Vector3 position = enemyMain->GetPosition();
    const Vector3 from = e.attacker != nullptr ? e.attacker->GetPosition() : position;
    // Points from the attacker to the enemy, so blood, flying body and knockback all head away
    // from the attacker. Without an attacker both points coincide and the difference is zero.
    const Vector3 dir = (position - from).Normalized();
    if (BloodParticleSystemHandler* blood = BloodParticleSystemHandler::Instance.Get()) blood->SpawnBlood(5, position, dir);
    // With a multiplier of 1 the random factor gives 24 to 36 points.
    const int amount =
        Engine::MathUtil::RoundToInt(e.damageMultiplier * BASE_DAMAGE * Engine::Random::Shared().Range(0.8f, 1.2f));
    DamagePopup::Create(position, amount, false);
    HealthSystem& health = enemyMain->GetHealthSystem();
    health.Damage(amount);
    Sound_Manager::PlaySound(Sound_Manager::Sound::BodyHit_1, position);
    if (health.IsDead()) {
        const Engine::TemplateRef& body = flyingBody != nullptr ? flyingBody : GameAssets::i()->pfEnemyFlyingBody;
        FlyingBody::Create(body, position, dir);
        enemyMain->DestroySelf();
        Sound_Manager::PlaySound(Sound_Manager::Sound::Minion_Dead, position);
    } else if (Engine::Rigidbody2D* body = enemyMain->GetEnemyRigidbody2D()) {
        // One step of KNOCKBACK units: an enemy at (10, 0) hit from (0, 0) is moved towards (15,
        // 0).
        body->MovePosition({position.x + dir.x * KNOCKBACK, position.y + dir.y * KNOCKBACK});
    }
}
