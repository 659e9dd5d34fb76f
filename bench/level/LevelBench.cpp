// The heaviest moment of "GameScene", headless: the boss fight's last stage. The level is loaded
// as the game loads it, its controls overlay dismissed with "continueBtn", the player put on the
// boss arena's start trigger (the battle starts through the trigger: the door shuts, the turret
// wakes, the first spawns come), both shield transformers and then the turret brought down through
// the player's hit (one stage per hit) until the last stage runs: its periodic and one-shot spawns
// up to six enemies hunting the player, the turret's aim and shots, the archers' arrows, the
// player's rifle held on the turret, blood on every hit. Nobody dies, so the fight stays the same:
// the player is healed before each frame, the turret held at a fifth of its health, the spawned
// enemies' health put out of reach when they appear. 15 s of warm-up (every one-shot spawn timer
// of the stage has fired), then 600 frames of 1/60 s timed one by one: CPU time per frame (logic,
// physics, mesh building, null renderer; median) and heap allocations per frame.

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/Figures.h"
#include "bench/support/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/encounters/BossBattle.h"
#include "game/encounters/ShieldFieldTransformer.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMain.h"
#include "game/player/Pickups.h"
#include "game/player/Player.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerSwapAimNormal.h"
#include "tests/support/AllocationCounter.h"

using Clock = std::chrono::steady_clock;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

constexpr int WARM_UP_FRAMES = 900;
constexpr int TIMED_FRAMES = 600;
// The turret's health is held here: below the last stage's threshold (25 %), far from 0.
constexpr float TURRET_HEALTH_KEPT = 0.2f;
// Where the player stands to fire at the turret: this far below it, in front of its bunker's mouth
// (the bunker opens downwards, to the arena).
constexpr float FIRING_DISTANCE = 60.0f;

bool Fail(const std::string& why) {
    Engine::Log::Error("bench_level: " + why);
    return false;
}

template <typename T>
T* LevelPart(const std::string& path) {
    SceneObject* level = SceneObject::Find("/Level");
    Engine::Transform* found = level != nullptr ? level->GetTransform().Find(path) : nullptr;
    return found != nullptr ? found->Owner().GetComponent<T>() : nullptr;
}

void Frames(Engine::Runtime& runtime, int count) {
    for (int i = 0; i < count; ++i) Bench::Frame(runtime);
}

void Teleport(Player& player, Vector3 to) {
    player.Owner().GetComponent<Engine::Rigidbody2D>()->SetPosition({to.x, to.y});
}

// Out of reach of the player's shots, so that the six stay and no new spawn is needed.
void HoldSpawns(const BossBattle& boss) {
    for (const Engine::Ref<Enemy>& enemy : boss.GetSpawnedEnemyList())
        if (enemy && !enemy->IsDead()) {
            HealthSystem& health = enemy->GetEnemyMain()->GetHealthSystem();
            if (health.GetHealthMax() < 1000000) health.SetHealthMax(1000000, true);
        }
}

void HoldTurret(Enemy& turret) {
    HealthSystem& health = turret.GetEnemyMain()->GetHealthSystem();
    const int kept = static_cast<int>(static_cast<float>(health.GetHealthMax()) * TURRET_HEALTH_KEPT);
    if (health.GetHealth() < kept) health.Heal(kept - health.GetHealth());
}

// Loads the level and plays it to the boss fight's last stage; false (logged) when a step fails.
bool ReachTheLastStage(Engine::Runtime& runtime, BossBattle*& boss, Enemy*& turret) {
    std::string error;
    if (!Engine::SceneManager::LoadSceneNow("GameScene", error)) return Fail(error);
    Frames(runtime, 2);
    if (!Bench::Click(runtime, "continueBtn")) return Fail("no continueBtn on the level's controls overlay");
    Frames(runtime, 30);
    Player* player = Player::Instance();
    boss = LevelPart<BossBattle>("Boss/Battle/Boss battle");
    SceneObject* trigger = SceneObject::Find("/Level");
    Engine::Transform* triggerAt = trigger != nullptr ? trigger->GetTransform().Find("Boss/Battle/Boss trigger") : nullptr;
    if (player == nullptr || boss == nullptr || triggerAt == nullptr || !boss->enemyTurret)
        return Fail("the level has no player, boss battle, boss trigger or turret");
    turret = boss->enemyTurret.Get();

    Teleport(*player, triggerAt->Position());
    for (int i = 0; i < 60 && !boss->IsStarted(); ++i) Bench::Frame(runtime);
    if (!boss->IsStarted()) return Fail("stepping on the boss trigger did not start the battle");

    for (const char* name : {"Boss/Battle/Transformer west", "Boss/Battle/Transformer east"}) {
        auto* transformer = LevelPart<ShieldFieldTransformer>(name);
        if (transformer == nullptr) return Fail(std::string("no ") + name);
        while (transformer->IsAlive()) {
            transformer->Damage(*player, 1.0f);
            Bench::Frame(runtime);
        }
    }
    for (int hits = 0; boss->GetStage() != BossBattle::Stage::_3; ++hits) {
        if (hits > 1000 || turret->IsDead()) return Fail("the turret's hits did not reach the last stage");
        turret->Damage(player, 1.0f);
        Bench::Frame(runtime);
    }

    // In front of the turret's bunker, rifle in hand, trigger held on the turret.
    Teleport(*player, turret->GetPosition() - Vector3{0.0f, FIRING_DISTANCE, 0.0f});
    player->SetCanUseRifle();
    player->SetWeapon(player->GetWeaponRifle());
    Engine::Input::SetPointerButton(0, true);
    return true;
}

// The stage's health pickups come every few seconds; the player takes each (it is put where the
// player stands, and the player's trigger takes it as on walking over it), as a player in the
// fight would, rather than leaving a growing pile on the floor.
void TakeHealthPickups(Engine::Runtime& runtime, Player& player) {
    for (const auto& object : runtime.GetWorld().Objects())
        if (object->ActiveInHierarchy() && object->GetComponent<PickupHealth>() != nullptr)
            object->GetTransform().SetPosition(player.GetPosition());
}

// Before a frame of the fight: nobody dies, and the player, as a player would, keeps the pointer on
// the turret, walks back to the firing place when pushed off it and takes the health pickups.
void BeforeFightFrame(Engine::Runtime& runtime, Player& player, BossBattle& boss, Enemy& turret, Vector3 firingPlace) {
    TakeHealthPickups(runtime, player);
    player.GetHealthSystem().Heal(Player::HEALTH_MAX);
    HoldTurret(turret);
    HoldSpawns(boss);
    const Vector3 at = turret.GetPosition();
    const Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
    Engine::Input::SetPointerPosition({screen.x, screen.y});
    const Vector3 back = firingPlace - player.GetPosition();
    const float off = back.Magnitude();
    Engine::Input::SetScriptedJoystick(off > 3.0f ? Engine::Vector2{back.x / off, back.y / off} : Engine::Vector2{0.0f, 0.0f});
}

}  // namespace

int main() {
    if (!Bench::Wanted("bench_level", {"level_heaviest_us_per_frame", "level_allocs_per_frame"})) return 0;
    Engine::Runtime runtime;
    if (!Bench::StartHeadlessGame(runtime)) return 1;
    Engine::Random::Shared().SetSeed(7);
    BossBattle* boss = nullptr;
    Enemy* turret = nullptr;
    if (!ReachTheLastStage(runtime, boss, turret)) return 1;
    Player& player = *Player::Instance();
    const Vector3 firingPlace = turret->GetPosition() - Vector3{0.0f, FIRING_DISTANCE, 0.0f};
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        Engine::Input::BeginFrame();
        BeforeFightFrame(runtime, player, *boss, *turret, firingPlace);
        runtime.Frame(Bench::FRAME);
    }

    // What the timed frames hold, to show that the fight is on: the player's shots (and those that
    // hit the turret) and the hits the player took.
    // The handlers capture one pointer: a handler is copied for each call, and a larger capture
    // would be a heap allocation of the benchmark's own in every shot.
    struct Seen {
        const SceneObject* turret;
        int shots = 0, turretHits = 0, hitsTaken = 0;
    } seen{&turret->Owner()};
    player.Owner().GetComponent<PlayerMain>()->GetPlayerSwapAimNormal()->OnShoot.Subscribe(
        [s = &seen](const void*, const CharacterAim_Base::OnShootEventArgs& e) {
            ++s->shots;
            s->turretHits += e.hitObject.Get() == s->turret ? 1 : 0;
        });
    player.GetHealthSystem().OnDamaged.Subscribe([s = &seen](const void*, const Engine::EventArgs&) { ++s->hitsTaken; });

    std::vector<double> samples;
    samples.reserve(TIMED_FRAMES);
    std::uint64_t allocations = 0;
    for (int i = 0; i < TIMED_FRAMES; ++i) {
        Engine::Input::BeginFrame();
        BeforeFightFrame(runtime, player, *boss, *turret, firingPlace);
        const std::uint64_t before = AllocationCounter::Count();
        auto start = Clock::now();
        runtime.Frame(Bench::FRAME);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        allocations += AllocationCounter::Count() - before;
    }
    if (boss->GetStage() != BossBattle::Stage::_3 || boss->IsBossDead() || boss->AliveSpawnCount() != BossBattle::MAX_ALIVE_SPAWNS) {
        Engine::Log::Error("bench_level: the fight did not hold (stage " + std::to_string(static_cast<int>(boss->GetStage())) +
                           ", " + std::to_string(boss->AliveSpawnCount()) + " spawns alive)");
        return 1;
    }
    std::printf("bench_level: %d enemies alive, %d shots of the player (%d on the turret), %d hits taken\n",
                static_cast<int>(Enemy::enemyList->size()), seen.shots, seen.turretHits, seen.hitsTaken);
    if (seen.turretHits == 0) {
        Engine::Log::Error("bench_level: the player's shots did not reach the turret");
        return 1;
    }
    Bench::RecordFigure("level_heaviest_us_per_frame", Bench::Median(samples), "us");
    Bench::RecordFigure("level_allocs_per_frame", static_cast<double>(allocations) / TIMED_FRAMES, "allocations");
    return 0;
}
