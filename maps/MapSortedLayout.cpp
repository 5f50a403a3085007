// CMapSortedLayout: the arrangement with the sorted order kept, columns
// chosen by position in that order or by priority level, and gaps between
// the priority levels.
#include "maps/MapSortedLayout.h"

#include <algorithm>
#include <array>

#include "engine/render/DrawingBase.h"
#include "engine/render/ProgressSink.h"
#include "engine/shapes/Paint.h"

namespace {

// Sorting by priority level.
constexpr int kByPriority = 3;

}  // namespace

CMapSortedLayout::CMapSortedLayout(CViewContext& context, int nMethod, bool bAllLevels)
    : CMapLayout(context)
    , m_nMethod(nMethod)
    , m_bAllLevels(bAllLevels)
{
}

CMapSortedLayout::CMapSortedLayout(CMapLayoutShapes& shapes, double dScale, double dGap, int nStyle,
                                   int nMethod, bool bAllLevels)
    : CMapLayout(shapes, dScale, dGap, nStyle)
    , m_nMethod(nMethod)
    , m_bAllLevels(bAllLevels)
{
}

int CMapSortedLayout::Priority(const CPaint& branch) const
{
    return std::clamp(m_pShapes->GetPriority(branch), 0, 3);
}

CMapBlock CMapSortedLayout::LayoutSubLevels(CShapeTreeItem item, CProgressSink* pProgress)
{
    return m_bAllLevels ? LayoutSortedBranch(item, pProgress) : LayoutBranch(item, pProgress);
}

void CMapSortedLayout::LayoutSortedTheme(CShapeTreeItem root, CProgressSink* pProgress)
{
    CPaint* pRoot = root.GetShape();
    if (pRoot == nullptr)
        return;
    // A map without its theme: its root branch's sub-branches alone.
    if (pRoot->IsMapObject() && m_pShapes->IsBranch(pRoot)) {
        LayoutSortedBranch(root, pProgress);
        return;
    }
    std::vector<CShapeTreeItem> mains;
    for (int i = 0; i < root.GetChildCount(); i++) {
        CShapeTreeItem item;
        root.GetChild(i, item);
        if (m_pShapes->IsBranch(item.GetShape()))
            mains.push_back(item);
    }
    if (mains.empty())
        return;
    SetTheme(*pRoot);
    m_Hub = GetStart(*mains.front().GetShape());

    std::array<int, 4> counts{};
    for (const CShapeTreeItem& item : mains)
        counts[static_cast<size_t>(Priority(*item.GetShape()))]++;
    const int nLevels =
        static_cast<int>(std::count_if(counts.begin(), counts.end(), [](int c) { return c > 0; }));
    const bool bGrouped = m_nMethod == kByPriority && nLevels > 1;
    const int c3 = counts[3];
    const int c2 = counts[2];
    const int c1 = counts[1];
    const int c0 = counts[0];
    Grouping grouping = Grouping::None;
    if (bGrouped) {
        // Level 3 always left and level 0 always right; the middle levels
        // join whichever side would otherwise stand short.
        if (c3 >= c2 + c1 + c0 || (c0 == 0 && c3 > c1) || (c1 == 0 && c3 > c0))
            grouping = Grouping::A;
        else if (c0 >= c3 + c2 + c1 || (c3 == 0 && c0 > c2) || (c2 == 0 && c0 > c3))
            grouping = Grouping::C;
        else
            grouping = Grouping::D;
    }

    const bool bSides = m_nStyle != MAP_LAYOUT_LEFT && m_nStyle != MAP_LAYOUT_RIGHT;
    const size_t n = mains.size();
    // One recalculation for the moves, as in LayoutTheme: a main branch
    // turned over is recalculated before its sub-levels are read, and one
    // whose extents follow its moved tip before the stacking.
    InOneBracket([&] {
        std::vector<Entry> left;
        std::vector<Entry> right;
        bool bRecalcBeforeStacking = false;
        for (size_t i = 0; i < n; i++) {
            CShapeTreeItem item = mains[i];
            CPaint& branch = *item.GetShape();
            if (!bSides) {
                const CDPoint tip = GetTip(branch);
                const double d = SideClearance(branch);
                const CMapBlock block = LayoutSubLevels(item, pProgress);
                (m_nStyle == MAP_LAYOUT_LEFT ? left : right).push_back(Entry{&branch, tip.y, block});
                if (PlaceBeyondTheme(branch, tip, d))
                    bRecalcBeforeStacking |= m_pShapes->ExtentsFollowRecalc(branch);
                continue;
            }
            bool bLeft = 2 * i < n;
            if (grouping != Grouping::None) {
                const int nLevel = Priority(branch);
                bLeft = nLevel == 3 || (nLevel == 2 && grouping != Grouping::A)
                    || (nLevel == 1 && grouping == Grouping::C);
            }
            // A branch facing away from its column is turned over first, so that
            // its sub-levels are laid out where they will stand.
            if (bLeft ? m_pShapes->PointsRightLocally(branch) : m_pShapes->PointsLeftLocally(branch)) {
                RecordTip(branch);
                const CDPoint tip = GetTip(branch);
                MoveTip(branch, CDPoint(2.0 * GetStart(branch).x - tip.x, tip.y));
                FlushMoves();
            }
            const double dTipY = GetTip(branch).y;
            const CMapBlock block = LayoutSubLevels(item, pProgress);
            (bLeft ? left : right).push_back(Entry{&branch, dTipY, block});
        }

        // Each further priority level a column holds makes it a gap taller.
        double dLeftExtra = 0.0;
        double dRightExtra = 0.0;
        if (bGrouped && !bSides) {
            (m_nStyle == MAP_LAYOUT_LEFT ? dLeftExtra : dRightExtra) = m_dGap * (nLevels - 1);
        } else if (bGrouped) {
            const double dMiddle = m_dGap * ((c2 > 0 ? 1 : 0) + (c1 > 0 ? 1 : 0));
            if (grouping == Grouping::A) {
                dRightExtra = dMiddle;
            } else if (grouping == Grouping::C) {
                dLeftExtra = dMiddle;
            } else {
                dLeftExtra = c2 > 0 ? m_dGap : 0.0;
                dRightExtra = c1 > 0 ? m_dGap : 0.0;
            }
        }
        if (bRecalcBeforeStacking)
            FlushMoves();
        // Above and below the theme the right column runs toward the theme, so
        // that its first branch stands farthest out, as the left column's last.
        const bool bRows = m_nStyle == MAP_LAYOUT_TOP || m_nStyle == MAP_LAYOUT_BOTTOM;
        StackSortedColumn(left, true, true, dLeftExtra, pProgress);
        StackSortedColumn(right, false, !bRows, dRightExtra, pProgress);
        ClearOfParentTopics(root);
    });
}

void CMapSortedLayout::StackSortedColumn(std::vector<Entry>& column, bool bLeft, bool bForward, double dExtra,
                                         CProgressSink* pProgress)
{
    const size_t n = column.size();
    if (n == 0)
        return;
    double dSpan = m_dGap * static_cast<double>(n - 1) + dExtra;
    for (const Entry& entry : column)
        dSpan += entry.block.Height();
    const bool bTop = m_nStyle == MAP_LAYOUT_TOP;
    const bool bBottom = m_nStyle == MAP_LAYOUT_BOTTOM;
    double u = bTop || bBottom ? m_dGap : 0.0;
    int nPrevious = -1;
    for (size_t k = 0; k < n; k++) {
        const Entry& entry = column[bForward ? k : n - 1 - k];
        CPaint& branch = *entry.pBranch;
        RecordTip(branch);
        CDPoint tip = GetTip(branch);
        if (m_nMethod == kByPriority) {
            // A new level stands a gap further from the theme's side.
            const int nLevel = Priority(branch);
            if (k > 0 && nLevel != nPrevious)
                u += m_dGap;
            nPrevious = nLevel;
        }
        if (bTop)
            tip.y += m_ThemeMin.y - u - entry.block.bottom;
        else if (bBottom)
            tip.y += m_ThemeMax.y + u - entry.block.top;
        else
            tip.y += m_Hub.y - dSpan / 2.0 + u - entry.block.top;
        u += m_dGap + entry.block.Height();
        tip.x = CorrectColumnX(branch, tip, bLeft);
        MoveTip(branch, tip);
        if (pProgress != nullptr)
            pProgress->StepIt();
    }
}

CMapBlock CMapSortedLayout::StackSorted(CPaint& parent, std::vector<Entry>& children,
                                        CProgressSink* pProgress)
{
    if (children.size() < 2 || m_nMethod != kByPriority)
        return StackChildren(parent, children, pProgress);
    const CMapBlock own = OwnExtent(parent);
    double dTotal = m_dGap * static_cast<double>(children.size() - 1);
    for (const Entry& entry : children)
        dTotal += entry.block.Height();
    const double dParentY = GetTip(parent).y;
    double u = 0.0;
    double dGaps = 0.0;
    int nPrevious = -1;
    for (const Entry& entry : children) {
        CPaint& child = *entry.pBranch;
        RecordTip(child);
        CDPoint tip = GetTip(child);
        tip.y += dParentY - dTotal / 2.0 + u - entry.block.top;
        u += m_dGap + entry.block.Height();
        // The centring leaves the level gaps out, so the stack reaches
        // further down by them.
        const int nLevel = Priority(child);
        if (nPrevious >= 0 && nLevel != nPrevious) {
            tip.y += m_dGap;
            u += m_dGap;
            dGaps += m_dGap;
        }
        nPrevious = nLevel;
        tip.x = ClearOfParent(parent, child, tip);
        MoveTip(child, tip);
        if (pProgress != nullptr)
            pProgress->StepIt();
    }
    // The block is what the stack covers, the gaps included, so that the
    // next branch up the tree keeps clear of it.
    return {std::min(own.top, dParentY - dTotal / 2.0),
            std::max(own.bottom, dParentY + dTotal / 2.0 + dGaps)};
}

CMapBlock CMapSortedLayout::LayoutSortedBranch(CShapeTreeItem item, CProgressSink* pProgress)
{
    // Depth first with a stack of its own, as CMapLayout::LayoutBranch: a
    // chain of any length costs no call stack. The children keep the
    // tree's order.
    struct Frame {
        CShapeTreeItem item;
        int nNext = 0;
        std::vector<Entry> children;
    };
    CPaint* pTop = item.GetShape();
    if (!m_pShapes->IsBranch(pTop))
        return {};
    std::vector<Frame> stack;
    stack.push_back(Frame{item, 0, {}});
    CMapBlock result;
    // Each tip moves once, after everything it is read with, as in
    // LayoutBranch: one recalculation at the end serves all.
    InOneBracket([&] {
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.nNext < frame.item.GetChildCount()) {
                CShapeTreeItem child;
                frame.item.GetChild(frame.nNext++, child);
                CPaint* pChild = child.GetShape();
                if (!m_pShapes->IsBranch(pChild))
                    continue;
                if (m_bAllLevels) {
                    stack.push_back(Frame{child, 0, {}});
                    continue;
                }
                // Below the sorted level the placement decides.
                const CMapBlock block = LayoutBranch(child, pProgress);
                frame.children.push_back(Entry{pChild, GetTip(*pChild).y, block});
                continue;
            }
            CPaint& branch = *frame.item.GetShape();
            const CMapBlock block = StackSorted(branch, frame.children, pProgress);
            stack.pop_back();
            if (stack.empty()) {
                result = block;
                break;
            }
            stack.back().children.push_back(Entry{&branch, GetTip(branch).y, block});
        }
    });
    return result;
}
