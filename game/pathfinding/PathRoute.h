#pragma once
// A found route as movers use it: the nodes from start to target and their world points.

#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/pathfinding/MapPos.h"

namespace GridPathfindingSystem {

class PathNode;

class PathRoute {
public:
    std::vector<PathNode*> pathNodeList;
    std::vector<Engine::Vector3> pathVectorList;
    // The target asked for, with its offset fields; none for routes built from world points.
    std::optional<MapPos> finalPos;

    PathRoute(std::vector<PathNode*> _pathNodeList, std::vector<Engine::Vector3> _pathVectorList,
              std::optional<MapPos> _finalPos);
    // One world point per node: worldOrigin + (xPos, yPos) * nodeSize.
    PathRoute(std::vector<PathNode*> _pathNodeList, Engine::Vector3 worldOrigin, float nodeSize,
              std::optional<MapPos> _finalPos);

    void AddVector(Engine::Vector3 vector) { pathVectorList.push_back(vector); }
};

}  // namespace GridPathfindingSystem
