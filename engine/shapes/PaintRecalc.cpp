// CPaint: how a shape takes part in its page's recalculation: the change
// notice of a cell, the pending updates after a run, the end points of a
// one-dimensional shape glued to connection points, and letting go of a
// glue target.
#include "engine/shapes/Paint.h"

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/Measure.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"

namespace {

constexpr int32_t kSizeBits = kUpdInvalidate | kUpdRows | kUpdRowRecalc | kUpdPath | kUpdHandles
    | kUpdNotifyPage | kUpdInvalidateFirst | kUpdLocPin | kUpdGuideGlue;
constexpr int32_t kAngleBits = kUpdInvalidate | kUpdRows | kUpdParentTransform | kUpdConnector
    | kUpdNotifyPage | kUpdInvalidateFirst | kUpdGuideGlue | kUpdRelativeB;
constexpr int32_t kPinBits = kUpdInvalidate | kUpdRows | kUpdParentTransform | kUpdNotifyPage
    | kUpdInvalidateFirst | kUpdGuideGlue | kUpdOwnerBranch;
constexpr int32_t kLocPinBits = kUpdInvalidate | kUpdRows | kUpdInvalidateFirst | kUpdLocPin;
constexpr int32_t kFlipBits = kUpdInvalidate | kUpdRows | kUpdNotifyPage | kUpdInvalidateFirst
    | kUpdGuideGlue;

// An end point moves only when it is further than this many drawing-scale
// units from its connection point.
constexpr double kEndPointTolerance = 0.0001;

}  // namespace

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

int CPaint::OnCellChanged(CCell* pCell)
{
    CTransformCells& x = m_Xform;
    if (pCell == &x.Width) {
        OnWidthChanged();
        m_UpdateFlags |= kSizeBits;
        return 1;
    }
    if (pCell == &x.Height) {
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
    if (pCell == &m_ConnectBeginX || pCell == &m_ConnectBeginY || pCell == &m_ConnectEndX
        || pCell == &m_ConnectEndY)
        return 1;
    for (const auto& pControl : m_Controls) {
        if (pCell == &pControl->XBehaviour || pCell == &pControl->YBehaviour) {
            // FIXME: the control follows its new behaviour once control glue
            // exists.
            if (CPageBase* pPage = GetContextPage())
                pPage->SetChangeFlag(1);
            m_UpdateFlags |= kUpdInvalidate | kUpdInvalidateFirst;
            return 1;
        }
        if (pCell == &pControl->X || pCell == &pControl->Y) {
            m_UpdateFlags |= kUpdInvalidate | kUpdInvalidateFirst | kUpdControls;
            return 0;
        }
    }
    if (pCell == &m_Fill.FillColor) {
        m_UpdateFlags |= kUpdInvalidate;
        return 1;
    }
    return 0;
}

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

int CPaint::RecalcGlue()
{
    const int32_t nFlags = m_UpdateFlags;
    // The begin and end glue searches (bits 0x400000 and 0x800000 without
    // the guard 0x200), the end glue check, the relative cells of controls
    // and connection points, redraws, pin re-anchoring, parent-relative
    // formulas and handles belong to parts still to come (see Paint.h).
    if (nFlags & kUpdLocPin) {
        SetLocPinCache(-m_Xform.LocPinX.GetValue(), -m_Xform.LocPinY.GetValue());
        SetParentTransform(m_ParentTransform);
    }
    if (nFlags & kUpdParentTransform)
        SetParentTransform(m_ParentTransform);
    if ((nFlags & kUpdRows) || (nFlags & kUpdBounds)) {
        if (CPageBase* pPage = GetContextPage())
            pPage->SetNeedsUpdate(1);
    }
    if (nFlags & kUpdNotifyPage)
        NotifyPage();
    m_UpdateFlags = 0;
    return 1;
}

void CPaint::NotifyPage()
{
    if (CDependencyRegistry* pRegistry = GetDependencyRegistry())
        pRegistry->MarkDependentsForRecalc(this);
}

void CPaint::RecalcEndPoints()
{
    if (m_2D)
        return;
    CPageBase* pPage = GetContextPage();
    CDependencyRegistry* pRegistry = GetDependencyRegistry();
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    const double dTolerance = (pDrawing != nullptr ? pDrawing->GetDrawingScale() : 1.0) * kEndPointTolerance;

    auto follow = [&](CPaint* pTarget, int nType, CConnectCell& refX, CConnectCell& refY, CDoubleCell& cellX,
                      CDoubleCell& cellY) {
        if (pTarget == nullptr || nType != 0)
            return;
        CCell* pX = refX.GetTarget();
        CCell* pY = refY.GetTarget();
        if (pX == nullptr || pY == nullptr || !pX->IsUpToDate() || !pY->IsUpToDate())
            return;
        CDPoint p = pTarget->LocalToPage(CDPoint(pX->GetNumber(), pY->GetNumber()));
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
            pCell->SetValue(values[i]);
            OnCellChanged(pCell);
            const int bQueued = pPage != nullptr ? pPage->QueueRecalc(pCell, this) : 0;
            if (!bQueued && pPage != nullptr)
                pPage->QueueShapeUpdate(this);
        }
    };
    // FIXME: the redraw before and the shape-glue check after come with
    // drawing and end glue.
    follow(m_ConnectBegin, m_ConnectTypeBegin, m_ConnectBeginX, m_ConnectBeginY, BeginX, BeginY);
    follow(m_ConnectEnd, m_ConnectTypeEnd, m_ConnectEndX, m_ConnectEndY, EndX, EndY);
    m_UpdateFlags &= ~(kUpdBeginGlue | kUpdEndGlue);
    m_UpdateFlags |= kUpdEndPointsDone;
}

CFormulaContext* CPaint::GetFormulaContext() const
{
    return m_Context;
}

const CCellPoint* CPaint::GetConnectionPoint(int n) const
{
    if (n < 0 || n >= static_cast<int>(m_Connections.size()))
        return nullptr;
    return m_Connections[static_cast<size_t>(n)].get();
}

void CPaint::ReleaseRegistryMark(CCell* pCell)
{
    if (pCell == nullptr || pCell == &m_Xform.Width || pCell == &m_Xform.Height)
        return;
    pCell->ClearRegistryMark();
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

void CPaint::DropCellReference(CCell* pCell)
{
    if (pCell == nullptr || pCell->IsPlainValue() || pCell->IsRelative())
        return;
    if (CDependencyRegistry* pRegistry = GetDependencyRegistry())
        pRegistry->RemoveNameReferences(pCell);
}
