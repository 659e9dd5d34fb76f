/*
 * Searches a grid for a path and then straightens it. findPath resets the nodes and calls
 * FindTarget repeatedly; that offers up to four neighbours to DetermineNodeValues, closes the
 * current node and returns the tree's smallest as the next one. Costs, parents and open or closed
 * flags live in the grid's nodes, so a new search overwrites the results of the last.
 * ApplyShortcuts is a separate step that changes only the list it is given.
 */
#include "tests/unit/pathfinding/literal/LiteralPathfinding.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Vector2.h"
#include "game/pathfinding/WrappingInt.h"

namespace PathfindingLiteral {

using GridPathfindingSystem::WrappingAdd;

// The estimate counts steps, while each step costs at least 10, so the cost so far weighs far
// more: one step from the start with three to go gives 10 + 3 = 13. gValue is not reset, because
// it is written when a node is opened.
void LiteralSearch::CalculateAllHeuristics(int endX, int endY) {
    for (int x = 0; x < grid.GetMapWidth(); ++x) {
        for (int y = 0; y < grid.GetMapHeight(); ++y) {
            PathNode* node = grid.GetNode(x, y);
            node->parent = nullptr;
            node->hValue = std::abs(x - endX) + std::abs(y - endY);
            node->isOnOpenList = false;
            node->isOnClosedList = false;
        }
    }
}

void LiteralSearch::AddToOpenList(PathNode* node) {
    binaryTree->AddNode(node);
    openListCount++;
    node->isOnOpenList = true;
}

// The start node arrives here without having been added to the tree, so RemoveNode must accept a
// node it does not hold.
void LiteralSearch::RemoveFromOpenList(PathNode* node) {
    binaryTree->RemoveNode(node);
    openListCount--;
    node->isOnOpenList = false;
}

void LiteralSearch::DetermineNodeValues(PathNode* currentNode, PathNode* testing, PathNode* targetNode) {
    // Comes before the wall and closed checks, so a wall can be a target, and a wall start can
    // still reach a target right beside it. The target gets a parent but no cost.
    if (testing == targetNode) {
        targetNode->parent = currentNode;
        foundTarget = true;
        return;
    }
    if (currentNode->weight == GridPathfinding::WALL_WEIGHT) return;
    if (testing->weight == GridPathfinding::WALL_WEIGHT) return;
    if (testing->isOnClosedList) return;
    // The weight paid is that of the node being left. Leaving a node of weight 50 that was reached
    // at cost 10 gives 10 + 50 + 10 = 70.
    int gCost = WrappingAdd(WrappingAdd(currentNode->gValue, currentNode->weight), 10);
    if (!testing->isOnOpenList) {
        testing->parent = currentNode;
        testing->gValue = gCost;
        testing->CalculateFValue();
        AddToOpenList(testing);
        return;
    }
    // On equal cost the first parent stays, so the order in which neighbours are visited shapes
    // the path.
    if (gCost < testing->gValue) {
        testing->parent = currentNode;
        testing->gValue = gCost;
        // The node leaves the tree while its old fValue still stands and returns with the new one,
        // so its value never changes inside the tree. It remains open, hence no change to
        // openListCount.
        binaryTree->RemoveNode(testing);
        testing->CalculateFValue();
        binaryTree->AddNode(testing);
    }
}

PathNode* LiteralSearch::FindTarget(PathNode* currentNode, PathNode* targetNode) {
    if (currentNode->moveNorth && currentNode->north != nullptr) DetermineNodeValues(currentNode, currentNode->north, targetNode);
    if (currentNode->moveEast && currentNode->east != nullptr) DetermineNodeValues(currentNode, currentNode->east, targetNode);
    if (currentNode->moveSouth && currentNode->south != nullptr) DetermineNodeValues(currentNode, currentNode->south, targetNode);
    if (currentNode->moveWest && currentNode->west != nullptr) DetermineNodeValues(currentNode, currentNode->west, targetNode);
    // Returning here leaves the node that found the target open and unclosed. The remaining
    // directions have already been handled by then.
    if (foundTarget) return nullptr;
    currentNode->isOnClosedList = true;
    RemoveFromOpenList(currentNode);
    return binaryTree->GetSmallest();
}

std::vector<PathNode*> LiteralSearch::findPath(int startX, int startY, int endX, int endY) {
    std::vector<PathNode*> result;
    CalculateAllHeuristics(endX, endY);
    foundTarget = false;
    binaryTree = std::make_unique<BinaryTree>();
    // Counts the start, which is not in the tree; its removal in FindTarget balances this.
    openListCount = 1;
    PathNode* startNode = grid.GetNode(startX, startY);
    PathNode* targetNode = grid.GetNode(endX, endY);
    startNode->gValue = 0;
    expansions = 0;
    if (startNode == targetNode) {
        result.push_back(startNode);
        return result;
    }
    PathNode* currentNode = startNode;
    do {
        PathNode* nextNode = FindTarget(currentNode, targetNode);
        expansions++;
        // Tested before the cap, so a target found on the very last allowed expansion still yields
        // a path, along with the warning below.
        if (foundTarget) break;
        if (expansions == GridPathfinding::MAX_EXPANSIONS) break;
        currentNode = nextNode;
        // A start linked to itself is counted open twice, so the count can outlive the tree; there is
        // nothing left to expand then.
    } while (openListCount > 0 && currentNode != nullptr);
    if (expansions == GridPathfinding::MAX_EXPANSIONS) Engine::Log::Warning("iteration overload");
    if (foundTarget) {
        PathNode* node = targetNode;
        result.push_back(node);
        while (node->parent != nullptr) {
            // Without this check a node that is its own parent would keep the loop running
            // forever.
            if (node->parent == node) {
                Engine::Log::Error("parent == child");
                break;
            }
            node = node->parent;
            result.push_back(node);
        }
        std::reverse(result.begin(), result.end());
    }
    return result;
}

// Walks the line in steps of length one and rounds each position to a node. From (1, 0) to (3, 1)
// it visits (1.89, 0.45), which is node (2, 0), then (2.79, 0.89), which is (3, 1). That last move
// is diagonal, so (2, 1) and (3, 0) must be passable too.
bool LiteralSearch::IsValidShortcut(int startX, int startY, int endX, int endY) const {
    int startWeight = grid.GetNode(startX, startY)->weight;
    auto passable = [&](int x, int y) {
        const PathNode* node = grid.GetNode(x, y);
        return node != nullptr && node->weight != GridPathfinding::WALL_WEIGHT && node->weight == startWeight;
    };
    Engine::Vector2 direction = Engine::Vector2(float(endX - startX), float(endY - startY)).Normalized();
    Engine::Vector2 position = Engine::Vector2(float(startX), float(startY)) + direction;
    int previousX = startX;
    int previousY = startY;
    while (true) {
        int x = Engine::MathUtil::RoundToInt(position.x);
        int y = Engine::MathUtil::RoundToInt(position.y);
        const PathNode* node = grid.GetNode(x, y);
        if (node == nullptr) return false;  // past the end and off the grid: it never comes back
        // A diagonal move needs both nodes beside the corner it passes.
        if (x != previousX && y != previousY && (!passable(previousX, y) || !passable(x, previousY))) return false;
        // The end is accepted before its weight is looked at, so it may differ in weight from the
        // start.
        if (x == endX && y == endY) return true;
        if (node->weight == GridPathfinding::WALL_WEIGHT) return false;
        if (node->weight != startWeight) return false;
        previousX = x;
        previousY = y;
        position = position + direction;
    }
}

void LiteralSearch::ApplyShortcuts(std::vector<PathNode*>& list) const {
    // For an empty or one-node list the unsigned size() - 2 below would wrap to a huge number.
    if (list.size() < 4) return;
    std::size_t i = 1;
    while (i < list.size() - 2) {
        PathNode* a = list[i];
        std::size_t j = i + 2;
        PathNode* b = list[j];
        while (IsValidShortcut(a->xPos, a->yPos, b->xPos, b->yPos)) {
            // Erasing shifts the later nodes down by one, so the unchanged j now refers to the
            // node after b.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i + 1));
            if (j < list.size() - 1) b = list[j];
            else break;
        }
        // After a blocked line the node between i and j is kept but never becomes an anchor.
        i = j;
    }
}

}  // namespace PathfindingLiteral
