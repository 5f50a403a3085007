// Map trees in positional and sorted order; deleting a branch tree.
//
// Maps read from files may be deep (a chain of many branches) and their glue
// formulas may form a cycle, so the fills and the deletion walk with a stack
// of their own, never by recursion, and take each shape once.
#include "maps/MapTrees.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapViewRole.h"
#include "maps/ShapeDeletion.h"

namespace {

// The shapes a walk has taken. By id, which the shapes of a page hold
// uniquely and densely, and in a set for a shape without one or whose id
// another holds: a hash set of every shape of a large map costs the walk
// more than its own work.
class ShapeSet {
public:
    ShapeSet() = default;
    explicit ShapeSet(const CPaint* pShape) { Insert(pShape); }
    // Answers whether the shape was not taken yet.
    bool Insert(const CPaint* pShape)
    {
        const int32_t nID = pShape->ObjID();
        if (nID > 0 && nID < kMaxTableId) {
            const auto n = static_cast<size_t>(nID);
            if (n >= m_ById.size())
                m_ById.resize(std::max(n + 1, m_ById.size() * 2));
            const CPaint*& slot = m_ById[n];
            if (slot == pShape)
                return false;
            if (slot == nullptr) {
                slot = pShape;
                return true;
            }
        }
        return m_Others.insert(pShape).second;
    }

private:
    // Ids past this go to the set rather than grow the table.
    static constexpr int32_t kMaxTableId = 1 << 22;
    std::vector<const CPaint*> m_ById;
    std::unordered_set<const CPaint*> m_Others;
};

// The shapes the registry hangs on pShape, in its order; empty when none.
std::vector<CPaint*> RegistryChildren(const CViewContext* pContext, const CPaint* pShape)
{
    std::vector<CPaint*> children;
    const std::vector<CCellOwner*>* pList = pContext != nullptr ? pContext->GetConnections(pShape) : nullptr;
    if (pList == nullptr)
        return children;
    children.reserve(pList->size());
    for (CCellOwner* pOwner : *pList)
        if (CPaint* pChild = CPaint::FromOwner(pOwner))
            children.push_back(pChild);
    return children;
}

double ControlX(const CPaint* pShape, size_t n)
{
    const CShapeControlList& controls = pShape->GetControls();
    return n < controls.size() ? controls[n]->X.GetValue() : 0.0;
}

// The page Y of control 2.
double EndHeight(const CPaint* pShape)
{
    CDPoint end;
    return pShape->GetControlOnPage(1, end) ? end.y : 0.0;
}

CDRect Bounds(const CPaint* pShape)
{
    const CDPoint& min = *pShape->GetBoundsMin();
    const CDPoint& max = *pShape->GetBoundsMax();
    return CDRect(min.x, min.y, max.x, max.y);
}

// How the branches of a central theme lie: every one wholly above it, every
// one wholly below it. Both false for any other shape.
struct ThemeSides {
    bool bAllAbove = false;
    bool bAllBelow = false;
};

ThemeSides SidesOf(const CPaint* pShape, const std::vector<CPaint*>& children)
{
    ThemeSides sides;
    if (!pShape->IsRole1() || children.empty())
        return sides;
    const CDRect theme = Bounds(pShape);
    size_t nAbove = 0;
    size_t nBelow = 0;
    for (const CPaint* pChild : children) {
        CDRect anchor = Bounds(pChild);
        pChild->GetBranchAnchor(anchor);
        if (anchor.bottom < theme.top)
            ++nAbove;
        if (anchor.top > theme.bottom)
            ++nBelow;
    }
    sides.bAllAbove = nAbove == children.size();
    sides.bAllBelow = nBelow == children.size();
    return sides;
}

// The positional order of the children: left-pointing ones (control 1 at
// or right of control 2) top to bottom, then right-pointing ones top to
// bottom; a theme whose branches all lie above it reads its left group
// bottom to top, one whose branches all lie below it its right group. Equal
// heights keep the registry's order.
std::vector<CPaint*> PositionalOrder(const CPaint* pShape, const std::vector<CPaint*>& children)
{
    struct Entry {
        CPaint* pShape;
        double dHeight;
    };
    std::vector<Entry> left;
    std::vector<Entry> right;
    for (CPaint* pChild : children) {
        const Entry entry{pChild, EndHeight(pChild)};
        (ControlX(pChild, 0) >= ControlX(pChild, 1) ? left : right).push_back(entry);
    }
    const ThemeSides sides = SidesOf(pShape, children);
    auto order = [](std::vector<Entry>& group, bool bBottomUp) {
        std::stable_sort(group.begin(), group.end(), [bBottomUp](const Entry& a, const Entry& b) {
            return bBottomUp ? a.dHeight > b.dHeight : a.dHeight < b.dHeight;
        });
    };
    order(left, sides.bAllAbove);
    order(right, sides.bAllBelow);
    std::vector<CPaint*> ordered;
    ordered.reserve(children.size());
    for (const Entry& entry : left)
        ordered.push_back(entry.pShape);
    for (const Entry& entry : right)
        ordered.push_back(entry.pShape);
    return ordered;
}

// The sorted order: the registry's entries taken from the last, each put
// before the first entry that its key, or on a tie its position, decides
// against.
std::vector<CPaint*> SortedOrder(const CPaint* pShape, const std::vector<CPaint*>& children, int nMode)
{
    struct Entry {
        CPaint* pShape;
        std::string text;
        int nPriority;
        int nNumber;
        double dHeight;
        bool bLeft;
    };
    const ThemeSides sides = SidesOf(pShape, children);
    auto keyDecides = [nMode](const Entry& x, const Entry& y, bool& bTie) {
        int nCompare = 0;
        switch (nMode) {
        case 1:
            nCompare = std::strcmp(y.text.c_str(), x.text.c_str());
            break;
        case 2:
            nCompare = std::strcmp(x.text.c_str(), y.text.c_str());
            break;
        case 3:
            nCompare = x.nPriority - y.nPriority;
            break;
        default:
            nCompare = y.nNumber - x.nNumber;
            break;
        }
        bTie = nCompare == 0;
        return nCompare > 0;
    };
    auto positionDecides = [&sides](const Entry& x, const Entry& y) {
        if (x.bLeft != y.bLeft)
            return x.bLeft;
        const bool bReversed = x.bLeft ? sides.bAllAbove : sides.bAllBelow;
        return bReversed ? x.dHeight > y.dHeight : x.dHeight < y.dHeight;
    };
    std::vector<Entry> sorted;
    sorted.reserve(children.size());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CPaint* pChild = *it;
        CString text = pChild->GetText();
        text.MakeLower();
        Entry x{pChild,
                std::string(static_cast<LPCTSTR>(text)),
                pChild->GetSymbolPriority(),
                pChild->GetSymbolRank(),
                EndHeight(pChild),
                ControlX(pChild, 0) > ControlX(pChild, 1)};
        auto place = sorted.begin();
        for (; place != sorted.end(); ++place) {
            bool bTie = false;
            if (keyDecides(x, *place, bTie) || (bTie && positionDecides(x, *place)))
                break;
        }
        sorted.insert(place, std::move(x));
    }
    std::vector<CPaint*> ordered;
    ordered.reserve(sorted.size());
    for (const Entry& entry : sorted)
        ordered.push_back(entry.pShape);
    return ordered;
}

// One node being filled: its children in order and how far the fill is.
struct FillFrame {
    CShapeTreeItem item;
    std::vector<CPaint*> order;
    size_t nNext = 0;
    bool bSorted = false;  // children appended at once, then filled
};

class TreeFiller {
public:
    TreeFiller(const CViewContext* pContext, const CSortOptions* pOptions)
        : m_pContext(pContext)
        , m_pOptions(pOptions)
    {
    }

    // Fills the item, in sorted order when bSorted; the item's own shape
    // counts as taken.
    void Fill(CShapeTreeItem root, bool bSorted)
    {
        m_taken.Insert(root.GetShape());
        Push(root, bSorted);
        while (!m_stack.empty()) {
            FillFrame& frame = m_stack.back();
            if (frame.nNext >= frame.order.size() && !frame.bSorted) {
                m_stack.pop_back();
                continue;
            }
            if (frame.bSorted) {
                // The children stand; each is filled in turn.
                if (frame.nNext >= static_cast<size_t>(frame.item.GetChildCount())) {
                    m_stack.pop_back();
                    continue;
                }
                CShapeTreeItem child;
                frame.item.GetChild(static_cast<int>(frame.nNext++), child);
                Push(child, m_pOptions != nullptr && m_pOptions->m_bytes[2] != 0);
                continue;
            }
            CPaint* pNext = frame.order[frame.nNext++];
            if (!m_taken.Insert(pNext))
                continue;
            frame.item.AddChild(pNext);
            CShapeTreeItem child;
            frame.item.GetChild(frame.item.GetChildCount() - 1, child);
            Push(child, false);
        }
    }

private:
    void Push(CShapeTreeItem item, bool bSorted)
    {
        CPaint* pShape = item.GetShape();
        const std::vector<CPaint*> children = RegistryChildren(m_pContext, pShape);
        FillFrame frame;
        frame.item = item;
        frame.bSorted = bSorted;
        if (bSorted) {
            const int nMode = m_pOptions != nullptr ? m_pOptions->m_bytes[0] : 1;
            for (CPaint* pChild : SortedOrder(pShape, children, nMode))
                if (m_taken.Insert(pChild))
                    item.AddChild(pChild);
        } else {
            frame.order = PositionalOrder(pShape, children);
        }
        m_stack.push_back(std::move(frame));
    }

    const CViewContext* m_pContext;
    const CSortOptions* m_pOptions;
    ShapeSet m_taken;
    std::vector<FillFrame> m_stack;
};

}  // namespace

CMapTrees::CMapTrees(CMapViewRole& view)
    : m_view(view)
{
}

std::unique_ptr<CShapeTree> CMapTrees::BuildMapTree(CPaint* pShape)
{
    if (pShape == nullptr)
        return nullptr;
    try {
        auto pTree = std::make_unique<CShapeTree>(pShape->GetRootBranch());
        FillMapTree(pTree->GetRoot());
        return pTree;
    } catch (...) {
        // A tree that cannot be completed is no tree.
        return nullptr;
    }
}

void CMapTrees::FillMapTree(CShapeTreeItem item)
{
    if (!item.IsValid() || item.GetShape() == nullptr)
        return;
    TreeFiller(m_view.GetMapContext(), nullptr).Fill(item, false);
}

std::unique_ptr<CShapeTree> CMapTrees::BuildSortedMapTree(CPaint* pShape, const CSortOptions& options)
{
    if (pShape == nullptr)
        return nullptr;
    try {
        auto pTree = std::make_unique<CShapeTree>(pShape->GetRootBranch());
        FillSortedMapTree(pTree->GetRoot(), options);
        return pTree;
    } catch (...) {
        // A tree that cannot be completed is no tree.
        return nullptr;
    }
}

void CMapTrees::FillSortedMapTree(CShapeTreeItem item, const CSortOptions& options)
{
    if (!item.IsValid() || item.GetShape() == nullptr)
        return;
    TreeFiller(m_view.GetMapContext(), &options).Fill(item, true);
}

void CMapTrees::DeleteBranchTree(CPaint* pShape)
{
    if (pShape == nullptr)
        return;
    // The order first: each shape after everything that hangs on it, the
    // registry's children from the last to the first, each shape once.
    struct Frame {
        CPaint* pShape;
        std::vector<CPaint*> children;
        size_t nLeft;
    };
    const CViewContext* pContext = m_view.GetMapContext();
    std::vector<CPaint*> order;
    ShapeSet taken(pShape);
    std::vector<Frame> stack;
    auto push = [&](CPaint* p) {
        std::vector<CPaint*> children = RegistryChildren(pContext, p);
        const size_t nCount = children.size();
        stack.push_back(Frame{p, std::move(children), nCount});
    };
    push(pShape);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.nLeft == 0) {
            order.push_back(frame.pShape);
            stack.pop_back();
            continue;
        }
        CPaint* pChild = frame.children[--frame.nLeft];
        if (taken.Insert(pChild))
            push(pChild);
    }
    CShapeDeletion deletion(m_view);
    for (CPaint* p : order)
        deletion.DeleteShape(p, TRUE);
}

int CMapTrees::GetNodeCount(CShapeTreeItem item)
{
    return item.IsValid() ? item.GetNode()->CountNodes() : 0;
}
