/*
 * Runs a door-locked fight in timed waves. The start trigger leads to StartBattle, after which
 * OnUpdate counts down all wave clocks together and RevealWave wakes the members and listens for
 * their deaths. Each death, and each reveal that had members, leads to TestBattleOver, which ends
 * the fight when nobody revealed is alive. EndBattle leaves the state Active so that later waves
 * still come, and it can therefore run more than once; only RestoreOver sets BattleOver.
 */
#include "game/encounters/BattleSystem.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/effects/DamagePopup.h"
#include "game/encounters/RecordCodec.h"
#include "game/kit/FunctionTimer.h"

void BattleSystem::OnStart() {
    // A trigger set in the scene data wins over the child. With neither, the battle stays in
    // WaitingToSpawn.
    if (!startBattleTrigger)
        if (Engine::Transform* child = GetTransform().Find(START_TRIGGER_NAME))
            startBattleTrigger = child->Owner().GetComponent<CaptureOnTriggerEnter2D>();
    if (!startBattleTrigger) return;
    triggerSubscription = startBattleTrigger->OnPlayerTriggerEnter2D.Subscribe([this](const void*, const Engine::EventArgs&) {
        // Unsubscribing first makes the start happen once. Id 0 stands for no subscription, which
        // OnDestroy and RestoreOver check.
        startBattleTrigger->OnPlayerTriggerEnter2D.Unsubscribe(triggerSubscription);
        triggerSubscription = 0;
        StartBattle();
    });
}

// The callbacks hold a plain this, so they must be removed from the trigger and from members that
// outlive the battle. Members already gone are skipped.
void BattleSystem::OnDestroy() {
    if (triggerSubscription != 0 && startBattleTrigger) startBattleTrigger->OnPlayerTriggerEnter2D.Unsubscribe(triggerSubscription);
    triggerSubscription = 0;
    for (const MemberSubscription& s : memberSubscriptions)
        if (s.member) s.member->OnDead.Unsubscribe(s.id);
    memberSubscriptions.clear();
}

void BattleSystem::StartBattle() {
    state = State::Active;
    DamagePopup::Ready(DamagePopup::FIGHT_POPUPS, GetTransform().Position());
    if (doorAnims) {
        doorAnims->SetColor(DoorAnims::ColorName::Red);
        doorAnims->CloseDoor();
    }
    // Raised last, so listeners find the battle Active and the door already told to close.
    OnBattleStarted.Raise(this);
}

void BattleSystem::OnUpdate() {
    if (state != State::Active) return;
    float dt = Engine::Time::DeltaTime();
    for (Wave& wave : waveArray) {
        if (wave.alreadySpawned) continue;
        // Each time counts from the start of the battle, not from the wave before: times 0 and 10
        // reveal one wave on the first active update and the other about 10 s in.
        wave.time -= dt;
        if (wave.time <= 0.0f) {
            // Set before the reveal, because RevealWave can end the battle at once and listeners
            // that ask IsOver then must find this wave counted.
            wave.alreadySpawned = true;
            RevealWave(wave);
        }
    }
}

void BattleSystem::RevealWave(Wave& wave) {
    // Collected first: revealing takes each member out of its container.
    std::vector<Engine::Ref<EnemySpawn>> members;
    if (wave.enemySpawnContainer)
        for (Engine::Transform* child : wave.enemySpawnContainer->GetTransform().Children())
            if (auto* spawn = child->Owner().GetComponent<EnemySpawn>()) members.push_back(spawn);
    // These are added to the container's members without a duplicate check, so an enemy listed in
    // both places is subscribed, spawned and counted twice.
    for (const Engine::Ref<EnemySpawn>& spawn : wave.enemySpawnArray)
        if (spawn) members.push_back(spawn);
    for (const Engine::Ref<EnemySpawn>& member : members) {
        // Checked again, since spawning an earlier member may have destroyed this one.
        if (!member) continue;
        // Subscribed and listed before Spawn, so a death during the reveal is already noticed and
        // counted.
        Engine::SubscriptionId id = member->OnDead.Subscribe([this](const void*, const Engine::EventArgs&) { TestBattleOver(); });
        memberSubscriptions.push_back({member, id});
        enemySpawnList.push_back(member);
        member->Spawn();
    }
    // Members that died before their reveal have no death left to report.
    if (!members.empty()) TestBattleOver();
}

void BattleSystem::TestBattleOver() {
    if (AliveCount() > 0) return;
    EndBattle();
}

void BattleSystem::EndBattle() {
    if (doorAnims) {
        doorAnims->SetColor(DoorAnims::ColorName::Green);
        // The timer holds its own handle to the door instead of this, so it works after the battle
        // is destroyed and does nothing if the door is gone.
        Engine::Ref<DoorAnims> door = doorAnims;
        Quillfen::Utils::FunctionTimer::Create([door] {
            if (door) door->OpenDoor();
        }, DOOR_OPEN_DELAY);
    }
    // Does not wait for the door, which opens DOOR_OPEN_DELAY later.
    OnBattleEnded.Raise(this);
}

bool BattleSystem::IsOver() const {
    if (state == State::BattleOver) return true;
    // With two of three waves revealed and nobody alive the door opens, yet this is false until
    // the third wave is revealed and dead too.
    return state == State::Active && WavesRevealed() == static_cast<int>(waveArray.size()) && AliveCount() == 0;
}

// Removes the subscription made in OnStart, so it belongs after that call. It raises no events and
// opens the door without the delay.
void BattleSystem::RestoreOver() {
    if (triggerSubscription != 0 && startBattleTrigger) startBattleTrigger->OnPlayerTriggerEnter2D.Unsubscribe(triggerSubscription);
    triggerSubscription = 0;
    for (Wave& wave : waveArray) {
        // Marks the wave as revealed so that WavesRevealed reports the full count.
        wave.alreadySpawned = true;
        if (wave.enemySpawnContainer)
            for (Engine::Transform* child : wave.enemySpawnContainer->GetTransform().Children())
                if (child->Owner().GetComponent<EnemySpawn>() != nullptr) Engine::World::Current()->Destroy(&child->Owner());
        for (const Engine::Ref<EnemySpawn>& spawn : wave.enemySpawnArray)
            if (spawn) Engine::World::Current()->Destroy(&spawn->Owner());
    }
    state = State::BattleOver;
    if (doorAnims) {
        doorAnims->SetColor(DoorAnims::ColorName::Green);
        doorAnims->OpenDoor();
    }
}

int BattleSystem::WavesRevealed() const {
    int n = 0;
    for (const Wave& wave : waveArray) n += wave.alreadySpawned ? 1 : 0;
    return n;
}

// A member whose object is gone counts as dead.
int BattleSystem::AliveCount() const {
    int n = 0;
    for (const Engine::Ref<EnemySpawn>& member : enemySpawnList) n += member && member->IsAlive() ? 1 : 0;
    return n;
}

void BattleSystem::WriteReport(nlohmann::json& out) const {
    // Indexed by the enum's value, so the names must keep the order of State.
    static const char* const STATES[] = {"WaitingToSpawn", "Active", "BattleOver"};
    out["state"] = STATES[static_cast<int>(state)];
    out["wavesRevealed"] = WavesRevealed();
    out["waves"] = waveArray.size();
    out["alive"] = AliveCount();
}

// Missing keys leave the defaults in place: a wave without a time has 0 and is revealed on the
// first active update.
void Engine::FieldCodec<BattleSystem::Wave>::Read(const Json& v, BattleSystem::Wave& out, LoadContext& ctx) {
    RecordCodec::Object(v, ctx, {"enemySpawnContainer", "enemySpawnArray", "time", "alreadySpawned"});
    if (v.contains("enemySpawnContainer")) FieldCodec<Ref<SceneObject>>::Read(v["enemySpawnContainer"], out.enemySpawnContainer, ctx);
    if (v.contains("enemySpawnArray")) FieldCodec<std::vector<Ref<EnemySpawn>>>::Read(v["enemySpawnArray"], out.enemySpawnArray, ctx);
    if (v.contains("time")) {
        FieldCodec<float>::Read(v["time"], out.time, ctx);
        // A NaN time would never compare as <= 0 and positive infinity would never run down, so
        // such a wave would not come.
        if (!std::isfinite(out.time)) ctx.Fail("a wave's time must be a finite number of seconds");
    }
    if (v.contains("alreadySpawned")) FieldCodec<bool>::Read(v["alreadySpawned"], out.alreadySpawned, ctx);
}
