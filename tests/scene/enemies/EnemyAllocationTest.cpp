// A steady-state frame of a fight allocates nothing: a gunman, an archer, a charger and the turret
// attacking the player (aim lines, shots, tracers, shurikens, strikes, charges, hits, popups and
// sounds) all reuse what their first attacks made.

#include "game/enemies/EnemyAimLogic.h"
#include "game/enemies/EnemyArcherLogic.h"
#include "game/enemies/EnemyChargerLogic.h"
#include "game/enemies/EnemyTurretLogic.h"
#include "tests/scene/enemies/EnemyRoomFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int WARM_UP_FRAMES = 600;   // every kind has attacked, hit and recovered
constexpr int COUNTED_FRAMES = 600;  // and does so again while counted

// Attacks begun while counted, per kind.
struct Attacks {
    int gunman = 0;
    int archer = 0;
    int charger = 0;
    int turret = 0;
    int hitsTaken = 0;
};

}  // namespace

TEST_F(EnemyRoom, EnemiesOfEveryKindAttackingAllocateNothingPerFrameInSteadyState) {
    // In the open row above the pillars, within reach of the turret in the corner (-100, 62).
    Teleport(-60, 52);
    Enemy* enemies[] = {&Spawn(Enemy::EnemyType::Minion, -15, 55), &Spawn(Enemy::EnemyType::Archer, -25, 62),
                        &Spawn(Enemy::EnemyType::Charger, -35, 48), &WakeTurret()};
    Run(1);
    // Out of reach of the player's counter-fire and of dying, so the fight goes on unchanged.
    for (Enemy* enemy : enemies) enemy->GetEnemyMain()->GetHealthSystem().SetHealthMax(1000000, true);
    auto& gunman = *enemies[0]->Owner().GetComponent<EnemyAimLogic>();
    auto& archer = *enemies[1]->Owner().GetComponent<EnemyArcherLogic>();
    auto& charger = *enemies[2]->Owner().GetComponent<EnemyChargerLogic>();
    auto& turret = *enemies[3]->Owner().GetComponent<EnemyTurretLogic>();
    HealthSystem& health = P().GetHealthSystem();
    auto frame = [&] {
        health.Heal(Player::HEALTH_MAX);
        Run(1);
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) frame();

    Attacks attacks;
    const int throwsBefore = archer.GetThrowCount();
    RangedState gunmanWas = gunman.GetState();
    RangedState turretWas = turret.GetState();
    EnemyChargerLogic::State chargerWas = charger.GetState();
    AllocationCounter::Scope allocations;
    for (int i = 0; i < COUNTED_FRAMES; ++i) {
        frame();
        attacks.hitsTaken += health.GetHealth() < Player::HEALTH_MAX ? 1 : 0;
        attacks.gunman += gunman.GetState() == RangedState::Attacking && gunmanWas != RangedState::Attacking ? 1 : 0;
        attacks.charger += charger.GetState() == EnemyChargerLogic::State::Charging &&
                                   chargerWas != EnemyChargerLogic::State::Charging
                               ? 1
                               : 0;
        attacks.turret += turret.GetState() == RangedState::Attacking && turretWas != RangedState::Attacking ? 1 : 0;
        gunmanWas = gunman.GetState();
        turretWas = turret.GetState();
        chargerWas = charger.GetState();
    }
    const std::uint64_t counted = allocations.Allocations();
    attacks.archer = archer.GetThrowCount() - throwsBefore;

    EXPECT_EQ(counted, 0u) << "allocations over " << COUNTED_FRAMES << " frames";
    EXPECT_GE(attacks.gunman, 1) << "the gunman shot while counted";
    EXPECT_GE(attacks.archer, 1) << "the archer threw while counted";
    EXPECT_GE(attacks.charger, 1) << "the charger charged while counted";
    EXPECT_GE(attacks.turret, 1) << "the turret fired a volley while counted";
    EXPECT_GE(attacks.hitsTaken, 1) << "the player was hit while counted";
}
