// Tests of the mind-map tools' shape tree: the edge cases of search, count,
// reset and deletion, handles without a node, a deep chain that must not
// exhaust the stack, and a long random sequence of edits checked against a
// plain model of the same tree.
#include "engine/shapes/ShapeTree.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

// The tree never looks at a shape, so the tests stand distinct addresses in
// for shapes; none is ever dereferenced.
struct FakeShapes {
    alignas(std::max_align_t) unsigned char bytes[64 * 16] = {};
    CPaint* operator[](int n) { return reinterpret_cast<CPaint*>(bytes + 16 * n); }
};

TEST(ShapeTree, EdgeCases)
{
    FakeShapes shape;
    struct Row {
        const char* id;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"reset drops five children",
         [&] {
             CShapeTree tree(shape[0]);
             CShapeTreeItem root = tree.GetRoot();
             for (int i = 1; i <= 5; ++i)
                 root.AddChild(shape[i]);
             ASSERT_EQ(root.GetChildCount(), 5);
             // Resetting keeps the node itself, so the root handle stays usable; only its children
             // go and its shape changes.
             root.ResetNode(shape[9]);
             EXPECT_EQ(root.GetChildCount(), 0);
             EXPECT_EQ(root.GetNode()->CountNodes(), 1);
             EXPECT_EQ(root.GetShape(), shape[9]);
         }},
        {"find prefers the earlier child's subtree",
         [&] {
             CShapeTree tree(shape[0]);
             CShapeTreeItem root = tree.GetRoot();
             // AddChild on an item returns the same item, not the new child, so a chain of calls
             // adds siblings.
             root.AddChild(shape[1]).AddChild(shape[2]);
             CShapeTreeItem first, second;
             ASSERT_TRUE(root.GetChild(0, first));
             ASSERT_TRUE(root.GetChild(1, second));
             // The shape sits deep in the first subtree and directly in the
             // second: depth first in child order finds the deep one.
             CShapeTreeItem deep;
             first.AddChild(shape[3]);
             ASSERT_TRUE(first.GetChild(0, deep));
             deep.AddChild(shape[7]);
             second.AddChild(shape[7]);
             CShapeTreeItem found;
             // Both matches hold the same shape, so only the parent tells them apart: the deep one
             // hangs under the node of shape 3, the other directly under the second child.
             ASSERT_TRUE(tree.FindShape(shape[7], found));
             CShapeTreeItem parent;
             ASSERT_TRUE(found.GetParent(parent));
             EXPECT_EQ(parent.GetNode(), deep.GetNode());
         }},
        {"count of two children, one with three",
         [&] {
             CShapeTree tree(shape[0]);
             CShapeTreeItem root = tree.GetRoot();
             root.AddChild(shape[1]).AddChild(shape[2]);
             CShapeTreeItem child;
             ASSERT_TRUE(root.GetChild(0, child));
             child.AddChild(shape[3]).AddChild(shape[4]).AddChild(shape[5]);
             // The root, its two children and three grandchildren: 1 + 2 + 3 = 6. The starting
             // node counts itself.
             EXPECT_EQ(root.GetNode()->CountNodes(), 6);
         }},
        {"absent shape gives an invalid item",
         [&] {
             CShapeTree tree(shape[0]);
             tree.GetRoot().AddChild(shape[1]);
             // The result starts out valid, so the check below shows that a failed search clears
             // it and does not merely leave it alone.
             CShapeTreeItem found = tree.GetRoot();
             EXPECT_FALSE(tree.FindShape(shape[2], found));
             EXPECT_FALSE(found.IsValid());
         }},
        {"the root finds itself",
         [&] {
             CShapeTree tree(shape[0]);
             CShapeTreeItem found;
             ASSERT_TRUE(tree.FindShape(shape[0], found));
             EXPECT_EQ(found.GetNode(), tree.GetRoot().GetNode());
             CShapeTreeItem parent = found;
             EXPECT_FALSE(found.GetParent(parent));
             EXPECT_FALSE(parent.IsValid());
         }},
        {"a null shape is a shape like any other",
         [&] {
             CShapeTree tree(shape[0]);
             tree.GetRoot().AddChild(shape[1]).AddChild(nullptr);
             CShapeTreeItem found;
             ASSERT_TRUE(tree.FindShape(nullptr, found));
             // Null is not taken for "not found": the search returns the second child, whose shape
             // is null.
             EXPECT_EQ(found.GetNode(), tree.GetRoot().GetNode()->GetChild(1));
         }},
        {"delete child keeps the order of the rest",
         [&] {
             CShapeTree tree(shape[0]);
             CShapeTreeItem root = tree.GetRoot();
             root.AddChild(shape[1]).AddChild(shape[2]).AddChild(shape[3]);
             CShapeTreeItem middle;
             ASSERT_TRUE(root.GetChild(1, middle));
             // The doomed child gets a child of its own, so the deletion must take a subtree: five
             // nodes become three.
             middle.AddChild(shape[4]);
             root.DeleteChild(1);
             ASSERT_EQ(root.GetChildCount(), 2);
             CShapeTreeItem item;
             ASSERT_TRUE(root.GetChild(0, item));
             EXPECT_EQ(item.GetShape(), shape[1]);
             ASSERT_TRUE(root.GetChild(1, item));
             EXPECT_EQ(item.GetShape(), shape[3]);
             EXPECT_FALSE(tree.FindShape(shape[4], item));
             EXPECT_EQ(root.GetNode()->CountNodes(), 3);
         }},
        {"indexes out of range change nothing",
         [&] {
             CShapeTree tree(shape[0]);
             CShapeTreeItem root = tree.GetRoot();
             root.AddChild(shape[1]);
             // With one child the only valid index is 0, so -1 and 1 are the nearest misses on
             // either side.
             root.DeleteChild(-1);
             root.DeleteChild(1);
             EXPECT_EQ(root.GetChildCount(), 1);
             CShapeTreeItem item = root;
             EXPECT_FALSE(root.GetChild(1, item));
             EXPECT_FALSE(item.IsValid());
             EXPECT_FALSE(root.GetChild(-1, item));
         }},
        {"the shape slot replaces the shape",
         [&] {
             CShapeTree tree(shape[0]);
             CShapeTreeItem root = tree.GetRoot();
             root.AddChild(shape[1]);
             CShapeTreeItem child;
             ASSERT_TRUE(root.GetChild(0, child));
             *child.GetShapeSlot() = shape[8];
             CShapeTreeItem found;
             EXPECT_TRUE(tree.FindShape(shape[8], found));
             // Writing through the slot changes the node in place. The search must see the new
             // shape at once and no longer find the old one.
             EXPECT_EQ(found.GetNode(), child.GetNode());
             EXPECT_FALSE(tree.FindShape(shape[1], found));
         }},
        {"an item finds within its own subtree only",
         [&] {
             CShapeTree tree(shape[0]);
             CShapeTreeItem root = tree.GetRoot();
             root.AddChild(shape[1]).AddChild(shape[2]);
             CShapeTreeItem first;
             ASSERT_TRUE(root.GetChild(0, first));
             CShapeTreeItem found;
             // A sibling's shape and the parent's shape are both out of reach from here, while the
             // item's own shape counts as within its subtree.
             EXPECT_FALSE(first.FindShape(shape[2], found));
             EXPECT_FALSE(first.FindShape(shape[0], found));
             EXPECT_TRUE(first.FindShape(shape[1], found));
         }},
        {"an item without a node does nothing",
         [&] {
             CShapeTreeItem none;
             EXPECT_FALSE(none.IsValid());
             EXPECT_EQ(none.GetShapeSlot(), nullptr);
             EXPECT_EQ(none.GetChildCount(), 0);
             // Returning the item itself keeps chained calls harmless on an empty handle.
             EXPECT_EQ(&none.AddChild(shape[1]), &none);
             none.DeleteChild(0);
             none.ResetNode(shape[2]);
             CShapeTreeItem out(nullptr);
             EXPECT_FALSE(none.GetChild(0, out));
             EXPECT_FALSE(none.GetParent(out));
             // Even a search for null fails without a node, although null can be found in a real
             // tree.
             EXPECT_FALSE(none.FindShape(nullptr, out));
             CShapeTree tree(shape[0]);
             CShapeTreeItem item = tree.GetRoot();
             // Reset on an item only lets go of the node; ResetNode is the call that changes the
             // tree.
             item.Reset();
             EXPECT_FALSE(item.IsValid());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        row.check();
    }
}

TEST(ShapeTree, DeepChainNeedsNoStack)
{
    // An outline nested this deep would overflow the stack if search, count
    // or deletion recursed once per level.
    FakeShapes shape;
    constexpr int kDepth = 200000;
    auto tree = std::make_unique<CShapeTree>(shape[0]);
    CShapeTreeNode* pNode = tree->GetRoot().GetNode();
    // AddChild on a node returns the new child, unlike the same call on an item, so each pass goes
    // one level deeper. Shapes 1 and 2 alternate down the chain.
    for (int i = 0; i < kDepth; ++i)
        pNode = pNode->AddChild(shape[1 + i % 2]);
    // The return value is left unused, so pNode stays on the last chain node and can be checked as
    // the parent of this leaf.
    pNode->AddChild(shape[3]);
    // The root, 200000 chain nodes and the leaf make 200002.
    EXPECT_EQ(tree->GetRoot().GetNode()->CountNodes(), kDepth + 2);
    CShapeTreeItem found;
    ASSERT_TRUE(tree->FindShape(shape[3], found));
    EXPECT_EQ(found.GetNode()->GetParent(), pNode);
    // No node holds this shape, so the search has to visit the whole chain before giving up.
    EXPECT_FALSE(tree->FindShape(shape[4], found));
    pNode = tree->GetRoot().GetNode()->GetChild(0);
    // Resetting the top of the chain frees the 200000 nodes below it in one go and leaves the root
    // and this node.
    pNode->Reset(shape[5]);
    EXPECT_EQ(tree->GetRoot().GetNode()->CountNodes(), 2);
    // The chain is built again because the reset left only two nodes, and destroying those would
    // not exercise the tree's destructor at depth.
    for (int i = 0; i < kDepth; ++i)
        pNode = pNode->AddChild(shape[1]);
    // From here on pNode dangles, as the tree owned the nodes.
    tree.reset();
}

// A plain model of the tree: nodes in one array, children as index lists.
struct ModelNode {
    int shape = 0;
    // -1 marks the root, which has no parent.
    int parent = -1;
    std::vector<int> children;
    // Borrowed from the real tree. It dangles once the node is deleted there, so it may be
    // followed only for indexes still in the live list.
    CShapeTreeNode* real = nullptr;
};

struct Model {
    // Entries are not removed when a node is dropped, so the indexes kept in parent, children and
    // live stay correct.
    std::vector<ModelNode> nodes;
    std::vector<int> live;  // indexes of the nodes still in the tree

    // The node itself comes first, then each child's subtree in order, which is the order expected
    // of the real search. With duplicates, the first match in that order wins; -1 means none.
    int Find(int node, int shape) const
    {
        if (nodes[node].shape == shape)
            return node;
        for (int child : nodes[node].children) {
            const int found = Find(child, shape);
            if (found >= 0)
                return found;
        }
        return -1;
    }
    int Count(int node) const
    {
        int count = 1;
        for (int child : nodes[node].children)
            count += Count(child);
        return count;
    }
    // Takes the node and all its descendants off the live list but leaves the parent's child list
    // alone. The caller must update that list, and may be iterating over it during the call.
    void Drop(int node)
    {
        for (int child : nodes[node].children)
            Drop(child);
        nodes[node].children.clear();
        std::erase(live, node);
    }
};

TEST(ShapeTree, RandomEditsAgreeWithAPlainModel)
{
    FakeShapes shape;
    constexpr int kShapes = 12;  // few shapes, so that most occur several times
    // The fixed seed repeats the same sequence on each run with the same standard library, so a
    // failing round and step can be reached again.
    std::mt19937 random(7);
    // Gives 0 to n - 1, so n must be at least 1. The live list meets this, since only children are
    // dropped and the root stays.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    for (int round = 0; round < 20; ++round) {
        CShapeTree tree(shape[0]);
        Model model;
        model.nodes.push_back({0, -1, {}, tree.GetRoot().GetNode()});
        model.live.push_back(0);

        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE(testing::Message() << "round " << round << " step " << step);
            const int node = model.live[pick(static_cast<int>(model.live.size()))];
            CShapeTreeItem item(model.nodes[node].real);
            // Out of ten, 0 to 4 add a child and 5 or 6 delete one. 7 resets on every fifth step
            // only, as a reset near the root wipes out much of the tree; otherwise it searches,
            // like 8 and 9.
            const int op = pick(10);
            if (op < 5) {
                const int s = pick(kShapes);
                item.AddChild(shape[s]);
                const int added = static_cast<int>(model.nodes.size());
                // This may move the whole array, so the nodes are reached by index afterwards and
                // no reference is kept across it.
                model.nodes.push_back({s, node, {}, nullptr});
                model.nodes[node].children.push_back(added);
                model.live.push_back(added);
                CShapeTreeItem child;
                // A new child goes to the end, so the last index finds it and yields the real node
                // for the model.
                ASSERT_TRUE(item.GetChild(item.GetChildCount() - 1, child));
                model.nodes[added].real = child.GetNode();
            } else if (op < 7) {
                const int count = static_cast<int>(model.nodes[node].children.size());
                if (count == 0)
                    continue;
                const int n = pick(count);
                const int removed = model.nodes[node].children[n];
                // Drop comes before the erase, and the same index n is then deleted in the real
                // tree, so later children move down by one in both.
                model.Drop(removed);
                model.nodes[node].children.erase(model.nodes[node].children.begin() + n);
                item.DeleteChild(n);
            } else if (op < 8 && step % 5 == 0) {
                const int s = pick(kShapes);
                for (int child : model.nodes[node].children)
                    model.Drop(child);
                model.nodes[node].children.clear();
                model.nodes[node].shape = s;
                item.ResetNode(shape[s]);
            } else {
                const int s = pick(kShapes);
                const int expected = model.Find(node, s);
                CShapeTreeItem found;
                ASSERT_EQ(item.FindShape(shape[s], found), expected >= 0);
                if (expected >= 0) {
                    // Nodes are compared, not shapes: with few shapes and many nodes, a wrong
                    // duplicate would carry the right shape.
                    ASSERT_EQ(found.GetNode(), model.nodes[expected].real);
                }
                ASSERT_EQ(item.GetNode()->CountNodes(), model.Count(node));
            }
            // The whole tree still matches: every node's parent and children.
            ASSERT_EQ(tree.GetRoot().GetNode()->CountNodes(), static_cast<int>(model.live.size()));
            for (int live : model.live) {
                const ModelNode& m = model.nodes[live];
                ASSERT_EQ(m.real->GetShape(), shape[m.shape]);
                // Parent and child links are checked separately, since an edit could repair one
                // direction and leave the other stale.
                ASSERT_EQ(m.real->GetParent(), m.parent < 0 ? nullptr : model.nodes[m.parent].real);
                ASSERT_EQ(m.real->GetChildCount(), static_cast<int>(m.children.size()));
                for (std::size_t i = 0; i < m.children.size(); ++i)
                    ASSERT_EQ(m.real->GetChild(static_cast<int>(i)), model.nodes[m.children[i]].real);
            }
        }
    }
}

}  // namespace
