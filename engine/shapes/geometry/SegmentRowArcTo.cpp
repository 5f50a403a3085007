// The ArcTo branches of the segment row: a circular arc from the previous
// row's vertex through the control point (A, B) to (X, Y), fitted in each of
// the owner's interaction states and sampled at 60 points per half turn.
// Also what both arc kinds share: drawing their samples, the segment test
// and the nearest point, and the cell writers of the fits.
#include "engine/shapes/geometry/SegmentRow.h"

#include <algorithm>
#include <cmath>

#include "engine/cells/EngineMath.h"
#include "engine/cells/GeometryMath.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/RowGeometry.h"
#include "engine/shapes/geometry/RowView.h"
#include "platform/base/NumberText.h"

namespace {

// The degenerate flag of an arc drawn as a straight segment.
constexpr double kStraight = -1.0;

// Ends closer than the square root of this make no arc.
constexpr double kMinChordSquared = 0.001;

// The angle of P seen from the centre. atan2 is exactly +-pi/2 straight
// above or below the centre, and 0 (not NaN) for the centre itself.
double AngleFrom(const CDPoint& centre, const CDPoint& p)
{
    return std::atan2(p.y - centre.y, p.x - centre.x);
}

// Tests 2 and 3 of the construction: the three points do not lie on one
// line (within 1e-6 along an axis, or with equal slopes within 1e-10).
bool SpreadOut(const CDPoint& s, const CDPoint& p, const CDPoint& e)
{
    if (std::fabs(p.x - s.x) <= 1e-6 && std::fabs(e.x - s.x) <= 1e-6)
        return false;
    if (std::fabs(p.y - s.y) <= 1e-6 && std::fabs(e.y - s.y) <= 1e-6)
        return false;
    if (e.x != s.x && e.y != s.y && std::fabs((p.x - s.x) / (e.x - s.x) - (p.y - s.y) / (e.y - s.y)) < 1e-10)
        return false;
    return true;
}

struct Circle {
    CDPoint centre;
    double dRadius = 0.0;
    double dStart = 0.0;  // angle of S, in [0, 2*pi)
    double dSweep = 0.0;  // signed, in the turning direction of S, P, E
};

// The circle through S, P and E from the perpendicular bisectors of SP and
// PE. False when the bisectors are parallel or meet beyond the double range:
// such an arc has no finite centre and is drawn straight.
bool CircleThrough(const CDPoint& s, const CDPoint& p, const CDPoint& e, Circle& out)
{
    const CDPoint m1 = Middle(s, p);
    const CDPoint m2 = Middle(p, e);
    const CDPoint d1(p.y - s.y, s.x - p.x);
    const CDPoint d2(e.y - p.y, p.x - e.x);
    const double det = d1.x * d2.y - d1.y * d2.x;
    if (det == 0.0)
        return false;
    const double t = ((m2.x - m1.x) * d2.y - (m2.y - m1.y) * d2.x) / det;
    const CDPoint c(m1.x + t * d1.x, m1.y + t * d1.y);
    const double r = std::hypot(s.x - c.x, s.y - c.y);
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r))
        return false;
    out.centre = c;
    out.dRadius = r;
    const double dStart = AngleFrom(c, s);
    double dSweep = AngleFrom(c, e) - dStart;
    out.dStart = OnceNonNegative(dStart);
    if (det > 0.0) {
        if (dSweep < 0.0)
            dSweep += kEngineTwoPi;
    } else {
        if (dSweep > 0.0)
            dSweep -= kEngineTwoPi;
        if (dSweep < -kEngineTwoPi)
            dSweep += kEngineTwoPi;
    }
    out.dSweep = dSweep;
    return true;
}

}  // namespace

CDPoint CSegmentRow::CirclePoint(double dAngle) const
{
    return CDPoint(m_Centre.x + m_dRadius * std::cos(dAngle), m_Centre.y + m_dRadius * std::sin(dAngle));
}

void CSegmentRow::StoreCell(CDoubleCell& cell, double dValue, double dReference)
{
    if (cell.SetValue(dValue) != 0)
        return;
    UpdateCellFactor(cell, dReference);
}

void CSegmentRow::StoreControl(const CDPoint& point)
{
    StoreCell(A, point.x, OwnerWidth().GetValue());
    StoreCell(B, point.y, OwnerHeight().GetValue());
}

void CSegmentRow::StoreControlRelative(const CDPoint& point)
{
    A.SetValue(point.x);
    B.SetValue(point.y);
    m_pOwner->SetCellFromCell(&A, &OwnerWidth());
    m_pOwner->SetCellFromCell(&B, &OwnerHeight());
}

void CSegmentRow::StoreRelativePair(CDPoint& pair, const CDPoint& point) const
{
    const double dWidth = OwnerWidth().GetValue();
    const double dHeight = OwnerHeight().GetValue();
    if (dWidth != 0.0)
        pair.x = point.x / dWidth;
    if (dHeight != 0.0)
        pair.y = point.y / dHeight;
}

void CSegmentRow::ArcToUpdateGeometry()
{
    if (m_pOwner == nullptr)
        return;
    switch (m_pOwner->GetInteraction()) {
    case INTERACT_VERTEX:
        ArcKeepSweep();
        break;
    case INTERACT_CREATE:
        ArcThroughPoint();
        break;
    case INTERACT_REBUILD:
        ArcRebuild();
        break;
    default:
        ArcThroughControl();
        break;
    }
}

void CSegmentRow::ArcKeepSweep()
{
    const CDPoint s = GetStartPoint();
    const CDPoint e(X.GetValue(), Y.GetValue());
    const CDPoint middle = Middle(s, e);
    // A straight arc whose control point sits on the chord's middle bends
    // into a quarter circle as soon as one of its ends is dragged.
    if (m_dSweep == 0.0 && A.GetValue() == middle.x && B.GetValue() == middle.y
        && m_dDegenerate == kStraight) {
        m_dSweep = kEngineHalfPi;
        m_dMidAngle = m_dSweep / 2.0;
    }
    const double dMid = m_dMidAngle;
    const double dChordSquared = DistanceSquared(s, e);
    if (dChordSquared <= kMinChordSquared) {
        // The ends met: no samples until they separate again.
        m_dRadius = -1.0;
        m_dDegenerate = kStraight;
        StoreControl(middle);
        return;
    }
    const double dHalfSweep = std::fabs(m_dSweep) / 2.0;
    const double r = (std::sqrt(dChordSquared) / 2.0) / std::sin(dHalfSweep);
    if (m_dSweep == 0.0 || !std::isfinite(r)) {
        // A straight arc (or one whose sweep fell below 1e-6) would need an
        // infinite radius: it stays straight, and its control point keeps
        // its place along the moving chord so that it stays straight when
        // the drag ends.
        m_dRadius = 0.0;
        m_dSweep = 0.0;
        m_dDegenerate = kStraight;
        const double t =
            ((A.GetValue() - s.x) * (e.x - s.x) + (B.GetValue() - s.y) * (e.y - s.y)) / dChordSquared;
        StoreControl(std::isfinite(t) ? CDPoint(s.x + t * (e.x - s.x), s.y + t * (e.y - s.y)) : middle);
        return;
    }
    double dPhi = 0.0;
    if (m_dSweep > 0.0) {
        dPhi = std::atan2(e.y - s.y, e.x - s.x) - kEngineHalfPi - dHalfSweep;
        m_Centre = CDPoint(s.x - r * std::cos(dPhi), s.y - r * std::sin(dPhi));
    } else {
        dPhi = std::atan2(s.y - e.y, s.x - e.x) - kEngineHalfPi - dHalfSweep;
        m_Centre = CDPoint(e.x - r * std::cos(dPhi), e.y - r * std::sin(dPhi));
    }
    m_dRadius = r;
    m_dStartAngle = OnceNonNegative(AngleFrom(m_Centre, s));
    StoreControlRelative(CirclePoint(m_dStartAngle + dMid));
    // The through point rides along at its angular offset from the end
    // that is not moving.
    if (m_SecondPair.y == 0.0)
        m_SecondPair.x = dMid / 16.0;
    const double dOffset = m_SecondPair.x;
    const CDPoint through = m_pOwner->m_pCurrentRow == this ? CirclePoint(m_dStartAngle + dOffset)
                                                            : CirclePoint(m_dStartAngle + m_dSweep - dOffset);
    StoreCell(C, through.x, OwnerWidth().GetValue());
    StoreCell(D, through.y, OwnerHeight().GetValue());
    ArcFinish();
}

void CSegmentRow::ArcThroughPoint()
{
    const CDPoint s = GetStartPoint();
    const CDPoint e(X.GetValue(), Y.GetValue());
    const CDPoint middle = Middle(s, e);
    const auto straight = [this, &middle]() {
        m_dSweep = 0.0;
        m_dDegenerate = kStraight;
        StoreControl(middle);
    };
    if (DistanceSquared(s, e) <= kMinChordSquared) {
        straight();
        return;
    }
    // A through point left on the end that the user is dragging away from
    // would define nothing: it takes the other end.
    CDPoint through(C.GetValue(), D.GetValue());
    const CGeometryRow* pCurrent = m_pOwner->m_pCurrentRow;
    const CGeometryRow* pFirst = m_pSection != nullptr ? m_pSection->GetRow(0) : nullptr;
    if (pCurrent == this && through == s)
        through = e;
    else if (pCurrent != nullptr && pCurrent == pFirst && through == e)
        through = s;
    StoreCell(C, through.x, OwnerWidth().GetValue());
    StoreCell(D, through.y, OwnerHeight().GetValue());

    Circle circle;
    if (!SpreadOut(s, through, e) || !CircleThrough(s, through, e, circle)) {
        straight();
        return;
    }
    m_Centre = circle.centre;
    m_dRadius = circle.dRadius;
    m_dStartAngle = circle.dStart;
    m_dSweep = circle.dSweep;
    m_dMidAngle = m_dSweep / 2.0;
    StoreControlRelative(CirclePoint(m_dStartAngle + m_dMidAngle));
    const double dThrough = AngleFrom(m_Centre, through);
    m_SecondPair.x = pCurrent == this ? dThrough - m_dStartAngle : m_dStartAngle + m_dSweep - dThrough;
    m_SecondPair.y = 1.0;
    ArcFinish();
}

void CSegmentRow::ArcRebuild()
{
    const CDPoint s = GetStartPoint();
    const CDPoint e(X.GetValue(), Y.GetValue());
    const double dStart = AngleFrom(m_Centre, s);
    double dSweep = AngleFrom(m_Centre, e) - dStart;
    m_dStartAngle = OnceNonNegative(dStart);
    // The preset mid angle only gives the direction.
    if (m_dMidAngle > 0.0) {
        if (dSweep < 0.0)
            dSweep += kEngineTwoPi;
    } else {
        if (dSweep > 0.0)
            dSweep -= kEngineTwoPi;
        if (dSweep < -kEngineTwoPi)
            dSweep += kEngineTwoPi;
    }
    m_dSweep = dSweep;
    m_dMidAngle = dSweep / 2.0;
    StoreControlRelative(CirclePoint(m_dStartAngle + m_dMidAngle));
    StoreRelativePair(m_SecondPair, CirclePoint(m_dStartAngle + m_dMidAngle / 2.0));
    ArcFinish();
}

void CSegmentRow::ArcThroughControl()
{
    m_dRadius = 0.0;
    m_dSweep = 0.0;
    const CDPoint s = GetStartPoint();
    const CDPoint m(A.GetValue(), B.GetValue());
    const CDPoint e(X.GetValue(), Y.GetValue());
    Circle circle;
    if (DistanceSquared(s, e) <= kMinChordSquared || !SpreadOut(s, m, e) || !CircleThrough(s, m, e, circle)) {
        m_dDegenerate = kStraight;
        return;
    }
    m_Centre = circle.centre;
    m_dRadius = circle.dRadius;
    m_dStartAngle = circle.dStart;
    m_dSweep = circle.dSweep;
    double dMid = AngleFrom(m_Centre, m) - m_dStartAngle;
    if (m_dSweep < 0.0 && dMid > 0.0)
        dMid -= kEngineTwoPi;
    else if (m_dSweep > 0.0 && dMid < 0.0)
        dMid += kEngineTwoPi;
    m_dMidAngle = dMid;
    StoreRelativePair(m_SecondPair, CirclePoint(m_dStartAngle + m_dMidAngle / 2.0));
    ArcFinish();
}

void CSegmentRow::ArcFinish()
{
    if (std::fabs(m_dSweep) < 1e-6)
        m_dSweep = 0.0;
    StoreRelativePair(m_ReferencePair, m_Centre);
    m_dDegenerate = 0.0;
}

void CSegmentRow::ArcToRecomputeSamples()
{
    m_Samples.clear();
    if (m_pOwner == nullptr || m_dRadius < 0.0)
        return;
    const CDPoint end = m_pOwner->LocalToPage(CDPoint(X.GetValue(), Y.GetValue()));
    if (m_dSweep == 0.0 || m_dRadius == 0.0 || m_dDegenerate == kStraight || !std::isfinite(m_dSweep)) {
        m_Samples.push_back(end);
        return;
    }
    // The sweep of an arc never exceeds a whole turn, so n stays below 121.
    const int n = std::max(10, platform::DoubleToInt(std::floor(std::fabs(m_dSweep) * 60.0 / kEnginePi)));
    m_Samples.reserve(static_cast<size_t>(n));
    for (int i = 1; i < n; i++)
        m_Samples.push_back(m_pOwner->LocalToPage(CirclePoint(m_dStartAngle + i * m_dSweep / n)));
    m_Samples.push_back(end);
}

void CSegmentRow::ArcDrawSamples(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex, double dRadius)
{
    auto* pContext = m_pOwner != nullptr ? m_pOwner->GetViewContext() : nullptr;
    const int n = GetSampleCount();
    if (pContext == nullptr || n == 0)
        return;
    const auto lineTo = [this, pContext](const CDPoint& page) {
        const POINT pt = RowPageToDevice(m_pOwner, page);
        pContext->DeviceLineTo(pt.x, pt.y);
    };
    // The from point is the line end's cut: its index names the sample
    // before it, -1 when the cut lies between the previous row's end and
    // the first sample. Without a from point there is no cut at all.
    int nFirst = 0;
    if (pFrom != nullptr) {
        const POINT pt = RowPageToDevice(m_pOwner, *pFrom);
        pContext->DeviceMoveTo(pt.x, pt.y);
        nFirst = std::max(nFromIndex + 1, 0);
    }
    int nLast = n;
    if (pTo != nullptr && nToIndex != -1) {
        // The cut lies before the arc's end, the last sample.
        nLast = std::clamp(nToIndex, 0, n - 1);
    }
    if (nLast > 1) {
        // About four drawn points per device pixel of radius are enough.
        const double dStep = nLast / (4.0 * pContext->PageToDeviceX(dRadius));
        const int nStep = std::max(1, platform::DoubleToInt(dStep));
        for (int i = nFirst; i < nLast - 1;) {
            lineTo(m_Samples[static_cast<size_t>(i)]);
            if (nStep >= nLast - 1 - i)
                break;
            i += nStep;
        }
    }
    if (nLast > 0 && nLast - 1 >= nFirst)
        lineTo(m_Samples[static_cast<size_t>(nLast - 1)]);
    if (pTo != nullptr && nToIndex != -1)
        lineTo(*pTo);
}

int CSegmentRow::ArcHitTestSegment(DevicePointList* pList, const CDPoint* pPagePoint)
{
    if (m_pOwner == nullptr)
        return 0;
    if (pList != nullptr) {
        for (const CDPoint& sample : m_Samples) {
            const POINT pt = RowPageToClampedDevice(m_pOwner, sample);
            pList->Add(pt.x, pt.y);
        }
        return 0;
    }
    if (pPagePoint == nullptr || m_Samples.empty())
        return 0;
    const CGeometryRow* pPrevious = GetPreviousRow();
    CDPoint from = pPrevious != nullptr ? pPrevious->GetEndSample() : m_Samples.front();
    auto* pContext = m_pOwner->GetViewContext();
    const CDRect* pMarquee = pContext != nullptr ? pContext->GetMarqueeRect() : nullptr;
    if (pMarquee == nullptr || pMarquee->IsEmpty()) {
        // Page and local units differ by a rigid motion only, so the
        // owner's distance test works on page points as well.
        for (const CDPoint& to : m_Samples) {
            if (m_pOwner->HitSegment(*pPagePoint, from, to))
                return 1;
            from = to;
        }
        return 0;
    }
    CDRect rect = *pMarquee;
    rect.Normalize();
    for (const CDPoint& to : m_Samples) {
        if (rect.ContainsPoint(from) || rect.ContainsPoint(to) || ClipSegmentToRect(from, to, rect))
            return 1;
        from = to;
    }
    return 0;
}

CDPoint CSegmentRow::ArcNearestPoint(CDPoint pagePoint)
{
    if (m_Samples.empty())
        return pagePoint;
    const CGeometryRow* pPrevious = GetPreviousRow();
    CDPoint from = pPrevious != nullptr ? pPrevious->GetEndSample() : m_Samples.front();
    CDPoint best = pagePoint;
    double dBest = 0.0;
    bool bFirst = true;
    for (const CDPoint& to : m_Samples) {
        CDPoint candidate;
        NearestPointOnSegment(&candidate, from, to, pagePoint);
        const double d = DistanceSquared(candidate, pagePoint);
        if (bFirst || d < dBest) {
            best = candidate;
            dBest = d;
            bFirst = false;
        }
        from = to;
    }
    return best;
}

void CSegmentRow::ArcToExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact)
{
    if (m_dRadius < 0.0)
        return;
    if (ExtendBySamples(pMin, pMax, nExact))
        return;
    const auto widenLocal = [&](const CDPoint& local) { ExtendByLocal(transform, local, pMin, pMax); };
    if (m_dSweep == 0.0 || m_dDegenerate == kStraight || !std::isfinite(m_dSweep)) {
        widenLocal(GetStartPoint());
        widenLocal(CDPoint(X.GetValue(), Y.GetValue()));
        return;
    }
    // One point per whole degree, then the end: the box may fall a little
    // short of the circle's true extreme between two of them.
    const int n = platform::DoubleToInt(std::trunc(std::fabs(m_dSweep) * 180.0 / kEnginePi));
    for (int i = 0; i < n; i++)
        widenLocal(CirclePoint(m_dStartAngle + i * m_dSweep / n));
    widenLocal(CirclePoint(m_dStartAngle + m_dSweep));
}
