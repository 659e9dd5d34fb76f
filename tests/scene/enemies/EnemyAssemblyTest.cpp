// The enemy hub and factory through the scene: targeting range, the closest enemy, damage, death,
// loot, the enemy list, and the player's shots reaching enemies.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "app/drivers/RunReport.h"
#include "engine/scene/World.h"
#include "game/effects/DamagePopup.h"
#include "game/effects/FlyingBody.h"
#include "game/enemies/EnemyAimLogic.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/player/Pickups.h"
#include "tests/scene/enemies/EnemyRoomFixture.h"

namespace {
// Compares addresses and reads nothing through the pointer passed in, so a test can ask about an
// enemy after the frame that destroyed it.
bool InList(const Enemy* enemy) {
    const auto& list = *Enemy::enemyList;
    return std::any_of(list.begin(), list.end(), [&](const Engine::Ref<Enemy>& r) { return r.Get() == enemy; });
}
}  // namespace

TEST_F(EnemyRoom, TargetIsEngagedOnlyStrictlyInsideItsRange) {
    struct Case {
        float distance;
        bool engaged;
    };
    // Enemy and target share y = 50, so the x offset is the whole distance. The values sit just
    // below, on and just above 150; a comparison that let the edge in would fail the 150.0 case.
    for (const Case c : {Case{149.9f, true}, Case{150.0f, false}, Case{150.1f, false}, Case{10.0f, true}}) {
        Enemy& enemy = Spawn(Enemy::EnemyType::Minion, 0, 50);
        HandTarget target;
        target.position = {0 + c.distance, 50, 0};
        EnemyTargeting& targeting = *enemy.GetEnemyMain()->GetEnemyTargeting();
        // The function holds a reference to a local of this loop pass, so it has to be taken out
        // again before the pass ends.
        targeting.SetGetTarget([&target] { return &target; });
        Run(1);
        EXPECT_EQ(targeting.GetActiveTarget() != nullptr, c.engaged) << "distance " << c.distance;
        // The default target function is kept away from the next case.
        targeting.SetGetTarget(nullptr);
        // Clears the spot, since the next case spawns its minion at the same point. The frame that
        // follows lets the removal finish.
        enemy.Damage(&P(), 1000);
        Run(1);
    }
}

TEST_F(EnemyRoom, TheDefaultTargetIsThePlayerAndATargetSetRightAfterCreateStays) {
    Teleport(-40, 50);
    Enemy& hunter = Spawn(Enemy::EnemyType::Minion, 0, 50);
    Enemy& guard = Spawn(Enemy::EnemyType::Minion, 0, -50);
    HandTarget target;
    target.position = {10, -50, 0};
    // Set before the guard has had its first frame. If a start-up step installed the default
    // target afterwards, it would overwrite this one and the last check would see the player.
    guard.GetEnemyMain()->GetEnemyTargeting()->SetGetTarget([&target] { return &target; });
    Run(2);
    IEnemyTargetable* seen = hunter.GetEnemyMain()->GetActiveTarget();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->GetSceneObject(), &P().Owner());
    EXPECT_EQ(guard.GetEnemyMain()->GetActiveTarget(), &target);
}

TEST_F(EnemyRoom, ClosestEnemyTakesTheEarlierOnTiesCountsTheRangeEdgeAndSkipsTheDead) {
    Enemy& first = Spawn(Enemy::EnemyType::Minion, 0, 50);
    Enemy& second = Spawn(Enemy::EnemyType::Archer, 0, -50);
    Run(1);
    // Both enemies stand 50 units from the origin, one above and one below, so distance alone
    // cannot decide between them.
    EXPECT_EQ(Enemy::GetClosestEnemy({0, 0, 0}, 60), &first) << "equal distance: the one created first";
    EXPECT_EQ(Enemy::GetClosestEnemy({0, 0, 0}, 50), &first) << "exactly at the range counts";
    EXPECT_EQ(Enemy::GetClosestEnemy({0, 0, 0}, 49.9f), nullptr);
    // From (0, -1) the first enemy is 51 away and the second 49, so creation order no longer
    // matters.
    EXPECT_EQ(Enemy::GetClosestEnemy({0, -1, 0}, 60), &second) << "strictly closer wins";
    first.Damage(&P(), 1000);
    // No frame runs between the hit and this query, so the search itself has to pass over the
    // dead; it cannot rely on a later clean-up of the list.
    EXPECT_EQ(Enemy::GetClosestEnemy({0, 0, 0}, 60), &second) << "a dead enemy is skipped at once";
}

TEST_F(EnemyRoom, SurvivingHitTakesRoundedDamageShowsItAndKnocksTheEnemyBackFiveUnits) {
    Teleport(-40, 50);
    // The gunman stands still while it aims: only the knockback moves it.
    Enemy& enemy = Spawn(Enemy::EnemyType::Minion, 0, 50);
    Run(2);
    EnemyMain& main = *enemy.GetEnemyMain();
    ASSERT_EQ(main.GetHealthSystem().GetHealthMax(), 100);
    const Engine::Vector3 before = enemy.GetPosition();
    const std::size_t popupsBefore = All<DamagePopup>().size();
    // Health and popup are both checked before another frame runs, so the call itself has to apply
    // the loss and create the popup.
    enemy.Damage(&P(), 1.0f);
    const int lost = 100 - main.GetHealthSystem().GetHealth();
    // The loss for a multiplier of 1 is held to a band, 24 to 36, and not to one value; a test
    // that needs an exact remaining health cannot build on this hit.
    EXPECT_GE(lost, 24);
    EXPECT_LE(lost, 36);
    EXPECT_EQ(All<DamagePopup>().size(), popupsBefore + 1);
    Run(2);
    const Engine::Vector3 moved = enemy.GetPosition() - before;
    // The player at (-40, 50) is level with the enemy at (0, 50), so the push points along +x and
    // y should hardly change. The position is read two frames after the hit to give the push time
    // to act.
    EXPECT_NEAR(moved.x, 5.0f, 0.3f) << "away from the attacker";
    EXPECT_NEAR(moved.y, 0.0f, 0.3f);
    EXPECT_FALSE(enemy.IsDead());
}

TEST_F(EnemyRoom, KillingHitGivesOneFlyingBodyAndOneLootEvenWhenHitTwiceInAFrame) {
    Teleport(-40, 50);
    Enemy& enemy = Spawn(Enemy::EnemyType::Charger, 0, 50);
    Run(1);
    // Without a target the charger has nothing to run at, so the position stored below is still
    // where it stands when it is killed.
    enemy.GetEnemyMain()->GetEnemyTargeting()->SetGetTarget(nullptr);
    Run(1);
    int destroySelf = 0;
    enemy.GetEnemyMain()->OnDestroySelf.Subscribe([&](const void*, const Engine::EventArgs&) { ++destroySelf; });
    const Engine::Vector3 at = enemy.GetPosition();
    const std::size_t bodies = All<FlyingBody>().size();
    const std::size_t loot = All<PickupHealth>().size();
    // Counts are taken as a baseline because the room may already hold enemies, bodies or pickups;
    // the checks compare differences.
    const std::size_t listed = Enemy::enemyList->size();
    enemy.Damage(&P(), 1000);
    // A shotgun's second pellet in the same frame.
    enemy.Damage(&P(), 1000);
    EXPECT_TRUE(enemy.IsDead());
    // The second hit lands on an enemy that is already dead but not yet removed. Death handling
    // that ran again would show here as 2, and as an extra body and pickup below.
    EXPECT_EQ(destroySelf, 1);
    ASSERT_EQ(All<FlyingBody>().size(), bodies + 1);
    EXPECT_EQ(All<PickupHealth>().size(), loot + 1);
    // This goes through all flying bodies in the scene, so it also relies on no older body lying
    // elsewhere.
    for (FlyingBody* body : All<FlyingBody>()) EXPECT_NEAR(Engine::Vector3::Distance(body->GetTransform().Position(), at), 0.0f, 0.01f);
    Run(1);
    EXPECT_FALSE(InList(&enemy)) << "destroyed enemies leave the list";
    // InList alone would also pass if the list kept an emptied reference in the enemy's place; the
    // size shows that the entry itself is gone.
    EXPECT_EQ(Enemy::enemyList->size(), listed - 1) << "and take no room in it";
}

TEST_F(EnemyRoom, EnemyHitInTheFrameItWasCreatedReacts) {
    Teleport(-40, 50);
    Enemy& enemy = Spawn(Enemy::EnemyType::Archer, 0, 50);
    const std::size_t bodies = All<FlyingBody>().size();
    // No frame has run since the spawn, so whatever the hit needs, health and death handling
    // included, must be ready when creation returns.
    enemy.Damage(&P(), 1000);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(All<FlyingBody>().size(), bodies + 1);
    Run(1);
    EXPECT_FALSE(InList(&enemy));
}

TEST_F(EnemyRoom, EveryKindGetsItsHealthAndABarSizedToIt) {
    struct Case {
        Enemy::EnemyType type;
        int health;
        const char* kind;
    };
    // The last case casts 7, a number outside the kinds tested here, and expects a Minion with 100
    // health, so an unknown kind falls back and does not fail.
    for (const Case c : {Case{Enemy::EnemyType::Minion, 100, "Minion"}, Case{Enemy::EnemyType::Archer, 50, "Archer"},
                         Case{Enemy::EnemyType::Charger, 120, "Charger"}, Case{static_cast<Enemy::EnemyType>(7), 100, "Minion"}}) {
        Enemy& enemy = Spawn(c.type, 0, -50);
        Run(1);
        EXPECT_EQ(enemy.GetEnemyMain()->GetHealthSystem().GetHealthMax(), c.health) << c.kind;
        EXPECT_STREQ(enemy.GetBehaviour()->KindName(), c.kind);
        Engine::SceneObject* bar = enemy.GetHealthBar()->Background();
        ASSERT_NE(bar, nullptr);
        // The bar's width is the maximum health over 12: 100 gives about 8.33, 50 about 4.17 and
        // 120 exactly 10.
        EXPECT_NEAR(bar->GetTransform().LocalScale().x, c.health / 12.0f, 1e-4f) << c.kind;
        enemy.Damage(&P(), 1000);
        Run(1);
    }
}

TEST_F(EnemyRoom, PlayersPistolShotDamagesTheMinionItHits) {
    Teleport(-40, 50);
    Enemy& enemy = Spawn(Enemy::EnemyType::Minion, 0, 50);
    // The camera settles on the player first: the pointer's world point is where the screen point lies.
    Run(90);
    // Three presses at the minion's middle (the pistol's own spread may miss one).
    Script(R"({"events": [{"frame": 0, "pointerWorld": [0.0, 48.0]},
                          {"frame": 2, "button": 0, "down": true}, {"frame": 3, "button": 0, "down": false},
                          {"frame": 19, "pointerWorld": [0.0, 48.0]},
                          {"frame": 20, "button": 0, "down": true}, {"frame": 21, "button": 0, "down": false},
                          {"frame": 39, "pointerWorld": [0.0, 48.0]},
                          {"frame": 40, "button": 0, "down": true}, {"frame": 41, "button": 0, "down": false}]})");
    int hits = 0;
    // Subscribed after the script is set up but before the frames that play it, so the first press
    // is counted too. The filter keeps out damage from other attackers and hits with a zero
    // multiplier.
    enemy.GetEnemyMain()->OnDamaged.Subscribe([&](const void*, const EnemyMain::OnDamagedEventArgs& e) {
        if (e.attacker == &P() && e.damageMultiplier > 0.0f) ++hits;
    });
    // The last scripted event is at frame 41, so 45 frames leave a little time for the third shot
    // to land.
    Run(45);
    EXPECT_GE(hits, 1);
}

TEST_F(EnemyRoom, RunReportListsLiveEnemiesWithKindPositionHealthStateAndTarget) {
    Teleport(-40, 50);
    Spawn(Enemy::EnemyType::Minion, 0, 50);
    Run(3);
    nlohmann::json report = Engine::BuildRunReport(*Engine::World::Current(), 0, {});
    int enemies = 0;
    for (const auto& object : report["objects"])
        for (const auto& component : object["components"]) {
            // The component is const here, and the JSON library's const operator[] needs the key
            // to exist, so contains() has to come before the state is read.
            if (component["type"] != "Enemy" || !component.contains("state")) continue;
            const auto& s = component["state"];
            // Other enemies of the room may be in the report as well; only the spawned minion's
            // values are known here.
            if (s["kind"] != "Minion") continue;
            ++enemies;
            EXPECT_NEAR(s["position"][0].get<float>(), 0.0f, 0.5f);
            EXPECT_EQ(s["health"], 100);
            EXPECT_EQ(s["state"], "AimingAtTarget");
            EXPECT_EQ(s["target"], "Player");
        }
    // Without this count the test would pass on a report with no matching enemy, because the
    // checks inside the loops would not run.
    EXPECT_EQ(enemies, 1);
}
