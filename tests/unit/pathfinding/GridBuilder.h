#pragma once
// Grids drawn as text for the tests: one string per row, top row first ('#' wall, '.' free, a digit
// d weight d * 10). Also reaches the grid's private conversions.

#include <memory>
#include <string>
#include <vector>

#include "game/pathfinding/GridPathfinding.h"

namespace GridPathfindingSystem {

// Rows top (highest y) first, all of the same length.
std::unique_ptr<GridPathfinding> GridFromRows(const std::vector<std::string>& rows);

// (x, y) pairs of a node list, for readable failures.
std::vector<std::pair<int, int>> Coordinates(const std::vector<PathNode*>& path);

class GridPathfindingProbe {
public:
    static std::pair<int, int> Convert(const GridPathfinding& grid, Engine::Vector3 position) {
        int x;
        int y;
        grid.ConvertVectorPosition(position, x, y);
        return {x, y};
    }
    static std::pair<int, int> ConvertValidate(const GridPathfinding& grid, Engine::Vector3 position) {
        int x;
        int y;
        grid.ConvertVectorPositionValidate(position, x, y);
        return {x, y};
    }
    static MapPos ClosestValidPos(const GridPathfinding& grid, int x, int y) { return grid.GetClosestValidPos(x, y); }
};

}  // namespace GridPathfindingSystem
