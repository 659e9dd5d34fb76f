// The boss battle, shield fields and their transformers, and the fall at 0 health, in a small room.

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/assets/GameAssets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/effects/DamagePopup.h"
#include "game/encounters/BossBattle.h"
#include "game/encounters/Key.h"
#include "game/encounters/ShieldField.h"
#include "game/encounters/ShieldFieldTransformer.h"
#include "game/encounters/PlayerFall.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/player/Pickups.h"
#include "game/player/PlayerMovementHandler.h"
#include "game/player/ShotTargets.h"
#include "game/registry/GameRegistry.h"
#include "tests/scene/encounters/EncountersFixture.h"

using Engine::SceneObject;
using Stage = BossBattle::Stage;

namespace {

// Plays the boss fight, the shield transformers and the player's fall in one room. The turret is
// the boss's body: its health events move the stages and its death ends the fight, and both work
// even when the player has not entered the arena, which several tests use to skip the start. Most
// effects are checked in the same frame as the call that causes them, while spawns on timers and
// destroyed objects need frames to run first. The list of spawned enemies keeps its dead, so its
// size counts spawns made and only the alive count tells who is left.
class Boss : public EncounterScene {
protected:
    void SetUp() override {
        Open("BattleRoom");
        Continue();
        boss = Find<BossBattle>("Boss");
        turret = Find<Enemy>("Turret");
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(turret, nullptr);
    }

    HealthSystem& TurretHealth() const { return turret->GetEnemyMain()->GetHealthSystem(); }
    // One damage event that leaves the turret at `percent` of its maximum.
    void DamageTurretTo(int percent) {
        // Multiplies before dividing, as percent / 100 alone would be 0 in whole numbers. With a
        // maximum of 200 at full health, 60 gives 200 - 200 * 60 / 100 = 80 damage and leaves 120.
        // The percentage has to go down from call to call, or the damage turns negative.
        TurretHealth().Damage(TurretHealth().GetHealth() - TurretHealth().GetHealthMax() * percent / 100);
    }
    void EnterArena() {
        ASSERT_TRUE(StepOnto("/Boss/StartTrigger"));
        Teleport(0, 0);
    }
    // Kills every living spawned enemy but `keep`.
    void KillSpawned(int keep = 0) {
        int alive = boss->AliveSpawnCount();
        // Goes from the oldest spawn on, so the ones kept are the latest. With six alive and keep
        // at 5, only the first living one dies. An entry may be an empty reference once its object
        // is gone, hence the test before use.
        for (const Engine::Ref<Enemy>& e : boss->GetSpawnedEnemyList())
            if (alive > keep && e && !e->IsDead()) {
                e->Damage(Player::Instance(), 1000.0f);
                --alive;
            }
    }

    BossBattle* boss = nullptr;
    Enemy* turret = nullptr;
};

TEST_F(Boss, StartClosesTheDoorWakesTheTurretAndSpawnsTwo) {
    // Find passes over inactive objects, so a null result here means hidden; the same lookup
    // succeeds once the stage shows its scenery.
    EXPECT_FALSE(SceneObject::Find("/Boss/Stage_1")) << "stage scenery hidden";
    EXPECT_FALSE(Find<Key>("BossKey")) << "the key is hidden";
    EXPECT_FALSE(turret->GetEnemyMain()->GetEnemyTargeting()->Enabled()) << "the turret waits";
    EnterArena();
    EXPECT_TRUE(boss->IsStarted());
    EXPECT_TRUE(turret->GetEnemyMain()->GetEnemyTargeting()->Enabled());
    EXPECT_EQ(boss->GetSpawnedEnemyList().size(), 2u);
    EXPECT_FALSE(Find<DoorAnims>("BossDoor")->IsOpen());
    EXPECT_EQ(Find<DoorAnims>("BossDoor")->GetColor(), DoorAnims::ColorName::Red);
}

TEST_F(Boss, OneStagePerDamageEvent) {
    struct Hit {
        int percentLeft;
        Stage after;
    };
    // 71 % → 40 % crosses 0.7 and 0.5: one stage; the next hit of any size, the other.
    for (Hit h : {Hit{71, Stage::_0}, Hit{40, Stage::_1}, Hit{39, Stage::_2}, Hit{26, Stage::_2}, Hit{24, Stage::_3},
                  Hit{10, Stage::_3}}) {
        // Each call is one damage event and moves the stage by one at most. The hit to 40 passes
        // two marks but gives only the first stage; the hit to 39 passes no new mark, yet collects
        // the stage still owed.
        DamageTurretTo(h.percentLeft);
        EXPECT_EQ(boss->GetStage(), h.after) << "health " << TurretHealth().GetHealth();
    }
    EXPECT_TRUE(SceneObject::Find("/Boss/Stage_1"));
    EXPECT_FALSE(SceneObject::Find("/Boss/Stage_2")) << "stage 3 replaces stage 2's scenery";
    EXPECT_TRUE(SceneObject::Find("/Boss/Stage_3"));
}

TEST_F(Boss, AtMostSixSpawnedEnemiesAreAlive) {
    EnterArena();
    // The start already spawned two, so four of these ten calls succeed and six are turned away.
    for (int i = 0; i < 10; ++i) boss->SpawnEnemy();
    EXPECT_EQ(boss->AliveSpawnCount(), 6);
    EXPECT_EQ(boss->GetSpawnedEnemyList().size(), 6u);
    KillSpawned(5);
    Run(2);
    boss->SpawnEnemy();
    boss->SpawnEnemy();
    EXPECT_EQ(boss->AliveSpawnCount(), 6) << "one death frees one place";
    // Six before, one refill and one refused call make 7: a refused spawn adds no entry, and the
    // dead enemy keeps its own.
    EXPECT_EQ(boss->GetSpawnedEnemyList().size(), 7u);
}

TEST_F(Boss, DeathStopsSpawnersKillsSpawnsRevealsTheKeyAndLeavesOneShotTimers) {
    // Has to exist before the boss dies, as the death message is counted from this capture.
    Engine::LogCapture log;
    EnterArena();
    // Three stages in one frame: stage 2's and 3's one-shot spawns after 3 s are at 5, 8 and 5, 8.5,
    // 10, 11, 12; the periodics would add more every 4, 5 and 6 s.
    DamageTurretTo(60);
    // One hit per mark, because a single large hit would advance only one stage.
    DamageTurretTo(49);
    DamageTurretTo(20);
    ASSERT_EQ(boss->GetStage(), Stage::_3);
    RunSeconds(3.0f);
    // Without a living spawn, the later check that they all die with the boss would prove nothing.
    ASSERT_GT(boss->AliveSpawnCount(), 0);
    turret->Damage(Player::Instance(), 1000.0f);
    EXPECT_TRUE(boss->IsBossDead());
    EXPECT_EQ(log.Count("Boss dead!"), 1);
    EXPECT_EQ(boss->AliveSpawnCount(), 0) << "every spawned enemy dies with the boss";
    EXPECT_TRUE(Find<Key>("BossKey")) << "the key appears";
    // The turret is dead but its object is still there in this frame, so a further hit can report
    // its death again; the boss must not react twice.
    TurretHealth().Damage(5);
    EXPECT_EQ(log.Count("Boss dead!"), 1) << "the boss dies once";

    // Taken as the baseline after the death: as entries are not removed, any growth from here is a
    // spawn that came later.
    std::size_t atDeath = boss->GetSpawnedEnemyList().size();
    // Ends about 12.5 s after the stages were reached, just past the last one-shot at 12 s.
    RunSeconds(9.5f);
    // Six one-shot spawns come (the seventh, at 12 s, meets six alive); no periodic spawner is left.
    EXPECT_EQ(boss->GetSpawnedEnemyList().size(), atDeath + 6);
    // Frees all six places, so the cap can no longer hide a periodic spawner. The 13 s that follow
    // would give even the slowest, at 6 s, two chances to spawn.
    KillSpawned();
    RunSeconds(13.0f);
    EXPECT_EQ(boss->GetSpawnedEnemyList().size(), atDeath + 6);
    EXPECT_EQ(boss->GetStage(), Stage::_3);
}

TEST_F(Boss, ATurretKilledBeforeTheStartLeavesTheArenaAlone) {
    // Dead but still there (its health emptied in this frame).
    TurretHealth().Damage(100000);
    EnterArena();
    EXPECT_FALSE(boss->IsStarted());
    EXPECT_TRUE(boss->GetSpawnedEnemyList().empty());
    EXPECT_TRUE(Find<DoorAnims>("BossDoor")->IsOpen());
    // The start trigger must have been let go, or stepping on it could begin a fight whose turret
    // is already dead.
    EXPECT_FALSE(Find<CaptureOnTriggerEnter2D>("/Boss/StartTrigger")->OnPlayerTriggerEnter2D.HasSubscribers());
    EXPECT_TRUE(Find<Key>("BossKey")) << "the boss's death revealed the key";
}

TEST_F(Boss, TransformersRoundTheirDamageAndDieOnce) {
    auto* t = Find<ShieldFieldTransformer>("T1");
    int destroyed = 0;
    t->OnDestroyed.Subscribe([&](const void*, const Engine::EventArgs&) { ++destroyed; });
    struct Case {
        float multiplier;
        int lost;
    };
    // A multiplier of 1 takes 10 points, and halves round to the even number: 2.5 becomes 2, 3.5
    // becomes 4 and 0.5 becomes 0, so a weak enough hit takes nothing.
    for (Case c : {Case{0.25f, 2}, Case{0.35f, 4}, Case{1.0f, 10}, Case{0.05f, 0}}) {
        int before = t->GetHealthSystem().GetHealth();
        t->Damage(P(), c.multiplier);
        EXPECT_EQ(before - t->GetHealthSystem().GetHealth(), c.lost) << "multiplier " << c.multiplier;
        EXPECT_FLOAT_EQ(t->GetHealthBar()->Bar()->GetTransform().LocalScale().x, t->GetHealthSystem().GetHealthNormalized());
    }
    while (t->IsAlive()) t->Damage(P(), 2.0f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(t->Owner().GetComponent<Engine::SpriteRenderer>()->sprite, GameAssets::i()->s_ShieldTransformerDestroyed);
    EXPECT_FALSE(t->GetHealthBar()->RootObject()->ActiveSelf());
    t->Damage(P(), 2.0f);
    // Goes straight to the health, past the transformer's own Damage, so both ways in are shown to
    // stay quiet after death.
    t->GetHealthSystem().Damage(1);
    EXPECT_EQ(destroyed, 1) << "a dead transformer reports nothing more";
}

// The session registers components once per engine set-up; the shot handler must still be there once.
TEST_F(Boss, ShotsDamageTransformersOnce) {
    RegisterGameComponents();
    auto* t = Find<ShieldFieldTransformer>("T1");
    PlayerShotTargets::Hit(P(), t->Owner(), 1.0f);
    // One handler takes 10 points at multiplier 1; a handler registered twice would take 20.
    EXPECT_EQ(t->GetHealthSystem().GetHealth(), ShieldFieldTransformer::HEALTH_MAX - 10);
}

TEST_F(Boss, AShieldFallsWithItsLastTransformer) {
    auto* t1 = Find<ShieldFieldTransformer>("T1");
    auto* t2 = Find<ShieldFieldTransformer>("T2");
    while (t1->IsAlive()) t1->Damage(P(), 1.0f);
    // The line leaves the scene only once a frame has run, so the lookups wait for one.
    Run(1);
    EXPECT_EQ(SceneObject::Find("L1"), nullptr) << "the first transformer's power line goes at once";
    EXPECT_NE(SceneObject::Find("L2"), nullptr);
    EXPECT_NE(SceneObject::Find("Shield"), nullptr);
    while (t2->IsAlive()) t2->Damage(P(), 1.0f);
    Run(1);
    EXPECT_EQ(SceneObject::Find("L2"), nullptr);
    EXPECT_EQ(SceneObject::Find("Shield"), nullptr);
}

TEST_F(Boss, AShieldNoticesTransformersDestroyedBeforeItsFirstFrame) {
    auto load = [](const char* name) { return Engine::ObjectTemplate::Load(name); };
    SceneObject* t = load("pfShieldTransformer")->Instantiate({-60, -60, 0});
    SceneObject* field = load("pfShieldField")->Instantiate({-60, -40, 0});
    ShieldField::ShieldFieldTransformerLink link;
    link.shieldFieldTransformer = t->GetComponent<ShieldFieldTransformer>();
    // Linked by hand before the field's first frame. The transformer is then destroyed in that
    // same gap, so its event goes out before the field has had a frame, and the field has to look
    // at the state of its transformers itself.
    field->GetComponent<ShieldField>()->shieldFieldTransformerLinkArray.push_back(link);
    auto* transformerComponent = t->GetComponent<ShieldFieldTransformer>();
    while (transformerComponent->IsAlive()) transformerComponent->Damage(P(), 1.0f);
    Run(3);
    EXPECT_EQ(SceneObject::Find("pfShieldField"), nullptr) << "the field checks on its first frame";
}

// Objects of the scene that carry a T, active or waiting in a pool.
template <typename T>
std::vector<SceneObject*> Carrying() {
    std::vector<SceneObject*> found;
    // Walks the world's whole object list because Find would miss the inactive, pooled objects.
    // Objects already marked for destruction are left out, as they are still listed but no longer
    // count.
    for (const auto& object : Engine::World::Current()->Objects())
        if (object->GetComponent<T>() != nullptr && !object->IsDestroyRequested()) found.push_back(object.get());
    return found;
}

// The fight's last stages drop a health pickup every few seconds as long as the fight lasts: a
// taken one waits for the next drop instead of a new one being built each time.
TEST_F(Boss, ATakenHealthPickupComesBackAsTheNextOne) {
    EnterArena();
    const std::vector<SceneObject*> before = Carrying<PickupHealth>();
    boss->SpawnHealthPickup();
    // A reference rather than a plain pointer, so the test can ask later whether the pickup still
    // exists.
    Engine::Ref<SceneObject> dropped;
    for (SceneObject* o : Carrying<PickupHealth>())
        if (std::find(before.begin(), before.end(), o) == before.end()) dropped = o;
    ASSERT_TRUE(dropped);
    // Health has to be below its maximum first; only then does a full bar afterwards show that the
    // pickup was taken.
    P().GetHealthSystem().Damage(50);
    const Engine::Vector3 at = dropped->GetTransform().Position();
    Teleport(at.x, at.y);
    Run(2);
    EXPECT_EQ(P().GetHealthSystem().GetHealth(), P().GetHealthSystem().GetHealthMax()) << "taken";
    ASSERT_TRUE(dropped) << "kept for the next drop";
    EXPECT_FALSE(dropped->ActiveSelf());
    Teleport(0, 0);
    Run(1);
    boss->SpawnHealthPickup();
    EXPECT_TRUE(dropped->ActiveSelf()) << "the next drop is the same pickup";
    // Two drops but one object more than before, so the second drop built nothing.
    EXPECT_EQ(Carrying<PickupHealth>().size(), before.size() + 1);
}

// A burst of hits in the fight shows popups readied when it started, rather than building them.
TEST_F(Boss, TheStartReadiesTheFightsDamagePopups) {
    EnterArena();
    const std::size_t readied = Carrying<DamagePopup>().size();
    EXPECT_GE(readied, static_cast<std::size_t>(DamagePopup::FIGHT_POPUPS));
    // No frame runs between the hits, so none of the 25 popups can time out and return to the pool
    // before they are counted.
    for (int i = 0; i < 25; ++i) P().Damage(&turret->Owner(), 0.1f);
    int shown = 0;
    for (SceneObject* o : Carrying<DamagePopup>()) shown += o->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 25);
    EXPECT_EQ(Carrying<DamagePopup>().size(), readied) << "no popup was built during the fight";
}

// Reuses the boss room and adds clean-up of the challenge setting, which does not belong to the
// scene: left set, it could carry over into a test that expects the default.
class Fall : public Boss {
protected:
    void TearDown() override {
        Engine::Settings::DeleteKey(PlayerFall::SETTING);
        Boss::TearDown();
    }
    PlayerFall& Faller() const { return *P().Owner().GetComponent<PlayerFall>(); }
};

TEST_F(Fall, ZeroHealthEndsNothingByDefault) {
    for (int i = 0; i < 20; ++i) P().GetHealthSystem().Damage(10);
    Run(2);
    EXPECT_FALSE(Faller().HasFallen());
    EXPECT_TRUE(P().Owner().GetComponent<PlayerMovementHandler>()->Enabled());
    EXPECT_FALSE(SceneObject::Find("/Canvas/FallOverlay"));
}

TEST_F(Fall, UnderTheChallengeSettingThePlayerFallsAndMayRestart) {
    // Set after the scene has loaded and still obeyed, so the setting has to be read when the
    // health runs out, not when the player is created.
    Engine::Settings::SetInt(PlayerFall::SETTING, 1);
    P().GetHealthSystem().Damage(1000);
    // Health reports its death on every hit at 0, so the fall must cope with a second report.
    P().GetHealthSystem().Damage(1000);
    EXPECT_TRUE(Faller().HasFallen());
    EXPECT_FALSE(P().Owner().GetComponent<PlayerMovementHandler>()->Enabled()) << "control ends";
    EXPECT_FALSE(P().Enabled());
    EXPECT_FALSE(P().GetTransform().Find("Body")->Owner().ActiveSelf()) << "the rig gives way to the flying body";
    EXPECT_TRUE(SceneObject::Find("pfEnemyFlyingBody"));
    ASSERT_TRUE(SceneObject::Find("/Canvas/FallOverlay"));
    Run(1);
    ASSERT_TRUE(session.Click("restartBtn"));
    // The test began in BattleRoom, so the restart goes to the level by its name and does not
    // reload whatever scene was active.
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "GameScene") << "the restart loads the level again";
}

}  // namespace
