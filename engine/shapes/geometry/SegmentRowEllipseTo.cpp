// The EllipseTo branches of the segment row: an arc of an ellipse of aspect C
// whose axis lies at angle D, from the previous row's vertex through the
// control point (A, B) to (X, Y), fitted in each of the owner's interaction
// states and sampled at 90 points per half turn; its aspect handles and
// their guide line, and the ellipse fit and kind switch of both arc kinds.
#include "engine/shapes/geometry/SegmentRow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/cells/EngineMath.h"
#include "engine/cells/GeometryMath.h"
#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/EllipseFit.h"
#include "engine/shapes/geometry/RowGeometry.h"
#include "engine/shapes/geometry/RowView.h"
#include "platform/base/NumberText.h"

namespace {

// Ends that differ by no more than this in x and in y count as one point.
constexpr double kSameEnd = 1e-5;

// The colour of the line between the two aspect handles.
constexpr COLORREF kAspectLineColor = RGB(150, 150, 150);

bool EndsMeet(const CDPoint& s, const CDPoint& e, double dTolerance)
{
    return std::fabs(s.x - e.x) <= dTolerance && std::fabs(s.y - e.y) <= dTolerance;
}

// Into the frame turned by the angle (P' = R(-angle) P) and back out.
CDPoint IntoFrame(const CDPoint& p, double dAngle)
{
    const double c = std::cos(dAngle);
    const double s = std::sin(dAngle);
    return CDPoint(p.x * c + p.y * s, p.y * c - p.x * s);
}

CDPoint OutOfFrame(const CDPoint& p, double dAngle)
{
    const double c = std::cos(dAngle);
    const double s = std::sin(dAngle);
    return CDPoint(p.x * c - p.y * s, p.x * s + p.y * c);
}

// The parameter of a frame point on the ellipse of aspect k centred at c':
// atan2 is exactly +-pi/2 straight above or below the centre, and 0 for the
// centre itself.
double Parameter(const CDPoint& p, const CDPoint& centre, double k)
{
    return std::atan2(k * (p.y - centre.y), p.x - centre.x);
}

double Cross(const CDPoint& u, const CDPoint& v)
{
    return u.x * v.y - u.y * v.x;
}

// An angle brought into [0, pi) by whole half turns (an axis has no sign).
double IntoHalfTurn(double dAngle)
{
    if (!std::isfinite(dAngle))
        return 0.0;
    dAngle = std::fmod(dAngle, kEnginePi);
    if (dAngle < 0.0)
        dAngle += kEnginePi;
    // No -0: the angle may end up in a formula's text.
    return dAngle >= kEnginePi || dAngle == 0.0 ? 0.0 : dAngle;
}

// A centre stored as a factor pair: tiny factors are 0 (so that generated
// formulas do not carry noise such as -0.000000).
void SnapPair(CDPoint& pair)
{
    if (std::fabs(pair.x) <= 1e-7)
        pair.x = 0.0;
    if (std::fabs(pair.y) <= 1e-7)
        pair.y = 0.0;
}

}  // namespace

CDPoint CSegmentRow::EllipsePoint(double t) const
{
    const CDPoint offset =
        OutOfFrame(CDPoint(m_dRadius * std::cos(t), m_dDegenerate * std::sin(t)), D.GetValue());
    return CDPoint(m_Centre.x + offset.x, m_Centre.y + offset.y);
}

void CSegmentRow::EllipseToUpdateGeometry()
{
    if (m_pOwner == nullptr)
        return;
    const auto* pContext = m_pOwner->GetViewContext();
    if (pContext != nullptr && pContext->GetInteractionMode() == modeDrawEllipse) {
        EllipsePlace();
        return;
    }
    const int nState = m_pOwner->GetInteraction();
    if (nState == INTERACT_VERTEX || nState == INTERACT_CREATE) {
        if (C.GetValue() <= 0.0)
            EllipseFitQuarter(nState == INTERACT_VERTEX);
        else
            EllipseFollowChord();
    } else if (nState == INTERACT_REBUILD) {
        EllipseRebuild();
    } else {
        EllipseThroughPoints();
    }
    if (std::fabs(m_dSweep) < 1e-6)
        m_dSweep = 0.0;
}

void CSegmentRow::EllipsePlace()
{
    // The view places a half ellipse: the vertex is the top (or bottom) of
    // the arc, and the end mirrors the start across it.
    const CDPoint s = GetStartPoint();
    const CDPoint p(X.GetValue(), Y.GetValue());
    const double dWidth = OwnerWidth().GetValue();
    const double dHeight = OwnerHeight().GetValue();
    StoreCell(X, 2.0 * p.x - s.x, dWidth);
    StoreCell(Y, s.y, dHeight);
    const CDPoint e(X.GetValue(), Y.GetValue());
    double a = std::fabs(s.x - p.x);
    double b = std::fabs(s.y - p.y);
    double dAngle = 0.0;
    if (a < b) {
        dAngle = kEngineHalfPi;
        std::swap(a, b);
    }
    StoreCell(D, dAngle, dHeight);
    if (b <= 1e-6) {
        // A flat box has no ellipse (its aspect would be infinite): the arc
        // is drawn as a straight segment until the vertex leaves the line.
        StoreControl(Middle(s, e));
        StoreCell(C, -1.0, dWidth);
        m_dSweep = 0.0;
        m_dRadius = 0.0;
        m_dDegenerate = 1.0;
        return;
    }
    const double k = a / b;
    StoreCell(C, k, dWidth);
    dAngle = D.GetValue();
    m_Centre = CDPoint(p.x, s.y);
    m_dRadius = a;
    m_dDegenerate = b;
    m_dSweep = -kEnginePi;
    m_dStartAngle = OnceNonNegative(Parameter(IntoFrame(s, dAngle), IntoFrame(m_Centre, dAngle), k));
    m_dMidAngle = -kEngineHalfPi;
    StoreControlRelative(EllipsePoint(m_dStartAngle + m_dMidAngle));
    StoreRelativePair(m_SecondPair, EllipsePoint(m_dStartAngle + m_dMidAngle / 2.0));
    if (a == b)
        m_nKind = ROW_KIND_ARCTO;
    StoreRelativePair(m_ReferencePair, m_Centre);
}

void CSegmentRow::EllipseFitQuarter(bool bVertexDrag)
{
    // A new arc whose aspect is not fixed yet: the quarter ellipse inscribed
    // in the box of its two ends, centred at the corner the first drag
    // chose (mostly horizontal: below the start; mostly vertical: beside it).
    const CDPoint s = GetStartPoint();
    const CDPoint e(X.GetValue(), Y.GetValue());
    const double dWidth = OwnerWidth().GetValue();
    const double dHeight = OwnerHeight().GetValue();
    double a = std::fabs(e.x - s.x);
    double b = std::fabs(e.y - s.y);
    if ((a != 0.0 || b != 0.0) && m_SecondPair.x == 0.0) {
        m_SecondPair.x = 1.0;
        if (b <= a)
            m_SecondPair.y = m_SecondPair.y == 0.0 ? 1.0 : 0.0;
    }
    if (a <= 1e-6 || b <= 1e-6) {
        StoreControl(Middle(s, e));
        StoreCell(C, -1.0, dWidth);
        StoreCell(D, 0.0, dHeight);
        m_dSweep = 0.0;
        if (bVertexDrag)
            m_nKind = ROW_KIND_LINETO;
        return;
    }
    const bool bCorner = m_SecondPair.y != 0.0;
    CDPoint centre = bCorner ? CDPoint(s.x, e.y) : CDPoint(e.x, s.y);
    double dAngle = 0.0;
    if (a < b) {
        std::swap(a, b);
        a = -a;
        b = -b;
        dAngle = kEngineHalfPi;
    }
    const CDPoint cf = IntoFrame(centre, dAngle);
    const CDPoint sf = IntoFrame(s, dAngle);
    const CDPoint ef = IntoFrame(e, dAngle);

    // A provisional quarter gives the turning direction.
    const double dStartQuarter = (bCorner ? ef.x > sf.x : sf.x > ef.x) ? 0.0 : kEnginePi;
    double dSlope = 0.0;
    if (sf.x != ef.x)
        dSlope = (sf.y - ef.y) / (sf.x - ef.x);
    else
        dSlope = bCorner ? sf.y - ef.y : ef.y - sf.y;
    const double dSweepQuarter = dSlope > 0.0 ? -kEngineHalfPi : kEngineHalfPi;
    const double dMidQuarter = dStartQuarter + dSweepQuarter / 2.0;
    const CDPoint q0(cf.x + a * std::cos(dMidQuarter), cf.y + b * std::sin(dMidQuarter));

    const double k = a / b;
    const double dStart = OnceNonNegative(Parameter(sf, cf, k));
    double dSweep = Parameter(ef, cf, k) - dStart;
    if (Cross(q0 - sf, ef - q0) > 0.0) {
        for (int i = 0; i < 2 && dSweep < 0.0; i++)
            dSweep += kEngineTwoPi;
    } else {
        if (dSweep > 0.0)
            dSweep -= kEngineTwoPi;
        if (dSweep < -kEngineTwoPi)
            dSweep += kEngineTwoPi;
    }
    StoreCell(D, dAngle, dHeight);
    m_Centre = OutOfFrame(cf, dAngle);
    m_dRadius = std::fabs(a);
    m_dDegenerate = std::fabs(b);
    m_dStartAngle = dStart;
    m_dSweep = dSweep;
    m_dMidAngle = dSweep / 2.0;
    // The aspect stays open (negative) while the arc is drawn; the first
    // vertex drag fixes it.
    StoreCell(C, bVertexDrag ? std::fabs(k) : -k, dWidth);
    StoreControlRelative(EllipsePoint(m_dStartAngle + m_dMidAngle));
    StoreRelativePair(m_ReferencePair, m_Centre);
}

void CSegmentRow::EllipseFollowChord()
{
    // The aspect is fixed: the arc keeps its sweep and mid angle and follows
    // its moving chord, turning with it.
    const double k = std::fabs(C.GetValue());
    StoreCell(C, k, OwnerWidth().GetValue());
    const CDPoint s = GetStartPoint();
    const CDPoint e(X.GetValue(), Y.GetValue());
    if (EndsMeet(s, e, kSameEnd))
        return;
    if (m_dSweep == 0.0) {
        StoreControlRelative(Middle(s, e));
        StoreRelativePair(m_ReferencePair, m_Centre);
        return;
    }
    const BYTE nKind = D.GetKind();
    const bool bUserAngle = (nKind & CELL_KIND_FORMULA) != 0 && (nKind & CELL_KIND_ROW_PARAMETER) == 0;
    if (!bUserAngle) {
        const double dOld = D.GetValue();
        const CDPoint from = OutOfFrame(
            CDPoint(m_dRadius * std::cos(m_dStartAngle), m_dDegenerate * std::sin(m_dStartAngle)), dOld);
        const double t1 = m_dStartAngle + m_dSweep;
        const CDPoint to = OutOfFrame(CDPoint(m_dRadius * std::cos(t1), m_dDegenerate * std::sin(t1)), dOld);
        const double dOldChord = std::atan2(to.y - from.y, to.x - from.x);
        const double dNewChord = std::atan2(e.y - s.y, e.x - s.x);
        StoreCell(D, IntoHalfTurn(dOld - dOldChord + dNewChord), OwnerHeight().GetValue());
        // Marked as the row's own angle, so that later drags turn it again
        // and the generated angle formula replaces it.
        D.SetKind(CELL_KIND_FORMULA);
        D.SetKind(CELL_KIND_ROW_PARAMETER);
    }
    const double dAngle = D.GetValue();
    const CDPoint sf = IntoFrame(s, dAngle);
    const CDPoint ef = IntoFrame(e, dAngle);
    const double dx = ef.x - sf.x;
    const double dy = ef.y - sf.y;
    const double dMiddle = m_dSweep >= 0.0 ? std::atan2(-dx, k * dy) : std::atan2(dx, -k * dy);
    const double t0 = dMiddle - m_dSweep / 2.0;
    const double t1 = t0 + m_dSweep;
    double a = 0.0;
    double b = 0.0;
    if (std::cos(t0) - std::cos(t1) == 0.0 || dx == 0.0) {
        a = std::fabs(k * dy / (std::sin(t0) - std::sin(t1)));
        b = a / k;
    } else {
        b = std::fabs((dx / k) / (std::cos(t0) - std::cos(t1)));
        a = k * b;
    }
    if (!std::isfinite(a) || !std::isfinite(b) || b == 0.0) {
        // A whole turn between two separate ends fits no ellipse: straight.
        m_dSweep = 0.0;
        m_dRadius = 0.0;
        m_dDegenerate = 1.0;
        StoreControlRelative(Middle(s, e));
        return;
    }
    const CDPoint cf(sf.x - a * std::cos(t0), sf.y - b * std::sin(t0));
    m_Centre = OutOfFrame(cf, dAngle);
    m_dRadius = a;
    m_dDegenerate = b;
    m_dStartAngle = t0;
    StoreControlRelative(EllipsePoint(t0 + m_dMidAngle));
    StoreRelativePair(m_SecondPair, EllipsePoint(t0 + m_dMidAngle / 2.0));
    if (m_dStartAngle < 0.0)
        m_dStartAngle += kEngineTwoPi;
    else if (m_dStartAngle > kEngineTwoPi)
        m_dStartAngle -= kEngineTwoPi;
    StoreRelativePair(m_ReferencePair, m_Centre);
}

void CSegmentRow::EllipseRebuild()
{
    // The path shape preset the centre (in the frame of D), both semi-axes
    // and the direction (the sign of the mid angle).
    const double k = std::fabs(C.GetValue());
    StoreCell(C, k, OwnerWidth().GetValue());
    const double dAngle = D.GetValue();
    const CDPoint cf = m_Centre;
    const CDPoint sf = IntoFrame(GetStartPoint(), dAngle);
    const CDPoint ef = IntoFrame(CDPoint(X.GetValue(), Y.GetValue()), dAngle);
    m_dStartAngle = OnceNonNegative(Parameter(sf, cf, k));
    double dSweep = Parameter(ef, cf, k) - m_dStartAngle;
    if (m_dMidAngle <= 0.0) {
        if (dSweep > 0.0)
            dSweep -= kEngineTwoPi;
        if (dSweep < -kEngineTwoPi)
            dSweep += kEngineTwoPi;
    } else {
        // The start parameter is already in [0, 2*pi): a second turn may be
        // needed to make the sweep positive.
        for (int i = 0; i < 2 && dSweep < 0.0; i++)
            dSweep += kEngineTwoPi;
    }
    m_dSweep = dSweep;
    m_dMidAngle = dSweep / 2.0;
    m_Centre = OutOfFrame(cf, dAngle);
    StoreControlRelative(EllipsePoint(m_dStartAngle + m_dMidAngle));
    StoreRelativePair(m_SecondPair, EllipsePoint(m_dStartAngle + m_dMidAngle / 2.0));
    StoreRelativePair(m_ReferencePair, m_Centre);
    SnapPair(m_ReferencePair);
}

void CSegmentRow::EllipseThroughPoints()
{
    // The cells drive the arc: the ellipse of aspect |C| and axis angle D
    // through the start, the control point and the end.
    const double k = std::fabs(C.GetValue());
    StoreCell(C, k, OwnerWidth().GetValue());
    const CDPoint s = GetStartPoint();
    const CDPoint m(A.GetValue(), B.GetValue());
    const CDPoint e(X.GetValue(), Y.GetValue());
    if (k == 0.0 || EndsMeet(s, e, 0.0001)) {
        // Nothing to draw.
        m_dSweep = 0.0;
        m_dRadius = 0.0;
        m_dDegenerate = 0.0;
        StoreControl(Middle(s, e));
        m_Centre = e;
        return;
    }
    const auto straight = [this]() {
        m_dSweep = 0.0;
        m_dRadius = 0.0;
        m_dDegenerate = 1.0;
    };
    const bool bOnAxisX = std::fabs(m.x - s.x) <= 0.001 && std::fabs(e.x - s.x) <= 0.001;
    const bool bOnAxisY = std::fabs(m.y - s.y) <= 0.001 && std::fabs(e.y - s.y) <= 0.001;
    const bool bSameSlope = e.x != s.x && e.y != s.y
        && std::fabs((m.x - s.x) / (e.x - s.x) - (m.y - s.y) / (e.y - s.y)) < 1e-6;
    if (bOnAxisX || bOnAxisY || bSameSlope) {
        straight();
        return;
    }
    const double dAngle = D.GetValue();
    const CDPoint sf = IntoFrame(s, dAngle);
    const CDPoint mf = IntoFrame(m, dAngle);
    const CDPoint ef = IntoFrame(e, dAngle);
    // The centre of (x - cx)^2 + k^2 (y - cy)^2 = const through the three.
    const double k2 = k * k;
    CDPoint cf;
    if (CompareWithTolerance(mf.x, sf.x, 1e-5) == 0) {
        cf.y = (mf.y + sf.y) / 2.0;
        cf.x = ((Square(ef.y - cf.y) - Square(mf.y - cf.y)) * k2 + ef.x * ef.x - mf.x * mf.x)
            / (2.0 * (ef.x - mf.x));
    } else if (CompareWithTolerance(mf.x, ef.x, 1e-5) == 0) {
        cf.y = (mf.y + ef.y) / 2.0;
        cf.x = ((Square(sf.y - cf.y) - Square(mf.y - cf.y)) * k2 + sf.x * sf.x - mf.x * mf.x)
            / (2.0 * (sf.x - mf.x));
    } else {
        const double alpha =
            ((mf.y * mf.y - sf.y * sf.y) * k2 + mf.x * mf.x - sf.x * sf.x) / (2.0 * (mf.x - sf.x));
        const double beta = 2.0 * k2 * (sf.y - mf.y) / (2.0 * (mf.x - sf.x));
        cf.y = (k2 * ef.y * ef.y + ef.x * ef.x - mf.x * mf.x - k2 * mf.y * mf.y - 2.0 * (ef.x - mf.x) * alpha)
            / (2.0 * k2 * (ef.y - mf.y) + 2.0 * (ef.x - mf.x) * beta);
        cf.x = beta * cf.y + alpha;
    }
    const double b = std::sqrt(Square(sf.y - cf.y) + Square(sf.x - cf.x) / k2);
    const double a = k * b;
    if (!std::isfinite(cf.x) || !std::isfinite(cf.y) || !std::isfinite(a) || !(b > 0.0)) {
        // Points on one line of the turned frame: no ellipse of this aspect
        // passes through them.
        straight();
        return;
    }
    const double dStart = OnceNonNegative(Parameter(sf, cf, k));
    double dSweep = Parameter(ef, cf, k) - dStart;
    double dMid = Parameter(mf, cf, k) - dStart;
    if (Cross(mf - sf, ef - mf) > 0.0) {
        for (int i = 0; i < 2 && dSweep < 0.0; i++) {
            dSweep += kEngineTwoPi;
            dMid += kEngineTwoPi;
        }
    } else if (dSweep > 0.0) {
        dSweep -= kEngineTwoPi;
        dMid -= kEngineTwoPi;
    } else if (dSweep < -kEngineTwoPi) {
        dSweep += kEngineTwoPi;
        dMid += kEngineTwoPi;
    }
    if (dMid >= kEngineTwoPi)
        dMid -= kEngineTwoPi;
    else if (dMid <= -kEngineTwoPi)
        dMid += kEngineTwoPi;
    m_Centre = OutOfFrame(cf, dAngle);
    m_dRadius = a;
    m_dDegenerate = b;
    m_dStartAngle = dStart;
    m_dSweep = dSweep;
    m_dMidAngle = dMid;
    StoreRelativePair(m_SecondPair, EllipsePoint(dStart + dMid / 2.0));
    StoreRelativePair(m_ReferencePair, m_Centre);
    SnapPair(m_ReferencePair);
}

void CSegmentRow::EllipseToRecomputeSamples()
{
    m_Samples.clear();
    if (m_pOwner == nullptr)
        return;
    const CDPoint s = GetStartPoint();
    const CDPoint e(X.GetValue(), Y.GetValue());
    const double a = m_dRadius;
    const double b = m_dDegenerate;
    if (!(a > 0.0 && b > 0.0 && m_dSweep != 0.0 && std::isfinite(m_dSweep)) || EndsMeet(s, e, kSameEnd)) {
        m_Samples.push_back(m_pOwner->LocalToPage(e));
        return;
    }
    // Axis-parallel ellipses skip the rotation.
    const double dAngle = D.GetValue();
    const bool bAlongX = std::fabs(dAngle) <= 1e-5;
    const bool bAlongY = std::fabs(dAngle - kEngineHalfPi) <= 1e-5;
    const auto point = [&](double t) {
        if (bAlongX)
            return CDPoint(m_Centre.x + a * std::cos(t), m_Centre.y + b * std::sin(t));
        if (bAlongY)
            return CDPoint(m_Centre.x - b * std::sin(t), m_Centre.y + a * std::cos(t));
        return EllipsePoint(t);
    };
    // The sweep never exceeds a whole turn, so n stays below 181.
    const int n = std::max(10, platform::DoubleToInt(std::trunc(std::fabs(m_dSweep) * 90.0 / kEnginePi)));
    m_Samples.reserve(static_cast<size_t>(n));
    for (int i = 1; i < n; i++)
        m_Samples.push_back(m_pOwner->LocalToPage(point(m_dStartAngle + i * m_dSweep / n)));
    m_Samples.push_back(m_pOwner->LocalToPage(point(m_dStartAngle + m_dSweep)));
}

void CSegmentRow::EllipseToDrawPath(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex)
{
    if (m_pOwner == nullptr || (m_dRadius == 0.0 && m_dDegenerate == 0.0))
        return;
    ArcDrawSamples(pFrom, nFromIndex, pTo, nToIndex, m_dRadius);
    auto* pContext = m_pOwner->GetViewContext();
    if (pContext == nullptr || m_pOwner->GetInteraction() != INTERACT_HANDLE || m_dSweep == 0.0
        || !RowControlToolActive(m_pOwner)
        || EndsMeet(GetStartPoint(), CDPoint(X.GetValue(), Y.GetValue()), kSameEnd))
        return;
    DrawAspectLine();
    // The next row continues from this row's end.
    const POINT end = m_pOwner->LocalToDevice(CDPoint(X.GetValue(), Y.GetValue()));
    pContext->DeviceMoveTo(end.x, end.y);
}

void CSegmentRow::DrawAspectLine()
{
    auto* pContext = m_pOwner != nullptr ? m_pOwner->GetViewContext() : nullptr;
    if (pContext == nullptr)
        return;
    const double d = EllipseHandleDistance(true);
    const double dAngle = D.GetValue();
    const CDPoint m(A.GetValue(), B.GetValue());
    const POINT p2 = m_pOwner->LocalToDevice(CDPoint(m.x + d * std::cos(dAngle), m.y + d * std::sin(dAngle)));
    const POINT p3 = m_pOwner->LocalToDevice(CDPoint(m.x - d * std::cos(dAngle), m.y - d * std::sin(dAngle)));
    pContext->DeviceLineWithPen(p2.x, p2.y, p3.x, p3.y, 1, kAspectLineColor);
}

int CSegmentRow::EllipseToHitControl(CDPoint localPoint, HandleHit* pHit, int nFlag)
{
    // The handles as drawn at the view's scale: the distance over the
    // drawing scale, times zoom and scale over zoom, is the distance itself.
    const double e = EllipseHandleDistance(false);
    const double dAngle = NormalizeAngle(D.GetValue());
    const double t = RowHandleTolerance(m_pOwner);
    const CDPoint m(A.GetValue(), B.GetValue());
    const CDPoint along(e * std::cos(dAngle), e * std::sin(dAngle));
    // A circle's aspect handles lie on the control point and are found
    // first, unless the arc has no sweep (then there is nothing to turn).
    const bool bOnlyControl = e == 0.0 && m_dSweep == 0.0;
    struct Candidate {
        CDPoint point;
        int nHandle;
    };
    const Candidate candidates[3] = {
        {CDPoint(m.x + along.x, m.y + along.y), bOnlyControl ? 1 : 2},
        {CDPoint(m.x - along.x, m.y - along.y), bOnlyControl ? 1 : 3},
        {m, 1},
    };
    for (const Candidate& candidate : candidates) {
        const CDPoint& p = candidate.point;
        if (!IsPointInBox(p.x - t, p.y - t, p.x + t, p.y + t, localPoint.x, localPoint.y))
            continue;
        pHit->nHandle = candidate.nHandle;
        pHit->nHitCode = INTERACT_HANDLE;
        pHit->point = m_pOwner->LocalToPage(p);
        if (nFlag != 0)
            m_pOwner->m_nDragHandle = candidate.nHandle;
        return 1;
    }
    return 0;
}

void CSegmentRow::EllipseToExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact)
{
    if (ExtendBySamples(pMin, pMax, nExact))
        return;
    const auto widenLocal = [&](const CDPoint& local) { ExtendByLocal(transform, local, pMin, pMax); };
    const CDPoint s = GetStartPoint();
    const CDPoint e(X.GetValue(), Y.GetValue());
    widenLocal(s);
    widenLocal(e);
    if (m_dRadius == 0.0 || m_dDegenerate == 0.0 || s == e || !std::isfinite(m_dSweep))
        return;
    const int n = platform::DoubleToInt(std::trunc(std::fabs(m_dSweep) * 180.0 / kEnginePi));
    for (int i = 0; i < n; i++)
        widenLocal(EllipsePoint(m_dStartAngle + i * m_dSweep / n));
}

void CSegmentRow::AddHandleArea(CDRect* pArea, int nViewMode)
{
    if (pArea == nullptr || m_pOwner == nullptr
        || (nViewMode != ROW_TOOL_SECTOR && nViewMode != ROW_TOOL_ARC))
        return;
    const double d = EllipseHandleDistance(false);
    const double dAngle = D.GetValue();
    const CDPoint m(A.GetValue(), B.GetValue());
    const CDPoint m1 = m_pOwner->LocalToPage(m);
    const CDPoint p1 = m_pOwner->LocalToPage(CDPoint(m.x + d * std::cos(dAngle), m.y + d * std::sin(dAngle)));
    const CDPoint mirrored(2.0 * m1.x - p1.x, 2.0 * m1.y - p1.y);
    for (const CDPoint& p : {mirrored, p1})
        AddHandlePoint(pArea, p);
}

void CSegmentRow::EllipseParamsThrough(CDPoint* pResult, CDPoint point)
{
    if (pResult == nullptr)
        return;
    if (m_nKind != ROW_KIND_ARCTO && m_nKind != ROW_KIND_ELLIPSETO) {
        *pResult = CDPoint();
        return;
    }
    CEllipseArcData arc;
    arc.nKind = m_nKind;
    arc.dAspect = C.GetValue();
    arc.dAngle = D.GetValue();
    arc.dSweep = m_dSweep;
    if (m_pOwner != nullptr) {
        arc.dWidth = OwnerWidth().GetValue();
        arc.dHeight = OwnerHeight().GetValue();
    }
    arc.start = GetStartPoint();
    arc.middle = CDPoint(A.GetValue(), B.GetValue());
    arc.end = CDPoint(X.GetValue(), Y.GetValue());
    arc.quarterFactors = m_SecondPair;
    *pResult = ::EllipseParamsThrough(arc, point.x, point.y);
}

void CSegmentRow::NormalizeArcKind()
{
    ::NormalizeArcKind(*this, A, B, C, D, [this]() {
        CDPoint fit;
        EllipseParamsThrough(&fit, m_ReferencePair);
        return fit;
    });
}
