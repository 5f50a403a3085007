// CMapLayout: columns of main branches beside the theme, balanced and
// stacked, and the sub-branches of every branch stacked beside their parent.
#include "maps/MapLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/DrawingBase.h"
#include "engine/render/PageBase.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeUndoData.h"

namespace {

// Fixed distances of the layout, in page units at scale 1: a tip's from its
// parent, and a column's from the hub, which a topic also keeps from the
// theme and from its branch's start.
constexpr double kClearance = 200.0;
constexpr double kMargin = 50.0;
// Overlaps of blocks up to this are rounding, at scale 1.
constexpr double kBlockSlack = 0.5;
// Rounds of stacking a column again once its topics stand where it put them.
constexpr int kRestackRounds = 3;

// The layout on branch shapes: tips through the control-point setter,
// inside a recalculation, so that the glue carries what hangs on them.
class CPaintLayoutShapes : public CMapLayoutShapes {
public:
    explicit CPaintLayoutShapes(CViewContext& context)
        : m_Context(context)
    {
    }
    bool IsBranch(const CPaint* pShape) const override
    {
        return pShape != nullptr && pShape->GetControls().size() >= 2;
    }
    CDPoint GetTip(const CPaint& branch) const override { return ControlOnPage(branch, 1); }
    CDPoint GetStart(const CPaint& branch) const override { return ControlOnPage(branch, 0); }
    bool PointsLeftLocally(const CPaint& branch) const override
    {
        const auto& controls = branch.GetControls();
        return controls[0]->X.GetValue() > controls[1]->X.GetValue();
    }
    bool PointsRightLocally(const CPaint& branch) const override
    {
        const auto& controls = branch.GetControls();
        return controls[0]->X.GetValue() < controls[1]->X.GetValue();
    }
    CDRect GetBounds(const CPaint& shape) const override
    {
        const CDPoint min = *shape.GetBoundsMin();
        const CDPoint max = *shape.GetBoundsMax();
        return CDRect(min.x, min.y, max.x, max.y);
    }
    void GetAnchor(const CPaint& branch, CDRect& rect) const override { branch.GetBranchAnchor(rect); }
    void GetAttachedExtents(const CPaint& branch, double* pMinX, double* pMinY, double* pMaxX,
                            double* pMaxY) const override
    {
        branch.GetSubtreeExtents(pMinX, pMinY, pMaxX, pMaxY);
    }
    bool IsFramed(const CPaint& branch) const override { return branch.IsBigBranch() != FALSE; }
    bool ExtentsFollowRecalc(const CPaint& branch) const override
    {
        // GetSubtreeExtents reads the attached objects and, of a boxed
        // branch, its box and symbols; all else it seeds with the tip. The
        // topic the layout keeps clear (a text beside the line's end, a box)
        // turns with the line as well.
        if (!branch.GetAttachedObjects().empty() || branch.IsBigBranch() != FALSE)
            return true;
        const CDPoint tip = GetTip(branch);
        CDRect topic(tip.x, tip.y, tip.x, tip.y);
        branch.GetBranchAnchor(topic);
        return topic.left != tip.x || topic.right != tip.x || topic.top != tip.y || topic.bottom != tip.y;
    }
    void RecordTip(CPaint& branch) override
    {
        CDrawingBase* pDrawing = m_Context.GetDrawing();
        if (pDrawing == nullptr || !m_Context.IsUndoTransactionOpen())
            return;
        // The point alone is not enough: Undo and Redo restore every tip in
        // one step and recalculate once at its end, so a point put back is
        // read against a start that still waits for its parent's tip, and
        // the tip's formula keeps a wrong offset from it. The tip's cells on
        // both sides of the point put its formulas back exactly: Undo
        // applies the records before the point last, Redo (their inverses,
        // in the order recorded) those after it.
        CShapeControl& tip = *branch.GetControls()[1];
        branch.RecordCellChange(&tip.X);
        branch.RecordCellChange(&tip.Y);
        pDrawing->AddUndoRecord(UNDO_KIND_CONTROL_MOVED, &branch, 0,
                                std::make_unique<CUndoPointIndex>(GetTip(branch), 1));
        branch.RecordCellChange(&tip.X);
        branch.RecordCellChange(&tip.Y);
    }
    // Brings the page up to date once for all the moves (see MoveTip).
    ~CPaintLayoutShapes() override
    {
        if (m_nNeedsUpdate == 0 && m_nChanged == 0)
            return;
        try {
            m_Context.BeginRecalc();
            if (CPageBase* pPage = m_Context.GetPage()) {
                pPage->SetNeedsUpdate(m_nNeedsUpdate);
                pPage->SetChangeFlag(m_nChanged);
            }
            m_Context.EndRecalc();
        } catch (...) {
            // Left for the next operation's update; a Cancel on its way
            // out must not be replaced by this.
        }
    }
    // The page's bounds, scroll bars and selections, which the layout
    // never reads, are brought up to date once when it is done (see the
    // destructor): after every move they would cost a walk of the whole
    // page each.
    void MoveTip(CPaint& branch, CDPoint tip) override
    {
        if (m_nBracket > 0) {
            branch.MoveControlPoint(tip, 1);
            return;
        }
        BeginMoves();
        try {
            branch.MoveControlPoint(tip, 1);
        } catch (...) {
            EndMoves();
            throw;
        }
        EndMoves();
    }
    // One recalculation for all the moves of a bracket: a tip moved alone
    // recalculates everything that hangs on it, so moving the blocks of a
    // map one by one, deepest first, would recalculate each shape once per
    // level above it.
    void BeginMoves() override
    {
        if (m_nBracket++ > 0)
            return;
        m_pPage = m_Context.GetPage();
        if (m_pPage != nullptr)
            m_pPage->SetUpdateLock(m_pPage->GetUpdateLock() + 1);
        m_Context.BeginRecalc();
    }
    void EndMoves() override
    {
        if (m_nBracket == 0 || --m_nBracket > 0)
            return;
        CPageBase* pPage = m_pPage;
        m_pPage = nullptr;
        auto unlock = [&] {
            if (pPage == nullptr)
                return;
            m_nNeedsUpdate |= pPage->GetNeedsUpdate();
            m_nChanged |= pPage->GetChangeFlag();
            pPage->SetUpdateLock(pPage->GetUpdateLock() - 1);
        };
        try {
            m_Context.EndRecalc();
        } catch (...) {
            unlock();
            throw;
        }
        unlock();
    }

private:
    static CDPoint ControlOnPage(const CPaint& shape, size_t n)
    {
        const CShapeControl& control = *shape.GetControls()[n];
        return shape.LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()));
    }

    CViewContext& m_Context;
    // Open brackets, and the page whose update lock the outermost holds.
    int m_nBracket = 0;
    CPageBase* m_pPage = nullptr;
    // The page's flags the moves left, for the update at the end.
    int m_nNeedsUpdate = 0;
    int m_nChanged = 0;
};

}  // namespace

// A column of main branches: the branches by tip y, their blocks in step,
// and the sum of the block heights.
struct CMapLayout::Column {
    std::vector<Entry> entries;
    double dHeight = 0.0;

    // Equal y keeps the order of insertion.
    void Insert(const Entry& entry)
    {
        auto it = std::upper_bound(entries.begin(), entries.end(), entry.dTipY,
                                   [](double y, const Entry& e) { return y < e.dTipY; });
        entries.insert(it, entry);
        dHeight += entry.block.Height();
    }
    Entry TakeLast()
    {
        Entry entry = entries.back();
        entries.pop_back();
        dHeight -= entry.block.Height();
        return entry;
    }
    int Count() const { return static_cast<int>(entries.size()); }
};

CMapLayout::CMapLayout(CViewContext& context)
    : m_pOwnShapes(std::make_unique<CPaintLayoutShapes>(context))
    , m_pShapes(m_pOwnShapes.get())
{
    const CDrawingBase* pDrawing = context.GetDrawing();
    Init(context.GetDrawingScale(), context.GetBranchDistance(),
         pDrawing != nullptr ? pDrawing->GetMapLayout() : MAP_LAYOUT_RADIAL);
}

CMapLayout::CMapLayout(CMapLayoutShapes& shapes, double dScale, double dGap, int nStyle)
    : m_pShapes(&shapes)
{
    Init(dScale, dGap, nStyle);
}

CMapLayout::~CMapLayout() = default;

void CMapLayout::Init(double dScale, double dGap, int nStyle)
{
    m_dScale = dScale;
    m_dGap = std::isfinite(dGap) ? dGap : 0.0;
    // A style from outside the five lays out as Radial.
    m_nStyle = nStyle >= MAP_LAYOUT_RADIAL && nStyle <= MAP_LAYOUT_BOTTOM ? nStyle : MAP_LAYOUT_RADIAL;
}

double CMapLayout::AttachedMaxX(const CPaint& branch, double x) const
{
    m_pShapes->GetAttachedExtents(branch, nullptr, nullptr, &x, nullptr);
    return x;
}

double CMapLayout::AttachedMinX(const CPaint& branch, double x) const
{
    m_pShapes->GetAttachedExtents(branch, &x, nullptr, nullptr, nullptr);
    return x;
}

void CMapLayout::MoveTip(CPaint& branch, CDPoint tip)
{
    // A scale or gap that is no number must not reach the cells.
    if (!std::isfinite(tip.x) || !std::isfinite(tip.y))
        return;
    m_pShapes->MoveTip(branch, tip);
    m_nMoves++;
}

CMapBlock CMapLayout::OwnExtent(const CPaint& branch) const
{
    const CDPoint tip = GetTip(branch);
    CDRect anchor(tip.x, tip.y, tip.x, tip.y);
    m_pShapes->GetAnchor(branch, anchor);
    CMapBlock block{anchor.top, anchor.bottom};
    m_pShapes->GetAttachedExtents(branch, nullptr, &block.top, nullptr, &block.bottom);
    return block;
}

double CMapLayout::ClearOfParent(const CPaint& parent, const CPaint& child, CDPoint tip) const
{
    const CDPoint start = GetStart(child);
    double d = kClearance * m_dScale;
    const bool bFramed = m_pShapes->IsFramed(parent);
    CDRect anchor;
    if (bFramed) {
        const CDPoint own = GetTip(parent);
        anchor = CDRect(own.x, own.y, own.x, own.y);
        m_pShapes->GetAnchor(parent, anchor);
    }
    // The child's topic stands back from its tip towards the parent (a
    // level text beside a line's end); it keeps a gap from where the child
    // starts, so that the parent's line does not run through it.
    const CDPoint was = GetTip(child);
    CDRect topic(was.x, was.y, was.x, was.y);
    m_pShapes->GetAnchor(child, topic);
    if (tip.x <= start.x) {
        d = std::max(d + AttachedMaxX(child, tip.x) - tip.x, topic.right - was.x + kMargin * m_dScale);
        const double dRef = bFramed ? anchor.left : start.x;
        return tip.x > dRef - d ? dRef - d : tip.x;
    }
    d = std::max(d + tip.x - AttachedMinX(child, tip.x), was.x - topic.left + kMargin * m_dScale);
    const double dRef = bFramed ? anchor.right : start.x;
    return tip.x < dRef + d ? dRef + d : tip.x;
}

CMapBlock CMapLayout::StackChildren(CPaint& parent, std::vector<Entry>& children, CProgressSink* pProgress)
{
    const CMapBlock own = OwnExtent(parent);
    if (children.empty())
        return own;
    if (children.size() == 1) {
        // A single child keeps its y; only its distance in x is enforced.
        CPaint& child = *children.front().pBranch;
        CDPoint tip = GetTip(child);
        const double dX = ClearOfParent(parent, child, tip);
        if (dX != tip.x) {
            RecordTip(child);
            tip.x = dX;
            MoveTip(child, tip);
        }
        const CMapBlock& block = children.front().block;
        m_Spans[&parent] = {block.top - GetTip(parent).y, block.bottom - GetTip(parent).y};
        return {std::min(own.top, block.top), std::max(own.bottom, block.bottom)};
    }
    double dTotal = m_dGap * static_cast<double>(children.size() - 1);
    for (const Entry& entry : children)
        dTotal += entry.block.Height();
    const double dParentY = GetTip(parent).y;
    m_Spans[&parent] = {-dTotal / 2.0, dTotal / 2.0};
    double u = 0.0;
    for (const Entry& entry : children) {
        CPaint& child = *entry.pBranch;
        RecordTip(child);
        CDPoint tip = GetTip(child);
        tip.y += dParentY - dTotal / 2.0 + u - entry.block.top;
        u += m_dGap + entry.block.Height();
        tip.x = ClearOfParent(parent, child, tip);
        MoveTip(child, tip);
        if (pProgress != nullptr)
            pProgress->StepIt();
    }
    return {std::min(own.top, dParentY - dTotal / 2.0), std::max(own.bottom, dParentY + dTotal / 2.0)};
}

CMapBlock CMapLayout::LayoutBranch(CShapeTreeItem item, CProgressSink* pProgress)
{
    // Depth first with a stack of its own: a chain of any length costs no
    // call stack. A node's children are all laid out before it stacks them.
    struct Frame {
        CShapeTreeItem item;
        int nNext = 0;
        std::vector<Entry> children;
    };
    CPaint* pTop = item.GetShape();
    if (!m_pShapes->IsBranch(pTop))
        return {};
    // Each tip moves once, after everything it is read with, and a block
    // moved is not read again: one recalculation at the end serves all.
    std::vector<Frame> stack;
    stack.push_back(Frame{item, 0, {}});
    CMapBlock result;
    InOneBracket([&] {
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.nNext < frame.item.GetChildCount()) {
                CShapeTreeItem child;
                frame.item.GetChild(frame.nNext++, child);
                if (!m_pShapes->IsBranch(child.GetShape()))
                    continue;
                stack.push_back(Frame{child, 0, {}});
                continue;
            }
            CPaint& branch = *frame.item.GetShape();
            const CMapBlock block = StackChildren(branch, frame.children, pProgress);
            stack.pop_back();
            if (stack.empty()) {
                result = block;
                break;
            }
            // Sorted by the tip's y, which the branch's own layout leaves alone.
            std::vector<Entry>& list = stack.back().children;
            const Entry entry{&branch, GetTip(branch).y, block};
            auto it = std::upper_bound(list.begin(), list.end(), entry.dTipY,
                                       [](double y, const Entry& e) { return y < e.dTipY; });
            list.insert(it, entry);
        }
    });
    return result;
}

void CMapLayout::LayoutTheme(CShapeTreeItem root, CProgressSink* pProgress)
{
    CPaint* pTheme = root.GetShape();
    if (pTheme == nullptr || root.GetChildCount() == 0)
        return;
    SetTheme(*pTheme);
    bool bHub = false;

    // One recalculation for all the moves: after a move, the layout reads
    // only the moved tip itself, and the attached extents and topic of a
    // main branch that Left, Right or the balancing moved before the
    // stacking. Those are the tip alone unless objects are attached to the
    // branch, it is boxed or its text stands beside its line's end; only
    // then is the recalculation split before the stacking.
    Column left;
    Column right;
    bool bRecalcBeforeStacking = false;
    InOneBracket([&] {
        for (int i = 0; i < root.GetChildCount(); i++) {
            CShapeTreeItem item;
            root.GetChild(i, item);
            CPaint* pBranch = item.GetShape();
            if (!m_pShapes->IsBranch(pBranch))
                continue;
            if (!bHub) {
                m_Hub = GetStart(*pBranch);
                bHub = true;
            }
            const CDPoint tip = GetTip(*pBranch);
            const double d = SideClearance(*pBranch);
            bool bLeft = m_nStyle == MAP_LAYOUT_LEFT;
            if (m_nStyle != MAP_LAYOUT_LEFT && m_nStyle != MAP_LAYOUT_RIGHT)
                bLeft = m_pShapes->PointsLeftLocally(*pBranch);
            Column& column = bLeft ? left : right;
            const double dTipY = tip.y;
            const CMapBlock block = LayoutBranch(item, pProgress);
            column.Insert(Entry{pBranch, dTipY, block});

            if ((m_nStyle == MAP_LAYOUT_LEFT || m_nStyle == MAP_LAYOUT_RIGHT)
                && PlaceBeyondTheme(*pBranch, tip, d))
                bRecalcBeforeStacking |= m_pShapes->ExtentsFollowRecalc(*pBranch);
        }
        if (!bHub)
            return;
        // Balancing: the lowest branches of the longer column change
        // sides until the columns differ by at most one.
        if (m_nStyle == MAP_LAYOUT_RADIAL || m_nStyle == MAP_LAYOUT_TOP || m_nStyle == MAP_LAYOUT_BOTTOM) {
            auto pass = [&](Column& from, Column& to) {
                Entry entry = from.TakeLast();
                RecordTip(*entry.pBranch);
                const CDPoint tip = GetTip(*entry.pBranch);
                const CDPoint start = GetStart(*entry.pBranch);
                MoveTip(*entry.pBranch, CDPoint(2.0 * start.x - tip.x, tip.y));
                bRecalcBeforeStacking |= m_pShapes->ExtentsFollowRecalc(*entry.pBranch);
                to.Insert(entry);
            };
            if (right.Count() < left.Count() - 1) {
                while (left.Count() > right.Count() + 1)
                    pass(left, right);
            } else if (left.Count() < right.Count() - 1) {
                while (right.Count() > left.Count() + 1)
                    pass(right, left);
            }
        }
        if (bRecalcBeforeStacking)
            FlushMoves();
        StackColumn(left, true, pProgress);
        StackColumn(right, false, pProgress);
        // The blocks were read where the tips stood; a few more rounds
        // settle the topics that turned with their lines into a neighbour.
        for (int nRound = 0; nRound < kRestackRounds; nRound++) {
            FlushMoves();
            const bool bLeft = ReadColumnAgain(left);
            const bool bRight = ReadColumnAgain(right);
            if (bLeft)
                StackColumn(left, true, nullptr);
            if (bRight)
                StackColumn(right, false, nullptr);
            if (!bLeft && !bRight)
                break;
        }
        ClearOfParentTopics(root);
    });
}

void CMapLayout::StackColumn(Column& column, bool bLeft, CProgressSink* pProgress)
{
    const int n = column.Count();
    if (n == 0)
        return;
    const double dSpan = column.dHeight + m_dGap * static_cast<double>(n - 1);
    const bool bTop = m_nStyle == MAP_LAYOUT_TOP;
    double u = bTop || m_nStyle == MAP_LAYOUT_BOTTOM ? m_dGap : 0.0;
    for (int k = 0; k < n; k++) {
        // Top walks from the lowest branch up, so that it stands nearest.
        const Entry& entry = column.entries[static_cast<size_t>(bTop ? n - 1 - k : k)];
        CPaint& branch = *entry.pBranch;
        RecordTip(branch);
        CDPoint tip = GetTip(branch);
        if (bTop)
            tip.y += m_ThemeMin.y - u - entry.block.bottom;
        else if (m_nStyle == MAP_LAYOUT_BOTTOM)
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

bool CMapLayout::ReadColumnAgain(Column& column) const
{
    // What each branch covers where it now stands.
    std::vector<CMapBlock> now;
    for (const Entry& entry : column.entries) {
        const CPaint& branch = *entry.pBranch;
        const double dTipY = GetTip(branch).y;
        CMapBlock block = OwnExtent(branch);
        const auto it = m_Spans.find(&branch);
        if (it != m_Spans.end()) {
            block.top = std::min(block.top, dTipY + it->second.top);
            block.bottom = std::max(block.bottom, dTipY + it->second.bottom);
        }
        now.push_back(block);
    }
    const double dSlack = kBlockSlack * m_dScale;
    bool bOverlap = false;
    for (size_t k = 1; k < now.size(); k++)
        bOverlap |= now[k - 1].bottom + m_dGap > now[k].top + dSlack;
    if (!bOverlap)
        return false;
    // Stacked again, each block holds both what it was read as before,
    // gone along with the tip, and what it now covers: a topic that passes
    // to the other side of a line near the level would otherwise swing
    // back and forth.
    column.dHeight = 0.0;
    for (size_t k = 0; k < now.size(); k++) {
        Entry& entry = column.entries[k];
        const double dTipY = GetTip(*entry.pBranch).y;
        entry.block.top = std::min(now[k].top, entry.block.top + dTipY - entry.dTipY);
        entry.block.bottom = std::max(now[k].bottom, entry.block.bottom + dTipY - entry.dTipY);
        entry.dTipY = dTipY;
        column.dHeight += entry.block.Height();
    }
    return true;
}

void CMapLayout::SetTheme(const CPaint& theme)
{
    const CDRect bounds = m_pShapes->GetBounds(theme);
    m_ThemeMin = CDPoint(bounds.left, bounds.top);
    m_ThemeMax = CDPoint(bounds.right, bounds.bottom);
}

double CMapLayout::SideClearance(const CPaint& branch) const
{
    double d = kClearance * m_dScale;
    if (m_nStyle != MAP_LAYOUT_LEFT && m_nStyle != MAP_LAYOUT_RIGHT)
        return d;
    const CDPoint tip = GetTip(branch);
    double dMinX = tip.x;
    double dMaxX = tip.x;
    m_pShapes->GetAttachedExtents(branch, &dMinX, nullptr, &dMaxX, nullptr);
    // The topic, standing back from the tip, keeps a gap from the theme.
    CDRect topic(tip.x, tip.y, tip.x, tip.y);
    m_pShapes->GetAnchor(branch, topic);
    dMinX = std::min(dMinX, topic.left - kMargin * m_dScale);
    dMaxX = std::max(dMaxX, topic.right + kMargin * m_dScale);
    return tip.x <= GetStart(branch).x ? std::max(d, dMaxX - tip.x) : std::max(d, tip.x - dMinX);
}

bool CMapLayout::PlaceBeyondTheme(CPaint& branch, CDPoint tip, double d)
{
    // Every tip ends at least d beyond the theme's edge on its side: a
    // branch pointing the other way is mirrored about its start, a vertical
    // one put d from it. The start is read again: the branch's own layout
    // may have run since tip was taken.
    const CDPoint start = GetStart(branch);
    const double dSide = m_nStyle == MAP_LAYOUT_LEFT ? -1.0 : 1.0;
    const double dAway = (tip.x - start.x) * dSide;
    bool bMove = dAway <= 0.0;
    double x = dAway < 0.0 ? 2.0 * start.x - tip.x : dAway == 0.0 ? start.x + dSide * d : start.x;
    const double dEdge = m_nStyle == MAP_LAYOUT_LEFT ? m_ThemeMin.x - d : m_ThemeMax.x + d;
    if (m_nStyle == MAP_LAYOUT_LEFT ? dEdge <= x : x <= dEdge) {
        x = dEdge;
        bMove = true;
    }
    if (bMove) {
        RecordTip(branch);
        MoveTip(branch, CDPoint(x, tip.y));
    }
    return bMove;
}

double CMapLayout::CorrectColumnX(const CPaint& branch, CDPoint tip, bool bLeft) const
{
    const bool bTop = m_nStyle == MAP_LAYOUT_TOP;
    if (!bTop && m_nStyle != MAP_LAYOUT_BOTTOM && m_nStyle != MAP_LAYOUT_RADIAL)
        return tip.x;
    double e = kMargin * m_dScale;
    if (m_nStyle == MAP_LAYOUT_RADIAL) {
        double dMinY = tip.y;
        double dMaxY = tip.y;
        m_pShapes->GetAttachedExtents(branch, nullptr, &dMinY, nullptr, &dMaxY);
        auto within = [this](double y) { return y >= m_ThemeMin.y && y <= m_ThemeMax.y; };
        if (within(dMinY) || within(dMaxY))
            e = bLeft ? (m_Hub.x - m_ThemeMin.x) + kClearance * m_dScale
                      : (m_ThemeMax.x - m_Hub.x) + kClearance * m_dScale;
    }
    // Beside the theme, the topic (which stands back from the tip towards
    // the theme) keeps a gap from the theme's edge too. It is read where the
    // tip stood and taken along to the tip's new height.
    const CDPoint was = GetTip(branch);
    CDRect topic(was.x, was.y, was.x, was.y);
    m_pShapes->GetAnchor(branch, topic);
    const bool bBeside = topic.bottom - was.y + tip.y > m_ThemeMin.y
        && topic.top - was.y + tip.y < m_ThemeMax.y;
    if (bLeft) {
        double dShort = AttachedMaxX(branch, tip.x) + e - m_Hub.x;
        if (bBeside)
            dShort = std::max(dShort, topic.right - was.x + tip.x + kMargin * m_dScale - m_ThemeMin.x);
        if (dShort > 0.0)
            return bTop ? m_Hub.x - e - dShort : tip.x - 2.0 * dShort;
        return tip.x;
    }
    double dShort = m_Hub.x + e - AttachedMinX(branch, tip.x);
    if (bBeside)
        dShort = std::max(dShort, m_ThemeMax.x + kMargin * m_dScale - (topic.left - was.x + tip.x));
    if (dShort > 0.0)
        return bTop ? m_Hub.x + e + dShort : tip.x + 2.0 * dShort;
    return tip.x;
}

// Read through the shape's own cells and symbols; plain geometries in
// tests answer from their own data.
bool CMapLayoutShapes::PointsRightLocally(const CPaint& branch) const
{
    const auto& controls = branch.GetControls();
    return controls.size() >= 2 && controls[0]->X.GetValue() < controls[1]->X.GetValue();
}

int CMapLayoutShapes::GetPriority(const CPaint& branch) const
{
    // Reading the symbols changes nothing of the shape.
    return const_cast<CPaint&>(branch).GetSymbolPriority();
}
