/*
 * Alternates between walking after a target and throwing at it. In Normal, OnUpdate keeps the path
 * fresh until range and sight allow StartThrow, which stops the movement and plays the punch
 * animation. That animation calls back twice over: OnThrowHit releases the shuriken, and EndThrow
 * restores movement and the Normal state. Movement is therefore off exactly as long as this class
 * is in Attacking.
 */
#include "game/enemies/EnemyArcherLogic.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyPathfindingMovement.h"
#include "game/enemies/EnemyRayMasks.h"
#include "game/enemies/EnemyShuriken.h"
#include "game/enemies/IEnemyTargetable.h"
#include "game/player/Player.h"

using Engine::Vector3;

void EnemyArcherLogic::OnCreate() {
    enemyMain = EnemyMain::Of(Owner());
    characterBase = Owner().GetComponent<Character_Base>();
    state = State::Normal;
    aim.Attach(GetTransform());
}

void EnemyArcherLogic::OnStart() {
    if (enemyMain != nullptr) enemyMain->GetHealthSystem().SetHealthMax(HEALTH_MAX, true);
}

Vector3 EnemyArcherLogic::GetPosition() const { return GetTransform().Position(); }

void EnemyArcherLogic::OnUpdate() {
    if (enemyMain == nullptr || characterBase == nullptr || enemyMain->IsLeaving()) return;
    if (state == State::Attacking) {
        // A throw whose animation was replaced never reports its end: the archer takes up walking again.
        if (!characterBase->IsPlayingPunchAnimation()) EndThrow();
        return;
    }
    if (state != State::Normal) return;
    IEnemyTargetable* target = enemyMain->GetActiveTarget();
    if (target == nullptr) return;
    const Vector3 targetPosition = target->GetPosition();
    EnemyPathfindingMovement* movement = enemyMain->GetEnemyPathfindingMovement();
    if (movement != nullptr) movement->MoveToTimer(targetPosition);
    const Vector3 position = GetPosition();
    const float distance = Vector3::Distance(position, targetPosition);
    // The limit is exclusive: at exactly 80 units the archer keeps walking.
    if (distance >= THROW_RANGE) return;
    const Vector3 dir = (targetPosition - position).Normalized();
    // The ray reaches just as far as the target, and the first thing it meets must belong to a
    // Player. A wall in between or no hit at all means no throw this frame. The parent search also
    // accepts colliders on child objects of the player.
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(position.XY(), dir.XY(), distance, EnemyRayMasks::Sight());
    if (!hit || hit.collider->Owner().GetComponentInParent<Player>() == nullptr) return;
    StartThrow(targetPosition);
}

void EnemyArcherLogic::StartThrow(Vector3 targetPosition) {
    if (EnemyPathfindingMovement* movement = enemyMain->GetEnemyPathfindingMovement()) movement->Disable();
    // State and flag are set before the animation starts, because OnThrowHit and EndThrow ignore
    // calls outside Attacking.
    state = State::Attacking;
    thrownThisAttack = false;
    characterBase->PlayPunchAnimation((targetPosition - GetPosition()).Normalized(),
                                      [this](Vector3 hitPosition) { OnThrowHit(hitPosition); }, [this] { EndThrow(); }, 1.0f);
}

void EnemyArcherLogic::OnThrowHit(Vector3 hitPosition) {
    // One shuriken per throw, even when the animation carries a trigger for each hand.
    if (thrownThisAttack || state != State::Attacking || enemyMain->IsLeaving()) return;
    // The target is read again at release, so the shuriken flies from the hand to where the target
    // is now, not where it was when the throw began. If the target is gone, the flag stays unset
    // and a later trigger of the same animation may still throw.
    IEnemyTargetable* target = enemyMain->GetActiveTarget();
    if (target == nullptr) return;
    thrownThisAttack = true;
    ++throwCount;
    EnemyShuriken::Create(enemyMain->GetEnemy(), hitPosition, (target->GetPosition() - hitPosition).Normalized());
}

void EnemyArcherLogic::EndThrow() {
    // Both the animation's end and the check in OnUpdate can lead here; the state test lets only
    // the first of them re-enable movement.
    if (state != State::Attacking) return;
    if (EnemyPathfindingMovement* movement = enemyMain->GetEnemyPathfindingMovement()) movement->Enable();
    state = State::Normal;
}

const char* EnemyArcherLogic::StateName() const {
    switch (state) {
        case State::Normal: return "Normal";
        case State::Attacking: return "Attacking";
        case State::Busy: return "Busy";
    }
    return "?";
}
