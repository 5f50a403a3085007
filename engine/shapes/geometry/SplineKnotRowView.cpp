// The spline knot row in the view: drawing the span and its control lines,
// the segment and handle hit tests, the handle glyphs, the nearest sample,
// bounds, handle areas and the line-end walk along the samples. Also the
// view helpers that the spline start row shares.
#include "engine/shapes/geometry/SplineKnotRow.h"

#include <algorithm>
#include <cmath>

#include "engine/cells/GeometryMath.h"
#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "engine/shapes/geometry/RowGeometry.h"
#include "engine/shapes/geometry/RowView.h"

namespace {

// A handle glyph of a spline row: the cross when the owner's vertices are
// locked (highlighted or not), else the glyph's column of the row.
void DrawSplineGlyph(CPaint* pOwner, int nGlyphRow, const CDPoint& local, int nColumn)
{
    if (pOwner->IsVertexLocked())
        DrawRowCross(pOwner, local);
    else
        pOwner->DrawHandleGlyph(nGlyphRow, pOwner->LocalToDevice(local), nColumn);
}

}  // namespace

// Answers false for a null owner and for an owner without a view context. The hit test and
// DrawControlLines rely on that as their only null check before they use m_pOwner.
bool SplineHandleToolActive(const CPaint* pOwner)
{
    const auto* pContext = pOwner != nullptr ? pOwner->GetViewContext() : nullptr;
    if (pContext == nullptr)
        return false;
    switch (pContext->GetMode()) {
    case 5:
    case 6:
    case 7:
    case 9:
    case 14:
        return true;
    default:
        return false;
    }
}

void DrawSplineGuideLine(CPaint* pOwner, const CDPoint& localFrom, const CDPoint& localTo)
{
    auto* pContext = pOwner != nullptr ? pOwner->GetViewContext() : nullptr;
    if (pContext == nullptr)
        return;
    // A solid one-pixel grey pen, the device's own pen restored afterwards.
    const POINT from = pOwner->LocalToDevice(localFrom);
    const POINT to = pOwner->LocalToDevice(localTo);
    pContext->DeviceLineWithPen(from.x, from.y, to.x, to.y, 1, RGB(150, 150, 150));
}

// The three outcomes fill different outputs. A length of 0 writes only the row and sample index
// and leaves the end point and angle alone; otherwise the end point is written first, because the
// cut and the angle are both measured from it.
void CSplineKnotRow::CutAtEnd(double dLength, CDPoint* pEndPoint, double* pAngle, int* pRowIndex,
                              int* pSampleIndex, CDPoint* pCutPoint, int nCut)
{
    const int nLastRow = m_pSection != nullptr ? m_pSection->GetLastRowIndex() : m_nRowIndex;
    if (dLength == 0.0) {
        *pRowIndex = nLastRow;
        *pSampleIndex = -1;
        return;
    }
    const int n = GetSampleCount();
    *pEndPoint = GetSamplePoint(n - 1);
    if (nCut != 0) {
        // The end point becomes the circle's centre, and direction -1 sends the walk from this row
        // back towards the section's start. The cut may therefore be reported by an earlier row
        // than this one.
        FindPointAtDistance(
            DistanceQuery{*pEndPoint, dLength, -1, pAngle, pRowIndex, pSampleIndex, pCutPoint});
        return;
    }
    *pRowIndex = nLastRow;
    *pSampleIndex = -1;
    // With 34 samples this is sample 31, the curve at 30/32, while the last sample, 33, is the
    // curve at 32/32. The angle points from the end back into the curve.
    const CDPoint before = GetSamplePoint(n - 3);
    *pAngle = std::atan2(before.y - pEndPoint->y, before.x - pEndPoint->x);
}

// One step of a walk that the rows share: a row that lies wholly inside the circle passes the
// unchanged query to its neighbour, so the first row that leaves the circle writes the answer.
// Each output pointer may be null and is then skipped.
void CSplineKnotRow::FindPointAtDistance(DistanceQuery query)
{
    const CDPoint& c = query.centre;
    const double r = query.dDistance;
    const int nDirection = query.nDirection < 0 ? -1 : 1;
    const int n = GetSampleCount();
    const auto sample = [this](int k) { return m_Samples[static_cast<size_t>(k)]; };
    // Sample 0 is the previous row's end: the walk never starts there.
    const int nFrom = nDirection < 0 ? n - 2 : 1;
    // Going backwards the walk stops at sample 1, not 0. Nothing is lost by that, as sample 1 is
    // the same point as sample 0.
    const int nTo = nDirection < 0 ? 1 : n - 1;
    for (int i = nFrom; nDirection < 0 ? i >= nTo : i <= nTo; i += nDirection) {
        if (Distance(sample(i), c) <= r)
            continue;
        // The pair is the sample just found outside and the one visited before it. Forwards, if
        // sample 6 is the first one outside, the cut lies between 5 and 6 and index 5 is reported;
        // backwards, if sample 9 is, the cut lies between 10 and 9 and index 10 is reported.
        // DrawPath counts on the reported index being the sample on the circle's side.
        const CDPoint cut = IntersectSegmentCircle(sample(i), sample(i - nDirection), c, r);
        if (query.pPoint != nullptr)
            *query.pPoint = cut;
        if (query.pAngle != nullptr)
            *query.pAngle = std::atan2(cut.y - c.y, cut.x - c.x);
        if (query.pRowIndex != nullptr)
            *query.pRowIndex = m_nRowIndex;
        if (query.pSampleIndex != nullptr)
            *query.pSampleIndex = i - nDirection;
        return;
    }
    CGeometryRow* pNext = m_pSection != nullptr ? m_pSection->GetRow(m_nRowIndex + nDirection) : nullptr;
    // The test against this row keeps the walk from calling itself without end if the section
    // hands back the same row.
    if (pNext == nullptr || pNext == this) {
        CGeometryRow::FindPointAtDistance(query);
        if (query.pSampleIndex != nullptr)
            *query.pSampleIndex = n - 1;
        return;
    }
    pNext->FindPointAtDistance(query);
}

// Indexes of -1 mean an uncut end, so (-1, -1) draws the whole span. With from index 5 and to
// index 10 the pen moves to pFrom, runs through samples 6 to 9 and ends at pTo; samples 5 and 10
// lie in the parts that the line ends cut away.
void CSplineKnotRow::DrawPath(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex)
{
    auto* pContext = m_pOwner != nullptr ? m_pOwner->GetViewContext() : nullptr;
    if (m_nSamplesValid == 0 || pContext == nullptr)
        return;
    const int nState = m_pOwner->GetInteraction();
    if ((nState == INTERACT_VERTEX || nState == INTERACT_HANDLE) && m_pOwner->m_pCurrentRow == this) {
        DrawControlLines();
        CDPoint polygon[4];
        GetControlPolygon(polygon);
        // The loop below only draws lines, so for an uncut start the pen has to stand on the
        // span's start already. The control lines were drawn just before, hence the explicit move
        // back.
        const POINT start = m_pOwner->LocalToDevice(polygon[0]);
        pContext->DeviceMoveTo(start.x, start.y);
    }
    // The end cut lies before the start cut, so nothing of this span is left to draw.
    if (nToIndex != -1 && nToIndex < nFromIndex)
        return;
    int nFirst = 0;
    if (nFromIndex != -1) {
        if (pFrom != nullptr) {
            const POINT from = RowPageToDevice(m_pOwner, *pFrom);
            pContext->DeviceMoveTo(from.x, from.y);
        }
        nFirst = nFromIndex + 1;
    }
    const int nEnd = nToIndex != -1 ? std::min(nToIndex, GetSampleCount()) : GetSampleCount();
    for (int i = std::max(nFirst, 0); i < nEnd; ++i) {
        const POINT pt = RowPageToDevice(m_pOwner, m_Samples[static_cast<size_t>(i)]);
        pContext->DeviceLineTo(pt.x, pt.y);
    }
    if (nToIndex != -1 && pTo != nullptr) {
        const POINT to = RowPageToDevice(m_pOwner, *pTo);
        pContext->DeviceLineTo(to.x, to.y);
    }
}

int CSplineKnotRow::HitTestSegment(DevicePointList* pList, const CDPoint* pPagePoint)
{
    if (pList != nullptr) {
        for (const CDPoint& sample : m_Samples) {
            const POINT pt = RowPageToClampedDevice(m_pOwner, sample);
            pList->Add(pt.x, pt.y);
        }
        return 0;
    }
    if (m_pOwner == nullptr || pPagePoint == nullptr)
        return 0;
    const CDPoint& p = *pPagePoint;
    auto* pContext = m_pOwner->GetViewContext();
    const CDRect* pMarquee = pContext != nullptr ? pContext->GetMarqueeRect() : nullptr;
    const int n = GetSampleCount();
    // A missing or empty marquee means a click: the page point decides. Otherwise the point is
    // ignored and only the marquee counts.
    if (pMarquee == nullptr || pMarquee->IsEmpty()) {
        // Samples and page point are page units; the segment test measures
        // distances only, which the shape's placement does not change.
        for (int i = 0; i + 1 < n; ++i) {
            const CDPoint& a = m_Samples[static_cast<size_t>(i)];
            const CDPoint& b = m_Samples[static_cast<size_t>(i + 1)];
            // A pair that has shrunk to a point is hit by that point only.
            if (a == b ? p == a : m_pOwner->HitSegment(p, a, b) != 0)
                return 1;
        }
        return 0;
    }
    // Works on a copy, so ordering the corners does not alter the view context's own marquee.
    CDRect rect = *pMarquee;
    rect.Normalize();
    for (int i = 0; i + 1 < n; ++i) {
        const CDPoint& a = m_Samples[static_cast<size_t>(i)];
        const CDPoint& b = m_Samples[static_cast<size_t>(i + 1)];
        // The end points alone are not enough: with a marquee from (0, 0) to (10, 10), a pair from
        // (-5, 5) to (15, 5) has both ends outside and still crosses it. The clip test catches
        // that case.
        if (rect.ContainsPoint(a) || rect.ContainsPoint(b) || ClipSegmentToRect(a, b, rect))
            return 1;
    }
    return 0;
}

int CSplineKnotRow::NearestPoint(CDPoint pagePoint, CDPoint* pResult)
{
    const CDPoint p = m_pOwner != nullptr ? m_pOwner->PageToLocal(pagePoint) : pagePoint;
    CDPoint samples[kSplineSampleCount];
    // The samples are computed afresh from the cells, so the answer does not depend on
    // RecomputeSamples having run. The result is one of these samples, with no interpolation
    // between two of them.
    ComputeLocalSamples(samples);
    int nBest = 0;
    double dBest = DistanceSquared(samples[0], p);
    for (int i = 1; i < kSplineSampleCount; ++i) {
        const double d = DistanceSquared(samples[i], p);
        // Squared distances order the samples just as real ones do and save the roots. The strict
        // comparison keeps the lower index on ties, so at the span's start sample 0 wins over its
        // repeat, sample 1.
        if (d < dBest) {
            dBest = d;
            nBest = i;
        }
    }
    *pResult = m_pOwner != nullptr ? m_pOwner->LocalToPage(samples[nBest]) : samples[nBest];
    return 1;
}

int CSplineKnotRow::HitTestHandles(CDPoint localPoint, HandleHit* pHit, int nFlag)
{
    if (!SplineHandleToolActive(m_pOwner) || m_pOwner->IsVertexLocked())
        return 0;
    const double t = RowHandleTolerance(m_pOwner);
    struct Handle {
        CDPoint point;
        int nPart;
        int nCode;
    };
    // The order settles overlaps, since the first match wins: an incoming handle lying on the knot
    // is taken before the knot, and the knot before an outgoing handle lying on it.
    const Handle handles[3] = {
        {CDPoint(A.GetValue(), B.GetValue()), 1, INTERACT_HANDLE},
        {CDPoint(X.GetValue(), Y.GetValue()), 0, INTERACT_VERTEX},
        {CDPoint(C.GetValue(), D.GetValue()), 2, INTERACT_HANDLE},
    };
    // The outgoing handle shapes nothing when no knot follows: it is
    // neither drawn nor hit then.
    const int nHandles = IsFollowedByKnot() ? 3 : 2;
    for (int i = 0; i < nHandles; ++i) {
        const Handle& h = handles[i];
        if (!IsPointInBox(h.point.x - t, h.point.y - t, h.point.x + t, h.point.y + t, localPoint.x,
                          localPoint.y))
            continue;
        pHit->nHandle = h.nPart;
        pHit->nHitCode = h.nCode;
        // Reports the handle's exact position, not the point that was clicked, which may be up to
        // the tolerance away.
        pHit->point = m_pOwner->LocalToPage(h.point);
        if (nFlag != 0)
            m_pOwner->m_nHitPart = h.nPart;
        return 1;
    }
    return 0;
}

void CSplineKnotRow::DrawHandles(int nHighlight, int nGlyph)
{
    if (DrawControlLines() == 0)
        return;
    // nHighlight is read as two decimal digits: a tens digit other than 0 highlights the knot, and
    // a units digit of 1 or 2 highlights the incoming or outgoing handle. So 10 marks the knot
    // alone and 12 the knot with its outgoing handle.
    const int nVertex = nHighlight / 10 != 0 ? GLYPH_COLUMN_HIGHLIGHT : nGlyph;
    const int nIncoming = nHighlight % 10 == 1 ? GLYPH_COLUMN_HIGHLIGHT : nGlyph;
    const int nOutgoing = nHighlight % 10 == 2 ? GLYPH_COLUMN_HIGHLIGHT : nGlyph;
    DrawSplineGlyph(m_pOwner, GLYPH_ROW_VERTEX, CDPoint(X.GetValue(), Y.GetValue()), nVertex);
    DrawSplineGlyph(m_pOwner, GLYPH_ROW_HANDLE, CDPoint(A.GetValue(), B.GetValue()), nIncoming);
    if (IsFollowedByKnot())
        DrawSplineGlyph(m_pOwner, GLYPH_ROW_HANDLE, CDPoint(C.GetValue(), D.GetValue()), nOutgoing);
    MoveToOnDevice();
}

void CSplineKnotRow::ExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact)
{
    // May rewrite the handles of the knot being edited, so it has to come before the span is
    // sampled; it also means that asking for bounds can change cells.
    UpdateGeometry();
    if (ExtendBySamples(pMin, pMax, nExact))
        return;
    CDPoint samples[kSplineSampleCount];
    ComputeLocalSamples(samples);
    for (const CDPoint& local : samples)
        ExtendByLocal(transform, local, pMin, pMax);
}

void CSplineKnotRow::AddHandleArea(CDRect* pArea, int)
{
    if (m_pOwner == nullptr || pArea == nullptr)
        return;
    // Both handles count here, even when no knot follows and the outgoing one is neither drawn nor
    // hit.
    for (const CDPoint& local : {CDPoint(A.GetValue(), B.GetValue()), CDPoint(C.GetValue(), D.GetValue())})
        AddHandlePoint(pArea, m_pOwner->LocalToPage(local));
}

int CSplineKnotRow::DrawControlLines()
{
    if (!SplineHandleToolActive(m_pOwner))
        return 0;
    // A single line joins the two handles. It passes through the knot only while they lie on one
    // line with it; without a following knot it runs from the knot to the incoming handle.
    const CDPoint from = IsFollowedByKnot() ? CDPoint(C.GetValue(), D.GetValue())
                                            : CDPoint(X.GetValue(), Y.GetValue());
    DrawSplineGuideLine(m_pOwner, from, CDPoint(A.GetValue(), B.GetValue()));
    return 1;
}
