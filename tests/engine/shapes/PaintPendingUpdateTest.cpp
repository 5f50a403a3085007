// The pending updates of a shape: which bits each changed cell sets, the
// order in which RecalcGlue then performs them, handles reset from the size,
// the placement frozen before a group change, and a shape leaving the
// registry.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/DependencyRegistry.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A shape that logs the steps of its pending updates by name.
class CStepShape : public CTestShape {
public:
    // Apart from SetParentTransform, the overrides in this class log a name and do not call the
    // base, so these steps leave a trace but do none of their usual work.
    void Invalidate() override { m_Steps.push_back("invalidate"); }
    void MakeRelativeToParentA() override { m_Steps.push_back("relative-a"); }
    void MakeRelativeToParentB() override { m_Steps.push_back("relative-b"); }
    void UpdateEndGlue(int nEnds) override { m_Steps.push_back("end-glue-" + std::to_string(nEnds)); }
    void CheckEndGlue() override { m_Steps.push_back("check-end-glue"); }
    void GlueToGuide() override { m_Steps.push_back("guide-glue"); }
    int GlueToOwnerBranch() override
    {
        m_Steps.push_back("owner-branch");
        return 1;
    }
    void NotifyPage() override { m_Steps.push_back("notify-page"); }
    void ArrangeMembers() override { m_Steps.push_back("arrange"); }
    void ForEachRowRecalc() override { m_Steps.push_back("rows-recalc"); }
    void ForEachRowUpdate() override { m_Steps.push_back("rows-update"); }
    void UpdateBounds() override { m_Steps.push_back("bounds"); }
    // The one override that also calls the base, so the transform is still handed on and its
    // answer returned.
    int SetParentTransform(const CTransform& t) override
    {
        m_Steps.push_back("parent-transform");
        return CTestShape::SetParentTransform(t);
    }
    void ApplyControlBehaviour(int n, int bX) override
    {
        // The control's zero-based index comes first, then the axis: the X behaviour of the second
        // control logs "behaviour-1x".
        m_Steps.push_back("behaviour-" + std::to_string(n) + (bX ? "x" : "y"));
    }
    std::string Steps() const
    {
        // An empty log gives an empty string, which is what the rows and tests expecting no step
        // compare with.
        std::string s;
        for (const std::string& step : m_Steps)
            s += (s.empty() ? "" : " ") + step;
        return s;
    }
    std::vector<std::string> m_Steps;
};

class PaintPendingUpdate : public ::testing::Test {
protected:
    PaintPendingUpdate()
    {
        auto pShape = std::make_unique<CStepShape>();
        // The tests below count on this width of 80 and height of 40: 80*2 gives the 160 and 80*3
        // the 240 they expect.
        pShape->Place(80, 40, 300, 300);
        pShape->GetConnections().push_back(std::make_unique<CCellPoint>());
        pShape->GetControls().push_back(std::make_unique<CShapeControl>());
        pShape->GetControls().push_back(std::make_unique<CShapeControl>());
        // The page's root group takes ownership here. The pointer kept is only a view and must not
        // be used after the page is gone.
        m_pShape = static_cast<CStepShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pShape)));
        // Drops whatever was logged while the shape was set up and added, so a test sees only its
        // own steps.
        m_pShape->m_Steps.clear();
    }

    CShapePage m_Page;
    CStepShape* m_pShape = nullptr;
};

TEST_F(PaintPendingUpdate, EachChangedCellSetsItsBitsAndRecalcGlueRunsThemInOrder)
{
    CStepShape& s = *m_pShape;
    CTransformCells& x = *s.GetTransformCells();
    struct Row {
        const char* id;
        CCell* pCell;
        // What OnCellChanged returns. A 0 does not mean that no bit was set: the control-y row
        // answers 0 and still sets three.
        int nAnswer;
        int32_t nBits;
        const char* steps;  // what RecalcGlue then does, in order
    };
    // Width and Height share this set, 0x92479 in all.
    const int32_t kSize = 0x1 | 0x8 | 0x10 | 0x20 | 0x40 | 0x400 | 0x2000 | 0x10000 | 0x80000;
    // Comparing rows shows which bit brings which step. 0x400 alone gives notify-page, 0x1 alone
    // one invalidate, and 0x2000 beside it a second one at the end. guide-glue comes with 0x80000,
    // and owner-branch, placed last, with 0x20000000. Work that CStepShape does not override
    // leaves no word in the steps, so a bit may be set without showing there.
    const Row rows[] = {
        {"width", &x.Width, 1, kSize,
         "invalidate parent-transform rows-recalc rows-update bounds guide-glue notify-page invalidate"},
        {"height", &x.Height, 1, kSize,
         "invalidate parent-transform rows-recalc rows-update bounds guide-glue notify-page invalidate"},
        {"angle", &x.Angle, 1, 0x1 | 0x8 | 0x80 | 0x100 | 0x400 | 0x2000 | 0x80000 | 0x100000,
         "invalidate relative-b parent-transform rows-update bounds guide-glue notify-page invalidate"},
        {"pin-x", &x.PinX, 1, 0x1 | 0x8 | 0x80 | 0x400 | 0x2000 | 0x80000 | 0x20000000,
         "invalidate parent-transform rows-update bounds guide-glue notify-page invalidate owner-branch"},
        {"loc-pin-y", &x.LocPinY, 1, 0x1 | 0x8 | 0x2000 | 0x10000,
         "invalidate parent-transform rows-update bounds invalidate"},
        {"flip-x", &x.FlipX, 1, 0x1 | 0x8 | 0x400 | 0x2000 | 0x20000 | 0x80000,
         "invalidate rows-update bounds guide-glue notify-page invalidate"},
        {"flip-y", &x.FlipY, 1, 0x1 | 0x8 | 0x400 | 0x2000 | 0x40000 | 0x80000,
         "invalidate rows-update bounds guide-glue notify-page invalidate"},
        {"connection-x", &s.GetConnections()[0]->X, 1, 0x400, "notify-page"},
        {"begin-x", &s.BeginX, 1, 0x100 | 0x20000000 | 0x400000, "end-glue-1 owner-branch"},
        {"end-y", &s.EndY, 1, 0x100 | 0x20000000 | 0x800000, "end-glue-2 owner-branch"},
        {"glue-reference", &s.m_ConnectEndX, 1, 0, ""},
        {"behaviour-x-of-control-2", &s.GetControls()[1]->XBehaviour, 1, 0x1 | 0x2000,
         "invalidate invalidate"},
        {"control-y", &s.GetControls()[0]->Y, 0, 0x1 | 0x2000 | 0x4000, "invalidate invalidate"},
        {"fill-colour", s.GetFillForegroundCell(), 1, 0x1, "invalidate"},
        {"other-shape", &m_Page.m_pMemberA->GetTransformCells()->Width, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Each row starts without bits, as the comparison below is for the exact value and
        // leftovers would fail it.
        s.SetFlags(0);
        s.m_Steps.clear();
        EXPECT_EQ(s.OnCellChanged(row.pCell), row.nAnswer);
        // This cell acts at once: OnCellChanged itself applies the behaviour, before any
        // RecalcGlue. The step is therefore checked here, ahead of the clear that separates it
        // from the pending steps.
        if (row.pCell == &s.GetControls()[1]->XBehaviour) {
            ASSERT_EQ(s.m_Steps.size(), 1u);
            EXPECT_EQ(s.m_Steps[0], "behaviour-1x");
        }
        EXPECT_EQ(s.GetRuntimeFlags(), row.nBits);
        s.m_Steps.clear();
        // The answer is 1 even when nothing is pending, as in the glue-reference row.
        EXPECT_EQ(s.RecalcGlue(), 1);
        EXPECT_EQ(s.Steps(), row.steps);
        EXPECT_EQ(s.GetRuntimeFlags(), 0);
    }
}

TEST_F(PaintPendingUpdate, RecalcGlueRunsEveryStepInItsFixedOrder)
{
    // The guard bit is left out because it would suppress the two end-glue steps, as the next test
    // shows.
    m_pShape->SetFlags(0x7FFFFFFF & ~kUpdGlueGuard & ~kUpdReanchor);
    m_pShape->RecalcGlue();
    // With this many bits set, parent-transform runs twice, while each single-cell row above has
    // it at most once. The two invalidates enclose the placement and bounds steps, and
    // owner-branch comes after everything else.
    EXPECT_EQ(
        m_pShape->Steps(),
        "end-glue-1 end-glue-2 check-end-glue invalidate relative-b relative-a parent-transform "
        "parent-transform rows-recalc rows-update bounds guide-glue notify-page invalidate owner-branch");
}

TEST_F(PaintPendingUpdate, TheGuardKeepsTheEndGlueAndBothBitsAreCleared)
{
    // The guarded end glue is dropped, not postponed: no bit remains that a later RecalcGlue could
    // act on.
    m_pShape->SetFlags(kUpdBeginGlue | kUpdEndGlue | kUpdGlueGuard);
    m_pShape->RecalcGlue();
    EXPECT_EQ(m_pShape->Steps(), "");
    EXPECT_EQ(m_pShape->GetRuntimeFlags(), 0);
}

TEST_F(PaintPendingUpdate, HandlesFollowTheSizeAndKeepTheirFields)
{
    CStepShape& s = *m_pShape;
    // The handles are made at the old size of 80 by 40, so the positions expected below can only
    // come from the pending update.
    s.ResetHandles();
    s.GetTransformCells()->Width.SetValue(100);
    s.GetTransformCells()->Height.SetValue(60);
    // A field the update must not touch; rebuilding the handles from scratch could lose it.
    s.SetHandlesPresent(0);
    s.SetFlags(kUpdHandles);
    s.RecalcGlue();
    // The walk starts at the local origin, goes up the side x = 0, along y = 60, down x = 100 and
    // back along y = 0. Odd indexes are side middles, so handle 3 is at (100/2, 60).
    const CDPoint expected[8] = {CDPoint(0, 0),    CDPoint(0, 30),   CDPoint(0, 60),  CDPoint(50, 60),
                                 CDPoint(100, 60), CDPoint(100, 30), CDPoint(100, 0), CDPoint(50, 0)};
    ASSERT_EQ(s.GetHandles().size(), 8u);
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.GetHandles()[static_cast<size_t>(i)].m_Pos, expected[i]);
        EXPECT_EQ(s.GetHandles()[static_cast<size_t>(i)].m_bPresent, 0);
    }
}

TEST_F(PaintPendingUpdate, RelativeCellsOfControlsAndPointsTakeTheirValueOverTheSize)
{
    CStepShape& s = *m_pShape;
    CTransformCells& x = *s.GetTransformCells();  // Width 80, Height 40
    CCell& controlX = s.GetControls()[0]->X;
    CCell& pointY = s.GetConnections()[0]->Y;
    controlX.SetRelative(&x.Width, 0.5);
    pointY.SetRelative(&x.Height, 0.5);
    controlX.SetResult(20.0);
    pointY.SetResult(30.0);
    // This must run before the size changes, since the new factors are the results over the
    // current size: 20/80 = 0.25 and 30/40 = 0.75.
    s.SetFlags(kUpdControls | kUpdConnections);
    s.RecalcGlue();
    x.Width.SetValue(160);
    x.Height.SetValue(80);
    controlX.Recalculate();
    pointY.Recalculate();
    // 160*0.25 = 40 and 80*0.75 = 60. With the first factor of 0.5 the values would be 80 and 40.
    EXPECT_DOUBLE_EQ(controlX.GetNumber(), 40.0);
    EXPECT_DOUBLE_EQ(pointY.GetNumber(), 60.0);
}

TEST_F(PaintPendingUpdate, FreezePlacementTurnsPlacementFormulasIntoValues)
{
    CStepShape& s = *m_pShape;
    CTransformCells& x = *s.GetTransformCells();
    x.PinX.SetFormulaText("Width*2");
    ASSERT_EQ(x.PinX.CompileFormula(&s), 1);
    x.PinX.Recalculate();
    // Cleared so that the guide glue bit tested at the end can only come from FreezePlacement.
    s.SetFlags(0);
    s.FreezePlacement();
    EXPECT_TRUE(x.PinX.IsPlainValue());
    EXPECT_DOUBLE_EQ(x.PinX.GetValue(), 160.0);
    EXPECT_TRUE(s.GetRuntimeFlags() & kUpdGuideGlue);
}

TEST_F(PaintPendingUpdate, DroppingReferencesWithFreezeTurnsOtherShapesFormulasIntoValues)
{
    CTestShape* a = m_Page.m_pMemberA;
    CCell& cell = a->GetTransformCells()->PinX;
    // The formula names the shape by its id, so the text is built from the id it was given on this
    // page.
    const std::string text = "ObjID" + std::to_string(m_pShape->ObjID()) + ".Width*3";
    cell.SetFormulaText(text.c_str());
    ASSERT_EQ(cell.CompileFormula(a), 1);
    cell.Recalculate();
    // The cell belongs to another shape, yet it is turned into a value from here. It keeps its
    // last result, 80*3 = 240, with no further Recalculate.
    EXPECT_EQ(m_pShape->DropCellReferences(1), 0);
    EXPECT_TRUE(cell.IsPlainValue());
    EXPECT_DOUBLE_EQ(cell.GetNumber(), 240.0);
}

TEST_F(PaintPendingUpdate, MapCellKeepsTheSizeCellsMark)
{
    CTransformCells& x = *m_pShape->GetTransformCells();
    // Compared by address: for both a size cell and a pin cell the answer is the very cell passed
    // in.
    EXPECT_EQ(m_pShape->MapCell(&x.Width), &x.Width);
    EXPECT_EQ(m_pShape->MapCell(&x.PinX), &x.PinX);
}

}  // namespace
