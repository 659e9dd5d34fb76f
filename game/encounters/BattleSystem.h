#pragma once
// An arena battle: the player's first entry into the arena's trigger closes the door (red) and
// starts the wave clocks; each wave reveals its hidden enemies when its time has come; whenever no
// revealed enemy is left alive the door turns green and opens 1.5 s later (again after later waves).

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "game/encounters/CaptureOnTriggerEnter2D.h"
#include "game/encounters/DoorAnims.h"
#include "game/encounters/EnemySpawn.h"

class BattleSystem : public Engine::Component {
    ROLLFIRE_COMPONENT(BattleSystem)
public:
    enum class State { WaitingToSpawn = 0, Active = 1, BattleOver = 2 };
    static constexpr float DOOR_OPEN_DELAY = 1.5f;
    // The child used as the start trigger when none is set.
    static constexpr const char* START_TRIGGER_NAME = "StartTrigger";

    struct Wave {
        Engine::Ref<Engine::SceneObject> enemySpawnContainer;
        std::vector<Engine::Ref<EnemySpawn>> enemySpawnArray;
        float time = 0.0f;
        bool alreadySpawned = false;
    };

    // Sender: this battle.
    Engine::Event<> OnBattleStarted;
    Engine::Event<> OnBattleEnded;

    std::vector<Wave> waveArray;
    Engine::Ref<CaptureOnTriggerEnter2D> startBattleTrigger;
    Engine::Ref<DoorAnims> doorAnims;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void WriteReport(nlohmann::json& out) const override;

    State GetState() const { return state; }
    const std::vector<Engine::Ref<EnemySpawn>>& GetEnemySpawnList() const { return enemySpawnList; }
    int WavesRevealed() const;
    int AliveCount() const;
    // Every wave revealed and beaten (or the battle was restored as over).
    bool IsOver() const;
    // A checkpoint's battle that was over: no start, no waves (their hidden enemies go), door open.
    void RestoreOver();

private:
    void StartBattle();
    void RevealWave(Wave& wave);
    void TestBattleOver();
    void EndBattle();

    struct MemberSubscription {
        Engine::Ref<EnemySpawn> member;
        Engine::SubscriptionId id;
    };

    State state = State::WaitingToSpawn;
    std::vector<Engine::Ref<EnemySpawn>> enemySpawnList;
    std::vector<MemberSubscription> memberSubscriptions;
    Engine::SubscriptionId triggerSubscription = 0;
};

template <>
struct Engine::FieldCodec<BattleSystem::Wave> {
    static void Read(const Json& v, BattleSystem::Wave& out, LoadContext& ctx);
};
