// The search half of GridPathfinding: A* over the node links and the entry points built on it.
//
// The open list is OpenBuckets, which hands out nodes in the same order as BinaryTree; a search whose
// fValues do not fit its window (wide or negative weights) is run again with a wider window or with
// BinaryTree itself. Both run the same search code below, so every route is the one BinaryTree gives.

#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "game/pathfinding/GridPathfinding.h"
#include "game/pathfinding/WrappingInt.h"

namespace GridPathfindingSystem {
namespace {

struct TreeOpenList {
    BinaryTree& tree;
    bool AddNode(PathNode* node) {
        tree.AddNode(node);
        return true;
    }
    void RemoveNode(PathNode* node) { tree.RemoveNode(node); }
    PathNode* GetSmallest() { return tree.GetSmallest(); }
};

}  // namespace

void GridPathfinding::ResetNode(PathNode* node, NodeSlot& slot) {
    slot.searchStamp = searchStamp;
    slot.state = 0;
    node->parent = nullptr;
    node->isOnOpenList = false;
    node->isOnClosedList = false;
    node->hValue = std::abs(slot.x - targetX) + std::abs(slot.y - targetY);
}

void GridPathfinding::BeginSearch(PathNode* start, PathNode* target) {
    if (++searchStamp == 0) {
        for (auto& block : nodeBlocks) block->ResetStamps();
        searchStamp = 1;
    }
    foundTarget = false;
    openListCount = 1;  // the start counts as open but never enters the open list
    const NodeBlock::View main = nodeBlocks.front()->GetView();
    ResetNode(target, SlotOf(main, target));
    NodeSlot& startSlot = SlotOf(main, start);
    ResetNode(start, startSlot);
    startSlot.gValue = 0;
    start->gValue = 0;
}

NodeSlot& GridPathfinding::SlotOfOtherBlock(PathNode* node) {
    for (const auto& block : nodeBlocks) {
        const NodeBlock::View view = block->GetView();
        if (view.Holds(node)) return view.SlotOf(node);
    }
    return node->ownSlot;  // a node linked in from outside the grid
}

template <class OpenList>
inline bool GridPathfinding::DetermineNodeValues(OpenList& openList, NodeBlock::View main, PathNode* current,
                                                 const NodeSlot& currentSlot, PathNode* testing, PathNode* target) {
    if (testing == target) {
        // Accepted whatever its weight and state.
        testing->parent = current;
        foundTarget = true;
        return true;
    }
    if (currentSlot.weight == WALL_WEIGHT) return true;
    NodeSlot& slot = SlotOf(main, testing);
    if (slot.weight == WALL_WEIGHT) return true;
    if (slot.searchStamp != searchStamp) ResetNode(testing, slot);  // first touch in this search
    else if (slot.state & NodeSlot::CLOSED) return true;
    // The weight of the node being left is paid.
    const int g = WrappingAdd(WrappingAdd(currentSlot.gValue, currentSlot.weight), movementCost);
    if (!(slot.state & NodeSlot::OPEN)) {
        // Its neighbour links are read when it is expanded; fetch them meanwhile.
        __builtin_prefetch(&testing->north);
        testing->parent = current;
        slot.gValue = g;
        testing->gValue = g;
        testing->CalculateFValue();
        if (!openList.AddNode(testing)) return false;
        ++openListCount;
        slot.state |= NodeSlot::OPEN;
        testing->isOnOpenList = true;
    } else if (g < slot.gValue) {
        testing->parent = current;
        slot.gValue = g;
        testing->gValue = g;
        openList.RemoveNode(testing);  // found through the old fValue
        testing->CalculateFValue();
        if (!openList.AddNode(testing)) return false;
    }
    return true;
}

template <class OpenList>
PathNode* GridPathfinding::FindTarget(OpenList& openList, NodeBlock::View main, PathNode* current, PathNode* target,
                                      bool& refused) {
    NodeSlot& slot = SlotOf(main, current);
    refused = (current->moveNorth && current->north != nullptr &&
               !DetermineNodeValues(openList, main, current, slot, current->north, target)) ||
              (current->moveEast && current->east != nullptr &&
               !DetermineNodeValues(openList, main, current, slot, current->east, target)) ||
              (current->moveSouth && current->south != nullptr &&
               !DetermineNodeValues(openList, main, current, slot, current->south, target)) ||
              (current->moveWest && current->west != nullptr &&
               !DetermineNodeValues(openList, main, current, slot, current->west, target));
    if (refused || foundTarget) return nullptr;  // a found target leaves the current node open
    // The start node is never in the open list.
    if (slot.state & NodeSlot::OPEN) openList.RemoveNode(current);
    slot.state = NodeSlot::CLOSED;
    current->isOnClosedList = true;
    current->isOnOpenList = false;
    --openListCount;
    return openList.GetSmallest();
}

template <class OpenList>
GridPathfinding::SearchResult GridPathfinding::RunSearch(OpenList& openList, PathNode* start, PathNode* target) {
    const NodeBlock::View main = nodeBlocks.front()->GetView();
    PathNode* current = start;
    int expansions = 0;
    bool refused = false;
    do {
        PathNode* next = FindTarget(openList, main, current, target, refused);
        ++expansions;
        if (refused) break;
        if (foundTarget || expansions == MAX_EXPANSIONS) break;
        current = next;
    } while (openListCount > 0 && current != nullptr);
    lastExpansionCount = expansions;
    if (refused) return SearchResult::Refused;
    return foundTarget ? SearchResult::Found : SearchResult::NotFound;
}

std::vector<PathNode*> GridPathfinding::CollectPath(PathNode* target) {
    // One walk into a reused buffer, then one allocation of the exact size.
    pathScratch.clear();
    PathNode* node = target;
    pathScratch.push_back(node);
    while (node->parent != nullptr) {
        if (node->parent == node) {
            Engine::Log::Error("parent == child");
            break;
        }
        node = node->parent;
        pathScratch.push_back(node);
    }
    return std::vector<PathNode*>(pathScratch.rbegin(), pathScratch.rend());
}

std::vector<PathNode*> GridPathfinding::findPath(int startX, int startY, int endX, int endY) {
    if (!Contains(startX, startY) || !Contains(endX, endY)) return {};
    PathNode* start = mapNodes[startX][startY];
    PathNode* target = mapNodes[endX][endY];
    targetX = endX;
    targetY = endY;
    BeginSearch(start, target);
    if (start == target) {
        lastExpansionCount = 0;
        return {start};
    }

    SearchResult result;
    for (;;) {
        openBuckets.Reset(bucketCount, start->hValue);
        result = RunSearch(openBuckets, start, target);
        if (result != SearchResult::Refused) break;
        const int span = openBuckets.RefusedSpan();
        BeginSearch(start, target);
        if (span == 0 || span >= OpenBuckets::MAX_BUCKETS) {
            binaryTree.Clear();
            TreeOpenList tree{binaryTree};
            result = RunSearch(tree, start, target);
            break;
        }
        while (bucketCount <= span) bucketCount *= 2;
    }

    if (lastExpansionCount == MAX_EXPANSIONS) Engine::Log::Warning("iteration overload");
    if (result != SearchResult::Found) return {};
    return CollectPath(target);
}

std::vector<PathNode*> GridPathfinding::GetPath(Engine::Vector3 start, Engine::Vector3 end) {
    int startX;
    int startY;
    int endX;
    int endY;
    ConvertVectorPositionRounded(start, startX, startY);
    ConvertVectorPositionRounded(end, endX, endY);
    MapPos from = GetClosestValidPos(startX, startY);
    MapPos to = GetClosestValidPos(endX, endY);
    return findPath(from.x, from.y, to.x, to.y);
}

PathRoute GridPathfinding::GetPathRoute(Engine::Vector3 start, Engine::Vector3 end) {
    return PathRoute(GetPath(start, end), worldOrigin, nodeSize, std::nullopt);
}

PathRoute GridPathfinding::GetPathRouteWithShortcuts(Engine::Vector3 start, Engine::Vector3 end) {
    std::vector<PathNode*> path = GetPath(start, end);
    ApplyShortcuts(path);
    return PathRoute(std::move(path), worldOrigin, nodeSize, std::nullopt);
}

std::optional<std::vector<PathNode*>> GridPathfinding::GetFindPath(MapPos startPos, MapPos finalPos) {
    MapPos start = GetClosestValidPos(startPos.x, startPos.y);
    if (!Contains(start.x, start.y) || !Contains(finalPos.x, finalPos.y)) return std::nullopt;
    if (IsWall(start.x, start.y) || IsWall(finalPos.x, finalPos.y)) return std::nullopt;
    return findPath(start.x, start.y, finalPos.x, finalPos.y);
}

std::optional<std::vector<PathNode*>> GridPathfinding::GetFindPathClosest(MapPos startPos,
                                                                          const std::vector<MapPos>& allFinalPos) {
    std::optional<std::vector<PathNode*>> closest;
    for (const MapPos& finalPos : allFinalPos) {
        std::optional<std::vector<PathNode*>> path = GetFindPath(startPos, finalPos);
        if (path && (!closest || path->size() < closest->size())) closest = std::move(path);
    }
    return closest;
}

bool GridPathfinding::FindPath(int startX, int startY, MapPos finalPos, const OnPathCallback& callback) {
    return FindPath(startX, startY, std::vector<MapPos>{finalPos}, callback);
}

bool GridPathfinding::FindPath(int startX, int startY, const std::vector<MapPos>& finalPositions,
                               const OnPathCallback& callback) {
    MapPos start = GetClosestValidPos(startX, startY);
    // Only the chosen route reaches the caller, so the others are not turned into routes.
    std::vector<PathNode*> best;
    const MapPos* bestFinal = nullptr;
    for (const MapPos& finalPos : finalPositions) {
        std::optional<std::vector<PathNode*>> found = GetFindPath(start, finalPos);
        if (!found || found->empty()) continue;
        std::vector<PathNode*>& path = *found;
        if (!finalPos.straightToOffset) path.push_back(path.back());
        if (bestFinal == nullptr || path.size() < best.size()) {
            best = std::move(path);
            bestFinal = &finalPos;
        }
    }
    if (bestFinal == nullptr) return false;
    callback(best, *bestFinal);
    return true;
}

}  // namespace GridPathfindingSystem
