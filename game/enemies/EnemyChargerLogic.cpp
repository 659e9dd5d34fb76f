/*
 * Runs a cycle of walking, rushing and waiting. UpdateNormal counts down the delay and walks until
 * a charge is possible, then fixes a direction and switches to Charging. From there UpdateCharging
 * lets the speed decay and looks for the player each frame, while OnFixedUpdate turns direction
 * and speed into the body's velocity. EndCharge hands control back to the pathfinding movement,
 * which must stay disabled during the rush so that the two do not steer at once.
 */
#include "game/enemies/EnemyChargerLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyPathfindingMovement.h"
#include "game/enemies/EnemyRayMasks.h"
#include "game/enemies/IEnemyTargetable.h"
#include "game/kit/Sound_Manager.h"
#include "game/player/Player.h"
#include "game/settings/GameSettings.h"

using Engine::Vector3;

void EnemyChargerLogic::OnCreate() {
    enemyMain = EnemyMain::Of(Owner());
    characterBase = Owner().GetComponent<Character_Base>();
    state = State::Normal;
    aim.Attach(GetTransform());
}

void EnemyChargerLogic::OnStart() {
    if (enemyMain != nullptr) enemyMain->GetHealthSystem().SetHealthMax(HEALTH_MAX, true);
}

Vector3 EnemyChargerLogic::GetPosition() const { return GetTransform().Position(); }

void EnemyChargerLogic::OnUpdate() {
    if (enemyMain == nullptr || enemyMain->IsLeaving()) return;
    if (state == State::Normal) UpdateNormal();
    else if (state == State::Charging) UpdateCharging();
}

void EnemyChargerLogic::UpdateNormal() {
    // Counts down even without a target. A time scale of 2 stretches the 1.5 s delay to 3 s.
    chargeDelay -= Engine::Time::DeltaTime() / PlayerSettings::EnemyAimTimeScale();
    IEnemyTargetable* target = enemyMain->GetActiveTarget();
    if (target == nullptr) return;
    const Vector3 targetPosition = target->GetPosition();
    EnemyPathfindingMovement* movement = enemyMain->GetEnemyPathfindingMovement();
    // The delay is tested first, so the sight ray is cast only when a charge is due.
    if (chargeDelay > 0.0f || !CanChargeToTarget(targetPosition, target->GetSceneObject())) {
        if (movement != nullptr) movement->MoveToTimer(targetPosition);
        return;
    }
    // Fixed for the whole charge: the charger does not follow a target that steps aside.
    chargeDir = (targetPosition - GetPosition()).Normalized();
    SetAimTarget(targetPosition);
    ShowAim();
    chargeSpeed = CHARGE_SPEED;
    if (movement != nullptr) movement->Disable();
    if (characterBase != nullptr) characterBase->PlayDodgeAnimation(chargeDir);
    Sound_Manager::PlaySound(Sound_Manager::Sound::Dash_2, GetPosition());
    state = State::Charging;
}

// The larger scale axis and, for a box, half its longer side are used: a box of 4 by 6 at scale 2
// gives 6. A circle takes precedence over a box.
float EnemyChargerLogic::OwnReach() const {
    const Vector3 scale = GetTransform().LossyScale();
    const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (const auto* circle = Owner().GetComponent<Engine::CircleCollider2D>()) return circle->Radius() * s;
    if (const auto* box = Owner().GetComponent<Engine::BoxCollider2D>())
        return 0.5f * std::max(box->Size().x, box->Size().y) * s;
    return 0.0f;
}

void EnemyChargerLogic::UpdateCharging() {
    // Loses speed in proportion to itself, so it falls from 200 to 70 in about 1.05 s; an
    // unhindered rush covers roughly 130 units.
    chargeSpeed -= chargeSpeed * Engine::Time::DeltaTime();
    // Measured from the edge of the charger's own body: a ray of 3 from the centre would end inside
    // it, and the bodies touch before the player ever comes that close.
    Vector3 origin = GetPosition();
    if (const auto* collider = Owner().GetComponent<Engine::Collider2D>())
        origin = origin + Vector3{collider->Offset().x, collider->Offset().y, 0};
    Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast(origin.XY(), chargeDir.XY(), OwnReach() + HIT_REACH, EnemyRayMasks::PlayerOnly());
    if (hit) {
        if (Player* player = hit.collider->Owner().GetComponentInParent<Player>()) {
            player->Damage(&Owner(), DAMAGE_MULTIPLIER);
            player->Knockback(chargeDir, KNOCKBACK);
            // Below END_SPEED (60 against 70), so the test that follows ends the charge in this
            // same frame and one charge cannot hurt the player twice.
            chargeSpeed = HIT_SPEED;
        }
    }
    if (chargeSpeed < END_SPEED) EndCharge();
}

void EnemyChargerLogic::EndCharge() {
    state = State::Normal;
    if (EnemyPathfindingMovement* movement = enemyMain->GetEnemyPathfindingMovement()) movement->Enable();
    chargeDelay = CHARGE_DELAY;
    HideAim();
    // OnFixedUpdate stops writing the velocity once the state is Normal, so the remaining speed of
    // the rush has to be cleared here.
    if (Engine::Rigidbody2D* body = enemyMain->GetEnemyRigidbody2D()) body->SetVelocity({0, 0});
}

// Written anew at each physics step, so a collision that slows or deflects the body does not
// change the course of the charge.
void EnemyChargerLogic::OnFixedUpdate() {
    if (state != State::Charging || enemyMain == nullptr) return;
    if (Engine::Rigidbody2D* body = enemyMain->GetEnemyRigidbody2D())
        body->SetVelocity({chargeDir.x * chargeSpeed, chargeDir.y * chargeSpeed});
}

bool EnemyChargerLogic::CanChargeToTarget(Vector3 targetPosition, Engine::SceneObject* targetSceneObject) const {
    const Vector3 position = GetPosition();
    const float distance = Vector3::Distance(position, targetPosition);
    if (distance > CHARGE_RANGE) return false;
    const Vector3 dir = (targetPosition - position).Normalized();
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(position.XY(), dir.XY(), distance, EnemyRayMasks::ChargeSight());
    // An empty ray means nothing stands in the way and allows the charge, unlike the archer's
    // test, which demands a hit on the player.
    if (!hit) return true;
    Engine::SceneObject* hitObject = &hit.collider->Owner();
    // A collider on a child of the target counts as the target. Without a target object, whatever
    // the ray meets blocks the charge.
    return hitObject == targetSceneObject ||
           (targetSceneObject != nullptr && hitObject->GetTransform().IsChildOf(targetSceneObject->GetTransform()));
}

const char* EnemyChargerLogic::StateName() const {
    switch (state) {
        case State::Normal: return "Normal";
        case State::Charging: return "Charging";
        case State::Attacking: return "Attacking";
        case State::Busy: return "Busy";
    }
    return "?";
}
