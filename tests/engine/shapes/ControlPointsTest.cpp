// Control points on the fixture page: a drag held by behaviours and locks,
// the formula a released control gets from its behaviour, glue to connection
// points and to guides (with the formulas byte for byte, and their values
// recalculated where the control was put), and the branch link a map
// object's first two controls make.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/UndoKinds.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/Require.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Absolute tolerance in drawing units. The expected points pass through sines and cosines (several
// tests turn a shape by acos(0), a quarter turn), so exact comparison would fail on rounding.
constexpr double kControlTol = 1e-6;

// Keeps the undo records it is handed while its transaction is open.
class CControlDrawing : public CTestDrawing {
public:
    // One record flattened for comparison. point and nIndex are filled only from a CUndoPointIndex
    // payload; with another payload, or none, nIndex stays -1.
    struct Record {
        int nKind = 0;
        CCellOwner* pObject = nullptr;
        int nValue = 0;
        CDPoint point;
        int nIndex = -1;
    };
    // The shape code reads this answer. AddUndoRecord itself stores whatever it is handed without
    // looking at m_bOpen, so an empty list while the transaction is closed shows that nothing was
    // handed over.
    BOOL IsUndoTransactionOpen() const override { return m_bOpen; }
    void AddUndoRecord(int nKind, CCellOwner* pObject, int nValue,
                       std::unique_ptr<CUndoPayload> pPayload) override
    {
        Record record{nKind, pObject, nValue, CDPoint(), -1};
        // The payload is owned by the parameter and dies when the call returns, so its contents
        // are copied here. A null payload makes the cast give null and is simply passed over.
        if (const auto* pPoint = dynamic_cast<const CUndoPointIndex*>(pPayload.get())) {
            record.point = pPoint->m_Point;
            record.nIndex = pPoint->m_nIndex;
        }
        m_Records.push_back(record);
    }
    // The kinds recorded, e.g. "106 112".
    std::string Kinds() const
    {
        std::string str;
        for (const Record& r : m_Records)
            str += (str.empty() ? "" : " ") + std::to_string(r.nKind);
        return str;
    }

    BOOL m_bOpen = FALSE;
    std::vector<Record> m_Records;
};

// "value 30", "relative", or the formula text with "[gen]" (generated),
// "[glue]" or "[user]".
std::string CellState(const CCell& cell)
{
    // The order of the tests decides the text: a formula is reported before the relative state,
    // and a cell with both formula flags would read "[gen]", not "[glue]". The relative state
    // leaves out the number, so tests that expect "relative" check the position separately.
    if (cell.IsFormula())
        return std::string(cell.GetFormulaText())
            + (cell.HasFlag8() ? " [gen]" : (cell.IsFlag20Formula() ? " [glue]" : " [user]"));
    if (cell.IsRelative())
        return "relative";
    char sz[64];
    // %g drops trailing zeros, so a plain 10.0 reads "value 10", while the numbers inside formula
    // texts carry six decimals.
    std::snprintf(sz, sizeof sz, "value %g", cell.GetNumber());
    return sz;
}

// The page and the recording drawing the tests share. Shapes get their ids in the order they are
// added, the first one 6, and the expected formula texts name those ids; changing the order of the
// Add calls in a test therefore changes the texts it must expect.
class ControlPoints : public ::testing::Test {
protected:
    // The context is pointed at the recording drawing, so that the records of a drop on this page
    // end up in m_Drawing.m_Records.
    ControlPoints() { m_Page.m_Context.SetDocument(&m_Drawing); }

    // A box of w x h with its pin (at its centre) at (x, y), on the page's
    // root group unless given a group.
    CTestShape* AddBox(double w, double h, double x, double y, CGroup* pGroup = nullptr)
    {
        // The page takes ownership; the returned pointer is a plain view of the shape, valid as
        // long as the page keeps it. With the box unturned, its local origin is the page point (x
        // - w/2, y - h/2), e.g. (950, 975) for 100 x 50 at (1000, 1000).
        auto pShape = std::make_unique<CTestShape>();
        pShape->Place(w, h, x, y);
        return static_cast<CTestShape*>(
            m_Page.AddShape(pGroup != nullptr ? pGroup : m_Page.m_pRoot, std::move(pShape)));
    }
    // A map object (role 3): a box with controls at the local points.
    CTestShape* AddBranch(double x, double y, const std::vector<CDPoint>& controls)
    {
        // At 40 x 20 the local origin lies at (x - 20, y - 10). A branch at (1100, 1000) with a
        // control at local (0, 10) thus has that control at page (1080, 1000).
        CTestShape* pShape = AddBox(40.0, 20.0, x, y);
        pShape->SetRole(3);
        for (const CDPoint& c : controls)
            AddControl(pShape, c.x, c.y);
        return pShape;
    }
    // Appends to the control list directly and returns a reference to the new entry, which is
    // valid until the control is removed. Calls such as MoveControlPoint count controls from 0,
    // while formula texts count from 1: the control at index 0 is Controls.X1 and Controls.Y1.
    static CShapeControl& AddControl(CPaint* pShape, double x, double y, int nXBehaviour = 0,
                                     int nYBehaviour = 0)
    {
        auto pControl = std::make_unique<CShapeControl>();
        pControl->X.SetValue(x);
        pControl->Y.SetValue(y);
        pControl->XBehaviour.SetValue(static_cast<BYTE>(nXBehaviour));
        pControl->YBehaviour.SetValue(static_cast<BYTE>(nYBehaviour));
        pShape->GetControls().push_back(std::move(pControl));
        return *pShape->GetControls().back();
    }
    // The point is in the shape's local units. As with controls, the texts count from 1, so the
    // second point added is Connect.X2 and Connect.Y2.
    static void AddPoint(CPaint* pShape, double x, double y)
    {
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(x);
        pPoint->Y.SetValue(y);
        pShape->GetConnections().push_back(std::move(pPoint));
    }
    // A guide is placed by one coordinate: a horizontal one by PinY, a vertical one by PinX. The
    // other pin coordinate keeps its default.
    CGuide* AddGuide(double dAt, int bHorizontal, CGroup* pGroup = nullptr)
    {
        auto pGuide = std::make_unique<CGuide>();
        pGuide->SetHorizontal(bHorizontal);
        (bHorizontal ? pGuide->GetTransformCells()->PinY : pGuide->GetTransformCells()->PinX).SetValue(dAt);
        return static_cast<CGuide*>(
            m_Page.AddShape(pGroup != nullptr ? pGroup : m_Page.m_pRoot, std::move(pGuide)));
    }
    // Every control leaves the shape the way the list lets it go, so that
    // the registry keeps no cell that is gone.
    static void RemoveControls(CPaint* pShape)
    {
        while (!pShape->GetControls().empty())
            pShape->RemoveControlAt(0);
    }
    static CDPoint PageOf(const CPaint* pShape, const CShapeControl& control)
    {
        return pShape->LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()));
    }
    // The cell's formula evaluated again now: a glued control must stay
    // where the glue put it.
    static double Reevaluated(CCell& cell)
    {
        // Marking the cell stale first makes the result come from the formula and not from the
        // number the drop stored. Without it a wrong formula beside a right stored value could go
        // unnoticed.
        cell.SetUpToDate(FALSE);
        cell.Recalculate();
        return cell.GetNumber();
    }

    // Declared before m_Page and therefore destroyed after it, since the page's context holds a
    // pointer to this drawing.
    CControlDrawing m_Drawing;
    CShapePage m_Page;
};

TEST_F(ControlPoints, DragIsHeldOnTheAxesBehavioursAndLocksKeep)
{
    CTestShape* pBox = AddBox(100.0, 50.0, 1000.0, 1000.0);
    struct Case {
        const char* id;
        int nXBehaviour;
        int nYBehaviour;
        bool bLockX;
        bool bLockY;
        CDPoint expected;  // local
    };
    // The control stands at local (10, 15) and is dragged to (30, 40); a held axis answers the old
    // coordinate, a free one the new. Behaviours 1 and 6 hold an axis, 0, 2, 3 and 4 do not, so in
    // "y-locked" (behaviours 2 and 4) the lock alone keeps y at 15.
    const Case cases[] = {
        {"free", 0, 0, false, false, CDPoint(30, 40)},
        {"x-behaviour-1", 1, 0, false, false, CDPoint(10, 40)},
        {"x-behaviour-6", 6, 0, false, false, CDPoint(10, 40)},
        {"x-locked", 0, 0, true, false, CDPoint(10, 40)},
        {"y-behaviour-1", 3, 1, false, false, CDPoint(30, 15)},
        {"y-locked", 2, 4, false, true, CDPoint(30, 15)},
        {"both-held", 6, 1, false, false, CDPoint(10, 15)},
    };
    // One control serves all cases, because ConstrainControlPoint only computes a point and leaves
    // the control where it is. Each case must set both behaviours and both locks again.
    CShapeControl& control = AddControl(pBox, 10.0, 15.0);
    // Turned a quarter, so that local and page axes differ.
    pBox->GetTransformCells()->Angle.SetValue(std::acos(0.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        control.XBehaviour.SetValue(static_cast<BYTE>(c.nXBehaviour));
        control.YBehaviour.SetValue(static_cast<BYTE>(c.nYBehaviour));
        control.X.SetLocked(c.bLockX);
        control.Y.SetLocked(c.bLockY);
        CDPoint out(-1, -1);
        // Takes and answers page points but holds local axes. With the box turned a quarter, local
        // x runs along page y, so holding the page axes instead would give wrong results here. The
        // returned reference is the out argument itself.
        const CDPoint& answer = pBox->ConstrainControlPoint(out, pBox->LocalToPage(CDPoint(30, 40)), 0);
        EXPECT_EQ(&answer, &out);
        const CDPoint local = pBox->PageToLocal(out);
        EXPECT_NEAR(local.x, c.expected.x, kControlTol);
        EXPECT_NEAR(local.y, c.expected.y, kControlTol);
    }
    CDPoint out;
    pBox->ConstrainControlPoint(out, CDPoint(7, 8), 1);
    EXPECT_EQ(out.x, 7.0) << "an index outside the list answers the point";
}

TEST_F(ControlPoints, ReleasedControlTakesTheFormulaOfItsBehaviour)
{
    // 100 x 50, released at local (30, 10).
    struct Case {
        const char* id;
        int nBehaviour;
        const char* pszX;
        const char* pszY;
    };
    // Each formula must give back 30 of Width 100 and 10 of Height 50: behaviour 3 writes 50 - 20
    // and 25 - 15, behaviour 4 writes 100 - 70 and 50 - 40, behaviour 2 the bare number.
    // Behaviours 5 to 9 repeat 0 to 4, and a number beyond the list, such as 12, acts as 0.
    const Case cases[] = {
        {"0-proportional", 0, "relative", "relative"},
        {"1-proportional", 1, "relative", "relative"},
        {"2-from-the-lower-edge", 2, "30.000000 [gen]", "10.000000 [gen]"},
        {"3-from-the-middle", 3, "Width/2-20.000000 [gen]", "Height/2-15.000000 [gen]"},
        {"4-from-the-upper-edge", 4, "Width-70.000000 [gen]", "Height-40.000000 [gen]"},
        {"5-hidden-0", 5, "relative", "relative"},
        {"6-hidden-1", 6, "relative", "relative"},
        {"7-hidden-2", 7, "30.000000 [gen]", "10.000000 [gen]"},
        {"8-hidden-3", 8, "Width/2-20.000000 [gen]", "Height/2-15.000000 [gen]"},
        {"9-hidden-4", 9, "Width-70.000000 [gen]", "Height-40.000000 [gen]"},
        {"12-acts-as-0", 12, "relative", "relative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestShape* pBox = AddBox(100.0, 50.0, 1000.0, 1000.0);
        // The control starts away from the release point, at (80, 45), so a formula built from its
        // old position would show.
        CShapeControl& control = AddControl(pBox, 80.0, 45.0, c.nBehaviour, c.nBehaviour);
        // The state is set to a move beforehand, so that finding it idle below proves the release
        // ended the interaction.
        pBox->SetInteractionState(INTERACT_MOVE);
        // MoveControlPoint does not hold axes itself: even with behaviour 1 or 6 the control goes
        // to (30, 10). Holding is the work of ConstrainControlPoint, which a caller has to run
        // first, as FormulasOfTheUserStay does.
        ASSERT_EQ(pBox->MoveControlPoint(pBox->LocalToPage(CDPoint(30, 10)), 0), 1);
        EXPECT_EQ(CellState(control.X), c.pszX);
        EXPECT_EQ(CellState(control.Y), c.pszY);
        EXPECT_NEAR(Reevaluated(control.X), 30.0, kControlTol);
        EXPECT_NEAR(Reevaluated(control.Y), 10.0, kControlTol);
        EXPECT_EQ(pBox->GetInteraction(), INTERACT_IDLE);
        EXPECT_NE(pBox->GetRuntimeFlags() & kUpdControls, 0);
    }
    CTestShape* pBox = AddBox(100.0, 50.0, 1000.0, 1000.0);
    EXPECT_EQ(pBox->MoveControlPoint(CDPoint(0, 0), 0), 0) << "no such control";
}

TEST_F(ControlPoints, FormulasOfTheUserStay)
{
    CTestShape* pBox = AddBox(100.0, 50.0, 1000.0, 1000.0);
    CShapeControl& control = AddControl(pBox, 25.0, 5.0, 3, 3);
    // Typed with "=": the cell is locked and the drag could not move it.
    ASSERT_TRUE(control.X.SetAndCompileFormula("=Width*0.25", pBox));
    control.X.Recalculate();
    CDPoint to;
    // The locked x stays at 25 and y is free, so the answer is local (25, 30), although (60, 30)
    // was asked for.
    pBox->ConstrainControlPoint(to, pBox->LocalToPage(CDPoint(60, 30)), 0);
    pBox->MoveControlPoint(to, 0);
    EXPECT_EQ(CellState(control.X), "=Width*0.25 [user]");
    // The offset is middle minus position, 25 - 30 = -5, and is written with its own sign after
    // the minus. The double minus is intended text: 25 - (-5) gives 30 again.
    EXPECT_EQ(CellState(control.Y), "Height/2--5.000000 [gen]");
    EXPECT_NEAR(control.X.GetNumber(), 25.0, kControlTol) << "dragged only vertically";

    // A behaviour applied to a formula of the user leaves it.
    ASSERT_TRUE(control.Y.SetAndCompileFormula("Height*0.5", pBox));
    pBox->ApplyControlBehaviour(0, 0);
    EXPECT_EQ(CellState(control.Y), "Height*0.5 [user]");
}

TEST_F(ControlPoints, ChangedBehaviourRewritesItsCoordinate)
{
    CTestShape* pBox = AddBox(100.0, 50.0, 1000.0, 1000.0);
    CShapeControl& control = AddControl(pBox, 30.0, 10.0);
    control.XBehaviour.SetValue(4);
    // Cleared so that the 1 expected below can only come from the behaviour change.
    m_Page.m_Page.SetChangeFlag(0);
    // The rewrite happens in OnCellChanged, not when the behaviour cell is set. It keeps the
    // control in place: x is 30 of Width 100, hence Width-70. Only the coordinate of the changed
    // behaviour is touched, so Y is still the plain value 10.
    EXPECT_EQ(pBox->OnCellChanged(&control.XBehaviour), 1);
    EXPECT_EQ(CellState(control.X), "Width-70.000000 [gen]");
    EXPECT_EQ(CellState(control.Y), "value 10");
    EXPECT_EQ(m_Page.m_Page.GetChangeFlag(), 1);
    control.YBehaviour.SetValue(2);
    EXPECT_EQ(pBox->OnCellChanged(&control.YBehaviour), 1);
    EXPECT_EQ(CellState(control.Y), "10.000000 [gen]");
    // Back to proportional: the generated formula gives way.
    control.XBehaviour.SetValue(0);
    pBox->OnCellChanged(&control.XBehaviour);
    EXPECT_EQ(CellState(control.X), "relative");
    EXPECT_NEAR(Reevaluated(control.X), 30.0, kControlTol);

    // The undo history's setter: the glue goes, the behaviour comes.
    CTestShape* pTarget = AddBox(20.0, 20.0, 1200.0, 1000.0);
    AddPoint(pTarget, 10.0, 10.0);
    // The target's point (10, 10) is its centre, page (1200, 1000), so the drop hits it exactly
    // and both coordinates become glue. In the box's units the control is now at (250, 25).
    ASSERT_EQ(pBox->MoveControlPoint(CDPoint(1200, 1000), 0), 1);
    ASSERT_TRUE(control.Y.IsFlag20Formula());
    // The arguments are the control's index, the behaviour and the axis, with 1 for y. The offset
    // comes from the glued position: y is 25, just the middle of Height 50, hence Height/2-0.
    ASSERT_EQ(pBox->SetControlBehaviour(0, 3, 1), 1);
    EXPECT_EQ(control.YBehaviour.GetValue(), 3);
    EXPECT_EQ(CellState(control.Y), "Height/2-0.000000 [gen]");
    EXPECT_TRUE(control.X.IsFlag20Formula()) << "only the named axis";
    // The box has one control, so index 1 is refused with 0.
    EXPECT_EQ(pBox->SetControlBehaviour(1, 3, 1), 0);
}

TEST_F(ControlPoints, DroppedOnAConnectionPointGluesToIt)
{
    // A target turned a quarter, so that the formulas must map through
    // both shapes' placements.
    CTestShape* pBox = AddBox(100.0, 50.0, 1000.0, 1000.0);
    CTestShape* pTarget = AddBox(40.0, 20.0, 1100.0, 1000.0);
    // Pins the id that the expected texts below spell out as ObjID7.
    ASSERT_EQ(pTarget->ObjID(), 7);
    pTarget->GetTransformCells()->Angle.SetValue(std::acos(0.0));
    AddPoint(pTarget, 0.0, 0.0);
    AddPoint(pTarget, 30.0, 15.0);
    AddPoint(pTarget, 31.0, 15.0);  // also in reach: the first one counts
    const CDPoint point2 = pTarget->LocalToPage(CDPoint(30, 15));
    // Each coordinate needs both X2 and Y2 of the point: under a turned target, page x depends on
    // local x and y together. The inner _WORLDX and _WORLDY go from the target's units to the
    // page, the outer _LOCALX from there into the box's units.
    const char* pszX = "_LOCALX(ObjID7._WORLDX(ObjID7.Connect.X2;ObjID7.Connect.Y2);"
                       "ObjID7._WORLDY(ObjID7.Connect.X2;ObjID7.Connect.Y2)) [glue]";
    const char* pszY = "_LOCALY(ObjID7._WORLDX(ObjID7.Connect.X2;ObjID7.Connect.Y2);"
                       "ObjID7._WORLDY(ObjID7.Connect.X2;ObjID7.Connect.Y2)) [glue]";
    struct Case {
        const char* id;
        int nXBehaviour;
        int nYBehaviour;
        bool bGlueOn;
        bool bGluedX;
        bool bGluedY;
    };
    // The axes are decided one by one. Behaviours 1 and 6 keep an axis from being glued while the
    // other axis of the same control may still take the glue; with glue switched off neither does.
    const Case cases[] = {
        {"both", 0, 3, true, true, true},           {"x-held", 1, 0, true, false, true},
        {"y-hidden-held", 2, 6, true, true, false}, {"behaviour-6-never-moves", 6, 6, true, false, false},
        {"glue-off", 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Page.m_Context.SetGlueOn(c.bGlueOn ? TRUE : FALSE);
        RemoveControls(pBox);
        CShapeControl& control = AddControl(pBox, 5.0, 5.0, c.nXBehaviour, c.nYBehaviour);
        // Where the mouse let go; gluing alone moves it from there.
        const CDPoint drop = point2 + CDPoint(-6, 9);
        pBox->MoveControlPoint(drop, 0);
        const CDPoint at = PageOf(pBox, control);
        if (c.bGluedX) {
            EXPECT_EQ(CellState(control.X), pszX);
            EXPECT_NEAR(at.x, point2.x, kControlTol);
        } else {
            // An axis without glue still takes the drop's coordinate, since MoveControlPoint was
            // called without constraining the point first.
            EXPECT_FALSE(control.X.IsFlag20Formula());
            EXPECT_NEAR(at.x, drop.x, kControlTol);
        }
        if (c.bGluedY) {
            EXPECT_EQ(CellState(control.Y), pszY);
            EXPECT_NEAR(at.y, point2.y, kControlTol);
        } else {
            EXPECT_FALSE(control.Y.IsFlag20Formula());
            EXPECT_NEAR(at.y, drop.y, kControlTol);
        }
        // The glue holds the control on the point when it is evaluated.
        control.X.SetUpToDate(FALSE);
        control.Y.SetUpToDate(FALSE);
        control.X.Recalculate();
        control.Y.Recalculate();
        if (c.bGluedX && c.bGluedY) {
            EXPECT_NEAR(PageOf(pBox, control).x, point2.x, kControlTol);
            EXPECT_NEAR(PageOf(pBox, control).y, point2.y, kControlTol);
        }
    }
    // The last case switched glue off. It has to be on again here, or the missing glue below would
    // prove nothing about the reach.
    m_Page.m_Context.SetGlueOn(TRUE);

    // Just outside the hit square (10 units at scale 1 and zoom 1): no glue.
    RemoveControls(pBox);
    CShapeControl& control = AddControl(pBox, 5.0, 5.0);
    // 10.5 in page x is out of reach of the second point, and of the third as well: the quarter
    // turn puts that one a unit away along page y, so its distance in x is the same.
    pBox->MoveControlPoint(point2 + CDPoint(10.5, 0), 0);
    EXPECT_EQ(CellState(control.X), "relative");
}

TEST_F(ControlPoints, DroppedNearGuidesFollowsThem)
{
    CTestShape* pBox = AddBox(100.0, 50.0, 1000.0, 1000.0);  // local = page - (950, 975)
    CGuide* pEarlier = AddGuide(1020.0, 0);                  // id 7
    CGuide* pVertical = AddGuide(1024.0, 0);                 // id 8
    CGuide* pHorizontal = AddGuide(990.0, 1);                // id 9
    CGuide* pFar = AddGuide(1200.0, 1);                      // id 10
    // Checking the last guide's id settles the others, as the box and the four guides were added
    // in order, 6 to 10.
    ASSERT_EQ(pFar->ObjID(), 10);
    struct Case {
        const char* id;
        CDPoint drop;  // page
        const char* pszX;
        const char* pszY;
        CDPoint at;  // page
    };
    // A guide fixes one page coordinate and the drop supplies the other as a number. Both cells
    // still become glue, because _LOCALX and _LOCALY each take a whole page point. In "both",
    // (1028, 998) is 4 from the guide at 1024 and 8 from the one at 990, so the control lands on
    // their crossing.
    const Case cases[] = {
        // Both verticals in reach: the later one counts.
        {"vertical", CDPoint(1030, 1010), "_LOCALX(ObjID8.OriginX;1010.000000) [glue]",
         "_LOCALY(ObjID8.OriginX;1010.000000) [glue]", CDPoint(1024, 1010)},
        {"horizontal", CDPoint(1050, 985), "_LOCALX(1050.000000;ObjID9.OriginY) [glue]",
         "_LOCALY(1050.000000;ObjID9.OriginY) [glue]", CDPoint(1050, 990)},
        {"both", CDPoint(1028, 998), "_LOCALX(ObjID8.OriginX;ObjID9.OriginY) [glue]",
         "_LOCALY(ObjID8.OriginX;ObjID9.OriginY) [glue]", CDPoint(1024, 990)},
        {"out-of-reach", CDPoint(1060, 1020), "relative", "relative", CDPoint(1060, 1020)},
    };
    // The numbers in the formulas do not follow the desktop's language.
    for (const char* pszLocale : {"C", kCommaLocale}) {
        // Under a decimal comma a number printed by the locale would read 1010,000000. The same
        // texts are expected in both rounds.
        CNumericLocale locale(pszLocale);
        REQUIRE_OR_SKIP(locale.ok(), "a locale with a decimal comma (de_DE.UTF-8, which the build compiles)");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + " in " + pszLocale);
            RemoveControls(pBox);
            CShapeControl& control = AddControl(pBox, 5.0, 5.0);
            pBox->MoveControlPoint(c.drop, 0);
            EXPECT_EQ(CellState(control.X), c.pszX);
            EXPECT_EQ(CellState(control.Y), c.pszY);
            EXPECT_NEAR(PageOf(pBox, control).x, c.at.x, kControlTol);
            EXPECT_NEAR(PageOf(pBox, control).y, c.at.y, kControlTol);
            // Taken before the formulas run again, so the comparison shows that the text in the
            // cell yields the very position the drop stored.
            const CDPoint values(control.X.GetNumber(), control.Y.GetNumber());
            EXPECT_NEAR(Reevaluated(control.X), values.x, kControlTol);
            EXPECT_NEAR(Reevaluated(control.Y), values.y, kControlTol);
        }
    }
    // The guide moves, the glued control follows when evaluated.
    pVertical->GetTransformCells()->PinX.SetValue(1026.0);
    CShapeControl& control = *pBox->GetControls()[0];
    // 1026 is 4 units from the drop, so the later vertical guide takes the control again, which
    // the last case above had left as relative.
    pBox->MoveControlPoint(CDPoint(1030, 1010), 0);
    pVertical->GetTransformCells()->PinX.SetValue(1040.0);
    // x follows the guide to 1040, local 90. y stays at local 35, because the formula holds the
    // drop's page y 1010 as a fixed number.
    EXPECT_NEAR(Reevaluated(control.X), 1040.0 - 950.0, kControlTol);
    EXPECT_NEAR(Reevaluated(control.Y), 1010.0 - 975.0, kControlTol);
    (void)pEarlier;
    (void)pHorizontal;
}

TEST_F(ControlPoints, WhatGluesWhereGuidesAndPointsMeet)
{
    // A vertical guide at x 1030 and a connection point at (1032, 1010).
    CTestShape* pTarget = AddBox(20.0, 20.0, 1042.0, 1010.0);  // id 6
    AddPoint(pTarget, 0.0, 10.0);
    CGuide* pGuide = AddGuide(1030.0, 0);  // id 7
    ASSERT_EQ(pGuide->ObjID(), 7);
    // A group whose local space is the page's, with a guide of its own
    // (which is not active there).
    auto pGroup = std::make_unique<CGroup>();
    CTransformCells& cells = *pGroup->GetTransformCells();
    // Size 400 with pin and local pin both at 200: the two offsets cancel, and a local point has
    // the same numbers on the page.
    for (CDoubleCell* pCell :
         {&cells.Width, &cells.Height, &cells.PinX, &cells.PinY, &cells.LocPinX, &cells.LocPinY})
        pCell->SetValue(pCell == &cells.Width || pCell == &cells.Height ? 400.0 : 200.0);
    pGroup->UpdateLocPinCache();
    auto* pGroupRaw = static_cast<CGroup*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pGroup)));
    CGuide* pInner = AddGuide(30.0, 0, pGroupRaw);
    ASSERT_FALSE(pInner->IsActive());
    // The member's drop at (31, 50) is 1 unit from the group's own guide at 30, so its "relative"
    // result is not a matter of distance.
    CTestShape* pMember = AddBox(40.0, 40.0, 60.0, 60.0, pGroupRaw);
    CTestShape* pBranch = AddBranch(1000.0, 1100.0, {CDPoint(5, 5), CDPoint(30, 5)});
    CTestShape* pBox = AddBox(100.0, 50.0, 1000.0, 1000.0);
    struct Case {
        const char* id;
        CPaint* pShape;
        CDPoint drop;  // page
        const char* pszX;
    };
    // The first drop is within reach of both the guide (1 unit) and the point (1 and 2 units), and
    // the point wins. The second is 20 below or above the point, which leaves the guide. The
    // branch's drop is 1 unit from the guide and still stays free of it.
    const Case cases[] = {
        {"point-beats-guide", pBox, CDPoint(1031, 1012),
         "_LOCALX(ObjID6._WORLDX(ObjID6.Connect.X1;ObjID6.Connect.Y1);"
         "ObjID6._WORLDY(ObjID6.Connect.X1;ObjID6.Connect.Y1)) [glue]"},
        {"guide-alone", pBox, CDPoint(1031, 1030), "_LOCALX(ObjID7.OriginX;1030.000000) [glue]"},
        {"in-a-group-never-on-guides", pMember, CDPoint(31, 50), "relative"},
        {"start-of-a-branch-never-on-guides", pBranch, CDPoint(1031, 1090), "relative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The branch keeps the two controls it was made with; its second one is needed after the
        // loop.
        if (c.pShape != pBranch) {
            RemoveControls(c.pShape);
            AddControl(c.pShape, 5.0, 5.0);
        }
        CShapeControl& control = *c.pShape->GetControls()[0];
        c.pShape->MoveControlPoint(c.drop, 0);
        EXPECT_EQ(CellState(control.X), c.pszX);
    }
    // A branch's end follows control 1 and is not glued when it is
    // released; the map commands may still glue it to a guide.
    CShapeControl& second = *pBranch->GetControls()[1];
    pBranch->MoveControlPoint(CDPoint(1031, 1090), 1);
    EXPECT_EQ(CellState(second.X), "relative");
    pBranch->GlueControl(&second);
    EXPECT_EQ(CellState(second.X), "relative") << "only plain values take glue";
    // Makes X a plain value, which GlueControl demands. The control must still stand near page x
    // 1031 afterwards: local x 0 would be page 980, 50 away from the guide, and the glue expected
    // next would be out of reach.
    pBranch->SetCellValueUndoable(&second.X, 0);
    pBranch->GlueControl(&second);
    EXPECT_EQ(CellState(second.X), "_LOCALX(ObjID7.OriginX;1090.000000) [glue]");
}

TEST_F(ControlPoints, FirstControlOfABranchMakesItsTargetTheParent)
{
    CTestShape* pTheme = AddBox(60.0, 40.0, 1000.0, 1000.0);                           // id 6, role 0
    AddPoint(pTheme, 60.0, 20.0);                                                      // page (1030, 1000)
    CTestShape* pMain = AddBranch(1100.0, 1000.0, {CDPoint(0, 10), CDPoint(40, 10)});  // id 7
    AddPoint(pMain, 40.0, 10.0);                                                       // page (1120, 1000)
    CTestShape* pSub = AddBranch(1200.0, 1100.0, {CDPoint(0, 10), CDPoint(-20, 15)});  // id 8
    ASSERT_EQ(pSub->ObjID(), 8);
    // Opened before the first drop, so that the change of the target's role is recorded.
    m_Drawing.m_bOpen = TRUE;

    // The main branch's start dropped on the ordinary shape.
    ASSERT_EQ(pMain->MoveControlPoint(CDPoint(1032, 1001), 0), 1);
    // Becoming the parent of a branch gives a shape without a role the central theme's role; the
    // record checked below carries the old role, not the new one.
    EXPECT_EQ(pTheme->GetRole(), ROLE_CENTRAL_THEME);
    ASSERT_FALSE(m_Drawing.m_Records.empty());
    bool bRole = false;
    for (const auto& r : m_Drawing.m_Records)
        if (r.nKind == UNDO_KIND_ROLE) {
            bRole = true;
            EXPECT_EQ(r.pObject, pTheme);
            EXPECT_EQ(r.nValue, ROLE_NONE) << "the role to go back to";
        }
    EXPECT_TRUE(bRole);
    EXPECT_EQ(pMain->GetParentBranch(), pTheme);
    // The link is kept in the context's registry as a list of children under the parent, which is
    // also what the descendant walk follows.
    const auto* pChildren = m_Page.m_Context.GetConnections(pTheme);
    ASSERT_NE(pChildren, nullptr);
    EXPECT_EQ(pChildren->size(), 1u);
    EXPECT_EQ(pChildren->front(), pMain);
    CShapeControl& first = *pMain->GetControls()[0];
    CShapeControl& second = *pMain->GetControls()[1];
    // The start went onto the point; the end came along.
    EXPECT_NEAR(first.X.GetNumber(), -50.0, kControlTol);
    EXPECT_NEAR(first.Y.GetNumber(), 10.0, kControlTol);
    EXPECT_EQ(CellState(second.Y), "Controls.Y1+0.000000 [gen]");
    EXPECT_EQ(CellState(second.X), "Controls.X1+40.000000 [gen]");

    // The sub-branch's start dropped on the main branch's end: the "_IF"
    // form, pointing away on the side the parent's line runs.
    m_Drawing.m_Records.clear();
    // What is hit is the main branch's connection point at page (1120, 1000), 2 and 3 units away.
    // That point stayed put, while the main branch's second control went along to page x 1070.
    ASSERT_EQ(pSub->MoveControlPoint(CDPoint(1118, 1003), 0), 1);
    CShapeControl& subFirst = *pSub->GetControls()[0];
    CShapeControl& subSecond = *pSub->GetControls()[1];
    EXPECT_EQ(pSub->GetParentBranch(), pMain);
    EXPECT_EQ(pMain->GetRole(), 3) << "a map object keeps its role";
    for (const auto& r : m_Drawing.m_Records)
        EXPECT_NE(r.nKind, UNDO_KIND_ROLE);
    // The end, 20 to the left of the start, turns to the right: the
    // parent's line runs rightwards.
    EXPECT_EQ(CellState(subSecond.X),
              "_IF(ObjID7.Controls.X2>=ObjID7.Controls.X1;Controls.X1+20.000000;"
              "Controls.X1-20.000000) [gen]");
    // The parent's controls are at x -10 and -50, so the condition holds and the first arm, X1 +
    // 20, counts. The side comes from the parent, the length 20 from the old offset of -20; the
    // vertical offset of 5 is kept.
    EXPECT_NEAR(Reevaluated(subSecond.X), subFirst.X.GetNumber() + 20.0, kControlTol);
    EXPECT_NEAR(Reevaluated(subSecond.Y), Reevaluated(subFirst.Y) + 5.0, kControlTol);

    // The main branch's start may not glue to a branch below it.
    EXPECT_TRUE(pMain->IsBranchDescendant(pSub));
    AddPoint(pSub, 0.0, 0.0);  // page (1180, 1090)
    // The refused drop still takes the control off its old target: the x glue is gone and the
    // former parent link with it.
    pMain->MoveControlPoint(CDPoint(1181, 1091), 0);
    EXPECT_FALSE(first.X.IsFlag20Formula());
    EXPECT_EQ(pMain->GetParentBranch(), nullptr);
}

TEST_F(ControlPoints, MovingTheStartOfABranchCarriesItsEnd)
{
    struct Case {
        const char* id;
        double dParentEnd;  // x of the parent's control 2 (control 1 at 0)
        double dEnd;        // x of the branch's control 2 (control 1 at 0)
        double dCarried;    // where control 2 ends, relative to control 1
        const char* pszX2;
    };
    // The first glue puts control 1 at local x -60 while control 2 stays at 30, which makes the
    // offset 90 in each case. A parent line to the left fails the condition and gives X1 - 90. An
    // upright one has X2 equal to X1, so the condition holds; the number itself is written as -90,
    // and the end still lands on the left.
    const Case cases[] = {
        {"same-side", 40.0, 30.0, 90.0,
         "_IF(ObjID6.Controls.X2>=ObjID6.Controls.X1;Controls.X1+90.000000;Controls.X1-90.000000) [gen]"},
        {"mirrored", -40.0, 30.0, -90.0,
         "_IF(ObjID6.Controls.X2>=ObjID6.Controls.X1;Controls.X1+90.000000;Controls.X1-90.000000) [gen]"},
        {"parent-line-upright", 0.0, 30.0, -90.0,
         "_IF(ObjID6.Controls.X2>=ObjID6.Controls.X1;Controls.X1+-90.000000;Controls.X1--90.000000) [gen]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case builds its own drawing and page, so that the parent gets id 6 again and no
        // link is left over from the case before. The drawing comes first because the page's
        // context points to it and must be gone before it.
        CControlDrawing drawing;
        CShapePage page;
        page.m_Context.SetDocument(&drawing);
        auto pParentShape = std::make_unique<CTestShape>();
        pParentShape->Place(40.0, 20.0, 1000.0, 1000.0);
        pParentShape->SetRole(3);
        AddControl(pParentShape.get(), 0.0, 10.0);
        AddControl(pParentShape.get(), c.dParentEnd, 10.0);
        AddPoint(pParentShape.get(), 40.0, 10.0);  // page (1020, 1000)
        CPaint* pParent = page.AddShape(page.m_pRoot, std::move(pParentShape));
        ASSERT_EQ(pParent->ObjID(), 6);
        auto pBranchShape = std::make_unique<CTestShape>();
        pBranchShape->Place(40.0, 20.0, 1100.0, 1000.0);
        pBranchShape->SetRole(3);
        AddControl(pBranchShape.get(), 0.0, 10.0);
        AddControl(pBranchShape.get(), c.dEnd, 18.0);
        CPaint* pBranch = page.AddShape(page.m_pRoot, std::move(pBranchShape));
        // Glued first, outside any transaction: nothing is carried.
        ASSERT_EQ(pBranch->MoveControlPoint(CDPoint(1020, 1000), 0), 1);
        ASSERT_EQ(pBranch->GetParentBranch(), pParent);
        ASSERT_TRUE(drawing.m_Records.empty());
        CShapeControl& first = *pBranch->GetControls()[0];
        CShapeControl& second = *pBranch->GetControls()[1];
        // Read before the second drag, since the undo record must name the place the end is to go
        // back to, in page units: (1110, 1008) here.
        const CDPoint endBefore = PageOf(pBranch, second);
        const CDPoint link(second.X.GetNumber() - first.X.GetNumber(),
                           second.Y.GetNumber() - first.Y.GetNumber());

        // Dragged again inside a transaction, onto the same point.
        drawing.m_bOpen = TRUE;
        // The drop is 1 unit off the point control 1 is already glued to, so the start does not
        // really move. The end is rewritten all the same, and its old place is recorded under
        // index 1.
        ASSERT_EQ(pBranch->MoveControlPoint(CDPoint(1021, 1001), 0), 1);
        const CControlDrawing::Record* pCarried = nullptr;
        for (const auto& r : drawing.m_Records)
            if (r.nKind == UNDO_KIND_CONTROL_MOVED)
                pCarried = &r;
        ASSERT_NE(pCarried, nullptr);
        EXPECT_EQ(pCarried->nIndex, 1);
        EXPECT_NEAR(pCarried->point.x, endBefore.x, kControlTol);
        EXPECT_NEAR(pCarried->point.y, endBefore.y, kControlTol);
        EXPECT_EQ(CellState(second.X), c.pszX2);
        EXPECT_NEAR(Reevaluated(second.X) - Reevaluated(first.X), c.dCarried, kControlTol);
        EXPECT_NEAR(Reevaluated(second.Y) - Reevaluated(first.Y), link.y, kControlTol);
    }
}

TEST_F(ControlPoints, AMapObjectWithOneControlGluesWithoutALink)
{
    CTestShape* pTarget = AddBox(20.0, 20.0, 1000.0, 1000.0);
    AddPoint(pTarget, 10.0, 10.0);
    CTestShape* pLone = AddBranch(1100.0, 1000.0, {CDPoint(0, 10)});
    m_Drawing.m_bOpen = TRUE;
    ASSERT_EQ(pLone->MoveControlPoint(CDPoint(1001, 1001), 0), 1);
    CShapeControl& only = *pLone->GetControls()[0];
    EXPECT_TRUE(only.X.IsFlag20Formula());
    EXPECT_TRUE(only.Y.IsFlag20Formula());
    EXPECT_EQ(pTarget->GetRole(), ROLE_NONE);
    // Without a second control there is no link: the registry has no list for the target at all,
    // its role stays, and nothing is recorded although the transaction is open.
    EXPECT_EQ(m_Page.m_Context.GetConnections(pTarget), nullptr);
    EXPECT_EQ(m_Drawing.Kinds(), "");
    EXPECT_EQ(pLone->MoveControlPoint(CDPoint(1001, 1001), 1), 0);
}

TEST_F(ControlPoints, DescendantsFollowTheRegistryAndEndOnACycle)
{
    CTestShape* pRoot = AddBranch(1000.0, 1000.0, {CDPoint(0, 0), CDPoint(1, 0)});
    CTestShape* pChild = AddBranch(1100.0, 1000.0, {CDPoint(0, 0), CDPoint(1, 0)});
    CTestShape* pGrandchild = AddBranch(1200.0, 1000.0, {CDPoint(0, 0), CDPoint(1, 0)});
    CTestShape* pOther = AddBranch(1300.0, 1000.0, {CDPoint(0, 0), CDPoint(1, 0)});
    CTestShape* pPlain = AddBox(10.0, 10.0, 1400.0, 1000.0);
    CViewContext& context = m_Page.m_Context;
    // The registry is filled directly, without any glue, so that the walk is tested on its own:
    // root, child, grandchild, with the plain box as a second child of the child.
    context.AddConnection(pRoot, pChild, 0);
    context.AddConnection(pChild, pGrandchild, 0);
    context.AddConnection(pChild, pPlain, 0);
    struct Case {
        const char* id;
        CPaint* pFrom;
        CPaint* pOther;
        BOOL bExpected;
    };
    // A shape does not count as its own descendant, and the plain box is not counted although the
    // registry lists it below the root. The branch without a child list answers FALSE.
    const Case cases[] = {
        {"child", pRoot, pChild, TRUE},           {"grandchild", pRoot, pGrandchild, TRUE},
        {"not-above", pGrandchild, pRoot, FALSE}, {"unrelated", pRoot, pOther, FALSE},
        {"itself", pOther, pOther, FALSE},        {"not-a-map-object", pRoot, pPlain, FALSE},
        {"no-child-list", pOther, pRoot, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.pFrom->IsBranchDescendant(c.pOther), c.bExpected);
    }
    // Glue formulas of a loaded document may form a cycle: the walk ends.
    context.AddConnection(pGrandchild, pRoot, 0);
    // Searching for a shape outside the cycle is what would run on without end if visited shapes
    // were entered again. The next check shows that a shape on the cycle is still found, here by
    // way of the root.
    EXPECT_FALSE(pRoot->IsBranchDescendant(pOther));
    EXPECT_TRUE(pGrandchild->IsBranchDescendant(pChild));
}

}  // namespace

// The fixture's unnamed namespace is closed above, but its names stay visible in this file, so
// this test belongs to the same suite.
TEST_F(ControlPoints, GluedControlFollowsItsTargetThroughTheRecalculation)
{
    CTestShape* pBox = AddBox(100.0, 50.0, 1000.0, 1000.0);
    CTestShape* pTarget = AddBox(40.0, 20.0, 1100.0, 1000.0);
    AddPoint(pTarget, 30.0, 15.0);
    CShapeControl& control = AddControl(pBox, 5.0, 5.0);
    pBox->MoveControlPoint(pTarget->LocalToPage(CDPoint(30, 15)), 0);
    ASSERT_TRUE(control.X.IsFlag20Formula());
    ASSERT_TRUE(control.Y.IsFlag20Formula());

    // The target moves and turns as the view edits it: the control keeps to
    // the point.
    m_Page.Edit(pTarget, pTarget->GetTransformCells()->PinX, 1180.0);
    m_Page.Edit(pTarget, pTarget->GetTransformCells()->Angle, 0.5);
    const CDPoint point = pTarget->LocalToPage(CDPoint(30, 15));
    EXPECT_NEAR(PageOf(pBox, control).x, point.x, kControlTol);
    EXPECT_NEAR(PageOf(pBox, control).y, point.y, kControlTol);
}
