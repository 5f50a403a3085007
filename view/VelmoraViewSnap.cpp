// Snapping a point to the grid, the rulers' subdivisions, guides and the
// features of other objects.
#include <cmath>
#include <vector>

#include "engine/cells/ShapeRecords.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "view/VelmoraView.h"
#include "view/VelmoraViewSnapIndex.h"
#include "view/ViewInternal.h"

namespace {

// One switch shared by all views, since it is a file variable and not a member. SnapPoint does not
// read it; it goes by whether m_pSnapIndex is set, so flipping the switch during a drag leaves an
// index already in place in use.
bool g_bSnapIndexEnabled = true;

// The codes are ordered and compared with <: a higher one is a stronger snap, and SnapPoint
// returns the winner's code. Besides these three, the ruler step uses 0 for "nothing found yet",
// which still ranks below a line. A new code must keep this order.
constexpr int kCodeNone = -1;
constexpr int kCodeLine = 1;
constexpr int kCodePoint = 3;

// Switches of m_snapFlags.
constexpr size_t kSnapRuler = 0;
constexpr size_t kSnapGrid = 1;
constexpr size_t kSnapFrame = 2;
constexpr size_t kSnapGuides = 3;
constexpr size_t kSnapHandles = 4;
constexpr size_t kSnapVertices = 5;
constexpr size_t kSnapConnections = 6;

using view_support::GetCentre;
using view_support::IsFinite;

// Distances stay squared throughout, which spares the root; whatever is compared with a result
// must be squared too, as t2 is.
double Distance2(const CDPoint& a, const CDPoint& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The best candidate so far: its squared distance (none at first), its code
// and where it puts the point.
struct CSnapBest {
    // The limit, set once by SnapPoint to the square of the snap distance. Being 0 by default, it
    // would let through exact hits alone.
    double t2 = 0.0;
    // Needed beside dBest, because a distance of 0 is a valid result and cannot mean "none".
    bool bHave = false;
    double dBest = 0.0;
    int nCode = kCodeNone;
    CDPoint result;

    // Stores without a test: the limit and the ranking are up to the caller. Some callers store a
    // candidate beyond t2 on purpose and leave it to the last test of SnapPoint.
    void Take(double d, const CDPoint& point, int nCode_)
    {
        bHave = true;
        dBest = d;
        result = point;
        nCode = nCode_;
    }
    // An object feature: within the distance, and nearer than the best or
    // better than a line snap.
    void OfferFeature(const CDPoint& point, const CDPoint& P)
    {
        // With t2 = 25 and a line snap held at 1, a feature at 16 still wins, as its code is
        // higher. A second feature at 20 then loses to the one at 16, and one at exactly 16 loses
        // too: the first of equals stays, so the order of the offers matters.
        const double d = Distance2(point, P);
        if (d <= t2 && (!bHave || d < dBest || nCode < kCodePoint))
            Take(d, point, kCodePoint);
    }
};

// One axis of the grid or of the ruler subdivisions: usable when its step is
// positive and finite and the cell it finds is finite.
struct CAxis {
    // Stays false until MakeAxis has checked its values; c and Next() mean nothing before that.
    bool bOk = false;
    double step = 0.0;
    double c = 0.0;  // the line at or before the point, toward zero
    double s = 1.0;  // the side the point lies on
    double Next() const { return c + s * step; }
};

// Finds the cell along one axis by cutting the quotient toward zero. With origin 0 and step 2, d =
// 7.3 gives k = 3, so c = 6 and Next() = 8; d = -7.3 with sign -1 gives k = -3, so c = -6 and
// Next() = -8.
CAxis MakeAxis(double d, double origin, double step, double sign)
{
    CAxis axis;
    axis.s = sign;
    // Tested before the division, so a step of 0 cannot get there. The axis returned here has bOk
    // false and the callers pass over it.
    if (!std::isfinite(step) || step <= 0.0 || !std::isfinite(origin))
        return axis;
    const double k = std::trunc((d - origin) / step);
    axis.step = step;
    axis.c = k * step + origin;
    // Also catches a quotient too large to be finite, where the step and the origin were fine by
    // themselves.
    axis.bOk = std::isfinite(axis.c) && std::isfinite(axis.Next());
    return axis;
}

// The mode in which connectors are drawn or their ends dragged: connection
// points are snapped to even while they are hidden.
bool IsConnectorGesture(const CViewContext* pContext)
{
    // A press that may start a new object counts only with one of the two connector tools; drawing
    // a connector and dragging an end point count whatever the tool.
    const int nMode = pContext->GetInteractionMode();
    const int nTool = pContext->GetMode();
    return nMode == modeDrawConnector || nMode == modeDragEndPoint
        || (nMode == modePressNew && (nTool == TOOL_CONNECTOR || nTool == TOOL_DIRECT_CONNECTOR));
}

// The nearest vertex of the shape's geometry (spline starts hold no vertex),
// the first of equals; false when it has none. The path shapes' own search
// answers the page origin for a path without a vertex.
bool NearestVertex(const CPaint* pShape, const CDPoint& P, CDPoint& out)
{
    bool bHave = false;
    double dBest = 0.0;
    for (int nSection = 0; nSection < pShape->GetSectionCount(); nSection++) {
        const CGeometry* pSection = pShape->GetSection(nSection);
        if (pSection == nullptr)
            continue;
        for (int nRow = 0; nRow < pSection->GetRowCount(); nRow++) {
            const CGeometryRow* pRow = pSection->GetRow(nRow);
            if (pRow == nullptr || pRow->GetKind() == ROW_KIND_SPLINESTART)
                continue;
            // Converted to the page before measuring: distances in the shape's own coordinates
            // could not be compared with those of other shapes or with the snap distance.
            const CDPoint p = pShape->LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue()));
            const double d = Distance2(p, P);
            if (!bHave || d < dBest) {
                bHave = true;
                dBest = d;
                out = p;
            }
        }
    }
    return bHave;
}

// The nearest point of the object's own frame (its four edges), whatever its
// bounds or members.
CDPoint NearestFramePoint(const CPaint* pShape, const CDPoint& P)
{
    // Works in the object's own coordinates, where the frame is an upright rectangle with one
    // corner at 0,0, and converts just the answer back to the page.
    const CTransformCells* pCells = pShape->GetTransformCells();
    const double w = pCells->Width.GetValue();
    const double h = pCells->Height.GetValue();
    const CDPoint p = pShape->PageToLocal(P);
    // A width or height may be negative, so the limits are sorted: w = -10 gives x0 = -10 and x1 =
    // 0.
    const double x0 = std::fmin(0.0, w), x1 = std::fmax(0.0, w);
    const double y0 = std::fmin(0.0, h), y1 = std::fmax(0.0, h);
    // Outside the frame, clamping alone gives the answer: with w = 10 and h = 4, the point (12, 2)
    // becomes (10, 2), already on an edge, and the test below fails. A frame without width or
    // height has no inside and ends here too.
    const double cx = std::fmin(std::fmax(p.x, x0), x1);
    const double cy = std::fmin(std::fmax(p.y, y0), y1);
    CDPoint q(cx, cy);
    if (cx > x0 && cx < x1 && cy > y0 && cy < y1) {
        // Inside: the nearest edge, left, bottom, right, top on ties.
        const double dl = cx - x0, dr = x1 - cx, dt = cy - y0, db = y1 - cy;
        // The exact comparisons below are sound because fmin returns one of its arguments
        // unchanged. With w = 10, h = 4 and p = (3, 1) the gaps are dl = 3, dr = 7, dt = 1, db =
        // 3, so y goes to y0 and the result is (3, 0).
        const double dMin = std::fmin(std::fmin(dl, db), std::fmin(dr, dt));
        if (dl == dMin)
            q.x = x0;
        else if (db == dMin)
            q.y = y1;
        else if (dr == dMin)
            q.x = x1;
        else
            q.y = y0;
    }
    return pShape->LocalToPage(q);
}

// Picks one point by distance alone, without regard to the snap limit; OfferFeature applies that
// afterwards. When the object has no connection points it returns false and leaves out as it was.
bool NearestConnectionPoint(const CPaint* pShape, const CDPoint& P, CDPoint& out)
{
    bool bHave = false;
    double dBest = 0.0;
    for (const auto& pPoint : pShape->GetConnections()) {
        const CDPoint p = pShape->LocalToPage(CDPoint(pPoint->X.GetValue(), pPoint->Y.GetValue()));
        const double d = Distance2(p, P);
        if (!bHave || d < dBest) {
            bHave = true;
            dBest = d;
            out = p;
        }
    }
    return bHave;
}

// Filled once per SnapPoint call and then passed on unchanged. The first four come from
// m_snapFlags; the last three describe the gesture and the drawing, and matter just when
// bConnections is on.
struct CFeatureSwitches {
    bool bFrame = false;
    bool bHandles = false;
    bool bVertices = false;
    bool bConnections = false;
    bool bConnectorGesture = false;
    bool bShowPoints = false;
    bool bWideSearch = false;
};

void OfferEdgeMiddlesAndCentre(CPaint* pShape, const CDPoint& P, CSnapBest& best)
{
    // The odd handles 1, 3, 5 and 7; the even ones are left to OfferHandles.
    for (int nHandle = 1; nHandle < 8; nHandle += 2)
        best.OfferFeature(pShape->GetHandlePagePoint(nHandle), P);
    best.OfferFeature(GetCentre(pShape), P);
}

void OfferHandles(CPaint* pShape, const CDPoint& P, CSnapBest& best)
{
    // The eight handles and the centre are offered one by one, and best keeps the nearest, so no
    // search is needed here.
    for (int nHandle = 0; nHandle < 8; nHandle++)
        best.OfferFeature(pShape->GetHandlePagePoint(nHandle), P);
    best.OfferFeature(GetCentre(pShape), P);
}

void OfferVertex(CPaint* pShape, const CDPoint& P, CSnapBest& best)
{
    // One offer is enough: a vertex farther away than the nearest could not win against it.
    CDPoint vertex;
    if (NearestVertex(pShape, P, vertex))
        best.OfferFeature(vertex, P);
}

void OfferConnectionPoints(CPaint* pShape, const CDPoint& P, CSnapBest& best)
{
    for (const auto& pPoint : pShape->GetConnections())
        best.OfferFeature(pShape->LocalToPage(CDPoint(pPoint->X.GetValue(), pPoint->Y.GetValue())), P);
}

// The features of a member of the page's root group.
void OfferTopObject(CPaint* pShape, const CDPoint& P, const CFeatureSwitches& on, CSnapBest& best)
{
    // The kinds go in a fixed order, and the earlier wins at equal distance: a vertex lying
    // exactly on a handle is reported through the vertex. The result is the same point with the
    // same code either way.
    if (on.bVertices)
        OfferVertex(pShape, P, best);
    if (on.bHandles)
        OfferHandles(pShape, P, best);
    if (on.bConnections) {
        if (on.bShowPoints || on.bConnectorGesture)
            OfferConnectionPoints(pShape, P, best);
        if (on.bConnectorGesture)
            OfferEdgeMiddlesAndCentre(pShape, P, best);
        CDPoint nearest;
        // With the wide search, hidden connection points count as well. Where the points were
        // already offered above, this repeats a distance already seen and changes nothing.
        if (on.bWideSearch && NearestConnectionPoint(pShape, P, nearest))
            best.OfferFeature(nearest, P);
    }
    if (on.bFrame)
        best.OfferFeature(NearestFramePoint(pShape, P), P);
}

// The features of an active member of a selected group.
void OfferSubObject(CPaint* pShape, const CDPoint& P, const CFeatureSwitches& on, CSnapBest& best)
{
    // Differs from OfferTopObject in three ways: the frame is not offered, the handles count only
    // while the object shows them, and shown connection points are not enough without the wide
    // search or a connector gesture.
    if (on.bVertices)
        OfferVertex(pShape, P, best);
    if (on.bHandles && pShape->GetShowShapeHandles())
        OfferHandles(pShape, P, best);
    if (on.bConnections) {
        if (on.bWideSearch)
            OfferConnectionPoints(pShape, P, best);
        if (on.bConnectorGesture)
            OfferEdgeMiddlesAndCentre(pShape, P, best);
    }
}

// A horizontal guide is fixed by its PinY alone and a vertical one by its PinX; the other
// coordinate is ignored, so a guide counts as endless.
double GuideLine(const CPaint* pGuide, bool bHorizontal)
{
    const CTransformCells* pCells = pGuide->GetTransformCells();
    return bHorizontal ? pCells->PinY.GetValue() : pCells->PinX.GetValue();
}

}  // namespace

namespace view_support {

// Halved in local coordinates and then converted, so the result is the centre of the object's own
// frame, not of its bounds. A negative size works too: a width of -10 gives x = -5.
CDPoint GetCentre(const CPaint* pShape)
{
    const CTransformCells* pCells = pShape->GetTransformCells();
    return pShape->LocalToPage(CDPoint(pCells->Width.GetValue() / 2.0, pCells->Height.GetValue() / 2.0));
}

}  // namespace view_support

void CVelmoraView::SetSnapIndexEnabled(bool bEnabled)
{
    g_bSnapIndexEnabled = bEnabled;
}

bool CVelmoraView::IsSnapIndexEnabled()
{
    return g_bSnapIndexEnabled;
}

// The distance in page units, or 0 for "do not snap". Dividing by the zoom keeps the reach
// constant on the screen: a sensitivity of 8 at zoom 2, scale 1 and 96 pixels per unit gives 8 / 2
// / 96, about 0.042. The horizontal density serves for both axes.
double CVelmoraView::GetSnapDistance() const
{
    const CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pDrawing == nullptr)
        return 0.0;
    const double dSensitive = pDrawing->GetSnapSensitive();
    if (!std::isfinite(dSensitive) || dSensitive <= 0.0)
        return 0.0;
    const double t =
        dSensitive / m_pContext->GetZoom() * m_pContext->GetDrawingScale() / m_pContext->GetPixelsPerUnitX();
    // A distance whose square is not finite is as unusable as none.
    return std::isfinite(t) && t > 0.0 && std::isfinite(t * t) ? t : 0.0;
}

// Alt reverses the setting: it turns snapping off while it is on, and on while it is off. Both
// sides are reduced to bool first, because two BOOLs may both be true and yet differ in value.
BOOL CVelmoraView::IsSnapActive() const
{
    return (m_bSnap != 0) != (IsAltDown() != FALSE) ? TRUE : FALSE;
}

BYTE CVelmoraView::SnapCurrentPoint()
{
    // SnapPoint does not look at the snap setting or at Alt itself; a caller that goes to it
    // directly snaps regardless of them.
    return IsSnapActive() ? SnapPoint(m_ptCur) : 0;
}

// Sources are tried in the order grid, rulers, guides, objects, all competing in one CSnapBest.
// Returns 1 for a line, 3 for a point, or 0 with pt untouched. The order is part of the ranking,
// because later steps look at the code that earlier ones left.
BYTE CVelmoraView::SnapPoint(CDPoint& pt)
{
    CViewContext* pContext = m_pContext.get();
    if (pContext == nullptr || !IsFinite(pt))
        return 0;
    // A spacing of 0 turns every snap off; a damaged one counts as 0.
    if (m_dGridSpacingX == 0.0 || m_dGridSpacingY == 0.0 || !std::isfinite(m_dGridSpacingX)
        || !std::isfinite(m_dGridSpacingY))
        return 0;
    const double t = GetSnapDistance();
    if (t <= 0.0)
        return 0;
    CSnapBest best;
    best.t2 = t * t;
    // A copy, so that candidates are measured from the original position; pt is written once, at
    // the very end.
    const CDPoint P = pt;

    // The guides: from the drag's index, else the idle guides among the
    // root's members.
    CPaint* pRoot = m_pPageGroup;
    const bool bGuides = m_snapFlags[kSnapGuides] != 0;
    // These hold the guides when there is no index. The pointers below refer either to them or to
    // the index's lists, so the later steps need not know which; with guides off, both lists stay
    // empty.
    std::vector<CPaint*> hGuidesOwn;
    std::vector<CPaint*> vGuidesOwn;
    const std::vector<CPaint*>* pHGuides = &hGuidesOwn;
    const std::vector<CPaint*>* pVGuides = &vGuidesOwn;
    if (bGuides && m_pSnapIndex != nullptr) {
        pHGuides = &m_pSnapIndex->GetHorizontalGuides();
        pVGuides = &m_pSnapIndex->GetVerticalGuides();
    } else if (bGuides && pRoot != nullptr) {
        for (int n = 0; n < pRoot->GetMemberCount(); n++) {
            CPaint* pShape = pRoot->GetMember(n);
            if (pShape != nullptr && pShape->GetType() == SHAPE_GUIDE
                && pShape->GetInteraction() == INTERACT_IDLE)
                (static_cast<const CGuide*>(pShape)->IsHorizontal() ? hGuidesOwn : vGuidesOwn)
                    .push_back(pShape);
        }
    }

    // The grid and the rulers are measured from the page's corner on the
    // screen when the root is a numbered object.
    CDPoint F(0.0, 0.0);
    // A corner that does not convert to finite numbers leaves F at 0,0, and the grid then counts
    // from the page origin.
    if (pRoot != nullptr && pRoot->ObjID() != 0) {
        CDPoint corner = *pContext->GetScrollOffset() + *pContext->GetOrigin();
        pContext->DeviceToPagePoint(corner);
        if (IsFinite(corner))
            F = corner;
    }
    // Grid and ruler candidates are found relative to F and get F added back when taken. Guides
    // and object features are compared with P directly in their own steps further down.
    const CDPoint D = P - F;
    // A coordinate of exactly 0 counts as positive, so the sign is never 0 and Next() always
    // differs from c by a step.
    const double sx = D.x < 0.0 ? -1.0 : 1.0;
    const double sy = D.y < 0.0 ? -1.0 : 1.0;
    const double dScale = pContext->GetDrawingScale();
    const double dZoom = pContext->GetZoom();
    const double ppx = pContext->GetPixelsPerUnitX();
    const double ppy = pContext->GetPixelsPerUnitY();

    if (m_snapFlags[kSnapGrid] != 0) {
        // The spacing shrinks on the page as the zoom grows: 16 at scale 1, zoom 2 and 96 pixels
        // per unit gives 16 / 192, about 0.083. The sign of the spacing is dropped, as MakeAxis
        // refuses a negative step.
        const CAxis ax =
            MakeAxis(D.x, m_dGridOriginX, std::fabs(m_dGridSpacingX) * (dScale / ppx / dZoom), sx);
        const CAxis ay =
            MakeAxis(D.y, m_dGridOriginY, std::fabs(m_dGridSpacingY) * (dScale / ppy / dZoom), sy);
        // Shuts out the cell's lines once a corner or guide crossing is taken. A line through a
        // corner is at least as near as the corner itself: with the corner 0.3 and 0.4 away, it
        // stands at 0.25 and the line at 0.09, so by distance alone the line would win.
        bool bTaken = false;
        // a. The cell's corners, the first also at the very distance.
        if (ax.bOk && ay.bOk) {
            const CDPoint corners[4] = {CDPoint(ax.c, ay.c), CDPoint(ax.Next(), ay.c),
                                        CDPoint(ax.Next(), ay.Next()), CDPoint(ax.c, ay.Next())};
            for (int i = 0; i < 4; i++) {
                const double d = Distance2(corners[i], D);
                const bool bWithin = i == 0 ? d <= best.t2 : d < best.t2;
                if (bWithin && (!best.bHave || d < best.dBest)) {
                    best.Take(d, corners[i] + F, kCodePoint);
                    bTaken = true;
                }
            }
        }
        // b. Guides crossing the cell's sides.
        if (bGuides) {
            auto offer = [&](const CDPoint& point) {
                const double d = Distance2(point, D);
                if (d < best.t2 && (!best.bHave || d < best.dBest)) {
                    best.Take(d, pRoot->LocalToPage(point), kCodePoint);
                    bTaken = true;
                }
            };
            if (ax.bOk && ay.bOk) {
                // A horizontal guide crosses both upright sides of the cell; only the side nearer
                // to the point can give the best crossing. The same holds for y and the vertical
                // guides.
                const double x = std::fabs(ax.Next() - D.x) < std::fabs(ax.c - D.x) ? ax.Next() : ax.c;
                const double y = std::fabs(ay.Next() - D.y) < std::fabs(ay.c - D.y) ? ay.Next() : ay.c;
                // For a negative coordinate Next() lies below c, so the two are sorted before the
                // range test.
                const double yLo = std::fmin(ay.c, ay.Next()), yHi = std::fmax(ay.c, ay.Next());
                const double xLo = std::fmin(ax.c, ax.Next()), xHi = std::fmax(ax.c, ax.Next());
                for (CPaint* pGuide : *pHGuides) {
                    const double line = GuideLine(pGuide, true);
                    if (line > yLo && line < yHi)
                        offer(CDPoint(x, line));
                }
                for (CPaint* pGuide : *pVGuides) {
                    const double line = GuideLine(pGuide, false);
                    if (line > xLo && line < xHi)
                        offer(CDPoint(line, y));
                }
            }
        }
        // c. The cell's four lines; d. else its centre, left to the final
        // distance test.
        if (!bTaken) {
            // Moves one coordinate and keeps the other, so the distance is measured along one
            // axis. One usable axis is enough here, unlike for the corners.
            auto offerLine = [&](double d, const CDPoint& point) {
                if (d <= best.t2 && (!best.bHave || d < best.dBest)) {
                    best.Take(d, point + F, kCodeLine);
                    bTaken = true;
                }
            };
            if (ax.bOk) {
                offerLine((ax.c - D.x) * (ax.c - D.x), CDPoint(ax.c, D.y));
                offerLine((ax.Next() - D.x) * (ax.Next() - D.x), CDPoint(ax.Next(), D.y));
            }
            if (ay.bOk) {
                offerLine((ay.c - D.y) * (ay.c - D.y), CDPoint(D.x, ay.c));
                offerLine((ay.Next() - D.y) * (ay.Next() - D.y), CDPoint(D.x, ay.Next()));
            }
        }
        if (!bTaken && ax.bOk && ay.bOk) {
            // Taken even when out of reach. In a cell of side 1 with t2 = 0.01, the point (0.3,
            // 0.4) stores the centre at 0.05, which the last test refuses unless something better
            // replaces it. It still leaves the code at 1, which keeps the rulers below from taking
            // over.
            const CDPoint centre(ax.c + sx * ax.step / 2.0, ay.c + sy * ay.step / 2.0);
            best.Take(Distance2(centre, D), centre + F, kCodeLine);
        }
    }

    if (m_snapFlags[kSnapRuler] != 0) {
        // Marks that the grid found nothing, the condition for the rulers to take a first
        // candidate. When both grid axes are usable, the grid step has always left a code of 1 or
        // more, and the rulers add nothing.
        if (best.nCode == kCodeNone)
            best.nCode = 0;
        const double dParts = IsEighthsUnit() ? 8.0 : 10.0;
        const CAxis ax = MakeAxis(D.x, 0.0, m_dRulerStepX / ppx / dZoom / dParts * dScale, sx);
        const CAxis ay = MakeAxis(D.y, 0.0, m_dRulerStepY / ppy / dZoom / dParts * dScale, sy);
        if (ax.bOk && ay.bOk) {
            const CDPoint C(ax.c, ay.c);
            const CDPoint candidates[4] = {C, CDPoint(C.x + sx * ax.step, C.y),
                                           CDPoint(C.x + sx * ax.step, C.y + sy * ay.step),
                                           CDPoint(C.x, C.y + sy * ay.step)};
            // Taking the first candidate raises the code from 0 to 1, which would close the test
            // to the other three; this flag keeps it open for them.
            bool bRulerTaken = false;
            for (int i = 0; i < 4; i++) {
                const double d = Distance2(candidates[i], D);
                // No limit is tested here: the nearest of the four is kept, and the end of
                // SnapPoint decides whether it is within reach.
                const bool bTake = i == 0 ? (!best.bHave || d < best.dBest) && best.nCode == 0
                                          : best.bHave && d < best.dBest && (best.nCode == 0 || bRulerTaken);
                if (bTake) {
                    best.Take(d, candidates[i] + F, kCodeLine);
                    bRulerTaken = true;
                }
            }
        } else {
            // One usable axis snaps along its lines only.
            const CAxis& axis = ax.bOk ? ax : ay;
            if (axis.bOk) {
                const double lines[2] = {axis.c, axis.Next()};
                bool bRulerTaken = false;
                for (int i = 0; i < 2; i++) {
                    const double a = (ax.bOk ? D.x : D.y);
                    const double d = (lines[i] - a) * (lines[i] - a);
                    const CDPoint point = ax.bOk ? CDPoint(lines[i], D.y) : CDPoint(D.x, lines[i]);
                    const bool bTake = i == 0
                        ? (!best.bHave || d < best.dBest) && best.nCode == 0
                        : best.bHave && d < best.dBest && (best.nCode == 0 || bRulerTaken);
                    if (bTake) {
                        best.Take(d, point + F, kCodeLine);
                        bRulerTaken = true;
                    }
                }
            }
        }
    }

    if (bGuides) {
        // a. Crossings, the later of equals winning.
        bool bCrossingNear = false;
        // Set even when the crossing loses to a nearer point, since the single lines are then
        // skipped all the same: both guides of a crossing are at least as near as the crossing and
        // would otherwise compete with it.
        for (CPaint* pH : *pHGuides) {
            for (CPaint* pV : *pVGuides) {
                const CDPoint crossing(GuideLine(pV, false), GuideLine(pH, true));
                const double d = Distance2(crossing, P);
                if (d <= best.t2) {
                    bCrossingNear = true;
                    // A crossing replaces a line snap even from farther off: with t2 = 25, a ruler
                    // snap at 4 gives way to a crossing at 9. Against another point snap it must
                    // be as near or nearer.
                    if (!best.bHave || d <= best.dBest || best.nCode < kCodePoint)
                        best.Take(d, crossing, kCodePoint);
                }
            }
        }
        // b. Single lines, never over a point snap.
        if (!bCrossingNear) {
            auto offer = [&](double d, const CDPoint& point) {
                // A code below kCodeLine means nothing has been taken yet, so the distance does
                // not matter then; against a grid or ruler line the guide must be strictly nearer.
                if (d <= best.t2 && best.nCode < kCodePoint
                    && (!best.bHave || d < best.dBest || best.nCode < kCodeLine))
                    best.Take(d, point, kCodeLine);
            };
            for (CPaint* pH : *pHGuides) {
                const double line = GuideLine(pH, true);
                offer((line - P.y) * (line - P.y), CDPoint(P.x, line));
            }
            for (CPaint* pV : *pVGuides) {
                const double line = GuideLine(pV, false);
                offer((line - P.x) * (line - P.x), CDPoint(line, P.y));
            }
        }
    }

    CFeatureSwitches on;
    on.bFrame = m_snapFlags[kSnapFrame] != 0;
    on.bHandles = m_snapFlags[kSnapHandles] != 0;
    on.bVertices = m_snapFlags[kSnapVertices] != 0;
    on.bConnections = m_snapFlags[kSnapConnections] != 0;
    if (on.bFrame || on.bHandles || on.bVertices || on.bConnections) {
        const CDrawingBase* pDrawing = pContext->GetDrawing();
        on.bConnectorGesture = IsConnectorGesture(pContext);
        // Without a drawing both drawing switches stay off, and connection points are then offered
        // during a connector gesture alone.
        on.bShowPoints = pDrawing != nullptr && pDrawing->GetShowConnectionPoints() != 0;
        on.bWideSearch = pDrawing != nullptr && pDrawing->IsWideGlueSearchOn();
        if (m_pSnapIndex != nullptr) {
            std::vector<CPaint*> near;
            // The index narrows the objects down to those it returns for P; without it the root's
            // members are walked one by one. Both ways end in OfferTopObject, so a change to the
            // ranking belongs there and not in one of the loops.
            m_pSnapIndex->Collect(P, near);
            for (CPaint* pShape : near)
                OfferTopObject(pShape, P, on, best);
        } else if (pRoot != nullptr) {
            for (int n = 0; n < pRoot->GetMemberCount(); n++) {
                CPaint* pShape = pRoot->GetMember(n);
                if (CSnapIndex::IsSnapCandidate(pShape))
                    OfferTopObject(pShape, P, on, best);
            }
        }
        // These are offered with or without the index, after the root's members, so at equal
        // distance a member of the root keeps the snap.
        for (CCellOwner* pOwner : pContext->GetExtraGlueCandidates()) {
            CPaint* pShape = CPaint::FromOwner(pOwner);
            if (CSnapIndex::IsSnapCandidate(pShape))
                OfferSubObject(pShape, P, on, best);
        }
    }

    // The distance test is written as a negation so that a distance that is not a number is
    // refused too. Candidates stored without a limit, the cell's centre and the ruler points, are
    // weeded out here.
    if (!best.bHave || !(best.dBest <= best.t2) || !IsFinite(best.result) || best.nCode <= 0)
        return 0;
    pt = best.result;
    // The code is 1 or 3 by now. Without the test above, kCodeNone would turn into 255 in a BYTE
    // and look like a snap to the caller.
    return static_cast<BYTE>(best.nCode);
}
