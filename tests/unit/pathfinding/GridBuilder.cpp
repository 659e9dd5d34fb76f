/*
 * Builds a grid with cell size 1 from drawn rows, and flattens a node path into coordinate pairs
 * that a test can compare directly.
 */
#include "tests/unit/pathfinding/GridBuilder.h"

namespace GridPathfindingSystem {

std::unique_ptr<GridPathfinding> GridFromRows(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(rows[0].size());
    auto grid = std::make_unique<GridPathfinding>(width, height, 1.0f, Engine::Vector3());
    for (int row = 0; row < height; ++row) {
        // Text runs downwards while y runs upwards, so the row is flipped: with 3 rows, row 0
        // lands on y 2 and row 2 on y 0.
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            if (c == '#') grid->SetWalkable(x, y, false);
            else if (c >= '1' && c <= '9') grid->SetWeight(x, y, (c - '0') * 10);
        }
    }
    return grid;
}

std::vector<std::pair<int, int>> Coordinates(const std::vector<PathNode*>& path) {
    std::vector<std::pair<int, int>> result;
    for (const PathNode* node : path) result.emplace_back(node->xPos, node->yPos);
    return result;
}

}  // namespace GridPathfindingSystem
