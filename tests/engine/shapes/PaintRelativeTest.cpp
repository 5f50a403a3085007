// The generated formulas that tie a shape's cells to its parent's size and to
// its own size, byte for byte (also under a decimal-comma locale): the whole
// placement when the parent gets an id or the shape enters a group, and one
// cell after "setf"; formulas of the user, locked cells, a parent side of 0
// or less and the page's root group; pasted shapes re-expressed after their
// ids changed, their formulas renumbered once.
#include <clocale>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/cells/EngineMath.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/cells/IdMap.h"
#include "engine/shapes/ReferenceCodes.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/Require.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A one-dimensional test shape.
class CLineShape : public CTestShape {
public:
    CLineShape() { m_2D = 0; }
};

// What a cell holds, as one line: the formula text with its generated mark,
// or "value <v>".
std::string Holds(const CCell& cell)
{
    if (cell.IsFormula())
        return std::string(cell.GetFormulaText()) + (cell.HasFlag8() ? " [gen]" : " [user]");
    if (cell.IsRelative())
        return "relative";
    char sz[64];
    std::snprintf(sz, sizeof sz, "value %g", cell.GetNumber());
    return sz;
}

class PaintRelative : public ::testing::Test {
protected:
    CTransformCells& Xf(CPaint* pShape) { return *pShape->GetTransformCells(); }
    CTransformCells& Group() { return Xf(m_Page.m_pGroup); }
    CTestShape* A() { return m_Page.m_pMemberA; }  // 40 x 20 at (100, 100) in a 400 x 300 group

    void SetFormula(CCell& cell, CPaint* pShape, const char* pszText)
    {
        cell.SetFormulaText(pszText);
        ASSERT_EQ(cell.CompileFormula(pShape), 1);
        cell.Recalculate();
    }

    CShapePage m_Page;
};

TEST_F(PaintRelative, PlacementFollowsTheParentByteForByte)
{
    struct Case {
        const char* id;
        double dAngle;
        double dParentWidth;
        int nResize;
        const char* pszPinX;
        const char* pszPinY;
        const char* pszWidth;
        const char* pszHeight;
    };
    const double dQuarter = kEnginePi / 2;
    const Case cases[] = {
        {"upright", 0.0, 400.0, 2, "Parent.Width*0.250000 [gen]", "Parent.Height*0.333333 [gen]",
         "Parent.Width*0.100000 [gen]", "Parent.Height*0.066667 [gen]"},
        // Turned a quarter: the width lies along the parent's height.
        {"quarter-turn", dQuarter, 400.0, 2, "Parent.Width*0.250000 [gen]", "Parent.Height*0.333333 [gen]",
         "Parent.Height*0.133333 [gen]", "Parent.Width*0.050000 [gen]"},
        {"oblique", kEnginePi / 4, 400.0, 2, "Parent.Width*0.250000 [gen]", "Parent.Height*0.333333 [gen]",
         "_HYP(Parent.Width*0.070711;Parent.Height*0.094281) [gen]",
         "_HYP(Parent.Width*0.035355;Parent.Height*0.047140) [gen]"},
        {"keeps-its-size", 0.0, 400.0, 1, "Parent.Width*0.250000 [gen]", "Parent.Height*0.333333 [gen]",
         "value 40", "value 20"},
        // A side of 0 or less is never divided by: the position keeps its
        // value, a ratio over it counts as 0.
        {"parent-width-0", 0.0, 0.0, 2, "value 100", "Parent.Height*0.333333 [gen]", "value 40",
         "Parent.Height*0.066667 [gen]"},
        {"parent-width-negative", dQuarter, -5.0, 2, "value 100", "Parent.Height*0.333333 [gen]",
         "Parent.Height*0.133333 [gen]", "value 20"},
    };
    for (const char* pszLocale : {"C", kCommaLocale}) {
        CNumericLocale locale(pszLocale);
        REQUIRE_OR_SKIP(locale.ok(), "a locale with a decimal comma (de_DE.UTF-8, which the build compiles)");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + " in " + pszLocale);
            A()->SetResizeBehaviour(c.nResize);
            for (CDoubleCell* pCell : {&Xf(A()).PinX, &Xf(A()).PinY, &Xf(A()).Width, &Xf(A()).Height})
                pCell->Clear();
            A()->Place(40.0, 20.0, 100.0, 100.0);
            Xf(A()).Angle.SetValue(c.dAngle);
            Group().Width.SetValue(c.dParentWidth);
            A()->MakeCellsRelativeToParent();
            EXPECT_EQ(Holds(Xf(A()).PinX), c.pszPinX);
            EXPECT_EQ(Holds(Xf(A()).PinY), c.pszPinY);
            EXPECT_EQ(Holds(Xf(A()).Width), c.pszWidth);
            EXPECT_EQ(Holds(Xf(A()).Height), c.pszHeight);
            // Evaluated, each cell keeps its value.
            for (CDoubleCell* pCell : {&Xf(A()).PinX, &Xf(A()).PinY, &Xf(A()).Width, &Xf(A()).Height}) {
                pCell->SetUpToDate(FALSE);
                pCell->Recalculate();
            }
            EXPECT_NEAR(Xf(A()).PinX.GetValue(), 100.0, 1e-3);
            EXPECT_NEAR(Xf(A()).PinY.GetValue(), 100.0, 1e-3);
            EXPECT_NEAR(Xf(A()).Width.GetValue(), 40.0, 1e-3);
            EXPECT_NEAR(Xf(A()).Height.GetValue(), 20.0, 1e-3);
        }
    }
}

TEST_F(PaintRelative, FormulasOfTheUserAndLockedCellsStay)
{
    SetFormula(Xf(A()).Width, A(), "Height*2");
    SetFormula(Xf(A()).Height, A(), "=25");
    SetFormula(Xf(A()).PinY, A(), "Width*3");
    // A generated formula is written anew.
    Xf(A()).PinX.SetFormulaText("Parent.Width*0.9");
    Xf(A()).PinX.SetKind(CELL_KIND_GENERATED);
    ASSERT_EQ(Xf(A()).PinX.CompileFormula(A()), 1);
    Xf(A()).PinX.SetResult(100.0);
    A()->MakeCellsRelativeToParent();
    EXPECT_EQ(Holds(Xf(A()).Width), "Height*2 [user]");
    EXPECT_EQ(Holds(Xf(A()).Height), "=25 [user]");
    EXPECT_TRUE(Xf(A()).Height.IsLocked());
    EXPECT_EQ(Holds(Xf(A()).PinY), "Width*3 [user]");
    EXPECT_EQ(Holds(Xf(A()).PinX), "Parent.Width*0.250000 [gen]");
}

TEST_F(PaintRelative, OneDimensionalShapeRewritesItsEnds)
{
    // A one-dimensional shape: its ends, not its pin, follow the parent.
    auto* pLine = static_cast<CLineShape*>(m_Page.AddShape(m_Page.m_pGroup, std::make_unique<CLineShape>()));
    pLine->Place(40.0, 20.0, 100.0, 100.0);
    pLine->BeginX.SetValue(40.0);
    pLine->BeginY.SetValue(30.0);
    pLine->EndX.SetValue(200.0);
    SetFormula(pLine->EndY, pLine, "BeginY*2");
    pLine->MakeCellsRelativeToParent();
    EXPECT_EQ(Holds(pLine->BeginX), "Parent.Width*0.100000 [gen]");
    EXPECT_EQ(Holds(pLine->BeginY), "Parent.Height*0.100000 [gen]");
    EXPECT_EQ(Holds(pLine->EndX), "Parent.Width*0.500000 [gen]");
    EXPECT_EQ(Holds(pLine->EndY), "BeginY*2 [user]");
    EXPECT_EQ(Holds(Xf(pLine).PinX), "value 100");
    EXPECT_EQ(Holds(Xf(pLine).Width), "value 40");
}

TEST_F(PaintRelative, SetRelativeFormulaByCode)
{
    struct Case {
        const char* id;
        int nCode;
        int nControlBehaviour;  // the cell is control 1's X (or Y) when not 0
        double dValue;
        const char* pszExpected;
    };
    // A is 40 x 20 in a group of 400 x 300.
    const Case cases[] = {
        {"1-own-width", REF_CODE_LOCAL_X, 0, 10.0, "relative"},
        {"3-width", REF_CODE_WIDTH, 0, 80.0, "Parent.Width*0.200000 [gen]"},
        {"4-height", REF_CODE_HEIGHT, 0, 30.0, "Parent.Height*0.100000 [gen]"},
        {"5-pin-x", REF_CODE_PARENT_X, 0, 100.0, "Parent.Width*0.250000 [gen]"},
        {"6-pin-y", REF_CODE_PARENT_Y, 0, 150.0, "Parent.Height*0.500000 [gen]"},
        {"7-no-text-block", REF_CODE_TEXT_PIN_X, 0, 5.0, "value 5"},
        {"9-absolute", REF_CODE_CONTROL_X2, 2, 12.5, "12.500000 [gen]"},
        {"10-from-the-middle", REF_CODE_CONTROL_X3, 3, 5.0, "Width/2-15.000000 [gen]"},
        {"11-from-the-far-edge", REF_CODE_CONTROL_X4, 4, 30.0, "Width-10.000000 [gen]"},
        {"12-absolute", REF_CODE_CONTROL_Y2, 7, 3.0, "3.000000 [gen]"},
        {"13-from-the-middle", REF_CODE_CONTROL_Y3, 8, 4.0, "Height/2-6.000000 [gen]"},
        {"14-from-the-far-edge", REF_CODE_CONTROL_Y4, 9, 15.0, "Height-5.000000 [gen]"},
        // Past the middle the distance is negative and still compiles.
        {"10-past-the-middle", REF_CODE_CONTROL_X3, 3, 25.0, "Width/2--5.000000 [gen]"},
        {"0-no-code", 0, 0, 7.0, "value 7"},
        {"15-no-code", 15, 0, 7.0, "value 7"},
    };
    A()->GetControls().push_back(std::make_unique<CShapeControl>());
    CShapeControl& control = *A()->GetControls()[0];
    for (const char* pszLocale : {"C", kCommaLocale}) {
        CNumericLocale locale(pszLocale);
        REQUIRE_OR_SKIP(locale.ok(), "a locale with a decimal comma (de_DE.UTF-8, which the build compiles)");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + " in " + pszLocale);
            const bool bY = c.nCode >= REF_CODE_CONTROL_Y2;
            CDoubleCell& cell = c.nControlBehaviour == 0 ? control.XDyn : (bY ? control.Y : control.X);
            cell.Clear();
            cell.SetValue(c.dValue);
            A()->SetRelativeFormula(&cell, c.nCode);
            EXPECT_EQ(Holds(cell), c.pszExpected);
            cell.SetUpToDate(FALSE);
            cell.Recalculate();
            EXPECT_NEAR(cell.GetValue(), c.dValue, 1e-6);
        }
    }
}

// A parent-relative formula of one factor is bound without compiling its
// text: its text, its nodes and the references it registers are those of
// its text compiled, for factors the short form takes and the ones it
// leaves to the text (a sign, more digits than a double holds).
TEST_F(PaintRelative, BoundFactorIsItsTextCompiled)
{
    struct Case {
        const char* id;
        int nCode;
        double dValue;
        const char* pszText;
    };
    // A is 40 x 20 in a group of 400 x 300.
    const Case cases[] = {
        {"quarter", REF_CODE_PARENT_X, 100.0, "Parent.Width*0.250000"},
        {"third", REF_CODE_PARENT_Y, 100.0, "Parent.Height*0.333333"},
        {"zero", REF_CODE_PARENT_X, 0.0, "Parent.Width*0.000000"},
        {"below-the-digits", REF_CODE_PARENT_X, 1e-9, "Parent.Width*0.000000"},
        {"negative", REF_CODE_PARENT_X, -30.0, "Parent.Width*-0.075000"},
        {"many-digits", REF_CODE_PARENT_Y, 1e12, "Parent.Height*3333333333.333333"},
        {"width", REF_CODE_WIDTH, 80.0, "Parent.Width*0.200000"},
        {"height", REF_CODE_HEIGHT, 30.0, "Parent.Height*0.100000"},
    };
    CTestDependencySink sink;
    m_Page.m_Page.m_pSink = &sink;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDoubleCell& cell = c.nCode == REF_CODE_PARENT_X ? Xf(A()).PinX
            : c.nCode == REF_CODE_PARENT_Y               ? Xf(A()).PinY
            : c.nCode == REF_CODE_WIDTH                  ? Xf(A()).Width
                                                         : Xf(A()).Height;
        cell.Clear();
        cell.SetValue(c.dValue);
        sink = CTestDependencySink();
        A()->SetRelativeFormula(&cell, c.nCode);
        const CTestDependencySink bound = sink;
        ASSERT_NE(cell.GetCompiledFormula(), nullptr);
        const CFormulaNodeList& list = *cell.GetCompiledFormula();
        const std::string nodes(reinterpret_cast<const char*>(list.GetAt(0)),
                                sizeof(CFormulaNode) * static_cast<size_t>(list.GetBlockSize()));
        EXPECT_EQ(Holds(cell), std::string(c.pszText) + " [gen]");

        sink = CTestDependencySink();
        const BYTE nKind = cell.GetKind();
        cell.SetFormulaText(cell.GetFormulaText());
        cell.SetKind(CELL_KIND_GENERATED);
        ASSERT_EQ(cell.CompileFormula(A()), 1);
        EXPECT_EQ(cell.GetKind(), nKind);
        const CFormulaNodeList& compiled = *cell.GetCompiledFormula();
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(compiled.GetAt(0)),
                              sizeof(CFormulaNode) * static_cast<size_t>(compiled.GetBlockSize())),
                  nodes);
        EXPECT_EQ(sink.m_Removed, bound.m_Removed);
        ASSERT_EQ(sink.m_Added.size(), bound.m_Added.size());
        for (size_t i = 0; i < sink.m_Added.size(); i++) {
            EXPECT_EQ(sink.m_Added[i].pTarget, bound.m_Added[i].pTarget);
            EXPECT_EQ(sink.m_Added[i].pTargetShape, bound.m_Added[i].pTargetShape);
            EXPECT_EQ(sink.m_Added[i].pDependent, bound.m_Added[i].pDependent);
            EXPECT_EQ(sink.m_Added[i].pDependentShape, bound.m_Added[i].pDependentShape);
        }
    }
    m_Page.m_Page.m_pSink = nullptr;
}

TEST_F(PaintRelative, SizeFormulasRespectTheResizeBehaviour)
{
    A()->SetResizeBehaviour(1);
    Xf(A()).Width.SetValue(80.0);
    A()->SetRelativeFormula(&Xf(A()).Width, REF_CODE_WIDTH);
    EXPECT_EQ(Holds(Xf(A()).Width), "value 80");
}

TEST_F(PaintRelative, TextPinFollowsTheTextBox)
{
    CTestShape* pText = m_Page.m_pText;
    CTextBlock* pBlock = pText->GetTextBlock(1);
    ASSERT_NE(pBlock, nullptr);
    pBlock->GetTextWidthCell()->SetValue(120.0);
    pBlock->GetTextHeightCell()->SetValue(40.0);
    CCell* pPinX = pBlock->GetTextPinXCell();
    CCell* pPinY = pBlock->GetTextPinYCell();
    pPinX->Clear();
    pPinX->SetResult(30.0);
    pPinY->Clear();
    pPinY->SetResult(10.0);
    pText->SetRelativeFormula(pPinX, REF_CODE_TEXT_PIN_X);
    pText->SetRelativeFormula(pPinY, REF_CODE_TEXT_PIN_Y);
    ASSERT_TRUE(pPinX->IsRelative());
    ASSERT_TRUE(pPinY->IsRelative());
    pBlock->GetTextWidthCell()->SetValue(240.0);
    pBlock->GetTextHeightCell()->SetValue(20.0);
    pPinX->Recalculate();
    pPinY->Recalculate();
    EXPECT_DOUBLE_EQ(pPinX->GetNumber(), 60.0);
    EXPECT_DOUBLE_EQ(pPinY->GetNumber(), 5.0);
}

TEST_F(PaintRelative, EnteringAGroupByteForByte)
{
    struct Case {
        const char* id;
        double dAngle;
        double dParentWidth;
        int nResize;
        bool bLockPinY;
        const char* pszPinX;
        const char* pszPinY;
        const char* pszWidth;
        const char* pszHeight;
    };
    const double dQuarter = kEnginePi / 2;
    const Case cases[] = {
        {"upright", 0.0, 400.0, 2, false, "Parent.Width*0.250000 [gen]", "Parent.Height*0.333333 [gen]",
         "Parent.Width*0.100000 [gen]", "Parent.Height*0.066667 [gen]"},
        {"quarter-turn", dQuarter, 400.0, 2, false, "Parent.Width*0.250000 [gen]",
         "Parent.Height*0.333333 [gen]", "Parent.Height*0.133333 [gen]", "Parent.Width*0.050000 [gen]"},
        {"oblique", kEnginePi / 4, 400.0, 2, false, "Parent.Width*0.250000 [gen]",
         "Parent.Height*0.333333 [gen]", "_HYP(Parent.Width*0.070711;Parent.Height*0.094281) [gen]",
         "_HYP(Parent.Width*0.035355;Parent.Height*0.047140) [gen]"},
        // The size stays; the position still follows the parent.
        {"keeps-its-size", 0.0, 400.0, 1, false, "Parent.Width*0.250000 [gen]",
         "Parent.Height*0.333333 [gen]", "value 40", "value 20"},
        {"locked-pin-y", 0.0, 400.0, 2, true, "Parent.Width*0.250000 [gen]", "value 100",
         "Parent.Width*0.100000 [gen]", "Parent.Height*0.066667 [gen]"},
        // A side of 0 or less is never divided by.
        {"parent-width-0", 0.0, 0.0, 2, false, "value 100", "Parent.Height*0.333333 [gen]", "value 40",
         "Parent.Height*0.066667 [gen]"},
        {"parent-width-negative", dQuarter, -5.0, 2, false, "value 100", "Parent.Height*0.333333 [gen]",
         "Parent.Height*0.133333 [gen]", "value 20"},
    };
    for (const char* pszLocale : {"C", kCommaLocale}) {
        CNumericLocale locale(pszLocale);
        REQUIRE_OR_SKIP(locale.ok(), "a locale with a decimal comma (de_DE.UTF-8, which the build compiles)");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + " in " + pszLocale);
            A()->SetResizeBehaviour(c.nResize);
            for (CDoubleCell* pCell : {&Xf(A()).PinX, &Xf(A()).PinY, &Xf(A()).Width, &Xf(A()).Height})
                pCell->Clear();
            A()->Place(40.0, 20.0, 100.0, 100.0);
            Xf(A()).PinY.SetLocked(c.bLockPinY ? TRUE : FALSE);
            Xf(A()).Angle.SetValue(c.dAngle);
            Group().Width.SetValue(c.dParentWidth);
            A()->MakeRelativeToParentB();
            A()->MakeRelativeToParentA();
            EXPECT_EQ(Holds(Xf(A()).PinX), c.pszPinX);
            EXPECT_EQ(Holds(Xf(A()).PinY), c.pszPinY);
            EXPECT_EQ(Holds(Xf(A()).Width), c.pszWidth);
            EXPECT_EQ(Holds(Xf(A()).Height), c.pszHeight);
            Xf(A()).PinY.SetLocked(FALSE);
        }
    }
}

TEST_F(PaintRelative, OnThePageNothingIsRelativeButFormulasOfTheUser)
{
    // A shape moved out of the group onto the page: its generated and
    // relative cells become their values, a formula of the user stays.
    CTestShape* pShape = m_Page.m_pGeometry;  // 100 x 50 at (200, 100), on the page
    CTransformCells& x = Xf(pShape);
    x.PinX.SetFormulaText("Parent.Width*0.5");
    x.PinX.SetKind(CELL_KIND_GENERATED);
    x.PinX.SetResult(200.0);
    SetFormula(x.PinY, pShape, "Height*2");
    x.Width.SetRelative(&x.Height, 2.0);
    x.Height.SetFormulaText("=50");
    ASSERT_EQ(x.Height.CompileFormula(pShape), 1);
    x.Height.Recalculate();
    pShape->MakeRelativeToParentB();
    pShape->MakeRelativeToParentA();
    EXPECT_EQ(Holds(x.PinX), "value 200");
    EXPECT_EQ(Holds(x.PinY), "Height*2 [user]");
    EXPECT_EQ(Holds(x.Width), "value 100");
    EXPECT_EQ(Holds(x.Height), "=50 [user]");
}

TEST_F(PaintRelative, OneDimensionalShapeEnteringAGroupRewritesOnlyItsEnds)
{
    auto* pLine = static_cast<CLineShape*>(m_Page.AddShape(m_Page.m_pGroup, std::make_unique<CLineShape>()));
    pLine->Place(40.0, 20.0, 100.0, 100.0);
    pLine->BeginX.SetValue(40.0);
    pLine->BeginY.SetValue(30.0);
    pLine->EndX.SetValue(200.0);
    SetFormula(pLine->EndY, pLine, "BeginY*2");
    pLine->MakeRelativeToParentB();
    pLine->MakeRelativeToParentA();
    EXPECT_EQ(Holds(pLine->BeginX), "Parent.Width*0.100000 [gen]");
    EXPECT_EQ(Holds(pLine->BeginY), "Parent.Height*0.100000 [gen]");
    EXPECT_EQ(Holds(pLine->EndX), "Parent.Width*0.500000 [gen]");
    EXPECT_EQ(Holds(pLine->EndY), "BeginY*2 [user]");
    EXPECT_EQ(Holds(Xf(pLine).PinX), "value 100");
    EXPECT_EQ(Holds(Xf(pLine).Width), "value 40");
}

TEST_F(PaintRelative, PastedShapesAreRenumberedOnce)
{
    // Member A's width reads its group; the group is copied and pasted. Its
    // copy's new id (6) is not an old id of the paste, so a text mapped a
    // second time would no longer compile.
    Xf(A()).Width.SetFormulaText("ObjID1.Width*0.5");
    CIdMap map;
    m_Page.m_Context.SetIdMap(&map);
    CPaint* pPasted = m_Page.AddShape(m_Page.m_pRoot, m_Page.m_pGroup->Clone());
    ASSERT_EQ(pPasted->ObjID(), 6);
    CPaint* pCopyA = pPasted->GetMember(0);
    // Prepared and then re-tied to its group while the paste still runs:
    // each compiles the width.
    pPasted->Recalculate(&m_Page.m_Context, nullptr);
    pPasted->OnIDChanged();
    m_Page.m_Context.SetIdMap(nullptr);
    CDoubleCell& width = Xf(pCopyA).Width;
    EXPECT_EQ(Holds(width), "ObjID6.Width*0.5 [user]");
    Xf(pPasted).Width.SetValue(300.0);
    width.SetUpToDate(FALSE);
    width.Recalculate();
    EXPECT_DOUBLE_EQ(width.GetValue(), 150.0);
    // Re-tied to the group, the copy's placement follows the group's size.
    EXPECT_EQ(Holds(Xf(pCopyA).PinX), "Parent.Width*0.250000 [gen]");
}

}  // namespace
