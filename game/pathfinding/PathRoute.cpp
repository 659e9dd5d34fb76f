/*
 * Builds a route either from ready world points or by working the points out from the nodes.
 */
#include "game/pathfinding/PathRoute.h"

#include <utility>

#include "game/pathfinding/PathNode.h"

namespace GridPathfindingSystem {

PathRoute::PathRoute(std::vector<PathNode*> _pathNodeList, std::vector<Engine::Vector3> _pathVectorList,
                     std::optional<MapPos> _finalPos)
    : pathNodeList(std::move(_pathNodeList)), pathVectorList(std::move(_pathVectorList)), finalPos(std::move(_finalPos)) {}

PathRoute::PathRoute(std::vector<PathNode*> _pathNodeList, Engine::Vector3 worldOrigin, float nodeSize,
                     std::optional<MapPos> _finalPos)
    : pathNodeList(std::move(_pathNodeList)), finalPos(std::move(_finalPos)) {
    // Points are pushed in node order, so both lists match index by index here; AddVector later
    // lengthens only the points. Every node pointer must be non-null.
    pathVectorList.reserve(pathNodeList.size());
    for (const PathNode* node : pathNodeList) pathVectorList.push_back(node->GetWorldVector(worldOrigin, nodeSize));
}

}  // namespace GridPathfindingSystem
