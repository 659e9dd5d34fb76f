// Arena battles in a small room: waves by game time, the reveal of hidden enemies, the battle's end
// and re-end, and the arena door.

#include <vector>

#include "engine/core/Time.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/encounters/BattleSystem.h"
#include "game/encounters/DissolveAnimate.h"
#include "game/encounters/EnemySpawn.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyPathfindingMovement.h"
#include "game/enemies/EnemyTargeting.h"
#include "tests/scene/encounters/EncountersFixture.h"

using Engine::SceneObject;

namespace {

// Plays arena battles frame by frame and watches them from outside, through event counters, the
// enemies' active flags and the door. Set-up collects the four wave enemies while they are still
// hidden under the arena; a test then steps onto the trigger, lets game time run and kills by
// index. Some checks depend on no frame passing between two calls, others on the exact sum of the
// times run so far, so inserting a frame or a wait can change what a test proves. A shot enemy's
// object goes away, so its stored pointers are good only until the next frame.
class Battle : public EncounterScene {
protected:
    void SetUp() override {
        Open("BattleRoom");
        Continue();
        arena = Find<BattleSystem>("Arena");
        ASSERT_NE(arena, nullptr);
        arena->OnBattleStarted.Subscribe([this](const void*, const Engine::EventArgs&) { ++started; });
        arena->OnBattleEnded.Subscribe([this](const void*, const Engine::EventArgs&) { ++ended; });
        for (const char* path : {"Wave1/Archer1", "Wave1/Charger1", "Wave2/Gunman2", "Wave2/Charger2"}) {
            // The lookup goes through the arena's transform and happens before any reveal: the
            // enemies are still inactive, and a revealed one leaves its container, after which
            // this path no longer leads to it.
            Engine::Transform* t = arena->GetTransform().Find(path);
            ASSERT_NE(t, nullptr) << path;
            enemies.push_back(&t->Owner());
            hubs.push_back(t->Owner().GetComponent<EnemyMain>());
        }
    }

    // One frame on the arena's trigger: the battle starts in its physics step and reveals the first
    // wave (time 0) in its update.
    void Enter() {
        SceneObject* trigger = SceneObject::Find("/Arena/StartTrigger");
        ASSERT_NE(trigger, nullptr);
        Engine::Vector3 at = trigger->GetTransform().Position();
        Teleport(at.x, at.y);
        Run(1);
        // The player moves off only after the frame, because the physics step inside it has to
        // find the player on the trigger.
        Teleport(0, 0);
    }
    // A deadly shot at the i-th enemy, as the player's shots deal it.
    void Kill(int i) { hubs[static_cast<std::size_t>(i)]->Damage(Player::Instance(), 1000.0f); }
    // Another death report of the i-th enemy's health (it raises its death on every hit at 0).
    void HitDead(int i) { hubs[static_cast<std::size_t>(i)]->GetHealthSystem().Damage(1); }
    static bool Revealed(SceneObject* enemy) { return enemy->ActiveSelf(); }
    DoorAnims& Door() const { return *Find<DoorAnims>("ArenaDoor"); }

    BattleSystem* arena = nullptr;
    std::vector<SceneObject*> enemies;  // Archer1, Charger1 (wave 1), Gunman2, Charger2 (wave 2)
    // Runs parallel to enemies: the same index names the same enemy in both lists, and Kill and
    // HitDead rely on it.
    std::vector<EnemyMain*> hubs;
    int started = 0;
    int ended = 0;
};

TEST_F(Battle, HiddenEnemiesCostNothingUntilRevealed) {
    for (SceneObject* e : enemies) {
        EXPECT_FALSE(e->ActiveSelf()) << e->Name();
        for (const auto& c : e->Components()) EXPECT_FALSE(c->HasStarted()) << e->Name() << " " << c->TypeName();
    }
    // The rig is looked at separately, through its own disabled flag, because the components'
    // start flags checked above do not tell whether it is being stepped.
    auto* rig = enemies[2]->GetComponent<CharacterAim_Base>();
    ASSERT_NE(rig, nullptr) << "the gunman aims with a rig of the object system";
    EXPECT_TRUE(rig->GetVObject()->IsDisabled()) << "its rig is not stepped while hidden";
    Enter();
    Run(1);
    EXPECT_FALSE(Revealed(enemies[2])) << "wave 2 still hidden";
    EXPECT_TRUE(rig->GetVObject()->IsDisabled());
    EXPECT_TRUE(Revealed(enemies[0]));
    // The second wave is due 5 s after the start, so 5.1 s more carries the battle just past it.
    RunSeconds(5.1f);
    EXPECT_TRUE(Revealed(enemies[2]));
    EXPECT_FALSE(rig->GetVObject()->IsDisabled()) << "stepped from the reveal on";
}

TEST_F(Battle, WavesCountFromTheStartInGameTimeOnly) {
    EXPECT_EQ(arena->GetState(), BattleSystem::State::WaitingToSpawn);
    RunSeconds(2.0f);
    EXPECT_FALSE(Revealed(enemies[0])) << "nothing before the player enters";
    Enter();
    EXPECT_EQ(arena->GetState(), BattleSystem::State::Active);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(Door().IsOpen());
    EXPECT_EQ(Door().GetColor(), DoorAnims::ColorName::Red);
    Run(1);
    EXPECT_TRUE(Revealed(enemies[0]));
    EXPECT_TRUE(Revealed(enemies[1]));
    EXPECT_EQ(enemies[0]->GetTransform().Parent(), nullptr) << "revealed enemies leave their container";
    EXPECT_EQ(arena->WavesRevealed(), 1);

    // Ten seconds would cover the second wave's 5 s twice over if the waves counted real time.
    Engine::Time::SetTimeScale(0.0f);
    RunSeconds(10.0f);
    EXPECT_FALSE(Revealed(enemies[2])) << "paused: no wave counts down";
    Engine::Time::SetTimeScale(1.0f);
    // Measured from after the pause, with only two frames of battle before it: 4.8 s stays just
    // short of the wave's 5 s, and 0.3 s more passes it.
    float t0 = Engine::Time::GameTime();
    while (Engine::Time::GameTime() - t0 < 4.8f) Run(1);
    EXPECT_FALSE(Revealed(enemies[2]));
    RunSeconds(0.3f);
    EXPECT_TRUE(Revealed(enemies[2]));
    EXPECT_TRUE(Revealed(enemies[3]));
    EXPECT_EQ(arena->GetEnemySpawnList().size(), 4u);
    ASSERT_TRUE(StepOnto("/Arena/StartTrigger"));
    EXPECT_EQ(started, 1) << "the battle starts once";
}

TEST_F(Battle, RevealDissolvesInAndWakesAfterOneAndAHalfSeconds) {
    Enter();
    SceneObject* archer = enemies[0];
    auto* movement = archer->GetComponent<EnemyPathfindingMovement>();
    auto* targeting = archer->GetComponent<EnemyTargeting>();
    auto* dissolve = archer->GetComponent<DissolveAnimate>();
    ASSERT_NE(dissolve, nullptr);
    // The tolerance leaves room for the reveal frame's own progress: spread evenly over 2 s, one
    // frame at 60 a second takes off about 0.008.
    EXPECT_NEAR(dissolve->DissolveAmount(), 1.0f, 0.02f);
    ASSERT_NE(dissolve->GetMaterial(), nullptr);
    EXPECT_NEAR(dissolve->GetMaterial()->GetFloat(DissolveAnimate::PROPERTY), dissolve->DissolveAmount(), 1e-6f);
    // The loops below compare with this one start time, so their limits of 1.4 and 1.6 s close in
    // on the 1.5 s wake from both sides without adding up rounding.
    float t0 = Engine::Time::GameTime();  // the reveal frame
    while (Engine::Time::GameTime() - t0 < 1.4f) Run(1);
    EXPECT_FALSE(movement->Enabled());
    EXPECT_FALSE(targeting->Enabled());
    while (Engine::Time::GameTime() - t0 < 1.6f) Run(1);
    EXPECT_TRUE(movement->Enabled());
    EXPECT_TRUE(targeting->Enabled());
    while (Engine::Time::GameTime() - t0 < 2.05f) Run(1);
    // The amount may step past 0 in its last frame, hence at most 0 rather than equal to it.
    EXPECT_LE(dissolve->DissolveAmount(), 0.0f) << "fully drawn after 2 s";
}

// A kill before the revealed enemy's first frame (a shotgun hit in the reveal frame) still ends the
// battle.
TEST_F(Battle, EnemiesKilledAtOnceAfterTheRevealStillEndTheBattle) {
    Enter();
    ASSERT_TRUE(Revealed(enemies[0]));
    // Keeps the case honest: the enemy is active but has not had its first frame, so the arena
    // must hear of the death without relying on anything the enemy does at its start.
    ASSERT_FALSE(enemies[0]->GetComponent<Enemy>()->HasStarted());
    Kill(0);
    Kill(1);
    // No frame runs between the kills and this check, so the end is raised within the second
    // Damage call itself.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(arena->AliveCount(), 0);
    // Runs past the 1.5 s wake delay, so a wake that comes due for the dead enemies has had its
    // chance to disturb the count.
    RunSeconds(1.6f);
    EXPECT_EQ(ended, 1);
}

// An enemy whose health ran out within the wake delay stays asleep, even while its object is still
// there (its health emptied by anything but a shot, which would take the object away).
TEST_F(Battle, TheWakeTimerLeavesDeadEnemiesAlone) {
    Enter();
    Run(2);
    auto* targeting = enemies[1]->GetComponent<EnemyTargeting>();
    auto* movement = enemies[1]->GetComponent<EnemyPathfindingMovement>();
    hubs[1]->GetHealthSystem().Damage(1000);
    RunSeconds(1.6f);
    // Guards the checks below: if the object were gone, the component pointers taken earlier would
    // no longer be valid.
    ASSERT_EQ(SceneObject::Find("Charger1"), enemies[1]) << "still there";
    EXPECT_FALSE(targeting->Enabled());
    EXPECT_FALSE(movement->Enabled());
    EXPECT_TRUE(enemies[0]->GetComponent<EnemyTargeting>()->Enabled()) << "its living neighbour woke";
}

TEST_F(Battle, TheBattleEndsWheneverNoRevealedEnemyIsLeftAndEndsAgainAfterLaterWaves) {
    Enter();
    Run(1);
    Kill(0);
    EXPECT_EQ(ended, 0) << "one of the wave is alive";
    // Must stay in the same frame as the kill, while the hub still exists. If the arena counted
    // reports instead of enemies, this one would bring the living from 1 to 0 and end the battle
    // early.
    HitDead(0);
    EXPECT_EQ(ended, 0) << "a second death report of the same enemy changes nothing";
    Kill(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Door().GetColor(), DoorAnims::ColorName::Green);
    RunSeconds(1.4f);
    EXPECT_FALSE(Door().IsOpen()) << "opens 1.5 s after the end";
    RunSeconds(0.2f);
    EXPECT_TRUE(Door().IsOpen());
    EXPECT_EQ(arena->GetState(), BattleSystem::State::Active) << "later waves are still to come";

    // Adds up to about 5.1 s since the start (1.4 + 0.2 + 3.5 and two frames), just past the
    // second wave's time.
    RunSeconds(3.5f);
    ASSERT_TRUE(Revealed(enemies[2])) << "the second wave comes at its time";
    EXPECT_TRUE(Door().IsOpen()) << "the door stays open while the later wave fights";
    Kill(2);
    Kill(3);
    EXPECT_EQ(ended, 2);
    RunSeconds(1.6f);
    EXPECT_TRUE(Door().IsOpen());
}

TEST_F(Battle, AnArenaWithoutADoorRunsAndAnEmptyWaveEndsNothing) {
    auto* side = Find<BattleSystem>("SideArena");
    int sideEnded = 0;
    side->OnBattleEnded.Subscribe([&](const void*, const Engine::EventArgs&) { ++sideEnded; });
    ASSERT_TRUE(StepOnto("/SideArena/StartTrigger"));
    Teleport(0, 0);
    RunSeconds(0.5f);
    EXPECT_EQ(side->WavesRevealed(), 1);
    EXPECT_EQ(sideEnded, 0) << "the empty wave ends nothing by itself";
    // Brings the time to about 1.2 s, by which the side arena's next wave, a single enemy, has
    // come.
    RunSeconds(0.7f);
    ASSERT_EQ(side->GetEnemySpawnList().size(), 1u);
    side->GetEnemySpawnList()[0]->Owner().GetComponent<EnemyMain>()->GetHealthSystem().Damage(1000);
    EXPECT_EQ(sideEnded, 1);
    // Longer than the 1.5 s between a battle's end and its door opening, so a delayed door action
    // would have happened by now.
    RunSeconds(2.0f);
    EXPECT_TRUE(Door().IsOpen()) << "another arena's door is not touched";
}

}  // namespace
