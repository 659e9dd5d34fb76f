// Auto-fire and aim assist, set live through the stored settings, in the enemy test room.

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/player/AimAssist.h"
#include "game/player/PlayerAim.h"
#include "game/settings/GameSettings.h"
#include "tests/scene/access/AccessFixture.h"

namespace {
constexpr float DEG = 57.29578f;

Engine::Vector3 Turned(float degrees) { return {std::cos(degrees / DEG), std::sin(degrees / DEG), 0.0f}; }
float AngleOf(Engine::Vector3 v) { return std::atan2(v.y, v.x) * DEG; }

std::string AimAt(float x, float y) {
    return R"({"events": [{"frame": 0, "pointerWorld": [)" + std::to_string(x) + ", " + std::to_string(y) + "]}]}";
}

// A gunman that stands still and never shoots back (its targeting is off), so only the player acts.
Enemy& Dummy(Enemy& enemy) {
    if (auto* targeting = enemy.GetEnemyMain()->GetEnemyTargeting()) targeting->SetEnabled(false);
    return enemy;
}
}  // namespace

TEST_F(AccessRoom, AutoFireShootsAtAnEnemyInSightOnlyAndFollowsTheSettingLive) {
    struct Case {
        const char* what;
        float px, py, ex, ey;
        int autoFire;
        bool shoots;
    };
    const Case cases[] = {
        {"in sight, auto-fire on", -40, 50, 0, 50, 1, true},
        {"behind the centre block", -40, 0, 40, 0, 1, false},
        {"in sight, auto-fire off", -40, 50, 0, 50, 0, false},
        {"out of its range", -180, 55, 0, 55, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(PlayerSettings::AUTO_FIRE, c.autoFire);
        Teleport(c.px, c.py);
        Engine::Ref<Enemy> enemy = &Dummy(Spawn(Enemy::EnemyType::Minion, c.ex, c.ey));
        Script(AimAt(c.ex, c.ey));
        Run(2);
        const int before = playerShots;
        Run(60);  // one second, no fire button
        EXPECT_EQ(playerShots > before, c.shoots) << playerShots - before << " shots";
        if (enemy && !enemy->IsDead()) enemy->GetEnemyMain()->DestroySelf();  // auto-fire may have killed it
        Set(PlayerSettings::AUTO_FIRE, 0);
        Run(2);
    }
}

TEST_F(AccessRoom, AimAssistBendsTowardsTheNearestEnemyInItsConeByStrength) {
    Teleport(-40, 50);
    Dummy(Spawn(Enemy::EnemyType::Minion, 0, 50));
    Run(2);
    const Engine::Vector3 origin = PlayerPosition();
    const Engine::Vector3 toEnemy = Engine::Vector3{0, 50, 0} - origin;
    const float enemyAngle = AngleOf(toEnemy);
    struct Case {
        float offset;  // the raw aim's angle from the enemy's direction
        int strength;
        float expected;  // the assisted aim's angle from the enemy's direction
    };
    const Case cases[] = {
        {8, 0, 8},   {8, 1, 4},   {8, 2, 0.8f},   // inside both cones
        {-8, 1, -4}, {15, 1, 15}, {15, 2, 1.5f},  // outside the low cone, inside the high one
        {30, 2, 30},                              // outside both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + ", strength " + std::to_string(c.strength));
        Engine::Vector3 bent = AimAssist::Bend(origin, Turned(enemyAngle + c.offset) * 30.0f, c.strength);
        EXPECT_NEAR(bent.Magnitude(), 1.0f, 1e-4f);
        EXPECT_NEAR(AngleOf(bent) - enemyAngle, c.expected, 0.05f);
    }
    // Behind a wall there is nothing to bend towards.
    Teleport(-40, 0);
    Dummy(Spawn(Enemy::EnemyType::Minion, 40, 0));
    Run(2);
    const Engine::Vector3 behind = Engine::Vector3{40, 0, 0} - PlayerPosition();
    const float wallAngle = AngleOf(behind);
    EXPECT_NEAR(AngleOf(AimAssist::Bend(PlayerPosition(), Turned(wallAngle + 5), 2)) - wallAngle, 5.0f, 0.05f);
}

TEST_F(AccessRoom, TouchAimIsAssistedAtTheTouchStrengthAndMouseAimIsNot) {
    Teleport(-40, 50);
    Dummy(Spawn(Enemy::EnemyType::Minion, 0, 50));
    Run(2);
    const Engine::Vector3 origin = PlayerPosition();
    const float enemyAngle = AngleOf(Engine::Vector3{0, 50, 0} - origin);
    // The pointer 8 degrees off the enemy, 40 units out.
    const Engine::Vector3 pointer = origin + Turned(enemyAngle + 8) * 40.0f;
    PlayerAim& aim = *P().Owner().GetComponent<PlayerAim>();
    auto aimOffset = [&] { return AngleOf(aim.GetAimDirection()) - enemyAngle; };
    Set(PlayerSettings::AIM_ASSIST_TOUCH, 2);
    Script(AimAt(pointer.x, pointer.y));
    Run(10);
    EXPECT_NEAR(aimOffset(), 8.0f, 1.0f) << "a mouse aims exactly";
    // A thumb on the same point of the screen.
    const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(pointer);
    Script(R"({"events": [{"frame": 0, "touch": 1, "position": [)" + std::to_string(screen.x) + ", " +
           std::to_string(screen.y) + R"(], "phase": "began"}]})");
    Run(10);
    EXPECT_NEAR(aimOffset(), 0.8f, 1.0f) << "a touch is helped at the high strength";
    Set(PlayerSettings::AIM_ASSIST_TOUCH, 0);
    Run(10);
    EXPECT_NEAR(aimOffset(), 8.0f, 1.0f) << "assist off, applied live";
}
