// The spline knot row: construction, the record, copying and reparenting,
// the control polygon and its sampling, smoothing and mirroring the handles,
// moving, relative cells, generated formulas and the control-point fit. What
// it draws and hit-tests is in SplineKnotRowView.cpp.
#include "engine/shapes/geometry/SplineKnotRow.h"

#include <cmath>

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "engine/shapes/geometry/RowGeometry.h"
#include "engine/shapes/geometry/SplineStartRow.h"
#include "platform/base/Archive.h"

// Implements one knot of a cubic Bezier spline, with the vertex in (X, Y), the incoming handle in
// (A, B) and the outgoing handle in (C, D), all in the owner's local coordinates. The span that
// ends at the vertex takes its start and first handle from the previous row, so moving (C, D)
// bends the next knot's span and not this one. GetControlPolygon gathers the four points,
// CurvePoint evaluates them, and RecomputeSamples stores the result in page coordinates. Drags
// enter through MoveVertexTo, which sets the cells and then lets UpdateGeometry mirror the
// opposite handle. SmoothControlPoints only marks the samples stale, so RecomputeSamples has to
// follow it.
CSplineKnotRow::CSplineKnotRow()
{
    SetExtraCells(&A, &B, &C, &D);
    m_nKind = ROW_KIND_SPLINEKNOT;
    m_Samples.assign(kSplineSampleCount, CDPoint());
}

CSplineKnotRow::CSplineKnotRow(CPaint* pOwner, int nRowIndex, CGeometry* pSection, int nSectionIndex)
    : CGeometryRow(pOwner, nRowIndex, pSection, nSectionIndex)
{
    SetExtraCells(&A, &B, &C, &D);
    m_nKind = ROW_KIND_SPLINEKNOT;
    m_Samples.assign(kSplineSampleCount, CDPoint());
    // Without an owner there is no width or height to tie the handles to, so the cells stay
    // unbound.
    if (pOwner == nullptr)
        return;
    A.SetRelative(&OwnerWidth(), 0.0);
    C.SetRelative(&OwnerWidth(), 0.0);
    B.SetRelative(&OwnerHeight(), 0.0);
    D.SetRelative(&OwnerHeight(), 0.0);
}

CSplineKnotRow::~CSplineKnotRow() = default;

void CSplineKnotRow::Reparent(CPaint* pNewOwner)
{
    for (CDoubleCell* pCell : {&X, &Y, &A, &B, &C, &D})
        pCell->Clear();
    // The points go from the old owner's local coordinates through the page to the new owner's, so
    // this has to run while m_pOwner still names the old owner. With either owner null there is
    // nothing to convert between.
    if (m_pOwner != nullptr && pNewOwner != nullptr) {
        const struct {
            CDoubleCell* pX;
            CDoubleCell* pY;
        } points[3] = {{&X, &Y}, {&A, &B}, {&C, &D}};
        for (const auto& point : points) {
            const CDPoint page = m_pOwner->LocalToPage(CDPoint(point.pX->GetValue(), point.pY->GetValue()));
            const CDPoint local = pNewOwner->PageToLocal(page);
            point.pX->SetValue(local.x);
            point.pY->SetValue(local.y);
        }
    }
    m_pOwner = pNewOwner;
    if (pNewOwner == nullptr)
        return;
    for (CDoubleCell* pCell : {&X, &A, &C})
        pCell->SetRelative(&OwnerWidth(), 0.0);
    for (CDoubleCell* pCell : {&Y, &B, &D})
        pCell->SetRelative(&OwnerHeight(), 0.0);
}

void CSplineKnotRow::SerializeEx(CArchiveEx& ar, int nVersion)
{
    CGeometryRow::SerializeEx(ar, nVersion);
    // The handles follow the base part in the fixed order A, B, C, D. Stored records depend on
    // that order, and nVersion affects only the base part.
    A.SerializeEx(ar);
    B.SerializeEx(ar);
    C.SerializeEx(ar);
    D.SerializeEx(ar);
}

void CSplineKnotRow::Serialize(CArchive& ar, int nVersion)
{
    CGeometryRow::Serialize(ar, nVersion);
    A.Serialize(ar);
    B.Serialize(ar);
    C.Serialize(ar);
    D.Serialize(ar);
}

void CSplineKnotRow::SmoothControlPoints()
{
    // Cleared before the early returns, so the samples count as stale even when the handles end up
    // unchanged.
    m_nSamplesValid = 0;
    const CGeometryRow* pPrevious = GetPreviousRow();
    if (pPrevious == nullptr)
        return;
    const double x = X.GetValue();
    const double y = Y.GetValue();
    const CDPoint previous = pPrevious->GetVertexPoint();
    const CGeometryRow* pNext = GetNextRow();
    // The angle and the inner knots' handle length are held in single
    // precision: stored curves were smoothed that way, and a double angle
    // would move their handles by a few units in the last places.
    float fAngle = 0.0f;
    double dLength = 0.0;
    if (pNext != nullptr) {
        const CDPoint next = pNext->GetVertexPoint();
        // The tangent runs parallel to the line from the next vertex to the previous one, which
        // puts (A, B) on the previous side and its mirror image (C, D) on the next side.
        fAngle = static_cast<float>(std::atan2(previous.y - next.y, previous.x - next.x));
        const CDPoint self(x, y);
        const double dToNext = DistanceSquared(self, next);
        const double dToPrevious = DistanceSquared(self, previous);
        // The nearer neighbour sets the length for both handles, so neither reaches past the
        // closer vertex. With neighbours at (0, 0) and (30, 0) and the knot at (10, 0), the length
        // is 0.4 * 10 = 4, giving handles at about (6, 0) and (14, 0).
        const double dNearest = dToNext > dToPrevious ? dToPrevious : dToNext;
        const float fSquare = static_cast<float>(dNearest);
        dLength = static_cast<float>(std::sqrt(static_cast<double>(fSquare)) * static_cast<double>(0.4f));
    } else {
        // The last knot turns towards the previous knot's outgoing handle.
        const auto* pKnot = dynamic_cast<const CSplineKnotRow*>(pPrevious);
        // After a row that is not a spline knot, such as the spline's start, there is no (C, D) to
        // aim at and the handles stay as they are.
        if (pKnot == nullptr)
            return;
        const double c = pKnot->C.GetValue();
        const double d = pKnot->D.GetValue();
        // A handle lying exactly on this vertex gives no direction to turn towards.
        if (x == c && y == d)
            return;
        fAngle = static_cast<float>(std::atan2(d - y, c - x));
        dLength = 0.5 * std::hypot(x - previous.x, y - previous.y);
    }
    const double dAngle = fAngle;
    const double a = x + std::cos(dAngle) * dLength;
    const double b = y + std::sin(dAngle) * dLength;
    A.SetValue(a);
    B.SetValue(b);
    // Reflecting (A, B) through the vertex keeps both handles on one line at equal length, which
    // makes the curve smooth at the knot.
    C.SetValue(x + (x - a));
    D.SetValue(y + (y - b));
}

void CSplineKnotRow::UpdateGeometry()
{
    if (m_pOwner == nullptr)
        return;
    const int nState = m_pOwner->GetInteraction();
    if (nState == INTERACT_VERTEX)
        return;
    // The hit part is one word for the whole shape and outlives the drag
    // that set it: only the knot being edited is mirrored, so that a corner
    // elsewhere on the curve keeps its two independent handles.
    if (m_pOwner->m_pCurrentRow != this)
        return;
    const double x = X.GetValue();
    const double y = Y.GetValue();
    // The handle being dragged leads and the other is reflected through the vertex: with the
    // vertex at (5, 5) and (A, B) at (3, 4), (C, D) becomes (7, 6). In a resize (A, B) leads
    // whatever the hit part is.
    if (nState == INTERACT_RESIZE || m_pOwner->m_nHitPart == 1) {
        C.SetValue(x + (x - A.GetValue()));
        D.SetValue(y + (y - B.GetValue()));
        m_pOwner->SetCellFromCell(&C, &OwnerWidth());
        m_pOwner->SetCellFromCell(&D, &OwnerHeight());
    } else if (m_pOwner->m_nHitPart == 2) {
        A.SetValue(x + (x - C.GetValue()));
        B.SetValue(y + (y - D.GetValue()));
        m_pOwner->SetCellFromCell(&A, &OwnerWidth());
        m_pOwner->SetCellFromCell(&B, &OwnerHeight());
    }
}

void CSplineKnotRow::UpdateRelativeFactors()
{
    // Mirroring may still rewrite one handle pair, so it has to come before the base class's step.
    UpdateGeometry();
    CGeometryRow::UpdateRelativeFactors();
}

void CSplineKnotRow::MoveVertexTo(CDPoint pagePoint)
{
    if (m_pOwner != nullptr) {
        const CDPoint p = m_pOwner->PageToLocal(pagePoint);
        switch (m_pOwner->m_nHitPart) {
        case 0: {
            // Taken before X and Y are overwritten, because both handles must shift by the same
            // amount as the vertex.
            const CDPoint change(p.x - X.GetValue(), p.y - Y.GetValue());
            OffsetPoint(A, B, change);
            OffsetPoint(C, D, change);
            X.SetValue(p.x);
            Y.SetValue(p.y);
            break;
        }
        case 1:
            A.SetValue(p.x);
            B.SetValue(p.y);
            break;
        case 2:
            C.SetValue(p.x);
            D.SetValue(p.y);
            break;
        default:
            break;
        }
        UpdateGeometry();
        if (m_pOwner->GetInteraction() == INTERACT_CREATE && m_pSection != nullptr) {
            // While the curve is drawn point by point, the knots behind the
            // one being placed take their handles from their new neighbours
            // (the one two behind may be the spline's start).
            const int nLast = m_pSection->GetLastRowIndex();
            const int nCount = m_pSection->GetRowCount();
            bool bSmoothEarlier = true;
            if (nLast > 1) {
                CGeometryRow* pRow = m_pSection->GetRow(nCount - 2);
                if (pRow->GetFileType() == ROW_CLASS_SPLINE_KNOT) {
                    // Smoothing marks the row's samples stale, so they are rebuilt at once.
                    pRow->SmoothControlPoints();
                    pRow->RecomputeSamples();
                } else {
                    // A row of another kind here ends the run of knots, so the row before it is
                    // left alone too.
                    bSmoothEarlier = false;
                }
            }
            if (bSmoothEarlier && nLast > 2) {
                CGeometryRow* pRow = m_pSection->GetRow(nCount - 3);
                pRow->SmoothControlPoints();
                pRow->RecomputeSamples();
            }
        }
    }
    CGeometryRow::MoveVertexTo(pagePoint);
}

void CSplineKnotRow::MoveCell(CDPoint offset, int nWhich)
{
    switch (nWhich) {
    case 0:
        OffsetPoint(X, Y, offset);
        // Each axis is tested by itself: with X locked and Y free, an offset of (2, 3) leaves A
        // and C alone and adds 3 to B and D.
        if (!X.IsLocked()) {
            C.SetValue(C.GetValue() + offset.x);
            A.SetValue(A.GetValue() + offset.x);
        }
        if (!Y.IsLocked()) {
            D.SetValue(D.GetValue() + offset.y);
            B.SetValue(B.GetValue() + offset.y);
        }
        break;
    case 1:
        OffsetPoint(A, B, offset);
        break;
    case 2:
        OffsetPoint(C, D, offset);
        break;
    default:
        break;
    }
}

void CSplineKnotRow::MoveBy(const CDPoint* pOffset)
{
    // pOffset must not be null. All three points move before the first cell is queued.
    OffsetAll(*pOffset);
    for (CDoubleCell* pCell : {&X, &Y, &A, &B, &C, &D})
        QueueCell(*pCell);
}

void CSplineKnotRow::RecomputeSamples()
{
    m_nSamplesValid = 1;
    CDPoint polygon[4];
    GetControlPolygon(polygon);
    if (m_pOwner != nullptr) {
        // Converting the four control points first spares a conversion for each sample. Without an
        // owner the samples stay in local coordinates.
        for (CDPoint& point : polygon)
            point = m_pOwner->LocalToPage(point);
    }
    m_Samples.resize(kSplineSampleCount);
    // The start point is stored twice, since step 0 of the curve yields it again as sample 1. Step
    // i therefore sits at index i + 1, and kSplineSampleCount must be at least kSplineSteps + 2.
    m_Samples[0] = polygon[0];
    for (int i = 0; i <= kSplineSteps; ++i)
        m_Samples[static_cast<size_t>(i + 1)] = CurvePoint(polygon, i);
}

int CSplineKnotRow::GetFileType() const
{
    return ROW_CLASS_SPLINE_KNOT;
}

void CSplineKnotRow::WriteControlFormulas(int nControl)
{
    CGeometryRow::WriteControlFormulas(nControl);
    if (m_pOwner == nullptr)
        return;
    const double dWidth = OwnerWidth().GetValue();
    const double dHeight = OwnerHeight().GetValue();
    // Horizontal cells are expressed against the width and vertical ones against the height,
    // matching the bindings made in the constructor.
    WriteControlFormula(A, "Width", dWidth, nControl);
    WriteControlFormula(B, "Height", dHeight, nControl);
    WriteControlFormula(C, "Width", dWidth, nControl);
    WriteControlFormula(D, "Height", dHeight, nControl);
}

void CSplineKnotRow::OffsetAll(const CDPoint& offset)
{
    OffsetPoint(X, Y, offset);
    OffsetPoint(A, B, offset);
    OffsetPoint(C, D, offset);
}

void CSplineKnotRow::CopyAllFrom(const CSplineKnotRow* pSource, CPaint* pOwner)
{
    CopyFrom(pSource, pOwner);
    A.Copy(pSource->A);
    B.Copy(pSource->B);
    C.Copy(pSource->C);
    D.Copy(pSource->D);
}

std::unique_ptr<CGeometryRow> CSplineKnotRow::Clone(CPaint* pOwner) const
{
    auto pRow = std::make_unique<CSplineKnotRow>();
    pRow->CopyAllFrom(this, pOwner);
    return pRow;
}

int CSplineKnotRow::FitControlPoints(int nFirst, int nLast, CDPoint* pFirst, CDPoint* pSecond)
{
    const int n = nLast - nFirst;
    // At least three intervals are needed: with n = 2, i1 would be 0 and the denominator below
    // would vanish. On failure the two outputs are left untouched.
    if (n <= 2 || nFirst < 0 || nLast >= GetSampleCount())
        return 0;
    const int i1 = n / 3;
    const int i2 = 2 * n / 3;
    // The parameters come from the rounded indices, not from exact thirds, so they match the
    // samples used. For n = 32 the indices are 10 and 21, giving 0.3125 and 0.65625. This takes
    // the samples as evenly spaced in the parameter.
    const double t1 = static_cast<double>(i1) / n;
    const double t2 = static_cast<double>(i2) / n;
    const CDPoint p0 = GetSamplePoint(nFirst);
    const CDPoint p3 = GetSamplePoint(nLast);
    const CDPoint q1 = GetSamplePoint(nFirst + i1);
    const CDPoint q2 = GetSamplePoint(nFirst + i2);
    const double u1 = 1.0 - t1;
    const double u2 = 1.0 - t2;
    // What the two inner control points must contribute at t1 and t2.
    const double e1 = u1 * u1 * u1;
    const double f1 = t1 * t1 * t1;
    const double e2 = u2 * u2 * u2;
    const double f2 = t2 * t2 * t2;
    const CDPoint r1(q1.x - e1 * p0.x - f1 * p3.x, q1.y - e1 * p0.y - f1 * p3.y);
    const CDPoint r2(q2.x - e2 * p0.x - f2 * p3.x, q2.y - e2 * p0.y - f2 * p3.y);
    // Cramer's rule on the two equations r = 3*u*u*t*P1 + 3*u*t*t*P2, with a common factor of 3
    // cancelled. Since 0 < t1 < t2 < 1, the value is positive; for n = 3 it is 4/81.
    const double dDenominator = 3.0 * t1 * t2 * u1 * u2 * (t2 - t1);
    pFirst->x = (r1.x * t2 * t2 * u2 - r2.x * t1 * t1 * u1) / dDenominator;
    pFirst->y = (r1.y * t2 * t2 * u2 - r2.y * t1 * t1 * u1) / dDenominator;
    pSecond->x = (r2.x * t1 * u1 * u1 - r1.x * t2 * u2 * u2) / dDenominator;
    pSecond->y = (r2.y * t1 * u1 * u1 - r1.y * t2 * u2 * u2) / dDenominator;
    return 1;
}

void CSplineKnotRow::GetControlPolygon(CDPoint polygon[4]) const
{
    const CDPoint self(X.GetValue(), Y.GetValue());
    const CGeometryRow* pPrevious = GetPreviousRow();
    // With no previous row, the start and first handle both fall on this knot's own vertex.
    CDPoint start = self;
    CDPoint first = self;
    if (pPrevious != nullptr) {
        start = pPrevious->GetVertexPoint();
        if (const auto* pKnot = dynamic_cast<const CSplineKnotRow*>(pPrevious)) {
            first = CDPoint(pKnot->C.GetValue(), pKnot->D.GetValue());
        } else if (const auto* pStart = dynamic_cast<const CSplineStartRow*>(pPrevious)) {
            // The spline start sits on the row before it; its own point is
            // a copy that may not have been brought up to date yet.
            if (const CGeometryRow* pBefore = pPrevious->GetPreviousRow())
                start = pBefore->GetVertexPoint();
            first = CDPoint(pStart->A.GetValue(), pStart->B.GetValue());
        } else {
            // A knot after another kind of row (only a damaged file makes
            // one): the span leaves that row's point without a handle.
            first = start;
        }
    }
    polygon[0] = start;
    polygon[1] = first;
    polygon[2] = CDPoint(A.GetValue(), B.GetValue());
    polygon[3] = self;
}

CDPoint CSplineKnotRow::CurvePoint(const CDPoint polygon[4], int nStep)
{
    // Works on a copy, because the reduction overwrites its points and the caller uses the same
    // polygon for every step.
    CDPoint p[4] = {polygon[0], polygon[1], polygon[2], polygon[3]};
    const double dBefore = kSplineSteps - nStep;
    const double dAfter = nStep;
    for (int nActive = 3; nActive > 0; --nActive) {
        for (int k = 0; k < nActive; ++k) {
            // De Casteljau's reduction, in place: going upwards, p[k + 1] still holds the previous
            // round's value when it is read. The factor 0.03125 is 1/32, so the weights add up to
            // one only while kSplineSteps is 32. At step 16, the x values 0, 0, 8, 8 become 0, 4,
            // 8, then 2, 6, then 4.
            p[k].x = (dBefore * p[k].x + dAfter * p[k + 1].x) * 0.03125;
            p[k].y = (dBefore * p[k].y + dAfter * p[k + 1].y) * 0.03125;
        }
    }
    return p[0];
}

bool CSplineKnotRow::IsFollowedByKnot() const
{
    const CGeometryRow* pNext = GetNextRow();
    return pNext != nullptr && pNext->GetFileType() == ROW_CLASS_SPLINE_KNOT;
}

void CSplineKnotRow::ComputeLocalSamples(CDPoint samples[kSplineSampleCount])
{
    m_nSamplesValid = 1;
    CDPoint polygon[4];
    GetControlPolygon(polygon);
    // Same layout as in RecomputeSamples, with the start doubled, but the points stay in local
    // coordinates and go to the caller's array, which must hold kSplineSampleCount entries.
    samples[0] = polygon[0];
    for (int i = 0; i <= kSplineSteps; ++i)
        samples[i + 1] = CurvePoint(polygon, i);
}
