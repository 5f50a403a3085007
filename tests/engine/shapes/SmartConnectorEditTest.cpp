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
#include "engine/shapes/ShapeUndoData.h"
#include "tests/engine/shapes/ConnectorFixture.h"
#include "tests/engine/shapes/HandleFixture.h"
#include "tests/engine/shapes/NearPoints.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/Require.h"
#include "tests/support/shapes/RouteRows.h"

namespace {

std::string Text(const CDPoint& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Tests give and expect page points, while rows and controls hold local ones; RowPage and
// HandlePage convert them for the comparison. Rows count from zero here, whereas formulas name
// them from one, so row 2 is X3 in a formula.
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
        // Handle i sits between rows 4 - i and 3 - i: handle 0 halfway from (700, 450) to (600,
        // 450) at (650, 450), handle 1 at (600, 400), handle 2 at (550, 350). The first and last
        // segments, which touch the connector's ends, have none.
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
        // A behaviour of 1 holds that axis, 0 lets it move: a horizontal segment's handle has 1 in
        // x and 0 in y.
        EXPECT_EQ(control.XBehaviour.GetValue(), c.nXBehaviour);
        EXPECT_EQ(control.YBehaviour.GetValue(), c.nYBehaviour);
        EXPECT_EQ(control.m_bActive, 1);
        EXPECT_DOUBLE_EQ(control.XDyn.GetValue(), control.X.GetValue());
    }
    EXPECT_EQ(pConnector->CountRouteSegments(), 3);
}

// Rows 0 to 2 share the point (500, 400), so handle 2, between rows 2 and 1, has no length to sit
// on and is switched off. Handle 1 still has the 50 units from (500, 400) to (500, 450), and the
// count of route segments falls from three to two.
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
    // The point is also the connector's begin, so a hit is allowed here; what must not come back
    // is a hit on a control.
    HandleHit hit;
    EXPECT_EQ(pConnector->HitHandle(CDPoint(500, 400), hit, nullptr, 0) != 0
                  && hit.nHitCode == HANDLE_HIT_CONTROL,
              false);
}

// The handle of a vertical segment takes the x of the point given and ignores its y: (630, 380)
// moves rows 2 and 3 to x = 630, and the handle ends at (630, 400), the middle of its segment. The
// neighbouring segments change length, so their handles shift to x = 665 and x = 565.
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
    // m_nSection records the axis the user has set: 0 for none, 1 for x, and 2 for y, as the
    // second push shows.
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
    // The two pushes add up: row 2 belongs to both segments and has x = 630 from the first and y =
    // 330 from the second.
    EXPECT_TRUE(Near(RowPage(*pConnector, 2), CDPoint(630, 330)));
    EXPECT_EQ(pConnector->GetRouteHandle(2).m_nSection, 2);

    // The next placement keeps the states and takes the user's points from
    // where the handles are.
    pConnector->PlaceRouteHandles();
    EXPECT_EQ(pConnector->GetRouteHandleStates(), 12);
    EXPECT_DOUBLE_EQ(pConnector->GetRouteHandle(1).m_Offset.x, 630.0);
    EXPECT_DOUBLE_EQ(pConnector->GetRouteHandle(2).m_Offset.y, 330.0);
}

TEST_F(ConnectorEdit, APushedMiddleSegmentIsKeptThroughReroutesWhileClear)
{
    // Free ends make a route of three segments whose middle one, on route
    // handle 0, is horizontal halfway between them.
    CTestConnector* pConnector = AddConnector(CDPoint(500, 400), CDPoint(800, 500));
    // The order matters: Reroute finds the path, WriteRoute puts it into the rows, and
    // PlaceRouteHandles sets the handles from those rows.
    auto reroute = [&] {
        pConnector->Reroute();
        pConnector->WriteRoute();
        pConnector->PlaceRouteHandles();
    };
    reroute();
    ASSERT_FALSE(pConnector->GetPath().empty());
    ASSERT_EQ(pConnector->CountSegments(), 3);
    // Halfway between the ends' y of 400 and 500. The push to 420 is therefore a real change and
    // not where routing would have put the segment anyway.
    ASSERT_DOUBLE_EQ(RowPage(*pConnector, 3).y, 450.0);
    ASSERT_EQ(pConnector->MoveControlPoint(CDPoint(650, 420), 0), 1);
    // Two rounds, because a placement writes the user's points anew: a pushed position lost there
    // would show only at the second reroute.
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        reroute();
        EXPECT_EQ(pConnector->GetRouteHandle(0).m_nSection, 2);
        EXPECT_TRUE(Near(RowPage(*pConnector, 3), CDPoint(500, 420))) << Text(RowPage(*pConnector, 3));
        EXPECT_TRUE(Near(RowPage(*pConnector, 4), CDPoint(800, 420))) << Text(RowPage(*pConnector, 4));
    }
}

TEST_F(ConnectorEdit, ResettingTheRouteTakesTheMovedHandlesPointsFromWhereTheyAre)
{
    CTestConnector* pConnector = AddRoute(FiveSegments());
    ASSERT_EQ(pConnector->MoveControlPoint(CDPoint(630, 380), 1), 1);
    // These values match no handle's place. After the reset handle 1, which the user has moved,
    // must have (630, 400) instead of (3, 4), while handle 0, not moved, must still have (1, 2).
    pConnector->GetRouteHandle(0).m_Offset = CDPoint(1, 2);
    pConnector->GetRouteHandle(1).m_Offset = CDPoint(3, 4);
    pConnector->ResetRoute();
    // The page's root group is the page: the handle's page position.
    EXPECT_TRUE(Near(pConnector->GetRouteHandle(1).m_Offset, HandlePage(*pConnector, 1)));
    EXPECT_TRUE(Near(pConnector->GetRouteHandle(0).m_Offset, CDPoint(1, 2)))
        << "a handle never moved keeps it";
}

// With automatic routing off the handles are plain controls: the control takes both coordinates of
// the point, (630, 380), where a routed connector's handle would have gone to (630, 400). Row 2
// stays at x = 600 and no user state is recorded.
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
    // Runs once the ConnectorEdit base is constructed but before SetUp, so AddRoute must already
    // work at that point in the fixture's life.
    CTestConnector* m_pConnector = AddRoute(FiveSegments());

    const CCellPoint& Point(int n) const { return *m_pConnector->GetConnections()[size_t(n)]; }
    CDPoint PointPage(int n) const
    {
        return m_pConnector->LocalToPage(CDPoint(Point(n).X.GetValue(), Point(n).Y.GetValue()));
    }
};

// On a segment from P to Q the point is written as (P + r*Q)/(1 + r), r being its distance from P
// over its distance from Q. At (600, 375), 25 from P and 75 from Q, r is 0.333333 and y is (350 +
// 0.333333 * 450)/1.333333 = 375. On a vertex the formula is the plain cell. The point at (650,
// 452) is 2 units off, which is 0.2 mm, and is pulled onto the route at y = 450.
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

// The ratio becomes part of a formula's text, where a decimal comma would write 1,000000 for
// 1.000000 and the formula would no longer read the same.
TEST_F(ConnectorPoints, TheRatioIsWrittenWithAPointWhateverTheLocale)
{
    // The comma locale has to be in force while the point is added; without it the test would pass
    // without having tried anything, which the next line prevents.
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
    // The push changes the x of rows 2 and 3, so the recalculation is started from these two
    // cells; they are X3 and X4 in the point's formula.
    Run(m_pConnector, {&pSection->GetRow(2)->X, &pSection->GetRow(3)->X});
    const CDPoint a = RowPage(*m_pConnector, 2);
    const CDPoint b = RowPage(*m_pConnector, 3);
    EXPECT_TRUE(Near(PointPage(0), CDPoint((a.x + b.x) / 2, (a.y + b.y) / 2)))
        << Text(PointPage(0)) << " between " << Text(a) << " and " << Text(b);
    EXPECT_DOUBLE_EQ(PointPage(0).x, 640.0);
}

// (550, 340) lies 10 units, 1 mm, from the segment at y = 350: too far to be bound, unlike the
// point 0.2 mm off in the table above. Its cells are then relative to the box, and IsRelative
// tells the two kinds of binding apart.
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

struct HandleCase {
    const char* id;
    int nTool;
    int32_t nProtection;
    BOOL bControlHandles;
    CDPoint point;
    int nHit;  // 0: nothing
    int nCode;
    int nIndex;
};

// A handle answers a little way around its point: the end at (700, 400) is hit from (700, 410) and
// missed from (700, 411). Locks act separately: LOCK_BEGIN silences the begin, LOCK_END leaves it
// free, and LOCK_ROTATE takes the end from the rotate tool but not the route handle.
TEST_F(ConnectorEdit, HandlesAnswerByToolAndLock)
{
    // The five-segment route: begin (500, 400), end (700, 400), route handle
    // 1 at (600, 400), route handle 2 at (550, 350).
    const HandleCase cases[] = {
        {"select: begin", TOOL_SELECT, 0, TRUE, {503, 396}, 1, HANDLE_HIT_END_POINT, 0},
        {"select: end", TOOL_SELECT, 0, TRUE, {700, 410}, 1, HANDLE_HIT_END_POINT, 1},
        {"select: route handle", TOOL_SELECT, 0, TRUE, {600, 400}, 1, HANDLE_HIT_CONTROL, 1},
        {"select: route handle 2", TOOL_SELECT, 0, TRUE, {552, 352}, 1, HANDLE_HIT_CONTROL, 2},
        {"select: beyond the box", TOOL_SELECT, 0, TRUE, {700, 411}, 0, 0, 0},
        {"select: route handles hidden", TOOL_SELECT, 0, FALSE, {552, 352}, 0, 0, 0},
        {"select: begin locked", TOOL_SELECT, LOCK_BEGIN, TRUE, {500, 400}, 0, 0, 0},
        {"select: end locked, begin free",
         TOOL_SELECT,
         LOCK_END,
         TRUE,
         {500, 400},
         1,
         HANDLE_HIT_END_POINT,
         0},
        {"connector tool: end", TOOL_CONNECTOR, 0, TRUE, {700, 400}, 1, HANDLE_HIT_END_POINT, 1},
        {"rotate: end", TOOL_ROTATE, 0, TRUE, {700, 400}, 1, HANDLE_HIT_ROTATE, 1},
        {"rotate: turning locked", TOOL_ROTATE, LOCK_ROTATE, TRUE, {700, 400}, 0, 0, 0},
        {"rotate: route handle", TOOL_ROTATE, LOCK_ROTATE, TRUE, {552, 352}, 1, HANDLE_HIT_CONTROL, 2},
        {"zoom tool: nothing of its own", TOOL_ZOOM_BOX, 0, TRUE, {700, 400}, 0, 0, 0},
    };
    CTestConnector* pConnector = AddRoute(FiveSegments());
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.id);
        m_Context.SetTool(c.nTool);
        pConnector->SetProtection(c.nProtection);
        pConnector->SetShowControlHandles(c.bControlHandles);
        HandleHit hit;
        hit.nHitCode = -1;
        ASSERT_EQ(pConnector->HitHandle(c.point, hit, nullptr, 1), c.nHit);
        if (c.nHit == 0) {
            // A miss must clear the hot handle, since one connector serves the whole table: the
            // case at (700, 411) follows one that set it to 2.
            EXPECT_EQ(pConnector->GetHotHandle(), -1);
            continue;
        }
        EXPECT_EQ(hit.nHitCode, c.nCode);
        EXPECT_EQ(hit.nHandle, c.nIndex);
        EXPECT_EQ(pConnector->GetHotHandle(), c.nIndex);
        if (c.nCode == HANDLE_HIT_END_POINT) {
            // The point given back is the end itself, not the place of the mouse: (503, 396)
            // yields (500, 400).
            EXPECT_TRUE(Near(hit.point, c.nIndex == 0 ? CDPoint(500, 400) : CDPoint(700, 400)));
        }
    }
}

TEST_F(ConnectorEdit, AnEndDragMovesTheEndAndLetsItsGlueGo)
{
    CShape* pBox = AddBox(100, 60, CDPoint(900, 400));
    CTestConnector* pConnector = AddRoute(FiveSegments());
    Glue(pConnector, 1, pBox, 0);
    ASSERT_EQ(pConnector->GetConnectEnd(), pBox);
    HandleHit hit;
    // The glued end is at the left side of the box, 900 - 100 / 2 = 850. This hit also picks the
    // end to drag: nothing in the calls that follow names one.
    ASSERT_EQ(pConnector->HitHandle(CDPoint(850, 400), hit, nullptr, 1), 1);
    ASSERT_EQ(hit.nHitCode, HANDLE_HIT_END_POINT);
    pConnector->SetState(INTERACT_END_POINT);
    pConnector->BeginHandleDrag(nullptr, nullptr);
    CDPoint mouse(760, 520);
    pConnector->TrackHandleDrag(mouse, 0, nullptr);
    EXPECT_DOUBLE_EQ(pConnector->EndX.GetValue(), 760.0);
    EXPECT_DOUBLE_EQ(pConnector->EndY.GetValue(), 520.0);
    // The glue is gone after the first report, before the drop.
    EXPECT_EQ(pConnector->GetConnectEnd(), nullptr);
    EXPECT_EQ(pConnector->GetConnectTypeEnd(), 0);
    EXPECT_EQ(pConnector->EndHandleDrag(0, nullptr), 1);
    EXPECT_EQ(pConnector->GetInteraction(), INTERACT_IDLE);
    EXPECT_EQ(pConnector->GetRuntimeFlags() & (kUpdBeginGlue | kUpdEndGlue), 0);
    EXPECT_NE(pConnector->GetRuntimeFlags() & kUpdEndPointsDone, 0);
}

TEST_F(ConnectorEdit, RouteHandlesAreNotDeletedButVerticesAreAsALine)
{
    CTestConnector* pConnector = AddRoute(FiveSegments());
    // A mark with neither section nor row names a route handle. Deleting it is refused with 0 and
    // the three handles stay.
    const std::vector<CVertexRef> handleMarks = {{-1, -1, 1}};
    EXPECT_EQ(pConnector->DeleteSelectedPoints(handleMarks, 9), 0);
    EXPECT_EQ(pConnector->GetControls().size(), 3u);
    EXPECT_EQ(pConnector->IsConnector(), 1);
    // Nothing marked changes nothing.
    pConnector->DeleteSelectedPoints({}, 0);
    EXPECT_EQ(pConnector->IsConnector(), 1);

    // Removing a vertex breaks the six-row form of a route, so the connector turns into a plain
    // path: five rows are left and its route handles go.
    const std::vector<CVertexRef> vertexMarks = {{0, 3, 0}};
    EXPECT_EQ(pConnector->DeleteSelectedPoints(vertexMarks, 0), TRUE);
    EXPECT_EQ(pConnector->IsConnector(), 0);
    EXPECT_TRUE(pConnector->GetControls().empty());
    EXPECT_EQ(pConnector->GetRowCount(0), 5);
}

TEST_F(ConnectorEdit, RestoredRowsOfARouteFollowItsBox)
{
    const std::vector<CDPoint> route = {{500, 400}, {500, 350}, {600, 350},
                                        {600, 500}, {700, 500}, {700, 450}};
    CTestConnector* pConnector = AddRoute(route);
    // A row that left as plain values comes back following the box.
    CGeometryRow* pLeaving = pConnector->GetSection(0)->GetRow(3);
    pLeaving->X.Clear();
    pLeaving->Y.Clear();
    CShape::VertexRemoval removal;
    ASSERT_TRUE(pConnector->DeleteVertex(0, 3, removal));
    ASSERT_EQ(pConnector->GetSection(0)->GetRowCount(), 5);
    // The removal keeps ownership of the payload and pRecord just points to it, so the removal
    // must live until the rows are rebuilt.
    auto* pRecord = dynamic_cast<CUndoRowPoints*>(removal.pPayload.get());
    ASSERT_NE(pRecord, nullptr);

    pConnector->RebuildGeometry({pRecord});
    const std::vector<CDPoint> restored = RoutePage(*pConnector);
    ASSERT_EQ(restored.size(), route.size());
    for (size_t r = 0; r < route.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(Near(restored[r], route[r])) << Text(restored[r]);
        const CGeometryRow* pRow = pConnector->GetSection(0)->GetRow(int(r));
        // The rows after the restored one have to be renumbered: rows 4 and 5 were 3 and 4 while
        // the row was out.
        EXPECT_EQ(pRow->GetRowIndex(), int(r));
        // Relative to the box (a coordinate at the box's origin has factor 0).
        EXPECT_TRUE(pRow->X.IsRelative());
        EXPECT_TRUE(pRow->Y.IsRelative());
    }
}

// The connector drawn on a white canvas as large as its part of the page.
class ConnectorDraw : public ConnectorEdit {
protected:
    // Page coordinates serve as pixel coordinates here, and the invalid rectangle has the size of
    // the canvas. The route runs (500, 400), (600, 400), (600, 500), (700, 500), its first three
    // rows lying in one place. Bounds and handles are brought up to date last, from the finished
    // rows.
    ConnectorDraw()
    {
        m_Context.SetDC(&m_Canvas.m_dc);
        m_Context.SetGlyphSize(CSize(16, 16));
        m_Context.SetGlyphDC(&m_Glyphs.m_dc);
        m_Context.SetInvalidRect(CDRect(0, 0, 800, 600));
        m_pConnector = AddRoute({{500, 400}, {500, 400}, {500, 400}, {600, 400}, {600, 500}, {700, 500}});
        m_pConnector->UpdateBounds();
        m_pConnector->UpdateHandles();
    }
    ~ConnectorDraw() override
    {
        // The context is inherited and outlives this class's own canvases, so it must let go of
        // their device contexts before they are destroyed.
        m_Context.SetGlyphDC(nullptr);
        m_Context.SetDC(nullptr);
    }

    bool Inked(int x, int y) const { return m_Canvas.Pixel(x, y) != pixeltest::kWhite; }

    // Whether anything was drawn in the glyph's square around the point.
    bool GlyphAt(const CDPoint& p) const
    {
        // Plus and minus 7 gives 15 by 15 pixels, just inside the 16 by 16 glyph. Route lines
        // would count too, so the canvas must hold nothing but handles.
        for (int y = int(p.y) - 7; y <= int(p.y) + 7; ++y)
            for (int x = int(p.x) - 7; x <= int(p.x) + 7; ++x)
                if (Inked(x, y))
                    return true;
        return false;
    }

    pixeltest::PixelCanvas m_Canvas{800, 600};
    CHandleBitmapDC m_Glyphs;
    CTestConnector* m_pConnector = nullptr;
};

TEST_F(ConnectorDraw, TheRouteIsStrokedWithoutAFill)
{
    // Even a section marked filled: a route is a line.
    m_pConnector->GetSection(0)->Filled.SetValue(1);
    m_pConnector->GetFillRecord()->FillPattern = 1;
    ASSERT_EQ(m_pConnector->Draw(), 1);
    for (const CDPoint& p : {CDPoint(550, 400), CDPoint(600, 450), CDPoint(650, 500)})
        EXPECT_TRUE(Inked(int(p.x), int(p.y))) << Text(p);
    for (const CDPoint& p : {CDPoint(550, 450), CDPoint(650, 450), CDPoint(580, 480)})
        EXPECT_FALSE(Inked(int(p.x), int(p.y))) << Text(p);
}

TEST_F(ConnectorDraw, ArrowheadsAndTextAreHitWhereTheLineIsNot)
{
    constexpr int kStyle = 13;
    constexpr int kSizeClass = 4;
    CLineFormat& line = *m_pConnector->GetLineFormat();
    line.LineEnd = kStyle;
    line.LineEndSize = kSizeClass;
    // Drawing places the arrowhead at the route's end.
    ASSERT_EQ(m_pConnector->Draw(), 1);
    m_pConnector->UpdateBounds();
    const CLineEnd* pMark = m_pConnector->GetSection(0)->GetEndLineEnd();
    CDPoint onMark;
    bool bFound = false;
    // Looks for a point of the arrowhead more than 11 units above the last segment at y = 500. The
    // hit test below allows 3 units, so that segment can't answer in the arrowhead's place.
    for (double y = 430; y < 500 - 11 && !bFound; y += 0.5)
        for (double x = 600; x <= 700 && !bFound; x += 0.5)
            if (pMark->HitTest(CDPoint(x, y))) {
                onMark = CDPoint(x, y);
                bFound = true;
            }
    ASSERT_TRUE(bFound) << "the arrowhead reaches no point 11 units off the line";
    EXPECT_EQ(m_pConnector->HitTest(onMark, 3), m_pConnector) << Text(onMark);
    EXPECT_EQ(m_pConnector->HitTestDeep(onMark), m_pConnector);
    // Without the arrowhead the same point misses.
    line.LineEnd = 0;
    // The line end placed by Draw has a style of its own and no drawing follows to renew it from
    // the format, so both are cleared.
    m_pConnector->GetSection(0)->GetEndLineEnd()->SetStyle(0);
    EXPECT_EQ(m_pConnector->HitTest(onMark, 3), nullptr);

    // Text well away from the route (60 units and more).
    CTextBlock* pText = m_pConnector->GetTextBlock(0);
    const CDPoint local = m_pConnector->PageToLocal(CDPoint(540, 480));
    for (CDoubleCell* pCell : {&pText->TextPinX, &pText->TextOriginX})
        pCell->SetValue(local.x);
    for (CDoubleCell* pCell : {&pText->TextPinY, &pText->TextOriginY})
        pCell->SetValue(local.y);
    pText->TextWidth.SetValue(30);
    pText->TextHeight.SetValue(20);
    pText->SetText(CString("Label"), nullptr);
    pText->SetTextExtent(CDPoint(local.x - 15, local.y - 10), CDPoint(local.x + 15, local.y + 10));
    m_pConnector->UpdateBounds();
    EXPECT_EQ(m_pConnector->HitTest(CDPoint(540, 480), 3), m_pConnector);
    // With the text hidden the same point must miss, which shows that the hit came from the text.
    m_pConnector->SetShowText(FALSE);
    EXPECT_EQ(m_pConnector->HitTest(CDPoint(540, 480), 3), nullptr);
}

// Exclusive or undoes itself when the same figure is drawn again, so the second DrawTracking has
// to cover exactly the pixels of the first; feedback that changed between the two calls would
// leave marks on the canvas.
TEST_F(ConnectorDraw, EndDragFeedbackDrawnTwiceLeavesTheCanvasAsItWas)
{
    ASSERT_EQ(m_pConnector->Draw(), 1);
    const std::vector<COLORREF> before = m_Canvas.Pixels();
    for (BOOL bRouted : {TRUE, FALSE}) {
        SCOPED_TRACE(bRouted ? "routed" : "straight");
        if (!bRouted)
            m_pConnector->SetAutoRoute(0);
        m_pConnector->SetState(INTERACT_END_POINT);
        m_pConnector->DrawTracking(nullptr);
        // Without this check, feedback that draws nothing would pass the comparison below.
        EXPECT_NE(m_Canvas.Pixels(), before) << "no feedback drawn";
        // The raster mode must be put back to copying, or whatever is drawn next would be combined
        // with the page under it.
        EXPECT_EQ(m_Canvas.m_dc.GetROP2(), R2_COPYPEN);
        m_pConnector->DrawTracking(nullptr);
        EXPECT_EQ(m_Canvas.Pixels(), before) << m_Canvas.Picture();
    }
}

TEST_F(ConnectorDraw, TheEndsAndTheEnabledRouteHandlesAreDrawn)
{
    // The route of three segments: begin (500, 400), end (700, 500); route
    // handle 0 at (600, 450), 1 at (550, 400), 2 (without length) at the
    // begin.
    struct Case {
        const char* id;
        int nTool;
        BOOL bControls;
        int nState;
        bool bEnds;
        bool bHandles;
    };
    const Case cases[] = {
        {"select", TOOL_SELECT, TRUE, INTERACT_IDLE, true, true},
        {"route handles hidden", TOOL_SELECT, FALSE, INTERACT_IDLE, true, false},
        {"rotate", TOOL_ROTATE, TRUE, INTERACT_IDLE, true, true},
        {"while dragged", TOOL_SELECT, TRUE, INTERACT_END_POINT, false, false},
    };
    ASSERT_TRUE(m_Glyphs.m_hbm != nullptr) << "the handle bitmap";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Also wipes the glyphs of the case before. The route itself isn't drawn in this test, so
        // any ink found comes from a handle.
        m_Canvas.Clear(pixeltest::kWhite);
        m_Context.SetTool(c.nTool);
        m_pConnector->SetShowControlHandles(c.bControls);
        m_pConnector->SetState(c.nState);
        m_pConnector->DrawHandles(nullptr, GLYPH_COLOR_FIRST, 0);
        EXPECT_EQ(GlyphAt(CDPoint(500, 400)), c.bEnds);
        EXPECT_EQ(GlyphAt(CDPoint(700, 500)), c.bEnds);
        EXPECT_EQ(GlyphAt(CDPoint(600, 450)), c.bHandles);
        EXPECT_EQ(GlyphAt(CDPoint(550, 400)), c.bHandles);
        // Nothing between them.
        EXPECT_FALSE(GlyphAt(CDPoint(550, 450)));
        // The middle of the last segment: it touches the connector's end, and such a segment
        // carries no route handle.
        EXPECT_FALSE(GlyphAt(CDPoint(650, 500)));
    }
}

}  // namespace
