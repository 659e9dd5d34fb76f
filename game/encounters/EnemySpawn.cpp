#include "game/encounters/EnemySpawn.h"

#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/effects/BorderMarkers.h"
#include "game/encounters/DissolveAnimate.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyPathfindingMovement.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/kit/FunctionTimer.h"

void EnemySpawn::OnCreate() {
    enemyMain = Owner().GetComponent<EnemyMain>();
    Owner().SetActive(false);
    SetRigStepped(false);
}

void EnemySpawn::OnDestroy() {
    if (deadSubscription != 0 && enemyMain) enemyMain->GetHealthSystem().OnDead.Unsubscribe(deadSubscription);
    deadSubscription = 0;
}

// The aiming rig is stepped by the object system, not by the scene, so hiding the object alone
// would leave it running.
void EnemySpawn::SetRigStepped(bool stepped) {
    if (auto* rig = Owner().GetComponent<CharacterAim_Base>()) rig->SetVObjectEnabled(stepped);
}

void EnemySpawn::Spawn() {
    if (spawned) return;
    spawned = true;
    Owner().SetActive(true);
    BorderMarkers::Mark(GetTransform().Position(), BorderMarkers::Kind::Spawn);
    SetRigStepped(true);
    GetTransform().SetParent(nullptr, true);

    Engine::Ref<EnemyPathfindingMovement> movement = Owner().GetComponent<EnemyPathfindingMovement>();
    Engine::Ref<EnemyTargeting> targeting = Owner().GetComponent<EnemyTargeting>();
    if (movement) movement->SetEnabled(false);
    if (targeting) targeting->SetEnabled(false);
    // The enemy may be killed or removed within the delay (the boss death kills fresh spawns).
    Engine::Ref<EnemySpawn> self = this;
    Quillfen::Utils::FunctionTimer::Create([self, movement, targeting] {
        if (!self || !self->IsAlive()) return;
        if (movement) movement->SetEnabled(true);
        if (targeting) targeting->SetEnabled(true);
    }, WAKE_DELAY);

    if (auto* dissolve = Owner().GetComponent<DissolveAnimate>()) dissolve->StartDissolve(DISSOLVE_START, DISSOLVE_SPEED);

    // From the reveal on, so that a kill before the enemy's first frame is reported too.
    if (enemyMain)
        deadSubscription = enemyMain->GetHealthSystem().OnDead.Subscribe([this](const void*, const Engine::EventArgs&) { ReportDead(); });
}

bool EnemySpawn::IsAlive() const {
    return enemyMain && !enemyMain->GetHealthSystem().IsDead() && !enemyMain->IsLeaving();
}

// The health raises its death on every hit at 0; the battle hears it once.
void EnemySpawn::ReportDead() {
    if (reportedDead) return;
    reportedDead = true;
    OnDead.Raise(this);
}
