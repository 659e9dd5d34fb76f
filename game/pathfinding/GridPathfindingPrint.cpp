// Debug drawing of the grid.

#include "engine/scene/ObjectTemplate.h"
#include "game/pathfinding/GridPathfinding.h"

namespace GridPathfindingSystem {

// Walks the map column by column and instantiates one template per node, with the node's own
// GetWorldVector as the position. Each cell below widthMax and heightMax must hold a node, since
// the pointer is used without a null test.
void GridPathfinding::PrintMap(const Engine::ObjectTemplate& walkable, const Engine::ObjectTemplate& unwalkable) const {
    for (int x = 0; x < widthMax; ++x) {
        for (int y = 0; y < heightMax; ++y) {
            const PathNode* node = mapNodes[x][y];
            (node->IsWalkable() ? walkable : unwalkable).Instantiate(node->GetWorldVector(worldOrigin, nodeSize));
        }
    }
}

// Passes indices alone and does not touch mapNodes, so it depends on the two bounds only.
void GridPathfinding::PrintMap(const std::function<void(int x, int y)>& print) const {
    for (int x = 0; x < widthMax; ++x)
        for (int y = 0; y < heightMax; ++y) print(x, y);
}

void GridPathfinding::PrintMap(const std::function<void(int x, int y, Engine::Vector3 worldPoint)>& print) const {
    for (int x = 0; x < widthMax; ++x)
        for (int y = 0; y < heightMax; ++y) print(x, y, mapNodes[x][y]->GetWorldVector(worldOrigin, nodeSize));
}

// Exactly one of the two callbacks runs per cell, chosen by the node's walkable state at that
// moment.
void GridPathfinding::PrintMap(const std::function<void(int x, int y)>& printWalkable,
                               const std::function<void(int x, int y)>& printUnwalkable) const {
    for (int x = 0; x < widthMax; ++x) {
        for (int y = 0; y < heightMax; ++y) {
            if (mapNodes[x][y]->IsWalkable()) printWalkable(x, y);
            else printUnwalkable(x, y);
        }
    }
}

// Built on the overload with two callbacks: both lambdas create the same sprite and differ only in
// colour, green for walkable and red for the rest.
void GridPathfinding::PrintMap(
    const std::function<void(Engine::Vector3 position, Engine::Vector3 size, Engine::Color colour)>& createSprite) const {
    const Engine::Vector3 size(2.0f, 2.0f, 0.0f);
    auto worldPoint = [this](int x, int y) { return mapNodes[x][y]->GetWorldVector(worldOrigin, nodeSize); };
    PrintMap([&](int x, int y) { createSprite(worldPoint(x, y), size, Engine::Color::Green()); },
             [&](int x, int y) { createSprite(worldPoint(x, y), size, Engine::Color::Red()); });
}

}  // namespace GridPathfindingSystem
