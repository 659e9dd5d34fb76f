// Wall marking through the physics engine's point test.

#include "engine/physics/Physics2D.h"
#include "game/pathfinding/GridPathfinding.h"

namespace GridPathfindingSystem {

void GridPathfinding::RaycastWalkable(int unWalkableLayerMask) {
    // A ray of zero direction and length is a point test: it hits the collider containing the node.
    for (int x = 0; x < widthMax; ++x) {
        for (int y = 0; y < heightMax; ++y) {
            const Engine::Vector3 point = mapNodes[x][y]->GetWorldVector(worldOrigin, nodeSize);
            if (Engine::Physics2D::Raycast(point.XY(), Engine::Vector2::Zero(), 0.0f, unWalkableLayerMask).collider != nullptr)
                mapNodes[x][y]->SetWalkable(false);
        }
    }
}

}  // namespace GridPathfindingSystem
