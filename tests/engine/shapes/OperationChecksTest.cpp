// What the view may do to a shape through a handle (locks, display flags,
// lines and connectors, text, the drawing's connection-point switch), and
// where keyboard nudges take selection handles and controls: guarded cells
// hold them, locked proportions and held coordinates make them slide.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Checks the answers shapes give when asked what may be done to them, and the page points they
// return for a nudge. The tests are mostly tables: a case is turned into a shape on the fixture's
// page, one call is made and its result is compared with the row. NewShape builds those shapes
// from setup bits and protection bits, and Guard locks single cells by formula where a row asks
// for it. Expected points are in page units, so for turned shapes they are computed in local units
// first and mapped through LocalToPage.
constexpr double kTol = 1e-9;

// A drawing whose connection-point switch can be set from outside. Operation 8 is tested against
// it, since that answer depends on the drawing and not on the shape's own locks.
class CCheckDrawing : public CTestDrawing {
public:
    int GetShowConnectionPoints() const override { return m_nShowPoints; }
    int m_nShowPoints = 1;
};

// What a case sets up besides the protection bits.
enum Setup : int {
    // Separate bits, so that one case can combine them: LINE | CONNECTOR is 0x3 and sets up a
    // one-dimensional shape that is also a connector.
    LINE = 0x1,
    CONNECTOR = 0x2,
    NO_SHAPE_HANDLES = 0x4,
    NO_CONTROL_HANDLES = 0x8,
    NO_HANDLES_PRESENT = 0x10,
    TEXT = 0x20,
    POINTS_HIDDEN = 0x40,
};

class OperationChecks : public ::testing::Test {
protected:
    OperationChecks()
    {
        // Puts this fixture's drawing behind the page's context, so that m_nShowPoints is the
        // switch the shapes on the page are judged by.
        m_Page.m_Context.SetDocument(&m_Drawing);
        m_pBox = m_Page.m_pGeometry;  // 100 x 50, pin (200, 100), local (0, 0) at (150, 75)
        // The page's shape comes with points and controls of its own.
        m_pBox->ClearConnectionPoints();
        // The last check of the control test counts on this: with no controls left, control index
        // 0 names nothing on the box.
        m_pBox->ClearControls();
        m_pBox->ResetHandles();
    }
    // Adds a fresh 40 x 20 shape to the root group, so locks and flags from an earlier case cannot
    // leak into the next. The page takes ownership through the moved pointer; the raw pointer
    // returned is for use, not for deleting.
    CTestShape* NewShape(int nSetup, int32_t nProtection)
    {
        auto pShape = std::make_unique<CTestShape>();
        pShape->Place(40, 20, 100, 100);
        auto* pRaw = static_cast<CTestShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pShape)));
        pRaw->ResetHandles();
        pRaw->SetProtection(nProtection);
        if (nSetup & LINE)
            pRaw->MakeOneDimensional();
        pRaw->m_bConnector = (nSetup & CONNECTOR) ? TRUE : FALSE;
        pRaw->SetShowShapeHandles((nSetup & NO_SHAPE_HANDLES) ? FALSE : TRUE);
        pRaw->SetShowControlHandles((nSetup & NO_CONTROL_HANDLES) ? FALSE : TRUE);
        // Comes after ResetHandles above, so that the cleared handles are what CanDo meets.
        if (nSetup & NO_HANDLES_PRESENT)
            pRaw->SetHandlesPresent(0);
        if (nSetup & TEXT)
            pRaw->AddTextBlock();
        // The switch belongs to the drawing that the cases share, so it is written both ways;
        // setting it only for POINTS_HIDDEN would leave it off for the cases that follow.
        m_Drawing.m_nShowPoints = (nSetup & POINTS_HIDDEN) ? 0 : 1;
        return pRaw;
    }
    // The cell's formula typed with a leading "=": it guards the cell.
    static void Guard(CCell& cell, CPaint* pShape, const char* pszFormula)
    {
        // The text has to be compiled before the lock can be checked and the value recalculated. A
        // failed ASSERT here leaves this helper only; the calling test carries on. Callers pass a
        // formula equal to the cell's present value, so guarding does not move the shape.
        cell.SetFormulaText(pszFormula);
        ASSERT_EQ(cell.CompileFormula(pShape), 1);
        ASSERT_TRUE(cell.IsLocked());
        cell.Recalculate();
    }

    // Declared before the page and so destroyed after it: the page's context does not outlive the
    // drawing it was given.
    CCheckDrawing m_Drawing;
    CShapePage m_Page;
    CTestShape* m_pBox = nullptr;
};

TEST_F(OperationChecks, CanDoByOperationHandleLockAndKind)
{
    // The handle number depends on the operation. For resizing and turning a box, even numbers are
    // corners and odd ones sides; for operation 3, 0 is the line's begin and 1 its end. A
    // protection of -1 sets every lock bit.
    struct Case {
        const char* id;
        int nSetup;
        int32_t nProtection;
        int nOperation;
        int nHandle;
        int nAllowed;
    };
    // Sides 1 and 5 change the width, 3 and 7 the height, and corners both. LOCK_WIDTH therefore
    // stops side 1 and corner 0 but not side 3. With LOCK_ASPECT added, side 3 is stopped too,
    // because a new height would need a new width.
    const Case cases[] = {
        {"vertex-free", 0, 0, 0, 0, 1},
        {"vertex-locked", 0, LOCK_VERTEX, 0, 0, 0},
        {"resize-side", 0, 0, 1, 1, 1},
        {"resize-width-locked-side-1", 0, LOCK_WIDTH, 1, 1, 0},
        {"resize-width-locked-side-3", 0, LOCK_WIDTH, 1, 3, 1},
        {"resize-width-locked-corner", 0, LOCK_WIDTH, 1, 0, 0},
        {"resize-height-locked-side-7", 0, LOCK_HEIGHT, 1, 7, 0},
        {"resize-height-locked-side-5", 0, LOCK_HEIGHT, 1, 5, 1},
        {"resize-aspect-corner", 0, LOCK_ASPECT, 1, 4, 1},
        {"resize-aspect-and-width-side-3", 0, LOCK_ASPECT | LOCK_WIDTH, 1, 3, 0},
        {"resize-both-locked-side-3", 0, LOCK_WIDTH | LOCK_HEIGHT, 1, 3, 0},
        {"resize-handle-absent", NO_HANDLES_PRESENT, 0, 1, 3, 0},
        {"resize-no-such-handle", 0, 0, 1, 8, 0},
        {"resize-handles-hidden", NO_SHAPE_HANDLES, 0, 1, 3, 0},
        {"resize-rotate-lock-irrelevant", 0, LOCK_ROTATE, 1, 2, 1},
        {"line-thickness-3", LINE, 0, 1, 3, 1},
        {"line-thickness-7", LINE, 0, 1, 7, 1},
        {"line-side-1", LINE, 0, 1, 1, 0},
        {"line-height-locked", LINE, LOCK_HEIGHT, 1, 3, 0},
        {"line-width-lock-irrelevant", LINE, LOCK_WIDTH, 1, 3, 1},
        {"connector-thickness", LINE | CONNECTOR, 0, 1, 3, 0},
        {"rotate-corner-0", 0, 0, 2, 0, 1},
        {"rotate-corner-6", 0, 0, 2, 6, 1},
        {"rotate-side-1", 0, 0, 2, 1, 0},
        {"rotate-locked", 0, LOCK_ROTATE, 2, 0, 0},
        {"rotate-handles-hidden", NO_SHAPE_HANDLES, 0, 2, 0, 0},
        {"line-rotate-end-1", LINE, 0, 2, 1, 1},
        {"line-rotate-begin-0", LINE, 0, 2, 0, 1},
        {"line-rotate-2", LINE, 0, 2, 2, 0},
        {"line-rotate-locked", LINE, LOCK_ROTATE, 2, 1, 0},
        {"end-of-a-box", 0, 0, 3, 0, 0},
        {"line-begin", LINE, 0, 3, 0, 1},
        {"line-begin-locked", LINE, LOCK_BEGIN, 3, 0, 0},
        {"line-end-free-begin-locked", LINE, LOCK_BEGIN, 3, 1, 1},
        {"line-end-locked", LINE, LOCK_END, 3, 1, 0},
        {"line-end-handles-hidden", LINE | NO_SHAPE_HANDLES, 0, 3, 1, 0},
        {"pin", 0, 0, 4, 0, 1},
        {"pin-rotate-locked", 0, LOCK_ROTATE, 4, 0, 0},
        {"pin-of-a-line", LINE, 0, 4, 0, 0},
        {"pin-handles-hidden", NO_SHAPE_HANDLES, 0, 4, 0, 0},
        {"text-none", 0, 0, 5, 0, 0},
        {"text-move", TEXT, 0, 5, 0, 1},
        {"text-edit", TEXT, 0, 6, 0, 1},
        {"text-handles-hidden", TEXT | NO_SHAPE_HANDLES, 0, 6, 0, 0},
        {"seven-always", NO_SHAPE_HANDLES | NO_CONTROL_HANDLES, -1, 7, 0, 1},
        {"connection-points-shown", 0, 0, 8, 0, 1},
        {"connection-points-hidden", POINTS_HIDDEN, 0, 8, 0, 0},
        {"controls-shown", 0, 0, 9, 0, 1},
        {"controls-hidden", NO_CONTROL_HANDLES, 0, 9, 0, 0},
        {"unknown-operation", NO_SHAPE_HANDLES | NO_CONTROL_HANDLES, -1, 12, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestShape* pShape = NewShape(c.nSetup, c.nProtection);
        EXPECT_EQ(pShape->CanDo(c.nOperation, c.nHandle), c.nAllowed);
    }
}

TEST_F(OperationChecks, GroupAnswersWithItsMembersLocks)
{
    // A member that may not turn keeps the whole group from turning.
    CGroup* pGroup = m_Page.m_pGroup;
    pGroup->ResetHandles();
    // Taken before the lock is set, so that the 0 below is known to come from the member.
    EXPECT_EQ(pGroup->CanDo(2, 0), 1);
    m_Page.m_pMemberB->SetLockRotate(TRUE);
    EXPECT_EQ(pGroup->CanDo(2, 0), 0);
    // The pin goes with turning: the member's lock stops operation 4 as well, just as LOCK_ROTATE
    // does for a single shape in the table above.
    EXPECT_EQ(pGroup->CanDo(4, 0), 0);
    EXPECT_EQ(pGroup->CanDo(5, 0), 0) << "a group has no text block of its own";
}

TEST_F(OperationChecks, NudgedHandleMovesWithinItsLocks)
{
    // The expected point is the handle's new page position, not an offset. With locked proportions
    // the other coordinate follows at 50/100: corner 0 moved by 5 in x gains 2.5 in y. Corner 2
    // moved by 10 in y goes 20 to the left, away from the opposite corner 6.
    struct Case {
        const char* id;
        int32_t nProtection;
        bool bWidthGuarded;
        bool bHeightGuarded;
        int nHandle;
        CDPoint delta;
        CDPoint expected;
    };
    // Handles on the page: 0 (150, 75), 1 (150, 100), 2 (150, 125),
    // 3 (200, 125), 4 (250, 125), 5 (250, 100), 6 (250, 75), 7 (200, 75).
    const Case cases[] = {
        {"corner-free", 0, false, false, 0, {5, -3}, {155, 72}},
        {"corner-aspect-along-x", LOCK_ASPECT, false, false, 0, {5, 0}, {155, 77.5}},
        {"corner-aspect-along-y", LOCK_ASPECT, false, false, 2, {0, 10}, {130, 135}},
        {"corner-aspect-opposite", LOCK_ASPECT, false, false, 4, {-10, 0}, {240, 120}},
        {"corner-width-guarded-x", 0, true, false, 4, {5, 0}, {250, 125}},
        {"corner-width-guarded-y-only", 0, true, false, 4, {0, 5}, {250, 130}},
        {"corner-height-guarded-y", 0, false, true, 6, {0, 5}, {250, 75}},
        {"corner-aspect-height-guarded", LOCK_ASPECT, false, true, 4, {5, 0}, {250, 125}},
        {"side-1-along-x", 0, false, false, 1, {5, 0}, {155, 100}},
        {"side-1-across", 0, false, false, 1, {0, 5}, {150, 100}},
        {"side-5-width-guarded", 0, true, false, 5, {5, 0}, {250, 100}},
        {"side-5-height-guarded-irrelevant", 0, false, true, 5, {5, 0}, {255, 100}},
        {"side-3-along-y", 0, false, false, 3, {0, 7}, {200, 132}},
        {"side-3-across", 0, false, false, 3, {4, 0}, {200, 125}},
        {"side-7-height-guarded", 0, false, true, 7, {0, -4}, {200, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestShape* pShape = NewShape(0, c.nProtection);
        // Replaces the size and pin from NewShape with 100 x 50 at (200, 100), which the handle
        // positions listed above assume.
        pShape->Place(100, 50, 200, 100);
        pShape->ResetHandles();
        CTransformCells& x = *pShape->GetTransformCells();
        // Guarding a size holds the coordinate that would change it. Under LOCK_ASPECT a guarded
        // height holds x too, since the width may not change alone.
        if (c.bWidthGuarded)
            Guard(x.Width, pShape, "=100");
        if (c.bHeightGuarded)
            Guard(x.Height, pShape, "=50");
        const CDPoint result = pShape->NudgeHandle(c.delta, c.nHandle);
        EXPECT_NEAR(result.x, c.expected.x, kTol);
        EXPECT_NEAR(result.y, c.expected.y, kTol);
    }
}

TEST_F(OperationChecks, NudgedHandleOfATurnedShapeSlidesAlongItsAxis)
{
    const double dAngle = 0.5;
    m_pBox->GetTransformCells()->Angle.SetValue(dAngle);
    // Side 5 moves along the local x axis: 3 units along the page's x axis
    // are 3 / cos(angle) along it.
    const CDPoint side = m_pBox->NudgeHandle(CDPoint(3, 0), 5);
    // Side 5 starts at local (100, 25). Dividing by the cosine gives about 3.42 units along the
    // axis, so the handle's page x advances by the full 3 while its page y shifts by 3 * tan(0.5),
    // about 1.64. Projecting the nudge onto the axis would give only about 2.63.
    const CDPoint expected = m_pBox->LocalToPage(CDPoint(100 + 3 / std::cos(dAngle), 25));
    EXPECT_NEAR(side.x, expected.x, kTol);
    EXPECT_NEAR(side.y, expected.y, kTol);
    // A number naming no handle answers the pin.
    const CDPoint pin = m_pBox->GetPagePin();
    // The nearest numbers outside the valid range of 0 to 7, one on either side.
    for (int nHandle : {-1, 8}) {
        const CDPoint none = m_pBox->NudgeHandle(CDPoint(3, 0), nHandle);
        EXPECT_EQ(none.x, pin.x);
        EXPECT_EQ(none.y, pin.y);
    }
}

TEST_F(OperationChecks, NudgedControlMovesAlongItsFreeAxes)
{
    // Behaviours 1 and 6 hold a coordinate in these cases, while 0, 2 and 7 leave it free; a
    // guarded cell holds it whatever the behaviour. On a turned shape with one axis held, the
    // control slides along the other: 5 units in page y become 5 / cos(0.5), about 5.70, in local
    // y.
    struct Case {
        const char* id;
        double dAngle;
        BYTE nXBehaviour;
        BYTE nYBehaviour;
        bool bXGuarded;
        CDPoint delta;
        bool bByDelta;          // lands at its page point moved by delta
        CDPoint expectedLocal;  // otherwise where it lands, local units
    };
    const double dCos = std::cos(0.5);
    // The control sits at local (20, 10).
    const Case cases[] = {
        {"free", 0, 0, 0, false, {5, 5}, false, {25, 15}},
        {"x-held-moved-along-y", 0, 1, 0, false, {0, 5}, false, {20, 15}},
        {"x-held-moved-along-x", 0, 1, 0, false, {5, 0}, false, {20, 10}},
        {"both-held", 0, 1, 1, false, {5, 5}, false, {20, 10}},
        {"y-held-by-6-moved-along-x", 0, 0, 6, false, {5, 0}, false, {25, 10}},
        {"y-held-by-6-moved-along-y", 0, 0, 6, false, {0, 5}, false, {20, 10}},
        {"x-guarded", 0, 0, 0, true, {3, 4}, false, {20, 14}},
        {"other-behaviours-free", 0, 2, 7, false, {1, 2}, false, {21, 12}},
        {"turned-x-held", 0.5, 1, 0, false, {0, 5}, false, {20, 10 + 5 / dCos}},
        {"turned-y-held", 0.5, 0, 1, false, {4, 0}, false, {20 + 4 / dCos, 10}},
        {"turned-free", 0.5, 0, 0, false, {4, -2}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestShape* pShape = NewShape(0, 0);
        pShape->Place(100, 50, 200, 100);
        // Set before the start and expected points are worked out, because both pass through
        // LocalToPage and depend on the angle.
        pShape->GetTransformCells()->Angle.SetValue(c.dAngle);
        auto pControl = std::make_unique<CShapeControl>();
        pControl->X.SetValue(20);
        pControl->Y.SetValue(10);
        pControl->XBehaviour.SetValue(c.nXBehaviour);
        pControl->YBehaviour.SetValue(c.nYBehaviour);
        pShape->GetControls().push_back(std::move(pControl));
        // The control now belongs to the shape and pControl is empty after the move, so the cell
        // is reached through the shape's list.
        if (c.bXGuarded)
            Guard(pShape->GetControls()[0]->X, pShape, "=20");
        const CDPoint start = pShape->LocalToPage(CDPoint(20, 10));
        // A free control on a turned shape needs no slide: its page point shifts by the nudge
        // itself, which is simpler to state in page units than in local ones.
        const CDPoint expected = c.bByDelta ? CDPoint(start.x + c.delta.x, start.y + c.delta.y)
                                            : pShape->LocalToPage(c.expectedLocal);
        const CDPoint result = pShape->NudgeControlPoint(c.delta, 0);
        EXPECT_NEAR(result.x, expected.x, kTol);
        EXPECT_NEAR(result.y, expected.y, kTol);
    }
    const CDPoint pin = m_pBox->GetPagePin();
    const CDPoint none = m_pBox->NudgeControlPoint(CDPoint(1, 1), 0);
    EXPECT_EQ(none.x, pin.x) << "a shape without controls answers its pin";
    EXPECT_EQ(none.y, pin.y);
}

}  // namespace
