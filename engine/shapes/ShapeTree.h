// CShapeTree, CShapeTreeNode and CShapeTreeItem: a snapshot of a branch
// structure as a tree of shape pointers, which the mind-map tools (arrange,
// sort, outline import and export, map generation) walk and rebuild. The tree
// owns its nodes, never the shapes; an item is a copyable handle to a node.
#pragma once

#include <memory>
#include <vector>

class CPaint;

class CShapeTreeNode {
public:
    // A node for pShape (not owned, may be null) below pParent (null for a
    // root). AddChild is how nodes normally come about.
    CShapeTreeNode(CPaint* pShape, CShapeTreeNode* pParent);
    // Deletes the whole subtree (never a shape). Depth costs no stack, so an
    // outline nested arbitrarily deep is safe to drop.
    ~CShapeTreeNode();

    CShapeTreeNode(const CShapeTreeNode&) = delete;
    CShapeTreeNode& operator=(const CShapeTreeNode&) = delete;

    // This node when it holds pShape, otherwise the first node holding it in
    // the children's subtrees, in child order, depth first; null when none.
    CShapeTreeNode* Find(const CPaint* pShape);
    // 1 + the number of nodes in the children's subtrees.
    int CountNodes() const;
    // Appends a new child for pShape and returns it.
    CShapeTreeNode* AddChild(CPaint* pShape);
    // Deletes child n with its subtree; the later children move up by one.
    // An index out of range changes nothing.
    void DeleteChild(int n);
    // Deletes every child and makes the node stand for pShape.
    void Reset(CPaint* pShape);

    CShapeTreeNode* GetParent() const { return m_pParent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // Child n, or null for an index out of range.
    CShapeTreeNode* GetChild(int n) const;
    CPaint* GetShape() const { return m_pShape; }
    // The node's shape pointer itself, for the tools that replace it.
    CPaint** GetShapeSlot() { return &m_pShape; }

private:
    std::vector<std::unique_ptr<CShapeTreeNode>> m_children;  // in insertion order
    CPaint* m_pShape = nullptr;                               // not owned
    CShapeTreeNode* m_pParent = nullptr;                      // not owned
};

// A handle to a node, or to none. Copies refer to the same node. A handle is
// good only while its node lives: deleting a child (or resetting an ancestor)
// leaves the handles into that subtree dangling, as with any borrowed pointer.
// Every operation of a handle without a node does nothing and answers 0, null
// or an invalid item.
class CShapeTreeItem {
public:
    CShapeTreeItem() = default;
    explicit CShapeTreeItem(CShapeTreeNode* pNode)
        : m_pNode(pNode)
    {
    }

    // Refers to no node.
    void Reset() { m_pNode = nullptr; }
    bool IsValid() const { return m_pNode != nullptr; }
    CShapeTreeNode* GetNode() const { return m_pNode; }

    // The address of the node's shape pointer (null without a node): the tools
    // read and replace the shape through it.
    CPaint** GetShapeSlot() const;
    CPaint* GetShape() const;

    int GetChildCount() const;
    // item refers to child n, or to none for an index out of range; returns
    // whether it refers to a node.
    bool GetChild(int n, CShapeTreeItem& item) const;
    // Appends a new child node for pShape and returns this item (not the
    // child), so that siblings can be added in a row.
    CShapeTreeItem& AddChild(CPaint* pShape);
    // item refers to the parent node, or to none at the root.
    bool GetParent(CShapeTreeItem& item) const;
    // item refers to the node of this item's subtree that holds pShape (see
    // CShapeTreeNode::Find), or to none.
    bool FindShape(const CPaint* pShape, CShapeTreeItem& item) const;
    void DeleteChild(int n);
    void ResetNode(CPaint* pShape);

private:
    CShapeTreeNode* m_pNode = nullptr;  // not owned
};

class CShapeTree {
public:
    // A tree whose root node stands for pShape.
    explicit CShapeTree(CPaint* pShape);
    // Deletes every node; no shape.
    virtual ~CShapeTree();

    CShapeTree(const CShapeTree&) = delete;
    CShapeTree& operator=(const CShapeTree&) = delete;

    CShapeTreeItem GetRoot() const { return CShapeTreeItem(m_pRoot.get()); }
    // item refers to the first node holding pShape searching from the root
    // (depth first, in child order), or to none; returns whether found.
    bool FindShape(const CPaint* pShape, CShapeTreeItem& item) const;

private:
    std::unique_ptr<CShapeTreeNode> m_pRoot;
};
