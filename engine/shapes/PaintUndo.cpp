// The shape base's cell writes with undo: turning formulas into values or
// relative values with a record of the old state (undo kind 106), and
// putting a saved cell back when that record is undone or redone.
#include "engine/shapes/Paint.h"

#include <cmath>

#include "engine/cells/CellSnapshot.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"

BOOL CPaint::IsUndoRecording() const
{
    return m_Context != nullptr ? m_Context->IsUndoTransactionOpen() : FALSE;
}

void CPaint::RecordCellChange(CCell* pCell)
{
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    if (pCell == nullptr || pDrawing == nullptr || !pDrawing->IsUndoTransactionOpen())
        return;
    pDrawing->RecordCellChange(this, MakeCellSnapshot(pCell, 0));
}

void CPaint::SetCellValueUndoable(CCell* pCell, int bRecord)
{
    if (pCell == nullptr || pCell->IsPlainValue() || pCell->IsLocked())
        return;
    DropCellReference(pCell);
    if (IsBranchLinkCell(pCell)) {
        // The branch lets go of its parent: the end of its line (control
        // 2) then follows the branch's own size.
        DropBranchConnection(pCell);
        SetCellFromCell(&m_Controls[1]->X, &m_Xform.Width);
        SetCellFromCell(&m_Controls[1]->Y, &m_Xform.Height);
    }
    if (bRecord != 0 && pCell->IsFormula() && !pCell->HasFlag8())
        RecordCellChange(pCell);
    pCell->Clear();
}

void CPaint::SetCellFromCell(CCell* pCell, CCell* pBase)
{
    if (pCell == nullptr || pBase == nullptr)
        return;
    const double dBase = pBase->GetNumber();
    const bool bCarries = std::fabs(dBase) >= 0.0001;
    if (pCell->IsRelative() && bCarries) {
        pCell->SetFactor(pCell->GetNumber() / dBase);
        return;
    }
    if (!pCell->IsRelative()) {
        if (pCell->IsFormula() && pCell->IsLocked())
            return;
        DropCellReference(pCell);
        if (pCell->IsFormula() && !pCell->HasFlag8())
            RecordCellChange(pCell);
        if (bCarries) {
            pCell->SetRelative(pBase, pCell->GetNumber() / dBase);
            return;
        }
    }
    pCell->Clear();
}

void CPaint::DropBranchConnection(const CCell* pCell)
{
    CPaint* pParent = FindShapeByFormula(pCell->GetFormulaText());
    if (pParent != nullptr && m_Context != nullptr)
        m_Context->RemoveConnection(pParent, this);
}

int CPaint::RestoreCellSnapshot(const CCellSnapshot& snapshot)
{
    CCell* pCell = snapshot.GetCell();
    if (pCell == nullptr)
        return 0;
    const DWORD nKind = snapshot.m_nKind;
    if (nKind == CELL_KIND_RELATIVE) {
        pCell->SetLocked(FALSE);
        pCell->SetResult(snapshot.m_dNumber);
        // The snapshot's byte says which size the cell followed.
        CCell* pBase = snapshot.m_bReserved ? static_cast<CCell*>(&m_Xform.Height)
                                            : static_cast<CCell*>(&m_Xform.Width);
        SetCellFromCell(pCell, pBase);
    } else if (nKind == CELL_KIND_VALUE) {
        if (IsBranchLinkCell(pCell))
            DropBranchConnection(pCell);
        pCell->SetLocked(FALSE);
        // The formula going away no longer reads the cells it named.
        DropCellReference(pCell);
        if (!pCell->IsPlainValue())
            pCell->Clear();
        pCell->SetResult(snapshot.m_dNumber);
        pCell->SetString(snapshot.m_strText);
    } else if ((nKind & (CELL_KIND_GENERATED | CELL_KIND_ROW_PARAMETER)) != 0) {
        pCell->SetLocked(FALSE);
        DropCellReference(pCell);
        if (!pCell->IsPlainValue())
            pCell->Clear();
        pCell->SetResult(snapshot.m_dNumber);
        pCell->SetFormulaText(snapshot.m_strFormula);
        pCell->SetKind(static_cast<BYTE>(nKind));
        if (!pCell->CompileFormula(this))
            pCell->Clear();
    } else {
        // A formula that no longer compiles (a cell it named is gone)
        // leaves the cell as it is.
        if (!pCell->SetAndCompileFormula(snapshot.m_strFormula, this))
            return 0;
        if (snapshot.m_bFlag20Formula)
            pCell->SetFlag20();
        pCell->Recalculate();
        if (std::isnan(pCell->GetNumber()))
            return 0;
        // A branch glued to its parent again is listed under it again.
        if (IsBranchLinkCell(pCell)) {
            CPaint* pParent = FindShapeByFormula(pCell->GetFormulaText());
            if (pParent != nullptr && pParent->GetType() != SHAPE_GUIDE && m_Context != nullptr)
                m_Context->AddConnection(pParent, this, 1);
        }
    }
    OnCellChanged(pCell);
    if (m_Context != nullptr)
        m_Context->QueueRecalc(pCell, this);
    return 1;
}
