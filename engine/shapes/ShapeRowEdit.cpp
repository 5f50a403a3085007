// The path shape's rows as the view and the undo engine read and change
// them: kinds, control cells, vertices in page units, the neighbour of a
// marked vertex, and flat arcs turned back into lines.
#include <memory>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/geometry/SegmentRow.h"

namespace {

// Reads a pair of cells as a point in the shape's local units. It relies on each y cell's number
// following its x cell's directly; when the row lacks either cell, the row's vertex stands in.
CDPoint CellPoint(CGeometryRow* pRow, int nCellX)
{
    CCell* pX = pRow->GetCell(nCellX);
    CCell* pY = pRow->GetCell(nCellX + 1);
    return (pX != nullptr && pY != nullptr) ? CDPoint(pX->GetNumber(), pY->GetNumber())
                                            : CDPoint(pRow->X.GetValue(), pRow->Y.GetValue());
}

// Adds d to a value cell; a cell relative to the size stays relative with
// the factor of its new value.
void AddToCell(CDoubleCell& cell, double d, const CDoubleCell& size)
{
    // Taken before the cell is cleared below, which would lose the old value.
    const double dValue = cell.GetValue() + d;
    if (cell.IsRelative()) {
        cell.SetValue(dValue);
        // With a size of 4, a value of 1 and d of 1, the value becomes 2 and the factor 0.5. A
        // size of 0 cannot be divided by, so the factor is then the value itself.
        cell.SetFactor(size.GetValue() != 0.0 ? dValue / size.GetValue() : dValue);
        return;
    }
    cell.Clear();
    cell.SetValue(dValue);
}

// The row recomputes what it derives from its cells, and the next row,
// whose segment starts at this one's vertex, its samples.
void RefreshRow(CGeometryRow* pRow)
{
    pRow->UpdateGeometry();
    pRow->RecomputeSamples();
    if (CGeometryRow* pNext = pRow->GetNextRow())
        pNext->RecomputeSamples();
}

}  // namespace

// Answers 0 when the section or the row is not found.
int CShape::GetRowKind(int nSection, int nRow) const
{
    const CGeometry* pSection = GetSection(nSection);
    const CGeometryRow* pRow = pSection != nullptr ? pSection->GetRow(nRow) : nullptr;
    return pRow != nullptr ? pRow->GetKind() : 0;
}

// Here ref.nIndex carries the new kind, not the number of a point in the row. A missing row fails
// the cast as well and is ignored.
void CShape::SetRowKind(const CVertexRef& ref)
{
    CGeometry* pSection = GetSection(ref.nSection);
    CGeometryRow* pRow = pSection != nullptr ? pSection->GetRow(ref.nRow) : nullptr;
    // Only the segment kinds share a row class: a line, an arc and an
    // elliptical arc turn into one another, no other row changes kind.
    if (dynamic_cast<CSegmentRow*>(pRow) == nullptr || ref.nIndex < ROW_KIND_LINETO
        || ref.nIndex > ROW_KIND_ELLIPSETO)
        return;
    pRow->SetKind(ref.nIndex);
    RefreshRow(pRow);
    Invalidate();
}

// Shifts the row's A and B by the offset, in local units. StraightenFlatArcs stores its offsets in
// the same data type, measured so that adding them restores the old handle.
void CShape::SetRowCells(const CUndoPointData& offset)
{
    CGeometry* pSection = GetSection(offset.m_nSection);
    CGeometryRow* pRow = pSection != nullptr ? pSection->GetRow(offset.m_nRow) : nullptr;
    auto* pA = pRow != nullptr ? dynamic_cast<CDoubleCell*>(pRow->GetCell(ROW_CELL_A)) : nullptr;
    auto* pB = pRow != nullptr ? dynamic_cast<CDoubleCell*>(pRow->GetCell(ROW_CELL_B)) : nullptr;
    // Both cells are checked before either is changed, so a row that lacks one is not left half
    // moved.
    if (pA == nullptr || pB == nullptr)
        return;
    AddToCell(*pA, offset.m_Offset.x, m_Xform.Width);
    AddToCell(*pB, offset.m_Offset.y, m_Xform.Height);
    RefreshRow(pRow);
    Invalidate();
}

// Finds the point next to a marked one and returns it in page units. An nIndex of 0 marks the
// row's vertex, whose neighbours are the rows before and after; another value marks a point within
// the row's segment. Where two candidates exist, bLeftmost chooses between them by their x on the
// page. FALSE means there is no neighbour.
BOOL CShape::GetNeighbourVertex(CDPoint* pOut, const CVertexRef& ref, BOOL bLeftmost)
{
    CGeometry* pSection = GetSection(ref.nSection);
    CGeometryRow* pRow = pSection != nullptr ? pSection->GetRow(ref.nRow) : nullptr;
    if (pRow == nullptr || pOut == nullptr)
        return FALSE;
    const int nLast = pSection->GetLastRowIndex();
    // Of two local points, the one further right (left) on the page.
    auto pick = [&](const CDPoint& a, const CDPoint& b) {
        // Converted before comparing, because a rotated or flipped shape can order the two points
        // differently on the page than in local units. For page x of 2 and 5, bLeftmost picks 2,
        // otherwise 5; on a tie the first argument wins.
        const CDPoint pa = LocalToPage(a);
        const CDPoint pb = LocalToPage(b);
        const bool bFirst = bLeftmost ? pa.x <= pb.x : pa.x >= pb.x;
        return bFirst ? pa : pb;
    };
    // The row after nRow, skipping a spline start.
    auto after = [&](int nRow) {
        CGeometryRow* pNext = pSection->GetRow(nRow + 1);
        if (pNext != nullptr && pNext->GetKind() == ROW_KIND_SPLINESTART)
            pNext = pSection->GetRow(nRow + 2);
        return pNext;
    };

    if (ref.nIndex != 0) {
        const int nKind = pRow->GetKind();
        CGeometryRow* pPrevious = pRow->GetPreviousRow();
        switch (nKind) {
        case ROW_KIND_START:
            return FALSE;
        case ROW_KIND_LINETO:
        case ROW_KIND_ARCTO:
        case ROW_KIND_ELLIPSETO:
            // Any point of an elliptical arc other than 1 answers with the A and B point; point 1
            // goes on to the ends of the segment, as for lines and arcs.
            if (nKind == ROW_KIND_ELLIPSETO && ref.nIndex != 1) {
                *pOut = LocalToPage(CellPoint(pRow, ROW_CELL_A));
                return TRUE;
            }
            *pOut = pPrevious != nullptr ? pick(pRow->GetVertexPoint(), pPrevious->GetVertexPoint())
                                         : LocalToPage(pRow->GetVertexPoint());
            return TRUE;
        case ROW_KIND_SPLINEKNOT:
        case ROW_KIND_SPLINESTART:
            *pOut = LocalToPage(pRow->GetVertexPoint());
            return TRUE;
        default:
            return TRUE;
        }
    }

    // Either sign is enough: what the rows show now or the flag the section keeps.
    const bool bClosed = IsSectionClosed(pSection) || pSection->IsClosed();
    CGeometryRow* pPrevious = pRow->GetPreviousRow();
    CGeometryRow* pNext = after(ref.nRow);
    if (ref.nRow == 0 || ref.nRow == nLast) {
        // With a last row of 4, both row 0 and row 4 get row 3 as previous and row 1 as next.
        // Taking row 4 or row 0 instead would give back the marked point itself.
        if (bClosed) {
            // Across the closing point: the last row repeats the start.
            pPrevious = pSection->GetRow(nLast - 1);
            pNext = after(0);
        } else {
            // An end of an open section has one neighbour, so bLeftmost has no say: the first row
            // looks forward, the last one back.
            CGeometryRow* pOnly = ref.nRow == 0 ? after(0) : pSection->GetRow(nLast - 1);
            if (pOnly == nullptr)
                return FALSE;
            *pOut = LocalToPage(pOnly->GetVertexPoint());
            return TRUE;
        }
    }
    // An inner row with only one neighbour answers with that one, again without regard to
    // bLeftmost.
    if (pPrevious == nullptr || pNext == nullptr) {
        CGeometryRow* pOnly = pPrevious != nullptr ? pPrevious : pNext;
        if (pOnly == nullptr)
            return FALSE;
        *pOut = LocalToPage(pOnly->GetVertexPoint());
        return TRUE;
    }
    *pOut = pick(pNext->GetVertexPoint(), pPrevious->GetVertexPoint());
    return TRUE;
}

BOOL CShape::IsSectionVisible(int nSection) const
{
    const CGeometry* pSection = GetSection(nSection);
    return (pSection != nullptr && pSection->Visible.GetValue() != 0) ? TRUE : FALSE;
}

// Gives one point of a row in page units: nWhich of 0 or less is the vertex, 1 the A and B point.
// From 2 up, a segment row supplies its ellipse handle and other rows their C and D point. When
// the row is not found the result is null and pOut is not written.
CDPoint* CShape::GetVertex(CDPoint* pOut, int nSection, int nRow, int nWhich)
{
    CGeometry* pSection = GetSection(nSection);
    CGeometryRow* pRow = pSection != nullptr ? pSection->GetRow(nRow) : nullptr;
    if (pRow == nullptr || pOut == nullptr)
        return nullptr;
    CDPoint local;
    if (nWhich <= 0)
        local = pRow->GetVertexPoint();
    else if (nWhich == 1)
        local = CellPoint(pRow, ROW_CELL_A);
    else if (const auto* pSegment = dynamic_cast<const CSegmentRow*>(pRow))
        local = pSegment->GetEllipseHandle(nWhich);
    else
        local = CellPoint(pRow, ROW_CELL_C);
    *pOut = LocalToPage(local);
    return pOut;
}

// The offset reaches the row unconverted, and neither RefreshRow nor Invalidate is called here.
void CShape::ForwardToRow(CDPoint offset, int nSection, int nRow, int nWhich)
{
    CGeometry* pSection = GetSection(nSection);
    if (CGeometryRow* pRow = pSection != nullptr ? pSection->GetRow(nRow) : nullptr)
        pRow->MoveCell(offset, nWhich);
}

// Moves the vertex alone: the control cells A to D stay, and the row's geometry and samples are
// not recomputed here.
void CShape::OffsetRow(double dx, double dy, int nRow, int nSection)
{
    CGeometry* pSection = GetSection(nSection);
    CGeometryRow* pRow = pSection != nullptr ? pSection->GetRow(nRow) : nullptr;
    if (pRow == nullptr)
        return;
    AddToCell(pRow->X, dx, m_Xform.Width);
    AddToCell(pRow->Y, dy, m_Xform.Height);
}

void CShape::OnWidthChanged()
{
    CPaint::OnWidthChanged();
    // X, A and C are the horizontal cells and so follow the width; Y, B and D follow the height in
    // OnHeightChanged. Cells a row lacks are skipped.
    for (const auto& pSection : m_Geometries)
        for (int j = 0; j < pSection->GetRowCount(); ++j)
            for (int nCell : {ROW_CELL_X, ROW_CELL_A, ROW_CELL_C})
                if (CCell* pCell = pSection->GetRow(j)->GetCell(nCell))
                    FollowSizeCell(*pCell);
    if (m_pTextBlock)
        m_pTextBlock->FollowWidth();
}

void CShape::OnHeightChanged()
{
    CPaint::OnHeightChanged();
    for (const auto& pSection : m_Geometries)
        for (int j = 0; j < pSection->GetRowCount(); ++j)
            for (int nCell : {ROW_CELL_Y, ROW_CELL_B, ROW_CELL_D})
                if (CCell* pCell = pSection->GetRow(j)->GetCell(nCell))
                    FollowSizeCell(*pCell);
    if (m_pTextBlock)
        m_pTextBlock->FollowHeight();
}

// Turns arcs that have no bulge left into lines and moves their handle to the middle of the chord.
// The undo records are added only while the drawing has a transaction open; the rows change either
// way.
void CShape::StraightenFlatArcs()
{
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    const bool bRecord = pDrawing != nullptr && pDrawing->IsUndoTransactionOpen();
    for (int i = 0; i < GetGeometryCount(); ++i) {
        CGeometry* pSection = GetSection(i);
        // Starts at 1 because a segment begins at the vertex of the row before it, which row 0
        // does not have.
        for (int j = 1; j < pSection->GetRowCount(); ++j) {
            auto* pRow = dynamic_cast<CSegmentRow*>(pSection->GetRow(j));
            if (pRow == nullptr
                || (pRow->GetKind() != ROW_KIND_ARCTO && pRow->GetKind() != ROW_KIND_ELLIPSETO))
                continue;
            const CDPoint start = pRow->GetStartPoint();
            const CDPoint end = pRow->GetVertexPoint();
            // Exact comparisons: an arc that is merely almost flat keeps its kind.
            const bool bFlat = pRow->GetSweep() == 0.0 || pRow->GetDegenerate() == -1.0 || start == end;
            if (!bFlat)
                continue;
            // For a chord from (0, 0) to (4, 2) and a handle at (2, 1.5), the middle is (2, 1) and
            // the offset (0, 0.5); subtracting it below puts the handle on (2, 1).
            const CDPoint offset(pRow->A.GetValue() - (start.x + end.x) / 2.0,
                                 pRow->B.GetValue() - (start.y + end.y) / 2.0);
            if (bRecord) {
                pDrawing->AddUndoRecord(UNDO_KIND_ROW_POINT, this, 0,
                                        std::make_unique<CUndoPointData>(i, j, offset));
                // Must be recorded before SetKind below, since the old kind is read from the row
                // itself.
                pDrawing->AddUndoRecord(UNDO_KIND_ROW_KIND, this, 0,
                                        std::make_unique<CUndoInts>(i, j, pRow->GetKind()));
            }
            // The line's handle sits on the chord's middle, where the record
            // measured from: undoing adds the offset back exactly.
            AddToCell(pRow->A, 0.0 - offset.x, m_Xform.Width);
            AddToCell(pRow->B, 0.0 - offset.y, m_Xform.Height);
            pRow->SetKind(ROW_KIND_LINETO);
            // Comes after both the handle and the kind are set, so the row and the one after it
            // are recomputed from the finished line.
            RefreshRow(pRow);
        }
    }
}
