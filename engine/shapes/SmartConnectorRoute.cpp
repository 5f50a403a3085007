// CSmartConnector: the routing of a routed connector. A small grid of
// horizontal and vertical lines is laid around the glued shapes, their
// crossings become nodes, and a breadth-first search of at most five levels
// finds the route with the fewest segments (the shortest among those) that
// never runs through or along an obstacle. The route is written into the six
// rows and the three route handles; the user's handle positions are honoured
// while the route stays clear. Everything is in the connector's local units.
#include "engine/shapes/SmartConnector.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/BoxUnion.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/base/NumberText.h"

namespace {

// How near a step may come to an obstacle's edge before it counts as
// running along it.
constexpr double kEdgeTolerance = 0.5;
// The margin kept from the glued shapes, times the drawing scale.
constexpr double kMarginUnits = 50.0;
// Obstacles of different shapes are related (beside, above) only past this
// gap, times the drawing scale.
constexpr double kRelationUnits = 0.001;
// Slack of the margin test, so that a grid line laid exactly at the margin
// (an edge plus or minus the margin, rounded) is not refused.
constexpr double kMarginSlack = 1e-6;
// The search stops after this many segments.
constexpr int kMaxRouteSegments = 5;

double DrawingScaleOf(const CPaint& shape)
{
    const CViewContext* pContext = shape.GetViewContext();
    return pContext != nullptr ? pContext->GetDrawingScale() : 1.0;
}

double RouteMargin(const CPaint& shape)
{
    return kMarginUnits * DrawingScaleOf(shape);
}

double RectWidth(const CDRect& r)
{
    return r.right - r.left;
}

double RectHeight(const CDRect& r)
{
    return r.bottom - r.top;
}

CDRect Inflated(const CDRect& r, double d)
{
    return CDRect(r.left - d, r.top - d, r.right + d, r.bottom + d);
}

// The coordinate of a side: y of sides 0 and 2, x of sides 1 and 3.
double SideOf(const CDRect& r, int nSide)
{
    switch (nSide) {
    case 0:
        return r.top;
    case 1:
        return r.left;
    case 2:
        return r.bottom;
    default:
        return r.right;
    }
}

// An obstacle without extent across the side (a segment of a route) is
// faced from side 0 or 1 only: NearestSide answers those for it.
bool IsFlatTowards(const CDRect& r, int nSide)
{
    return (nSide == 0 && RectHeight(r) == 0.0) || (nSide == 1 && RectWidth(r) == 0.0);
}

// The point at d along the normal of the side through p.
CDPoint OnNormal(int nSide, const CDPoint& p, double d)
{
    return nSide % 2 == 0 ? CDPoint(p.x, d) : CDPoint(d, p.y);
}

// Whether [lo, hi] meets [a, b] grown by the edge tolerance.
bool Overlaps(double lo, double hi, double a, double b)
{
    return hi >= a - kEdgeTolerance && lo <= b + kEdgeTolerance;
}

// The obstacle tests of one step, written for a vertical step at c from lo
// to hi; a horizontal step swaps the axes of the rectangle first.
struct CAxisRect {
    double nearSide;  // left (top for a horizontal step)
    double farSide;   // right (bottom)
    double lowEdge;   // top (left)
    double highEdge;  // bottom (right)
};

CAxisRect AlongAxis(const CDRect& r, bool bVertical)
{
    if (bVertical)
        return {r.left, r.right, r.top, r.bottom};
    return {r.top, r.bottom, r.left, r.right};
}

// Rule 1: the step crosses the obstacle or runs along one of its sides.
bool CrossesOrRunsAlong(const CAxisRect& r, double c, double lo, double hi)
{
    if (r.highEdge - r.lowEdge == 0.0)
        return false;
    if (c < r.nearSide - kEdgeTolerance || c > r.farSide + kEdgeTolerance)
        return false;
    if (hi >= r.highEdge - kEdgeTolerance && lo <= r.lowEdge + kEdgeTolerance)
        return true;
    return Overlaps(lo, hi, r.lowEdge, r.highEdge)
        && (std::fabs(c - r.nearSide) <= kEdgeTolerance || std::fabs(c - r.farSide) <= kEdgeTolerance);
}

bool IsWellInside(const CDRect& r, const CDPoint& p)
{
    return p.x > r.left + kEdgeTolerance && p.x < r.right - kEdgeTolerance && p.y > r.top + kEdgeTolerance
        && p.y < r.bottom - kEdgeTolerance;
}

bool IsWellOutside(const CDRect& r, const CDPoint& p)
{
    return p.x < r.left - kEdgeTolerance || p.x > r.right + kEdgeTolerance || p.y < r.top - kEdgeTolerance
        || p.y > r.bottom + kEdgeTolerance;
}

// A step between a point inside an obstacle (an end glued inside its
// shape) and one outside it must pass the side nearest to the inside
// point: the crossing and edge rules alone let it leave through any side.
bool PassesNearestSide(const CDRect& r, const CDPoint& inside, const CDPoint& outside)
{
    if (!IsWellInside(r, inside) || !IsWellOutside(r, outside))
        return true;
    int nSide;
    if (outside.x == inside.x)
        nSide = outside.y < inside.y ? 0 : 2;
    else
        nSide = outside.x < inside.x ? 1 : 3;
    return nSide == CSmartConnector::NearestSide(r, inside);
}

// One step of the search; a node whose cost ties keeps its first
// predecessor.
void TryStep(const CSmartConnector& connector, CRouteNode* pFrom, CRouteNode& to, BOOL bVertical,
             const CDRect* pA, const CDRect* pB)
{
    const bool bUnreached = to.nLevel == -1;
    if (!bUnreached && to.nLevel <= pFrom->nLevel)
        return;
    const CDPoint& from = pFrom->point;
    const double dCost = pFrom->nCost + std::fabs(bVertical ? to.point.y - from.y : to.point.x - from.x);
    if (!bUnreached && !(to.nCost > dCost))
        return;
    if (!connector.IsStepClear(pFrom, &to, bVertical, pA, pB))
        return;
    to.nLevel = pFrom->nLevel + 1;
    to.pPrevious = pFrom;
    to.nCost = platform::DoubleToInt(dCost);
    if (bVertical)
        to.nDirection = to.point.y > from.y ? 2 : 0;
    else
        to.nDirection = to.point.x > from.x ? 3 : 1;
}

}  // namespace

// Side codes: 0 smaller y, 1 smaller x, 2 larger y, 3 larger x.
int CSmartConnector::NearestSide(const CDRect& rect, const CDPoint& point)
{
    const double dHeight = RectHeight(rect);
    const double dWidth = RectWidth(rect);
    if (dHeight == 0.0)
        return 0;
    if (dWidth == 0.0)
        return 1;
    // Distances in halves of the size, in the order that wins ties.
    struct SideDistance {
        int nSide;
        double dDistance;
    };
    const SideDistance distances[4] = {
        {0, (point.y - rect.top) / (dHeight / 2)},
        {2, (rect.bottom - point.y) / (dHeight / 2)},
        {1, (point.x - rect.left) / (dWidth / 2)},
        {3, (rect.right - point.x) / (dWidth / 2)},
    };
    double dBest = 1.0;
    int nSide = -1;
    for (const SideDistance& d : distances) {
        if (d.dDistance < dBest) {
            dBest = d.dDistance;
            nSide = d.nSide;
        }
    }
    return nSide;
}

// The steps of the search. A step is refused where it crosses an obstacle
// or runs along one of its sides and, with both ends glued, where it runs
// alongside a shape closer than the margin outside both shapes.
BOOL CSmartConnector::IsStepClear(const CRouteNode* pFrom, const CRouteNode* pTo, BOOL bVertical,
                                  const CDRect* pA, const CDRect* pB) const
{
    const CDPoint& from = pFrom->point;
    const CDPoint& to = pTo->point;
    const double c = bVertical ? from.x : from.y;
    const double lo = bVertical ? std::min(from.y, to.y) : std::min(from.x, to.x);
    const double hi = bVertical ? std::max(from.y, to.y) : std::max(from.x, to.x);
    for (const CDRect* pRect : {pA, pB})
        if (pRect != nullptr
            && (CrossesOrRunsAlong(AlongAxis(*pRect, bVertical), c, lo, hi)
                || !PassesNearestSide(*pRect, from, to) || !PassesNearestSide(*pRect, to, from)))
            return FALSE;
    if (pA == nullptr || pB == nullptr)
        return TRUE;
    const CAxisRect a = AlongAxis(*pA, bVertical);
    const CAxisRect b = AlongAxis(*pB, bVertical);
    const double dMargin = RouteMargin(*this) - kMarginSlack;
    if (a.nearSide + kEdgeTolerance >= c && c <= b.nearSide + kEdgeTolerance)
        for (const CAxisRect& r : {a, b})
            if (r.nearSide - c < dMargin && Overlaps(lo, hi, r.lowEdge, r.highEdge))
                return FALSE;
    if (!(a.farSide - kEdgeTolerance > c) && !(b.farSide - kEdgeTolerance > c))
        for (const CAxisRect& r : {a, b})
            if (c - r.farSide < dMargin && Overlaps(lo, hi, r.lowEdge, r.highEdge))
                return FALSE;
    return TRUE;
}

// ---- nodes and lines ----

void CSmartConnector::ClearRouting()
{
    // The arrays keep their storage: a reroute allocates nothing once the
    // first one has sized them.
    m_Nodes.clear();
    m_Path.clear();
    m_HorizontalLines.clear();
    m_VerticalLines.clear();
}

CRouteNode* CSmartConnector::AddNode(const CDPoint& point)
{
    for (CRouteNode& node : m_Nodes)
        if (node.point == point)
            return nullptr;
    m_Nodes.push_back(CRouteNode{point, -1, -1, nullptr, -1});
    return &m_Nodes.back();
}

void CSmartConnector::AddEndNodes(int nBeginSide, int nEndSide)
{
    const CRouteNode begin{m_BeginPoint, 0, nBeginSide, nullptr, 0};
    const CRouteNode end{m_EndPoint, -1, nEndSide, nullptr, -1};
    m_Nodes.insert(m_Nodes.begin(), {begin, end});
}

void CSmartConnector::NormalizeLines()
{
    for (CRouteLine& line : m_HorizontalLines)
        if (line.start.x > line.end.x)
            std::swap(line.start.x, line.end.x);
    for (CRouteLine& line : m_VerticalLines)
        if (line.start.y > line.end.y)
            std::swap(line.start.y, line.end.y);
}

BOOL CSmartConnector::CutLine(std::vector<CRouteLine>& lines, size_t nLine, const CDRect& rect,
                              BOOL bHorizontal)
{
    CRouteLine& line = lines[nLine];
    double& dStart = bHorizontal ? line.start.x : line.start.y;
    double& dEnd = bHorizontal ? line.end.x : line.end.y;
    const double dAcross = bHorizontal ? line.start.y : line.start.x;
    const double dLow = bHorizontal ? rect.left : rect.top;
    const double dHigh = bHorizontal ? rect.right : rect.bottom;
    const double dAcrossLow = bHorizontal ? rect.top : rect.left;
    const double dAcrossHigh = bHorizontal ? rect.bottom : rect.right;
    if (dAcross < dAcrossLow || dAcross > dAcrossHigh || dEnd < dLow || dStart > dHigh)
        return TRUE;
    const bool bStartInside = dStart >= dLow;
    const bool bEndInside = dEnd <= dHigh;
    if (bStartInside && bEndInside)
        return FALSE;
    if (bStartInside) {
        dStart = dHigh;
    } else if (bEndInside) {
        dEnd = dLow;
    } else {
        CRouteLine after = line;
        (bHorizontal ? after.start.x : after.start.y) = dHigh;
        dEnd = dLow;
        lines.push_back(after);
    }
    return TRUE;
}

void CSmartConnector::CutLines(const CDRect& a, const CDRect* pB)
{
    for (const BOOL bHorizontal : {TRUE, FALSE}) {
        std::vector<CRouteLine>& lines = bHorizontal ? m_HorizontalLines : m_VerticalLines;
        for (size_t i = 0; i < lines.size();) {
            if (CutLine(lines, i, a, bHorizontal) && (pB == nullptr || CutLine(lines, i, *pB, bHorizontal)))
                i++;
            else
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void CSmartConnector::AddCrossings()
{
    for (const CRouteLine& h : m_HorizontalLines) {
        const double y = h.start.y;
        for (const CRouteLine& v : m_VerticalLines) {
            const double x = v.start.x;
            if (h.start.x <= x && x <= h.end.x && v.start.y <= y && y <= v.end.y)
                AddNode(CDPoint(x, y));
        }
    }
}

// ---- the grids ----

void CSmartConnector::AddHorizontalLine(double y, double x1, double x2)
{
    m_HorizontalLines.push_back(CRouteLine{CDPoint(x1, y), CDPoint(x2, y)});
}

void CSmartConnector::AddVerticalLine(double x, double y1, double y2)
{
    m_VerticalLines.push_back(CRouteLine{CDPoint(x, y1), CDPoint(x, y2)});
}

// Along the normal of a side: vertical for sides 0 and 2.
void CSmartConnector::AddNormalLine(int nSide, const CDPoint& p, double d1, double d2)
{
    if (nSide % 2 == 0)
        AddVerticalLine(p.x, d1, d2);
    else
        AddHorizontalLine(p.y, d1, d2);
}

// A Z of three segments whose middle one runs along the longer extent.
void CSmartConnector::AddFreeGrid()
{
    AddEndNodes(0, 0);
    const CDPoint& b = m_BeginPoint;
    const CDPoint& e = m_EndPoint;
    if (std::fabs(b.y - e.y) < std::fabs(b.x - e.x)) {
        const double y = (b.y + e.y) / 2;
        AddNode(CDPoint(b.x, y));
        AddNode(CDPoint(e.x, y));
    } else {
        const double x = (b.x + e.x) / 2;
        AddNode(CDPoint(x, b.y));
        AddNode(CDPoint(x, e.y));
    }
}

// The stub out of side nSide of r through g, towards the box's side; a
// stub that would start on the box's side is the single node there.
// bShort: the free point lies beyond r across the stub's axis, where a line
// halfway between r and the box's side already runs.
void CSmartConnector::AddOneObstacleStub(const CDRect& r, int nSide, const CDPoint& g, const CDRect& box,
                                         BOOL bShort)
{
    if (nSide < 0 || nSide > 3)
        return;
    if (IsFlatTowards(r, nSide)) {
        AddNormalLine(nSide, g, SideOf(box, nSide), SideOf(box, nSide + 2));
        return;
    }
    const double dMargin = RouteMargin(*this);
    const double dEdge = SideOf(r, nSide);
    const double dFrom = nSide < 2 ? dEdge - dMargin : dEdge + dMargin;
    const double dBox = SideOf(box, nSide);
    if (dFrom == dBox)
        AddNode(OnNormal(nSide, g, dFrom));
    else
        AddNormalLine(nSide, g, dFrom, bShort ? (dEdge + dBox) / 2 : dBox);
}

void CSmartConnector::LayOneObstacleLines(const CDRect& r, int nSide, const CDPoint& g, const CDPoint& f)
{
    const double dMargin = RouteMargin(*this);
    const bool bAbove = f.y < r.top;
    const bool bBelow = f.y > r.bottom;
    const bool bLeft = f.x < r.left;
    const bool bRight = f.x > r.right;
    CDRect box(std::min(r.left, f.x), std::min(r.top, f.y), std::max(r.right, f.x), std::max(r.bottom, f.y));
    if (!bAbove)
        box.top -= dMargin;
    if (!bBelow)
        box.bottom += dMargin;
    if (!bLeft)
        box.left -= dMargin;
    if (!bRight)
        box.right += dMargin;

    // Along each axis two lines: halfway to a free point beyond one side
    // and past the other side, or past both sides.
    auto layAxis = [dMargin](bool bBeyondLow, bool bBeyondHigh, double dLow, double dHigh, double dFree,
                             const auto& add) {
        if (bBeyondLow) {
            add((dLow + dFree) / 2);
            add(dHigh + dMargin);
        } else if (bBeyondHigh) {
            add((dFree + dHigh) / 2);
            add(dLow - dMargin);
        } else {
            add(dHigh + dMargin);
            add(dLow - dMargin);
        }
    };
    layAxis(bAbove, bBelow, r.top, r.bottom, f.y,
            [&](double y) { AddHorizontalLine(y, box.left, box.right); });
    layAxis(bLeft, bRight, r.left, r.right, f.x, [&](double x) { AddVerticalLine(x, box.top, box.bottom); });
    const bool bAcrossY = bAbove || bBelow;
    const bool bAcrossX = bLeft || bRight;
    AddOneObstacleStub(r, nSide, g, box, nSide == 0 || nSide == 2 ? bAcrossY : bAcrossX);
    AddVerticalLine(f.x, box.top, box.bottom);
    AddHorizontalLine(f.y, box.left, box.right);
    NormalizeLines();
    CutLines(r, nullptr);
}

// One glued end: g on the obstacle, f the other end.
int CSmartConnector::AddOneObstacleGrid(CPaint* pTarget, const CDPoint& g, const CDPoint& f, BOOL bBeginFirst)
{
    const CDRect r = GetObstacleRect(pTarget);
    const int nSide = NearestSide(r, g);
    if (nSide == -1 || !r.ContainsPoint(g)) {
        AddFreeGrid();
        return 0;
    }
    if (r.ContainsPoint(f)) {
        const double dMidX = (g.x + f.x) / 2;
        const double dMidY = (g.y + f.y) / 2;
        AddNode(CDPoint(g.x, f.y));
        AddNode(CDPoint(g.x, dMidY));
        AddNode(CDPoint(f.x, g.y));
        AddNode(CDPoint(f.x, dMidY));
        AddNode(CDPoint(dMidX, g.y));
        AddNode(CDPoint(dMidX, f.y));
        const double dMargin = RouteMargin(*this);
        if ((nSide == 1 || nSide == 3) && g.x == f.x) {
            const double x = nSide == 1 ? r.left - dMargin : r.right + dMargin;
            AddNode(CDPoint(x, g.y));
            AddNode(CDPoint(x, f.y));
        } else if ((nSide == 0 || nSide == 2) && g.y == f.y) {
            const double y = nSide == 0 ? r.top - dMargin : r.bottom + dMargin;
            AddNode(CDPoint(g.x, y));
            AddNode(CDPoint(f.x, y));
        }
    } else {
        LayOneObstacleLines(r, nSide, g, f);
    }
    if (bBeginFirst)
        AddEndNodes(nSide, -1);
    else
        AddEndNodes(-1, nSide);
    AddCrossings();
    return pTarget == m_ConnectEnd ? -1 : 1;
}

// The stub out of side nSide of obstacle r at the end point p, to the side
// of the union box u; the single node on r's side when u's side lies there.
void CSmartConnector::AddTwoObstacleStub(const CDRect& r, int nSide, const CDPoint& p, const CDRect& u,
                                         double dTolerance)
{
    if (nSide < 0 || nSide > 3)
        return;
    const double dEdge = SideOf(r, nSide);
    if (IsFlatTowards(r, nSide))
        AddNormalLine(nSide, p, SideOf(u, nSide), SideOf(u, nSide + 2));
    else if (std::fabs(dEdge - SideOf(u, nSide)) <= dTolerance)
        AddNode(OnNormal(nSide, p, dEdge));
    else
        AddNormalLine(nSide, p, dEdge, SideOf(u, nSide));
}

int CSmartConnector::AddTwoObstacleGrid()
{
    const CDRect a = GetObstacleRect(m_ConnectBegin);
    const CDRect b = GetObstacleRect(m_ConnectEnd);
    const int nSideA = NearestSide(a, m_BeginPoint);
    const int nSideB = NearestSide(b, m_EndPoint);
    if (nSideA == -1 || !a.ContainsPoint(m_BeginPoint))
        return AddOneObstacleGrid(m_ConnectEnd, m_EndPoint, m_BeginPoint, FALSE);
    if (nSideB == -1 || !b.ContainsPoint(m_EndPoint))
        return AddOneObstacleGrid(m_ConnectBegin, m_BeginPoint, m_EndPoint, TRUE);
    const double dMargin = RouteMargin(*this);
    const double dTolerance = kRelationUnits * DrawingScaleOf(*this);
    CDRect u(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
             std::max(a.bottom, b.bottom));
    u = Inflated(u, dMargin);
    AddHorizontalLine(u.top, u.left, u.right);
    AddHorizontalLine(u.bottom, u.left, u.right);
    AddVerticalLine(u.left, u.top, u.bottom);
    AddVerticalLine(u.right, u.top, u.bottom);

    const int nX = a.left > b.right + dTolerance ? 1 : (a.right < b.left - dTolerance ? 2 : 0);
    const int nY = a.top > b.bottom + dTolerance ? 1 : (a.bottom < b.top - dTolerance ? 2 : 0);
    if (nY != 0)
        AddHorizontalLine(nY == 1 ? (b.bottom + a.top) / 2 : (a.bottom + b.top) / 2, u.left, u.right);
    if (nX != 0)
        AddVerticalLine(nX == 1 ? (b.right + a.left) / 2 : (a.right + b.left) / 2, u.top, u.bottom);
    auto differs = [dTolerance](double v, double s1, double s2) {
        return std::fabs(v - s1) > dTolerance && std::fabs(v - s2) > dTolerance;
    };
    for (const CDRect& r : {a, b}) {
        const CDRect grown = Inflated(r, dMargin);
        if (nX == 0)
            for (const double x : {grown.left, grown.right})
                if (differs(x, u.left, u.right))
                    AddVerticalLine(x, u.top, u.bottom);
        if (nY == 0)
            for (const double y : {grown.top, grown.bottom})
                if (differs(y, u.top, u.bottom))
                    AddHorizontalLine(y, u.left, u.right);
    }
    AddTwoObstacleStub(a, nSideA, m_BeginPoint, u, dTolerance);
    AddTwoObstacleStub(b, nSideB, m_EndPoint, u, dTolerance);
    NormalizeLines();
    CutLines(a, &b);
    AddEndNodes(-1, nSideB);
    AddCrossings();
    return 2;
}

// ---- the search ----

int CSmartConnector::PrepareRouting()
{
    const CTransform parent;
    ParentToLocal(m_BeginPoint, parent, CDPoint(BeginX.GetValue(), BeginY.GetValue()));
    ParentToLocal(m_EndPoint, parent, CDPoint(EndX.GetValue(), EndY.GetValue()));
    if (m_ConnectBegin == nullptr && m_ConnectEnd == nullptr) {
        AddFreeGrid();
        return 0;
    }
    if (m_ConnectBegin == m_ConnectEnd)
        return AddOneObstacleGrid(m_ConnectBegin, m_BeginPoint, m_EndPoint, TRUE);
    if (m_ConnectBegin != nullptr && m_ConnectEnd != nullptr)
        return AddTwoObstacleGrid();
    if (m_ConnectBegin != nullptr)
        return AddOneObstacleGrid(m_ConnectBegin, m_BeginPoint, m_EndPoint, TRUE);
    return AddOneObstacleGrid(m_ConnectEnd, m_EndPoint, m_BeginPoint, FALSE);
}

CDRect CSmartConnector::GetObstacleRect(CPaint* pTarget) const
{
    if (pTarget->IsConnector()) {
        // Glued onto another route: the segment the end lies on.
        const CDPoint glued = pTarget == m_ConnectBegin ? m_BeginPoint : m_EndPoint;
        const CDPoint onTarget = pTarget->PageToLocal(LocalToPage(glued));
        const CGeometry* pSection = pTarget->GetSection(0);
        const int nRows = pSection != nullptr ? pSection->GetRowCount() : 0;
        for (int i = 1; i < nRows; i++) {
            const CGeometryRow* pA = pSection->GetRow(i - 1);
            const CGeometryRow* pB = pSection->GetRow(i);
            const CDPoint a(pA->X.GetValue(), pA->Y.GetValue());
            const CDPoint b(pB->X.GetValue(), pB->Y.GetValue());
            if (a == b || !pTarget->HitSegment(onTarget, a, b))
                continue;
            const CDPoint p = PageToLocal(pTarget->LocalToPage(a));
            const CDPoint q = PageToLocal(pTarget->LocalToPage(b));
            return CDRect(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
        }
    }
    const CTransformCells& t = *pTarget->GetTransformCells();
    const double w = t.Width.GetValue();
    const double h = t.Height.GetValue();
    const CDPoint corners[4] = {CDPoint(0, 0), CDPoint(w, h), CDPoint(0, h), CDPoint(w, 0)};
    CDPoint lo;
    CDPoint hi;
    for (int i = 0; i < 4; i++) {
        const CDPoint p = PageToLocal(pTarget->LocalToPage(corners[i]));
        if (i == 0) {
            lo = p;
            hi = p;
        } else {
            WidenToPoint(lo, hi, p);
        }
    }
    return CDRect(lo.x, lo.y, hi.x, hi.y);
}

void CSmartConnector::SearchRoute(const CDRect* pA, const CDRect* pB)
{
    for (int nLevel = 0; nLevel < kMaxRouteSegments; nLevel++) {
        for (CRouteNode& node : m_Nodes)
            if (node.nLevel == nLevel)
                ExpandNode(&node, pA, pB);
        if (m_Nodes.size() > 1 && m_Nodes[1].nLevel != -1)
            break;
    }
}

void CSmartConnector::ExpandNode(CRouteNode* pNode, const CDRect* pA, const CDRect* pB)
{
    if (pNode->nLevel == kMaxRouteSegments)
        return;
    for (CRouteNode& to : m_Nodes) {
        if (to.point.x == pNode->point.x)
            TryStep(*this, pNode, to, TRUE, pA, pB);
        if (to.point.y == pNode->point.y)
            TryStep(*this, pNode, to, FALSE, pA, pB);
    }
}

void CSmartConnector::BuildPath()
{
    m_Path.clear();
    if (m_Nodes.size() < 2)
        return;
    for (CRouteNode* pNode = &m_Nodes[1]; pNode != nullptr; pNode = pNode->pPrevious)
        m_Path.push_back(pNode);
    std::reverse(m_Path.begin(), m_Path.end());
}

void CSmartConnector::Reroute()
{
    if (!m_AutoRoute)
        return;
    ClearRouting();
    const int nCase = PrepareRouting();
    CDRect a;
    CDRect b;
    if (m_ConnectBegin != nullptr)
        a = GetObstacleRect(m_ConnectBegin);
    if (m_ConnectEnd != nullptr)
        b = GetObstacleRect(m_ConnectEnd);
    switch (nCase) {
    case -1:
        SearchRoute(&b, nullptr);
        break;
    case 1:
        SearchRoute(&a, nullptr);
        break;
    case 2:
        SearchRoute(&a, &b);
        break;
    default:
        SearchRoute(nullptr, nullptr);
        break;
    }
    BuildPath();
    if (m_Path.size() <= 1) {
        // No route within five segments: the same grid without obstacles.
        ClearRouting();
        PrepareRouting();
        SearchRoute(nullptr, nullptr);
        BuildPath();
    }
    ApplyRouteHandles();
}

// ---- the user's handle positions and the rows ----

void CSmartConnector::RecordRouteHandleStates(int nStates)
{
    if (!IsUndoRecording())
        return;
    m_Context->GetDrawing()->AddUndoRecord(UNDO_KIND_ROUTE_STYLE, this, nStates, nullptr);
}

void CSmartConnector::ResetRouteHandleStates()
{
    if (GetInteraction() != -1)
        return;
    // Unlike a record for every reroute, states already forgotten record
    // nothing: a transaction moving many shapes stays small.
    const int nStates = GetRouteHandleStates();
    if (nStates == 0)
        return;
    RecordRouteHandleStates(nStates);
    for (CUndoPointData& handle : m_RouteHandles)
        handle.m_nSection = 0;
}

void CSmartConnector::ApplyRouteHandles()
{
    const size_t nNodes = m_Path.size();
    if (nNodes < 3) {
        ResetRouteHandleStates();
        return;
    }
    // The glued shapes as the search saw them and grown by the drawing
    // scale. A moved segment must clear both: a segment from an end on a
    // side back through its shape ends inside the grown box, where the
    // crossing rule alone would let it pass.
    const double dScale = DrawingScaleOf(*this);
    CDRect shapes[2];
    CDRect grown[2];
    const CDRect* pShapes[2] = {nullptr, nullptr};
    const CDRect* pGrown[2] = {nullptr, nullptr};
    for (int nEnd = 0; nEnd < 2; nEnd++) {
        CPaint* pTarget = nEnd == 0 ? m_ConnectBegin : m_ConnectEnd;
        if (pTarget == nullptr)
            continue;
        shapes[nEnd] = GetObstacleRect(pTarget);
        grown[nEnd] = Inflated(shapes[nEnd], dScale);
        pShapes[nEnd] = &shapes[nEnd];
        pGrown[nEnd] = &grown[nEnd];
    }
    auto isClear = [&](const CRouteNode* pFrom, const CRouteNode* pTo) {
        const BOOL bVertical = pFrom->point.x == pTo->point.x;
        return IsStepClear(pFrom, pTo, bVertical, pGrown[0], pGrown[1])
            && IsStepClear(pFrom, pTo, bVertical, pShapes[0], pShapes[1]);
    };
    const int nBefore = GetRouteHandleStates();
    bool bDropped = false;
    for (int i = 2; i >= 0; i--) {
        CUndoPointData& handle = m_RouteHandles[i];
        if (handle.m_nSection == 0)
            continue;
        // The segment that WriteRoute puts into rows last - 1 - i and
        // last - 2 - i. Only a segment between two inner nodes moves: a
        // handle never takes an end off its point.
        if (nNodes < static_cast<size_t>(i) + 4) {
            ResetRouteHandleStates();
            return;
        }
        const size_t j = nNodes - 3 - static_cast<size_t>(i);
        CRouteNode* pFirst = m_Path[j];
        CRouteNode* pSecond = m_Path[j + 1];
        const BOOL bVertical = pFirst->point.x == pSecond->point.x;
        if (handle.m_nSection != (bVertical ? 1 : 2)) {
            ResetRouteHandleStates();
            return;
        }
        CDPoint user;
        ParentToLocal(user, CTransform(), handle.m_Offset);
        const CDPoint oldFirst = pFirst->point;
        const CDPoint oldSecond = pSecond->point;
        if (bVertical) {
            pFirst->point.x = user.x;
            pSecond->point.x = user.x;
        } else {
            pFirst->point.y = user.y;
            pSecond->point.y = user.y;
        }
        if (isClear(pFirst, pSecond) && isClear(m_Path[j - 1], pFirst) && isClear(pSecond, m_Path[j + 2]))
            continue;
        pFirst->point = oldFirst;
        pSecond->point = oldSecond;
        if (GetInteraction() == -1) {
            handle.m_nSection = 0;
            bDropped = true;
        }
    }
    // The record holds every state as it was, so that its undo also gives
    // back the handles that stood.
    if (bDropped)
        RecordRouteHandleStates(nBefore);
}

void CSmartConnector::WriteRoute()
{
    if (!m_AutoRoute)
        return;
    CGeometry* pSection = GetSection(0);
    const int nRows = pSection != nullptr ? pSection->GetRowCount() : 0;
    if (nRows < 2)
        return;
    const int nLast = nRows - 1;
    const int nInner = std::clamp(static_cast<int>(m_Path.size()) - 2, 0, nRows - 2);
    auto put = [pSection](int nRow, const CDPoint& p) {
        CGeometryRow* pRow = pSection->GetRow(nRow);
        pRow->X.SetValue(p.x);
        pRow->Y.SetValue(p.y);
    };
    // The spare segments collapse at the begin.
    for (int nRow = 0; nRow < nRows - nInner - 1; nRow++)
        put(nRow, m_BeginPoint);
    for (int k = 0; k < nInner; k++)
        put(nRows - nInner - 1 + k, m_Path[static_cast<size_t>(k) + 1]->point);
    put(nLast, m_EndPoint);
    m_SegmentCount = static_cast<BYTE>(nInner + 1);
    for (int nRow = 0; nRow < nRows; nRow++) {
        CGeometryRow* pRow = pSection->GetRow(nRow);
        SetCellFromCell(&pRow->X, &m_Xform.Width);
        SetCellFromCell(&pRow->Y, &m_Xform.Height);
    }
    QueueRowsRecalc();
    PlaceHandlesOnRoute(nInner);
}

// Handle i sits on the segment of rows last - 1 - i and last - 2 - i and is
// enabled for the middle segments of the route (nInner inner nodes). Every
// handle is placed as the preparation of a read connector places it, so
// that a saved route reads back with its handles where they were.
void CSmartConnector::PlaceHandlesOnRoute(int nInner)
{
    if (m_Controls.size() < 3 || GetSection(0) == nullptr)
        return;
    PutHandlesAtMiddles();
    for (int i = 0; i < 3; i++)
        m_Controls[static_cast<size_t>(i)]->m_bActive = i < nInner - 1 ? 1 : 0;
}

void CSmartConnector::Clear()
{
    ClearRouting();
    CShape::Clear();
}
