// The sounds of a kill. In an executable of its own: the sound service's cool-downs count real time
// of the process's first runtime, so a kill in an earlier test's runtime could silence this one.

#include "game/effects/FlyingBody.h"
#include "tests/scene/enemies/EnemyRoomFixture.h"

TEST_F(EnemyRoom, KillingHitPlaysTheHitAndTheDeathSoundAndBoss1000KillsEveryKind) {
    Teleport(-40, 50);
    for (Enemy::EnemyType type : {Enemy::EnemyType::Minion, Enemy::EnemyType::Archer, Enemy::EnemyType::Charger}) {
        Enemy& enemy = Spawn(type, 0, -50);
        Run(1);
        const std::size_t bodies = All<FlyingBody>().size();
        enemy.Damage(&P(), 1000);
        EXPECT_TRUE(enemy.IsDead());
        EXPECT_EQ(All<FlyingBody>().size(), bodies + 1);
        if (type == Enemy::EnemyType::Minion) {
            EXPECT_GE(Playing("BodyHit"), 1);
            EXPECT_GE(Playing("Minion_Dead"), 1);
        }
        Run(30);
    }
}
