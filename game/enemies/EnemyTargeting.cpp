#include "game/enemies/EnemyTargeting.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyStats.h"
#include "game/player/Player.h"

namespace {
// The player singleton seen through the target interface; it holds no state of its own, so it is
// never stale: every call asks for the player of the moment.
class PlayerAsTarget final : public IEnemyTargetable {
public:
    Engine::SceneObject* GetSceneObject() override {
        Player* player = Player::Instance();
        return player != nullptr ? player->GetSceneObject() : nullptr;
    }
    Engine::Vector3 GetPosition() override {
        Player* player = Player::Instance();
        return player != nullptr ? player->GetPosition() : Engine::Vector3{};
    }
    void Damage(Enemy* attacker, float damageMultiplier) override {
        Player* player = Player::Instance();
        if (player == nullptr) return;
        player->Damage(attacker != nullptr ? &attacker->Owner() : nullptr, damageMultiplier);
    }
};
PlayerAsTarget playerAsTarget;
}  // namespace

IEnemyTargetable* EnemyTargeting::PlayerTarget() { return Player::Instance() != nullptr ? &playerAsTarget : nullptr; }

void EnemyTargeting::OnCreate() {
    enemyMain = EnemyMain::Of(Owner());
    // A function set before the first frame (by the creator right after Create) replaces this one.
    if (!getEnemyTarget) getEnemyTarget = &EnemyTargeting::PlayerTarget;
}

void EnemyTargeting::FindTarget() {
    activeEnemyTarget = nullptr;
    if (!getEnemyTarget || enemyMain == nullptr) return;
    IEnemyTargetable* target = getEnemyTarget();
    if (target == nullptr) return;
    const EnemyStats* stats = enemyMain->GetEnemyStats();
    const float range = stats != nullptr ? stats->targetRange : EnemyStats::DEFAULT_TARGET_RANGE;
    if (Engine::Vector3::Distance(target->GetPosition(), enemyMain->GetPosition()) < range) activeEnemyTarget = target;
}
