// The search half of GridPathfinding: A* over the node links and the entry points built on it.
//
// BlockSearch runs almost every search. A search it gives up on (links that leave the layout of the
// grid's first node block, a wall at either end, or fValues too far apart for its open list) runs
// again here over the nodes themselves with BinaryTree as the open list. Both expand the nodes in
// BinaryTree's order, so every route is the same.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "game/pathfinding/GridPathfinding.h"
#include "game/pathfinding/WrappingInt.h"

namespace GridPathfindingSystem {

// Makes the marks of earlier searches stale without a walk over the grid: a node counts as touched
// only while its record carries the current stamp.
std::uint32_t GridPathfinding::NextStamp() {
    if (++searchStamp == 0) {
        // After the counter wraps, an old record could equal a new small stamp and pass for
        // touched. Clearing the records to 0 and restarting at 1 keeps 0 free to mean untouched.
        for (auto& block : nodeBlocks) block->ResetStamps();
        searchStamp = 1;
    }
    return searchStamp;
}

// Tries the search on the first node block and returns Refused when the caller has to use
// RunSearch instead. Compile comes before the view is used, so the steps match the present links
// and weights.
GridPathfinding::SearchResult GridPathfinding::RunBlockSearch(PathNode* start, PathNode* target) {
    NodeBlock& block = *nodeBlocks.front();
    block.Compile();
    const NodeBlock::View main = block.GetView();
    const int startIndex = main.IndexOf(start);
    const int targetIndex = main.IndexOf(target);
    // IndexOf gives -1 for a node of another block, and the block search can only address nodes by
    // index.
    if (startIndex < 0 || targetIndex < 0) return SearchResult::Refused;
    for (;;) {
        // Each attempt takes a fresh stamp, so records written by an abandoned attempt count as
        // untouched in the next one.
        const BlockSearch::Query query{startIndex, targetIndex, targetX, targetY, NextStamp(),
                                       movementCost, MAX_EXPANSIONS, bucketCount};
        const BlockSearch::Outcome outcome = blockSearch.Run(main, query);
        if (outcome == BlockSearch::Outcome::Found || outcome == BlockSearch::Outcome::NotFound) {
            lastExpansionCount = blockSearch.Expansions();
            openListCount = blockSearch.OpenCount();
            foundTarget = outcome == BlockSearch::Outcome::Found;
            return foundTarget ? SearchResult::Found : SearchResult::NotFound;
        }
        // A usable span means the open list was too narrow, so the bucket count doubles until it
        // exceeds the span and the search restarts. With 64 buckets and a span of 64 it grows to
        // 128. The larger count is kept for later searches.
        const int span = blockSearch.RefusedSpan();
        if (outcome == BlockSearch::Outcome::Unsupported || span == 0 || span >= OpenBuckets::MAX_BUCKETS)
            return SearchResult::Refused;
        while (bucketCount <= span) bucketCount *= 2;
    }
}

// Prepares a node on its first touch in a search. It leaves gValue and fValue alone, so the caller
// must set them before they are read. The estimate is the Manhattan distance: from (2, 3) to a
// target at (5, 1) it is 3 + 2 = 5. targetX and targetY must already be set.
void GridPathfinding::ResetNode(PathNode* node, NodeSlot slot) {
    slot.cost.searchStamp = searchStamp;
    node->parent = nullptr;
    node->isOnOpenList = false;
    node->isOnClosedList = false;
    node->hValue = std::abs(slot.links.x - targetX) + std::abs(slot.links.y - targetY);
}

void GridPathfinding::BeginSearch(PathNode* start, PathNode* target) {
    NextStamp();
    foundTarget = false;
    openListCount = 1;  // the start counts as open but never enters the open list
    // The target is reset here because DetermineNodeValues accepts it before its stamp check and
    // so would not reset it.
    ResetNode(target, target->Slot());
    ResetNode(start, start->Slot());
    start->gValue = 0;
}

// Offers one neighbour to the search. Leaving a node with gValue 10 and weight 3 at a movementCost
// of 1 gives the neighbour 14. A new node is queued, an open one is queued again only if the new
// cost is strictly lower, and a closed one is left as it is.
void GridPathfinding::DetermineNodeValues(PathNode* current, PathNode* testing, PathNode* target) {
    if (testing == target) {
        // Accepted whatever its weight and state.
        testing->parent = current;
        foundTarget = true;
        return;
    }
    // This comes after the target test, so a wall can still be reached as the target, and a start
    // that is a wall can reach only a target it links to directly.
    if (current->weight == WALL_WEIGHT || testing->weight == WALL_WEIGHT) return;
    const NodeSlot slot = testing->Slot();
    if (slot.cost.searchStamp != searchStamp) ResetNode(testing, slot);  // first touch in this search
    else if (testing->isOnClosedList) return;
    // The weight of the node being left is paid.
    const int g = WrappingAdd(WrappingAdd(current->gValue, current->weight), movementCost);
    if (!testing->isOnOpenList) {
        testing->parent = current;
        testing->gValue = g;
        testing->CalculateFValue();
        binaryTree.AddNode(testing);
        ++openListCount;
        testing->isOnOpenList = true;
    } else if (g < testing->gValue) {
        testing->parent = current;
        testing->gValue = g;
        binaryTree.RemoveNode(testing);  // found through the old fValue
        testing->CalculateFValue();
        binaryTree.AddNode(testing);
    }
}

// Expands one node and returns the next to expand, or null when the target was found or the tree
// is empty. The order north, east, south, west matches the step bits of NodeBlock; changing it
// could change which of several equal routes wins.
PathNode* GridPathfinding::FindTarget(PathNode* current, PathNode* target) {
    if (current->moveNorth && current->north != nullptr) DetermineNodeValues(current, current->north, target);
    if (current->moveEast && current->east != nullptr) DetermineNodeValues(current, current->east, target);
    if (current->moveSouth && current->south != nullptr) DetermineNodeValues(current, current->south, target);
    if (current->moveWest && current->west != nullptr) DetermineNodeValues(current, current->west, target);
    if (foundTarget) return nullptr;  // a found target leaves the current node open
    // The start node is never in the open list.
    if (current->isOnOpenList) binaryTree.RemoveNode(current);
    current->isOnClosedList = true;
    current->isOnOpenList = false;
    // For the start this takes back the 1 that BeginSearch counted, so the count then matches the
    // nodes in the tree.
    --openListCount;
    return binaryTree.GetSmallest();
}

// The general search over the node objects. The start is expanded directly; later nodes come from
// the tree, and each is taken out of it when its own expansion ends.
GridPathfinding::SearchResult GridPathfinding::RunSearch(PathNode* start, PathNode* target) {
    BeginSearch(start, target);
    binaryTree.Clear();
    PathNode* current = start;
    int expansions = 0;
    do {
        PathNode* next = FindTarget(current, target);
        ++expansions;
        // The target test comes first in the result too: a target found on the last permitted
        // expansion still returns Found.
        if (foundTarget || expansions == MAX_EXPANSIONS) break;
        current = next;
    } while (openListCount > 0 && current != nullptr);
    lastExpansionCount = expansions;
    return foundTarget ? SearchResult::Found : SearchResult::NotFound;
}

// Follows parents from the target back to the start, whose parent is null, then reverses the list.
// parentOf hides whether the parents lie in the nodes or in the block's records.
template <typename ParentOf>
void GridPathfinding::CollectPath(PathNode* target, ParentOf parentOf, std::vector<PathNode*>& path) {
    PathNode* node = target;
    path.push_back(node);
    for (PathNode* parent = parentOf(node); parent != nullptr; parent = parentOf(node)) {
        // A node that is its own parent would keep this loop running forever. The nodes gathered
        // so far are kept.
        if (parent == node) {
            Engine::Log::Error("parent == child");
            break;
        }
        node = parent;
        path.push_back(node);
    }
    std::reverse(path.begin(), path.end());
}

// All searches for a path end up here. The result includes both ends; it is empty when an end lies
// outside the grid or no route was found.
void GridPathfinding::FindPathInto(int startX, int startY, int endX, int endY, std::vector<PathNode*>& path) {
    path.clear();
    if (!Contains(startX, startY) || !Contains(endX, endY)) return;
    PathNode* start = mapNodes[startX][startY];
    PathNode* target = mapNodes[endX][endY];
    // Set before any search starts, because the estimates of both searches are measured from these
    // members.
    targetX = endX;
    targetY = endY;
    if (start == target) {
        // No search runs, but the stamp, the flags and the counters are still renewed so they do
        // not describe the previous search.
        BeginSearch(start, target);
        lastExpansionCount = 0;
        path.push_back(start);
        return;
    }

    SearchResult result = RunBlockSearch(start, target);
    // Remembers which search answered, since that decides where the parents are read from.
    const bool inBlock = result != SearchResult::Refused;
    if (!inBlock) result = RunSearch(start, target);

    if (lastExpansionCount == MAX_EXPANSIONS) Engine::Log::Warning("iteration overload");
    if (result != SearchResult::Found) return;
    if (!inBlock) return CollectPath(target, [](PathNode* node) -> PathNode* { return node->parent; }, path);
    // Straight from the block's records, without a visit to each node object.
    const NodeBlock::View main = nodeBlocks.front()->GetView();
    CollectPath(target, [&](PathNode* node) { return main.costs[main.IndexOf(node)].parent; }, path);
}

std::vector<PathNode*> GridPathfinding::findPath(int startX, int startY, int endX, int endY) {
    // One walk into a reused buffer, then one allocation of the exact size.
    FindPathInto(startX, startY, endX, endY, pathScratch);
    return std::vector<PathNode*>(pathScratch.begin(), pathScratch.end());
}

// Overwrites pathScratch, as findPath does; the returned vector is a separate copy that later
// searches do not change.
std::vector<PathNode*> GridPathfinding::GetPath(Engine::Vector3 start, Engine::Vector3 end) {
    GetPathInto(start, end, pathScratch);
    return std::vector<PathNode*>(pathScratch.begin(), pathScratch.end());
}

// Both world points are rounded to node indices and then moved to the closest valid position, so
// the route may begin and end at other nodes than the ones given.
void GridPathfinding::GetPathInto(Engine::Vector3 start, Engine::Vector3 end, std::vector<PathNode*>& path) {
    int startX;
    int startY;
    int endX;
    int endY;
    ConvertVectorPositionRounded(start, startX, startY);
    ConvertVectorPositionRounded(end, endX, endY);
    MapPos from = GetClosestValidPos(startX, startY);
    MapPos to = GetClosestValidPos(endX, endY);
    FindPathInto(from.x, from.y, to.x, to.y, path);
}

PathRoute GridPathfinding::GetPathRoute(Engine::Vector3 start, Engine::Vector3 end) {
    return PathRoute(GetPath(start, end), worldOrigin, nodeSize, std::nullopt);
}

PathRoute GridPathfinding::GetPathRouteWithShortcuts(Engine::Vector3 start, Engine::Vector3 end) {
    std::vector<PathNode*> path = GetPath(start, end);
    ApplyShortcuts(path);
    return PathRoute(std::move(path), worldOrigin, nodeSize, std::nullopt);
}

// Fills the caller's vector with world points and builds no PathRoute. When there is no route,
// routePoints ends up empty.
void GridPathfinding::GetPathRouteWithShortcuts(Engine::Vector3 start, Engine::Vector3 end,
                                                std::vector<Engine::Vector3>& routePoints) {
    GetPathInto(start, end, pathScratch);
    ApplyShortcuts(pathScratch);
    routePoints.clear();
    for (const PathNode* node : pathScratch) routePoints.push_back(node->GetWorldVector(worldOrigin, nodeSize));
}

// Only the start is moved to a valid position; the final position is taken as given. No value
// means an end was outside the grid or a wall and nothing was searched, while an empty path means
// the search ran without reaching the target.
std::optional<std::vector<PathNode*>> GridPathfinding::GetFindPath(MapPos startPos, MapPos finalPos) {
    MapPos start = GetClosestValidPos(startPos.x, startPos.y);
    if (!Contains(start.x, start.y) || !Contains(finalPos.x, finalPos.y)) return std::nullopt;
    if (IsWall(start.x, start.y) || IsWall(finalPos.x, finalPos.y)) return std::nullopt;
    return findPath(start.x, start.y, finalPos.x, finalPos.y);
}

std::optional<std::vector<PathNode*>> GridPathfinding::GetFindPathClosest(MapPos startPos,
                                                                          const std::vector<MapPos>& allFinalPos) {
    // Path lengths of 0, 7, 5 and 5 in turn select the empty path, then 7, then the first 5; a tie
    // keeps the earlier one.
    std::optional<std::vector<PathNode*>> closest;
    for (const MapPos& finalPos : allFinalPos) {
        std::optional<std::vector<PathNode*>> path = GetFindPath(startPos, finalPos);
        if (!path) continue;
        // An empty path means the target cannot be reached: it loses to every real path.
        bool better = !closest || (closest->empty() ? !path->empty() : !path->empty() && path->size() < closest->size());
        if (better) closest = std::move(path);
    }
    return closest;
}

bool GridPathfinding::FindPath(int startX, int startY, MapPos finalPos, const OnPathCallback& callback) {
    return FindPath(startX, startY, std::vector<MapPos>{finalPos}, callback);
}

// Searches once per final position and hands the shortest route to the callback, once, before
// returning true. With no route at all the callback is not run.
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
        // The repeated node counts in the comparison below: a 5 node route becomes 6 and loses to
        // a plain route of 5.
        if (!finalPos.straightToOffset) path.push_back(path.back());
        if (bestFinal == nullptr || path.size() < best.size()) {
            best = std::move(path);
            // Points into the caller's list, which stays unchanged during the loop, so the address
            // holds until the callback.
            bestFinal = &finalPos;
        }
    }
    if (bestFinal == nullptr) return false;
    callback(best, *bestFinal);
    return true;
}

}  // namespace GridPathfindingSystem
