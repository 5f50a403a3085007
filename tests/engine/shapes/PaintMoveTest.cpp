// Moving, turning and mirroring shapes inside turned and mirrored groups
// (checked against where their frame lands on the page), pins that move
// without moving the frame, leaving a group, snapping, bounds, copies and
// the re-binding of pasted cells.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/EngineMath.h"
#include "engine/cells/GeometryMath.h"
#include "engine/render/UndoKinds.h"
#include "tests/engine/shapes/EditDoubles.h"

namespace {

// Absolute tolerance used for lengths and for angles in radians alike. It absorbs the rounding of
// sines, cosines and chained conversions on coordinates of a few hundred units.
constexpr double kTol = 1e-7;

// One way to place the group. The angle is in radians, and the flips are ints that get narrowed to
// BYTE when they are written to the flip cells.
struct GroupPlacement {
    const char* id;
    double dAngle;
    int bFlipX;
    int bFlipY;
};

// The set covers no flip, one flip and two flips, since a single mirror reverses the sense of a
// turn while two together amount to a half turn and keep it. Angles such as 1.1 and 2.5 mix both
// axes, so a swapped or wrongly signed axis shows up. The quarter turn is also picked by index as
// kGroups[1], so it has to stay second.
const GroupPlacement kGroups[] = {
    {"plain", 0.0, 0, 0},  {"turned-half-pi", kEngineHalfPi, 0, 0}, {"turned-1.1", 1.1, 0, 0},
    {"flip-x", 0.0, 1, 0}, {"flip-y-turned", -0.7, 0, 1},           {"flip-both-turned", 2.5, 1, 1},
};

class PaintMove : public ::testing::Test {
protected:
    // Turns and mirrors the page's group and hands the new placement on.
    void PlaceGroup(const GroupPlacement& g)
    {
        CTransformCells* x = m_Page.m_pGroup->GetTransformCells();
        x->Angle.SetValue(g.dAngle);
        x->FlipX.SetValue(static_cast<BYTE>(g.bFlipX));
        x->FlipY.SetValue(static_cast<BYTE>(g.bFlipY));
        // The cells above are written directly. Setting the unchanged parent transform again is
        // what carries them through to the members, so this step has to come last.
        m_Page.m_pGroup->SetParentTransform(m_Page.m_pGroup->GetParentTransform());
    }
    // The centre is found in the shape's own space and then mapped out to the page, so the result
    // can be compared across groups whatever their axes and wherever the pin sits.
    static CDPoint PageCentre(const CPaint* p) { return p->LocalToPage(p->GetCenter()); }
    // EXPECT rather than ASSERT, so both coordinates are reported and the table loops go on to
    // their next row after a failure.
    static void ExpectNear(const CDPoint& a, const CDPoint& b, const char* what)
    {
        EXPECT_NEAR(a.x, b.x, kTol) << what;
        EXPECT_NEAR(a.y, b.y, kTol) << what;
    }
    // Makes the shape a line from b to e (parent units).
    static void MakeLine(CTestShape* p, CDPoint b, CDPoint e)
    {
        // Fills just the four end cells, so callers make the shape one-dimensional first.
        p->BeginX.SetValue(b.x);
        p->BeginY.SetValue(b.y);
        p->EndX.SetValue(e.x);
        p->EndY.SetValue(e.y);
    }

    // GoogleTest builds a new fixture for each test, so changes do not leak from one test to
    // another. Rows of a loop inside one test do share this page and have to reset what they
    // depend on.
    CShapePage m_Page;
};

// The offset is given in page units, so MoveBy has to convert it to the group's axes before it
// changes the pin. Moves add up over offsets and placements, which is why the centre is read again
// before each one.
TEST_F(PaintMove, MoveByMovesTheFrameByThePageOffsetInAnyGroup)
{
    const CDPoint offsets[] = {CDPoint(10, 0), CDPoint(0, -25), CDPoint(7.5, 3.25)};
    for (const GroupPlacement& g : kGroups) {
        SCOPED_TRACE(g.id);
        PlaceGroup(g);
        CTestShape* a = m_Page.m_pMemberA;
        for (const CDPoint& d : offsets) {
            const CDPoint before = PageCentre(a);
            a->MoveBy(d);
            ExpectNear(PageCentre(a), before + d, "centre");
        }
    }
}

TEST_F(PaintMove, MoveByInAGroupTurnedByHalfPiMovesThePinAlongTheGroupsAxes)
{
    PlaceGroup(kGroups[1]);
    CTransformCells* x = m_Page.m_pMemberA->GetTransformCells();
    m_Page.m_pMemberA->MoveBy(CDPoint(10, 0));
    // The page offset (10, 0) seen from a group turned by a quarter turn is (0, -10). The pin
    // therefore goes from (100, 100) to (100, 90): a move along the page's x changes only PinY.
    EXPECT_NEAR(x->PinX.GetValue(), 100.0, kTol);
    EXPECT_NEAR(x->PinY.GetValue(), 90.0, kTol);
}

TEST_F(PaintMove, MoveByHonoursMoveLocksAndTheHeldEnd)
{
    struct Row {
        const char* id;
        int32_t nProtection;
        int nHotHandle;
        CDPoint begin;  // expected after a move by (5, 7)
        CDPoint end;
    };
    // A move lock stops one axis for both ends: LOCK_MOVE_X takes (10, 20) to (10, 27). A lock on
    // either end stops the whole line, so LOCK_BEGIN also keeps the end at (50, 60). A held end is
    // different, as the other end still moves and the line stretches: with handle -2 the begin
    // stays at (10, 20) and the end goes to (55, 67). Handle -1 holds neither end.
    const Row rows[] = {
        {"free", 0, -1, CDPoint(15, 27), CDPoint(55, 67)},
        {"lock-move-x", LOCK_MOVE_X, -1, CDPoint(10, 27), CDPoint(50, 67)},
        {"lock-move-y", LOCK_MOVE_Y, -1, CDPoint(15, 20), CDPoint(55, 60)},
        {"lock-begin", LOCK_BEGIN, -1, CDPoint(10, 20), CDPoint(50, 60)},
        {"lock-end", LOCK_END, -1, CDPoint(10, 20), CDPoint(50, 60)},
        {"begin-held", 0, -2, CDPoint(10, 20), CDPoint(55, 67)},
        {"end-held", 0, -3, CDPoint(15, 27), CDPoint(50, 60)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CTestShape* p = m_Page.m_pGeometry;
        // The rows share one shape, so its ends, protection and handle are all set again before
        // each move.
        p->MakeOneDimensional();
        MakeLine(p, CDPoint(10, 20), CDPoint(50, 60));
        p->SetProtection(row.nProtection);
        p->SetHotHandle(row.nHotHandle);
        p->MoveBy(CDPoint(5, 7));
        ExpectNear(CDPoint(p->BeginX.GetValue(), p->BeginY.GetValue()), row.begin, "begin");
        ExpectNear(CDPoint(p->EndX.GetValue(), p->EndY.GetValue()), row.end, "end");
    }
}

TEST_F(PaintMove, RotateInSelectionTurnsTheFrameAboutTheCentreInAnyGroup)
{
    for (const GroupPlacement& g : kGroups) {
        SCOPED_TRACE(g.id);
        PlaceGroup(g);
        CTestShape* a = m_Page.m_pMemberA;
        CTransformCells* x = a->GetTransformCells();
        x->Angle.SetValue(0.25);
        // The centre is in the same parent units as the pin cells, so no page conversion enters
        // the expected value. In the first round the pin (100, 100) lies at (-50, 20) from the
        // centre and lands near (97.44, 68.27). The pin is not put back afterwards, so later
        // rounds start from wherever the previous one left it.
        const CDPoint centre(150, 80);
        const double dAngle = 0.6;
        CDPoint pin(x->PinX.GetValue(), x->PinY.GetValue());
        CDPoint expected = pin - centre;
        expected = CDPoint(expected.x * std::cos(dAngle) - expected.y * std::sin(dAngle),
                           expected.x * std::sin(dAngle) + expected.y * std::cos(dAngle))
            + centre;
        a->RotateInSelection(centre, dAngle, {a});
        ExpectNear(CDPoint(x->PinX.GetValue(), x->PinY.GetValue()), expected, "pin");
        // The angle becomes 0.25 + 0.6 in mirrored groups too, because the turn is made in the
        // group's own units. RotateBy, by contrast, reverses its sign under a single flip.
        EXPECT_NEAR(x->Angle.GetValue(), 0.85, kTol);
        EXPECT_TRUE(a->GetRuntimeFlags() & kUpdEndPointsDone);
    }
}

TEST_F(PaintMove, RotateInSelectionKeepsGlueOnlyToTurnedTargets)
{
    CRecordingDrawing drawing;
    m_Page.m_Context.SetDocument(&drawing);
    struct Row {
        const char* id;
        int nType;
        bool bTargetTurns;
        bool bGlued;      // after the turn
        int nRecords117;  // kind-117 records
    };
    // Glue survives when its target is in the turned selection and is dropped when the target
    // stays behind. Dropping shape glue (type 1) also resets the type to 0, which leaves one undo
    // record. Point glue already has type 0, so there is no type change to record.
    const Row rows[] = {
        {"point-glue-target-turns", 0, true, true, 0},
        {"shape-glue-target-turns", 1, true, true, 0},
        {"point-glue-target-stays", 0, false, false, 0},
        {"shape-glue-target-stays", 1, false, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Kinds recorded in earlier rows would otherwise be counted again below.
        drawing.m_Kinds.clear();
        CTestShape* line = m_Page.m_pText;
        CPaint* target = m_Page.m_pGeometry;
        line->MakeOneDimensional();
        MakeLine(line, CDPoint(0, 0), CDPoint(10, 0));
        line->GlueBeginTo(target, row.nType);
        std::vector<CPaint*> turned = {line};
        if (row.bTargetTurns)
            turned.push_back(target);
        line->RotateInSelection(CDPoint(0, 0), kEngineHalfPi, turned);
        EXPECT_EQ(line->GetConnectBegin() != nullptr, row.bGlued);
        if (!row.bGlued) {
            EXPECT_EQ(line->GetConnectTypeBegin(), 0);
        }
        // Only glue-type records are counted, so other kinds recorded during the turn do not
        // disturb the result.
        int n117 = 0;
        for (int nKind : drawing.m_Kinds)
            n117 += nKind == UNDO_KIND_GLUE_TYPE ? 1 : 0;
        EXPECT_EQ(n117, row.nRecords117);
        // The line itself turns in every row, glued or not: its end (10, 0) goes a quarter turn
        // about the origin to (0, 10).
        EXPECT_NEAR(line->EndX.GetValue(), 0.0, kTol);
        EXPECT_NEAR(line->EndY.GetValue(), 10.0, kTol);
    }
    // The recording drawing is a local that dies before the fixture's page, so the page gets its
    // own drawing back first.
    m_Page.m_Context.SetDocument(&m_Page.m_Drawing);
}

TEST_F(PaintMove, RotateByInAGroupWithOneFlipTurnsTheOtherWay)
{
    for (const GroupPlacement& g : kGroups) {
        SCOPED_TRACE(g.id);
        PlaceGroup(g);
        CTransformCells* x = m_Page.m_pMemberA->GetTransformCells();
        x->Angle.SetValue(0.0);
        m_Page.m_pMemberA->RotateBy(kEnginePi / 6);
        // One flip makes a page turn run the other way in the group's units, so the flip-x group
        // expects -pi/6. With both flips the two reversals cancel and the sign stays positive.
        const double s = (g.bFlipX != g.bFlipY) ? -1.0 : 1.0;
        EXPECT_NEAR(x->Angle.GetValue(), s * kEnginePi / 6, kTol);
    }
}

TEST_F(PaintMove, FlippingTwiceRestoresPinAndAngle)
{
    const double angles[] = {0.0, 0.4, -2.0, 3.0};
    for (double dAngle : angles) {
        SCOPED_TRACE(dAngle);
        CTransformCells* x = m_Page.m_pMemberB->GetTransformCells();
        x->Angle.SetValue(dAngle);
        const double dPinX = x->PinX.GetValue();
        m_Page.m_pMemberB->FlipHorizontal(120.0);
        // Mirroring about the line x = 120 sends a pin to 2 * 120 - x, so 300 becomes -60, and the
        // angle changes sign. The second flip undoes both, which also gives the next angle the
        // same starting pin.
        EXPECT_NEAR(x->PinX.GetValue(), 240.0 - dPinX, kTol);
        EXPECT_NEAR(x->Angle.GetValue(), -dAngle, kTol);
        m_Page.m_pMemberB->FlipHorizontal(120.0);
        EXPECT_NEAR(x->PinX.GetValue(), dPinX, kTol);
        EXPECT_NEAR(x->Angle.GetValue(), dAngle, kTol);
    }
}

TEST_F(PaintMove, FlipAboutTogglesTheFlipUnlessLocked)
{
    struct Row {
        const char* id;
        int32_t nProtection;
        bool bLockCell;
        int nAnswer;
        BYTE nFlip;  // FlipX afterwards
        double dPinX;
    };
    // The free shape mirrors about 200, so its pin goes from 300 to 2 * 200 - 300 = 100, and FlipX
    // is set. With the lock the answer is 0 and neither cell changes.
    const Row rows[] = {
        {"free", 0, false, 1, 1, 100.0},
        {"lock-flip-x", LOCK_FLIP_X, false, 0, 0, 300.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A fresh page for each row, since a successful flip leaves the pin and FlipX changed.
        CShapePage page;
        CTestShape* b = page.m_pMemberB;  // PinX 300
        b->SetProtection(row.nProtection);
        EXPECT_EQ(b->FlipXAbout(200.0), row.nAnswer);
        EXPECT_EQ(b->GetTransformCells()->FlipX.GetValue(), row.nFlip);
        EXPECT_NEAR(b->GetTransformCells()->PinX.GetValue(), row.dPinX, kTol);
    }
}

TEST_F(PaintMove, FlippingALineLetsGoOfItsGlue)
{
    CTestShape* line = m_Page.m_pText;
    line->MakeOneDimensional();
    MakeLine(line, CDPoint(10, 0), CDPoint(30, 5));
    line->GlueBeginTo(m_Page.m_pGeometry, 1);
    line->FlipVertical(10.0);
    EXPECT_EQ(line->GetConnectBegin(), nullptr);
    EXPECT_EQ(line->GetConnectTypeBegin(), 0);
    // Both ends mirror about y = 10: 0 becomes 20 and 5 becomes 15. The begin moves away from its
    // target, and no pending glue update may remain that would pull it back.
    EXPECT_NEAR(line->BeginY.GetValue(), 20.0, kTol);
    EXPECT_NEAR(line->EndY.GetValue(), 15.0, kTol);
    EXPECT_EQ(line->GetRuntimeFlags() & (kUpdBeginGlue | kUpdEndGlue), 0);
}

TEST_F(PaintMove, MovePinToKeepsTheFrameWhereItWas)
{
    for (const GroupPlacement& g : kGroups) {
        SCOPED_TRACE(g.id);
        PlaceGroup(g);
        CTestShape* a = m_Page.m_pMemberA;
        CTransformCells* x = a->GetTransformCells();
        x->Angle.SetValue(0.3);
        x->FlipY.SetValue(1);
        // Angle and FlipY were written directly, so the transform is renewed before the reference
        // points are read. Otherwise the positions before and after the move could rest on
        // different placements.
        a->SetParentTransform(a->GetParentTransform());
        // Two opposite corners of the 40 x 20 frame; if both stay put, the frame has neither
        // shifted nor turned.
        const CDPoint corners[2] = {CDPoint(0, 0), CDPoint(40, 20)};
        const CDPoint before[2] = {a->LocalToPage(corners[0]), a->LocalToPage(corners[1])};
        // The target is built from local (5, 3), so the local pin must end up at exactly those
        // values, in mirrored groups as well.
        const CDPoint target = a->LocalToPage(CDPoint(5, 3));
        a->MovePinTo(target);
        ExpectNear(a->LocalToPage(corners[0]), before[0], "corner 0");
        ExpectNear(a->LocalToPage(corners[1]), before[1], "corner 4");
        ExpectNear(a->GetPagePin(), target, "pin");
        EXPECT_NEAR(x->LocPinX.GetValue(), 5.0, kTol);
        EXPECT_NEAR(x->LocPinY.GetValue(), 3.0, kTol);
        // The local pin follows the size from now on.
        EXPECT_TRUE(x->LocPinX.IsRelative());
        x->LocPinY.SetValue(10.0);
        x->FlipY.SetValue(0);
        x->Angle.SetValue(0.0);
        // The member is shared by all placements, so it goes back to an upright, unflipped 40 x 20
        // frame before the next one.
        a->Place(40.0, 20.0, 100.0, 100.0);
    }
}

TEST_F(PaintMove, FitToParentKeepsThePlacementOnThePage)
{
    for (const GroupPlacement& g : kGroups) {
        SCOPED_TRACE(g.id);
        // A new page each time, because FitToParent takes the member out of its group for good.
        CShapePage page;
        CTransformCells* gx = page.m_pGroup->GetTransformCells();
        gx->Angle.SetValue(g.dAngle);
        gx->FlipX.SetValue(static_cast<BYTE>(g.bFlipX));
        gx->FlipY.SetValue(static_cast<BYTE>(g.bFlipY));
        page.m_pGroup->SetParentTransform(page.m_pGroup->GetParentTransform());
        CTestShape* a = page.m_pMemberA;
        a->GetTransformCells()->Angle.SetValue(0.5);
        a->SetParentTransform(a->GetParentTransform());
        const CDPoint pagePin = a->GetPagePin();
        a->FitToParent(page.m_pRoot);
        EXPECT_EQ(a->GetParent(), page.m_pRoot);
        ExpectNear(a->GetPagePin(), pagePin, "pin");
        const bool bOneFlip = g.bFlipX != g.bFlipY;
        // A single mirror reverses the member's own turn, so the angles subtract: -0.7 - 0.5 =
        // -1.2 for the turned flip-y group. Without a flip, or with two, they add up: 1.1 + 0.5 =
        // 1.6.
        const double dExpected = NormalizeAngle(bOneFlip ? g.dAngle - 0.5 : g.dAngle + 0.5);
        EXPECT_NEAR(a->GetTransformCells()->Angle.GetValue(), dExpected, kTol);
    }
}

TEST_F(PaintMove, FitToParentBringsMinusPiToPi)
{
    CTransformCells* gx = m_Page.m_pGroup->GetTransformCells();
    gx->Angle.SetValue(-1.5415926535);
    gx->FlipX.SetValue(1);
    m_Page.m_pMemberA->GetTransformCells()->Angle.SetValue(1.6);
    m_Page.m_pMemberA->FitToParent(m_Page.m_pRoot);
    // One flip gives -1.5415926535 - 1.6 = -3.1415926535, which has to come back with a positive
    // sign. The comparison is nearly exact: adding twice the full-precision pi would give about
    // 3.14159265368 and fail.
    EXPECT_DOUBLE_EQ(m_Page.m_pMemberA->GetTransformCells()->Angle.GetValue(), 3.1415926535);
}

TEST_F(PaintMove, SnapToNearestPointTakesTheNearestCandidateEarlierOnTies)
{
    // The geometry shape: 100 x 50 about (200, 100), connection points at
    // (0, 0) of its local space unless moved; local (0, 0) is page (150, 75).
    CTestShape* p = m_Page.m_pGeometry;
    // Without connection points, only the candidates of the frame itself compete in the table.
    p->GetConnections().clear();
    struct Row {
        const char* id;
        CDPoint probe;
        CDPoint expected;
    };
    const Row rows[] = {
        {"left-middle", CDPoint(140, 100), CDPoint(150, 100)},
        {"centre", CDPoint(205, 98), CDPoint(200, 100)},
        {"far-right", CDPoint(900, 100), CDPoint(250, 100)},
        // Equally near the middles of the left (handle 1) and top (3) sides:
        // the earlier candidate wins.
        {"tie-left-top", CDPoint(150, 125), CDPoint(150, 100)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDPoint out(-1, -1);
        // There is no distance limit here: a probe 650 units to the right still answers 1 with the
        // middle of the right side. SnapToFrame refuses such a point.
        EXPECT_EQ(p->SnapToNearestPoint(row.probe, out), 1);
        ExpectNear(out, row.expected, "snap");
    }
    auto pPoint = std::make_unique<CCellPoint>();
    pPoint->X.SetValue(10.0);
    pPoint->Y.SetValue(10.0);
    p->GetConnections().push_back(std::move(pPoint));
    CDPoint out;
    // Local (10, 10) is page (160, 85), about 2.2 units from the probe. The middle of the left
    // side is about 17.9 away, so the connection point wins.
    p->SnapToNearestPoint(CDPoint(158, 84), out);
    ExpectNear(out, CDPoint(160, 85), "connection point");
}

TEST_F(PaintMove, SnapToFrameTakesTheFootOnTheNearestEdgeNearTheBounds)
{
    CTestShape* p = m_Page.m_pGeometry;
    // The snap is answered only near the bounds, so they are brought up to date first.
    p->UpdateBounds();
    struct Row {
        const char* id;
        CDPoint probe;
        int nAnswer;
        CDPoint expected;
    };
    // The foot keeps the coordinate along the edge: (152, 90) is 2 units from the left edge x =
    // 150 and lands on (150, 90). A refused probe leaves the output point as it was.
    const Row rows[] = {
        {"near-left", CDPoint(152, 90), 1, CDPoint(150, 90)},
        {"near-bottom", CDPoint(210, 123), 1, CDPoint(210, 125)},
        {"far-away", CDPoint(900, 900), 0, CDPoint(-1, -1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDPoint out(-1, -1);
        EXPECT_EQ(p->SnapToFrame(row.probe, out), row.nAnswer);
        ExpectNear(out, row.expected, "snap");
    }
}

TEST_F(PaintMove, BoundsEncloseTheTurnedFrameAndItsShadow)
{
    CTestShape* p = m_Page.m_pGeometry;  // 100 x 50 about (200, 100)
    p->GetTransformCells()->Angle.SetValue(kEngineHalfPi);
    p->UpdateBounds();
    // A quarter turn swaps the sides, so the frame becomes 50 wide and 100 high about (200, 100).
    ExpectNear(*p->GetBoundsMin(), CDPoint(175, 50), "min");
    ExpectNear(*p->GetBoundsMax(), CDPoint(225, 150), "max");
    p->GetFillRecord()->ShadowPattern = 1;
    p->UpdateBounds();
    const double dx = m_Page.m_Context.GetShadowOffsetX();
    const double dy = m_Page.m_Context.GetShadowOffsetY();
    const CDPoint min = *p->GetBoundsMin();
    const CDPoint max = *p->GetBoundsMax();
    // The shadow widens the bounds on the side it falls to: a positive offset pushes the maximum
    // out, a negative one the minimum. The sign decides which edge is compared.
    EXPECT_NEAR(dx > 0 ? max.x - 225 : min.x - 175, dx, kTol);
    EXPECT_NEAR(dy > 0 ? max.y - 150 : min.y - 50, dy, kTol);
}

TEST_F(PaintMove, UnionBoundsSkipsNonPrintingShapesUntilTheFirstPrintable)
{
    CTestShape* a = m_Page.m_pMemberA;
    CTestShape* g = m_Page.m_pGeometry;
    a->UpdateBounds();
    g->UpdateBounds();
    a->SetNonPrinting(TRUE);
    CDPoint min, max;
    BOOL bFirst = TRUE;
    // A non-printing shape answers 0 and leaves bFirst set, so the next shape starts the union
    // instead of being merged with points that hold no bounds yet.
    EXPECT_EQ(a->UnionBounds(min, max, bFirst), 0);
    EXPECT_TRUE(bFirst);
    EXPECT_EQ(g->UnionBounds(min, max, bFirst), 1);
    EXPECT_FALSE(bFirst);
    ExpectNear(min, *g->GetBoundsMin(), "min");
    // GetBoundsRect takes in the same non-printing shape that UnionBounds passed over.
    EXPECT_EQ(a->GetBoundsRect(min, max, bFirst), 1);
    EXPECT_LE(min.x, a->GetBoundsMin()->x);
}

TEST_F(PaintMove, CopyFromRepointsRelativeCellsToTheCopysOwnSize)
{
    struct Row {
        const char* id;
        double dWidth;
        bool bRelative;  // LocPinX of the copy
    };
    // A share of a zero width carries no size, so the copy's cells are expected to be plain values
    // in that row.
    const Row rows[] = {{"width-100", 100.0, true}, {"width-0", 0.0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CTestShape source;
        source.Place(row.dWidth, 50.0, 10.0, 10.0);
        source.GetTransformCells()->LocPinX.SetRelative(&source.GetTransformCells()->Width, 0.5);
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(25.0);
        pPoint->X.SetRelative(&source.GetTransformCells()->Width, 0.25);
        source.GetConnections().push_back(std::move(pPoint));
        source.SetName("source");
        CTestShape copy;
        copy.CopyFrom(source);
        EXPECT_EQ(copy.GetName(), CString("source"));
        // ASSERT, because the checks below index the first connection point.
        ASSERT_EQ(copy.GetConnections().size(), 1u);
        CCell& locPin = copy.GetTransformCells()->LocPinX;
        EXPECT_EQ(locPin.IsRelative() != 0, row.bRelative);
        EXPECT_EQ(copy.GetConnections()[0]->X.IsRelative() != 0, row.bRelative);
        // Relative cells now follow the copy's Width, not the source's.
        source.GetTransformCells()->Width.SetValue(400.0);
        // The two widths are made to differ so the binding shows: half of the copy's 200 is 100,
        // while a cell still tied to the source would give 200.
        copy.GetTransformCells()->Width.SetValue(200.0);
        locPin.Recalculate();
        if (row.bRelative) {
            EXPECT_NEAR(locPin.GetNumber(), 100.0, kTol);
        }
    }
}

TEST_F(PaintMove, NormalizeCellsRebindsAndClearsWhatCannotCompile)
{
    CTestShape* p = m_Page.m_pGeometry;  // Width 100
    CTransformCells* x = p->GetTransformCells();
    x->PinX.SetFormulaText("nosuchcell*2");
    x->LocPinX.SetRelative(&m_Page.m_pMemberA->GetTransformCells()->Width, 1.0);  // 40
    // Recalculating first gives the cell the value 40, which NormalizeCells then has to turn into
    // a share of the shape's own width.
    x->LocPinX.Recalculate();
    p->GetConnections()[0]->X.SetValue(30.0);
    p->GetConnections()[0]->X.SetRelative(&x->Height, 0.6);
    p->NormalizeCells();
    // The formula cannot compile, so it is dropped and the pin keeps its last value, 200.
    EXPECT_TRUE(x->PinX.IsPlainValue());
    EXPECT_NEAR(x->PinX.GetValue(), 200.0, kTol);
    x->Width.SetValue(200.0);
    x->LocPinX.Recalculate();
    // The value 40 was rebound as 0.4 of the own width 100, so a width of 200 gives 80. Still tied
    // to the other shape it would stay at 40.
    EXPECT_NEAR(x->LocPinX.GetValue(), 80.0, kTol);
    p->GetConnections()[0]->X.Recalculate();
    // The X cell held 30 as 0.6 of the height. Rebound to the width it is 0.3, so it grows to 60;
    // tied to the height it would remain 30.
    EXPECT_NEAR(p->GetConnections()[0]->X.GetValue(), 60.0, kTol);
}

}  // namespace
