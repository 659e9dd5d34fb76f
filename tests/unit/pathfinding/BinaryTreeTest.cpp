/*
 * Tests the tree that hands out path nodes by smallest fValue. Small hand-built trees cover the
 * edge cases, and a random run puts the tree and a plain list through the same operations and
 * compares the smallest node of both. A node's fValue changes only while the node is outside the
 * tree, since its place depends on the value it was inserted with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>

#include "game/pathfinding/BinaryTree.h"
#include "game/pathfinding/PathNode.h"

namespace GridPathfindingSystem {
namespace {

// The order the tree promises: ascending fValue, later insertion first among equal ones.
struct ModelEntry {
    PathNode* node;
    // A copy taken on insertion, so the model's order does not shift if the node's own fValue
    // changes later.
    int f;
    long sequence;
};

class OpenListModel {
public:
    void Add(PathNode* node) { entries.push_back({node, node->fValue, next++}); }
    void Remove(PathNode* node) {
        // Matched by address, so other nodes with the same fValue stay.
        std::erase_if(entries, [&](const ModelEntry& e) { return e.node == node; });
    }
    PathNode* Smallest() const {
        if (entries.empty()) return nullptr;
        // The higher sequence counts as smaller on equal f: of two nodes with f 7 and sequences 0
        // and 2, the second wins. Sequences do not repeat, so there is one answer.
        return std::min_element(entries.begin(), entries.end(), [](const ModelEntry& a, const ModelEntry& b) {
                   return a.f != b.f ? a.f < b.f : a.sequence > b.sequence;
               })->node;
    }
    bool Contains(const PathNode* node) const {
        return std::any_of(entries.begin(), entries.end(), [&](const ModelEntry& e) { return e.node == node; });
    }
    std::size_t Size() const { return entries.size(); }

private:
    std::vector<ModelEntry> entries;
    long next = 0;
};

TEST(BinaryTree, EmptyTree) {
    BinaryTree tree;
    EXPECT_EQ(tree.GetSmallest(), nullptr);
    EXPECT_EQ(tree.getTotalHeight(), 0);
    PathNode stranger(0, 0);
    tree.RemoveNode(&stranger);
    EXPECT_EQ(tree.root, nullptr);
}

TEST(BinaryTree, EqualValuesComeOutLatestFirstAndHeightGrowsLeft) {
    // A deque keeps its elements in place when it grows at the end; the tree holds pointers to
    // them, which a growing vector would break.
    std::deque<PathNode> nodes;
    BinaryTree tree;
    for (int i = 0; i < 5; ++i) {
        nodes.emplace_back(i, 0).fValue = 7;
        tree.AddNode(&nodes.back());
    }
    EXPECT_EQ(tree.getTotalHeight(), 5);  // each equal node goes left of the ones before
    for (int i = 4; i >= 0; --i) {
        ASSERT_EQ(tree.GetSmallest(), &nodes[static_cast<std::size_t>(i)]);
        tree.RemoveNode(&nodes[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(tree.GetSmallest(), nullptr);
}

TEST(BinaryTree, RemovingANodeNotInTheTreeChangesNothing) {
    std::deque<PathNode> nodes;
    BinaryTree tree;
    for (int f : {5, 3, 8}) {
        nodes.emplace_back(f, 0).fValue = f;
        tree.AddNode(&nodes.back());
    }
    PathNode outsider(9, 9);
    // The same value as nodes[1], so a removal that went by fValue instead of by node would take
    // out the wrong one.
    outsider.fValue = 3;
    tree.RemoveNode(&outsider);
    EXPECT_EQ(tree.GetSmallest(), &nodes[1]);
    // 5 is the root with 3 on its left and 8 on its right, hence two levels.
    EXPECT_EQ(tree.getTotalHeight(), 2);
}

// Random insertions, removals (of leaves, one-child and two-child nodes, with and without a right
// child under the left one) and re-insertions after a changed fValue, against the model.
TEST(BinaryTree, MatchesTheOrderModelUnderRandomOperations) {
    // A fixed seed, so that a failing round and step can be run again.
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        std::deque<PathNode> nodes;
        for (int i = 0; i < 60; ++i) nodes.emplace_back(i, round);
        BinaryTree tree;
        OpenListModel model;
        // Between 1 and 20 values for 60 nodes make ties common; with a range of 1 all values are
        // 0 and insertion order alone decides.
        const int fRange = 1 + static_cast<int>(random() % 20);
        for (int step = 0; step < 400; ++step) {
            PathNode& node = nodes[random() % nodes.size()];
            const bool inTree = model.Contains(&node);
            const unsigned action = random() % 3;
            // Actions 0 and 1 add a node that is outside; inside, 0 removes it and 1 updates its
            // cost. Action 2 falls through to the last branch in both cases, which compares the
            // smallest nodes and takes them out.
            if (!inTree && action != 2) {
                node.fValue = static_cast<int>(random() % static_cast<unsigned>(fRange));
                tree.AddNode(&node);
                model.Add(&node);
            } else if (inTree && action == 0) {
                tree.RemoveNode(&node);
                model.Remove(&node);
            } else if (inTree && action == 1) {
                // A cost update: removed under the old value, inserted under the new one.
                tree.RemoveNode(&node);
                model.Remove(&node);
                node.fValue = static_cast<int>(random() % static_cast<unsigned>(fRange));
                tree.AddNode(&node);
                model.Add(&node);
            } else {
                PathNode* smallest = model.Smallest();
                ASSERT_EQ(tree.GetSmallest(), smallest) << "round " << round << " step " << step;
                if (smallest != nullptr) {
                    tree.RemoveNode(smallest);
                    model.Remove(smallest);
                }
            }
        }
        // Draining the rest checks its whole order, not just the first node.
        while (model.Size() > 0) {
            PathNode* smallest = model.Smallest();
            ASSERT_EQ(tree.GetSmallest(), smallest) << "round " << round;
            tree.RemoveNode(smallest);
            model.Remove(smallest);
        }
        EXPECT_EQ(tree.root, nullptr);
    }
}

TEST(BinaryTree, ClearEmptiesAndTheTreeIsUsableAfterwards) {
    std::deque<PathNode> nodes;
    BinaryTree tree;
    for (int f : {4, 2, 6}) {
        nodes.emplace_back(f, 0).fValue = f;
        tree.AddNode(&nodes.back());
    }
    tree.Clear();
    EXPECT_EQ(tree.GetSmallest(), nullptr);
    // Put back in a new order, 6 and then 4, which makes two levels. nodes[1] with its 2 would
    // come out first if the clearing had left it behind.
    tree.AddNode(&nodes[2]);
    tree.AddNode(&nodes[0]);
    EXPECT_EQ(tree.GetSmallest(), &nodes[0]);
    EXPECT_EQ(tree.getTotalHeight(), 2);
}

}  // namespace
}  // namespace GridPathfindingSystem
