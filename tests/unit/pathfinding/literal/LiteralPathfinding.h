#pragma once
// The grid search exactly as described, step by step, with nothing made faster: every search resets
// every node, builds a new BinaryTree and expands through it; shortcuts erase from the list one node
// at a time. Reference for the tests and the benchmark. It works on the nodes of a GridPathfinding
// (and leaves them as a search of its own would), so it may share a grid with the game's search.

#include <memory>
#include <vector>

#include "game/pathfinding/GridPathfinding.h"

namespace PathfindingLiteral {

using GridPathfindingSystem::BinaryTree;
using GridPathfindingSystem::GridPathfinding;
using GridPathfindingSystem::PathNode;

class LiteralSearch {
public:
    explicit LiteralSearch(GridPathfinding& grid) : grid(grid) {}

    // Logs "iteration overload" and "parent == child" like the game's search.
    std::vector<PathNode*> findPath(int startX, int startY, int endX, int endY);
    void ApplyShortcuts(std::vector<PathNode*>& pathNodeList) const;
    // FindTarget calls of the last findPath.
    int Expansions() const { return expansions; }

private:
    void CalculateAllHeuristics(int endX, int endY);
    PathNode* FindTarget(PathNode* currentNode, PathNode* targetNode);
    void DetermineNodeValues(PathNode* currentNode, PathNode* testing, PathNode* targetNode);
    void AddToOpenList(PathNode* node);
    void RemoveFromOpenList(PathNode* node);
    bool IsValidShortcut(int startX, int startY, int endX, int endY) const;

    GridPathfinding& grid;
    std::unique_ptr<BinaryTree> binaryTree;  // a new one for every search
    int openListCount = 0;
    bool foundTarget = false;
    int expansions = 0;
};

}  // namespace PathfindingLiteral
