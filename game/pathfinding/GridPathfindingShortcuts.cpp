// Route straightening: drops path nodes where a straight line between two kept nodes is clear.

#include "engine/core/MathUtil.h"
#include "engine/core/Vector2.h"
#include "game/pathfinding/GridPathfinding.h"

namespace GridPathfindingSystem {

bool GridPathfinding::IsValidShortcut(int startX, int startY, int endX, int endY) const {
    const int weight = mapNodes[startX][startY]->weight;
    auto passable = [&](int x, int y) {
        const int w = mapNodes[x][y]->weight;
        return w != WALL_WEIGHT && w == weight;
    };
    const Engine::Vector2 start(static_cast<float>(startX), static_cast<float>(startY));
    const Engine::Vector2 step =
        Engine::Vector2(static_cast<float>(endX - startX), static_cast<float>(endY - startY)).Normalized();
    int px = startX;
    int py = startY;
    for (Engine::Vector2 p = start + step;; p += step) {
        const int cx = Engine::MathUtil::RoundToInt(p.x);
        const int cy = Engine::MathUtil::RoundToInt(p.y);
        // A march that left the grid has passed its end and can never reach it.
        if (!Contains(cx, cy)) return false;
        // A diagonal move between nodes passes their shared corner: both nodes beside it must be
        // free, or the line squeezes between two wall corners (or clips one) where a walker snags.
        if (cx != px && cy != py && (!passable(px, cy) || !passable(cx, py))) return false;
        if (cx == endX && cy == endY) return true;
        if (!passable(cx, cy)) return false;
        px = cx;
        py = cy;
    }
}

void GridPathfinding::ApplyShortcuts(std::vector<PathNode*>& pathNodeList) const {
    // The same removals as erasing list[anchor + 1] while the anchor sees past it, done in one
    // pass: list[0, kept) is settled and the anchor is its last node; list[next, size) is still to come.
    std::vector<PathNode*>& list = pathNodeList;
    const std::size_t size = list.size();
    if (size < 4) return;
    std::size_t kept = 2;
    std::size_t next = 2;
    while (size - next >= 2) {
        const PathNode* anchor = list[kept - 1];
        while (IsValidShortcut(anchor->xPos, anchor->yPos, list[next + 1]->xPos, list[next + 1]->yPos)) {
            ++next;  // drops the node between the anchor and the tested one
            if (size - next <= 2) break;
        }
        if (size - next < 2) break;  // the anchor would move past the end
        list[kept++] = list[next++];
        list[kept++] = list[next++];
    }
    while (next < size) list[kept++] = list[next++];
    list.resize(kept);
}

}  // namespace GridPathfindingSystem
