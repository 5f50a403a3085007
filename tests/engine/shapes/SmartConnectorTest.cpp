// The connector object: construction at a point, the formulas of both
// states, the switch between them keeping the route on the page, the packed
// route handle states, straightening, copies and the refusal to become
// two-dimensional.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/ConnectorFixture.h"
#include "tests/engine/shapes/ShapeArchive.h"

namespace {

using SmartConnectorBuild = ConnectorFixture;

// A connector whose rerouting the tests count.
class CCountingConnector : public CTestConnector {
public:
    using CTestConnector::CTestConnector;
    // The base routing is not called, so a move or a switch raises the counter and leaves the rows
    // as a test wrote them. Tests that compare vertices before and after a switch depend on this.
    void Reroute() override { ++m_nReroutes; }
    int m_nReroutes = 0;
};

// A connector from (600, 500) to (900, 700) whose rows hold a Z-shaped
// route, down, across, down, with the spare rows at the begin as routing
// leaves them. It does not route itself, so that the rows and the user's
// handle states stay as the tests set them.
class RoutedConnector : public ConnectorFixture {
protected:
    RoutedConnector()
    {
        // The default initialisers of kBegin and kEnd have already run when this body starts, so
        // both points can be used here.
        m_pConnector = AddConnector<CCountingConnector>(kBegin, kEnd);
        // One point per row, in row order. The first three coincide, which gives two segments
        // without length ahead of the three visible ones.
        WriteRoute({kBegin, kBegin, kBegin, CDPoint(600, 600), CDPoint(900, 600), kEnd});
    }

    // Writes page points into the rows, relative to the size.
    void WriteRoute(const std::vector<CDPoint>& page)
    {
        // The list is indexed by row number, so it must hold at least as many points as the
        // section has rows, six here.
        CGeometry* pSection = m_pConnector->GetSection(0);
        CTransformCells& cells = *m_pConnector->GetTransformCells();
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            CGeometryRow* pRow = pSection->GetRow(r);
            // The conversion uses the connector's present placement. Both ends must therefore be
            // in place and the size evaluated before a route is written; a later change of size or
            // angle would give the same fractions other page points.
            const CDPoint local = m_pConnector->PageToLocal(page[static_cast<size_t>(r)]);
            pRow->X.SetResult(local.x);
            pRow->Y.SetResult(local.y);
            m_pConnector->SetCellFromCell(&pRow->X, &cells.Width);
            m_pConnector->SetCellFromCell(&pRow->Y, &cells.Height);
        }
    }

    static void ExpectSamePoints(const std::vector<CDPoint>& got, const std::vector<CDPoint>& wanted)
    {
        // A failed ASSERT leaves this helper, not the calling test. It keeps the loop from
        // indexing past the end of a shorter list.
        ASSERT_EQ(got.size(), wanted.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            // The points have gone through local coordinates and back, in the straight state
            // through a rotation as well, so exact equality cannot be expected.
            EXPECT_NEAR(got[i].x, wanted[i].x, 1e-6);
            EXPECT_NEAR(got[i].y, wanted[i].y, 1e-6);
        }
    }

    const CDPoint kBegin{600, 500};
    const CDPoint kEnd{900, 700};
    // A plain pointer that owns nothing: the shape belongs to the page tree. The group test points
    // it at a second connector, and WriteRoute then works on that one.
    CCountingConnector* m_pConnector = nullptr;
};

TEST_F(SmartConnectorBuild, ConstructedAtAPoint)
{
    const CDPoint at(600, 500);
    // AddShape takes over the ownership, so pOwned is empty afterwards and the test goes on with
    // the returned pointer.
    auto pOwned = std::make_unique<CSmartConnector>(m_Page.m_pRoot, at);
    auto& connector = *static_cast<CSmartConnector*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
    EXPECT_EQ(connector.GetType(), SHAPE_CONNECTOR);
    EXPECT_EQ(connector.GetAutoRoute(), 1);
    EXPECT_TRUE(connector.IsConnector());
    EXPECT_FALSE(connector.Is2D());
    EXPECT_DOUBLE_EQ(connector.BeginX.GetValue(), at.x);
    EXPECT_DOUBLE_EQ(connector.BeginY.GetValue(), at.y);
    EXPECT_DOUBLE_EQ(connector.EndX.GetValue(), at.x);
    EXPECT_DOUBLE_EQ(connector.EndY.GetValue(), at.y);
    const CTransformCells& cells = *connector.GetTransformCells();
    ASSERT_EQ(connector.GetControls().size(), 3u);
    // This is the state the constructor leaves, before any recalculation: every handle waits in
    // the middle of the box and is switched on. Further down the same handles are expected to be
    // off.
    for (const auto& pControl : connector.GetControls()) {
        EXPECT_TRUE(pControl->X.IsRelative());
        EXPECT_TRUE(pControl->Y.IsRelative());
        EXPECT_DOUBLE_EQ(pControl->X.GetValue(), cells.Width.GetValue() / 2);
        EXPECT_DOUBLE_EQ(pControl->Y.GetValue(), cells.Height.GetValue() / 2);
        EXPECT_EQ(pControl->m_nFlag, 0);
        EXPECT_EQ(pControl->m_bActive, 1);
    }
    Recalculate(&connector);
    EvaluatePlacement(&connector);
    // _FABS answers 1 for 0: a connector without extent keeps a box of one
    // unit around its point.
    EXPECT_DOUBLE_EQ(cells.Width.GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(cells.Height.GetValue(), 1.0);

    ASSERT_EQ(connector.GetGeometryCount(), 1);
    ASSERT_EQ(connector.GetRowCount(0), 6);
    // The box is one unit wide and high, yet this must not spread the route: all six vertices
    // still fall on the construction point.
    for (const CDPoint& vertex : RoutePage(connector)) {
        EXPECT_NEAR(vertex.x, at.x, 1e-9);
        EXPECT_NEAR(vertex.y, at.y, 1e-9);
    }
    // The recalculation places the route handles on their segments, which
    // have no length yet: none is offered.
    ASSERT_EQ(connector.GetControls().size(), 3u);
    for (const auto& pControl : connector.GetControls())
        EXPECT_EQ(pControl->m_bActive, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(connector.GetRouteHandle(i).m_nSection, 0);
    EXPECT_EQ(connector.GetRouteHandleStates(), 0);
    CTextBlock* pText = connector.GetTextBlock(0);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetTextBkgndCell()->GetValue(), 16);
}

TEST_F(SmartConnectorBuild, TheTextSitsAtTheRouteCentre)
{
    CSmartConnector& connector = *AddConnector(CDPoint(600, 500), CDPoint(900, 700));
    CTextBlock& text = *connector.GetTextBlock(0);
    // The two cells hold the formulas _CenterX() and _CenterY(). They are compiled against the
    // connector first, so that the recalculation below has something bound to this shape to
    // evaluate.
    text.TextOriginX.CompileFormula(&connector);
    text.TextOriginY.CompileFormula(&connector);
    text.TextOriginX.Recalculate();
    text.TextOriginY.Recalculate();
    EXPECT_DOUBLE_EQ(text.TextOriginX.GetValue(), connector.GetCenter().x);
    EXPECT_DOUBLE_EQ(text.TextOriginY.GetValue(), connector.GetCenter().y);
}

TEST_F(RoutedConnector, FormulasOfBothStates)
{
    // One row per state. An empty formula text stands for a cell with a plain value, as the height
    // of a straight connector and the angle of a routed one have.
    struct Case {
        const char* id;
        BYTE bRouted;
        const char* width;
        const char* height;
        const char* angle;
        BOOL bLockHeight;
        BOOL bAlignBox;
    };
    const Case cases[] = {
        {"straight", 0, "_HIP(EndX-BeginX;EndY-BeginY)", "", "FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)",
         FALSE, TRUE},
        {"routed", 1, "_FABS(BeginX-EndX)", "_FABS(BeginY-EndY)", "", TRUE, FALSE},
    };
    // The connector starts out routed, so taking the straight case first makes each pass a real
    // switch, once off and once on again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pConnector->SetAutoRoute(c.bRouted);
        const CTransformCells& cells = *m_pConnector->GetTransformCells();
        EXPECT_EQ(cells.Width.GetFormulaText(), c.width);
        EXPECT_EQ(cells.Angle.GetFormulaText(), c.angle);
        // In both states the pin is the midpoint of the ends, here (750, 600), and the local pin
        // is the middle of the box. The box thus stays centred between the ends whichever size and
        // angle apply.
        EXPECT_EQ(cells.PinX.GetFormulaText(), "(BeginX+EndX)/2");
        EXPECT_EQ(cells.PinY.GetFormulaText(), "(BeginY+EndY)/2");
        EXPECT_TRUE(cells.LocPinX.IsRelative());
        EXPECT_TRUE(cells.LocPinY.IsRelative());
        EXPECT_DOUBLE_EQ(cells.LocPinX.GetValue(), cells.Width.GetValue() / 2);
        EXPECT_DOUBLE_EQ(cells.LocPinY.GetValue(), cells.Height.GetValue() / 2);
        if (c.bRouted) {
            EXPECT_EQ(cells.Height.GetFormulaText(), c.height);
            EXPECT_DOUBLE_EQ(cells.Angle.GetValue(), 0.0);
            // |600 - 900| = 300 and |500 - 700| = 200: the routed box spans the ends without
            // rotation.
            EXPECT_DOUBLE_EQ(cells.Width.GetValue(), 300.0);
            EXPECT_DOUBLE_EQ(cells.Height.GetValue(), 200.0);
        } else {
            EXPECT_TRUE(cells.Height.IsPlainValue());
            // The height no longer depends on the ends: it is 100 although they lie 200 apart
            // vertically. The distance between them goes into the width, about 360.56, and its
            // direction into the angle, about 0.588 radians.
            EXPECT_DOUBLE_EQ(cells.Height.GetValue(), 100.0);
            EXPECT_DOUBLE_EQ(cells.Width.GetValue(), std::hypot(300.0, 200.0));
            EXPECT_DOUBLE_EQ(cells.Angle.GetValue(), std::atan2(200.0, 300.0));
        }
        // Both sides are reduced to a truth value, since the masked bit itself need not equal
        // TRUE.
        EXPECT_EQ((m_pConnector->GetProtection() & LOCK_HEIGHT) != 0, c.bLockHeight != FALSE);
        EXPECT_EQ((m_pConnector->GetMisc() & SHOW_ALIGN_BOX) != 0, c.bAlignBox != FALSE);
        const CTextBlock& text = *m_pConnector->GetTextBlock(0);
        EXPECT_EQ(text.TextWidth.GetFormulaText(), "_Max(_TextWidth(TheText);0.5 in)");
        EXPECT_EQ(text.TextHeight.GetFormulaText(), "_TextHeight(TheText;TextWidth)");
        EXPECT_EQ(text.TextOriginX.GetFormulaText(), "_CenterX()");
        EXPECT_EQ(text.TextOriginY.GetFormulaText(), "_CenterY()");
    }
}

TEST_F(RoutedConnector, SwitchingKeepsEveryVertexOnThePage)
{
    const std::vector<CDPoint> before = RoutePage(*m_pConnector);
    // The box changes from 300 by 200 to about 360.56 by 100 and turns, so the rows need new
    // fractions to stay put. The vertex (600, 600) is then about 55.5 along the line from the
    // begin and 83.2 to its side, outside the box, whose half height is 50. A row must be allowed
    // to lie there.
    m_pConnector->SetAutoRoute(0);
    EXPECT_FALSE(m_pConnector->IsConnector());
    ExpectSamePoints(RoutePage(*m_pConnector), before);
    m_pConnector->SetAutoRoute(1);
    EXPECT_TRUE(m_pConnector->IsConnector());
    ExpectSamePoints(RoutePage(*m_pConnector), before);
}

TEST_F(RoutedConnector, SwitchingInsideAGroupKeepsEveryVertexOnThePage)
{
    // The group's local origin lies at page (300, 250).
    auto pOwned = std::make_unique<CCountingConnector>(m_Page.m_pGroup, kBegin);
    m_pConnector = static_cast<CCountingConnector*>(m_Page.AddShape(m_Page.m_pGroup, std::move(pOwned)));
    Recalculate(m_pConnector);
    // The constructor takes a page point, but a moved end is given in the parent's coordinates, so
    // kEnd is converted through the group first.
    MoveEnd(m_pConnector, 1, m_Page.m_pGroup->PageToLocal(kEnd));
    WriteRoute({kBegin, kBegin, kBegin, CDPoint(600, 600), CDPoint(900, 600), kEnd});
    const std::vector<CDPoint> before = RoutePage(*m_pConnector);
    // Checks the written route itself before it serves as the reference. Otherwise two equally
    // misplaced routes would compare as equal.
    EXPECT_NEAR(before.back().x, kEnd.x, 1e-9);
    m_pConnector->SetAutoRoute(0);
    ExpectSamePoints(RoutePage(*m_pConnector), before);
    m_pConnector->SetAutoRoute(1);
    ExpectSamePoints(RoutePage(*m_pConnector), before);
}

TEST_F(RoutedConnector, TurningRoutingOnMakesLines)
{
    m_pConnector->SetAutoRoute(0);
    CGeometry* pSection = m_pConnector->GetSection(0);
    // The arc is set while routing is off; switching it on must turn the row back into a line. The
    // check below starts at row 1, as the kind of the first row is not part of it.
    pSection->GetRow(3)->SetKind(ROW_KIND_ARCTO);
    m_pConnector->SetAutoRoute(1);
    for (int r = 1; r < pSection->GetRowCount(); ++r)
        EXPECT_EQ(pSection->GetRow(r)->GetKind(), ROW_KIND_LINETO) << "row " << r;
}

TEST_F(RoutedConnector, AStraightConnectorIsALine)
{
    m_pConnector->Straighten();
    EXPECT_EQ(m_pConnector->GetAutoRoute(), 0);
    EXPECT_FALSE(m_pConnector->IsConnector());
    EXPECT_TRUE(m_pConnector->IsManual());
    EXPECT_TRUE(m_pConnector->GetControls().empty());
    // The new end is directly in line with the begin, so the straight formula gives hypot(0, 400)
    // = 400. The routed formula would have given 1, its answer for a horizontal distance of 0.
    MoveEnd(m_pConnector, 1, CDPoint(600, 900));
    EXPECT_DOUBLE_EQ(m_pConnector->GetTransformCells()->Width.GetValue(), 400.0);
    // Straightening a straight connector changes nothing.
    m_pConnector->Straighten();
    EXPECT_EQ(m_pConnector->GetAutoRoute(), 0);
}

TEST(SmartConnectorStates, PackedHandleStates)
{
    struct Case {
        int states[3];
        int nPacked;
    };
    // Handle 0 supplies the hundreds, handle 1 the tens and handle 2 the units: {1, 0, 2} packs to
    // 100 + 0 + 2 = 102. A leading zero disappears, so {0, 2, 1} is 21, and unpacking must still
    // give handle 0 the state 0.
    const Case cases[] = {{{1, 0, 2}, 102},
                          {{0, 2, 1}, 21},
                          {{0, 0, 0}, 0},
                          {{2, 2, 2}, 222},
                          {{1, 1, 0}, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPacked);
        CSmartConnector connector;
        for (int i = 0; i < 3; ++i)
            connector.GetRouteHandle(i).m_nSection = c.states[i];
        EXPECT_EQ(connector.GetRouteHandleStates(), c.nPacked);
        // A second object takes the packed number, so no state can be left over from the packing
        // above.
        CSmartConnector unpacked;
        unpacked.SetRouteHandleStates(c.nPacked);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(unpacked.GetRouteHandle(i).m_nSection, c.states[i]) << "handle " << i;
    }
}

TEST_F(RoutedConnector, CentreAndSegmentCount)
{
    // Rows: (600,500) three times, (600,600) (900,600) (900,700): three
    // segments of non-zero length.
    EXPECT_EQ(m_pConnector->CountSegments(), 3);
    struct Case {
        const char* id;
        BYTE nSegments;
        CDPoint page;
    };
    // The last n segments count, because the spare rows are at the begin. With six rows the route
    // starts at row 5 - n: for 3 it is rows 2 to 5, whose middle segment runs from (600, 600) to
    // (900, 600); for 2 it is rows 3 to 5 with row 4 in the middle; for 4 it is rows 1 to 5 with
    // row 3 in the middle.
    const Case cases[] = {
        {"odd: the middle segment's middle", 3, CDPoint(750, 600)},
        {"one: the last segment's middle", 1, CDPoint(900, 650)},
        {"even: the middle vertex", 2, CDPoint(900, 600)},
        {"four", 4, CDPoint(600, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The centre follows this stored count, not the number of segments that have a length.
        // That is why one unchanged route gives four different centres.
        m_pConnector->SetSegmentCount(c.nSegments);
        const CDPoint centre = m_pConnector->LocalToPage(m_pConnector->GetCenter());
        EXPECT_NEAR(centre.x, c.page.x, 1e-6);
        EXPECT_NEAR(centre.y, c.page.y, 1e-6);
    }
    // No segments, or as many as rows: the middle of the box.
    const CTransformCells& cells = *m_pConnector->GetTransformCells();
    // Six rows make at most five segments, so a count of 6 would start before the first row. Both
    // counts fall back to (150, 100) in local coordinates.
    for (BYTE n : {0, 6}) {
        m_pConnector->SetSegmentCount(n);
        EXPECT_DOUBLE_EQ(m_pConnector->GetCenter().x, cells.Width.GetValue() / 2);
        EXPECT_DOUBLE_EQ(m_pConnector->GetCenter().y, cells.Height.GetValue() / 2);
    }
}

TEST_F(RoutedConnector, MovedHandlesFollowMovesAlongTheirAxis)
{
    // Handle 0 gets state 1, handle 1 state 2 and handle 2 state 0. The offsets set below are (0,
    // 0), (10, 5) and (20, 10).
    m_pConnector->SetRouteHandleStates(120);
    for (int i = 0; i < 3; ++i)
        m_pConnector->GetRouteHandle(i).m_Offset = CDPoint(10.0 * i, 5.0 * i);
    // State 1 takes the x part of the move and state 2 the y part: (0, 0) becomes (7, 0) and (10,
    // 5) becomes (10, 8).
    m_pConnector->RouteConnector(CDPoint(7, 3));
    EXPECT_EQ(m_pConnector->GetRouteHandle(0).m_Offset, CDPoint(7, 0));
    EXPECT_EQ(m_pConnector->GetRouteHandle(1).m_Offset, CDPoint(10, 8));
    EXPECT_EQ(m_pConnector->GetRouteHandle(2).m_Offset, CDPoint(20, 10));
    // Moving the whole connector adds both parts to each handle with a non-zero state, so (7, 0)
    // becomes (107, 50). Such a handle has to travel with the route it was placed on.
    m_pConnector->MoveBy(CDPoint(100, 50));
    EXPECT_EQ(m_pConnector->GetRouteHandle(0).m_Offset, CDPoint(107, 50));
    EXPECT_EQ(m_pConnector->GetRouteHandle(1).m_Offset, CDPoint(110, 58));
    EXPECT_EQ(m_pConnector->GetRouteHandle(2).m_Offset, CDPoint(20, 10)) << "a handle never moved stays";
}

TEST_F(RoutedConnector, CopiesKeepTheState)
{
    m_pConnector->SetSegmentCount(3);
    std::unique_ptr<CPaint> pClone = m_pConnector->Clone();
    auto* pCopy = dynamic_cast<CSmartConnector*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetAutoRoute(), 1);
    EXPECT_EQ(pCopy->GetSegmentCount(), 3);
    EXPECT_TRUE(pCopy->IsConnector());
    EXPECT_EQ(pCopy->GetControls().size(), 3u);
    ASSERT_EQ(pCopy->GetRowCount(0), 6);
    // The copy holds the formula and not just its result, so its width can still follow its ends.
    EXPECT_EQ(pCopy->GetTransformCells()->Width.GetFormulaText(), "_FABS(BeginX-EndX)");

    m_pConnector->SetAutoRoute(0);
    CSmartConnector straight;
    straight.CopyFrom(*m_pConnector);
    EXPECT_EQ(straight.GetAutoRoute(), 0);
    EXPECT_FALSE(straight.IsConnector());
}

TEST(ConnectorRecords, NewRecordsAndTheByteCell)
{
    CShapeControl control;
    EXPECT_EQ(control.m_bActive, 1);
    EXPECT_EQ(control.m_nFlag, 0);
    EXPECT_TRUE(control.m_strComment.IsEmpty());
    CCellPoint point;
    EXPECT_DOUBLE_EQ(point.X.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(point.Y.GetValue(), 0.0);

    CByteCell cell;
    // SetValue answers 0 when the value was taken and something else when the lock refuses it; the
    // refused 4 leaves the 9 in place.
    EXPECT_EQ(cell.SetValue(9), 0);
    cell.SetLocked(TRUE);
    EXPECT_NE(cell.SetValue(4), 0);
    EXPECT_EQ(cell.GetValue(), 9);
    EXPECT_DOUBLE_EQ(cell.GetNumber(), 9.0);
}

TEST_F(RoutedConnector, RowCountOutsideTheSectionsAndDisabledHandles)
{
    EXPECT_EQ(m_pConnector->GetRowCount(0), 6);
    // The connector has one section, so 1 is the first index past the end. The answer is -1 rather
    // than 0, which keeps a missing section apart from an empty one.
    EXPECT_EQ(m_pConnector->GetRowCount(1), -1);
    EXPECT_EQ(m_pConnector->GetRowCount(-1), -1);

    // With the three handles at one place, a disabled one is passed over.
    for (const auto& pControl : m_pConnector->GetControls()) {
        pControl->X.SetResult(10.0);
        pControl->Y.SetResult(20.0);
        pControl->m_bActive = 1;
    }
    const CDPoint parent = m_pConnector->LocalToPage(CDPoint(10.0, 20.0));
    // Three handles match, and the lowest index wins. Switching that one off makes the search go
    // on to the next.
    EXPECT_EQ(m_pConnector->FindControlAt(parent), 0);
    m_pConnector->GetControls()[0]->m_bActive = 0;
    EXPECT_EQ(m_pConnector->FindControlAt(parent), 1);
}

TEST_F(RoutedConnector, RecordKeepsTheFlagAndTheHandleStates)
{
    constexpr int kVersion = 40;
    for (bool bNative : {false, true}) {
        SCOPED_TRACE(bNative ? "class library" : "engine");
        // Each pass ends with routing off, so the flag and the handle states have to be set again
        // before the next layout is stored.
        m_pConnector->SetAutoRoute(1);
        m_pConnector->SetRouteHandleStates(102);
        std::string bytes = shapetest::StoreShape(*m_pConnector, kVersion, bNative);
        // The record ends with the flag and then one byte per handle: 1, then 1, 0, 2. The length
        // is passed explicitly because the zero byte would otherwise end the string after two
        // characters.
        EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x01\x01\x00\x02", 4));
        CSmartConnector routed;
        shapetest::LoadShape(routed, bytes, kVersion, bNative);
        EXPECT_EQ(routed.GetAutoRoute(), 1);
        EXPECT_EQ(routed.GetRouteHandleStates(), 102);
        EXPECT_EQ(routed.GetRowCount(0), 6);

        // A damaged record: any non-zero flag routes, a state beyond 2 is 0.
        bytes.replace(bytes.size() - 4, 4, std::string("\x07\x01\x09\x02", 4));
        // The flag 7 is read as 1 and the states 1, 9, 2 as 1, 0, 2. Taken over unchanged, the 9
        // would have spilled into the packed number and made it 192.
        CSmartConnector damaged;
        shapetest::LoadShape(damaged, bytes, kVersion, bNative);
        EXPECT_EQ(damaged.GetAutoRoute(), 1);
        EXPECT_EQ(damaged.GetRouteHandleStates(), 102);

        m_pConnector->SetAutoRoute(0);
        bytes = shapetest::StoreShape(*m_pConnector, kVersion, bNative);
        // With routing off the flag is the last byte of the record, as no handle states follow it.
        EXPECT_EQ(bytes.back(), '\0');
        CSmartConnector straight;
        shapetest::LoadShape(straight, bytes, kVersion, bNative);
        EXPECT_EQ(straight.GetAutoRoute(), 0);
        EXPECT_EQ(straight.GetRouteHandleStates(), 0) << "a straight connector stores no states";
    }
}

TEST_F(SmartConnectorBuild, EndsLieInTheParentsCoordinates)
{
    const CDPoint at(600, 500);
    // The connector knows the group as its parent but is not added to it, so the conversion of the
    // ends must already happen in the constructor.
    CSmartConnector connector(m_Page.m_pGroup, at);
    const CDPoint local = m_Page.m_pGroup->PageToLocal(at);
    EXPECT_DOUBLE_EQ(connector.BeginX.GetValue(), local.x);
    EXPECT_DOUBLE_EQ(connector.BeginY.GetValue(), local.y);
    EXPECT_DOUBLE_EQ(connector.EndX.GetValue(), local.x);
    EXPECT_DOUBLE_EQ(connector.EndY.GetValue(), local.y);
    EXPECT_EQ(connector.GetConnectBegin(), nullptr);
    EXPECT_EQ(connector.GetConnectEnd(), nullptr);
}

TEST_F(SmartConnectorBuild, AMovedEndReroutesUnlessGuarded)
{
    auto* pConnector = AddConnector<CCountingConnector>(CDPoint(600, 500), CDPoint(600, 500));
    // Building the connector may have rerouted it already; the count starts from here so that it
    // covers the one move below.
    pConnector->m_nReroutes = 0;
    MoveEnd(pConnector, 1, CDPoint(900, 700));
    EXPECT_EQ(pConnector->m_nReroutes, 1);
    // Reroute is replaced by a counter here, so the 300 comes from the width formula alone and
    // shows that the cells follow the end without routing.
    EXPECT_DOUBLE_EQ(pConnector->GetTransformCells()->Width.GetValue(), 300.0);

    pConnector->AddFlags(kUpdGlueGuard);
    MoveEnd(pConnector, 1, CDPoint(950, 700));
    EXPECT_EQ(pConnector->m_nReroutes, 1) << "no route while the guard is up";
}

TEST_F(RoutedConnector, ReversedEndsSwapTheUsersSegmentPositions)
{
    // The first handle's record swaps with that of the last enabled one of
    // handles 2 and 1.
    struct Case {
        const char* id;
        BYTE enabled[3];
        int nSwapped;  // the handle whose record comes to handle 0
        int nStatesAfter;
    };
    // The states start as 1, 0, 2. Exchanging handles 0 and 2 gives 2, 0, 1, packed 201;
    // exchanging 0 and 1 gives 0, 1, 2, packed 12. With both later handles disabled, handle 0
    // keeps its record and 102 stays.
    const Case cases[] = {
        {"all enabled", {1, 1, 1}, 2, 201},
        {"last disabled", {1, 1, 0}, 1, 12},
        {"only the first", {1, 0, 0}, 0, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pConnector->SetRouteHandleStates(102);
        for (int i = 0; i < 3; ++i) {
            m_pConnector->GetControls()[static_cast<size_t>(i)]->m_bActive = c.enabled[i];
            // The offset carries the handle's own number, which shows where each record went and
            // that offset and state travel together.
            m_pConnector->GetRouteHandle(i).m_Offset = CDPoint(i, i);
        }
        m_pConnector->ReverseEnds();
        EXPECT_EQ(m_pConnector->GetRouteHandleStates(), c.nStatesAfter);
        EXPECT_EQ(m_pConnector->GetRouteHandle(0).m_Offset, CDPoint(c.nSwapped, c.nSwapped));
        EXPECT_EQ(m_pConnector->GetRouteHandle(c.nSwapped).m_Offset, CDPoint(0, 0));
        // The exchange is its own inverse. Reversing again puts the ends back, so the next case
        // starts from the same begin and the check after the loop can expect kBegin.
        m_pConnector->ReverseEnds();
    }
    EXPECT_EQ(m_pConnector->BeginX.GetValue(), kBegin.x) << "reversed twice";
}

}  // namespace
