// CShape: the undo engine's appliers for whole rows and sections. What an
// applier takes out goes to the caller, whose undo record owns it until the
// opposite applier puts it back. Indexes come from stored records: one
// outside its list changes nothing.
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TransformOps.h"

namespace {

// The rows a closed section needs besides the one to take out: its start
// and its closing row; an open section keeps its start.
int MinRowsToRemoveFrom(BOOL bClosed)
{
    return bClosed ? 3 : 2;
}

}  // namespace

std::unique_ptr<CGeometryRow> CShape::UndoRemoveRow(int nSection)
{
    CGeometry* pSection = GetSection(nSection);
    if (pSection == nullptr)
        return nullptr;
    const BOOL bClosed = IsSectionClosed(pSection);
    if (pSection->GetRowCount() < MinRowsToRemoveFrom(bClosed))
        return nullptr;
    std::unique_ptr<CGeometryRow> pClosing = bClosed ? pSection->RemoveLastRow() : nullptr;
    std::unique_ptr<CGeometryRow> pRow = pSection->RemoveLastRow();
    if (pClosing) {
        pClosing->SetRowIndex(pSection->GetRowCount());
        pSection->AddRow(std::move(pClosing));
    }
    if (m_pCurRow == pRow.get())
        m_pCurRow = nullptr;
    ForEachRowUpdate();
    return pRow;
}

std::unique_ptr<CGeometryRow> CShape::UndoRestoreRow(std::unique_ptr<CGeometryRow> pRow)
{
    if (!pRow)
        return nullptr;
    CGeometry* pSection = GetSection(pRow->GetSectionIndex());
    if (pSection == nullptr || pSection->GetRowCount() == 0)
        return pRow;
    std::unique_ptr<CGeometryRow> pClosing = IsSectionClosed(pSection) ? pSection->RemoveLastRow() : nullptr;
    pRow->SetOwner(this);
    pRow->SetRowIndex(pSection->GetRowCount());
    pSection->AddRow(std::move(pRow));
    if (pClosing) {
        pClosing->SetRowIndex(pSection->GetRowCount());
        pSection->AddRow(std::move(pClosing));
    }
    ForEachRowUpdate();
    return nullptr;
}

std::unique_ptr<CGeometry> CShape::UndoRestoreSection(std::unique_ptr<CGeometry> pSection, int nIndex,
                                                      const CDPoint& size, const CDPoint& pin,
                                                      const CDPoint& locPinOffset)
{
    if (!pSection || nIndex < 0 || nIndex > GetGeometryCount())
        return pSection;
    CViewContext* pContext = GetViewContext();
    if (pContext != nullptr)
        pContext->QueueShapeUpdate(this);
    const bool bRestoreFrame = !IsLocked(11) && Is2D();
    if (bRestoreFrame) {
        // The rows already there move into the restored frame, so that they stay
        // where they are on the page: p_old = p + c - c_old + F R^-1 (pin -
        // pin_old), the mapping's inverse taken between the two frames.
        const CTransformCells& x = m_Xform;
        CDPoint d(x.PinX.GetValue() - pin.x, x.PinY.GetValue() - pin.y);
        RotatePoint(d, 0.0 - x.Angle.GetValue());
        if (x.FlipX.GetValue())
            d.x = -d.x;
        if (x.FlipY.GetValue())
            d.y = -d.y;
        const CDPoint c = GetLocPinCache();
        MoveRowsBy(CDPoint(d.x + c.x - locPinOffset.x, d.y + c.y - locPinOffset.y));
    }
    m_Geometries.insert(m_Geometries.begin() + nIndex, std::move(pSection));
    for (int i = nIndex; i < GetGeometryCount(); ++i) {
        CGeometry* pLater = GetSection(i);
        for (int j = 0; j < pLater->GetRowCount(); ++j) {
            CGeometryRow* pRow = pLater->GetRow(j);
            pRow->SetOwner(this);
            pRow->SetSection(pLater);
            pRow->SetSectionIndex(i);
        }
    }
    if (m_CurSection >= nIndex)
        ++m_CurSection;
    RenumberSections(nIndex);
    if (bRestoreFrame) {
        // The frame goes back as it was, and its cells follow the parent
        // again at the next glue step.
        SetPinAndSize(pin, size, locPinOffset);
        AddFlags(kUpdRelativeB | kUpdEndPointsDone);
        SetParentTransform(GetParentTransform());
        for (const auto& pPoint : m_Connections) {
            for (CCell* pCell : {static_cast<CCell*>(&pPoint->X), static_cast<CCell*>(&pPoint->Y)}) {
                if (!pCell->IsRelative())
                    continue;
                pCell->Recalculate();
                if (pContext != nullptr)
                    pContext->QueueRecalc(pCell, this);
            }
        }
    }
    return nullptr;
}

std::unique_ptr<CGeometry> CShape::UndoRemoveSection(int nSection)
{
    CGeometry* pSection = GetSection(nSection);
    if (pSection == nullptr)
        return nullptr;
    for (int j = 0; j < pSection->GetRowCount(); ++j)
        DropRowReferences(nSection, j);
    CViewContext* pContext = GetViewContext();
    for (CCell* pCell : {static_cast<CCell*>(&pSection->Visible), static_cast<CCell*>(&pSection->Filled)}) {
        DropCellReference(pCell);
        if (pContext != nullptr)
            pContext->RemoveCellDependency(pCell, 1);
    }
    std::unique_ptr<CGeometry> pRemoved = DetachSection(nSection);
    if (m_CurSection == nSection)
        m_CurSection = -1;
    else if (m_CurSection > nSection)
        --m_CurSection;
    RenumberSections(nSection);
    AddFlags(kUpdPathReset);
    if (pContext != nullptr)
        pContext->QueueShapeUpdate(this);
    return pRemoved;
}
