// CPaint: how a shape takes part in its page's recalculation: the change
// notice of a cell, the pending updates after a run, the end points of a
// one-dimensional shape glued to connection points, and letting go of a
// glue target.
#include "engine/shapes/Paint.h"

#include <algorithm>
#include <utility>

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/Measure.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/GlueSearchIndex.h"
#include "engine/shapes/Group.h"

namespace {

// Each of these masks names the steps that RecalcGlue runs after one kind of cell has changed. A
// new size needs the handles placed again and the cached local pin renewed, since a relative local
// pin follows the size.
constexpr int32_t kSizeBits = kUpdInvalidate | kUpdRows | kUpdRowRecalc | kUpdPath | kUpdHandles
    | kUpdNotifyPage | kUpdInvalidateFirst | kUpdLocPin | kUpdGuideGlue;
// A turn renews the transform but not the handles, whose local places depend on width and height
// alone.
constexpr int32_t kAngleBits = kUpdInvalidate | kUpdRows | kUpdParentTransform | kUpdConnector
    | kUpdNotifyPage | kUpdInvalidateFirst | kUpdGuideGlue | kUpdRelativeB;
constexpr int32_t kPinBits = kUpdInvalidate | kUpdRows | kUpdParentTransform | kUpdNotifyPage
    | kUpdInvalidateFirst | kUpdGuideGlue | kUpdOwnerBranch;
// Without kUpdNotifyPage: a moved local pin does not by itself make RecalcGlue mark the shape's
// dependents.
constexpr int32_t kLocPinBits = kUpdInvalidate | kUpdRows | kUpdInvalidateFirst | kUpdLocPin;
constexpr int32_t kFlipBits = kUpdInvalidate | kUpdRows | kUpdNotifyPage | kUpdInvalidateFirst
    | kUpdGuideGlue;

// An end point moves only when it is further than this many drawing-scale
// units from its connection point.
constexpr double kEndPointTolerance = 0.0001;

}  // namespace

// The order, begin before end and x before y, is that of the end cell arrays used elsewhere; other
// indices give null.
CConnectCell* CPaint::GetConnectCell(int nIndex)
{
    switch (nIndex) {
    case 0:
        return &m_ConnectBeginX;
    case 1:
        return &m_ConnectBeginY;
    case 2:
        return &m_ConnectEndX;
    case 3:
        return &m_ConnectEndY;
    default:
        return nullptr;
    }
}

// Cells are recognised by address, so the cell must be one of this shape's own. Most work is only
// noted in m_UpdateFlags, where bits from several changes add up until RecalcGlue carries them out
// and clears them. The result is 1 for a cell dealt with here and 0 for one it does not know, with
// the controls' X and Y as an exception.
int CPaint::OnCellChanged(CCell* pCell)
{
    CTransformCells& x = m_Xform;
    // The sizes and connection points place what the glue search index
    // holds; the pins, angles and flips reach it through the transforms.
    if (pCell == &x.Width) {
        CGlueSearchIndex::PlacementChanged();
        // Done at once rather than noted, so that the cells relative to the width are recalculated
        // and queued before RecalcGlue runs.
        OnWidthChanged();
        m_UpdateFlags |= kSizeBits;
        return 1;
    }
    if (pCell == &x.Height) {
        CGlueSearchIndex::PlacementChanged();
        OnHeightChanged();
        m_UpdateFlags |= kSizeBits;
        return 1;
    }
    if (pCell == &x.Angle) {
        m_UpdateFlags |= kAngleBits;
        return 1;
    }
    if (pCell == &x.PinX || pCell == &x.PinY) {
        m_UpdateFlags |= kPinBits;
        return 1;
    }
    if (pCell == &x.LocPinX || pCell == &x.LocPinY) {
        m_UpdateFlags |= kLocPinBits;
        return 1;
    }
    if (pCell == &x.FlipX) {
        m_UpdateFlags |= kFlipBits | kUpdFlipX;
        return 1;
    }
    if (pCell == &x.FlipY) {
        m_UpdateFlags |= kFlipBits | kUpdFlipY;
        return 1;
    }
    for (const auto& pPoint : m_Connections) {
        if (pCell == &pPoint->X || pCell == &pPoint->Y) {
            CGlueSearchIndex::PlacementChanged();
            // Through NotifyPage this marks the shape's dependents for recalculation.
            m_UpdateFlags |= kUpdNotifyPage;
            return 1;
        }
    }
    if (pCell == &BeginX || pCell == &BeginY) {
        m_UpdateFlags |= kUpdConnector | kUpdOwnerBranch;
        // Glue formulas the shapes write themselves do not start a search.
        if (!pCell->HasFlag8())
            m_UpdateFlags |= kUpdBeginGlue;
        return 1;
    }
    if (pCell == &EndX || pCell == &EndY) {
        m_UpdateFlags |= kUpdConnector | kUpdOwnerBranch;
        if (!pCell->HasFlag8())
            m_UpdateFlags |= kUpdEndGlue;
        return 1;
    }
    // The connect cells are known but need no update of the shape, so no bit is set.
    if (pCell == &m_ConnectBeginX || pCell == &m_ConnectBeginY || pCell == &m_ConnectEndX
        || pCell == &m_ConnectEndY)
        return 1;
    for (size_t i = 0; i < m_Controls.size(); i++) {
        const auto& pControl = m_Controls[i];
        if (pCell == &pControl->XBehaviour || pCell == &pControl->YBehaviour) {
            // A behaviour takes effect immediately, with 1 for the x direction and 0 for y,
            // whereas a changed control position waits for RecalcGlue.
            ApplyControlBehaviour(static_cast<int>(i), pCell == &pControl->XBehaviour ? 1 : 0);
            if (CPageBase* pPage = GetContextPage())
                pPage->SetChangeFlag(1);
            m_UpdateFlags |= kUpdInvalidate | kUpdInvalidateFirst;
            return 1;
        }
        if (pCell == &pControl->X || pCell == &pControl->Y) {
            m_UpdateFlags |= kUpdInvalidate | kUpdInvalidateFirst | kUpdControls;
            // Answers 0 like an unknown cell, although the update bits have been set.
            return 0;
        }
    }
    // A colour changes no geometry, so a repaint is enough.
    if (pCell == &m_Fill.FillColor) {
        m_UpdateFlags |= kUpdInvalidate;
        return 1;
    }
    return 0;
}

// Width drives only the x cells; OnHeightChanged does the same for y. FollowSizeCell passes over
// those that are not relative.
void CPaint::OnWidthChanged()
{
    FollowSizeCell(m_Xform.LocPinX);
    for (const auto& pPoint : m_Connections)
        FollowSizeCell(pPoint->X);
    for (const auto& pControl : m_Controls)
        FollowSizeCell(pControl->X);
}

void CPaint::OnHeightChanged()
{
    FollowSizeCell(m_Xform.LocPinY);
    for (const auto& pPoint : m_Connections)
        FollowSizeCell(pPoint->Y);
    for (const auto& pControl : m_Controls)
        FollowSizeCell(pControl->Y);
}

// Only a relative cell depends on the size in this way. One that the registry is already
// recalculating is left to that run, which keeps it from being worked on twice. The queueing
// afterwards lets whatever depends on the cell follow.
void CPaint::FollowSizeCell(CCell& cell)
{
    if (!cell.IsRelative())
        return;
    CDependencyRegistry* pRegistry = GetDependencyRegistry();
    if (pRegistry != nullptr && pRegistry->IsRecalcInProgress(&cell))
        return;
    cell.Recalculate();
    if (CPageBase* pPage = GetContextPage())
        pPage->QueueRecalc(&cell, this);
}

// nEnds is a bit set: 1 for the begin, 2 for the end, 3 for both. The same numbers tell
// RemoveReference which end is meant.
void CPaint::RefindEndGlue(int nEnds)
{
    for (int nEnd : {1, 2}) {
        CPaint* pTarget = nEnd == 1 ? m_ConnectBegin : m_ConnectEnd;
        // The old reference has to go before UpdateEndGlue, which may replace the target pointer
        // needed to name it.
        if ((nEnds & nEnd) && pTarget != nullptr && m_Context != nullptr)
            m_Context->RemoveReference(this, pTarget, nEnd);
    }
    UpdateEndGlue(nEnds);
    for (int nEnd : {1, 2}) {
        if (!(nEnds & nEnd))
            continue;
        const bool bBegin = nEnd == 1;
        CPaint*& pTarget = bBegin ? m_ConnectBegin : m_ConnectEnd;
        const int nType = bBegin ? m_ConnectTypeBegin : m_ConnectTypeEnd;
        const CConnectCell& refX = bBegin ? m_ConnectBeginX : m_ConnectEndX;
        // Glue to a point (type 0) holds only with a cell to follow, while glue to a whole shape
        // (type 1) needs none. A target of type 0 without a cell is therefore forgotten and gets
        // no reference.
        if (pTarget != nullptr && ((refX.GetTarget() != nullptr && nType == 0) || nType == 1)) {
            if (m_Context != nullptr)
                m_Context->AddReference(this, pTarget);
        } else {
            pTarget = nullptr;
        }
    }
}

void CPaint::RederiveRelative(CCell& cell, CCell& base)
{
    if (cell.IsRelative())
        SetCellFromCell(&cell, &base);
}

// Carries out the noted updates in a fixed order: glue first, then cells derived from the size,
// transforms, rows, bounds, and at last the notices that rely on all of these.
int CPaint::RecalcGlue()
{
    // The steps are chosen from this copy, so bits set by a step while it runs do not add further
    // steps, and the reset at the end clears them too.
    const int32_t f = m_UpdateFlags;
    CTransformCells& x = m_Xform;
    // The guard is set by ReverseEnds, whose exchanged targets a search could overturn.
    if ((f & kUpdBeginGlue) && !(f & kUpdGlueGuard))
        RefindEndGlue(1);
    if ((f & kUpdEndGlue) && !(f & kUpdGlueGuard))
        RefindEndGlue(2);
    if (f & kUpdCheckEndGlue)
        CheckEndGlue();
    if (f & kUpdControls) {
        for (const auto& pControl : m_Controls) {
            RederiveRelative(pControl->X, x.Width);
            RederiveRelative(pControl->Y, x.Height);
        }
        if (IsMapObject())
            ArrangeMembers();
    }
    if (f & kUpdConnections) {
        for (const auto& pPoint : m_Connections) {
            RederiveRelative(pPoint->X, x.Width);
            RederiveRelative(pPoint->Y, x.Height);
        }
    }
    // Invalidated before the transforms and bounds change, and again near the end under
    // kUpdInvalidate, so that both the old and the new area are covered.
    if (f & kUpdInvalidateFirst)
        Invalidate();
    if (f & kUpdReanchor)
        ReanchorPin();
    if (f & kUpdRelativeB)
        MakeRelativeToParentB();
    if (f & kUpdEndPointsDone)
        MakeRelativeToParentA();
    if (f & kUpdHandles)
        ResetHandles();
    if (f & kUpdLocPin) {
        // The cache holds the local pin negated, (2,1) as (-2,-1), and is renewed before the
        // transform is set, the same order as when a shape is prepared.
        SetLocPinCache(-x.LocPinX.GetValue(), -x.LocPinY.GetValue());
        SetParentTransform(m_ParentTransform);
    }
    if (f & kUpdParentTransform)
        SetParentTransform(m_ParentTransform);
    if ((f & kUpdRowRecalc) && GetType() != SHAPE_GROUP)
        ForEachRowRecalc();
    if (f & kUpdRows) {
        if (auto* pGroup = dynamic_cast<CGroup*>(this))
            pGroup->ForEachChildReset();
        ForEachRowUpdate();
    }
    // Comes after the children and rows have been updated, because the bounds are to reflect them.
    if (f & (kUpdRows | kUpdBounds)) {
        UpdateBounds();
        if (m_Context != nullptr)
            m_Context->SetShapesChanged(1);
    }
    if (f & kUpdGuideGlue) {
        // The marks are cleared first, so that only glue GlueToGuide finds now is marked.
        m_Handles.SetAllGlued(0);
        GlueToGuide();
    }
    if (f & kUpdNotifyPage)
        NotifyPage();
    if (f & kUpdInvalidate)
        Invalidate();
    if (f & kUpdOwnerBranch)
        GlueToOwnerBranch();
    m_UpdateFlags = 0;
    return 1;
}

bool CPaint::HasHandlesOnBounds() const
{
    return IsMapObject() && GetType() == SHAPE_GROUP;
}

// Handles normally sit on the frame. A map object's group shows them around its bounds instead,
// unless both bounds corners are still at the default point, in which case the frame's handles
// serve.
CDPoint CPaint::HandlePoint(int nHandle) const
{
    const bool bBounds = !(m_BoundsMin == CDPoint()) || !(m_BoundsMax == CDPoint());
    if (!HasHandlesOnBounds() || !bBounds)
        return m_Handles[size_t(nHandle)].m_Pos;
    // The bounds' box seen from the frame: its corners' extremes.
    const CDPoint corners[] = {m_BoundsMin, CDPoint(m_BoundsMax.x, m_BoundsMin.y), m_BoundsMax,
                               CDPoint(m_BoundsMin.x, m_BoundsMax.y)};
    CDPoint lo = PageToLocal(corners[0]);
    CDPoint hi = lo;
    // All four corners are needed because a turned frame can make any of them the extreme: a 2 by
    // 2 box seen from a frame turned by 45 degrees spans about 2.83 each way.
    for (const CDPoint& corner : corners) {
        const CDPoint p = PageToLocal(corner);
        lo = CDPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = CDPoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    // FramePoint measures from the origin, so the low corner is added. With lo (1,1) and hi (5,3),
    // handle 3 gives (2,2) and ends at (3,3).
    return lo + FramePoint(nHandle, hi.x - lo.x, hi.y - lo.y);
}

void CPaint::ResetHandles()
{
    m_Handles.Place(m_Xform.Width.GetValue(), m_Xform.Height.GetValue());
}

// Worked out from the size cells rather than from m_Handles, so it is right even before
// ResetHandles has run after a change of size.
CDPoint CPaint::GetHandlePagePoint(int nHandle) const
{
    return LocalToPage(FramePoint(nHandle, m_Xform.Width.GetValue(), m_Xform.Height.GetValue()));
}

CDPoint CPaint::FramePoint(int nHandle, double w, double h)
{
    // Even handles are corners, odd ones side middles, anticlockwise from
    // the local origin.
    static const double kFactors[8][2] = {{0, 0}, {0, 0.5}, {0, 1}, {0.5, 1},
                                          {1, 1}, {1, 0.5}, {1, 0}, {0.5, 0}};
    // The mask keeps the index inside the table by wrapping it, so 9 reads entry 1. For a frame of
    // 4 by 2, handle 3 gives (2,2), the middle of the side opposite the origin's.
    const double* f = kFactors[nHandle & 7];
    return CDPoint(w * f[0], h * f[1]);
}

void CPaint::ArrangeMembers()
{
}

void CPaint::ForEachRowRecalc()
{
}

void CPaint::ForEachRowUpdate()
{
}

void CPaint::NotifyPage()
{
    if (CDependencyRegistry* pRegistry = GetDependencyRegistry())
        pRegistry->MarkDependentsForRecalc(this);
}

// Moves glued ends after their targets: first those glued to connection points, each by its own
// cells, then those glued to whole shapes, through CheckEndGlue. Two-dimensional shapes have no
// ends to move.
void CPaint::RecalcEndPoints()
{
    if (m_2D)
        return;
    CPageBase* pPage = GetContextPage();
    CDependencyRegistry* pRegistry = GetDependencyRegistry();
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    // The tolerance grows with the drawing scale: at a scale of 50 it is 0.005. Without a drawing
    // the scale counts as 1.
    const double dTolerance = (pDrawing != nullptr ? pDrawing->GetDrawingScale() : 1.0) * kEndPointTolerance;

    auto follow = [&](CPaint* pTarget, int nType, CConnectCell& refX, CConnectCell& refY, CDoubleCell& cellX,
                      CDoubleCell& cellY) {
        CDPoint p;
        // An end whose point is not yet up to date is left alone, as it would otherwise be placed
        // by an old position. Type 1 is handled further down.
        if (nType != 0 || !GetFollowedPagePoint(pTarget, refX, refY, TRUE, p))
            return;
        // The end's cells are in the parent's coordinates; without a parent the page point is used
        // as it is.
        if (m_Parent != nullptr)
            p = m_Parent->PageToLocal(p);
        CDoubleCell* cells[2] = {&cellX, &cellY};
        const double values[2] = {p.x, p.y};
        for (int i = 0; i < 2; i++) {
            CDoubleCell* pCell = cells[i];
            // Only an end that really moved may be recalculated a second time
            // in this run.
            if (CompareWithTolerance(pCell->GetValue(), values[i], dTolerance) != 0 && pRegistry != nullptr)
                pRegistry->EndCellRecalc(pCell);
            // The new value is written even when it lies within the tolerance, which decides only
            // about the second recalculation.
            pCell->SetValue(values[i]);
            OnCellChanged(pCell);
            // When the page does not queue the cell, the shape itself is queued, so that its noted
            // updates are still carried out.
            const int bQueued = pPage != nullptr ? pPage->QueueRecalc(pCell, this) : 0;
            if (!bQueued && pPage != nullptr)
                pPage->QueueShapeUpdate(this);
        }
    };
    Invalidate();
    follow(m_ConnectBegin, m_ConnectTypeBegin, m_ConnectBeginX, m_ConnectBeginY, BeginX, BeginY);
    follow(m_ConnectEnd, m_ConnectTypeEnd, m_ConnectEndX, m_ConnectEndY, EndX, EndY);
    const bool bShapeGlue[2] = {m_ConnectBegin != nullptr && m_ConnectTypeBegin == 1,
                                m_ConnectEnd != nullptr && m_ConnectTypeEnd == 1};
    if (bShapeGlue[0] || bShapeGlue[1]) {
        CDoubleCell* ends[4] = {&BeginX, &BeginY, &EndX, &EndY};
        // CheckEndGlue can move either end, so all four values are kept for comparison.
        double before[4];
        for (int i = 0; i < 4; i++)
            before[i] = ends[i]->GetValue();
        CheckEndGlue();
        // Only the cells the check really moved are announced.
        for (int i = 0; i < 4; i++) {
            // Asked again after the check instead of reusing bShapeGlue, because the check may
            // have changed the glue.
            const bool bGlued = i < 2 ? (m_ConnectBegin != nullptr && m_ConnectTypeBegin == 1)
                                      : (m_ConnectEnd != nullptr && m_ConnectTypeEnd == 1);
            if (bGlued && ends[i]->GetValue() != before[i] && pPage != nullptr
                && pPage->QueueRecalc(ends[i], this))
                OnCellChanged(ends[i]);
        }
    }
    // The ends moved because of their glue, so the searches that OnCellChanged requested are
    // dropped. kUpdEndPointsDone has RecalcGlue make the shape relative to its parent again.
    m_UpdateFlags &= ~(kUpdBeginGlue | kUpdEndGlue);
    m_UpdateFlags |= kUpdEndPointsDone;
}

CFormulaContext* CPaint::GetFormulaContext() const
{
    return m_Context;
}

// The connect cells point to coordinates local to the target, which its transform turns into a
// page point. On FALSE the page argument is left untouched. With bUpToDate set, both cells must
// already be recalculated.
BOOL CPaint::GetFollowedPagePoint(const CPaint* pTarget, const CConnectCell& refX, const CConnectCell& refY,
                                  BOOL bUpToDate, CDPoint& page)
{
    const CCell* pX = refX.GetTarget();
    const CCell* pY = refY.GetTarget();
    if (pTarget == nullptr || pX == nullptr || pY == nullptr)
        return FALSE;
    if (bUpToDate && (!pX->IsUpToDate() || !pY->IsUpToDate()))
        return FALSE;
    page = pTarget->LocalToPage(CDPoint(pX->GetNumber(), pY->GetNumber()));
    return TRUE;
}

const CCellPoint* CPaint::GetConnectionPoint(int n) const
{
    if (n < 0 || n >= static_cast<int>(m_Connections.size()))
        return nullptr;
    return m_Connections[static_cast<size_t>(n)].get();
}

void CPaint::ReleaseRegistryMark(CCell* pCell)
{
    if (pCell != nullptr)
        MapCell(pCell);
}

// Width and Height keep their registry mark; every other cell loses it. The cell must not be null,
// which ReleaseRegistryMark checks beforehand.
CCell* CPaint::MapCell(CCell* pCell)
{
    if (pCell == &m_Xform.Width || pCell == &m_Xform.Height)
        return pCell;
    pCell->ClearRegistryMark();
    return pCell;
}

// Takes the shape out of the registry and context: what its cells refer to, what depends on them,
// and its end references. The result is the answer of RemoveConnections for a map object with a
// context, otherwise 0.
int CPaint::DropCellReferences(int nFreeze)
{
    CTransformCells& x = m_Xform;
    // The controls' cells must come first, four to a control, because the loop over the remaining
    // cells below skips them by count.
    std::vector<CCell*> cells;
    for (const auto& pControl : m_Controls)
        for (CCell* pCell : {&pControl->X, &pControl->Y, &pControl->XDyn, &pControl->YDyn})
            cells.push_back(pCell);
    for (const auto& pPoint : m_Connections)
        for (CCell* pCell : {&pPoint->X, &pPoint->Y})
            cells.push_back(pCell);
    for (const auto& pVariable : std::as_const(*this).GetVariables())
        for (CCell* pCell : {&pVariable->X, &pVariable->Y})
            cells.push_back(pCell);
    const std::vector<CCell*> transform = {&x.Width,   &x.Height, &x.PinX,  &x.PinY, &x.LocPinX,
                                           &x.LocPinY, &x.Angle,  &x.FlipX, &x.FlipY};
    cells.insert(cells.end(), transform.begin(), transform.end());
    for (CCell* pCell : cells)
        DropCellReference(pCell);
    if (m_Context != nullptr) {
        for (const auto& pControl : m_Controls)
            for (CCell* pCell :
                 {static_cast<CCell*>(&pControl->X), static_cast<CCell*>(&pControl->Y),
                  static_cast<CCell*>(&pControl->XDyn), static_cast<CCell*>(&pControl->YDyn),
                  static_cast<CCell*>(&pControl->XBehaviour), static_cast<CCell*>(&pControl->YBehaviour)})
                m_Context->RemoveCellDependency(pCell, nFreeze);
        // The controls were done above together with their behaviour cells, which this list lacks.
        // With two controls the loop starts at 8, the first cell after theirs.
        for (size_t i = 4 * m_Controls.size(); i < cells.size(); i++)
            m_Context->RemoveCellDependency(cells[i], nFreeze);
        m_Context->RemoveTarget(this);
    }
    for (CCell* pCell : {&BeginX, &BeginY, &EndX, &EndY}) {
        DropCellReference(pCell);
        if (m_Context != nullptr)
            m_Context->RemoveCellDependency(pCell, nFreeze);
    }
    if (m_ConnectBegin != nullptr) {
        if (m_Context != nullptr)
            m_Context->RemoveReference(this, m_ConnectBegin, 1);
        m_ConnectBegin = nullptr;
    }
    if (m_ConnectEnd != nullptr) {
        if (m_Context != nullptr)
            m_Context->RemoveReference(this, m_ConnectEnd, 2);
        m_ConnectEnd = nullptr;
    }
    if (IsMapObject() && m_Context != nullptr)
        return m_Context->RemoveConnections(this);
    return 0;
}

// Turns what places the shape into plain values, and queues those cells so that dependents follow.
// A line needs only its four end cells, since the rest of its placement comes from them.
void CPaint::FreezePlacement()
{
    CTransformCells& x = m_Xform;
    if (m_2D) {
        for (CCell* pCell : {&x.Width, &x.Height, &x.PinX, &x.PinY, &x.Angle})
            SetCellValueUndoable(pCell, 1);
        // Only the pins and the angle are queued here, not the two sizes.
        if (m_Context != nullptr)
            for (CCell* pCell : {&x.PinX, &x.PinY, &x.Angle})
                m_Context->QueueRecalc(pCell, this);
        m_UpdateFlags |= kUpdGuideGlue;
        return;
    }
    // What the ends give (pin, size, turn) follows them once the placement
    // is made again, as for a two-dimensional shape.
    for (CCell* pCell : {&BeginX, &BeginY, &EndX, &EndY}) {
        SetCellValueUndoable(pCell, 1);
        if (m_Context != nullptr)
            m_Context->QueueRecalc(pCell, this);
    }
}

CDependencyRegistry* CPaint::GetDependencyRegistry() const
{
    CPageBase* pPage = GetContextPage();
    return pPage != nullptr ? pPage->GetDependencyRegistry() : nullptr;
}

int CPaint::KeepReference(CCellOwner*, int)
{
    return 0;
}

// Plain values and relative cells are passed over, so the registry is asked only about cells of
// other kinds. Without a page there is no registry and nothing happens.
void CPaint::DropCellReference(CCell* pCell)
{
    if (pCell == nullptr || pCell->IsPlainValue() || pCell->IsRelative())
        return;
    if (CDependencyRegistry* pRegistry = GetDependencyRegistry())
        pRegistry->RemoveNameReferences(pCell);
}
