// CShape: the drags of a path shape's vertices and control points. The view
// marks handles (section, row, kind) and drags them by mouse steps, or drags
// the current row's vertex while a path is drawn; a drop that lays one end
// vertex of an open section on the other closes the section. The undo engine
// replays a recorded move through OpenCloseSection.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/geometry/RowView.h"
#include "engine/shapes/geometry/SegmentRow.h"

namespace {

// Handle kinds of a mark: the vertex, the first control point (A, B); any
// higher kind is the second (C, D).
constexpr int kVertexHandle = 0;
constexpr int kFirstControl = 1;
constexpr int kSecondControl = 2;

// An arc whose end lies this close to its start (in x and in y) has no
// chord to place its elliptical handles against.
constexpr double kZeroChord = 1e-05;

CDPoint CellPoint(const CCell* pX, const CCell* pY)
{
    return CDPoint(pX->GetNumber(), pY->GetNumber());
}

// The X and Y cells of a mark's handle (A and B, C and D for the control
// points); both null when the row's class lacks them.
struct CellPair {
    CCell* pX = nullptr;
    CCell* pY = nullptr;
};

CellPair HandleCells(CGeometryRow* pRow, int nKind)
{
    const int nFirst = nKind == kVertexHandle ? ROW_CELL_X
                                              : (nKind == kFirstControl ? ROW_CELL_A : ROW_CELL_C);
    CellPair cells{pRow->GetCell(nFirst), pRow->GetCell(nFirst + 1)};
    if (cells.pX == nullptr || cells.pY == nullptr)
        return CellPair{};
    return cells;
}

void SetCellPoint(CellPair cells, const CDPoint& p)
{
    if (cells.pX == nullptr)
        return;
    if (auto* pX = dynamic_cast<CDoubleCell*>(cells.pX))
        pX->SetValue(p.x);
    if (auto* pY = dynamic_cast<CDoubleCell*>(cells.pY))
        pY->SetValue(p.y);
}

bool IsSegmentRow(const CGeometryRow* pRow)
{
    return pRow->GetFileType() == ROW_CLASS_SEGMENT;
}

// Whether the row ends where the previous one does.
bool HasZeroChord(const CGeometryRow* pRow)
{
    const CDPoint start = pRow->GetStartPoint();
    return std::fabs(pRow->X.GetValue() - start.x) <= kZeroChord
        && std::fabs(pRow->Y.GetValue() - start.y) <= kZeroChord;
}

bool HasVertexMark(const std::vector<CVertexRef>& marks, int nSection, int nRow)
{
    for (const CVertexRef& mark : marks)
        if (mark.nSection == nSection && mark.nRow == nRow && mark.nIndex == kVertexHandle)
            return true;
    return false;
}

// Two local points within the handle tolerance of each other, edges
// included.
bool Coincide(const CDPoint& a, const CDPoint& b, double t)
{
    return std::fabs(a.x - b.x) <= t && std::fabs(a.y - b.y) <= t;
}

// Whether the section is closed: its last vertex bound to its first by the
// closing formulas, as the handle test reads it. The drags read it here
// too, so a section whose cached flag lags its formulas is one thing to
// both.
bool IsClosed(const CGeometry* pSection)
{
    return CShape::IsSectionClosed(pSection) != FALSE;
}

void Refresh(CGeometryRow* pRow)
{
    pRow->UpdateGeometry();
    pRow->RecomputeSamples();
}

// The row a mark names, or null.
CGeometryRow* MarkedRow(const CShape& shape, const CVertexRef& mark)
{
    const CGeometry* pSection = shape.GetSection(mark.nSection);
    return pSection != nullptr ? pSection->GetRow(mark.nRow) : nullptr;
}

// Calls fAction with the cells of every mark that names a handle the row has.
template <class TAction>
void ForEachMarkedCells(const CShape& shape, const std::vector<CVertexRef>& marks, TAction&& fAction)
{
    for (const CVertexRef& mark : marks) {
        CGeometryRow* pRow = MarkedRow(shape, mark);
        const CellPair cells = pRow != nullptr ? HandleCells(pRow, mark.nIndex) : CellPair{};
        if (cells.pX != nullptr)
            fAction(cells);
    }
}

void QueueMarkedCells(CShape& shape, const std::vector<CVertexRef>& marks)
{
    CViewContext* pContext = shape.GetViewContext();
    if (pContext == nullptr)
        return;
    ForEachMarkedCells(shape, marks, [&](CellPair cells) {
        pContext->QueueRecalc(cells.pX, &shape);
        pContext->QueueRecalc(cells.pY, &shape);
    });
}

// The cells a drag of the marks writes become plain values (recorded) and
// then values relative to the size again, announced.
void PrepareMarkedCells(CShape& shape, const std::vector<CVertexRef>& marks)
{
    CTransformCells& xform = *shape.GetTransformCells();
    CViewContext* pContext = shape.GetViewContext();
    CDrawingBase* pDrawing = pContext != nullptr ? pContext->GetDrawing() : nullptr;
    const bool bRecord = pDrawing != nullptr && pDrawing->IsUndoTransactionOpen();
    for (const CVertexRef& mark : marks) {
        CGeometryRow* pRow = MarkedRow(shape, mark);
        if (pRow == nullptr)
            continue;
        // Bending a straight segment by its middle handle makes it an arc.
        if (pRow->GetKind() == ROW_KIND_LINETO && mark.nIndex != kVertexHandle) {
            if (bRecord)
                pDrawing->AddUndoRecord(
                    UNDO_KIND_ROW_KIND, &shape, 0,
                    std::make_unique<CUndoInts>(mark.nSection, mark.nRow, ROW_KIND_LINETO));
            pRow->SetKind(ROW_KIND_ARCTO);
            shape.SetCellFromCell(pRow->GetCell(ROW_CELL_C), &xform.Width);
            shape.SetCellFromCell(pRow->GetCell(ROW_CELL_D), &xform.Height);
        }
        const CellPair cells = HandleCells(pRow, mark.nIndex);
        if (cells.pX == nullptr)
            continue;
        shape.SetCellValueUndoable(cells.pX, 1);
        shape.SetCellValueUndoable(cells.pY, 1);
        shape.SetCellFromCell(cells.pX, &xform.Width);
        shape.SetCellFromCell(cells.pY, &xform.Height);
        shape.OnCellChanged(cells.pX);
        shape.OnCellChanged(cells.pY);
    }
}

// The last vertex is bound to the first: the closed flag and the closing
// formulas, the vertex recomputed from them.
void CloseSection(CShape& shape, int nSection)
{
    CGeometry* pSection = shape.GetSection(nSection);
    CGeometryRow* pLast = pSection != nullptr ? pSection->GetLastRow() : nullptr;
    if (pLast == nullptr)
        return;
    pSection->SetClosed(TRUE);
    shape.SetCellValueUndoable(&pLast->X, 1);
    shape.SetCellValueUndoable(&pLast->Y, 1);
    pSection->WriteClosingFormulas(nSection, &shape);
    pLast->X.Recalculate();
    pLast->Y.Recalculate();
}

// A drop closed the section: it is filled (the old Filled recorded) and
// closed.
void CloseDroppedSection(CShape& shape, int nSection)
{
    CGeometry* pSection = shape.GetSection(nSection);
    if (pSection == nullptr)
        return;
    shape.RecordCellChange(&pSection->Filled);
    pSection->Filled.SetValue(TRUE);
    CloseSection(shape, nSection);
}

// The end of a drag of the current row (state 8); true when that row was
// an end vertex of its section.
bool EndCurrentRowDrag(CShape& shape)
{
    CGeometry* pSection = shape.GetSection(shape.m_CurSection);
    CGeometryRow* pRow = shape.m_pCurRow;
    if (pSection == nullptr || pRow == nullptr || pRow->GetSection() != pSection)
        return false;
    const int nLast = pSection->GetLastRowIndex();
    const int nRow = pRow->GetRowIndex();
    // The spline segments that this vertex shapes.
    auto refresh = [&](int n, int nKind) {
        CGeometryRow* pNeighbour = pSection->GetRow(n);
        if (pNeighbour != nullptr && pNeighbour->GetKind() == nKind)
            pNeighbour->RecomputeSamples();
    };
    if (nRow == 0) {
        refresh(1, ROW_KIND_SPLINESTART);
        if (nLast >= 4)
            refresh(3, ROW_KIND_SPLINEKNOT);
        if (nLast >= 3)
            refresh(2, ROW_KIND_SPLINEKNOT);
    } else {
        refresh(nLast, ROW_KIND_SPLINEKNOT);
    }
    CViewContext* pContext = shape.GetViewContext();
    if (pContext != nullptr) {
        pContext->QueueRecalc(&pRow->X, &shape);
        pContext->QueueRecalc(&pRow->Y, &shape);
    }
    if (IsClosed(pSection))
        return false;

    const bool bEnd = nRow == 0 || nRow == nLast;
    if (bEnd && pSection->GetRowCount() > 2) {
        const CGeometryRow* pOther = pSection->GetRow(nRow == 0 ? nLast : 0);
        if (Coincide(pRow->GetVertexPoint(), pOther->GetVertexPoint(), RowHandleTolerance(&shape))) {
            pRow->X.SetValue(pOther->X.GetValue());
            pRow->Y.SetValue(pOther->Y.GetValue());
            const int nMode = pContext != nullptr ? pContext->GetInteractionMode() : 0;
            // While a rectangle or an ellipse is drawn the snapped end waits
            // for the recalculation instead of being recomputed at once.
            if (nMode != modeDrawRectangle && nMode != modeDrawEllipse)
                Refresh(pRow);
            CloseDroppedSection(shape, shape.m_CurSection);
        }
    }
    shape.StraightenFlatArcs();
    shape.ResetTransformFormulas();
    return bEnd;
}

// The end of a drag of marked handles (states 5 and 11): every open section
// whose ends now lie on each other closes; the marks of its last vertex
// name row 0 afterwards.
void EndMarkedDrag(CShape& shape, std::vector<CVertexRef>& marks)
{
    QueueMarkedCells(shape, marks);
    const double t = RowHandleTolerance(&shape);
    for (int s = 0; s < shape.GetGeometryCount(); ++s) {
        CGeometry* pSection = shape.GetSection(s);
        if (IsClosed(pSection) || pSection->GetRowCount() <= 2)
            continue;
        CGeometryRow* pStart = pSection->GetRow(0);
        CGeometryRow* pLast = pSection->GetLastRow();
        if (!Coincide(pLast->GetVertexPoint(), pStart->GetVertexPoint(), t))
            continue;
        // The dragged end snaps onto the one that stayed.
        if (HasVertexMark(marks, s, 0)) {
            pStart->X.SetValue(pLast->X.GetValue());
            pStart->Y.SetValue(pLast->Y.GetValue());
            Refresh(pSection->GetRow(1));
        } else {
            pLast->X.SetValue(pStart->X.GetValue());
            pLast->Y.SetValue(pStart->Y.GetValue());
            Refresh(pLast);
        }
        CloseDroppedSection(shape, s);
        const int nLast = pLast->GetRowIndex();
        for (CVertexRef& mark : marks)
            if (mark.nSection == s && mark.nRow == nLast && mark.nIndex == kVertexHandle)
                mark.nRow = 0;
    }
    shape.StraightenFlatArcs();
    shape.ResetTransformFormulas();
}

}  // namespace

void CShape::BeginHandleDrag(const CShapeSet* pMoving)
{
    BeginHandleDrag(pMoving, nullptr);
}

void CShape::TrackHandleDrag(CDPoint& point, int nFlags)
{
    TrackHandleDrag(point, nFlags, nullptr);
}

int CShape::EndHandleDrag(int nArgument)
{
    return EndHandleDrag(nArgument, nullptr);
}

void CShape::BeginHandleDrag(const CShapeSet* pMoving, const std::vector<CVertexRef>* pMarks)
{
    CPaint::BeginHandleDrag(pMoving);
    switch (m_InteractionState) {
    case INTERACT_VERTEX:
    case INTERACT_HANDLE:
        if (pMarks != nullptr)
            PrepareMarkedCells(*this, *pMarks);
        return;
    case INTERACT_RESIZE:
        return;
    case INTERACT_CREATE:
        if (m_pCurRow != nullptr) {
            SetCellFromCell(&m_pCurRow->X, &m_Xform.Width);
            SetCellFromCell(&m_pCurRow->Y, &m_Xform.Height);
            OnCellChanged(&m_pCurRow->X);
            OnCellChanged(&m_pCurRow->Y);
        }
        break;
    default:
        break;
    }
    if (CTextBlock* pText = TextBlockForDrag())
        pText->BeginHandleDrag();
}

void CShape::TrackHandleDrag(CDPoint& point, int nFlags, const std::vector<CVertexRef>* pMarks)
{
    CPaint::TrackHandleDrag(point, nFlags);
    switch (m_InteractionState) {
    case INTERACT_VERTEX:
    case INTERACT_HANDLE:
        if (pMarks != nullptr)
            MoveSelection(point, *pMarks);
        return;
    case INTERACT_CREATE:
        if (m_pCurRow == nullptr)
            return;
        // A sector's arc also bends the next row while its vertex moves:
        // the row's refresh follows the next row in the vertex state.
        if (pMarks != nullptr && m_Context != nullptr && m_Context->GetMode() == TOOL_SECTOR
            && m_pCurRow->GetArcAngle() != 0.0)
            m_InteractionState = INTERACT_VERTEX;
        m_pCurRow->MoveVertexTo(point);
        m_InteractionState = INTERACT_CREATE;
        return;
    default:
        break;
    }
    if (CTextBlock* pText = TextBlockForDrag())
        pText->TrackHandleDrag(point);
}

void CShape::MoveSelection(const CDPoint& offset, const std::vector<CVertexRef>& marks)
{
    // The page step along the shape's own axes: the parent's turn and the
    // shape's own (reversed by a mirrored parent), then both mirrors.
    const CTransform& parent = m_ParentTransform;
    const double a = 0.0 - (m_Xform.Angle.GetValue() * (parent.flipX * parent.flipY) + parent.angle);
    CDPoint step(parent.flipX * (offset.x * std::cos(a) - offset.y * std::sin(a)),
                 parent.flipY * (offset.x * std::sin(a) + offset.y * std::cos(a)));
    if (m_Xform.FlipX.GetValue())
        step.x = 0.0 - step.x;
    if (m_Xform.FlipY.GetValue())
        step.y = 0.0 - step.y;

    const int nState = m_InteractionState;
    // The control points as they are before the vertices move (a vertex
    // drags its row's controls along): restored before their own step.
    struct SavedControls {
        std::optional<CDPoint> first;
        std::optional<CDPoint> second;
    };
    std::vector<SavedControls> saved(marks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        const CVertexRef& mark = marks[i];
        CGeometryRow* pRow = MarkedRow(*this, mark);
        if (pRow == nullptr || mark.nIndex == kVertexHandle)
            continue;
        const CellPair first = HandleCells(pRow, kFirstControl);
        const CellPair second = HandleCells(pRow, kSecondControl);
        if (mark.nIndex == kFirstControl) {
            if (first.pX != nullptr)
                saved[i].first = CellPoint(first.pX, first.pY);
            if (IsSegmentRow(pRow) && second.pX != nullptr)
                saved[i].second = CellPoint(second.pX, second.pY);
        } else if (IsSegmentRow(pRow)) {
            if (!HasZeroChord(pRow)) {
                auto* pSegment = static_cast<CSegmentRow*>(pRow);
                pSegment->SetDragReference(pSegment->GetEllipseHandle(mark.nIndex));
            }
        } else if (second.pX != nullptr) {
            saved[i].second = CellPoint(second.pX, second.pY);
        }
    }

    for (const CVertexRef& mark : marks)
        if (mark.nIndex == kVertexHandle && MarkedRow(*this, mark) != nullptr)
            ForwardToRow(step, mark.nSection, mark.nRow, kVertexHandle);

    m_InteractionState = INTERACT_VERTEX;
    m_HotHandle = 0;
    for (const CVertexRef& mark : marks) {
        CGeometryRow* pRow = MarkedRow(*this, mark);
        if (pRow == nullptr || mark.nIndex != kVertexHandle)
            continue;
        pRow->UpdateGeometry();
        CGeometry* pSection = pRow->GetSection();
        if (CGeometryRow* pNext = pRow->GetNextRow();
            pNext != nullptr && !HasVertexMark(marks, mark.nSection, pNext->GetRowIndex()))
            Refresh(pNext);
        CGeometryRow* pLast = pSection->GetLastRow();
        if (IsClosed(pSection) && mark.nRow == 0 && pLast != pRow
            && !HasVertexMark(marks, mark.nSection, pLast->GetRowIndex()))
            Refresh(pLast);
    }

    m_InteractionState = INTERACT_HANDLE;
    for (size_t i = 0; i < marks.size(); ++i) {
        const CVertexRef& mark = marks[i];
        CGeometryRow* pRow = MarkedRow(*this, mark);
        if (pRow == nullptr || mark.nIndex == kVertexHandle)
            continue;
        if (mark.nIndex == kFirstControl) {
            if (saved[i].first)
                SetCellPoint(HandleCells(pRow, kFirstControl), *saved[i].first);
            if (saved[i].second)
                SetCellPoint(HandleCells(pRow, kSecondControl), *saved[i].second);
            if (pRow->GetKind() == ROW_KIND_LINETO)
                pRow->SetKind(ROW_KIND_ARCTO);
        } else if (IsSegmentRow(pRow)) {
            if (HasZeroChord(pRow))
                continue;
        } else if (saved[i].second) {
            SetCellPoint(HandleCells(pRow, kSecondControl), *saved[i].second);
        }
        ForwardToRow(step, mark.nSection, mark.nRow, mark.nIndex);
        m_HotHandle = mark.nIndex;
        pRow->UpdateGeometry();
    }
    m_InteractionState = nState;

    for (const CVertexRef& mark : marks) {
        CGeometryRow* pRow = MarkedRow(*this, mark);
        if (pRow == nullptr)
            continue;
        pRow->RecomputeSamples();
        CGeometryRow* pNext = pRow->GetNextRow();
        if (pRow->GetKind() == ROW_KIND_SPLINEKNOT && pNext != nullptr)
            pNext->RecomputeSamples();
    }
}

int CShape::EndHandleDrag(int nArgument, std::vector<CVertexRef>* pMarks)
{
    switch (m_InteractionState) {
    case INTERACT_CREATE:
        // An end vertex's drag is over; the next press picks a row again.
        if (EndCurrentRowDrag(*this)) {
            m_pCurRow = nullptr;
            m_HotHandle = -1;
            m_CurSection = -1;
        }
        break;
    case INTERACT_VERTEX:
    case INTERACT_HANDLE:
        if (pMarks != nullptr)
            EndMarkedDrag(*this, *pMarks);
        break;
    default:
        if (CTextBlock* pText = TextBlockForDrag())
            pText->EndHandleDrag();
        break;
    }
    return CPaint::EndHandleDrag(nArgument);
}

void CShape::OpenCloseSection(const CDPoint& offset, const std::vector<CVertexRef>& marks,
                              const std::vector<int>* pClosed)
{
    Invalidate();
    // Sections open before the move and close after it, so that a marked
    // last vertex moves freely and is then bound to the start, as the drop
    // that closed it did; closing first would let the move tear the
    // closing row off a section that stays marked closed.
    std::vector<int> closing;
    const int nCount = pClosed != nullptr ? std::min(GetGeometryCount(), static_cast<int>(pClosed->size()))
                                          : 0;
    for (int i = 0; i < nCount; ++i) {
        CGeometry* pSection = GetSection(i);
        const bool bClosed = (*pClosed)[static_cast<size_t>(i)] != 0;
        const bool bNow = IsClosed(pSection);
        if (bClosed) {
            if (!bNow)
                closing.push_back(i);
            continue;
        }
        // The cached flag follows, also where only it was left closed.
        pSection->SetClosed(FALSE);
        if (!bNow)
            continue;
        if (CGeometryRow* pLast = pSection->GetLastRow()) {
            SetCellFromCell(&pLast->X, &m_Xform.Width);
            SetCellFromCell(&pLast->Y, &m_Xform.Height);
        }
    }
    ForEachMarkedCells(*this, marks, [&](CellPair cells) {
        SetCellFromCell(cells.pX, &m_Xform.Width);
        SetCellFromCell(cells.pY, &m_Xform.Height);
        OnCellChanged(cells.pX);
        OnCellChanged(cells.pY);
    });
    MoveSelection(offset, marks);
    for (int i : closing)
        CloseSection(*this, i);
    QueueMarkedCells(*this, marks);
    ResetTransformFormulas();
    AddFlags(kUpdRows | kUpdRowRecalc);
}
