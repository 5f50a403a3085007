// CShape: deleting the vertices that the view marked. A vertex leaves with
// its row, or, at a section's start or closing vertex, with the row whose
// position a neighbour takes over; a section left with too few rows goes
// whole. What leaves goes to the undo record of its removal (kind 21 or
// 26), which the restore (ShapeRowRestore.cpp) puts back as the same rows.
#include <algorithm>
#include <utility>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"

namespace {

// The vertex moves to p; a relative X or Y keeps following the size with
// the factor of its new value.
void MoveVertex(CGeometryRow* pRow, const CDPoint& p)
{
    pRow->X.SetValue(p.x);
    pRow->Y.SetValue(p.y);
    pRow->UpdateRelativeFactors();
}

void Recompute(CGeometryRow* pRow)
{
    if (pRow == nullptr)
        return;
    pRow->UpdateGeometry();
    pRow->RecomputeSamples();
}

bool IsKind(const CGeometry* pSection, int nRow, int nKind)
{
    const CGeometryRow* pRow = pSection->GetRow(nRow);
    return pRow != nullptr && pRow->GetKind() == nKind;
}

// A deletion inside a section, worked out before anything changes so that
// a refusal leaves the shape as it was.
struct RowDeletion {
    int nRemove = -1;       // the row that leaves
    int nSplineStart = -1;  // a spline start that leaves with its only knot
    int nMoveFrom = -1;     // row nMoveTo takes this row's vertex first
    int nMoveTo = -1;
    int nExtraRecompute = -1;  // a spline start whose curve the move changed
    int nRecompute = -1;       // recomputed once the rows are out (index after)
    CDPoint saved;             // the position the undo gives back to row nSaved
    int nSaved = -1;
    int nRebind = -1;  // becomes the closing row
    int nUnbind = -1;  // loses its closing formulas
};

// The plan for row r of a section of n > 2 rows (r no spline start); false
// when the deletion must be refused.
bool PlanRowDeletion(const CGeometry* pSection, int r, bool bClosed, RowDeletion& plan)
{
    const int n = pSection->GetRowCount();
    plan.nRemove = r;
    plan.nRecompute = r;
    if (r == 0) {
        plan.saved = pSection->GetRow(0)->GetVertexPoint();
        plan.nSaved = 0;
        plan.nRecompute = 1;
        plan.nMoveTo = 0;
        if (!bClosed) {
            // The start moves onto the next vertex, whose row leaves.
            plan.nRemove = 1;
            if (IsKind(pSection, 1, ROW_KIND_SPLINESTART)) {
                plan.nRemove = 2;
                plan.nExtraRecompute = 1;
            }
            plan.nMoveFrom = plan.nRemove;
        } else {
            // The closing row leaves; the last vertex before it becomes the
            // start and the new closing row.
            plan.nRemove = n - 1;
            if (n > 3) {
                plan.nMoveFrom = n - 2;
                plan.nRebind = n - 2;
            } else {
                plan.nMoveTo = -1;  // a three-row section keeps its start
            }
        }
    } else if (r == n - 1) {
        plan.nRecompute = 0;
        if (bClosed) {
            plan.nRecompute = n - 2;
            if (n > 3) {
                plan.saved = pSection->GetRow(n - 2)->GetVertexPoint();
                plan.nSaved = n - 2;
                plan.nMoveFrom = r;
                plan.nMoveTo = n - 2;
                plan.nRebind = n - 2;
            }
        }
    } else if (r == 1 && bClosed && n == 3) {
        plan.saved = pSection->GetRow(0)->GetVertexPoint();
        plan.nSaved = 0;
        plan.nMoveFrom = 1;
        plan.nMoveTo = 0;
        plan.nRecompute = 1;
        if (CShape::IsSectionClosed(pSection))
            plan.nUnbind = 2;
    }
    // A knot that ends its spline takes the spline start with it.
    const int k = plan.nRemove;
    if (IsKind(pSection, k, ROW_KIND_SPLINEKNOT) && !IsKind(pSection, k + 1, ROW_KIND_SPLINEKNOT)
        && IsKind(pSection, k - 1, ROW_KIND_SPLINESTART)) {
        if (n == 3)
            return false;
        plan.nSplineStart = k - 1;
        if (plan.nRebind == plan.nSplineStart)
            --plan.nRebind;
        if (plan.nRecompute > 0)
            --plan.nRecompute;
    }
    return true;
}

}  // namespace

int CShape::DeleteSelectedPoints(const std::vector<CVertexRef>& marks, int nMode)
{
    return PasteFormat(marks, nMode);
}

int CShape::PasteFormat(const std::vector<CVertexRef>& marks, int nFlag)
{
    if (nFlag != 0 || marks.empty())
        return CPaint::DeleteSelectedPoints(marks, nFlag);
    std::vector<std::pair<int, int>> pairs;
    for (const CVertexRef& mark : marks) {
        const CGeometry* pSection = GetSection(mark.nSection);
        if (pSection == nullptr || pSection->GetRow(mark.nRow) == nullptr)
            continue;
        const std::pair<int, int> pair(mark.nSection, mark.nRow);
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end())
            pairs.push_back(pair);
    }
    std::sort(pairs.begin(), pairs.end());

    bool bDeleted = false;
    BOOL bAll = TRUE;
    // From the last, so that the rows still to come keep their indexes.
    for (int i = static_cast<int>(pairs.size()) - 1; i >= 0; --i) {
        const int nSection = pairs[static_cast<size_t>(i)].first;
        VertexRemoval removal;
        if (!DeleteVertex(nSection, pairs[static_cast<size_t>(i)].second, removal)) {
            bAll = FALSE;
            break;
        }
        bDeleted = true;
        // The rows that actually left (a neighbour's, a spline start with
        // its knot) are no longer there to delete; a whole section neither.
        std::vector<int> gone;
        if (const auto* pRows = dynamic_cast<const CUndoRowPoints*>(removal.pPayload.get())) {
            gone.push_back(pRows->m_pRow->GetRowIndex());
            if (pRows->m_pSecondRow)
                gone.push_back(pRows->m_pSecondRow->GetRowIndex());
        }
        const bool bWhole = removal.nKind == UNDO_KIND_SECTION_DELETED;
        RecordRemoval(removal);
        const auto first = pairs.begin();
        const auto end = pairs.begin() + i;
        const auto kept = std::remove_if(first, end, [&](const std::pair<int, int>& pair) {
            return pair.first == nSection
                && (bWhole || std::find(gone.begin(), gone.end(), pair.second) != gone.end());
        });
        i -= static_cast<int>(end - kept);
        pairs.erase(kept, end);
    }
    if (bDeleted) {
        m_pCurRow = nullptr;
        ResetTransformFormulas();
        AddFlags(kUpdRowRecalc);
    }
    return bAll;
}

BOOL CShape::DeleteVertex(int nSection, int nRow)
{
    VertexRemoval removal;
    if (!DeleteVertex(nSection, nRow, removal))
        return FALSE;
    RecordRemoval(removal);
    return TRUE;
}

void CShape::RecordRemoval(VertexRemoval& removal)
{
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    if (removal.pPayload && pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
        pDrawing->AddUndoRecord(removal.nKind, this, 0, std::move(removal.pPayload));
    removal.pPayload.reset();
}

BOOL CShape::DeleteVertex(int nSection, int nRow, VertexRemoval& removal)
{
    CGeometry* pSection = GetSection(nSection);
    if (pSection == nullptr || pSection->GetRow(nRow) == nullptr)
        return FALSE;
    Invalidate();
    const int n = pSection->GetRowCount();
    // A spline start has no vertex of its own: the knot after it stands
    // for it.
    int r = nRow;
    if (IsKind(pSection, r, ROW_KIND_SPLINESTART) && r + 1 < n)
        ++r;

    if (n <= 2 || (IsKind(pSection, r, ROW_KIND_SPLINEKNOT) && n == 3)) {
        if (GetGeometryCount() <= 1)
            return FALSE;
        auto pQuad = std::make_unique<CUndoRowQuad>();
        SaveFrame(*pQuad);
        pQuad->m_nIndex = nSection;
        if (m_pCurRow != nullptr && m_pCurRow->GetSection() == pSection)
            m_pCurRow = nullptr;
        pQuad->m_pSection = UndoRemoveSection(nSection);
        removal.nKind = UNDO_KIND_SECTION_DELETED;
        removal.pPayload = std::move(pQuad);
        return TRUE;
    }

    RowDeletion plan;
    if (!PlanRowDeletion(pSection, r, IsSectionClosed(pSection) != FALSE, plan))
        return FALSE;
    CTransformCells& x = m_Xform;
    if (plan.nMoveTo >= 0)
        MoveVertex(pSection->GetRow(plan.nMoveTo), pSection->GetRow(plan.nMoveFrom)->GetVertexPoint());
    Recompute(pSection->GetRow(plan.nExtraRecompute));
    if (CGeometryRow* pUnbind = pSection->GetRow(plan.nUnbind)) {
        SetCellFromCell(&pUnbind->X, &x.Width);
        SetCellFromCell(&pUnbind->Y, &x.Height);
    }

    auto pRows = std::make_unique<CUndoRowPoints>();
    SaveFrame(*pRows);
    pRows->m_nSection = nSection;
    pRows->m_MovePoint = plan.saved;
    pRows->m_Carried[0] = plan.nSaved;
    pRows->m_Carried[1] = plan.nRebind;
    pRows->m_Carried[2] = plan.nUnbind;
    pRows->m_bClosed = pSection->IsClosed() ? 1 : 0;
    pRows->m_bSecondFlag = pSection->Filled.GetValue();
    pRows->m_nRow = nRow;

    // The registry must not keep cells of rows that leave.
    DropRowReferences(nSection, plan.nRemove);
    pRows->m_pRow = pSection->TakeRow(plan.nRemove);
    if (plan.nSplineStart >= 0) {
        DropRowReferences(nSection, plan.nSplineStart);
        pRows->m_pSecondRow = pSection->TakeRow(plan.nSplineStart);
    }
    pSection->RenumberRows(plan.nSplineStart >= 0 ? plan.nSplineStart : plan.nRemove);
    for (CGeometryRow* pGone : {pRows->m_pRow.get(), pRows->m_pSecondRow.get()}) {
        if (pGone == nullptr)
            continue;
        pGone->ClearPoints();
        if (m_pCurRow == pGone)
            m_pCurRow = nullptr;
    }
    // The new closing row is the last row now.
    if (plan.nRebind >= 0 && plan.nRebind == pSection->GetLastRowIndex()) {
        CGeometryRow* pRebind = pSection->GetLastRow();
        DropCellReference(&pRebind->X);
        DropCellReference(&pRebind->Y);
        pSection->WriteClosingFormulas(nSection, this);
    }

    Recompute(pSection->GetRow(plan.nRecompute));
    if (pSection->GetRowCount() <= 2) {
        pSection->Filled.SetValue(0);
        pSection->SetClosed(FALSE);
    }
    removal.nKind = UNDO_KIND_VERTEX_DELETED;
    removal.pPayload = std::move(pRows);
    return TRUE;
}
