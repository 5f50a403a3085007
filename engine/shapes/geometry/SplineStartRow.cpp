// The spline start row: construction, the record, copying and reparenting,
// keeping its point on the spline's start, its handle, the line end at the
// spline's start and the hand-over to the first knot.
#include "engine/shapes/geometry/SplineStartRow.h"

#include <cmath>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "engine/shapes/geometry/RowGeometry.h"
#include "engine/shapes/geometry/RowView.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "platform/base/Archive.h"

// Begins a spline within a section: it has no curve of its own but supplies the start point S and
// the handle (A, B) that shapes the first knot's span. S belongs to the previous row, and X and Y
// are a copy that UpdateGeometry refreshes, so code that needs S asks GetSplineStart. Drawing,
// sampling and the line-end walk do the start's small part and then hand over to the next row,
// which holds the curve. After a change of cells, UpdateGeometry has to run before
// RecomputeSamples, as MoveCell does.
CSplineStartRow::CSplineStartRow()
{
    SetExtraCells(&A, &B);
    m_nKind = ROW_KIND_SPLINESTART;
    m_Samples.assign(1, CDPoint());
}

CSplineStartRow::CSplineStartRow(CPaint* pOwner, int nRowIndex, CGeometry* pSection, int nSectionIndex)
    : CGeometryRow(pOwner, nRowIndex, pSection, nSectionIndex)
{
    SetExtraCells(&A, &B);
    m_nKind = ROW_KIND_SPLINESTART;
    // One sample exists from the start, so GetSamplePoint(0) has an element to read before
    // RecomputeSamples has run.
    m_Samples.assign(1, CDPoint());
    if (pOwner == nullptr)
        return;
    A.SetRelative(&OwnerWidth(), 0.0);
    B.SetRelative(&OwnerHeight(), 0.0);
}

CSplineStartRow::~CSplineStartRow() = default;

// Page units are the bridge between the two owners: each point goes from the old owner's local
// units to the page and from there into the new owner's local units. This needs the old m_pOwner,
// so the pointer is replaced only afterwards.
void CSplineStartRow::Reparent(CPaint* pNewOwner)
{
    for (CDoubleCell* pCell : {&X, &Y, &A, &B})
        pCell->Clear();
    if (m_pOwner != nullptr && pNewOwner != nullptr) {
        const CDPoint point =
            pNewOwner->PageToLocal(m_pOwner->LocalToPage(CDPoint(X.GetValue(), Y.GetValue())));
        X.SetValue(point.x);
        Y.SetValue(point.y);
        const CDPoint handle =
            pNewOwner->PageToLocal(m_pOwner->LocalToPage(CDPoint(A.GetValue(), B.GetValue())));
        A.SetValue(handle.x);
        B.SetValue(handle.y);
    }
    m_pOwner = pNewOwner;
    // A row detached from its owner stops here, as there is no Width or Height left for the cells
    // to follow.
    if (pNewOwner == nullptr)
        return;
    pNewOwner->SetCellFromCell(&X, &OwnerWidth());
    pNewOwner->SetCellFromCell(&A, &OwnerWidth());
    pNewOwner->SetCellFromCell(&Y, &OwnerHeight());
    pNewOwner->SetCellFromCell(&B, &OwnerHeight());
}

void CSplineStartRow::SerializeEx(CArchiveEx& ar, int nVersion)
{
    // The order base, A, B is the layout of the stored record. Reading and writing share this
    // sequence, so changing it would make existing records unreadable.
    CGeometryRow::SerializeEx(ar, nVersion);
    A.SerializeEx(ar);
    B.SerializeEx(ar);
}

void CSplineStartRow::Serialize(CArchive& ar, int nVersion)
{
    CGeometryRow::Serialize(ar, nVersion);
    A.Serialize(ar);
    B.Serialize(ar);
}

// Mirror of the knot row's CutAtEnd for the other end of the line. With nCut set and no next row,
// only the end point is written.
void CSplineStartRow::CutAtBegin(double dLength, CDPoint* pEndPoint, double* pAngle, int* pRowIndex,
                                 int* pSampleIndex, CDPoint* pCutPoint, int nCut)
{
    if (dLength == 0.0) {
        *pRowIndex = 1;
        *pSampleIndex = -1;
        return;
    }
    const CGeometryRow* pPrevious = GetPreviousRow();
    *pEndPoint = pPrevious != nullptr ? pPrevious->GetSamplePoint(0) : GetSamplePoint(0);
    CGeometryRow* pNext = GetNextRow();
    if (nCut != 0) {
        if (pNext != nullptr) {
            // Direction 1 walks forwards from S through the knots. The query starts at the next
            // row because this one has no segment that could be cut.
            pNext->FindPointAtDistance(
                DistanceQuery{*pEndPoint, dLength, 1, pAngle, pRowIndex, pSampleIndex, pCutPoint});
        }
        return;
    }
    *pRowIndex = 1;
    *pSampleIndex = -1;
    // Sample 1 of a knot repeats the span's start; sample 2 is the first
    // step along the curve.
    const CDPoint direction = pNext != nullptr ? pNext->GetSamplePoint(2) : *pEndPoint;
    *pAngle = std::atan2(direction.y - pEndPoint->y, direction.x - pEndPoint->x);
}

// Passes the query on in the walk's direction, except into row 0. From row 1 a backward walk would
// reach 1 - 1 = 0, so it ends here, while a forward walk goes on to row 2.
void CSplineStartRow::FindPointAtDistance(DistanceQuery query)
{
    const int nDirection = query.nDirection < 0 ? -1 : 1;
    if (m_nRowIndex + nDirection != 0) {
        CGeometryRow* pNext = m_pSection != nullptr ? m_pSection->GetRow(m_nRowIndex + nDirection) : nullptr;
        if (pNext != nullptr && pNext != this) {
            pNext->FindPointAtDistance(query);
            return;
        }
    }
    // The walk passed every knot without leaving the circle: it ends at its
    // own centre, turned towards S.
    const CDPoint s = GetSamplePoint(0);
    if (query.pAngle != nullptr)
        *query.pAngle = std::atan2(s.y - query.centre.y, s.x - query.centre.x);
    if (query.pRowIndex != nullptr)
        *query.pRowIndex = m_nRowIndex;
    if (query.pSampleIndex != nullptr)
        *query.pSampleIndex = 0;
    if (query.pPoint != nullptr)
        *query.pPoint = query.centre;
}

// Places the handle in the direction of the next row's incoming handle, at half the distance from
// S to that row's point. With S (0, 0), the knot at (10, 0) and its incoming handle at (6, 8), the
// length is 5 and the direction (0.6, 0.8), which gives (3, 4). The next row's handle is read as
// it stands, so it should be placed first.
void CSplineStartRow::SmoothControlPoints()
{
    const CGeometryRow* pPrevious = GetPreviousRow();
    CGeometryRow* pNext = GetNextRow();
    if (pNext == nullptr)
        return;
    const CDPoint s = pPrevious != nullptr ? pPrevious->GetVertexPoint() : GetVertexPoint();
    // A next row without these two cells has no handle to aim at; its own point serves instead.
    const CCell* pHandleX = pNext->GetCell(ROW_CELL_A);
    const CCell* pHandleY = pNext->GetCell(ROW_CELL_B);
    const CDPoint handle = pHandleX != nullptr && pHandleY != nullptr
        ? CDPoint(pHandleX->GetNumber(), pHandleY->GetNumber())
        : pNext->GetVertexPoint();
    const double dAngle = std::atan2(handle.y - s.y, handle.x - s.x);
    const double dLength = std::hypot(s.x - pNext->X.GetValue(), s.y - pNext->Y.GetValue()) / 2.0;
    A.SetValue(s.x + std::cos(dAngle) * dLength);
    B.SetValue(s.y + std::sin(dAngle) * dLength);
}

void CSplineStartRow::DrawPath(CDPoint*, int, CDPoint*, int)
{
    if (m_pOwner == nullptr)
        return;
    const int nState = m_pOwner->GetInteraction();
    const bool bEdited = m_pOwner->m_pCurrentRow == this;
    const bool bDragging = nState == INTERACT_VERTEX || nState == INTERACT_HANDLE;
    if ((nState == INTERACT_CREATE || bDragging) && bEdited) {
        // The guide line comes first and the pen is then set on S, so that the curve drawn next
        // begins there.
        DrawHandleLine();
        auto* pContext = m_pOwner->GetViewContext();
        if (pContext != nullptr) {
            const POINT s = m_pOwner->LocalToDevice(GetSplineStart());
            pContext->DeviceMoveTo(s.x, s.y);
        }
    }
    // While a curve is created the next row is always drawn from here, uncut. During a drag that
    // happens only if another row is the edited one; in other states this row draws nothing.
    if (nState == INTERACT_CREATE || (!bEdited && bDragging)) {
        if (CGeometryRow* pNext = GetNextRow())
            pNext->DrawPath(nullptr, -1, nullptr, -1);
    }
}

int CSplineStartRow::HitTestHandles(CDPoint localPoint, HandleHit* pHit, int)
{
    if (!SplineHandleToolActive(m_pOwner) || m_pOwner->IsVertexLocked())
        return 0;
    const double t = RowHandleTolerance(m_pOwner);
    const double a = A.GetValue();
    const double b = B.GetValue();
    if (!IsPointInBox(a - t, b - t, a + t, b + t, localPoint.x, localPoint.y))
        return 0;
    // Part 1 is the only part this row reports, as S is not tested here. MoveCell uses the same
    // number for the handle. Unlike the knot row, the owner's hit part is not stored.
    pHit->nHandle = 1;
    pHit->nHitCode = INTERACT_HANDLE;
    pHit->point = m_pOwner->LocalToPage(CDPoint(a, b));
    return 1;
}

void CSplineStartRow::DrawHandles(int nHighlight, int nGlyph)
{
    if (!SplineHandleToolActive(m_pOwner))
        return;
    DrawHandleLine();
    // No glyph at S: the previous row draws its own vertex there.
    const CDPoint handle(A.GetValue(), B.GetValue());
    const POINT pt = m_pOwner->LocalToDevice(handle);
    // A highlight takes precedence over the lock: a highlighted handle gets its glyph even when
    // the vertices are locked. Only the units digit counts, so 10, which highlights a knot's
    // vertex, leaves this handle plain.
    if (nHighlight % 10 != 0)
        m_pOwner->DrawHandleGlyph(GLYPH_ROW_HANDLE, pt, GLYPH_COLUMN_HIGHLIGHT);
    else if (m_pOwner->IsVertexLocked())
        DrawRowCross(m_pOwner, handle);
    else
        m_pOwner->DrawHandleGlyph(GLYPH_ROW_HANDLE, pt, nGlyph);
    if (auto* pContext = m_pOwner->GetViewContext()) {
        const POINT s = m_pOwner->LocalToDevice(GetSplineStart());
        pContext->DeviceMoveTo(s.x, s.y);
    }
}

std::unique_ptr<CGeometryRow> CSplineStartRow::Clone(CPaint* pOwner) const
{
    auto pRow = std::make_unique<CSplineStartRow>();
    pRow->CopyAllFrom(this, pOwner);
    return pRow;
}

void CSplineStartRow::ExtendBounds(const CTransform&, CDPoint* pMin, CDPoint* pMax, int nExact)
{
    // The exact box is the knots' business: the start adds its samples only.
    if (nExact == 0)
        ExtendBySamples(pMin, pMax, nExact);
}

void CSplineStartRow::AddHandleArea(CDRect* pArea, int)
{
    if (m_pOwner == nullptr || pArea == nullptr)
        return;
    AddHandlePoint(pArea, m_pOwner->LocalToPage(CDPoint(A.GetValue(), B.GetValue())));
}

// Brings X and Y back onto the previous row's point. Without a previous row the cells stay as they
// are, and the row's own point is the start.
void CSplineStartRow::UpdateGeometry()
{
    const CGeometryRow* pPrevious = GetPreviousRow();
    if (pPrevious == nullptr)
        return;
    const CDPoint s = pPrevious->GetVertexPoint();
    // Has to run before X and Y are overwritten, because the old values tell how far S has moved.
    // If S goes from (2, 2) to (5, 2), the difference is 3 and A goes from 4 to 7. With
    // interaction state -1 the handle stays in place and only X and Y follow.
    if (m_pOwner != nullptr && m_pOwner->GetInteraction() != -1) {
        // The handle keeps its offset from S while S is moved.
        A.SetValue(A.GetValue() + (s.x - X.GetValue()));
        B.SetValue(B.GetValue() + (s.y - Y.GetValue()));
        m_pOwner->SetCellFromCell(&A, &OwnerWidth());
        m_pOwner->SetCellFromCell(&B, &OwnerHeight());
    }
    X.SetValue(s.x);
    Y.SetValue(s.y);
    if (m_pOwner != nullptr && m_pOwner->GetViewContext() != nullptr
        && m_pOwner->GetViewContext()->GetPage() != nullptr) {
        m_pOwner->SetCellFromCell(&X, &OwnerWidth());
        m_pOwner->SetCellFromCell(&Y, &OwnerHeight());
    }
}

void CSplineStartRow::UpdateRelativeFactors()
{
    UpdateVertexFactors();
    UpdateGeometry();
    // Comes last because UpdateGeometry may have moved A and B and tied them to Width and Height
    // again; factors taken earlier would not match the new values.
    UpdateExtraCellFactors();
}

void CSplineStartRow::MoveVertexTo(CDPoint pagePoint)
{
    if (m_pOwner != nullptr) {
        const CDPoint p = m_pOwner->PageToLocal(pagePoint);
        // Any hit part other than 0 means the handle. In the other branch X and Y hold the new
        // point only until the next UpdateGeometry, if there is a previous row.
        if (m_pOwner->m_nHitPart != 0) {
            A.SetValue(p.x);
            B.SetValue(p.y);
        } else {
            X.SetValue(p.x);
            Y.SetValue(p.y);
        }
    }
    CGeometryRow::MoveVertexTo(pagePoint);
}

void CSplineStartRow::MoveCell(CDPoint offset, int nWhich)
{
    if (nWhich == 0)
        OffsetPoint(X, Y, offset);
    else if (nWhich == 1)
        OffsetPoint(A, B, offset);
    // With a previous row this replaces X and Y by that row's point, so an offset to part 0 lasts
    // only where there is none. The samples follow afterwards because they depend on the final
    // cells.
    UpdateGeometry();
    RecomputeSamples();
}

// X and Y move along although they are only a copy of S. When the previous row moves by the same
// offset, the next UpdateGeometry then finds no difference and does not shift the handle a second
// time.
void CSplineStartRow::MoveBy(const CDPoint* pOffset)
{
    OffsetPoint(X, Y, *pOffset);
    OffsetPoint(A, B, *pOffset);
    for (CDoubleCell* pCell : {&X, &Y, &A, &B})
        QueueCell(*pCell);
}

void CSplineStartRow::RecomputeSamples()
{
    // Taken from the previous row rather than from X and Y, which may lag behind until
    // UpdateGeometry runs.
    const CDPoint s = GetSplineStart();
    m_Samples.assign(1, m_pOwner != nullptr ? m_pOwner->LocalToPage(s) : s);
    // The first knot's span leaves S along the handle.
    if (CGeometryRow* pNext = GetNextRow())
        pNext->RecomputeSamples();
}

int CSplineStartRow::GetFileType() const
{
    return ROW_CLASS_SPLINE_START;
}

// This and the three operations below answer that nothing was found and leave their output
// arguments untouched: a single point has no segment to cross.
int CSplineStartRow::FindFirstCrossing(CGeometry*, CDPoint*, int*)
{
    return -1;
}

int CSplineStartRow::IntersectLine(CDPoint*, CDPoint*, CDPoint*, int*)
{
    return 0;
}

int CSplineStartRow::FindLastCrossing(CGeometry*, CDPoint*, int*)
{
    return -1;
}

int CSplineStartRow::IntersectLineFromEnd(CDPoint*, CDPoint*, CDPoint*, int*)
{
    return 0;
}

void CSplineStartRow::WriteControlFormulas(int nControl)
{
    CGeometryRow::WriteControlFormulas(nControl);
    if (m_pOwner == nullptr)
        return;
    WriteControlFormula(A, "Width", OwnerWidth().GetValue(), nControl);
    WriteControlFormula(B, "Height", OwnerHeight().GetValue(), nControl);
}

void CSplineStartRow::CopyAllFrom(const CSplineStartRow* pSource, CPaint* pOwner)
{
    CopyFrom(pSource, pOwner);
    // CopyFrom is the base row's copy and knows nothing of this class's own cells, so A and B are
    // copied here.
    A.Copy(pSource->A);
    B.Copy(pSource->B);
}

// The one place that decides where the spline begins: the previous row's point, or this row's own
// X and Y when no row comes before it.
CDPoint CSplineStartRow::GetSplineStart() const
{
    const CGeometryRow* pPrevious = GetPreviousRow();
    return pPrevious != nullptr ? pPrevious->GetVertexPoint() : GetVertexPoint();
}

void CSplineStartRow::DrawHandleLine()
{
    DrawSplineGuideLine(m_pOwner, GetSplineStart(), CDPoint(A.GetValue(), B.GetValue()));
}
