// The connector's routing: the side an end leaves by, the route of free
// ends, of one glued end on each side and of two glued ends beside, above
// and diagonal to each other, the fallbacks, and the user's route handles.
// Every routed fixture is held to the routing's law: a route of at most five
// axis-parallel segments from end to end that never crosses a glued shape or
// runs along one of its edges and, with both ends glued, never runs closer
// than the margin alongside a shape outside both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/UndoKinds.h"
#include "tests/engine/shapes/ConnectorFixture.h"
#include "tests/engine/shapes/EditDoubles.h"

namespace {

constexpr double kMargin = 50.0;  // at drawing scale 1
constexpr double kNear = 1e-6;

// The side codes: 0 top, 1 left, 2 bottom, 3 right. The fixture's
// connection points 0 to 3 lie on the left, bottom, right and top sides.
constexpr int kSideOfPoint[4] = {1, 2, 3, 0};

CDRect RectOf(const CShape* pBox)
{
    const CDPoint lo = pBox->LocalToPage(CDPoint(0, 0));
    const CTransformCells& t = *pBox->GetTransformCells();
    const CDPoint hi = pBox->LocalToPage(CDPoint(t.Width.GetValue(), t.Height.GetValue()));
    return CDRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y));
}

// The route's vertices with the collapsed spare segments left out.
std::vector<CDPoint> Vertices(const std::vector<CDPoint>& rows)
{
    std::vector<CDPoint> points;
    for (const CDPoint& p : rows)
        if (points.empty() || std::fabs(points.back().x - p.x) > kNear
            || std::fabs(points.back().y - p.y) > kNear)
            points.push_back(p);
    return points;
}

std::string Describe(const std::vector<CDPoint>& points)
{
    std::string text;
    for (const CDPoint& p : points)
        text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return text;
}

// The outward step of a side.
CDPoint Outward(int nSide)
{
    static const CDPoint steps[4] = {CDPoint(0, -1), CDPoint(-1, 0), CDPoint(0, 1), CDPoint(1, 0)};
    return steps[nSide];
}

// The law of every route. obstacles: the glued shapes' boxes (page units);
// bBothGlued adds the margin rule.
void ExpectLaw(const std::vector<CDPoint>& route, const std::vector<CDRect>& obstacles, bool bBothGlued)
{
    SCOPED_TRACE(Describe(route));
    ASSERT_GE(route.size(), 1u);
    EXPECT_LE(route.size(), 6u) << "at most five segments";
    for (size_t i = 1; i < route.size(); i++) {
        const CDPoint& p = route[i - 1];
        const CDPoint& q = route[i];
        const bool bVertical = std::fabs(p.x - q.x) <= kNear;
        const bool bHorizontal = std::fabs(p.y - q.y) <= kNear;
        ASSERT_TRUE(bVertical || bHorizontal) << "segment " << i << " is not axis-parallel";
        // Along the segment (a), across it (c).
        const double c = bVertical ? p.x : p.y;
        const double lo = bVertical ? std::min(p.y, q.y) : std::min(p.x, q.x);
        const double hi = bVertical ? std::max(p.y, q.y) : std::max(p.x, q.x);
        for (const CDRect& r : obstacles) {
            const double near = bVertical ? r.left : r.top;
            const double far = bVertical ? r.right : r.bottom;
            const double low = bVertical ? r.top : r.left;
            const double high = bVertical ? r.bottom : r.right;
            const bool bWithin = c > near + 0.5 && c < far - 0.5;
            EXPECT_FALSE(bWithin && lo <= low && hi >= high) << "segment " << i << " crosses a shape";
            const bool bOnEdge = std::fabs(c - near) <= 0.5 || std::fabs(c - far) <= 0.5;
            EXPECT_FALSE(bOnEdge && hi > low && lo < high) << "segment " << i << " runs along an edge";
        }
        if (!bBothGlued || obstacles.size() < 2)
            continue;
        const CDRect& a = obstacles[0];
        const CDRect& b = obstacles[1];
        const double dOuterLow = bVertical ? std::min(a.left, b.left) : std::min(a.top, b.top);
        const double dOuterHigh = bVertical ? std::max(a.right, b.right) : std::max(a.bottom, b.bottom);
        for (const CDRect& r : obstacles) {
            const double low = bVertical ? r.top : r.left;
            const double high = bVertical ? r.bottom : r.right;
            if (hi < low - 0.5 || lo > high + 0.5)
                continue;
            if (c <= dOuterLow) {
                EXPECT_GE((bVertical ? r.left : r.top) - c, kMargin - kNear)
                    << "segment " << i << " too near";
            }
            if (c >= dOuterHigh) {
                EXPECT_GE(c - (bVertical ? r.right : r.bottom), kMargin - kNear)
                    << "segment " << i << " too near";
            }
        }
    }
}

// The route leaves the glued end (first: the begin) outwards through side
// nSide of its shape.
void ExpectLeaves(const std::vector<CDPoint>& route, bool bFirst, int nSide)
{
    ASSERT_GE(route.size(), 2u);
    const CDPoint& p = bFirst ? route[0] : route.back();
    const CDPoint& q = bFirst ? route[1] : route[route.size() - 2];
    const CDPoint step = Outward(nSide);
    EXPECT_GT((q.x - p.x) * step.x + (q.y - p.y) * step.y, 0.0)
        << (bFirst ? "begin" : "end") << " does not leave through side " << nSide << ": " << Describe(route);
}

class SmartConnectorRoute : public ConnectorFixture {
protected:
    // A connector from begin to end, idle (no longer being drawn).
    CTestConnector* Connector(const CDPoint& begin, const CDPoint& end)
    {
        CTestConnector* pConnector = AddConnector(begin, end);
        pConnector->SetState(-1);
        FollowSize(*pConnector);
        return pConnector;
    }
    // The local pin at the middle of the present box, as the routed
    // formulas keep it (the test page's preparation at a zero size leaves
    // it at the begin).
    static void FollowSize(CSmartConnector& connector)
    {
        CTransformCells& cells = *connector.GetTransformCells();
        cells.LocPinX.SetRelative(&cells.Width, 0.5);
        cells.LocPinY.SetRelative(&cells.Height, 0.5);
        cells.LocPinX.Recalculate();
        cells.LocPinY.Recalculate();
        connector.UpdateLocPinCache();
    }
    // Routes as the recalculation does (the local pin first) and answers
    // the route's vertices on the page.
    static std::vector<CDPoint> Route(CTestConnector& connector)
    {
        FollowSize(connector);
        connector.Reroute();
        connector.WriteRoute();
        return Vertices(RoutePage(connector));
    }
    CTestConnector* GluedConnector(CShape* pBegin, int nBegin, CShape* pEnd, int nEnd)
    {
        CTestConnector* pConnector = Connector(CDPoint(5000, 5000), CDPoint(5000, 5000));
        Glue(pConnector, 0, pBegin, nBegin);
        Glue(pConnector, 1, pEnd, nEnd);
        return pConnector;
    }
};

TEST_F(SmartConnectorRoute, NearestSide)
{
    struct Case {
        const char* id;
        CDRect rect;
        CDPoint point;
        int nSide;
    };
    const CDRect r(0, 0, 100, 50);
    const Case cases[] = {
        {"left of the middle", r, CDPoint(10, 25), 1},
        {"on the top", r, CDPoint(50, 0), 0},
        {"near the bottom", r, CDPoint(50, 45), 2},
        {"near the right", r, CDPoint(95, 25), 3},
        {"top and left tie", r, CDPoint(0, 0), 0},
        {"bottom and right tie", r, CDPoint(100, 50), 2},
        {"the centre", r, CDPoint(50, 25), -1},
        {"zero height", CDRect(0, 10, 100, 10), CDPoint(90, 10), 0},
        {"zero width", CDRect(10, 0, 10, 100), CDPoint(10, 90), 1},
        {"outside beyond the top", r, CDPoint(50, -30), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CSmartConnector::NearestSide(c.rect, c.point), c.nSide);
    }
}

TEST_F(SmartConnectorRoute, FreeEndsMakeAZAlongTheLongerExtent)
{
    struct Case {
        const char* id;
        CDPoint end;
        std::vector<CDPoint> route;
    };
    const CDPoint b(1000, 1000);
    const Case cases[] = {
        {"wider than tall",
         CDPoint(2000, 1200),
         {CDPoint(1000, 1000), CDPoint(1000, 1100), CDPoint(2000, 1100), CDPoint(2000, 1200)}},
        {"taller than wide",
         CDPoint(1200, 2000),
         {CDPoint(1000, 1000), CDPoint(1100, 1000), CDPoint(1100, 2000), CDPoint(1200, 2000)}},
        {"up and left",
         CDPoint(0, 800),
         {CDPoint(1000, 1000), CDPoint(1000, 900), CDPoint(0, 900), CDPoint(0, 800)}},
        {"one line", CDPoint(2000, 1000), {CDPoint(1000, 1000), CDPoint(2000, 1000)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestConnector& connector = *Connector(b, c.end);
        const std::vector<CDPoint> route = Route(connector);
        ASSERT_EQ(route.size(), c.route.size()) << Describe(route);
        for (size_t i = 0; i < route.size(); i++) {
            EXPECT_NEAR(route[i].x, c.route[i].x, kNear);
            EXPECT_NEAR(route[i].y, c.route[i].y, kNear);
        }
        EXPECT_EQ(connector.GetSegmentCount(), c.route.size() - 1);
    }
}

TEST_F(SmartConnectorRoute, EndsAtOnePointMakeZeroLengthSegments)
{
    CTestConnector& connector = *Connector(CDPoint(1500, 1500), CDPoint(1500, 1500));
    connector.Reroute();
    connector.WriteRoute();
    for (const CDPoint& p : RoutePage(connector)) {
        EXPECT_NEAR(p.x, 1500, kNear);
        EXPECT_NEAR(p.y, 1500, kNear);
    }
    for (const auto& pControl : connector.GetControls())
        EXPECT_EQ(pControl->m_bActive, 0);
}

// One end glued to each side of a box, the other free in each direction
// around it; the glued end first, then last.
TEST_F(SmartConnectorRoute, OneGluedEndLeavesThroughItsSide)
{
    CShape* pBox = AddBox(200, 100, CDPoint(3000, 3000));
    const CDRect box = RectOf(pBox);
    const CDPoint frees[] = {CDPoint(3600, 3400), CDPoint(2400, 2600), CDPoint(3000, 2500),
                             CDPoint(3600, 3000), CDPoint(2950, 3300), CDPoint(2300, 3020)};
    for (int nGlued = 0; nGlued < 2; nGlued++) {
        for (int nPoint = 0; nPoint < 4; nPoint++) {
            for (const CDPoint& free : frees) {
                SCOPED_TRACE("end " + std::to_string(nGlued) + " on point " + std::to_string(nPoint)
                             + ", free at " + Describe({free}));
                CTestConnector& connector = *Connector(free, free);
                Glue(&connector, nGlued, pBox, nPoint);
                const std::vector<CDPoint> route = Route(connector);
                ExpectLaw(route, {box}, false);
                ExpectLeaves(route, nGlued == 0, kSideOfPoint[nPoint]);
                const CDPoint& freeEnd = nGlued == 0 ? route.back() : route.front();
                EXPECT_NEAR(freeEnd.x, free.x, kNear);
                EXPECT_NEAR(freeEnd.y, free.y, kNear);
            }
        }
    }
}

// A free end inside the glued shape: the route stays inside it.
TEST_F(SmartConnectorRoute, AFreeEndInsideTheGluedShapeIsReachedInside)
{
    CShape* pBox = AddBox(200, 100, CDPoint(3000, 3000));
    const CDRect box = RectOf(pBox);
    for (int nPoint = 0; nPoint < 4; nPoint++) {
        SCOPED_TRACE("point " + std::to_string(nPoint));
        CTestConnector& connector = *Connector(CDPoint(3020, 3010), CDPoint(3020, 3010));
        Glue(&connector, 0, pBox, nPoint);
        const std::vector<CDPoint> route = Route(connector);
        ExpectLaw(route, {box}, false);
        EXPECT_LE(route.size(), 3u) << Describe(route);
        for (const CDPoint& p : route)
            EXPECT_TRUE(box.ContainsPoint(p)) << Describe(route);
    }
}

// Two boxes beside, above and diagonal to each other, the ends on every
// pair of sides. Each pair has a part of the page to itself, so that no
// end finds another pair's connection point.
TEST_F(SmartConnectorRoute, TwoGluedEndsKeepClearOfBothShapes)
{
    struct Case {
        const char* id;
        CDPoint offset;  // of the second box's pin from the first's
    };
    const Case cases[] = {
        {"beside", CDPoint(600, 0)},
        {"beside, lower", CDPoint(600, 80)},
        {"beside, near", CDPoint(230, -30)},
        {"above", CDPoint(0, -500)},
        {"above, to the left", CDPoint(-80, -500)},
        {"above, near", CDPoint(40, -110)},
        {"diagonal", CDPoint(600, -500)},
        {"diagonal, below left", CDPoint(-600, 500)},
    };
    CDPoint pin(3000, 3000);
    for (const Case& c : cases) {
        pin.y += 2000;
        CShape* pA = AddBox(200, 100, pin);
        CShape* pB = AddBox(160, 80, pin + c.offset);
        const std::vector<CDRect> obstacles = {RectOf(pA), RectOf(pB)};
        for (int nBegin = 0; nBegin < 4; nBegin++) {
            for (int nEnd = 0; nEnd < 4; nEnd++) {
                SCOPED_TRACE(std::string(c.id) + ", points " + std::to_string(nBegin) + " to "
                             + std::to_string(nEnd));
                CTestConnector& connector = *GluedConnector(pA, nBegin, pB, nEnd);
                ASSERT_EQ(connector.GetConnectEnd(), pB);
                const std::vector<CDPoint> route = Route(connector);
                ExpectLaw(route, obstacles, true);
                ExpectLeaves(route, true, kSideOfPoint[nBegin]);
                ExpectLeaves(route, false, kSideOfPoint[nEnd]);
            }
        }
    }
}

TEST_F(SmartConnectorRoute, BesideFacingSidesJoinAcrossTheGap)
{
    CShape* pA = AddBox(200, 100, CDPoint(3000, 3000));
    CShape* pB = AddBox(200, 100, CDPoint(3600, 3000));
    EXPECT_EQ(Describe(Route(*GluedConnector(pA, 2, pB, 0))),
              Describe({CDPoint(3100, 3000), CDPoint(3500, 3000)}));
    CShape* pLower = AddBox(200, 100, CDPoint(3600, 3040));
    EXPECT_EQ(Describe(Route(*GluedConnector(pA, 2, pLower, 0))),
              Describe({CDPoint(3100, 3000), CDPoint(3300, 3000), CDPoint(3300, 3040), CDPoint(3500, 3040)}));
}

TEST_F(SmartConnectorRoute, BothEndsOnOneShape)
{
    CShape* pBox = AddBox(200, 100, CDPoint(3000, 3000));
    for (int nBegin = 0; nBegin < 4; nBegin++) {
        for (int nEnd = 0; nEnd < 4; nEnd++) {
            SCOPED_TRACE("points " + std::to_string(nBegin) + " to " + std::to_string(nEnd));
            const std::vector<CDPoint> route = Route(*GluedConnector(pBox, nBegin, pBox, nEnd));
            ExpectLaw(route, {RectOf(pBox)}, false);
            EXPECT_NEAR(route.front().x,
                        pBox->LocalToPage(CDPoint(0, 0)).x
                            + (nBegin == 2       ? 200
                                   : nBegin == 0 ? 0
                                                 : 100),
                        kNear);
        }
    }
}

// A connection point inside the box: the route leaves through the side
// nearest to it, whichever way the other end lies.
TEST_F(SmartConnectorRoute, AGluedEndInsideABoxLeavesThroughTheNearestSide)
{
    struct Case {
        const char* id;
        CDPoint local;
        int nSide;
    };
    const Case cases[] = {
        {"near the top", CDPoint(100, 20), 0},
        {"near the left", CDPoint(30, 60), 1},
        {"near the bottom", CDPoint(120, 90), 2},
        {"near the right", CDPoint(170, 45), 3},
    };
    CShape* pBox = AddBox(200, 100, CDPoint(3000, 3000));
    CShape* pOther = AddBox(100, 60, CDPoint(3500, 3400));
    const CDPoint frees[] = {CDPoint(3000, 3500), CDPoint(3000, 2500), CDPoint(2400, 3000),
                             CDPoint(3600, 3000)};
    for (const Case& c : cases) {
        pBox->AddConnectionPoint(pBox->LocalToPage(c.local));
        const int nPoint = static_cast<int>(pBox->GetConnections().size()) - 1;
        for (const CDPoint& free : frees) {
            SCOPED_TRACE(std::string(c.id) + ", free at " + Describe({free}));
            CTestConnector& connector = *Connector(free, free);
            Glue(&connector, 0, pBox, nPoint);
            const std::vector<CDPoint> route = Route(connector);
            ExpectLaw(route, {RectOf(pBox)}, false);
            ExpectLeaves(route, true, c.nSide);
        }
        SCOPED_TRACE(std::string(c.id) + ", to another box");
        const std::vector<CDPoint> route = Route(*GluedConnector(pBox, nPoint, pOther, 3));
        ExpectLaw(route, {RectOf(pBox), RectOf(pOther)}, true);
        ExpectLeaves(route, true, c.nSide);
    }
}

// An end glued to another routed connector goes around the segment it lies
// on, not around that connector's whole box.
TEST_F(SmartConnectorRoute, AnEndOnAnotherRouteHasThatSegmentForObstacle)
{
    CTestConnector& other = *Connector(CDPoint(1000, 1000), CDPoint(2000, 1200));
    ASSERT_EQ(Describe(Route(other)),
              Describe({CDPoint(1000, 1000), CDPoint(1000, 1100), CDPoint(2000, 1100), CDPoint(2000, 1200)}));
    struct Case {
        const char* id;
        CDPoint end;
        CDPoint lo;  // the obstacle's corners on the page
        CDPoint hi;
    };
    const Case cases[] = {
        {"on the middle segment", CDPoint(1500, 1100), CDPoint(1000, 1100), CDPoint(2000, 1100)},
        {"on the last segment", CDPoint(2000, 1150), CDPoint(2000, 1100), CDPoint(2000, 1200)},
        {"on no segment", CDPoint(1500, 1150), CDPoint(1000, 1000), CDPoint(2000, 1200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestConnector& connector = *Connector(CDPoint(1500, 600), c.end);
        connector.Glue(1, &other, -1);
        connector.ClearRouting();
        connector.PrepareRouting();
        const CDRect r = connector.GetObstacleRect(&other);
        const CDPoint lo = connector.LocalToPage(CDPoint(r.left, r.top));
        const CDPoint hi = connector.LocalToPage(CDPoint(r.right, r.bottom));
        EXPECT_NEAR(lo.x, c.lo.x, kNear);
        EXPECT_NEAR(lo.y, c.lo.y, kNear);
        EXPECT_NEAR(hi.x, c.hi.x, kNear);
        EXPECT_NEAR(hi.y, c.hi.y, kNear);
    }
}

// Overlapping shapes leave no route within five segments that keeps clear
// of both: the connector is routed as if nothing were in the way.
TEST_F(SmartConnectorRoute, NoClearRouteFallsBackToARouteWithoutObstacles)
{
    struct Case {
        const char* id;
        int nBegin;
        int nEnd;
        std::vector<CDPoint> route;  // offsets from the first box's pin
    };
    const Case cases[] = {
        {"along the other's top", 2, 3, {CDPoint(100, 0), CDPoint(120, 0)}},
        {"around both",
         2,
         0,
         {CDPoint(100, 0), CDPoint(250, 0), CDPoint(250, -50), CDPoint(-150, -50), CDPoint(-150, 40),
          CDPoint(40, 40)}},
    };
    CDPoint pin(3000, 3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pin.y += 2000;
        CShape* pA = AddBox(200, 100, pin);
        CShape* pB = AddBox(160, 80, pin + CDPoint(120, 40));
        CTestConnector& connector = *GluedConnector(pA, c.nBegin, pB, c.nEnd);
        // The search around the shapes does not reach the end.
        connector.ClearRouting();
        ASSERT_EQ(connector.PrepareRouting(), 2);
        const CDRect a = connector.GetObstacleRect(pA);
        const CDRect b = connector.GetObstacleRect(pB);
        connector.SearchRoute(&a, &b);
        EXPECT_EQ(connector.GetNodes()[1].nLevel, -1);

        const std::vector<CDPoint> route = Route(connector);
        ASSERT_EQ(route.size(), c.route.size()) << Describe(route);
        for (size_t i = 0; i < route.size(); i++) {
            EXPECT_NEAR(route[i].x, pin.x + c.route[i].x, kNear);
            EXPECT_NEAR(route[i].y, pin.y + c.route[i].y, kNear);
        }
    }
}

// The user's position of a route handle (a pushed middle segment) stands
// while the route keeps clear; one that would take the route through a
// glued shape is dropped, recorded with the states as they were.
class SmartConnectorRouteHandles : public SmartConnectorRoute {
protected:
    SmartConnectorRouteHandles() { m_Context.SetDocument(&m_Recording); }
    ~SmartConnectorRouteHandles() override { m_Context.SetDocument(&m_Page.m_Drawing); }

    static void SetHandle(CTestConnector& connector, int i, int nState, const CDPoint& parentPoint)
    {
        connector.GetRouteHandle(i).m_nSection = nState;
        connector.GetRouteHandle(i).m_Offset = parentPoint;
    }
    // The values of the records of kind 46, in order.
    std::vector<int> StateRecords() const
    {
        std::vector<int> values;
        for (size_t i = 0; i < m_Recording.m_Kinds.size(); i++)
            if (m_Recording.m_Kinds[i] == UNDO_KIND_ROUTE_STYLE)
                values.push_back(m_Recording.m_Values[i]);
        return values;
    }

    CRecordingDrawing m_Recording;
};

TEST_F(SmartConnectorRouteHandles, APushedSegmentStandsWhileClear)
{
    struct Case {
        const char* id;
        CDPoint end;
        int nState;
        CDPoint user;
        std::vector<CDPoint> route;
    };
    const Case cases[] = {
        {"horizontal middle moved down",
         CDPoint(2000, 1200),
         2,
         CDPoint(1400, 1150),
         {CDPoint(1000, 1000), CDPoint(1000, 1150), CDPoint(2000, 1150), CDPoint(2000, 1200)}},
        {"vertical middle moved right",
         CDPoint(1200, 2000),
         1,
         CDPoint(1180, 1600),
         {CDPoint(1000, 1000), CDPoint(1180, 1000), CDPoint(1180, 2000), CDPoint(1200, 2000)}},
        {"moved beyond the end",
         CDPoint(1200, 2000),
         1,
         CDPoint(1500, 0),
         {CDPoint(1000, 1000), CDPoint(1500, 1000), CDPoint(1500, 2000), CDPoint(1200, 2000)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestConnector& connector = *Connector(CDPoint(1000, 1000), c.end);
        SetHandle(connector, 0, c.nState, c.user);
        for (int nTimes = 0; nTimes < 2; nTimes++) {
            const std::vector<CDPoint> route = Route(connector);
            ASSERT_EQ(route.size(), c.route.size()) << Describe(route);
            for (size_t i = 0; i < route.size(); i++) {
                EXPECT_NEAR(route[i].x, c.route[i].x, kNear);
                EXPECT_NEAR(route[i].y, c.route[i].y, kNear);
            }
            EXPECT_EQ(connector.GetRouteHandleStates(), c.nState * 100);
        }
    }
    EXPECT_TRUE(StateRecords().empty());
}

TEST_F(SmartConnectorRouteHandles, APositionThroughAShapeIsDroppedWithUndo)
{
    // Begin on the right side of A, end on the left side of B, lower: the
    // middle segment is vertical in the gap.
    CShape* pA = AddBox(200, 100, CDPoint(3000, 3000));
    CShape* pB = AddBox(200, 100, CDPoint(3600, 3040));
    CTestConnector& connector = *GluedConnector(pA, 2, pB, 0);
    ASSERT_EQ(Describe(Route(connector)),
              Describe({CDPoint(3100, 3000), CDPoint(3300, 3000), CDPoint(3300, 3040), CDPoint(3500, 3040)}));
    m_Recording.m_Kinds.clear();
    m_Recording.m_Values.clear();

    // Pushed left behind A: the route would run from the begin back
    // through A.
    SetHandle(connector, 0, 1, CDPoint(2800, 3020));
    EXPECT_EQ(Describe(Route(connector)),
              Describe({CDPoint(3100, 3000), CDPoint(3300, 3000), CDPoint(3300, 3040), CDPoint(3500, 3040)}));
    EXPECT_EQ(connector.GetRouteHandleStates(), 0);
    EXPECT_EQ(StateRecords(), std::vector<int>{100});

    // While the user drags, the position is not taken and not dropped.
    SetHandle(connector, 0, 1, CDPoint(2800, 3020));
    connector.SetState(9);
    Route(connector);
    EXPECT_EQ(connector.GetRouteHandleStates(), 100);
    connector.SetState(-1);

    // A position in the gap stands.
    SetHandle(connector, 0, 1, CDPoint(3250, 3020));
    EXPECT_EQ(Describe(Route(connector)),
              Describe({CDPoint(3100, 3000), CDPoint(3250, 3000), CDPoint(3250, 3040), CDPoint(3500, 3040)}));
    EXPECT_EQ(connector.GetRouteHandleStates(), 100);
    EXPECT_EQ(StateRecords(), std::vector<int>{100});
}

TEST_F(SmartConnectorRouteHandles, StatesTheRouteCannotHoldAreForgotten)
{
    struct Case {
        const char* id;
        CDPoint end;
        int nHandle;
        int nState;
    };
    const Case cases[] = {
        {"a vertical position on a horizontal segment", CDPoint(2000, 1200), 0, 1},
        {"a handle past the middle segments", CDPoint(2000, 1200), 1, 2},
        {"a route of one segment", CDPoint(2000, 1000), 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Recording.m_Kinds.clear();
        m_Recording.m_Values.clear();
        CTestConnector& connector = *Connector(CDPoint(1000, 1000), c.end);
        SetHandle(connector, c.nHandle, c.nState, CDPoint(1500, 1100));
        const int nStates = connector.GetRouteHandleStates();
        Route(connector);
        EXPECT_EQ(connector.GetRouteHandleStates(), 0);
        EXPECT_EQ(StateRecords(), std::vector<int>{nStates});
        // Nothing more to forget: no further record.
        Route(connector);
        EXPECT_EQ(StateRecords(), std::vector<int>{nStates});
    }
}

// WriteRoute: the spare segments collapse at the begin, the handles sit on
// the middles of the segments of rows last - 1 - i and last - 2 - i, the
// middle ones enabled, each free along the axis across its segment.
TEST_F(SmartConnectorRoute, WriteRoutePlacesRowsAndHandles)
{
    CShape* pA = AddBox(200, 100, CDPoint(3000, 3000));
    CShape* pB = AddBox(200, 100, CDPoint(3600, 3040));
    // Left side of A to the left side of B: five segments.
    CTestConnector& connector = *GluedConnector(pA, 0, pB, 0);
    connector.Reroute();
    connector.WriteRoute();
    const std::vector<CDPoint> rows = RoutePage(connector);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(Vertices(rows).size(), 6u) << Describe(rows);
    EXPECT_EQ(connector.GetSegmentCount(), 5);
    const auto& controls = connector.GetControls();
    ASSERT_EQ(controls.size(), 3u);
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE("handle " + std::to_string(i));
        const CShapeControl& control = *controls[static_cast<size_t>(i)];
        const CDPoint& p = rows[static_cast<size_t>(4 - i)];
        const CDPoint& q = rows[static_cast<size_t>(3 - i)];
        const CDPoint at = connector.LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()));
        EXPECT_NEAR(at.x, (p.x + q.x) / 2, kNear);
        EXPECT_NEAR(at.y, (p.y + q.y) / 2, kNear);
        EXPECT_EQ(control.m_bActive, 1);
        EXPECT_EQ(control.XBehaviour.GetValue(), std::fabs(p.x - q.x) > kNear ? 1 : 0);
        EXPECT_EQ(control.YBehaviour.GetValue(), std::fabs(p.y - q.y) > kNear ? 1 : 0);
        EXPECT_TRUE(control.X.IsRelative());
        EXPECT_TRUE(control.Y.IsRelative());
    }

    // Three segments: rows 1 and 2 at the begin, handle 0 alone enabled.
    CTestConnector& shorter = *GluedConnector(pA, 2, pB, 0);
    shorter.Reroute();
    shorter.WriteRoute();
    const std::vector<CDPoint> collapsed = RoutePage(shorter);
    for (size_t r = 1; r < 3; r++) {
        EXPECT_NEAR(collapsed[r].x, collapsed[0].x, kNear);
        EXPECT_NEAR(collapsed[r].y, collapsed[0].y, kNear);
    }
    EXPECT_EQ(shorter.GetSegmentCount(), 3);
    EXPECT_EQ(shorter.GetControls()[0]->m_bActive, 1);
    EXPECT_EQ(shorter.GetControls()[1]->m_bActive, 0);
    EXPECT_EQ(shorter.GetControls()[2]->m_bActive, 0);
}

// A route's handles as routing leaves them are those the preparation of a
// read connector places again: a saved and reopened route keeps them.
TEST_F(SmartConnectorRoute, RoutingPlacesTheHandlesAsTheReadingDoes)
{
    const auto handleCells = [](const CSmartConnector& connector) {
        std::vector<double> values;
        for (const auto& pControl : connector.GetControls()) {
            const CShapeControl& c = *pControl;
            for (const CCell* pCell : std::initializer_list<const CCell*>{&c.X, &c.Y, &c.XDyn, &c.YDyn,
                                                                          &c.XBehaviour, &c.YBehaviour})
                values.push_back(pCell->GetNumber());
        }
        return values;
    };
    for (const CDPoint& end :
         {CDPoint(2000, 1000), CDPoint(2000, 1200), CDPoint(1200, 2000), CDPoint(1000, 1000)}) {
        SCOPED_TRACE(Describe({end}));
        CTestConnector& connector = *Connector(CDPoint(1000, 1000), end);
        Route(connector);
        const std::vector<double> routed = handleCells(connector);
        connector.PlaceRouteHandles();
        EXPECT_EQ(routed, handleCells(connector));
    }
}

}  // namespace
