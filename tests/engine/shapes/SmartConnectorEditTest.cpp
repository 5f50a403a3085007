// The connector's editing, drawing and hit tests on a page of boxes: route
// handle drags, connection points riding on the route, the hit tests of the
// route's text and arrowheads, the handles each tool offers, and the drag
// feedback drawn in exclusive or.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/ConnectorFixture.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/Require.h"
#include "tests/support/shapes/RouteRows.h"

namespace {

bool Near(const CDPoint& a, const CDPoint& b, double t = 1e-6)
{
    return std::fabs(a.x - b.x) <= t && std::fabs(a.y - b.y) <= t;
}

std::string Text(const CDPoint& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

class ConnectorEdit : public ConnectorFixture {
protected:
    // A connector whose six rows hold the route through the page points (the
    // first is its begin, the last its end), as routing writes it, with its
    // route handles placed on it.
    CTestConnector* AddRoute(std::vector<CDPoint> route)
    {
        CTestConnector* pConnector = AddConnector(route.front(), route.back());
        WriteRouteRows(*pConnector, route);
        return pConnector;
    }

    static CDPoint RowPage(const CSmartConnector& connector, int nRow)
    {
        return RoutePage(connector)[size_t(nRow)];
    }

    static CDPoint HandlePage(const CSmartConnector& connector, int i)
    {
        const CShapeControl& control = *connector.GetControls()[size_t(i)];
        return connector.LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()));
    }

    // A five-segment route whose middle segment (route handle 1) is
    // vertical at x = 600.
    std::vector<CDPoint> FiveSegments() const
    {
        return {{500, 400}, {500, 350}, {600, 350}, {600, 450}, {700, 450}, {700, 400}};
    }
};

TEST_F(ConnectorEdit, RouteHandlesSitOnTheMiddleSegmentsAndMoveAcrossThem)
{
    CTestConnector* pConnector = AddRoute(FiveSegments());
    struct Case {
        const char* id;
        int nHandle;
        CDPoint middle;
        int nXBehaviour;
        int nYBehaviour;
    };
    // Handle i on rows 4 - i and 3 - i: a horizontal segment's handle moves
    // in y only, a vertical one's in x only.
    const Case cases[] = {
        {"handle 0 horizontal", 0, {650, 450}, 1, 0},
        {"handle 1 vertical", 1, {600, 400}, 0, 1},
        {"handle 2 horizontal", 2, {550, 350}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CShapeControl& control = *pConnector->GetControls()[size_t(c.nHandle)];
        EXPECT_TRUE(Near(HandlePage(*pConnector, c.nHandle), c.middle))
            << Text(HandlePage(*pConnector, c.nHandle));
        EXPECT_EQ(control.XBehaviour.GetValue(), c.nXBehaviour);
        EXPECT_EQ(control.YBehaviour.GetValue(), c.nYBehaviour);
        EXPECT_EQ(control.m_bActive, 1);
        EXPECT_DOUBLE_EQ(control.XDyn.GetValue(), control.X.GetValue());
    }
    EXPECT_EQ(pConnector->CountRouteSegments(), 3);
}

TEST_F(ConnectorEdit, ASegmentWithoutLengthHasNoHandle)
{
    // The spare segments of a three-segment route collapse at its begin.
    CTestConnector* pConnector =
        AddRoute({{500, 400}, {500, 400}, {500, 400}, {500, 450}, {700, 450}, {700, 500}});
    const CShapeControlList& controls = pConnector->GetControls();
    EXPECT_EQ(controls[0]->m_bActive, 1);
    EXPECT_EQ(controls[1]->m_bActive, 1);
    EXPECT_EQ(controls[2]->m_bActive, 0);
    EXPECT_EQ(pConnector->CountRouteSegments(), 2);
    // A disabled handle is neither hit nor dragged.
    EXPECT_EQ(pConnector->MoveControlPoint(CDPoint(520, 420), 2), 0);
    EXPECT_TRUE(Near(RowPage(*pConnector, 1), CDPoint(500, 400)));
    HandleHit hit;
    EXPECT_EQ(pConnector->HitHandle(CDPoint(500, 400), hit, nullptr, 0) != 0
                  && hit.nHitCode == HANDLE_HIT_CONTROL,
              false);
}

TEST_F(ConnectorEdit, DraggingTheMiddleHandleMovesBothEndsOfItsSegment)
{
    CTestConnector* pConnector = AddRoute(FiveSegments());
    ASSERT_EQ(pConnector->MoveControlPoint(CDPoint(630, 380), 1), 1);

    // Rows 2 and 3 take the new x, keep their y; the others stay.
    const std::vector<CDPoint> moved = {{500, 400}, {500, 350}, {630, 350},
                                        {630, 450}, {700, 450}, {700, 400}};
    const std::vector<CDPoint> route = RoutePage(*pConnector);
    for (size_t r = 0; r < moved.size(); ++r)
        EXPECT_TRUE(Near(route[r], moved[r])) << r << " " << Text(route[r]);
    // The user set the handle's x, at the point given, in the parent's
    // (the page's) coordinates.
    EXPECT_EQ(pConnector->GetRouteHandle(1).m_nSection, 1);
    EXPECT_TRUE(Near(pConnector->GetRouteHandle(1).m_Offset, CDPoint(630, 380)));
    EXPECT_EQ(pConnector->GetRouteHandle(0).m_nSection, 0);
    EXPECT_EQ(pConnector->GetRouteHandle(2).m_nSection, 0);
    // Every handle sits on its segment's middle again.
    EXPECT_TRUE(Near(HandlePage(*pConnector, 0), CDPoint(665, 450)));
    EXPECT_TRUE(Near(HandlePage(*pConnector, 1), CDPoint(630, 400)));
    EXPECT_TRUE(Near(HandlePage(*pConnector, 2), CDPoint(565, 350)));
    EXPECT_EQ(pConnector->GetInteraction(), INTERACT_IDLE);

    // A horizontal segment is pushed up or down.
    ASSERT_EQ(pConnector->MoveControlPoint(CDPoint(560, 330), 2), 1);
    EXPECT_TRUE(Near(RowPage(*pConnector, 1), CDPoint(500, 330)));
    EXPECT_TRUE(Near(RowPage(*pConnector, 2), CDPoint(630, 330)));
    EXPECT_EQ(pConnector->GetRouteHandle(2).m_nSection, 2);

    // The next placement keeps the states and takes the user's points from
    // where the handles are.
    pConnector->PlaceRouteHandles();
    EXPECT_EQ(pConnector->GetRouteHandleStates(), 12);
    EXPECT_DOUBLE_EQ(pConnector->GetRouteHandle(1).m_Offset.x, 630.0);
    EXPECT_DOUBLE_EQ(pConnector->GetRouteHandle(2).m_Offset.y, 330.0);
}

TEST_F(ConnectorEdit, AStraightConnectorsControlsAreThoseOfAPathShape)
{
    CTestConnector* pConnector = AddRoute(FiveSegments());
    pConnector->SetAutoRoute(0);
    ASSERT_EQ(pConnector->IsConnector(), 0);
    EXPECT_EQ(pConnector->CountRouteSegments(), 0);
    // The control goes where it is dragged; the route stays.
    ASSERT_EQ(pConnector->MoveControlPoint(CDPoint(630, 380), 1), 1);
    EXPECT_TRUE(Near(HandlePage(*pConnector, 1), CDPoint(630, 380))) << Text(HandlePage(*pConnector, 1));
    EXPECT_TRUE(Near(RowPage(*pConnector, 2), CDPoint(600, 350)));
    EXPECT_EQ(pConnector->GetRouteHandle(1).m_nSection, 0);
}

class ConnectorPoints : public ConnectorEdit {
protected:
    CTestConnector* m_pConnector = AddRoute(FiveSegments());

    const CCellPoint& Point(int n) const { return *m_pConnector->GetConnections()[size_t(n)]; }
    CDPoint PointPage(int n) const
    {
        return m_pConnector->LocalToPage(CDPoint(Point(n).X.GetValue(), Point(n).Y.GetValue()));
    }
};

TEST_F(ConnectorPoints, APointOnTheRouteIsBoundToItsSegment)
{
    struct Case {
        const char* id;
        CDPoint page;
        const char* pszX;
        const char* pszY;
        CDPoint at;
    };
    const Case cases[] = {
        {"halfway",
         {550, 350},
         "(Geometry1.X2+1.000000*Geometry1.X3)/2.000000",
         "(Geometry1.Y2+1.000000*Geometry1.Y3)/2.000000",
         {550, 350}},
        {"a quarter",
         {600, 375},
         "(Geometry1.X3+0.333333*Geometry1.X4)/1.333333",
         "(Geometry1.Y3+0.333333*Geometry1.Y4)/1.333333",
         {600, 375}},
        {"the begin", {500, 400}, "Geometry1.X1", "Geometry1.Y1", {500, 400}},
        {"a vertex ends the first segment", {600, 350}, "Geometry1.X3", "Geometry1.Y3", {600, 350}},
        {"the end", {700, 400}, "Geometry1.X6", "Geometry1.Y6", {700, 400}},
        {"beside, within 0.3 mm",
         {650, 452},
         "(Geometry1.X4+1.000000*Geometry1.X5)/2.000000",
         "(Geometry1.Y4+1.000000*Geometry1.Y5)/2.000000",
         {650, 450}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pConnector->AddConnectionPoint(c.page);
        EXPECT_EQ(std::string(Point(n).X.GetFormulaText()), c.pszX);
        EXPECT_EQ(std::string(Point(n).Y.GetFormulaText()), c.pszY);
        EXPECT_TRUE(Near(PointPage(n), c.at)) << Text(PointPage(n));
        ++n;
    }
}

TEST_F(ConnectorPoints, TheRatioIsWrittenWithAPointWhateverTheLocale)
{
    CNumericLocale locale(kCommaLocale);
    REQUIRE_OR_SKIP(locale.ok(), "a locale with a decimal comma (de_DE.UTF-8, which the build compiles)");
    m_pConnector->AddConnectionPoint(CDPoint(550, 350));
    EXPECT_EQ(std::string(Point(0).X.GetFormulaText()), "(Geometry1.X2+1.000000*Geometry1.X3)/2.000000");
}

TEST_F(ConnectorPoints, ABoundPointStaysHalfwayWhenTheRouteChanges)
{
    m_pConnector->AddConnectionPoint(CDPoint(550, 350));
    m_pConnector->MoveConnectionPoint(CDPoint(600, 400), 0);
    ASSERT_EQ(std::string(Point(0).Y.GetFormulaText()), "(Geometry1.Y3+1.000000*Geometry1.Y4)/2.000000");
    // The route handle pushes the point's segment sideways; the page's
    // recalculation runs what the point's formulas read.
    ASSERT_EQ(m_pConnector->MoveControlPoint(CDPoint(640, 400), 1), 1);
    CGeometry* pSection = m_pConnector->GetSection(0);
    Run(m_pConnector, {&pSection->GetRow(2)->X, &pSection->GetRow(3)->X});
    const CDPoint a = RowPage(*m_pConnector, 2);
    const CDPoint b = RowPage(*m_pConnector, 3);
    EXPECT_TRUE(Near(PointPage(0), CDPoint((a.x + b.x) / 2, (a.y + b.y) / 2)))
        << Text(PointPage(0)) << " between " << Text(a) << " and " << Text(b);
    EXPECT_DOUBLE_EQ(PointPage(0).x, 640.0);
}

TEST_F(ConnectorPoints, APointAMillimetreOffTheRouteFollowsTheBox)
{
    // 1 mm is 10 page units at drawing scale 1.
    m_pConnector->AddConnectionPoint(CDPoint(550, 340));
    EXPECT_TRUE(Point(0).X.IsRelative());
    EXPECT_TRUE(Point(0).Y.IsRelative());
    EXPECT_TRUE(Near(PointPage(0), CDPoint(550, 340)));
    // Moved onto the route it is bound; moved off again it lets go.
    m_pConnector->MoveConnectionPoint(CDPoint(550, 350), 0);
    EXPECT_FALSE(Point(0).X.IsRelative());
    m_pConnector->MoveConnectionPoint(CDPoint(560, 340), 0);
    EXPECT_TRUE(Point(0).X.IsRelative());
    EXPECT_TRUE(Near(PointPage(0), CDPoint(560, 340)));
    EXPECT_EQ(m_pConnector->GetInteraction(), INTERACT_IDLE);
}

}  // namespace
