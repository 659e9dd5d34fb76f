// Difficulty (damage taken, the enemies' aim time), reduce-flashing and the border markers, each
// set or observed live in the enemy test room.

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/animation/rigs/IAimShootAnims.h"
#include "game/effects/BorderMarkers.h"
#include "game/effects/FlashLimit.h"
#include "game/effects/Shoot_Flash.h"
#include "game/enemies/AimingShoot.h"
#include "game/enemies/EnemyAimLogic.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/settings/GameSettings.h"
#include "tests/scene/access/AccessFixture.h"

TEST_F(AccessRoom, DifficultyScalesTheDamageThePlayerTakesLive) {
    // The same random draws for every preset: the amount differs by the preset's factor only.
    struct Case {
        int difficulty;
        float scale;
    };
    // Normal comes first because the other rows are measured against its total.
    const Case cases[] = {{1, 1.0f}, {0, 0.5f}, {2, 1.5f}};
    int normalTotal = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        Set(PlayerSettings::DIFFICULTY, c.difficulty);
        HealthSystem& health = P().GetHealthSystem();
        // Each preset starts from full health, so maximum minus current health is the damage of
        // this pass's five hits alone.
        health.Heal(health.GetHealthMax());
        Engine::Random::Shared().SetSeed(99);
        for (int i = 0; i < 5; ++i) P().Damage(nullptr, 1.0f);
        const int taken = health.GetHealthMax() - health.GetHealth();
        if (c.difficulty == 1) normalTotal = taken;
        // Five rounded hits: within five half-points of the scaled normal amount.
        EXPECT_NEAR(taken, normalTotal * c.scale, 5 * 0.5f + 1e-3f) << taken << " taken, normal " << normalTotal;
    }
    // Keeps the comparison meaningful: above 25, half the damage differs from the normal total by
    // more than 12, far beyond the tolerance of about 2.5.
    EXPECT_GT(normalTotal, 25);
}

TEST_F(AccessRoom, DifficultyScalesTheGunmansAimTimeAndAChangeMidAimApplies) {
    struct Case {
        const char* what;
        int before, after;  // the preset at the aim's start and from 1 s into it on
        float seconds;      // the aim's length
    };
    // Normal aims 2 s; easy stretches the time by 1.5, hard by 0.75.
    const Case cases[] = {
        {"normal", 1, 1, 2.0f},
        {"easy", 0, 0, 3.0f},
        {"hard", 2, 2, 1.5f},
        {"normal, then easy", 1, 0, 2.5f},
    };
    Teleport(-40, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(PlayerSettings::DIFFICULTY, c.before);
        Enemy& enemy = Spawn(Enemy::EnemyType::Minion, 0, 50);
        float shotAt = -1.0f;
        // Only the first shot's time is kept; -1 means none yet. The handler refers to this pass's
        // shotAt, so the enemy must not shoot after the pass ends.
        enemy.GetEnemyMain()->GetAimShootAnims()->OnShoot().Subscribe(
            [&](const void*, const AimShootEventArgs&) { shotAt = shotAt < 0 ? Engine::Time::GameTime() : shotAt; });
        const float dt = 0.01f;
        // One frame lets the gunman take up its aim; the clock starts after it, which the
        // two-frame tolerance below allows for.
        Run(1, dt);
        ASSERT_EQ(enemy.Owner().GetComponent<EnemyAimLogic>()->GetState(), EnemyAimLogic::State::AimingAtTarget);
        const float start = Engine::Time::GameTime();
        Run(100, dt);
        // 100 frames of 0.01 s put the change 1 s into the aim. In the last row that is half of
        // the normal 2 s; the other half takes 1.5 s at easy, so the shot comes at 2.5 s.
        Set(PlayerSettings::DIFFICULTY, c.after);
        RunUntil([&] { return shotAt >= 0; }, 400, dt);
        EXPECT_NEAR(shotAt - start, c.seconds, 2 * dt + 1e-3f);
        enemy.GetEnemyMain()->DestroySelf();
        // Makes up for the shot the player took, so damage does not add up over the rows.
        P().GetHealthSystem().Heal(1000);
        Run(2, dt);
    }
}

namespace {
// Flashes that start during `frames` frames of held rifle fire (a start: the flash list grows).
int FlashStarts(int frames, const std::function<void(int)>& run) {
    int starts = 0;
    std::size_t last = Shoot_Flash::ShootList().size();
    for (int i = 0; i < frames; ++i) {
        // One frame at a time, since the list's growth is seen only by comparing its size between
        // frames: from 2 to 4 counts two starts, a shrinking list none.
        run(1);
        const std::size_t now = Shoot_Flash::ShootList().size();
        if (now > last) starts += static_cast<int>(now - last);
        last = now;
    }
    return starts;
}
}  // namespace

TEST_F(AccessRoom, ReduceFlashingCapsMuzzleFlashesAtThreeASecond) {
    P().SetCanUseRifle();
    Teleport(-40, 55);
    // The aim is set on frame 0 and the button goes down on frame 1 without a release, so fire is
    // held through both measured stretches.
    Script(R"({"events": [{"frame": 0, "pointerWorld": [40.0, 55.0]}, {"frame": 1, "button": 0, "down": true}]})");
    Run(2);
    auto run = [this](int n) { Run(n); };
    // playerShots counts from the start of the test, so each stretch takes a difference.
    const int shotsBefore = playerShots;
    const int full = FlashStarts(60, run);
    EXPECT_GE(playerShots - shotsBefore, 8) << "the rifle fires about 11 times a second";
    EXPECT_EQ(full, playerShots - shotsBefore) << "one flash a shot";
    Set(PlayerSettings::REDUCE_FLASHING, 1);
    // The next scripted second, the same held fire (the magazine of 25 lasts it).
    const int shots = playerShots;
    const int reduced = FlashStarts(60, run);
    EXPECT_GE(playerShots - shots, 8) << "the shots themselves go on";
    EXPECT_LE(reduced, FlashLimit::MAX_PER_SECOND);
    EXPECT_GE(reduced, 2) << "flashes are limited, not gone";
}

TEST_F(AccessRoom, TurretRedAimPulsesInWidthAndHoldsStillUnderReduceFlashing) {
    Teleport(-40, 55);
    Enemy& turret = WakeTurret();
    AimingShoot& aim = *turret.Owner().GetComponent<AimingShoot>();
    auto widthsWhileRed = [&](float& low, float& high) {
        // Reversed bounds let the first sample set both. If no red phase came, high minus low
        // would stay negative and the checks would fail.
        low = 1e9f, high = -1e9f;
        RunUntil([&] { return aim.IsRed(); }, 600);
        // Short frames of 5 ms sample the width finely, for up to a tenth of a second.
        for (int i = 0; i < 20 && aim.IsRed(); ++i) {
            Run(1, 0.005f);
            low = std::min(low, aim.GetLineWidth());
            high = std::max(high, aim.GetLineWidth());
        }
    };
    float low, high;
    widthsWhileRed(low, high);
    EXPECT_GT(high - low, 0.5f) << "the red phase pulses";
    Set(PlayerSettings::REDUCE_FLASHING, 1);
    // Lets the red phase under way end, so the second measurement starts in a fresh one with the
    // setting on.
    RunUntil([&] { return !aim.IsRed(); }, 600);
    widthsWhileRed(low, high);
    EXPECT_GT(low, 1.0f) << "still wider than the yellow lines";
    EXPECT_FLOAT_EQ(low, high) << "no pulse";
}

TEST_F(AccessRoom, BorderMarkersPointAtOffScreenShotsAndSpawnsAndFade) {
    // A narrow view around the player: the room's far side is off screen.
    Engine::Camera& camera = *Engine::Camera::Main();
    Teleport(-40, 55);
    camera.GetTransform().SetPosition({-40, 55, -10});
    camera.orthographicSize = 20.0f;
    // orthographicSize is half the view's height, so half the width is that times the aspect.
    const float halfW = 20.0f * camera.Aspect();
    std::array<BorderMarkers::Shown, BorderMarkers::MAX_MARKERS> shown{};

    struct Case {
        const char* what;
        float x, y;
        int markers;
        float angle;
    };
    // Angles are measured from the player: the third spawn lies 100 left and 100 down, which gives
    // -135 degrees.
    const Case spawns[] = {
        {"right", 60, 55, 1, 0.0f},
        {"above", -40, 100, 1, 90.0f},
        {"left, below", -140, -45, 1, -135.0f},
        {"on screen", -30, 50, 0, 0.0f},
    };
    for (const Case& c : spawns) {
        SCOPED_TRACE(c.what);
        Run(120);  // earlier markers fade out
        Enemy& enemy = Spawn(Enemy::EnemyType::Archer, c.x, c.y);
        // With its targeting off the archer does not shoot, so the one marker expected is its
        // spawn.
        if (auto* targeting = enemy.GetEnemyMain()->GetEnemyTargeting()) targeting->SetEnabled(false);
        Run(1);
        ASSERT_EQ(BorderMarkers::Visible(shown), c.markers);
        if (c.markers == 1) {
            EXPECT_EQ(shown[0].kind, BorderMarkers::Kind::Spawn);
            EXPECT_NEAR(shown[0].angle, c.angle, 0.5f);
            EXPECT_LE(std::fabs(shown[0].position.x + 40), halfW) << "inside the view";
            EXPECT_LE(std::fabs(shown[0].position.y - 55), 20.0f);
            // Distances from the centre as shares of the half view: the middle gives 0, the centre
            // of an edge 1, a corner 2.
            EXPECT_GT(std::fabs(shown[0].position.x + 40) / halfW + std::fabs(shown[0].position.y - 55) / 20.0f, 0.8f)
                << "at the border, not in the middle";
        }
        enemy.GetEnemyMain()->DestroySelf();
    }
    // A gunman off screen to the right aims at the player and shoots: a shot marker on the right edge.
    Run(120);
    Spawn(Enemy::EnemyType::Minion, 40, 55);
    Run(1);
    // A result below the limit of 300 means the marker showed up in time.
    ASSERT_TRUE(RunUntil(
                    [&] {
                        const int n = BorderMarkers::Visible(shown);
                        for (int i = 0; i < n; ++i)
                            if (shown[static_cast<std::size_t>(i)].kind == BorderMarkers::Kind::Shot) return true;
                        return false;
                    },
                    300) < 300);
    int n = BorderMarkers::Visible(shown);
    const BorderMarkers::Shown* shot = nullptr;
    for (int i = 0; i < n; ++i)
        if (shown[static_cast<std::size_t>(i)].kind == BorderMarkers::Kind::Shot)
            shot = &shown[static_cast<std::size_t>(i)];
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->angle, 0.0f, 10.0f) << "pointing right";
    EXPECT_GT(shot->position.x, -40 + 0.8f * halfW);
    // Copied now because shot points into shown, which the next Visible call fills again.
    const float alpha = shot->alpha;
    Run(30);
    n = BorderMarkers::Visible(shown);
    bool faded = false;
    // Only a marker still on show can count, so 30 frames must be shorter than its life.
    for (int i = 0; i < n; ++i)
        faded = faded || (shown[static_cast<std::size_t>(i)].kind == BorderMarkers::Kind::Shot &&
                          shown[static_cast<std::size_t>(i)].alpha < alpha);
    EXPECT_TRUE(faded);
}
