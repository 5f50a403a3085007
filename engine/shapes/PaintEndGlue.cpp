// CPaint: keeping the glue of a line's ends while its targets change: ends
// glued to connection points take the points' places, ends glued to a whole
// shape are placed on one of its sides, a locked end formula lets go of the
// glue, and a line finds the glue of both ends again.
#include "engine/shapes/Paint.h"

#include "engine/render/ViewContext.h"

namespace {

// A formula typed with a leading "=": the user holds the end there, so the
// glue may not move it.
bool HoldsLockedFormula(const CCell& cell)
{
    return cell.IsFormula() && cell.IsLocked();
}

}  // namespace

void CPaint::UpdateGluedEnds()
{
    if (m_2D)
        return;
    auto announce = [this](CDoubleCell& cell) {
        if (m_Context != nullptr && m_Context->QueueRecalc(&cell, this))
            OnCellChanged(&cell);
    };
    auto followPoint = [&](CPaint* pTarget, int nType, CConnectCell& refX, CConnectCell& refY,
                           CDoubleCell& cellX, CDoubleCell& cellY) {
        CDPoint page;
        if (nType != 0 || !GetFollowedPagePoint(pTarget, refX, refY, FALSE, page))
            return;
        const CDPoint p = PageToParentPoint(page);
        cellX.SetValue(p.x);
        cellY.SetValue(p.y);
        announce(cellX);
        announce(cellY);
    };
    followPoint(m_ConnectBegin, m_ConnectTypeBegin, m_ConnectBeginX, m_ConnectBeginY, BeginX, BeginY);
    followPoint(m_ConnectEnd, m_ConnectTypeEnd, m_ConnectEndX, m_ConnectEndY, EndX, EndY);
    CheckEndGlue();
    if (m_ConnectBegin != nullptr && m_ConnectTypeBegin == 1) {
        announce(BeginX);
        announce(BeginY);
    }
    if (m_ConnectEnd != nullptr && m_ConnectTypeEnd == 1) {
        announce(EndX);
        announce(EndY);
    }
    m_UpdateFlags &= ~(kUpdBeginGlue | kUpdEndGlue);
    m_UpdateFlags |= kUpdNotifyPage;
}

void CPaint::CheckEndGlue()
{
    if (m_2D)
        return;
    // An end held by a locked formula lets go. Told as the registry tells a
    // line whose target goes, so that an open transaction records the glue
    // and undo gives it back; then the registry forgets the reference.
    auto releaseIfLocked = [this](CPaint* pTarget, const CCell& cellX, const CCell& cellY, int nFlag) {
        if (pTarget == nullptr || (!HoldsLockedFormula(cellX) && !HoldsLockedFormula(cellY)))
            return;
        OnGlueTargetDeleted(pTarget, nFlag);
        if (m_Context != nullptr)
            m_Context->RemoveReference(this, pTarget, nFlag);
    };
    releaseIfLocked(m_ConnectBegin, BeginX, BeginY, 1);
    releaseIfLocked(m_ConnectEnd, EndX, EndY, 2);

    const bool bBegin = m_ConnectBegin != nullptr && m_ConnectTypeBegin == 1;
    const bool bEnd = m_ConnectEnd != nullptr && m_ConnectTypeEnd == 1;
    if (!bBegin && !bEnd)
        return;
    int nBeginSide = -1;
    int nEndSide = -1;
    if (bBegin && bEnd) {
        if (m_ConnectBegin == m_ConnectEnd) {
            nBeginSide = 1;
            nEndSide = 3;
        } else {
            ChooseGlueSides(nBeginSide, nEndSide);
        }
    } else {
        // One shape-glued end faces the other end: the nearest side when
        // that end is free, else the side the routing chooses.
        CPaint* pTarget = bBegin ? m_ConnectBegin : m_ConnectEnd;
        const CPaint* pOther = bBegin ? m_ConnectEnd : m_ConnectBegin;
        const CDPoint other = bBegin ? ParentToPagePoint(CDPoint(EndX.GetValue(), EndY.GetValue()))
                                     : ParentToPagePoint(CDPoint(BeginX.GetValue(), BeginY.GetValue()));
        const int nSide = pOther == nullptr ? pTarget->NearestSideHandle(other)
                                            : pTarget->ChooseSideToward(other);
        (bBegin ? nBeginSide : nEndSide) = nSide;
    }
    // The ends take plain values (undoable) and then the sides; under a
    // parent with an id they follow the parent's size by formula.
    const bool bRelative = m_Parent != nullptr && m_Parent->ObjID() != 0;
    auto place = [&](CPaint* pTarget, int nSide, CDoubleCell& cellX, CDoubleCell& cellY) {
        if (!IsSideHandle(nSide))
            return;
        SetCellValueUndoable(&cellX, 1);
        SetCellValueUndoable(&cellY, 1);
        const CDPoint p = PageToParentPoint(pTarget->GetHandlePagePoint(nSide));
        cellX.SetValue(p.x);
        cellY.SetValue(p.y);
        if (bRelative) {
            WriteParentPositionFormula(cellX, 0, p.x);
            WriteParentPositionFormula(cellY, 1, p.y);
        }
    };
    if (bBegin)
        place(m_ConnectBegin, nBeginSide, BeginX, BeginY);
    if (bEnd)
        place(m_ConnectEnd, nEndSide, EndX, EndY);
}

void CPaint::ReglueEnds(int nFlag)
{
    if (nFlag == 0 || m_2D)
        return;
    RefindEndGlue(3);
}
