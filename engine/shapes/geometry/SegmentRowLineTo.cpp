// The LineTo branches of the segment row: a straight segment from the
// previous row's vertex to (X, Y), sampled as its one end point, with the
// midpoint handle (A, B) kept on the middle while it is relative.
#include "engine/shapes/geometry/SegmentRow.h"

#include <cmath>

#include "engine/cells/GeometryMath.h"
#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/RowView.h"

void CSegmentRow::LineToRecomputeSamples()
{
    const CDPoint vertex(X.GetValue(), Y.GetValue());
    m_Samples.assign(1, m_pOwner != nullptr ? m_pOwner->LocalToPage(vertex) : vertex);
}

void CSegmentRow::LineToUpdateGeometry()
{
    if (m_pOwner == nullptr)
        return;
    // A handle the user has detached (a plain value or a formula) stays
    // where it is; a relative one goes back onto the middle.
    const CDPoint p = GetStartPoint();
    if (A.IsRelative()) {
        A.SetValue((p.x + X.GetValue()) / 2.0);
        const double dWidth = OwnerWidth().GetValue();
        A.SetFactor(dWidth != 0.0 ? A.GetValue() / dWidth : A.GetValue());
    }
    if (B.IsRelative()) {
        B.SetValue((p.y + Y.GetValue()) / 2.0);
        const double dHeight = OwnerHeight().GetValue();
        B.SetFactor(dHeight != 0.0 ? B.GetValue() / dHeight : B.GetValue());
    }
}

void CSegmentRow::LineToDrawPath(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex)
{
    auto* pContext = m_pOwner != nullptr ? m_pOwner->GetViewContext() : nullptr;
    if (pContext == nullptr)
        return;
    if (nFromIndex != -1 && pFrom != nullptr) {
        const POINT from = RowPageToDevice(m_pOwner, *pFrom);
        pContext->DeviceMoveTo(from.x, from.y);
    }
    CDPoint target;
    if (nToIndex != -1 && pTo != nullptr)
        target = *pTo;
    else if (!m_Samples.empty())
        target = m_Samples.back();
    else
        return;
    const POINT to = RowPageToDevice(m_pOwner, target);
    pContext->DeviceLineTo(to.x, to.y);
}

int CSegmentRow::LineToHitTestSegment(DevicePointList* pList, const CDPoint* pPagePoint)
{
    if (m_pOwner == nullptr)
        return 0;
    if (pList != nullptr) {
        if (!m_Samples.empty()) {
            const POINT pt = RowPageToClampedDevice(m_pOwner, m_Samples.back());
            pList->Add(pt.x, pt.y);
        }
        return 0;
    }
    if (pPagePoint == nullptr)
        return 0;
    const CDPoint vertex(X.GetValue(), Y.GetValue());
    const CDPoint previous = GetStartPoint();
    auto* pContext = m_pOwner->GetViewContext();
    const CDRect* pMarquee = pContext != nullptr ? pContext->GetMarqueeRect() : nullptr;
    if (pMarquee == nullptr || pMarquee->IsEmpty())
        return m_pOwner->HitSegment(m_pOwner->PageToLocal(*pPagePoint), vertex, previous);

    // A rubber band is being dragged: the segment counts when it touches it.
    CDRect rect = *pMarquee;
    rect.Normalize();
    const CDPoint end = m_pOwner->LocalToPage(vertex);
    const CDPoint start = m_pOwner->LocalToPage(previous);
    if (rect.ContainsPoint(end) || rect.ContainsPoint(start))
        return 1;
    return ClipSegmentToRect(end, start, rect) ? 1 : 0;
}

CDPoint CSegmentRow::LineToNearestPoint(CDPoint pagePoint)
{
    if (m_pOwner == nullptr)
        return pagePoint;
    CDPoint nearest;
    NearestPointOnSegment(&nearest, CDPoint(X.GetValue(), Y.GetValue()), GetStartPoint(),
                          m_pOwner->PageToLocal(pagePoint));
    return m_pOwner->LocalToPage(nearest);
}

void CSegmentRow::LineToExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact)
{
    if (ExtendBySamples(pMin, pMax, nExact))
        return;
    for (const CDPoint& local : {GetStartPoint(), CDPoint(X.GetValue(), Y.GetValue())})
        ExtendByLocal(transform, local, pMin, pMax);
}

int CSegmentRow::LineToHitControl(CDPoint localPoint, HandleHit* pHit)
{
    const double t = RowHandleTolerance(m_pOwner);
    const double a = A.GetValue();
    const double b = B.GetValue();
    if (!IsPointInBox(a - t, b - t, a + t, b + t, localPoint.x, localPoint.y))
        return 0;
    pHit->nHandle = 1;
    pHit->nHitCode = INTERACT_HANDLE;
    pHit->point = m_pOwner->LocalToPage(CDPoint(a, b));
    return 1;
}
