// The shape's side of undo: the operations through which the document's undo
// engine re-applies records (locks and switches are inline in Paint.h), the
// glue state saved when a target goes away, and the operations that later
// shape work fills in.
#include "engine/shapes/Paint.h"

#include <utility>

#include "engine/cells/FormulaHandles.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"

namespace {

// The index may run from 0 through the list's size, the latter appending: with three elements, 3
// is accepted and 4 refused. A refusal returns 0 before anything is moved, so the caller still
// owns the element; on success the caller's pointer is left null.
template <class TElement>
int InsertAt(std::vector<std::unique_ptr<TElement>>& list, std::unique_ptr<TElement>& pElement, int nIndex)
{
    if (!pElement || nIndex < 0 || nIndex > static_cast<int>(list.size()))
        return 0;
    list.insert(list.begin() + nIndex, std::move(pElement));
    return 1;
}

// Here the index must name an existing element, so with three elements 3 already gives null,
// unlike in InsertAt. Ownership passes to the caller, and the elements behind the gap move down by
// one.
template <class TElement>
std::unique_ptr<TElement> RemoveAt(std::vector<std::unique_ptr<TElement>>& list, int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(list.size()))
        return nullptr;
    // Taken out of its slot before the erase, which would otherwise destroy the element together
    // with the slot.
    std::unique_ptr<TElement> pElement = std::move(list[static_cast<size_t>(nIndex)]);
    list.erase(list.begin() + nIndex);
    return pElement;
}

}  // namespace

int CPaint::ApplyActionRecord(int nAction, int nTarget)
{
    m_DblClick = nAction;
    m_DblClickTarget = nTarget;
    return 1;
}

// The pointer comes by reference so that a refused index leaves the variable with the caller
// instead of destroying it.
int CPaint::InsertVariableAt(std::unique_ptr<CShapeVariable>& pVariable, int nIndex)
{
    return InsertAt(GetVariables(), pVariable, nIndex);
}

std::unique_ptr<CShapeVariable> CPaint::RemoveVariableAt(int nIndex)
{
    return RemoveAt(GetVariables(), nIndex);
}

int CPaint::InsertActionAt(std::unique_ptr<CShapeAction>& pAction, int nIndex)
{
    return InsertAt(GetActions(), pAction, nIndex);
}

std::unique_ptr<CShapeAction> CPaint::RemoveActionAt(int nIndex)
{
    return RemoveAt(GetActions(), nIndex);
}

// The cast gives null both for a missing parent and for a parent that is not a CGroup, so -1
// covers either case.
int CPaint::GetIndexInParent() const
{
    const auto* pGroup = dynamic_cast<const CGroup*>(m_Parent);
    return pGroup != nullptr ? pGroup->IndexOfMember(this) : -1;
}

// Only positions of existing members count, 0 through the member count less one. Moving to the
// position already held succeeds without touching the group, while a shape outside a CGroup gets
// 0.
int CPaint::MoveToZIndex(int nIndex)
{
    auto* pGroup = dynamic_cast<CGroup*>(m_Parent);
    if (pGroup == nullptr)
        return 0;
    const int nCurrent = pGroup->IndexOfMember(this);
    if (nCurrent < 0 || nIndex < 0 || nIndex >= pGroup->GetMemberCount())
        return 0;
    if (nCurrent != nIndex)
        pGroup->MoveMember(nCurrent, nIndex);
    return 1;
}

// Swaps between glue to a connection point (0) and glue to the shape as a whole (1); a nonzero
// type becomes 0. The target and the connect cells are left as they are. An nEnd other than 0
// means the end rather than the begin.
void CPaint::ToggleGlueType(int nEnd)
{
    int& nType = nEnd == 0 ? m_ConnectTypeBegin : m_ConnectTypeEnd;
    nType = nType == 0 ? 1 : 0;
}

// Bit 1 of nFlags lets the begin go, bit 2 the end. FALSE means that an end glued to the target
// was not allowed to let go, though the other may have been released: with both ends on the target
// and nFlags 1, the begin is freed and the result is still FALSE. A null target matches neither
// end and gives TRUE.
BOOL CPaint::OnGlueTargetDeleted(CCellOwner* pTarget, int nFlags)
{
    // The saved state goes into the open transaction before the end lets
    // go, so that undoing the deletion glues the end again.
    auto record = [this](int nKind, CPaint* pFrom, CConnectCell& x, CConnectCell& y, int nType) {
        // Without an open undo transaction nothing is saved, but the end is released all the same.
        CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
        if (pDrawing == nullptr || !pDrawing->IsUndoTransactionOpen())
            return;
        auto pGlue = std::make_unique<CUndoGlueData>();
        pGlue->m_hTarget = CFormulaHandles::GetShapeHandle(pFrom);
        pGlue->m_hX = CFormulaHandles::GetCellHandle(x.GetTarget());
        pGlue->m_hY = CFormulaHandles::GetCellHandle(y.GetTarget());
        pGlue->m_nType = nType;
        pDrawing->AddUndoRecord(nKind, this, 0, std::move(pGlue));
    };
    BOOL bReleased = TRUE;
    if (pTarget != nullptr && m_ConnectBegin == pTarget) {
        if (nFlags & 1) {
            // Must run before the lines below, since it reads the point's cells out of the connect
            // cells that they empty.
            record(UNDO_KIND_BEGIN_GLUE_RESTORED, m_ConnectBegin, m_ConnectBeginX, m_ConnectBeginY,
                   m_ConnectTypeBegin);
            m_ConnectBegin = nullptr;
            m_ConnectBeginX.SetTarget(nullptr);
            m_ConnectBeginY.SetTarget(nullptr);
            m_ConnectTypeBegin = 0;
        } else {
            bReleased = FALSE;
        }
    }
    if (pTarget != nullptr && m_ConnectEnd == pTarget) {
        if (!(nFlags & 2))
            return FALSE;
        record(UNDO_KIND_END_GLUE_RESTORED, m_ConnectEnd, m_ConnectEndX, m_ConnectEndY, m_ConnectTypeEnd);
        m_ConnectEnd = nullptr;
        m_ConnectEndX.SetTarget(nullptr);
        m_ConnectEndY.SetTarget(nullptr);
        m_ConnectTypeEnd = 0;
    }
    return bReleased;
}

// Takes back what OnGlueTargetDeleted saved. The handles are resolved and checked before the first
// member is written, so a result of 0 leaves the end exactly as it was.
int CPaint::RestoreEndGlue(const CUndoGlueData& glue, int nEnd)
{
    // The target and its cells are reached through their handles: any of
    // them deleted since (without undo) resolves to null, and the end stays
    // free rather than glued to half a point. An end glued to a shape as a
    // whole saved no point at all: it gets its target back without one
    // (its type, when a drag set it to 0 first, comes back with kind 117).
    CCellOwner* pOwner = CFormulaHandles::ResolveShape(glue.m_hTarget);
    CCell* pX = CFormulaHandles::ResolveCell(glue.m_hX);
    CCell* pY = CFormulaHandles::ResolveCell(glue.m_hY);
    // Both handles must be 0 to count as glue without a point; one zero handle alone does not.
    const bool bNoPoint = glue.m_hX == 0 && glue.m_hY == 0;
    if (pOwner == nullptr || (!bNoPoint && (pX == nullptr || pY == nullptr)))
        return 0;
    CPaint* pTarget = FromOwner(pOwner);
    const bool bBegin = nEnd == 0;
    (bBegin ? m_ConnectBegin : m_ConnectEnd) = pTarget;
    (bBegin ? m_ConnectTypeBegin : m_ConnectTypeEnd) = glue.m_nType;
    (bBegin ? m_ConnectBeginX : m_ConnectEndX).SetTarget(pX);
    (bBegin ? m_ConnectBeginY : m_ConnectEndY).SetTarget(pY);
    if (m_Context != nullptr)
        m_Context->AddReference(this, pTarget);
    // A glue search still pending would make RecalcGlue look for a target again and could replace
    // the one just restored.
    m_UpdateFlags &= ~(kUpdBeginGlue | kUpdEndGlue);
    m_UpdateFlags |= kUpdConnector;
    return 1;
}

// Exchanges values, targets, types and connection cells together, so each glue stays with its
// place on the page: a line from (1,2) to (5,6) becomes one from (5,6) to (1,2), and a target held
// at (5,6) is now the begin's.
void CPaint::ReverseEnds()
{
    if (m_2D)
        return;
    CDoubleCell* cells[] = {&BeginX, &BeginY, &EndX, &EndY};
    for (CDoubleCell* pCell : cells) {
        if (m_Context != nullptr)
            m_Context->QueueRecalc(pCell, this);
        OnCellChanged(pCell);
    }
    const double dBeginX = BeginX.GetValue();
    const double dBeginY = BeginY.GetValue();
    BeginX.SetResult(EndX.GetValue());
    BeginY.SetResult(EndY.GetValue());
    EndX.SetResult(dBeginX);
    EndY.SetResult(dBeginY);
    std::swap(m_ConnectBegin, m_ConnectEnd);
    std::swap(m_ConnectTypeBegin, m_ConnectTypeEnd);
    // The connect cells stay where they are and only their targets change places, so the begin's
    // pair is kept aside before it is overwritten.
    CCell* pBeginX = m_ConnectBeginX.GetTarget();
    CCell* pBeginY = m_ConnectBeginY.GetTarget();
    m_ConnectBeginX.SetTarget(m_ConnectEndX.GetTarget());
    m_ConnectBeginY.SetTarget(m_ConnectEndY.GetTarget());
    m_ConnectEndX.SetTarget(pBeginX);
    m_ConnectEndY.SetTarget(pBeginY);
    // OnCellChanged above may have asked for a glue search at both ends. The guard makes
    // RecalcGlue skip it, so that the exchanged targets are kept; the other two bits have the
    // cells made relative to the parent again.
    m_UpdateFlags |= kUpdGlueGuard | kUpdRelativeB | kUpdEndPointsDone;
}

// The values go straight into the end's cells, so x and y are in the parent's coordinates, not the
// page's. Both cells pass through SetCellValueUndoable while they still hold the old position.
int CPaint::UnglueEndAt(double x, double y, int nEnd)
{
    const bool bBegin = nEnd == 0;
    CDoubleCell& cellX = bBegin ? BeginX : EndX;
    CDoubleCell& cellY = bBegin ? BeginY : EndY;
    SetCellValueUndoable(&cellX, 1);
    SetCellValueUndoable(&cellY, 1);
    ReleaseEnd(bBegin ? 0 : 1, FALSE);
    cellX.SetValue(x);
    cellY.SetValue(y);
    // This check can move an end glued to a whole shape, which is why the cells of the opposite
    // end are queued and announced afterwards.
    CheckEndGlue();
    CDoubleCell& otherX = bBegin ? EndX : BeginX;
    CDoubleCell& otherY = bBegin ? EndY : BeginY;
    if (m_Context != nullptr) {
        m_Context->QueueRecalc(&otherX, this);
        m_Context->QueueRecalc(&otherY, this);
    }
    OnCellChanged(&otherX);
    OnCellChanged(&otherY);
    // Drops the glue searches that the notices above may have requested, so that RecalcGlue does
    // not glue an end again by its position.
    m_UpdateFlags &= ~(kUpdBeginGlue | kUpdEndGlue);
    return 1;
}

// Takes a page point and converts it to the parent's coordinates, which the end's cells hold.
// Unlike UnglueEndAt it neither runs CheckEndGlue nor announces the opposite end.
void CPaint::StepEndTo(const CDPoint& pagePoint, int nEnd)
{
    const bool bBegin = nEnd == 0;
    CDoubleCell& cellX = bBegin ? BeginX : EndX;
    CDoubleCell& cellY = bBegin ? BeginY : EndY;
    const CDPoint p = PageToParentPoint(pagePoint);
    ReleaseEnd(bBegin ? 0 : 1, FALSE);
    cellX.SetValue(p.x);
    cellY.SetValue(p.y);
    TouchCell(cellX);
    TouchCell(cellY);
}

int CPaint::MoveConnectionPoint(const CDPoint& point, int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_Connections.size()))
        return 0;
    // Called before the point moves, while the shape still shows it at the old place.
    Invalidate();
    CCellPoint& connection = *m_Connections[static_cast<size_t>(nIndex)];
    SetConnectionPointTo(connection, point);
    // Queued, so that ends glued to the point follow it.
    TouchCell(connection.X);
    TouchCell(connection.Y);
    m_UpdateFlags |= kUpdNotifyPage;
    SetInteractionState(INTERACT_IDLE);
    return 1;
}

int CPaint::InsertConnectionPointAt(std::unique_ptr<CCellPoint>& pPoint, int nIndex)
{
    if (!InsertAt(m_Connections, pPoint, nIndex))
        return 0;
    // Handle numbers past the index have moved.
    m_HotHandle = -1;
    Invalidate();
    return 1;
}

// With bDelete set the point is destroyed and null returned, the same answer as for a bad index,
// so null alone does not tell failure. The hot handle is reset in either case.
std::unique_ptr<CCellPoint> CPaint::RemoveConnectionPointAt(int nIndex, int bDelete)
{
    Invalidate();
    std::unique_ptr<CCellPoint> pPoint = RemoveAt(m_Connections, nIndex);
    m_HotHandle = -1;
    if (bDelete)
        pPoint.reset();
    return pPoint;
}

int CPaint::InsertControlAt(std::unique_ptr<CShapeControl>& pControl, int nIndex)
{
    if (!InsertAt(m_Controls, pControl, nIndex))
        return 0;
    // Reached through the list, because the caller's pointer is null once the insertion has
    // succeeded.
    CShapeControl& control = *m_Controls[static_cast<size_t>(nIndex)];
    // Formulas name cells by address: each is compiled for this shape again.
    auto rebind = [this](CCell& cell, CCell& size) {
        // A relative cell is derived anew from this shape's width or height. Other cells are
        // compiled, and one whose formula does not compile is cleared while the control itself
        // stays.
        if (cell.IsRelative())
            SetCellFromCell(&cell, &size);
        else if (!cell.CompileFormula(this))
            cell.Clear();
    };
    rebind(control.X, m_Xform.Width);
    rebind(control.Y, m_Xform.Height);
    rebind(control.XDyn, m_Xform.Width);
    rebind(control.YDyn, m_Xform.Height);
    return 1;
}

std::unique_ptr<CShapeControl> CPaint::RemoveControlAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_Controls.size()))
        return nullptr;
    CShapeControl& control = *m_Controls[static_cast<size_t>(nIndex)];
    // The references go while the control is still in the shape's list; the control is then handed
    // to the caller, and InsertControlAt can bind it again.
    for (CCell* pCell : {&control.X, &control.Y, &control.XDyn, &control.YDyn})
        DropCellReference(pCell);
    return RemoveAt(m_Controls, nIndex);
}

int CPaint::ApplyShapeRecord()
{
    return 0;
}

// The range and mask go to text block 0 unchanged; a shape without that block answers 0.
int CPaint::ApplyTextFormat(int nValue, uint32_t nMask, int nFirst, int nLast)
{
    CTextBlock* pText = GetTextBlock(0);
    if (pText == nullptr)
        return 0;
    CTextChange change;
    change.m_nValue = nValue;
    change.m_nMask = nMask;
    change.m_nFirst = nFirst;
    change.m_nLast = nLast;
    return pText->SetCharacterFormat(change, 1, 1);
}

int CPaint::ApplyParagraphFormat(int nKind, double dValue, int nFirst, int nLast)
{
    CTextBlock* pText = GetTextBlock(0);
    if (pText == nullptr)
        return 0;
    CParaChange change;
    change.m_dValue = dValue;
    change.m_nFirst = nFirst;
    change.m_nLast = nLast;
    return pText->SetParagraphFormat(nKind, change, 1, 1);
}

// There is no character range here, as the value applies to the block as a whole.
int CPaint::ApplyTextBlockFormat(int nKind, double dValue)
{
    CTextBlock* pText = GetTextBlock(0);
    if (pText == nullptr)
        return 0;
    CBlockChange change;
    change.m_dValue = dValue;
    return pText->SetBlockFormat(nKind, change);
}
