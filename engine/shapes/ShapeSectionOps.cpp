// Whole geometry sections of a path shape: copies from another shape, a
// new line section, a row at a section's end for a tool to drag, joining
// touching sections, merging two and splitting one at a vertex.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/ShapesInternal.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "engine/shapes/geometry/SplineStartRow.h"
#include "engine/shapes/geometry/StartRow.h"

namespace {

bool IsOpen(const CGeometry* pSection)
{
    return !pSection->IsClosed() && !pSection->HoldsClosingFormulas();
}

// Two page points within one page unit: their whole parts differ by less
// than 2 on both axes.
bool Touch(const CDPoint& a, const CDPoint& b)
{
    return std::fabs(std::trunc(a.x) - std::trunc(b.x)) < 2.0
        && std::fabs(std::trunc(a.y) - std::trunc(b.y)) < 2.0;
}

// Every row of the section recomputes what it derives and its samples.
void RefreshSection(CGeometry* pSection)
{
    for (int j = 0; j < pSection->GetRowCount(); ++j) {
        CGeometryRow* pRow = pSection->GetRow(j);
        pRow->UpdateGeometry();
        pRow->RecomputeSamples();
    }
}

// Appends a copy of the source section to the shape: Filled and closed
// taken over, rows cloned for the shape; a closed copy's last row gets the
// closing formulas of its own number. False when a row cannot be cloned
// (what was copied stays).
bool AppendSectionCopy(CShape& shape, const CGeometry& source)
{
    const int nIndex = shape.GetGeometryCount();
    auto pOwned = std::make_unique<CGeometry>(&shape);
    CGeometry* pSection = pOwned.get();
    const bool bClosed = !IsOpen(&source);
    pSection->Filled.SetValue(source.Filled.GetValue());
    pSection->SetClosed(bClosed ? TRUE : FALSE);
    shape.AppendSection(std::move(pOwned));
    for (int j = 0; j < source.GetRowCount(); ++j) {
        std::unique_ptr<CGeometryRow> pClone = source.GetRow(j)->Clone(&shape);
        if (!pClone)
            return false;
        pClone->SetOwner(&shape);
        pClone->SetSectionIndex(nIndex);
        pClone->SetRowIndex(j);
        pSection->AddRow(std::move(pClone));
    }
    if (bClosed)
        pSection->WriteClosingFormulas(nIndex, &shape);
    return true;
}

// The section's path the other way round, for sections of lines and arcs
// (an arc's control point lies on the arc, so it serves either way); false,
// and nothing changed, when a spline row makes it more than a reordering.
bool ReverseSection(CGeometry* pSection)
{
    const int nRows = pSection->GetRowCount();
    for (int j = 1; j < nRows; ++j)
        if (dynamic_cast<CSegmentRow*>(pSection->GetRow(j)) == nullptr)
            return false;
    std::vector<CDPoint> vertices;
    for (int j = 0; j < nRows; ++j)
        vertices.push_back(pSection->GetRow(j)->GetVertexPoint());
    std::vector<std::unique_ptr<CGeometryRow>> segments;
    while (pSection->GetRowCount() > 1)
        segments.push_back(pSection->TakeRow(1));
    // The start takes the last vertex; the segments come back last first,
    // each ending where it used to begin.
    CGeometryRow* pStart = pSection->GetRow(0);
    SetPair(pStart->X, pStart->Y, vertices.back());
    pStart->UpdateRelativeFactors();
    for (int k = static_cast<int>(segments.size()) - 1; k >= 0; --k) {
        CGeometryRow* pRow = segments[static_cast<size_t>(k)].get();
        SetPair(pRow->X, pRow->Y, vertices[static_cast<size_t>(k)]);
        pRow->UpdateRelativeFactors();
        pSection->AddRow(std::move(segments[static_cast<size_t>(k)]));
    }
    pSection->RenumberRows();
    return true;
}

}  // namespace

BOOL CShape::CopySections(const CShape* pSource)
{
    if (pSource == nullptr || pSource == this)
        return FALSE;
    for (const auto& pSection : pSource->m_Geometries)
        if (!AppendSectionCopy(*this, *pSection))
            return FALSE;
    return TRUE;
}

void CShape::CopySection(const CShape* pSource, int nSection)
{
    const CGeometry* pSection = pSource != nullptr ? pSource->GetSection(nSection) : nullptr;
    if (pSection != nullptr)
        AppendSectionCopy(*this, *pSection);
}

int CShape::AddLineSection()
{
    const int nIndex = GetGeometryCount();
    auto pOwned = std::make_unique<CGeometry>(this);
    CGeometry* pSection = pOwned.get();
    // Both rows are built relative to Width and Height with factor 0.
    pSection->AddRow(CreateRowOfKind(this, ROW_KIND_START, pSection, nIndex, 0));
    pSection->AddRow(CreateRowOfKind(this, ROW_KIND_LINETO, pSection, nIndex, 1));
    RefreshSection(pSection);
    pSection->Filled.SetValue(0);
    pSection->SetClosed(FALSE);
    m_Geometries.push_back(std::move(pOwned));
    return nIndex;
}

int CShape::AppendEndRow(int nSection)
{
    CGeometry* pSection = GetSection(nSection);
    CGeometryRow* pLast = pSection != nullptr ? pSection->GetLastRow() : nullptr;
    if (pLast == nullptr)
        return -1;
    const bool bClosed = !IsOpen(pSection) && pSection->GetRowCount() >= 2;
    const bool bKnot = pLast->GetKind() == ROW_KIND_SPLINEKNOT;
    const CGeometryRow* pEnd = bClosed ? pSection->GetRow(pSection->GetLastRowIndex() - 1) : pLast;
    const CDPoint end = pEnd->GetVertexPoint();
    const int nAt = bClosed ? pSection->GetLastRowIndex() : pSection->GetRowCount();

    std::unique_ptr<CGeometryRow> pOwned =
        CreateRowOfKind(this, bKnot ? ROW_KIND_SPLINEKNOT : ROW_KIND_LINETO, pSection, nSection, nAt);
    CGeometryRow* pRow = pOwned.get();
    SetPair(pRow->X, pRow->Y, end);
    if (auto* pKnot = dynamic_cast<CSplineKnotRow*>(pRow)) {
        SetPair(pKnot->A, pKnot->B, end);
        SetPair(pKnot->C, pKnot->D, end);
    } else if (auto* pLine = dynamic_cast<CSegmentRow*>(pRow)) {
        SetPair(pLine->A, pLine->B, end);
    }
    for (int nCell = ROW_CELL_X; nCell <= ROW_CELL_D; ++nCell)
        if (CCell* pCell = pRow->GetCell(nCell))
            SetCellFromCell(pCell, nCell % 2 == 0 ? &m_Xform.Width : &m_Xform.Height);
    // In a closed section the closing row stays last.
    pSection->InsertRowAt(nAt, std::move(pOwned));
    pSection->RenumberRows(nAt);
    pRow->UpdateGeometry();
    pRow->RecomputeSamples();
    return pRow->GetRowIndex();
}

BOOL CShape::JoinSections()
{
    BOOL bChanged = FALSE;
    auto first = [this](CGeometry* p) { return LocalToPage(p->GetRow(0)->GetVertexPoint()); };
    auto last = [this](CGeometry* p) { return LocalToPage(p->GetLastRow()->GetVertexPoint()); };
    bool bJoined = true;
    while (bJoined) {
        bJoined = false;
        for (int i = 0; i < GetGeometryCount() && !bJoined; ++i) {
            for (int j = i + 1; j < GetGeometryCount() && !bJoined; ++j) {
                CGeometry* pA = GetSection(i);
                CGeometry* pB = GetSection(j);
                if (!IsOpen(pA) || !IsOpen(pB) || pA->GetRowCount() < 2 || pB->GetRowCount() < 2)
                    continue;
                // The result runs through B and then A (MergeSection), so B
                // must end where A starts; a section is turned round where
                // that makes the ends meet.
                if (Touch(last(pB), first(pA))) {
                } else if (Touch(last(pA), first(pB))) {
                    std::swap(pA, pB);
                } else if (Touch(first(pA), first(pB))) {
                    if (!ReverseSection(pB))
                        continue;
                } else if (Touch(last(pA), last(pB))) {
                    if (!ReverseSection(pA))
                        continue;
                } else {
                    continue;
                }
                MergeSection(pA, pB);
                bJoined = true;
                bChanged = TRUE;
            }
        }
    }
    for (int i = 0; i < GetGeometryCount(); ++i) {
        CGeometry* pSection = GetSection(i);
        if (!IsOpen(pSection) || pSection->GetRowCount() < 3 || !Touch(first(pSection), last(pSection)))
            continue;
        pSection->Filled.SetValue(1);
        pSection->SetClosed(TRUE);
        CGeometryRow* pStart = pSection->GetRow(0);
        SetCellFromCell(&pStart->X, &m_Xform.Width);
        SetCellFromCell(&pStart->Y, &m_Xform.Height);
        pSection->WriteClosingFormulas(i, this);
        pSection->GetLastRow()->X.Recalculate();
        pSection->GetLastRow()->Y.Recalculate();
        RefreshSection(pSection);
        bChanged = TRUE;
    }
    return bChanged;
}

void CShape::MergeSection(CGeometry* pTarget, CGeometry* pSource)
{
    int nTarget = -1;
    int nSource = -1;
    for (int i = 0; i < GetGeometryCount(); ++i) {
        if (GetSection(i) == pTarget)
            nTarget = i;
        if (GetSection(i) == pSource)
            nSource = i;
    }
    if (nTarget < 0 || nSource < 0 || nTarget == nSource || pTarget->GetRowCount() == 0)
        return;
    DropRowReferences(nTarget, 0);
    if (m_pCurRow == pTarget->GetRow(0))
        m_pCurRow = nullptr;
    pTarget->TakeRow(0);
    while (pSource->GetRowCount() > 0) {
        std::unique_ptr<CGeometryRow> pRow = pSource->TakeRow(pSource->GetLastRowIndex());
        pRow->SetSectionIndex(nTarget);
        pTarget->InsertRowAt(0, std::move(pRow));
    }
    pTarget->RenumberRows();
    if (m_CurSection == nSource)
        m_CurSection = -1;
    DeleteSection(nSource);
    // The rows learn the places their sections now have.
    RenumberSections(nSource);
    RefreshSection(pTarget);
}

void CShape::SplitSectionAtRow(int nSection, int nRow, const CDPoint&)
{
    CGeometry* pOld = GetSection(nSection);
    CGeometryRow* pBreak = pOld != nullptr ? pOld->GetRow(nRow) : nullptr;
    // The break needs a vertex with rows on both sides; a spline start only
    // repeats the vertex before it.
    if (pBreak == nullptr || nRow < 1 || nRow > pOld->GetRowCount() - 2
        || pBreak->GetKind() == ROW_KIND_SPLINESTART)
        return;
    Invalidate();
    const bool bClosed = !IsOpen(pOld);
    const CDPoint breakPoint = pBreak->GetVertexPoint();

    int nClone = -1;
    CGeometry* pPart = pOld->CloneInto(this, &nClone);
    if (pPart == nullptr)
        return;
    for (int j = 0; j < pOld->GetRowCount(); ++j)
        DropRowReferences(nSection, j);
    if (m_Context != nullptr) {
        m_Context->RemoveCellDependency(&pOld->Visible, 0);
        m_Context->RemoveCellDependency(&pOld->Filled, 0);
    }
    if (m_pCurRow != nullptr && m_pCurRow->GetSection() == pOld)
        m_pCurRow = nullptr;
    if (m_CurSection == nSection)
        m_CurSection = -1;

    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    const bool bRecord = pDrawing != nullptr && pDrawing->IsUndoTransactionOpen();
    std::unique_ptr<CGeometry> pOldOwned = std::move(m_Geometries[static_cast<size_t>(nSection)]);
    m_Geometries.erase(m_Geometries.begin() + nSection);
    if (bRecord) {
        auto pQuad = std::make_unique<CUndoRowQuad>();
        pQuad->m_pSection = std::move(pOldOwned);
        pQuad->m_nIndex = nSection;
        pQuad->m_Size = CDPoint(m_Xform.Width.GetValue(), m_Xform.Height.GetValue());
        pQuad->m_Pin = CDPoint(m_Xform.PinX.GetValue(), m_Xform.PinY.GetValue());
        pQuad->m_Offset = GetLocPinCache();
        LocalToParent(pQuad->m_ParentPoint, CTransform(), CDPoint());
        pDrawing->AddUndoRecord(UNDO_KIND_SECTION_DELETED, this, nSection, std::move(pQuad));
    } else {
        pOldOwned.reset();
    }
    RenumberSections(nSection);
    nClone = GetGeometryCount() - 1;
    // The copy that replaces the old section is a section the split added.
    if (bRecord)
        pDrawing->AddUndoRecord(UNDO_KIND_SECTION_ADDED, this, nClone, nullptr);

    if (bClosed) {
        pPart->Filled.SetValue(0);
        pPart->SetClosed(FALSE);
        CGeometryRow* pClosing = pPart->GetLastRow();
        pClosing->X.Clear();
        pClosing->Y.Clear();
        SetCellFromCell(&pClosing->X, &m_Xform.Width);
        SetCellFromCell(&pClosing->Y, &m_Xform.Height);
        SetCellFromCell(&pPart->GetRow(0)->X, &m_Xform.Width);
        SetCellFromCell(&pPart->GetRow(0)->Y, &m_Xform.Height);
    }

    // The rows after the break open a new section at the break vertex.
    const int nNew = GetGeometryCount();
    auto pOwned = std::make_unique<CGeometry>(this);
    CGeometry* pRest = pOwned.get();
    pRest->Filled.SetValue(0);
    m_Geometries.push_back(std::move(pOwned));
    if (bRecord && !bClosed)
        pDrawing->AddUndoRecord(UNDO_KIND_SECTION_ADDED, this, nNew, nullptr);

    m_InteractionState = INTERACT_REBUILD;
    std::unique_ptr<CGeometryRow> pStart = CreateRowOfKind(this, ROW_KIND_START, pRest, nNew, 0);
    SetPair(pStart->X, pStart->Y, breakPoint);
    pStart->UpdateRelativeFactors();
    pRest->AddRow(std::move(pStart));
    CGeometryRow* pAtBreak = pPart->GetRow(nRow);
    // A spline that goes on past the break needs its own spline start, whose
    // handle is the outgoing handle the knot at the break had.
    if (auto* pKnotAtBreak = dynamic_cast<CSplineKnotRow*>(pAtBreak)) {
        CGeometryRow* pAfter = pPart->GetRow(nRow + 1);
        if (pAfter != nullptr && pAfter->GetKind() == ROW_KIND_SPLINEKNOT) {
            std::unique_ptr<CGeometryRow> pSplineStart =
                CreateRowOfKind(this, ROW_KIND_SPLINESTART, pRest, nNew, 1);
            auto* pHandle = static_cast<CSplineStartRow*>(pSplineStart.get());
            SetPair(pHandle->X, pHandle->Y, breakPoint);
            SetPair(pHandle->A, pHandle->B, CDPoint(pKnotAtBreak->C.GetValue(), pKnotAtBreak->D.GetValue()));
            pHandle->UpdateRelativeFactors();
            pRest->AddRow(std::move(pSplineStart));
        }
    }
    while (pPart->GetRowCount() > nRow + 1) {
        std::unique_ptr<CGeometryRow> pRow = pPart->TakeRow(nRow + 1);
        pRow->SetSectionIndex(nNew);
        pRest->AddRow(std::move(pRow));
    }
    pRest->RenumberRows();
    m_InteractionState = INTERACT_IDLE;
    RefreshSection(pPart);
    RefreshSection(pRest);
    if (m_Context != nullptr) {
        m_Context->BeginRecalc();
        RecalcGlue();
        m_Context->EndRecalc();
    }
    // A closed section becomes one open run from the break round to it.
    if (bClosed)
        MergeSection(pPart, pRest);
    Invalidate();
}

void CShape::CopyFormatAndClear(const CShape* pSource)
{
    if (pSource == nullptr || pSource == this)
        return;
    if (pSource->m_pTextBlock)
        MakeTextBlock()->CopyTextAndFormat(*pSource->m_pTextBlock, TRUE);
    else if (m_pTextBlock)
        m_pTextBlock->CopyTextAndFormat(*pSource->NewStandInTextBlock(), TRUE);
    else
        m_bTextLaidOut = pSource->m_bTextLaidOut;
    m_LineFormat = pSource->m_LineFormat;
    m_Fill.Copy(pSource->m_Fill);
    m_ShowText.Copy(pSource->m_ShowText);
    DeleteAllSections();
}
