// Handle drags other than resizing: turning and moving boxes and lines (which
// ends of a line take part, which glue it keeps, what it records), dragging
// an end point, drawing a new line from a glued begin, the branch link of a
// moved map object, and a group's drag.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "tests/engine/shapes/EditDoubles.h"

namespace {

// Absolute tolerance for coordinates and angles that come out of drag arithmetic or a transform.
// Values that must match to the last bit are compared with EXPECT_EQ instead.
constexpr double kDragTol = 1e-7;

// Leaves a cell holding both a formula and its evaluated result. The ASSERT needs a void function
// and returns only from this helper, so after a failed compile the calling test runs on.
void SetFormula(CPaint* pShape, CCell& cell, const char* pszText)
{
    cell.SetFormulaText(pszText);
    ASSERT_EQ(cell.CompileFormula(pShape), 1) << pszText;
    // Compiling is followed by an evaluation here, so callers can read the cell's value straight
    // away.
    cell.Recalculate();
}

// Each test starts from a page with two 40 x 20 boxes pinned at (100, 100) and (400, 100). A's
// right edge lies at x = 120 and B's left edge at x = 380, so the gap between them is 260 wide.
class PaintDrag : public ::testing::Test {
protected:
    PaintDrag()
    {
        m_Page.m_Context.SetDocument(&m_Recording);
        m_pBoxA = AddBox(m_Page.m_pRoot, 100, 100);
        m_pBoxB = AddBox(m_Page.m_pRoot, 400, 100);
        m_pLine = Add(m_Page.m_pRoot);
        m_pLine->MakeOneDimensional();
        m_pLine->Place(100, 10, 250, 100);
        SetEnds(m_pLine, CDPoint(120, 100), CDPoint(380, 100));
    }

    // The raw pointer is taken before the move, because pShape is empty afterwards. The page
    // receives ownership, so the returned pointer is borrowed and must not be deleted by a test.
    CEditShape* Add(CGroup* pGroup)
    {
        auto pShape = std::make_unique<CEditShape>();
        CEditShape* pRaw = pShape.get();
        m_Page.AddShape(pGroup, std::move(pShape));
        return pRaw;
    }
    // A 40 x 20 box with a connection point on its right middle.
    CEditShape* AddBox(CGroup* pGroup, double x, double y)
    {
        CEditShape* pBox = Add(pGroup);
        pBox->Place(40, 20, x, y);
        auto pPoint = std::make_unique<CCellPoint>();
        // The point is in the box's own coordinates: x = 40 is the full width and y = 10 half the
        // height. For a box pinned at (100, 100) that is (120, 100) on the page. It is the box's
        // first connection point, the one Glue addresses with index 0.
        pPoint->X.SetValue(40);
        pPoint->Y.SetValue(10);
        pBox->GetConnections().push_back(std::move(pPoint));
        return pBox;
    }
    // Writes the end cells directly, in the coordinates of the line's parent: page coordinates for
    // a line in the root, group coordinates for one inside m_pGroup.
    static void SetEnds(CPaint* p, const CDPoint& b, const CDPoint& e)
    {
        p->BeginX.SetValue(b.x);
        p->BeginY.SetValue(b.y);
        p->EndX.SetValue(e.x);
        p->EndY.SetValue(e.y);
    }
    // Returns a copy, so a test can keep the position from before a drag and compare it with the
    // cells later.
    static CDPoint Begin(const CPaint* p) { return CDPoint(p->BeginX.GetValue(), p->BeginY.GetValue()); }
    static CDPoint End(const CPaint* p) { return CDPoint(p->EndX.GetValue(), p->EndY.GetValue()); }
    static void ExpectNear(const CDPoint& got, const CDPoint& want, const char* what)
    {
        EXPECT_NEAR(got.x, want.x, kDragTol) << what;
        EXPECT_NEAR(got.y, want.y, kDragTol) << what;
    }
    // One drag of the shape: state, begin, one move, end.
    static void Drag(CPaint* p, int nState, const CShapeSet* pMoving, CDPoint point, int nFlags = 0)
    {
        // The state has to be set before BeginHandleDrag, which reads it to decide what kind of
        // drag starts.
        p->SetInteractionState(nState);
        p->BeginHandleDrag(pMoving);
        // A shape that BeginHandleDrag has put back to idle takes no part in the drag, so it gets
        // neither a move nor an end.
        if (p->GetInteraction() != INTERACT_IDLE) {
            p->TrackHandleDrag(point, nFlags);
            p->EndHandleDrag(0);
        }
    }

    // Declared before the page, whose context is given its address: members are destroyed in
    // reverse order, so the recording outlives the page.
    CRecordingDrawing m_Recording;
    CShapePage m_Page;
    CEditShape* m_pBoxA = nullptr;
    CEditShape* m_pBoxB = nullptr;
    CEditShape* m_pLine = nullptr;
};

// Runs a whole turn and a whole move on a box whose pin and angle are formulas, and checks which
// of them the drag replaces with values. A move must leave the angle's formula alone.
TEST_F(PaintDrag, ABoxTurnsAndMovesOnPlainValues)
{
    struct Case {
        const char* id;
        int nState;
        CDPoint point;  // the step: an angle in x, or an offset
        double dAngle;
        CDPoint pin;
    };
    const Case cases[] = {
        {"turn", INTERACT_ROTATE, CDPoint(0.25, 0), 0.25, CDPoint(100, 100)},
        {"move", INTERACT_MOVE, CDPoint(15, -5), 0.0, CDPoint(115, 95)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both cases use the same box, so placement and angle are reset; otherwise the move would
        // start from the 0.25 left by the turn.
        m_pBoxA->Place(40, 20, 100, 100);
        CTransformCells& x = *m_pBoxA->GetTransformCells();
        x.Angle.SetValue(0.0);
        // Width*2.5 is 40 * 2.5 = 100, the pin the box already has, so installing the formula does
        // not shift it. The angle's 0*Width gives 0 in the same way.
        SetFormula(m_pBoxA, x.PinX, "Width*2.5");
        SetFormula(m_pBoxA, x.Angle, "0*Width");
        // Flags and notifications are cleared after the setup, so what is found below was caused
        // by the drag alone.
        m_pBoxA->SetFlags(0);
        m_pBoxA->m_Told.clear();
        Drag(m_pBoxA, c.nState, nullptr, c.point);
        // The formulas the drag overwrote became values, kept as they were.
        EXPECT_TRUE(x.PinX.IsPlainValue());
        EXPECT_EQ(x.Angle.IsPlainValue(), c.nState == INTERACT_ROTATE);
        EXPECT_NEAR(x.Angle.GetValue(), c.dAngle, kDragTol);
        ExpectNear(CDPoint(x.PinX.GetValue(), x.PinY.GetValue()), c.pin, "pin");
        // The pin cells are reported for a turn as well, although the pin stays at (100, 100); the
        // angle is reported only when it was turned.
        for (const CCell* pCell : {&x.PinX, &x.PinY})
            EXPECT_TRUE(m_pBoxA->WasTold(*pCell));
        EXPECT_EQ(m_pBoxA->WasTold(x.Angle), c.nState == INTERACT_ROTATE);
        EXPECT_TRUE(m_pBoxA->GetRuntimeFlags() & kUpdEndPointsDone);
        EXPECT_EQ(m_pBoxA->GetInteraction(), INTERACT_IDLE);
    }
}

// Which ends of a line take part in a move or a turn of a selection, and
// which glue they keep.
TEST_F(PaintDrag, ALineMovesWithItsGlue)
{
    // POINT glues to the box's connection point 0 and SHAPE to the box as a whole, which Glue
    // takes as index -1.
    enum Glue { FREE, POINT, SHAPE };
    struct Case {
        const char* id;
        int nState;
        Glue begin;  // glued to box A
        Glue end;    // glued to box B
        // Whether box A, and in the next field box B, is in the moving set. It counts only when
        // bList is true; otherwise BeginHandleDrag gets a null set and cannot tell that a target
        // moves.
        bool bMovesA;
        bool bMovesB;
        bool bList;
        // False when the line is to go idle at once and simply follow the boxes it is glued to.
        bool bTakesPart;
        // -1 when both ends move, -2 when a glued begin is held and only the end moves, -3 for the
        // reverse.
        int nHotHandle;  // during the move
        bool bBeginMoves;
        bool bEndMoves;
        bool bBeginStaysGlued;
        bool bEndStaysGlued;
        // Only an end that lets go of a box glued as a whole is recorded, as 0 for the begin and 1
        // for the end. An end released from a connection point adds nothing, so POINT with SHAPE
        // gives "1" and SHAPE with SHAPE gives "0 1".
        const char* pszKinds;  // the glue types recorded (117), by end
    };
    // With both ends glued, one moving target is enough to leave the line out; if neither moves,
    // both ends let go. With one end glued, a move always keeps that glue and holds the end still
    // when its target stays, while a turn keeps the glue only if the target turns too.
    const Case cases[] = {
        {"both-glued-a-target-moves", INTERACT_MOVE, POINT, SHAPE, true, false, true, false, -1, false, false,
         true, true, ""},
        {"both-glued-targets-stay", INTERACT_MOVE, POINT, SHAPE, false, false, true, true, -1, true, true,
         false, false, "1"},
        {"both-glued-no-list", INTERACT_MOVE, SHAPE, SHAPE, false, false, false, true, -1, true, true, false,
         false, "0 1"},
        {"begin-glued-target-stays", INTERACT_MOVE, POINT, FREE, false, false, true, true, -2, false, true,
         true, false, ""},
        {"begin-glued-target-moves", INTERACT_MOVE, SHAPE, FREE, true, false, true, true, -1, true, true,
         true, false, ""},
        {"end-glued-target-stays", INTERACT_MOVE, FREE, POINT, false, false, true, true, -3, true, false,
         false, true, ""},
        {"end-glued-target-moves", INTERACT_MOVE, FREE, SHAPE, false, true, true, true, -1, true, true, false,
         true, ""},
        {"free", INTERACT_MOVE, FREE, FREE, false, false, true, true, -1, true, true, false, false, ""},
        {"turn-both-glued-a-target-turns", INTERACT_ROTATE, SHAPE, POINT, false, true, true, false, -1, false,
         false, true, true, ""},
        {"turn-begin-target-stays", INTERACT_ROTATE, SHAPE, FREE, false, false, true, true, -1, true, true,
         false, false, "0"},
        {"turn-begin-target-turns", INTERACT_ROTATE, SHAPE, FREE, true, false, true, true, -1, true, true,
         true, false, ""},
        {"turn-no-list", INTERACT_ROTATE, POINT, SHAPE, false, false, false, true, -1, true, true, false,
         false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CEditShape* pLine = Add(m_Page.m_pRoot);
        pLine->MakeOneDimensional();
        // The width 260 is 380 - 120 and the pin x of 250 is the middle of the two ends, so box
        // and ends agree from the start.
        pLine->Place(260, 10, 250, 100);
        SetEnds(pLine, CDPoint(120, 100), CDPoint(380, 100));
        if (c.begin != FREE)
            pLine->Glue(0, m_pBoxA, c.begin == POINT ? 0 : -1);
        if (c.end != FREE)
            pLine->Glue(1, m_pBoxB, c.end == POINT ? 0 : -1);
        // Evaluates to 120, the begin's x set above, so the formula can be watched being kept or
        // frozen without changing the geometry.
        SetFormula(pLine, pLine->BeginX, "Width*0+120");
        std::vector<CPaint*> moving = {pLine};
        if (c.bMovesA)
            moving.push_back(m_pBoxA);
        if (c.bMovesB)
            moving.push_back(m_pBoxB);
        const CShapeSet set(moving);
        // Cleared after the gluing, so that the kinds read below come from BeginHandleDrag only.
        m_Recording.m_Kinds.clear();
        m_Recording.m_Values.clear();
        const CDPoint b = Begin(pLine);
        const CDPoint e = End(pLine);

        // The steps are called one by one rather than through Drag, because the glue, the formulas
        // and the recording are inspected between them.
        pLine->SetInteractionState(c.nState);
        pLine->BeginHandleDrag(c.bList ? &set : nullptr);
        EXPECT_EQ(pLine->GetInteraction(), c.bTakesPart ? c.nState : INTERACT_IDLE);
        // A line that follows its glue keeps its formulas, and so does the
        // glued begin of a moved line whose end alone is free.
        const bool bBeginFrozen = c.bTakesPart
            && !(c.nState == INTERACT_MOVE && c.begin != FREE && c.end == FREE);
        // A turn freezes the begin even where it keeps its glue, as in turn-begin-target-turns;
        // only a move with a glued begin and a free end leaves the formula in place.
        EXPECT_EQ(pLine->BeginX.IsPlainValue(), bBeginFrozen);
        // A formula left in a glued end would take it back at once; the
        // moves below are read on plain values.
        pLine->BeginX.Clear();
        EXPECT_EQ(pLine->GetConnectBegin() != nullptr, c.bBeginStaysGlued);
        EXPECT_EQ(pLine->GetConnectEnd() != nullptr, c.bEndStaysGlued);
        std::string strKinds;
        for (size_t i = 0; i < m_Recording.m_Kinds.size(); i++) {
            // Kinds and values are parallel lists, so index i must be used for both. Other kinds
            // of record are skipped, not counted as errors.
            if (m_Recording.m_Kinds[i] != UNDO_KIND_GLUE_TYPE)
                continue;
            strKinds += (strKinds.empty() ? "" : " ") + std::to_string(m_Recording.m_Values[i]);
        }
        EXPECT_EQ(strKinds, c.pszKinds);
        if (!c.bTakesPart)
            continue;
        if (c.nState == INTERACT_MOVE) {
            EXPECT_EQ(pLine->GetHotHandle(), c.nHotHandle);
            CDPoint step(10, 20);
            pLine->TrackHandleDrag(step, 0);
            ExpectNear(Begin(pLine), c.bBeginMoves ? b + step : b, "begin");
            ExpectNear(End(pLine), c.bEndMoves ? e + step : e, "end");
        }
        // Both search flags are raised by hand so that EndHandleDrag has something to clear. One
        // remaining glue is enough to clear the pair; with no glue left, they may not both
        // disappear.
        pLine->SetFlags(kUpdBeginGlue | kUpdEndGlue);
        pLine->m_Told.clear();
        pLine->EndHandleDrag(0);
        for (const CCell* pCell : {&pLine->BeginX, &pLine->BeginY, &pLine->EndX, &pLine->EndY})
            EXPECT_TRUE(pLine->WasTold(*pCell));
        const int32_t f = pLine->GetRuntimeFlags();
        const bool bGlued = c.bBeginStaysGlued || c.bEndStaysGlued;
        // Glued ends are re-checked, not searched again.
        EXPECT_EQ((f & (kUpdBeginGlue | kUpdEndGlue)) == 0, bGlued);
        // The re-check is asked for only after a move; a turn that kept its glue clears the search
        // flags without setting this one.
        EXPECT_EQ((f & kUpdCheckEndGlue) != 0, bGlued && c.nState == INTERACT_MOVE);
        EXPECT_TRUE(f & kUpdEndPointsDone);
        EXPECT_EQ(pLine->GetHotHandle(), -1);
        EXPECT_EQ(pLine->GetInteraction(), INTERACT_IDLE);
    }
}

// Drags each end in turn while both are glued, and checks that only the dragged one lets go. Ends
// are stored in group coordinates, so they pass through LocalToPage before being compared with the
// mouse.
TEST_F(PaintDrag, AnEndPointLetsGoAndFollowsTheMouse)
{
    // The line lies in a turned, mirrored group: the mouse is on the page.
    CTransformCells* g = m_Page.m_pGroup->GetTransformCells();
    g->Angle.SetValue(0.6);
    g->FlipX.SetValue(1);
    m_Page.m_pGroup->SetParentTransform(m_Page.m_pGroup->GetParentTransform());
    for (int nEnd = 0; nEnd < 2; nEnd++) {
        SCOPED_TRACE(nEnd == 0 ? "begin" : "end");
        CEditShape* pLine = Add(m_Page.m_pGroup);
        pLine->MakeOneDimensional();
        SetEnds(pLine, CDPoint(10, 20), CDPoint(90, 20));
        pLine->Glue(0, m_pBoxA, -1);
        pLine->Glue(1, m_pBoxB, 0);
        // Only the dragged end gets a formula, equal to its present y of 20, so its change to a
        // plain value shows up below.
        SetFormula(pLine, nEnd == 0 ? pLine->BeginY : pLine->EndY, "Width*0+20");
        m_Recording.m_Kinds.clear();
        // The hot handle names the end to drag, 0 for the begin and 1 for the end, and must be set
        // before the drag begins because the state is the same for both.
        pLine->SetHotHandle(nEnd);
        pLine->SetInteractionState(INTERACT_END_POINT);
        pLine->BeginHandleDrag(nullptr);
        // The dragged end let go (no glue type is recorded); the other end
        // keeps its glue.
        EXPECT_EQ(nEnd == 0 ? pLine->GetConnectBegin() : pLine->GetConnectEnd(), nullptr);
        EXPECT_NE(nEnd == 0 ? pLine->GetConnectEnd() : pLine->GetConnectBegin(), nullptr);
        // The begin's connect cell has index 0 and the end's index 2, hence the doubling.
        EXPECT_EQ(pLine->GetConnectCell(2 * nEnd)->GetTarget(), nullptr);
        EXPECT_EQ(nEnd == 0 ? pLine->GetConnectTypeBegin() : pLine->GetConnectTypeEnd(), 0);
        EXPECT_TRUE((nEnd == 0 ? pLine->BeginY : pLine->EndY).IsPlainValue());
        // This differs from moving the whole line, where letting go of a box glued as a whole is
        // recorded; here the begin has just that kind of glue and still adds no record.
        for (int nKind : m_Recording.m_Kinds)
            EXPECT_NE(nKind, UNDO_KIND_GLUE_TYPE);

        const CDPoint other = nEnd == 0 ? End(pLine) : Begin(pLine);
        const CDPoint mouse(333, 222);
        // The tracker gets a copy, so mouse keeps its value for the comparisons that follow.
        CDPoint p = mouse;
        pLine->TrackHandleDrag(p, 0);
        ExpectNear(m_Page.m_pGroup->LocalToPage(nEnd == 0 ? Begin(pLine) : End(pLine)), mouse, "dragged end");
        // The end is glued to a fixed connection point of B, so dragging the begin cannot shift
        // it.
        if (nEnd == 0) {
            ExpectNear(End(pLine), other, "other end");
        } else {
            // A begin glued to box A as a whole goes to the side of A
            // nearest the free end.
            const CTransformCells& a = *m_pBoxA->GetTransformCells();
            // The side is chosen from the mouse in page coordinates, turned into a point on A's
            // frame in A's own coordinates, then brought back to the page to be comparable with
            // the line's begin.
            const int nSide = m_pBoxA->NearestSideHandle(mouse);
            const CDPoint side =
                m_pBoxA->LocalToPage(CPaint::FramePoint(nSide, a.Width.GetValue(), a.Height.GetValue()));
            ExpectNear(m_Page.m_pGroup->LocalToPage(Begin(pLine)), side, "other end");
        }
        // Cleared after the move, so only what EndHandleDrag reports counts. It reports the
        // dragged end alone, even when the glued begin has changed sides during the move.
        pLine->m_Told.clear();
        pLine->EndHandleDrag(0);
        EXPECT_TRUE(pLine->WasTold(nEnd == 0 ? pLine->BeginX : pLine->EndX));
        EXPECT_TRUE(pLine->WasTold(nEnd == 0 ? pLine->BeginY : pLine->EndY));
        EXPECT_FALSE(pLine->WasTold(nEnd == 0 ? pLine->EndX : pLine->BeginX));
        EXPECT_TRUE(pLine->GetRuntimeFlags() & kUpdEndPointsDone);
        EXPECT_EQ(pLine->GetRuntimeFlags() & (kUpdBeginGlue | kUpdEndGlue), 0);
        EXPECT_EQ(pLine->GetInteraction(), INTERACT_IDLE);
    }
}

// Covers the drag that creates a line: the begin is settled when the drag starts, and from then on
// the mouse moves the end.
TEST_F(PaintDrag, ANewLineStartsOnTheGlueOfItsBeginAndDragsItsEnd)
{
    struct Case {
        const char* id;
        bool bGlued;
        CDPoint begin;  // after the begin of the drag
    };
    // Box A's connection point (40, 10) lies at (120, 100) on the page.
    const Case cases[] = {
        {"glued-begin-goes-onto-its-point", true, CDPoint(120, 100)},
        {"free-begin-stays", false, CDPoint(250, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CEditShape* pLine = Add(m_Page.m_pRoot);
        pLine->MakeOneDimensional();
        // A glued begin lies near its point; a free one far from any shape.
        const CDPoint press = c.bGlued ? CDPoint(117, 103) : c.begin;
        SetEnds(pLine, press, press);
        if (c.bGlued)
            pLine->Glue(0, m_pBoxA, 0);
        // Starts on the begin on purpose; BeginHandleDrag is expected to switch the hot handle to
        // 1, so that tracking moves the end.
        pLine->SetHotHandle(0);
        pLine->SetInteractionState(INTERACT_DRAW_1D);
        pLine->BeginHandleDrag(nullptr);
        EXPECT_EQ(pLine->GetHotHandle(), 1);
        ExpectNear(Begin(pLine), c.begin, "begin");
        CDPoint mouse(300, 250);
        pLine->TrackHandleDrag(mouse, 0);
        ExpectNear(End(pLine), CDPoint(300, 250), "end");
        ExpectNear(Begin(pLine), c.begin, "begin after the move");
        pLine->EndHandleDrag(0);
        EXPECT_TRUE(pLine->WasTold(pLine->EndX));
        EXPECT_EQ(pLine->GetConnectBegin(), c.bGlued ? m_pBoxA : nullptr);
        EXPECT_EQ(pLine->GetInteraction(), INTERACT_IDLE);
    }
}

// A map object moved below its parent branch: control 2, the far end of its
// link, is written relative to control 1 again, and stays where it was.
TEST_F(PaintDrag, AMovedBranchTiesItsLinkToItsAttachment)
{
    struct Case {
        const char* id;
        int nParentRole;
        double dParentX1;
        double dParentX2;
        const char* pszFormulaX;  // %d: the parent's id
    };
    // The offset is control 2 minus control 1, 70 - 40 = 30. Under a map parent the formula
    // mirrors it when the parent's own link changes direction. For a leftward parent X2 >= X1
    // fails, so the second branch applies and the stored offset is -30: 40 - (-30) = 70. Equal
    // ends count as rightward because of the >=.
    const Case cases[] = {
        {"parent-line-rightward", 3, 0, 30,
         "_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;Controls.X1+30.000000;Controls.X1-30.000000)"},
        {"parent-line-leftward", 3, 30, 0,
         "_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;Controls.X1+-30.000000;Controls.X1--30.000000)"},
        {"parent-line-upright", 3, 10, 10,
         "_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;Controls.X1+30.000000;Controls.X1-30.000000)"},
        {"parent-not-a-map-object", 0, 0, 30, "Controls.X1+30.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CEditShape* pParent = AddBox(m_Page.m_pRoot, 300, 300);
        pParent->SetRole(c.nParentRole);
        for (double x : {c.dParentX1, c.dParentX2}) {
            pParent->GetControls().push_back(CPaint::NewControlRecord());
            pParent->GetControls().back()->X.SetValue(x);
        }
        CEditShape* pBranch = AddBox(m_Page.m_pRoot, 500, 300);
        pBranch->SetRole(ROLE_SUB_CURVED);
        for (int i = 0; i < 2; i++)
            pBranch->GetControls().push_back(CPaint::NewControlRecord());
        CShapeControl& first = *pBranch->GetControls()[0];
        CShapeControl& second = *pBranch->GetControls()[1];
        const std::string strParent = "ObjID" + std::to_string(pParent->ObjID());
        // Control 1 is tied to the parent's first connection point, (40, 10) in the parent box.
        // The parent is looked up from this link, which the ASSERT below confirms before the drag
        // relies on it.
        SetFormula(pBranch, first.X, (strParent + ".Connect.X1").c_str());
        SetFormula(pBranch, first.Y, (strParent + ".Connect.Y1").c_str());
        first.X.SetFlag20();
        first.Y.SetFlag20();
        ASSERT_EQ(pBranch->GetParentBranch(), pParent);
        second.X.SetValue(70);
        second.Y.SetValue(15);

        pBranch->SetInteractionState(INTERACT_MOVE);
        pBranch->BeginHandleDrag(nullptr);
        // While the box moves, the far end keeps its place in the box.
        EXPECT_TRUE(second.X.IsRelative());
        EXPECT_TRUE(second.Y.IsRelative());
        // The attachment follows the parent's connection point on every move.
        pParent->GetConnections()[0]->X.SetValue(45);
        CDPoint step(5, 5);
        pBranch->TrackHandleDrag(step, 0);
        EXPECT_EQ(first.X.GetValue(), 45.0);
        // Put back to 40 and recalculated by hand before the end of the drag, because the expected
        // offset of 30 is measured from an attachment at 40.
        pParent->GetConnections()[0]->X.SetValue(40);
        first.X.Recalculate();
        pBranch->EndHandleDrag(0);

        char szWant[256];
        // The id is passed twice for the two places in the _IF formulas. The plain formula has no
        // placeholder, and printf-style functions ignore surplus arguments.
        std::snprintf(szWant, sizeof szWant, c.pszFormulaX, pParent->ObjID(), pParent->ObjID());
        EXPECT_EQ(std::string(second.X.GetFormulaText()), szWant);
        EXPECT_EQ(std::string(second.Y.GetFormulaText()), "Controls.Y1+5.000000");
        EXPECT_TRUE(second.X.HasFlag8());
        // Evaluating the new formulas shows that they reproduce the old place: 70 in x, and 10 + 5
        // = 15 in y.
        second.X.Recalculate();
        second.Y.Recalculate();
        EXPECT_NEAR(second.X.GetValue(), 70.0, kDragTol);
        EXPECT_NEAR(second.Y.GetValue(), 15.0, kDragTol);
    }
}

// A group hands its state down to its members, so the end of the drag has to take it back from
// them too.
TEST_F(PaintDrag, AGroupDragsAsOneShapeAndLeavesItsMembersIdle)
{
    CGroup* pGroup = m_Page.m_pGroup;
    const CDPoint memberPin = m_Page.m_pMemberA->GetPagePin();
    pGroup->SetInteractionState(INTERACT_MOVE);
    EXPECT_EQ(m_Page.m_pMemberA->GetInteraction(), INTERACT_MOVE);
    pGroup->BeginHandleDrag(nullptr);
    CDPoint step(12, -4);
    pGroup->TrackHandleDrag(step, 0);
    pGroup->EndHandleDrag(0);
    ExpectNear(m_Page.m_pMemberA->GetPagePin(), memberPin + step, "member");
    // Members left in the drag's state would never take glue again.
    for (const CPaint* p : {static_cast<const CPaint*>(pGroup), static_cast<const CPaint*>(m_Page.m_pMemberA),
                            static_cast<const CPaint*>(m_Page.m_pMemberB)})
        EXPECT_EQ(p->GetInteraction(), INTERACT_IDLE);

    // A vertex drag reaches every member.
    pGroup->SetInteractionState(INTERACT_IDLE);
    m_Page.m_pMemberA->SetInteractionState(INTERACT_IDLE);
    // The qualified call skips any override in the group and sets the state on the group alone. A
    // plain call would already reach the members, as the move above shows, and could not prove
    // that BeginHandleDrag passes the state on.
    pGroup->CPaint::SetInteractionState(INTERACT_VERTEX);
    pGroup->BeginHandleDrag(nullptr);
    EXPECT_EQ(m_Page.m_pMemberA->GetInteraction(), INTERACT_VERTEX);
    EXPECT_EQ(m_Page.m_pMemberB->GetInteraction(), INTERACT_VERTEX);
    pGroup->EndHandleDrag(0);
    EXPECT_EQ(m_Page.m_pMemberB->GetInteraction(), INTERACT_IDLE);
}

// States without a drag of their own must leave a box untouched: its formula stays, no cell is
// reported, no flag is raised, and the shape still ends up idle.
TEST_F(PaintDrag, OtherStatesOnlyEndIdle)
{
    // The casts give the braced list a single element type, which the loop needs to deduce it next
    // to the plain numbers 2 and 7.
    for (int nState : {static_cast<int>(INTERACT_VERTEX), static_cast<int>(INTERACT_CREATE),
                       static_cast<int>(INTERACT_HANDLE), 2, 7}) {
        SCOPED_TRACE(nState);
        m_pBoxA->Place(40, 20, 100, 100);
        SetFormula(m_pBoxA, m_pBoxA->GetTransformCells()->PinX, "Width*2.5");
        m_pBoxA->SetFlags(0);
        m_pBoxA->m_Told.clear();
        Drag(m_pBoxA, nState, nullptr, CDPoint(10, 10));
        EXPECT_FALSE(m_pBoxA->GetTransformCells()->PinX.IsPlainValue());
        // An exact comparison works because 40 * 2.5 is exactly 100 in floating point; a box that
        // had followed the step would be at 110.
        EXPECT_EQ(m_pBoxA->GetTransformCells()->PinX.GetValue(), 100.0);
        EXPECT_TRUE(m_pBoxA->m_Told.empty());
        EXPECT_EQ(m_pBoxA->GetRuntimeFlags(), 0);
        EXPECT_EQ(m_pBoxA->GetInteraction(), INTERACT_IDLE);
    }
}

}  // namespace
