/*
 * Keeps path nodes sorted by fValue in a binary search tree without rebalancing, so the cheapest
 * one is the leftmost. Insertion and removal walk down by the same comparison, so a node's fValue
 * must stay unchanged while it is in the tree. Removed tree nodes go to a free list, which
 * insertion draws on before it touches the storage.
 */
#include "game/pathfinding/BinaryTree.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/pathfinding/PathNode.h"

namespace GridPathfindingSystem {

BinaryTree::BinaryNode* BinaryTree::NewNode(PathNode* pathNode) {
    BinaryNode* node;
    if (!freeNodes.empty()) {
        node = freeNodes.back();
        freeNodes.pop_back();
    } else if (storageUsed < storage.size()) {
        node = &storage[storageUsed++];
    } else {
        // A deque leaves its elements in place when it grows at the end, so links to earlier tree
        // nodes stay valid.
        node = &storage.emplace_back(nullptr, nullptr, nullptr);
        ++storageUsed;
    }
    *node = BinaryNode(pathNode, nullptr, nullptr);
    return node;
}

void BinaryTree::AddNode(PathNode* pathNode) {
    if (pathNode == nullptr) {
        Engine::Log::Error("BinaryTree: cannot add a missing node");
        return;
    }
    BinaryNode** link = &root;
    while (*link != nullptr) link = (*link)->pathNode->fValue < pathNode->fValue ? &(*link)->right : &(*link)->left;
    *link = NewNode(pathNode);
}

void BinaryTree::RemoveNode(PathNode* pathNode) {
    if (pathNode == nullptr) return;
    BinaryNode** link = &root;
    while (*link != nullptr && (*link)->pathNode != pathNode)
        link = (*link)->pathNode->fValue < pathNode->fValue ? &(*link)->right : &(*link)->left;
    BinaryNode* removed = *link;
    if (removed == nullptr) return;

    if (removed->left == nullptr) {
        *link = removed->right;
    } else if (removed->right == nullptr) {
        *link = removed->left;
    } else if (removed->left->right == nullptr) {
        removed->left->right = removed->right;
        *link = removed->left;
    } else {
        // In-order predecessor: the rightmost node of the left subtree.
        BinaryNode* above = removed->left;
        // Promoting the predecessor keeps equal fValues on the left, where both descents look for
        // them. The in-order successor could leave an equal one on its right, out of reach.
        BinaryNode* predecessor = above->right;
        while (predecessor->right != nullptr) {
            above = predecessor;
            predecessor = predecessor->right;
        }
        // Hands over the predecessor's left subtree before the next line overwrites that link.
        above->right = predecessor->left;
        predecessor->left = removed->left;
        predecessor->right = removed->right;
        *link = predecessor;
    }
    freeNodes.push_back(removed);
}

PathNode* BinaryTree::GetSmallest() const {
    if (root == nullptr) return nullptr;
    const BinaryNode* node = root;
    while (node->left != nullptr) node = node->left;
    return node->pathNode;
}

int BinaryTree::getTotalHeight() const {
    // Iterative: an unbalanced tree can be as deep as it has nodes.
    int height = 0;
    std::vector<std::pair<const BinaryNode*, int>> pending;
    if (root != nullptr) pending.emplace_back(root, 1);
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        height = std::max(height, depth);
        if (node->left != nullptr) pending.emplace_back(node->left, depth + 1);
        if (node->right != nullptr) pending.emplace_back(node->right, depth + 1);
    }
    return height;
}

void BinaryTree::Clear() {
    root = nullptr;
    storageUsed = 0;
    // With storageUsed at 0 every slot is handed out again from storage, so a leftover free entry
    // would give one slot to two path nodes.
    freeNodes.clear();
}

}  // namespace GridPathfindingSystem
