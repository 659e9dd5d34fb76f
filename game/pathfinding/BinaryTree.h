#pragma once
// The open list as an unbalanced binary search tree ordered by fValue: an in-order walk lists the
// open nodes by ascending fValue, and among equal fValues the node inserted later comes first.
// Tree nodes are recycled, so a tree that has grown once allocates nothing more.

#include <cstddef>
#include <deque>
#include <vector>

namespace GridPathfindingSystem {

class PathNode;

class BinaryTree {
public:
    class BinaryNode {
    public:
        PathNode* pathNode;
        BinaryNode* left;
        BinaryNode* right;
        BinaryNode(PathNode* _pathNode, BinaryNode* _left, BinaryNode* _right)
            : pathNode(_pathNode), left(_left), right(_right) {}
    };

    BinaryNode* root = nullptr;

    BinaryTree() = default;
    BinaryTree(const BinaryTree&) = delete;
    BinaryTree& operator=(const BinaryTree&) = delete;

    // Goes right past every tree node of smaller fValue and left otherwise, so it lands before all
    // equal ones.
    void AddNode(PathNode* pathNode);
    // Finds the node by descending with its current fValue; a node not in the tree is ignored.
    void RemoveNode(PathNode* pathNode);
    // Leftmost node, none when empty.
    PathNode* GetSmallest() const;
    // 0 when empty, else 1 + the larger subtree height.
    int getTotalHeight() const;
    // Empties the tree and keeps its storage.
    void Clear();

private:
    BinaryNode* NewNode(PathNode* pathNode);

    std::deque<BinaryNode> storage;
    std::size_t storageUsed = 0;
    std::vector<BinaryNode*> freeNodes;
};

}  // namespace GridPathfindingSystem
