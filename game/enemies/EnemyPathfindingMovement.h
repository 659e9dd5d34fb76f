#pragma once
// Walks an enemy along a straightened grid route at a fixed speed, keeping the rig's walking
// animation in step. Searches are spared: a request whose start node, target node, grid and the
// grid's walkability (its change count) are those of the last search reuses its route; an empty route makes the enemy stand and wait before asking
// again; without a grid the enemy stands.

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class EnemyMain;

namespace GridPathfindingSystem {
class GridPathfinding;
}  // namespace GridPathfindingSystem

class EnemyPathfindingMovement : public Engine::Component {
    ROLLFIRE_COMPONENT(EnemyPathfindingMovement)
public:
    static constexpr float SPEED = 30.0f;
    static constexpr float REACH_DISTANCE = 5.0f;
    static constexpr float PATHFINDING_INTERVAL = 0.1f;
    // After a search found no route, the next one waits this long (plus up to as much again at random,
    // so that a crowd does not search in the same frame).
    static constexpr float NO_ROUTE_WAIT = 0.5f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    // Plans a route now (or reuses the last one when nothing it depends on changed).
    void SetTargetPosition(Engine::Vector3 targetPosition);
    // SetTargetPosition only when the timer allows it.
    void MoveToTimer(Engine::Vector3 targetPosition);
    void StopMoving();
    // Switches the component off and stops the body; the route survives for Enable.
    void Disable();
    void Enable();

    const std::vector<Engine::Vector3>& GetPathVectorList() const { return pathVectorList; }
    bool HasRoute() const { return hasRoute; }
    int GetCurrentPathIndex() const { return currentPathIndex; }
    Engine::Vector3 GetMoveDir() const { return moveDir; }
    Engine::Vector3 GetLastMoveDir() const { return lastMoveDir; }
    Engine::Vector3 GetPosition() const;
    float GetPathfindingTimer() const { return pathfindingTimer; }
    // Searches actually run (requests that reused a route do not count).
    int GetSearchCount() const { return searchCount; }

private:
    struct SearchKey {
        const GridPathfindingSystem::GridPathfinding* grid = nullptr;
        int startX = 0, startY = 0, targetX = 0, targetY = 0;
        std::uint64_t walkability = 0;
        bool operator==(const SearchKey&) const = default;
    };
    static SearchKey KeyFor(const GridPathfindingSystem::GridPathfinding& grid, Engine::Vector3 start,
                            Engine::Vector3 target);
    void UseRoute(const std::vector<Engine::Vector3>& route);
    void DropRoute();

    EnemyMain* enemyMain = nullptr;
    std::vector<Engine::Vector3> pathVectorList;
    bool hasRoute = false;
    int currentPathIndex = 0;
    float pathfindingTimer = 0.0f;
    Engine::Vector3 moveDir;
    Engine::Vector3 lastMoveDir;

    bool hasLastSearch = false;
    SearchKey lastKey;
    std::vector<Engine::Vector3> lastRoute;
    int searchCount = 0;
};
