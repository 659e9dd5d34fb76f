// The gunman and the turret: aim-line timing and colours, frozen lines, the volley, the dodge rule,
// the turret's own damage, and what the gunman's shot hits.

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/enemies/AimingShoot.h"
#include "game/enemies/EnemyAimLogic.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/enemies/EnemyTurretAimShootAnims.h"
#include "game/enemies/EnemyTurretLogic.h"
#include "tests/scene/enemies/EnemyRoomFixture.h"

namespace {
// Records a rig's shots with the game time of each; entry i of both lists belongs to the same
// shot. Listen gives the rig a callback that holds this object's address, so the log must not be
// moved or copied after it, and has to outlive the last shot it may hear.
struct ShotLog {
    std::vector<float> times;
    std::vector<AimShootEventArgs> shots;
    void Listen(IAimShootAnims& rig) {
        rig.OnShoot().Subscribe([this](const void*, const AimShootEventArgs& e) {
            times.push_back(Engine::Time::GameTime());
            shots.push_back(e);
        });
    }
};
}  // namespace

TEST_F(EnemyRoom, MinionAimsTwoSecondsTurnsRedForTheLastQuarterAndHitsThePlayerNotItself) {
    Teleport(-40, 50);
    Enemy& enemy = Spawn(Enemy::EnemyType::Minion, 0, 50);
    ShotLog log;
    log.Listen(*enemy.GetEnemyMain()->GetAimShootAnims());
    // The time checks allow one step plus a millisecond, so a short step makes them strict.
    const float dt = 0.01f;
    Run(1, dt);
    auto& logic = *enemy.Owner().GetComponent<EnemyAimLogic>();
    auto& aim = *enemy.Owner().GetComponent<AimingShoot>();
    ASSERT_EQ(logic.GetState(), EnemyAimLogic::State::AimingAtTarget);
    // Read after the first frame has put the minion into its aiming state, so start-up is not
    // counted as aiming time.
    const float start = Engine::Time::GameTime();
    float redAt = -1.0f;
    RunUntil([&] {
        // The negative start value marks that red has not been seen, so just the first red frame
        // is stored. The test comes before the return so that the frame of the shot is looked at
        // too.
        if (redAt < 0 && aim.IsRed()) redAt = Engine::Time::GameTime();
        return !log.times.empty();
    }, 400, dt);
    ASSERT_EQ(log.times.size(), 1u);
    // Two seconds is what closing from 20 degrees at 10 degrees a second takes, the same rate the
    // frozen-lines test below checks.
    EXPECT_NEAR(log.times[0] - start, 2.0f, dt + 1e-3f);
    // Red for 0.45 s means the last 4.5 degrees at that rate.
    EXPECT_NEAR(log.times[0] - redAt, 0.45f, dt + 1e-3f);
    ASSERT_TRUE(log.shots[0].hitObject);
    EXPECT_EQ(log.shots[0].hitObject.Get(), &P().Owner()) << "the shot's own ray must not stop at the minion";
    EXPECT_LT(P().GetHealthSystem().GetHealth(), Player::HEALTH_MAX);
}

TEST_F(EnemyRoom, MinionWhoseMuzzleLiesInsideItsOwnBodyStillHitsThePlayer) {
    Teleport(-40, 50);
    Enemy& enemy = Spawn(Enemy::EnemyType::Minion, 0, 50);
    // A bulky gunman: its body reaches past the gun's end.
    enemy.Owner().GetComponent<Engine::CircleCollider2D>()->SetRadius(9.0f);
    ShotLog log;
    log.Listen(*enemy.GetEnemyMain()->GetAimShootAnims());
    RunUntil([&] { return !log.shots.empty(); }, 200);
    ASSERT_EQ(log.shots.size(), 1u);
    // The ray starts inside the minion's own circle here, so one that accepted the nearest body
    // would report the minion.
    EXPECT_EQ(log.shots[0].hitObject.Get(), &P().Owner());
}

TEST_F(EnemyRoom, AimLinesFadeInYellowStopAtWallsAndFreezeWhileTheTargetIsAway) {
    Enemy& enemy = Spawn(Enemy::EnemyType::Minion, 0, 50);
    HandTarget target;
    target.position = {-40, 50, 0};
    bool present = true;
    // Both variables are captured by reference, so the test takes the target away and brings it
    // back by changing present, without setting a new function.
    enemy.GetEnemyMain()->GetEnemyTargeting()->SetGetTarget([&]() -> IEnemyTargetable* { return present ? &target : nullptr; });
    ShotLog log;
    log.Listen(*enemy.GetEnemyMain()->GetAimShootAnims());
    Run(1);
    auto& aim = *enemy.Owner().GetComponent<AimingShoot>();
    ASSERT_TRUE(aim.IsAimShown());
    Run(30);
    const float angle = aim.GetAimAngle();
    // Thirty frames are half a second: 20 - 10 * 0.5 = 15 degrees.
    EXPECT_NEAR(angle, 20.0f - 10.0f * 30 * DT, 0.2f);
    EXPECT_FALSE(aim.IsRed());
    EXPECT_GT(aim.GetAimColor().a, 0.0f);
    EXPECT_LT(aim.GetAimColor().a, 1.1f * 0.5f);
    // Aiming west from (0, 50): the lower line meets the top of the west arm (y = 40), the upper one
    // the north wall (y = 70); neither is the free 500.
    const float a = angle * 3.14159265f / 180.0f;
    // The line is the slanted side of a right triangle whose height is the gap to the wall. At 15
    // degrees a gap of 10 gives about 38.6, and the gap of 20 above gives about 77.3.
    EXPECT_NEAR(aim.GetAimLeftTransform()->LocalScale().x, 10.0f / std::sin(a), 0.5f);
    EXPECT_NEAR(aim.GetAimRightTransform()->LocalScale().x, 20.0f / std::sin(a), 0.5f);
    present = false;
    Run(60);
    // A second without the freeze would have closed the lines by another 10 degrees, so a missed
    // pause shows clearly.
    EXPECT_FLOAT_EQ(aim.GetAimAngle(), angle) << "no target: the lines stay";
    EXPECT_TRUE(log.times.empty());
    present = true;
    const float back = Engine::Time::GameTime();
    RunUntil([&] { return !log.times.empty(); }, 300);
    ASSERT_EQ(log.times.size(), 1u);
    // With about 15 degrees left, the shot is due about 1.5 s after the return; an aim restarted
    // from 20 would need 2 s.
    EXPECT_NEAR(log.times[0] - back, angle / 10.0f, DT + 1e-3f) << "closing resumes from the frozen angle";
    EXPECT_EQ(target.hits, 0) << "a hand target has no object for the ray to hit";
}

TEST_F(EnemyRoom, TurretAimsAbout286SecondsThenFiresElevenShotsSixHundredthsApart) {
    Teleport(-60, 20);
    Enemy& turret = WakeTurret();
    ShotLog log;
    log.Listen(*turret.GetEnemyMain()->GetAimShootAnims());
    auto& logic = *turret.Owner().GetComponent<EnemyTurretLogic>();
    const float dt = 0.005f;
    RunUntil([&] { return logic.GetState() == EnemyTurretLogic::State::AimingAtTarget; }, 10, dt);
    const float start = Engine::Time::GameTime();
    // Both conditions are needed: while the turret is still aiming it is not attacking either, so
    // the state alone would end the wait before the first shot.
    RunUntil([&] { return logic.GetState() != EnemyTurretLogic::State::Attacking && !log.times.empty(); }, 2000, dt);
    ASSERT_EQ(log.times.size(), 11u);
    // Closing 20 degrees at 7 degrees a second takes about 2.86 s.
    EXPECT_NEAR(log.times[0] - start, 20.0f / 7.0f, dt + 1e-3f);
    EXPECT_FALSE(turret.Owner().GetComponent<EnemyTurretAimShootAnims>()->IsShowingShot()) << "the gun rests after the volley";
    // Starts at 1 because each gap needs the shot before it. At 0.005 s a step, 0.06 s is twelve
    // steps, so the tolerance stays far smaller than the gap.
    for (std::size_t i = 1; i < log.times.size(); ++i)
        EXPECT_NEAR(log.times[i] - log.times[i - 1], 0.06f, dt + 1e-3f) << "shot " << i;
    Run(2, dt);
    EXPECT_EQ(logic.GetState(), EnemyTurretLogic::State::AimingAtTarget) << "and aims again";
}

TEST_F(EnemyRoom, TurretVolleyEndsWhenTheTargetIsLost) {
    Teleport(-60, 20);
    Enemy& turret = WakeTurret();
    ShotLog log;
    log.Listen(*turret.GetEnemyMain()->GetAimShootAnims());
    RunUntil([&] { return log.times.size() == 3; }, 400);
    ASSERT_EQ(log.times.size(), 3u);
    EXPECT_TRUE(turret.Owner().GetComponent<EnemyTurretAimShootAnims>()->IsShowingShot()) << "the gun flashes its shot";
    Teleport(90, -60);
    // Half a second is time for about eight more shots at 0.06 s apart, enough to finish a volley
    // of eleven. Staying below six therefore shows that it was cut short.
    Run(30);
    EXPECT_LT(log.times.size(), 6u);
    EXPECT_EQ(turret.Owner().GetComponent<EnemyTurretLogic>()->GetState(), EnemyTurretLogic::State::Normal);
}

TEST_F(EnemyRoom, ADodgeRollRestartsTheTurretsAimOnlyInTheRedPhase) {
    Teleport(-60, 20);
    Enemy& turret = WakeTurret();
    auto& aim = *turret.Owner().GetComponent<AimingShoot>();
    auto& logic = *turret.Owner().GetComponent<EnemyTurretLogic>();
    ShotLog log;
    log.Listen(*turret.GetEnemyMain()->GetAimShootAnims());
    // Waits for less than 10 degrees, so that a restart at 20 would be easy to tell from normal
    // closing.
    RunUntil([&] { return logic.GetState() == EnemyTurretLogic::State::AimingAtTarget && aim.GetAimAngle() < 10.0f; }, 400);
    ASSERT_FALSE(aim.IsInsideDodgeAngle());
    const float yellow = aim.GetAimAngle();
    session.Tap(Engine::KeyCode::Space);
    // Tapping the key lets time pass, so the angle must have gone on shrinking; a restart would
    // have raised it.
    EXPECT_LT(aim.GetAimAngle(), yellow) << "a roll in the yellow changes nothing";
    RunUntil([&] { return aim.IsInsideDodgeAngle(); }, 400);
    // These checks make sure the volley has not begun. Otherwise the wide angle found below could
    // belong to the next aim after firing and not to a restart.
    ASSERT_EQ(logic.GetState(), EnemyTurretLogic::State::AimingAtTarget);
    ASSERT_TRUE(aim.IsRed());
    ASSERT_TRUE(log.times.empty());
    session.Tap(Engine::KeyCode::Space);
    // The limit is 15 and not 20 because the lines begin to close again while the key is tapped.
    EXPECT_GT(aim.GetAimAngle(), 15.0f) << "a roll in the red restarts the aim from 20°";
    EXPECT_FALSE(aim.IsRed());
    EXPECT_TRUE(log.times.empty()) << "and puts the volley off";
}

TEST_F(EnemyRoom, TurretTakesThirtyPerMultiplierRoundedHalfToEvenWithoutKnockback) {
    Enemy& turret = WakeTurret();
    Run(1);
    HealthSystem& health = turret.GetEnemyMain()->GetHealthSystem();
    struct Case {
        float multiplier;
        int lost;
    };
    // The fractions are picked to land on halves: 7.5 becomes 8, 4.5 becomes 4 and 1.5 becomes 2.
    // Rounding halves up would give 5 for the third case, and cutting off would give 7 for the
    // second.
    for (const Case c : {Case{1.0f, 30}, Case{0.25f, 8}, Case{0.15f, 4}, Case{0.05f, 2}}) {
        // Read anew for each case, because the same turret takes all four hits and its health
        // keeps falling.
        const int before = health.GetHealth();
        const Engine::Vector3 at = turret.GetPosition();
        turret.Damage(&P(), c.multiplier);
        EXPECT_EQ(before - health.GetHealth(), c.lost) << "multiplier " << c.multiplier;
        Run(1);
        // Compared after a frame, since a push would need one to move the turret, and exactly,
        // since it should not move at all.
        EXPECT_EQ(turret.GetPosition().x, at.x);
    }
}

TEST_F(EnemyRoom, TurretDiesOnThe17thFullHitAndLeavesThePlayersDodgeEventClean) {
    Enemy& turret = WakeTurret();
    Run(1);
    // Sixteen hits of 30 take 480 and seventeen take 510, so the test pins the turret's health to
    // more than 480 and at most 510.
    for (int i = 0; i < 16; ++i) turret.Damage(&P(), 1.0f);
    EXPECT_FALSE(turret.IsDead());
    turret.Damage(&P(), 1.0f);
    EXPECT_TRUE(turret.IsDead());
    Run(2);
    // Looked up by its path in the scene, because the turret reference should no longer be used
    // once the object has been destroyed.
    EXPECT_EQ(Engine::SceneObject::Find("/Turret"), nullptr);
    // A roll after the turret is gone must not reach it (the sanitiser catches a call into it).
    session.Tap(Engine::KeyCode::Space);
    Run(2);
}
