#pragma once
// A pre-placed enemy kept hidden and inert (object inactive, aiming rig not stepped) until a battle
// reveals it: it then appears with a dissolve, leaves its wave container, and wakes its movement and
// targeting 1.5 s later. It reports its death once, from the moment it is revealed.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class EnemyMain;

class EnemySpawn : public Engine::Component {
    ROLLFIRE_COMPONENT(EnemySpawn)
public:
    static constexpr float WAKE_DELAY = 1.5f;
    static constexpr float DISSOLVE_START = 1.0f;
    static constexpr float DISSOLVE_SPEED = -0.5f;

    // Sender: this EnemySpawn.
    Engine::Event<> OnDead;

    void OnCreate() override;
    void OnDestroy() override;

    void Spawn();
    bool IsAlive() const;
    bool IsSpawned() const { return spawned; }

private:
    void SetRigStepped(bool stepped);
    void ReportDead();

    Engine::Ref<EnemyMain> enemyMain;
    Engine::SubscriptionId deadSubscription = 0;
    bool spawned = false;
    bool reportedDead = false;
};
