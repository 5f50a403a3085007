// The shape tree of the mind-map tools. The walks (search, count, deletion)
// keep their own stack instead of recursing, because the depth of a tree is
// the nesting of whatever outline or map it was built from.
#include "engine/shapes/ShapeTree.h"

CShapeTreeNode::CShapeTreeNode(CPaint* pShape, CShapeTreeNode* pParent)
    : m_pShape(pShape)
    , m_pParent(pParent)
{
}

CShapeTreeNode::~CShapeTreeNode()
{
    // Take the subtree apart from the bottom: each node is destroyed only
    // after its children were moved out of it, so no destructor recurses.
    std::vector<std::unique_ptr<CShapeTreeNode>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<CShapeTreeNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->m_children)
            pending.push_back(std::move(child));
        node->m_children.clear();
    }
}

CShapeTreeNode* CShapeTreeNode::Find(const CPaint* pShape)
{
    // Preorder: a node before its children, children in order.
    std::vector<CShapeTreeNode*> stack{this};
    while (!stack.empty()) {
        CShapeTreeNode* pNode = stack.back();
        stack.pop_back();
        if (pNode->m_pShape == pShape)
            return pNode;
        for (auto it = pNode->m_children.rbegin(); it != pNode->m_children.rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

int CShapeTreeNode::CountNodes() const
{
    int nCount = 0;
    std::vector<const CShapeTreeNode*> stack{this};
    while (!stack.empty()) {
        const CShapeTreeNode* pNode = stack.back();
        stack.pop_back();
        ++nCount;
        for (const auto& child : pNode->m_children)
            stack.push_back(child.get());
    }
    return nCount;
}

CShapeTreeNode* CShapeTreeNode::AddChild(CPaint* pShape)
{
    m_children.push_back(std::make_unique<CShapeTreeNode>(pShape, this));
    return m_children.back().get();
}

void CShapeTreeNode::DeleteChild(int n)
{
    if (n < 0 || n >= GetChildCount())
        return;
    // Unlink first, then delete, so the array never holds a dying node.
    std::unique_ptr<CShapeTreeNode> child = std::move(m_children[n]);
    m_children.erase(m_children.begin() + n);
}

void CShapeTreeNode::Reset(CPaint* pShape)
{
    // Each child takes its subtree with it through the stackless destructor.
    m_children.clear();
    m_pShape = pShape;
}

CShapeTreeNode* CShapeTreeNode::GetChild(int n) const
{
    if (n < 0 || n >= GetChildCount())
        return nullptr;
    return m_children[n].get();
}

CPaint** CShapeTreeItem::GetShapeSlot() const
{
    return m_pNode ? m_pNode->GetShapeSlot() : nullptr;
}

CPaint* CShapeTreeItem::GetShape() const
{
    return m_pNode ? m_pNode->GetShape() : nullptr;
}

int CShapeTreeItem::GetChildCount() const
{
    return m_pNode ? m_pNode->GetChildCount() : 0;
}

bool CShapeTreeItem::GetChild(int n, CShapeTreeItem& item) const
{
    item = CShapeTreeItem(m_pNode ? m_pNode->GetChild(n) : nullptr);
    return item.IsValid();
}

CShapeTreeItem& CShapeTreeItem::AddChild(CPaint* pShape)
{
    if (m_pNode)
        m_pNode->AddChild(pShape);
    return *this;
}

bool CShapeTreeItem::GetParent(CShapeTreeItem& item) const
{
    item = CShapeTreeItem(m_pNode ? m_pNode->GetParent() : nullptr);
    return item.IsValid();
}

bool CShapeTreeItem::FindShape(const CPaint* pShape, CShapeTreeItem& item) const
{
    item = CShapeTreeItem(m_pNode ? m_pNode->Find(pShape) : nullptr);
    return item.IsValid();
}

void CShapeTreeItem::DeleteChild(int n)
{
    if (m_pNode)
        m_pNode->DeleteChild(n);
}

void CShapeTreeItem::ResetNode(CPaint* pShape)
{
    if (m_pNode)
        m_pNode->Reset(pShape);
}

CShapeTree::CShapeTree(CPaint* pShape)
    : m_pRoot(std::make_unique<CShapeTreeNode>(pShape, nullptr))
{
}

CShapeTree::~CShapeTree() = default;

bool CShapeTree::FindShape(const CPaint* pShape, CShapeTreeItem& item) const
{
    return GetRoot().FindShape(pShape, item);
}
