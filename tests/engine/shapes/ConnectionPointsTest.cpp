// Connection points on real shapes: added at a page point and kept at the
// same fractions of the box through a resize (also on turned and mirrored
// shapes), recorded for undo, found under the mouse within the hit square
// (later points first, hidden shapes never), moved with the ends glued to
// them following, and the controls offered to the mouse.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/EngineMath.h"
#include "engine/render/UndoKinds.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Absorbs the rounding of a trip through turned transforms. The resize test uses a wider 1e-4, for
// the reason given there.
constexpr double kPointTol = 1e-9;
// IsLayerVisible below refuses just this layer number, so a shape put on layer 0 counts as
// visible.
constexpr int kHiddenLayer = 4;

// A drawing with one hidden layer that records the undo kinds it is handed
// while a transaction is "open".
class CConnDrawing : public CTestDrawing {
public:
    BOOL IsLayerVisible(int n) const override { return n != kHiddenLayer; }
    BOOL IsUndoTransactionOpen() const override { return m_bRecording; }
    // The payload is taken by value and left unnamed, so it is destroyed when the call returns.
    // Only the kind, the object and the value are kept for checking.
    void AddUndoRecord(int nKind, CCellOwner* pObject, int nValue, std::unique_ptr<CUndoPayload>) override
    {
        m_Records.push_back({nKind, pObject, nValue});
    }
    // pObject is a borrowed pointer, used for comparing identity.
    struct Record {
        int nKind;
        CCellOwner* pObject;
        int nValue;
    };
    // Stands for the open transaction. It starts off, so points added during a test's setup leave
    // no records until the test sets it.
    BOOL m_bRecording = FALSE;
    std::vector<Record> m_Records;
};

class ConnectionPoints : public ::testing::Test {
protected:
    ConnectionPoints()
    {
        // Connects the page's shapes to this drawing. The tests steer layer visibility, undo
        // recording and hit scale through it.
        m_Page.m_Context.SetDocument(&m_Drawing);
        // Width 100, Height 50, pin (200, 100) at the centre: local (0, 0)
        // lies at page (150, 75).
        m_pBox = m_Page.m_pGeometry;
        // The page's shape comes with points and controls of its own.
        m_pBox->ClearConnectionPoints();
        // With both lists empty, the first point a test adds has index 0, which the expected
        // indices rely on.
        m_pBox->ClearControls();
    }
    // There is no range check, so n must be an existing index. The reference must not be used
    // after the shape's points are cleared.
    CCellPoint& Point(CPaint* pShape, int n) { return *pShape->GetConnections()[static_cast<size_t>(n)]; }
    static CDPoint Local(const CCellPoint& point) { return CDPoint(point.X.GetValue(), point.Y.GetValue()); }

    // Declared before the page so that it is destroyed after it: the page's context has been
    // handed this drawing's address.
    CConnDrawing m_Drawing;
    CShapePage m_Page;
    CTestShape* m_pBox = nullptr;
};

// A point is stored relative to each side separately, so one axis can scale while the other stays
// fixed. For "outside-the-box", page (350, 50) is local (200, -25), fractions 2 and -0.5, which
// give (600, -5) in a box of 300 x 10.
TEST_F(ConnectionPoints, PointsKeepTheirFractionOfTheBox)
{
    struct Case {
        const char* id;
        double dWidth;
        double dHeight;
        CDPoint page;
        bool bRelativeX;
        bool bRelativeY;
        CDPoint local;        // where the point lands
        CDPoint afterResize;  // local, after the box becomes 300 x 10
    };
    // In "zero-width" the box starts at its pin, x = 200, so page x 205 is local 5. No fraction
    // can be taken of width 0, so X stays 5 when the width becomes 300, while Y goes from 25 of 50
    // to 5 of 10.
    const Case cases[] = {
        {"middle", 100, 50, {200, 100}, true, true, {50, 25}, {150, 5}},
        {"corner", 100, 50, {150, 75}, true, true, {0, 0}, {0, 0}},
        {"outside-the-box", 100, 50, {350, 50}, true, true, {200, -25}, {600, -5}},
        // A side too small to measure against keeps a plain value.
        {"zero-width", 0, 50, {205, 100}, false, true, {5, 25}, {5, 5}},
        {"tiny-height", 100, 0.00005, {200, 100}, true, false, {50, 0}, {150, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pBox->ClearConnectionPoints();
        m_pBox->Place(c.dWidth, c.dHeight, 200, 100);
        m_pBox->SetParentTransform(m_Page.m_pRoot->GetLocalToPageTransform());
        m_pBox->AddConnectionPoint(c.page);
        ASSERT_EQ(m_pBox->GetConnections().size(), 1u);
        CCellPoint& point = Point(m_pBox, 0);
        EXPECT_EQ(point.X.IsRelative() != 0, c.bRelativeX);
        EXPECT_EQ(point.Y.IsRelative() != 0, c.bRelativeY);
        // The tolerance is wide because of "tiny-height": with the pin at the centre, the exact
        // local y is half of 0.00005, that is 0.000025, while the table says 0.
        EXPECT_NEAR(point.X.GetValue(), c.local.x, 1e-4);
        EXPECT_NEAR(point.Y.GetValue(), c.local.y, 1e-4);
        m_Page.Edit(m_pBox, m_pBox->GetTransformCells()->Width, 300);
        m_Page.Edit(m_pBox, m_pBox->GetTransformCells()->Height, 10);
        EXPECT_NEAR(point.X.GetValue(), c.afterResize.x, 1e-4);
        EXPECT_NEAR(point.Y.GetValue(), c.afterResize.y, 1e-4);
    }
}

// The click is built from a known local place, (20, 30), so the test knows which local values the
// added point must hold whatever the turn or mirroring.
TEST_F(ConnectionPoints, AddedPointLiesUnderTheClickOnTurnedAndMirroredShapes)
{
    struct Placement {
        const char* id;
        double dAngle;
        BYTE bFlipX;
        BYTE bFlipY;
        double dGroupAngle;
    };
    const Placement placements[] = {
        {"plain", 0, 0, 0, 0},
        {"turned", 0.7, 0, 0, 0},
        {"flip-x", 0, 1, 0, 0},
        {"flip-y-turned", -2.1, 0, 1, 0},
        {"in-turned-group", 0.4, 1, 1, 1.3},
    };
    CTestShape* pMember = m_Page.m_pMemberA;
    // In this 80 x 40 box, (20, 30) is off centre on both axes. A flip missed in the conversion
    // would therefore show: mirrored it would read 60 in X or 10 in Y.
    pMember->Place(80, 40, 30, 20);
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.id);
        m_Page.m_pGroup->GetTransformCells()->Angle.SetValue(p.dGroupAngle);
        // Handing a shape its own parent transform again looks idle, but it makes the shape take
        // up the cell values just written directly. The group goes before the member because the
        // member's page position is composed through it.
        m_Page.m_pGroup->SetParentTransform(m_Page.m_pGroup->GetParentTransform());
        CTransformCells& x = *pMember->GetTransformCells();
        x.Angle.SetValue(p.dAngle);
        x.FlipX.SetValue(p.bFlipX);
        x.FlipY.SetValue(p.bFlipY);
        pMember->SetParentTransform(pMember->GetParentTransform());
        pMember->ClearConnectionPoints();
        const CDPoint click = pMember->LocalToPage(CDPoint(20, 30));
        pMember->AddConnectionPoint(click);
        const CDPoint back = pMember->LocalToPage(Local(Point(pMember, 0)));
        EXPECT_NEAR(back.x, click.x, kPointTol);
        EXPECT_NEAR(back.y, click.y, kPointTol);
        EXPECT_NEAR(Point(pMember, 0).X.GetValue(), 20, kPointTol);
        EXPECT_NEAR(Point(pMember, 0).Y.GetValue(), 30, kPointTol);
        EXPECT_EQ(pMember->FindConnectionPointAt(click), 0);
    }
}

// The first point, index 0, is added with recording off and leaves no record. The next two must
// therefore be recorded with the values 1 and 2.
TEST_F(ConnectionPoints, AddingRecordsTheNewIndexOnlyWhileTheDrawingRecords)
{
    m_pBox->AddConnectionPoint(CDPoint(160, 80));
    EXPECT_TRUE(m_Drawing.m_Records.empty());
    m_Drawing.m_bRecording = TRUE;
    m_pBox->AddConnectionPoint(CDPoint(170, 80));
    m_pBox->AddConnectionPoint(CDPoint(180, 80));
    ASSERT_EQ(m_Drawing.m_Records.size(), 2u);
    for (size_t i = 0; i < 2; i++) {
        EXPECT_EQ(m_Drawing.m_Records[i].nKind, UNDO_KIND_CONNECTION_ADDED);
        EXPECT_EQ(m_Drawing.m_Records[i].pObject, m_pBox);
        EXPECT_EQ(m_Drawing.m_Records[i].nValue, static_cast<int>(i) + 1);
    }
}

// The two searches break ties in opposite ways: FindConnectionPointAt returns the last match and
// FindConnectionPointNear the first. On the shared place (10, 10) they give 1 and 0.
TEST_F(ConnectionPoints, SearchFindsTheLaterPointWithinTheHitSquare)
{
    // Points 0 and 1 share local (10, 10); point 2 is at (60, 40).
    for (CDPoint local : {CDPoint(10, 10), CDPoint(10, 10), CDPoint(60, 40)})
        m_pBox->AddConnectionPoint(m_pBox->LocalToPage(local));
    struct Case {
        const char* id;
        double dScale;  // the hit square's half side is 10 x scale (zoom 1)
        CDPoint local;
        int nAt;
        int nNear;
    };
    // The square includes its edge: (20, 0) is exactly 10 away from (10, 10) on both axes and
    // hits. Local (35, 25) lies 25 and 15 from both places, so it misses at half side 10 but at
    // scale 3 falls in both squares, and point 2 wins.
    const Case cases[] = {
        {"on-the-shared-place", 1, {10, 10}, 1, 0},
        {"corner-of-the-square", 1, {20, 0}, 1, -1},
        {"just-outside", 1, {20.001, 10}, -1, -1},
        {"near-by-less-than-0.0001", 1, {10.00009, 10}, 1, 0},
        {"near-by-more-than-0.0001", 1, {10.00011, 10}, 1, -1},
        {"third-point", 1, {55, 45}, 2, -1},
        {"between", 1, {35, 25}, -1, -1},
        {"edge-of-the-wider-square-at-scale-3", 3, {40, 5}, 1, -1},
        {"squares-overlap-later-wins", 3, {35, 25}, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Drawing.m_Scale.SetValue(c.dScale);
        const CDPoint page = m_pBox->LocalToPage(c.local);
        EXPECT_EQ(m_pBox->FindConnectionPointAt(page), c.nAt);
        EXPECT_EQ(m_pBox->FindConnectionPointNear(page), c.nNear);
    }
}

// Only the mouse search respects the layer. The nearness search still returns index 0 on the
// hidden layer, and returning to layer 0 shows that hiding did not remove the point.
TEST_F(ConnectionPoints, HiddenShapeOffersNoPointToTheMouse)
{
    const CDPoint page(160, 80);
    EXPECT_EQ(m_pBox->FindConnectionPointAt(page), -1) << "no points yet";
    EXPECT_EQ(m_pBox->FindConnectionPointNear(page), -1);
    m_pBox->AddConnectionPoint(page);
    m_pBox->SetLayer(kHiddenLayer);
    EXPECT_EQ(m_pBox->FindConnectionPointAt(page), -1);
    EXPECT_EQ(m_pBox->FindConnectionPointNear(page), 0) << "glue still finds it";
    m_pBox->SetLayer(0);
    EXPECT_EQ(m_pBox->FindConnectionPointAt(page), 0);
}

TEST_F(ConnectionPoints, MovedPointTakesTheGluedEndAlong)
{
    m_pBox->AddConnectionPoint(CDPoint(150, 100));  // local (0, 25)
    CTestShape* pLine = m_Page.m_pText;
    pLine->MakeOneDimensional();
    pLine->GlueBeginTo(m_pBox, 0);
    // The line's connect cells are aimed straight at the point's cells, and the reference added
    // below makes the line known as glued to the box. Both are set up before the move that the
    // line has to follow.
    pLine->m_ConnectBeginX.SetTarget(&Point(m_pBox, 0).X);
    pLine->m_ConnectBeginY.SetTarget(&Point(m_pBox, 0).Y);
    m_Page.m_Context.AddReference(pLine, m_pBox);
    // Start from a busy state with no flags set, so that the idle state and kUpdNotifyPage checked
    // below can only come from the move.
    m_pBox->SetInteractionState(INTERACT_MOVE);
    m_pBox->SetFlags(0);

    CPageBase& page = m_Page.m_Page;
    page.BeginRecalc();
    // Page (230, 95) less the box's origin (150, 75) is local (80, 20). The point changes at once,
    // while the glued line is checked only after EndRecalc has finished the run.
    EXPECT_EQ(m_pBox->MoveConnectionPoint(CDPoint(230, 95), 0), 1);
    EXPECT_EQ(m_pBox->GetInteraction(), INTERACT_IDLE);
    EXPECT_TRUE(m_pBox->GetRuntimeFlags() & kUpdNotifyPage);
    EXPECT_TRUE(Point(m_pBox, 0).X.IsRelative());
    EXPECT_NEAR(Point(m_pBox, 0).X.GetValue(), 80, kPointTol);
    EXPECT_NEAR(Point(m_pBox, 0).Y.GetValue(), 20, kPointTol);
    page.EndRecalc();
    EXPECT_NEAR(pLine->BeginX.GetValue(), 230, kPointTol);
    EXPECT_NEAR(pLine->BeginY.GetValue(), 95, kPointTol);

    // The moved point still follows the size.
    m_Page.Edit(m_pBox, m_pBox->GetTransformCells()->Width, 50);
    // The move stored a new fraction, 80 of 100, so halving the width to 50 gives 40.
    EXPECT_NEAR(Point(m_pBox, 0).X.GetValue(), 40, kPointTol);
    // No such point: nothing moves.
    EXPECT_EQ(m_pBox->MoveConnectionPoint(CDPoint(0, 0), 1), 0);
    EXPECT_EQ(m_pBox->MoveConnectionPoint(CDPoint(0, 0), -1), 0);
    EXPECT_NEAR(Point(m_pBox, 0).Y.GetValue(), 20, kPointTol);
}

// The leading "=" locks the X formula. The move would put X at 80, but it stays at 100 * 0.25 =
// 25, while the unlocked Y still goes from 25 to 20. Each axis is decided by its own cell.
TEST_F(ConnectionPoints, LockedFormulaKeepsThePointWhereItsFormulaPutsIt)
{
    m_pBox->AddConnectionPoint(CDPoint(150, 100));
    CCellPoint& point = Point(m_pBox, 0);
    point.X.SetFormulaText("=Width*0.25");
    ASSERT_EQ(point.X.CompileFormula(m_pBox), 1);
    point.X.Recalculate();
    m_pBox->MoveConnectionPoint(CDPoint(230, 95), 0);
    EXPECT_EQ(point.X.GetFormulaText(), "=Width*0.25");
    EXPECT_NEAR(point.X.GetValue(), 25, kPointTol);
    EXPECT_NEAR(point.Y.GetValue(), 20, kPointTol);
}

TEST_F(ConnectionPoints, ControlsOfferedToTheMouseInListOrder)
{
    CTestShape* pMember = m_Page.m_pMemberB;
    pMember->Place(40, 20, 50, 30);
    // The group is turned, so the point given in its coordinates is not the
    // page point.
    m_Page.m_pGroup->GetTransformCells()->Angle.SetValue(kEngineHalfPi);
    m_Page.m_pGroup->SetParentTransform(m_Page.m_pGroup->GetParentTransform());
    struct Control {
        CDPoint local;
        BYTE nXBehaviour;
        BYTE nYBehaviour;
    };
    // Entry 0 shares its place with entry 1 but has Y behaviour 5, so the search must pass over it
    // and answer 1. X behaviour 4 on entry 2 does not keep it from being offered.
    const Control controls[] = {
        {{5, 5}, 0, 5},  // never offered
        {{5, 5}, 0, 0},  // control 1
        {{8, 5}, 4, 0},  // control 2, overlapping 1's square
        {{30, 15}, 0, 9},
    };
    for (const Control& c : controls) {
        auto pControl = std::make_unique<CShapeControl>();
        pControl->X.SetValue(c.local.x);
        pControl->Y.SetValue(c.local.y);
        pControl->XBehaviour.SetValue(c.nXBehaviour);
        pControl->YBehaviour.SetValue(c.nYBehaviour);
        pMember->GetControls().push_back(std::move(pControl));
    }
    // FindControlAt expects coordinates of the parent, not of the page, so the local place goes
    // out to the page and back into the turned group.
    auto inParent = [&](CDPoint local) { return m_Page.m_pGroup->PageToLocal(pMember->LocalToPage(local)); };
    struct Case {
        const char* id;
        CDPoint local;
        int nFound;
    };
    // Here the earlier control wins, unlike with connection points: (5, 5) lies in the squares of
    // both 1 and 2 and gives 1. At (17, 5) control 1 is 12 away and control 2 only 9, so with a
    // half side of 10 just control 2 is hit.
    const Case cases[] = {
        {"first-offered-wins", {5, 5}, 1},
        {"only-the-second-square", {17, 5}, 2},
        {"corner-of-the-second-square", {17.99, -4.99}, 2},
        {"behaviour-9-never", {30, 15}, -1},
        {"nothing-there", {30, 40}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(pMember->FindControlAt(inParent(c.local)), c.nFound);
    }
    // The controls are still in the list here, so the miss comes from the switch alone. Afterwards
    // the switch is on again and the list empty, which tests the other cause by itself.
    pMember->SetShowControlHandles(FALSE);
    EXPECT_EQ(pMember->FindControlAt(inParent(CDPoint(5, 5))), -1);
    pMember->ClearControls();
    pMember->SetShowControlHandles(TRUE);
    EXPECT_TRUE(pMember->GetControls().empty());
    EXPECT_EQ(pMember->FindControlAt(inParent(CDPoint(5, 5))), -1);
}

}  // namespace
