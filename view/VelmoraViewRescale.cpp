// Objects moving between pages of different drawing scales travel in a
// transfer group at scale 1 whose box starts at (0, 0): NormalizeGroupScale
// brings a group of page objects there, RescaleGroupToPage brings what
// arrives to the page's scale. UnscaleShapes is the scale step both the
// normalisation and the selection's copy (CloneSelectionToGroup) take.
#include <cmath>
#include <initializer_list>

#include "engine/cells/ShapeRecords.h"
#include "engine/cells/Transform.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "view/VelmoraView.h"

namespace {

// The state bits a transfer clears: the glue of the ends, the connector's
// and the guides' pending updates.
constexpr int32_t kTransferClearedBits = kUpdBeginGlue | kUpdEndGlue | kUpdConnector | kUpdGuideGlue;

// The transfer group's id while a routine works on it: not a page's root
// (id 0), so its members' cells are written relative to it.
constexpr int32_t kWorkingGroupID = 1;

// The value stored in the cell, queued and reported changed when the owner
// has a context; a value that is not finite is not written.
void StoreAndReport(CPaint& owner, CDoubleCell& cell, double dValue)
{
    if (!std::isfinite(dValue) || cell.SetValue(dValue) != 0)
        return;
    if (CViewContext* pContext = owner.GetViewContext()) {
        pContext->QueueRecalc(&cell, &owner);
        owner.OnCellChanged(&cell);
    }
}

// A plain-valued cell scaled by the factor (divided with bDivide).
void ScaleIfPlain(CPaint& owner, CDoubleCell& cell, double dFactor, bool bDivide)
{
    if (cell.IsPlainValue())
        StoreAndReport(owner, cell, bDivide ? cell.GetValue() / dFactor : cell.GetValue() * dFactor);
}

// A line's end pair (a, b) brought to the scale: b moves to keep the
// scaled distance from a when b is plain, else a from b.
void UnscaleEnds(CPaint& owner, CDoubleCell& a, CDoubleCell& b, double dScale)
{
    const double d = (a.GetValue() - b.GetValue()) / dScale;
    if (b.IsPlainValue())
        StoreAndReport(owner, b, a.GetValue() - d);
    else if (a.IsPlainValue())
        StoreAndReport(owner, a, b.GetValue() + d);
}

// The member's position and size cells lose their formulas and keep their
// values: Height unless it is a connector, then PinX, PinY and Width, or a
// line's ends. bRecordAll records every cell for undo, else only Height.
void FreezePositionAndSize(CPaint& member, bool bRecordAll)
{
    CTransformCells& x = *member.GetTransformCells();
    if (!member.IsConnector())
        member.SetCellValueUndoable(&x.Height, 1);
    const int bRecord = bRecordAll ? 1 : 0;
    if (member.Is2D()) {
        for (CDoubleCell* pCell : {&x.PinX, &x.PinY, &x.Width})
            member.SetCellValueUndoable(pCell, bRecord);
    } else {
        for (CDoubleCell* pCell : {&member.BeginX, &member.BeginY, &member.EndX, &member.EndY})
            member.SetCellValueUndoable(pCell, bRecord);
    }
}

void FreezeMembers(CGroup& group, bool bRecordAll)
{
    for (int i = 0; i < group.GetMemberCount(); ++i)
        FreezePositionAndSize(*group.GetMember(i), bRecordAll);
}

// The drawing's scale cell holds 1 for the scope and its former value
// afterwards, whatever the cell's lock says.
class CScaleCellAtOne {
public:
    explicit CScaleCellAtOne(CDoubleCell* pCell)
        : m_pCell(pCell)
        , m_dFormer(pCell != nullptr ? pCell->GetValue() : 1.0)
    {
        if (m_pCell != nullptr)
            m_pCell->SetResult(1.0);
    }
    ~CScaleCellAtOne()
    {
        if (m_pCell != nullptr)
            m_pCell->SetResult(m_dFormer);
    }
    CScaleCellAtOne(const CScaleCellAtOne&) = delete;
    CScaleCellAtOne& operator=(const CScaleCellAtOne&) = delete;

private:
    CDoubleCell* m_pCell;
    double m_dFormer;
};

CDoubleCell* ScaleCellOf(const CViewContext& context)
{
    CDrawingBase* pDrawing = context.GetDrawing();
    return pDrawing != nullptr ? pDrawing->GetScaleCell() : nullptr;
}

}  // namespace

double CVelmoraView::GetRescaleDrawingScale() const
{
    if (m_pContext == nullptr)
        return 1.0;
    // The drawing answers its smallest scale for a cell of 0, below 0 or
    // not a number, which would blow lengths up a trillion times here: a
    // damaged cell counts as 1.
    const CDoubleCell* pCell = ScaleCellOf(*m_pContext);
    const double dRaw = pCell != nullptr ? pCell->GetValue() : 1.0;
    if (!(dRaw > 0.0) || !std::isfinite(dRaw))
        return 1.0;
    return GetZoomDrawingScale();
}

void CVelmoraView::UnscaleShapes(CGroup* pGroup)
{
    const double dScale = GetRescaleDrawingScale();
    if (pGroup == nullptr || dScale == 1.0)
        return;
    for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
        CPaint& member = *pGroup->GetMember(i);
        CTransformCells& x = *member.GetTransformCells();
        for (CDoubleCell* pCell : {&x.Width, &x.Height, &x.PinX, &x.PinY, &x.LocPinX, &x.LocPinY})
            ScaleIfPlain(member, *pCell, dScale, true);
        if (!member.Is2D())
            for (CDoubleCell* pCell : {&member.BeginX, &member.BeginY, &member.EndX, &member.EndY})
                ScaleIfPlain(member, *pCell, dScale, true);
    }
}

void CVelmoraView::NormalizeGroupScale(CGroup* pGroup)
{
    if (pGroup == nullptr || m_pContext == nullptr)
        return;
    CViewContext* pContext = m_pContext.get();
    CDoubleCell* pScaleCell = ScaleCellOf(*pContext);
    const double dScale = GetRescaleDrawingScale();

    if (dScale != 1.0 && pScaleCell != nullptr) {
        pGroup->SetViewContext(pContext);
        pGroup->SetID(kWorkingGroupID);
        pGroup->NormalizeCells();
        pContext->BeginRecalc();
        // The members follow the group's size through formulas relative to
        // it; what stays plain is divided itself.
        for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
            CPaint& member = *pGroup->GetMember(i);
            FreezePositionAndSize(member, true);
            member.MakeRelativeToParentB();
            member.MakeRelativeToParentA();
        }
        UnscaleShapes(pGroup);
        pGroup->CPaint::AddFlags(kUpdGlueGuard);
        CTransformCells& x = *pGroup->GetTransformCells();
        ScaleIfPlain(*pGroup, x.Width, dScale, true);
        ScaleIfPlain(*pGroup, x.Height, dScale, true);
        if (!pGroup->Is2D()) {
            UnscaleEnds(*pGroup, pGroup->BeginX, pGroup->EndX, dScale);
            UnscaleEnds(*pGroup, pGroup->BeginY, pGroup->EndY, dScale);
        }
        pGroup->CPaint::RemoveFlags(kTransferClearedBits);
        {
            // The queued cells run at scale 1.
            CScaleCellAtOne atOne(pScaleCell);
            pContext->QueueRecalc(pScaleCell, nullptr);
            pContext->EndRecalc();
        }
        pGroup->ForEachChildReset();
        pGroup->ForEachRowUpdate();
        pGroup->UpdateBounds();
        pGroup->UpdateHandles();
        FreezeMembers(*pGroup, true);
        pGroup->SetID(0);
        pGroup->DropCellReferences(0);
        pContext->BeginRecalc();
        pContext->QueueRecalc(pScaleCell, nullptr);
        pContext->EndRecalc();
    }

    // The box starts at (0, 0), measured at scale 1.
    const CDPoint min = *pGroup->GetBoundsMin();
    if ((min.x == 0.0 && min.y == 0.0) || !std::isfinite(min.x) || !std::isfinite(min.y))
        return;
    pGroup->SetViewContext(pContext);
    {
        CScaleCellAtOne atOne(pScaleCell);
        pContext->UpdateScale();
        CTransformCells& x = *pGroup->GetTransformCells();
        x.PinX.SetValue(x.PinX.GetValue() - min.x);
        x.PinY.SetValue(x.PinY.GetValue() - min.y);
        pGroup->SetParentTransform(CTransform());
        pGroup->ForEachChildReset();
        pGroup->UpdateBounds();
        pGroup->UpdateHandles();
    }
    pContext->UpdateScale();
    pGroup->SetViewContext(nullptr);
}

void CVelmoraView::RescaleGroupToPage(CGroup* pGroup, const CTransform& transform)
{
    const double dScale = GetRescaleDrawingScale();
    if (pGroup == nullptr || m_pContext == nullptr || m_pPageGroup == nullptr || dScale == 1.0)
        return;
    CViewContext* pContext = m_pContext.get();
    CDoubleCell* pScaleCell = ScaleCellOf(*pContext);

    if (pGroup->GetMemberCount() == 1) {
        // A single object keeps its size; only what follows the scale
        // through its formulas is evaluated again.
        CPaint& member = *pGroup->GetMember(0);
        pContext->BeginRecalc();
        member.ApplyAutoSize();
        pContext->QueueRecalc(pScaleCell, nullptr);
        member.RemoveFlags(kTransferClearedBits);
        pContext->EndRecalc();
        return;
    }

    pGroup->SetViewContext(pContext);
    pContext->BeginRecalc();
    pGroup->SetID(kWorkingGroupID);
    pGroup->SetParent(m_pPageGroup);
    pGroup->SetParentTransform(transform);
    pGroup->NormalizeCells();
    const CTransform identity;
    for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
        CPaint& member = *pGroup->GetMember(i);
        member.SetParent(pGroup);
        member.SetParentTransform(identity);
        FreezePositionAndSize(member, false);
        member.MakeRelativeToParentB();
        member.MakeRelativeToParentA();
    }
    // The members grow with the group through their relative formulas.
    pGroup->NormalizeCells();
    CTransformCells& x = *pGroup->GetTransformCells();
    ScaleIfPlain(*pGroup, x.Width, dScale, false);
    ScaleIfPlain(*pGroup, x.Height, dScale, false);
    pContext->QueueRecalc(pScaleCell, nullptr);
    pGroup->CPaint::RemoveFlags(kTransferClearedBits);
    pGroup->CPaint::AddFlags(kUpdGlueGuard);
    pContext->EndRecalc();

    for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
        CPaint& member = *pGroup->GetMember(i);
        FreezePositionAndSize(member, false);
        member.SetParent(m_pPageGroup);
        member.SetParentTransform(transform);
    }
    pGroup->SetID(0);
}
