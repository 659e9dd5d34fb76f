// The archer's throw, the shuriken's flight and contacts, and the charger's charge.

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/assets/GameAssets.h"
#include "game/enemies/EnemyArcherLogic.h"
#include "game/enemies/EnemyChargerLogic.h"
#include "game/enemies/EnemyPathfindingMovement.h"
#include "game/enemies/EnemyShuriken.h"
#include "game/enemies/EnemyTargeting.h"
#include "tests/scene/enemies/EnemyRoomFixture.h"

namespace {
// A still box collider in the room (a shield, a trigger volume, ...).
Engine::SceneObject* Box(const char* name, int layer, float x, float y, float w, float h, bool trigger) {
    // Width and height are full sizes around the centre: a box 4 wide at x = 0 reaches from -2 to
    // 2.
    Engine::SceneObject* object = Engine::SceneObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform().SetPosition({x, y, 0});
    auto* box = object->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({w, h});
    box->SetTrigger(trigger);
    return object;
}
}  // namespace

TEST_F(EnemyRoom, ArcherThrowsBelowEightyUnitsWithAClearLineAndOnlyWalksFromEighty) {
    struct Case {
        float distance;
        bool throws;
    };
    for (const Case c : {Case{79.9f, true}, Case{80.0f, false}}) {
        // The sum comes to x = -distance, so the archer, placed at the player's x plus distance,
        // stands near 0 in both cases.
        Teleport(-40.0f - c.distance + 40.0f, 50);
        Run(2);
        // Read back after two frames, so the gap is measured from where the player really is; 79.9
        // and 80 leave no room for drift.
        const float px = PlayerPosition().x;
        Enemy& enemy = Spawn(Enemy::EnemyType::Archer, px + c.distance, 50);
        Run(1);
        auto& archer = *enemy.Owner().GetComponent<EnemyArcherLogic>();
        EXPECT_EQ(archer.GetState() == EnemyArcherLogic::State::Attacking, c.throws) << "distance " << c.distance;
        EXPECT_EQ(enemy.GetEnemyMain()->GetEnemyPathfindingMovement()->Enabled(), !c.throws);
        // Clears this archer away, so that it takes no part in the next case.
        enemy.Damage(&P(), 1000);
        Run(1);
    }
}

TEST_F(EnemyRoom, ArcherThrowsOneShurikenPerThrowAtThePlayer) {
    Teleport(-40, 50);
    Enemy& enemy = Spawn(Enemy::EnemyType::Archer, 20, 50);
    Run(1);
    auto& archer = *enemy.Owner().GetComponent<EnemyArcherLogic>();
    ASSERT_EQ(archer.GetState(), EnemyArcherLogic::State::Attacking);
    // The attack begins before the shuriken leaves the hand, so the throw count lags behind the
    // state seen above.
    RunUntil([&] { return archer.GetThrowCount() == 1; }, 120);
    std::vector<EnemyShuriken*> shurikens = All<EnemyShuriken>();
    ASSERT_EQ(shurikens.size(), 1u);
    // For a direction of length 1 this allows about 18 degrees off due west.
    EXPECT_LT(shurikens[0]->GetMoveDir().x, -0.95f) << "towards where the player stood";
    Run(90);
    // Throws follow one another without a pause; each throw animation lets one shuriken go.
    const int attacks = archer.GetAttackCount();
    EXPECT_GE(attacks, 3);
    // The latest attack may not have let its shuriken go yet: 4 attacks mean 3 or 4 throws.
    EXPECT_GE(archer.GetThrowCount(), attacks - 1);
    EXPECT_LE(archer.GetThrowCount(), attacks);
    RunUntil([&] { return P().GetHealthSystem().GetHealth() < Player::HEALTH_MAX; }, 120);
    EXPECT_LT(P().GetHealthSystem().GetHealth(), Player::HEALTH_MAX);
}

TEST_F(EnemyRoom, ArcherBehindTheCentreBlockWalksInsteadOfThrowing) {
    // The two stand 70 apart, within throwing range, so only the blocked line can keep the archer
    // from throwing.
    Teleport(-35, 0);
    Enemy& enemy = Spawn(Enemy::EnemyType::Archer, 35, 0);
    Run(1);
    auto& archer = *enemy.Owner().GetComponent<EnemyArcherLogic>();
    EXPECT_EQ(archer.GetState(), EnemyArcherLogic::State::Normal);
    EXPECT_TRUE(enemy.GetEnemyMain()->GetEnemyPathfindingMovement()->HasRoute());
    EXPECT_EQ(archer.GetThrowCount(), 0);
}

TEST_F(EnemyRoom, ShurikenFliesThroughEnemiesAndTriggerVolumesAndStopsAtWallsAndShields) {
    const GameAssets& assets = *GameAssets::i();
    // Keeps the player out of both flights: one runs along y = 50, the other starts at x = -40 and
    // heads east, away from here.
    Teleport(-100, -60);
    Enemy& bystander = Spawn(Enemy::EnemyType::Minion, 0, 50);
    // Takes the player away as the minion's target, so that it stays a bystander in the flight
    // line.
    bystander.GetEnemyMain()->GetEnemyTargeting()->SetGetTarget(nullptr);
    // The volume covers x from -33 to -27 and the shield y from -70 to -40, so each lies across
    // one flight.
    Box("ArenaStart", 0, -30, 50, 6, 30, true);
    Box("Shield", assets.shieldLayer, 0, -55, 4, 30, false);
    Run(2);
    // West along y = 50: through the minion and the trigger volume to the west wall (x = −110).
    EnemyShuriken* west = EnemyShuriken::Create(nullptr, {40, 50, 0}, {-1, 0, 0});
    // East along y = −55: into the shield at x = 0.
    EnemyShuriken* east = EnemyShuriken::Create(nullptr, {-40, -55, 0}, {1, 0, 0});
    ASSERT_NE(west, nullptr);
    ASSERT_NE(east, nullptr);
    RunUntil([&] { return west->HasStopped() && east->HasStopped(); }, 240);
    ASSERT_TRUE(west->HasStopped());
    ASSERT_TRUE(east->HasStopped());
    // The minion at 0 and the volume at -30 are both passed before x falls below -100.
    EXPECT_LT(west->GetTransform().Position().x, -100.0f) << "stopped at the wall, not by the minion or the volume";
    // The shield's near face is at x = -2; the tolerance leaves room for the shuriken's own size
    // and its step per frame.
    EXPECT_NEAR(east->GetTransform().Position().x, -2.0f, 3.0f) << "stopped at the shield";
    EXPECT_EQ(bystander.GetEnemyMain()->GetHealthSystem().GetHealth(), 100);
    // The trail fades for a second, then the shuriken goes back to its pool.
    Run(70);
    EXPECT_FALSE(west->Owner().ActiveSelf());
}

TEST_F(EnemyRoom, ShurikenHurtsOnItsFirstContactOnly) {
    // The player stands right in front of the west wall: both contacts can begin in the same step.
    Teleport(-104, 50);
    Run(2);
    const int before = P().GetHealthSystem().GetHealth();
    EnemyShuriken* shuriken = EnemyShuriken::Create(nullptr, {-60, 47, 0}, {-1, 0, 0});
    ASSERT_NE(shuriken, nullptr);
    RunUntil([&] { return shuriken->HasStopped(); }, 120);
    ASSERT_TRUE(shuriken->HasStopped());
    const int lost = before - P().GetHealthSystem().GetHealth();
    EXPECT_GE(lost, 6);
    EXPECT_LE(lost, 10) << "one hit of multiplier 1";
    // Gives a late contact, with the wall or again with the player, time to do damage if it still
    // could.
    Run(30);
    EXPECT_EQ(before - P().GetHealthSystem().GetHealth(), lost);
}

TEST_F(EnemyRoom, AShurikenStoppedAtAWallIsHarmlessWhileItsTrailFades) {
    // Far from the line y = 50, so the flight ends at the wall without touching the player.
    Teleport(-100, -60);
    Run(2);
    EnemyShuriken* shuriken = EnemyShuriken::Create(nullptr, {-60, 50, 0}, {-1, 0, 0});
    RunUntil([&] { return shuriken->HasStopped(); }, 120);
    ASSERT_TRUE(shuriken->HasStopped());
    const int before = P().GetHealthSystem().GetHealth();
    const Engine::Vector3 at = shuriken->GetTransform().Position();
    Teleport(at.x + 2.0f, at.y + 2.0f);
    // Short enough to stay within the fade, so the stopped shuriken is still there beside the
    // player.
    Run(20);
    EXPECT_EQ(P().GetHealthSystem().GetHealth(), before);
}

TEST_F(EnemyRoom, ArcherWhoseThrowIsInterruptedTakesUpWalkingAgain) {
    Teleport(-40, 50);
    Enemy& enemy = Spawn(Enemy::EnemyType::Archer, 20, 50);
    Run(1);
    auto& archer = *enemy.Owner().GetComponent<EnemyArcherLogic>();
    ASSERT_EQ(archer.GetState(), EnemyArcherLogic::State::Attacking);
    // Another animation replaces the throw (a spawn-in, a stagger): its end is never reported.
    enemy.Owner().GetComponent<Character_Base>()->PlayDodgeAnimation({1, 0, 0});
    // About 163 units from the archer, beyond its range of 80, so a new throw cannot hide whether
    // it left the interrupted one.
    Teleport(-100, -60);
    Run(2);
    EXPECT_EQ(archer.GetState(), EnemyArcherLogic::State::Normal);
    EXPECT_TRUE(enemy.GetEnemyMain()->GetEnemyPathfindingMovement()->Enabled());
}

TEST_F(EnemyRoom, ChargerChargesHitsOnceKnocksThePlayerBackFiveAndWaitsOneAndAHalfSeconds) {
    Teleport(-40, 50);
    Run(2);
    Enemy& enemy = Spawn(Enemy::EnemyType::Charger, 20, 50);
    Run(1);
    auto& charger = *enemy.Owner().GetComponent<EnemyChargerLogic>();
    ASSERT_EQ(charger.GetState(), EnemyChargerLogic::State::Charging);
    EXPECT_TRUE(charger.IsAimShown());
    EXPECT_FALSE(enemy.GetEnemyMain()->GetEnemyPathfindingMovement()->Enabled());
    const int before = P().GetHealthSystem().GetHealth();
    Engine::Vector3 playerBefore = PlayerPosition();
    RunUntil([&] {
        // Sampled on every frame still spent charging, so it ends as the position just before the
        // hit, free of any earlier drift.
        if (charger.GetState() == EnemyChargerLogic::State::Charging) playerBefore = PlayerPosition();
        return charger.GetState() == EnemyChargerLogic::State::Normal;
    }, 120);
    ASSERT_EQ(charger.GetState(), EnemyChargerLogic::State::Normal);
    const float ended = Engine::Time::GameTime();
    const int lost = before - P().GetHealthSystem().GetHealth();
    EXPECT_GE(lost, 4) << "0.6 of the player's base damage";
    EXPECT_LE(lost, 6);
    EXPECT_FLOAT_EQ(charger.GetChargeDelay(), 1.5f);
    EXPECT_FALSE(charger.IsAimShown());
    Run(2);
    // The charger comes from the east, so the knock lowers x and the difference is positive.
    EXPECT_NEAR(playerBefore.x - PlayerPosition().x, 5.0f, 1.5f) << "knocked back along the charge";
    // The next charge: not before 1.5 s.
    RunUntil([&] { return charger.GetState() == EnemyChargerLogic::State::Charging; }, 240);
    // The end was noted on a frame boundary, so the measured wait may fall one frame short of 1.5.
    EXPECT_GE(Engine::Time::GameTime() - ended, 1.5f - DT);
    // The next charge has only just begun, so the loss must still be that of the single first hit.
    EXPECT_EQ(P().GetHealthSystem().GetHealth(), before - lost);
}

TEST_F(EnemyRoom, ChargeThatMissesRunsOutInAboutASecond) {
    Teleport(-40, 50);
    Run(2);
    Enemy& enemy = Spawn(Enemy::EnemyType::Charger, 20, 50);
    Run(1);
    auto& charger = *enemy.Owner().GetComponent<EnemyChargerLogic>();
    ASSERT_EQ(charger.GetState(), EnemyChargerLogic::State::Charging);
    // Out of the way at once: the charge goes on into empty floor.
    Teleport(-40, -60);
    // Taken one frame after the charge was seen to begin; the tolerance absorbs that.
    const float start = Engine::Time::GameTime();
    RunUntil([&] { return charger.GetState() != EnemyChargerLogic::State::Charging; }, 200);
    EXPECT_NEAR(Engine::Time::GameTime() - start, 1.05f, 0.05f);
}

TEST_F(EnemyRoom, ChargerDoesNotChargeThroughAShield) {
    const GameAssets& assets = *GameAssets::i();
    Teleport(-40, 50);
    // Covers x from -12 to -8, between the two. At the same 60 units a charge starts in the tests
    // above, so the shield alone makes the difference.
    Box("Shield", assets.shieldLayer, -10, 50, 4, 30, false);
    Run(2);
    Enemy& enemy = Spawn(Enemy::EnemyType::Charger, 20, 50);
    Run(1);
    auto& charger = *enemy.Owner().GetComponent<EnemyChargerLogic>();
    EXPECT_EQ(charger.GetState(), EnemyChargerLogic::State::Normal);
    EXPECT_TRUE(enemy.GetEnemyMain()->GetEnemyPathfindingMovement()->HasRoute()) << "it walks instead";
}
