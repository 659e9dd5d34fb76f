#include "game/enemies/EnemyPathfindingMovement.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/animation/rigs/ICharacterAnims.h"
#include "game/enemies/EnemyMain.h"
#include "game/pathfinding/GridPathfinding.h"

using Engine::Vector3;
using GridPathfindingSystem::GridPathfinding;

void EnemyPathfindingMovement::OnCreate() {
    enemyMain = EnemyMain::Of(Owner());
    // A level-sized route rarely has more points than this once straightened; reserving keeps
    // re-planning free of allocations.
    pathVectorList.reserve(64);
    lastRoute.reserve(64);
}

Vector3 EnemyPathfindingMovement::GetPosition() const { return GetTransform().Position(); }

EnemyPathfindingMovement::SearchKey EnemyPathfindingMovement::KeyFor(const GridPathfinding& grid, Vector3 start,
                                                                   Vector3 target) {
    // The search rounds both points to the nearest node the same way, and an unchanged count means
    // unchanged ground, so equal keys mean equal routes.
    const Vector3 origin = grid.GetWorldOffset();
    const float size = grid.GetNodeSize();
    auto node = [&](float v, float o) { return Engine::MathUtil::RoundToInt(std::clamp((v - o) / size, -1.0e6f, 1.0e6f)); };
    return {&grid,
            node(start.x, origin.x),
            node(start.y, origin.y),
            node(target.x, origin.x),
            node(target.y, origin.y),
            grid.GetWalkabilityChangeCount()};
}

void EnemyPathfindingMovement::UseRoute(const std::vector<Vector3>& route) {
    currentPathIndex = 0;
    pathVectorList.assign(route.begin(), route.end());
    // The first point is the node the enemy already stands on; a one-point route keeps it.
    if (pathVectorList.size() > 1) pathVectorList.erase(pathVectorList.begin());
    hasRoute = !pathVectorList.empty();
    if (!hasRoute) moveDir = Vector3{};
}

void EnemyPathfindingMovement::SetTargetPosition(Vector3 targetPosition) {
    pathfindingTimer = PATHFINDING_INTERVAL;
    GridPathfinding* grid = GridPathfinding::instance;
    if (grid == nullptr || grid->GetMapWidth() == 0 || grid->GetMapHeight() == 0) {
        // No grid yet: stand rather than walk on a route of another level.
        hasLastSearch = false;
        DropRoute();
        return;
    }
    const SearchKey key = KeyFor(*grid, GetPosition(), targetPosition);
    // An empty route is asked for again (after its wait): what blocked it may have opened.
    if (!(hasLastSearch && key == lastKey && !lastRoute.empty())) {
        grid->GetPathRouteWithShortcuts(GetPosition(), targetPosition, lastRoute);
        ++searchCount;
        hasLastSearch = true;
        lastKey = key;
    }
    UseRoute(lastRoute);
    if (lastRoute.empty()) pathfindingTimer = NO_ROUTE_WAIT + Engine::Random::Shared().Range(0.0f, NO_ROUTE_WAIT);
}

void EnemyPathfindingMovement::MoveToTimer(Vector3 targetPosition) {
    if (pathfindingTimer <= 0.0f) SetTargetPosition(targetPosition);
}

void EnemyPathfindingMovement::DropRoute() {
    pathVectorList.clear();
    hasRoute = false;
    currentPathIndex = 0;
    moveDir = Vector3{};
}

void EnemyPathfindingMovement::StopMoving() { DropRoute(); }

void EnemyPathfindingMovement::Disable() {
    SetEnabled(false);
    if (enemyMain != nullptr)
        if (Engine::Rigidbody2D* body = enemyMain->GetEnemyRigidbody2D()) body->SetVelocity({0, 0});
}

void EnemyPathfindingMovement::Enable() { SetEnabled(true); }

void EnemyPathfindingMovement::OnUpdate() {
    pathfindingTimer -= Engine::Time::DeltaTime();
    ICharacterAnims* anims = enemyMain != nullptr ? enemyMain->GetCharacterAnims() : nullptr;
    if (!hasRoute || currentPathIndex >= static_cast<int>(pathVectorList.size())) {
        // With no route the enemy stands: an empty route must not leave it gliding on.
        moveDir = Vector3{};
        if (anims != nullptr) anims->PlayIdleAnim();
        return;
    }
    const Vector3 position = GetPosition();
    const Vector3 point = pathVectorList[static_cast<std::size_t>(currentPathIndex)];
    if (Vector3::Distance(position, point) > REACH_DISTANCE) {
        moveDir = lastMoveDir = (point - position).Normalized();
        if (anims != nullptr) anims->PlayMoveAnim(moveDir);
        return;
    }
    ++currentPathIndex;
    if (currentPathIndex >= static_cast<int>(pathVectorList.size())) {
        DropRoute();
        if (anims != nullptr) anims->PlayIdleAnim();
    }
}

void EnemyPathfindingMovement::OnFixedUpdate() {
    if (enemyMain == nullptr) return;
    if (Engine::Rigidbody2D* body = enemyMain->GetEnemyRigidbody2D()) body->SetVelocity({moveDir.x * SPEED, moveDir.y * SPEED});
}
