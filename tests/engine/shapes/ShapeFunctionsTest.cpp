// The shape-bound formula functions on the fixture page: point conversion
// through rotated and flipped groups (checked against the shapes' own
// mappings and as a round trip), the ellipse parameters of a resized path
// shape, the centre, "setf" with its side effects and its undo record, and
// "valtotextmes" in the current context's unit.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/ActionUndoSwitch.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/UnitTable.h"
#include "engine/render/CurrentContext.h"
#include "platform/base/Printf.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A drawing that records what the undo recording hands it.
class CRecordingDrawing : public CTestDrawing {
public:
    // Answers from a plain flag, so a test can pretend that no transaction is open without
    // building one.
    BOOL IsUndoTransactionOpen() const override { return m_bOpen; }
    // Takes over the snapshot. Both vectors grow together, so index i of one belongs to index i of
    // the other, and they must be cleared together.
    void RecordCellChange(CCellOwner* pShape, std::unique_ptr<CCellSnapshot> pSnapshot) override
    {
        m_Shapes.push_back(pShape);
        m_Snapshots.push_back(std::move(pSnapshot));
    }

    BOOL m_bOpen = TRUE;
    std::vector<CCellOwner*> m_Shapes;
    std::vector<std::unique_ptr<CCellSnapshot>> m_Snapshots;
};

// An EllipseTo row that answers a fixed fit and remembers the point asked.
class CFitRow : public CGeometryRow {
public:
    // The result packs two answers into one point: x is what the aspect function returns and y
    // what the angle function returns. The fixed numbers show which half a formula picked.
    void EllipseParamsThrough(CDPoint* pResult, CDPoint point) override
    {
        m_Asked = point;
        ++m_nCalls;
        *pResult = CDPoint(2.5, 0.75);
    }
    CDPoint m_Asked;
    int m_nCalls = 0;
};

// Runs formulas against the shapes of a fixture page, with the recording drawing as the document
// of the current context.
class ShapeFunctions : public ::testing::Test {
protected:
    // The engine, the undo switch and the current context are shared by the whole process. They
    // are reset first, so that a state left by an earlier test cannot decide the outcome.
    void SetUp() override
    {
        ResetFormulaEngine();
        ResetActionUndoSwitch();
        m_Page.m_Context.SetDocument(&m_Drawing);
        SetCurrentViewContext(&m_Page.m_Context);
    }
    // Clears the current context while the page still exists; otherwise the process would keep a
    // pointer to a context that is destroyed with the fixture.
    void TearDown() override
    {
        ResetCurrentViewContext();
        ResetActionUndoSwitch();
        ResetFormulaEngine();
    }

    // The formula compiled into a cell of the shape and evaluated; the cell
    // stays registered until RemoveCell.
    struct Result {
        double dValue = 0.0;
        bool bValid = false;
    };
    // A formula that does not compile gives the default result, 0 and not valid, so callers can
    // treat it like one that fails during evaluation.
    Result Run(const char* pszText, CPaint* pShape, CDoubleCell& cell)
    {
        cell.SetFormulaText(pszText);
        Result result;
        if (cell.CompileFormula(pShape) != 1)
            return result;
        // The ok flag belongs to the engine, not to the cell. Without setting it here, a formula
        // that failed earlier could make this one look failed.
        GetFormulaEngine().SetOk(TRUE);
        cell.Recalculate();
        result.dValue = cell.GetValue();
        result.bValid = cell.IsValid() != FALSE;
        return result;
    }
    // For callers that need only the value. The cell is local, so its name references have to
    // leave the registry before it goes out of scope, or the registry would keep a dangling
    // pointer.
    Result Run(const char* pszText, CPaint* pShape)
    {
        CDoubleCell cell;
        Result result = Run(pszText, pShape, cell);
        m_Page.m_Page.GetDependencyRegistry()->RemoveNameReferences(&cell);
        return result;
    }
    CTransformCells& Xform(CPaint* pShape) { return *pShape->GetTransformCells(); }

    CShapePage m_Page;
    CRecordingDrawing m_Drawing;
};

TEST_F(ShapeFunctions, WorldAndLocalFollowTheShapesOwnMappings)
{
    // The cases add one level at a time: nothing, a turned group, a mirrored group, then turn and
    // mirror in both the group and its member.
    struct Case {
        const char* id;
        double dGroupAngle;
        bool bGroupFlipX;
        double dAngle;
        bool bFlipY;
    };
    const Case cases[] = {
        {"plain", 0.0, false, 0.0, false},
        {"group-turned", 0.5, false, 0.0, false},
        {"group-flipped", 0.0, true, 0.0, false},
        {"both-turned-and-flipped", -1.1, true, 0.7, true},
    };
    CPaint* pA = m_Page.m_pMemberA;
    const CDPoint local(7.0, 3.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Xform(m_Page.m_pGroup).Angle.SetValue(c.dGroupAngle);
        Xform(m_Page.m_pGroup).FlipX.SetValue(c.bGroupFlipX ? 1 : 0);
        Xform(pA).Angle.SetValue(c.dAngle);
        Xform(pA).FlipY.SetValue(c.bFlipY ? 1 : 0);
        // The cells were set directly, so the member is handed the group's new transform by hand.
        // This has to come after the group's cells are set and before LocalToPage, which supplies
        // the expected point.
        pA->SetParentTransform(m_Page.m_pGroup->GetLocalToPageTransform());
        const CDPoint expected = pA->LocalToPage(local);

        const Result wx = Run("_WORLDX(7;3)", pA);
        const Result wy = Run("_WORLDY(7;3)", pA);
        ASSERT_TRUE(wx.bValid && wy.bValid);
        EXPECT_NEAR(wx.dValue, expected.x, 1e-9);
        EXPECT_NEAR(wy.dValue, expected.y, 1e-9);

        // Seventeen significant digits bring a double back from text unchanged, so the way back
        // starts from exactly the point the way out produced.
        const std::string strBack = platform::Format("_LOCALX(%.17g;%.17g)", wx.dValue, wy.dValue);
        const std::string strBackY = platform::Format("_LOCALY(%.17g;%.17g)", wx.dValue, wy.dValue);
        EXPECT_NEAR(Run(strBack.c_str(), pA).dValue, local.x, 1e-9);
        EXPECT_NEAR(Run(strBackY.c_str(), pA).dValue, local.y, 1e-9);
        // The same round trip inside one formula, without passing through text: (7, 3) goes to the
        // page and back, and x must be 7 again.
        EXPECT_NEAR(Run("_LOCALX(_WORLDX(7;3);_WORLDY(7;3))", pA).dValue, local.x, 1e-9);
    }
}

TEST_F(ShapeFunctions, ConversionUsesThePinCellsAndPutsTheCacheBack)
{
    CPaint* pA = m_Page.m_pMemberA;
    CPaint* pGroup = m_Page.m_pGroup;
    // Taken while caches and cells still agree. After the next two lines the shape's own mapping
    // could no longer serve as the reference.
    const CDPoint expected = pA->LocalToPage(CDPoint(0.0, 0.0));
    // Caches out of step with the cells, as in the middle of a
    // recalculation: the function reads the cells.
    pA->SetLocPinCache(CDPoint(1.0, 2.0));
    pGroup->SetLocPinCache(CDPoint(3.0, 4.0));
    const Result wx = Run("_WORLDX(0;0)", pA);
    EXPECT_NEAR(wx.dValue, expected.x, 1e-9);
    // The conversion has to leave both caches as it found them, even though they are wrong here,
    // because the surrounding recalculation may still be using them.
    EXPECT_EQ(pA->GetLocPinCache(), CDPoint(1.0, 2.0));
    EXPECT_EQ(pGroup->GetLocPinCache(), CDPoint(3.0, 4.0));
    const CTransform& root = m_Page.m_pRoot->GetParentTransform();
    EXPECT_EQ(root.x, 0.0);
    EXPECT_EQ(root.angle, 0.0);
}

TEST_F(ShapeFunctions, ConversionFailsWithAFailingPinCell)
{
    CPaint* pA = m_Page.m_pMemberA;
    Xform(pA).LocPinX.SetFormulaText("1/0");
    ASSERT_EQ(Xform(pA).LocPinX.CompileFormula(pA), 1);
    // Marked out of date so that the conversion has to evaluate the pin and meets the division by
    // zero, instead of taking the number the cell held before.
    Xform(pA).LocPinX.SetUpToDate(FALSE);
    EXPECT_FALSE(Run("_WORLDX(0;0)", pA).bValid);
    m_Page.m_Page.GetDependencyRegistry()->RemoveNameReferences(&Xform(pA).LocPinX);
}

class ShapeFunctionsEllipse : public ShapeFunctions {
protected:
    // Adds a second section with a start row and an ellipse row. Formulas count sections and rows
    // from 1, so the arguments 2;2 name this section and m_pRows[1].
    void SetUp() override
    {
        ShapeFunctions::SetUp();
        CTestShape* pShape = m_Page.m_pGeometry;
        CGeometry* pSection = pShape->AddSection();
        for (int i = 0; i < 2; ++i) {
            auto pRow = std::make_unique<CFitRow>();
            pRow->SetOwner(pShape);
            pRow->SetKind(i == 0 ? ROW_KIND_START : ROW_KIND_ELLIPSETO);
            // The plain pointer is kept before the row is moved into the section, which owns it
            // from then on; it is good only as long as the section keeps the row.
            m_pRows[i] = pRow.get();
            pSection->AddRow(std::move(pRow));
        }
    }
    CFitRow* m_pRows[2] = {nullptr, nullptr};
};

TEST_F(ShapeFunctionsEllipse, NotResizedKeepsTheCellsValueWithoutArguments)
{
    CTestShape* pShape = m_Page.m_pGeometry;
    pShape->RemoveFlags(SHAPE_FLAG_RESIZED);
    CDoubleCell cell;
    // The first argument divides by zero on purpose. The cell can stay valid only if the function
    // returns without evaluating its arguments.
    cell.SetFormulaText("_ELLIPSE_ASPECT(1/0;0.5;2;2)*2");
    ASSERT_EQ(cell.CompileFormula(pShape), 1);
    // With the shape not resized, the function stands for the cell's present value: 3 goes in, the
    // formula doubles it, and 6 comes out.
    cell.SetResult(3.0);
    cell.Recalculate();
    EXPECT_TRUE(cell.IsValid());
    EXPECT_EQ(cell.GetValue(), 6.0);
    EXPECT_EQ(m_pRows[1]->m_nCalls, 0);
    m_Page.m_Page.GetDependencyRegistry()->RemoveNameReferences(&cell);
}

TEST_F(ShapeFunctionsEllipse, ResizedAsksTheRowAndStaysOutOfDate)
{
    CTestShape* pShape = m_Page.m_pGeometry;
    pShape->AddFlags(SHAPE_FLAG_RESIZED);
    CDoubleCell aspect;
    CDoubleCell angle;
    // The first two arguments are the point passed to the row, the last two pick section and row.
    // This test keeps its own cells because it looks at the up-to-date flag after the run.
    EXPECT_EQ(Run("_ELLIPSE_ASPECT(0.25;0.75;2;2)", pShape, aspect).dValue, 2.5);
    EXPECT_EQ(m_pRows[1]->m_Asked, CDPoint(0.25, 0.75));
    // The answer depends on the row and not only on the cells in the formula, so the cell stays
    // out of date and is asked again at the next recalculation.
    EXPECT_FALSE(aspect.IsUpToDate());
    EXPECT_EQ(Run("_ELLIPSE_ANGLE(0.25;0.75;2;2)", pShape, angle).dValue, 0.75);
    m_Page.m_Page.GetDependencyRegistry()->RemoveNameReferences(&aspect);
    m_Page.m_Page.GetDependencyRegistry()->RemoveNameReferences(&angle);
}

TEST_F(ShapeFunctionsEllipse, RowOutsideTheShapeFails)
{
    m_Page.m_pGeometry->AddFlags(SHAPE_FLAG_RESIZED);
    m_Page.m_pMemberA->AddFlags(SHAPE_FLAG_RESIZED);
    struct Case {
        const char* id;
        const char* pszFormula;
        CPaint* pShape;
    };
    CPaint* pPath = m_Page.m_pGeometry;
    // Zero, negative and too large numbers fail, and 1.5 is refused rather than cut down to row 1.
    // The group case shows that a shape without path geometry fails as well.
    const Case cases[] = {
        {"section-0", "_ELLIPSE_ASPECT(0.5;0.5;0;1)", pPath},
        {"section-beyond", "_ELLIPSE_ASPECT(0.5;0.5;3;1)", pPath},
        {"row-0", "_ELLIPSE_ASPECT(0.5;0.5;2;0)", pPath},
        {"row-beyond", "_ELLIPSE_ASPECT(0.5;0.5;2;3)", pPath},
        {"row-fraction", "_ELLIPSE_ASPECT(0.5;0.5;2;1.5)", pPath},
        {"section-negative", "_ELLIPSE_ANGLE(0.5;0.5;-1;1)", pPath},
        {"group-is-no-path", "_ELLIPSE_ASPECT(0.5;0.5;1;1)", m_Page.m_pGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The flag is needed for a failure to show: on a shape that is not resized, the function
        // returns the cell's own value before it looks at section or row.
        c.pShape->AddFlags(SHAPE_FLAG_RESIZED);
        EXPECT_FALSE(Run(c.pszFormula, c.pShape).bValid);
    }
    // The counterpart to the failing cases: the same formula with numbers that exist succeeds, so
    // the failures come from the numbers and not from the setup.
    EXPECT_TRUE(Run("_ELLIPSE_ASPECT(0.5;0.5;2;2)", pPath).bValid);
}

TEST_F(ShapeFunctions, CentreOfTheShape)
{
    EXPECT_EQ(Run("_CENTERX()", m_Page.m_pMemberB).dValue, 30.0);
    // The centre is in the shape's own units and not on the page: member B is 30 high, which gives
    // 15.
    EXPECT_EQ(Run("_CENTERY()", m_Page.m_pMemberB).dValue, 15.0);
}

TEST_F(ShapeFunctions, SetfSetsTheNamedCellOnly)
{
    CPaint* pA = m_Page.m_pMemberA;
    CPaint* pB = m_Page.m_pMemberB;
    struct Case {
        const char* id;
        const char* pszFormula;
        CCell* pTarget;
        double dExpected;
        const char* pszFormulaAfter;  // null: a plain value
    };
    // A number put into a pin is stored as a share of the group's size: 123 / 400 = 0.3075 and 77
    // / 300 = 0.256667. A formula is stored as written, and Height*3 gives 20 * 3 = 60. The last
    // three cases change nothing, so the height is still the plain 20.
    const Case cases[] = {
        // A member's pin follows its group's size (Width 400, Height 300).
        {"value", "_SETF(\"OriginX\";123)", &Xform(pA).PinX, 123.0, "Parent.Width*0.307500"},
        {"formula", "_SETF(\"Width\";\"Height*3\")", &Xform(pA).Width, 60.0, "Height*3"},
        {"other-shape", "_SETF(\"ObjID3.OriginY\";77)", &Xform(pB).PinY, 77.0, "Parent.Height*0.256667"},
        {"bad-formula-keeps", "_SETF(\"Height\";\"NoSuchCell+1\")", &Xform(pA).Height, 20.0, nullptr},
        {"unknown-name", "_SETF(\"NoSuchCell\";5)", &Xform(pA).Height, 20.0, nullptr},
        {"number-as-name", "_SETF(7;5)", &Xform(pA).Height, 20.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDoubleCell calling;
        GetFormulaEngine().SetOk(TRUE);
        const Result result = Run(c.pszFormula, pA, calling);
        // The call itself succeeds with the value 0 in every case, including an unknown name or a
        // formula that does not compile. A caller cannot tell from the result whether the target
        // was set.
        EXPECT_TRUE(result.bValid);
        EXPECT_EQ(result.dValue, 0.0);
        EXPECT_TRUE(calling.IsUpToDate());
        EXPECT_EQ(c.pTarget->GetNumber(), c.dExpected);
        if (c.pszFormulaAfter != nullptr)
            EXPECT_EQ(c.pTarget->GetFormulaText(), c.pszFormulaAfter);
        else
            EXPECT_TRUE(c.pTarget->IsPlainValue());
        m_Page.m_Page.GetDependencyRegistry()->RemoveNameReferences(&calling);
    }
    EXPECT_TRUE(m_Drawing.m_Snapshots.empty()) << "the action-undo switch was off";
}

TEST_F(ShapeFunctions, SetfRecordsTheOldStateInAnAction)
{
    CPaint* pA = m_Page.m_pMemberA;
    CPaint* pB = m_Page.m_pMemberB;
    // Gives the target a known formula and number, Height*2 = 30 * 2 = 60, to look for in the
    // snapshot. Each case then writes the same formula, so every case starts from the same state.
    Xform(pB).PinY.SetFormulaText("Height*2");
    ASSERT_EQ(Xform(pB).PinY.CompileFormula(pB), 1);
    Xform(pB).PinY.Recalculate();

    struct Case {
        const char* id;
        int nSwitch;
        BOOL bOpen;
        size_t nRecords;
    };
    // A record needs both conditions: the action switch on and a transaction open. Either one
    // alone records nothing.
    const Case cases[] = {
        {"switch-off", 0, TRUE, 0},
        {"no-transaction", 1, FALSE, 0},
        {"action-in-transaction", 1, TRUE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Drawing.m_Snapshots.clear();
        m_Drawing.m_Shapes.clear();
        m_Drawing.m_bOpen = c.bOpen;
        SetActionUndoSwitch(c.nSwitch);
        // The formula runs in member A and names a cell of member B, so the record can be checked
        // to carry the target's owner and not the calling shape.
        Run("_SETF(\"ObjID3.OriginY\";\"Height*2\")", pA);
        EXPECT_EQ(GetActionUndoSwitch(), c.nSwitch) << "the switch is put back";
        SetActionUndoSwitch(0);
        ASSERT_EQ(m_Drawing.m_Snapshots.size(), c.nRecords);
        if (c.nRecords == 1) {
            // Recorded for the shape that owns the cell.
            EXPECT_EQ(m_Drawing.m_Shapes[0], pB);
            EXPECT_EQ(m_Drawing.m_Snapshots[0]->GetCell(), &Xform(pB).PinY);
            EXPECT_EQ(m_Drawing.m_Snapshots[0]->m_strFormula, "Height*2");
            EXPECT_EQ(m_Drawing.m_Snapshots[0]->m_dNumber, 60.0);
        }
    }
}

TEST_F(ShapeFunctions, SetfKeepsTheOkFlagOfTheCallingFormula)
{
    // The target's new formula fails when it is evaluated inside "setf";
    // the calling formula does not fail with it.
    CPaint* pA = m_Page.m_pMemberA;
    // The outer sum shows that evaluation went on after the inner failure: the function gives 0,
    // plus 1 makes 1. The failing formula still stays in the target, which is then not valid.
    const Result result = Run("_SETF(\"OriginX\";\"1/0\")+1", pA);
    EXPECT_TRUE(result.bValid);
    EXPECT_EQ(result.dValue, 1.0);
    EXPECT_EQ(Xform(pA).PinX.GetFormulaText(), "1/0");
    EXPECT_FALSE(Xform(pA).PinX.IsValid());
}

}  // namespace

// "valtotextmes" writes in the unit of the current context's drawing, not of
// the formula's own; without a current context or drawing it has no unit.
TEST(ShapeFunctionsText, ValToTextMesWritesInTheCurrentContextsUnit)
{
    ResetFormulaEngine();
    ResetCurrentViewContext();
    CFormulaEngine& engine = GetFormulaEngine();
    // Compiles without a shape, evaluates and reports the ok flag through bOk. The flag is set
    // again afterwards, so an expected failure does not reach the next evaluation.
    auto eval = [&engine](const char* pszText, bool& bOk) {
        std::unique_ptr<CFormulaNodeList> pList = engine.Compile(pszText, nullptr, nullptr);
        EXPECT_NE(pList, nullptr) << pszText;
        engine.SetOk(TRUE);
        CFormulaValue value = engine.Evaluate(pList.get());
        bOk = engine.IsOk() != FALSE;
        engine.SetOk(TRUE);
        return value;
    };

    bool bOk = true;
    eval("_VALTOTEXTMES(254)", bOk);
    EXPECT_FALSE(bOk) << "no current context, no unit";

    CTestDrawing millimetres, inches;
    millimetres.m_nMeasureIndex = UNIT_MILLIMETERS;
    inches.m_nMeasureIndex = UNIT_INCHES;
    CTestViewContext first, second, noDrawing;
    first.SetDocument(&millimetres);
    second.SetDocument(&inches);

    // Values are in tenths of a millimetre: 254 is 25.4 in the first drawing and 1 in the second,
    // from the same formula. A very small result switches to an exponent of three digits, and text
    // that is no number counts as 0.
    const struct {
        const char* id;
        CTestViewContext* pContext;
        const char* text;
        const char* expected;
    } cases[] = {
        {"mm-whole", &first, "_VALTOTEXTMES(250)", "25"},
        {"mm-decimal", &first, "_VALTOTEXTMES(254)", "25.4"},
        {"mm-negative", &first, "_VALTOTEXTMES(-12)", "-1.2"},
        {"mm-tiny", &first, "_VALTOTEXTMES(0.5)", "5.0e-002"},
        {"mm-text-is-zero", &first, "_VALTOTEXTMES(\"x\")", "0"},
        {"in-same-formula", &second, "_VALTOTEXTMES(254)", "1"},
        {"in-half", &second, "_VALTOTEXTMES(127)", "0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        SetCurrentViewContext(c.pContext);
        CFormulaValue value = eval(c.text, bOk);
        EXPECT_TRUE(bOk);
        // The result is text even where it looks like a number, so it is compared as a string.
        EXPECT_EQ(value.m_bIsNumber, 0);
        EXPECT_EQ(value.m_strText, c.expected);
    }

    SetCurrentViewContext(&noDrawing);
    eval("_VALTOTEXTMES(254)", bOk);
    EXPECT_FALSE(bOk) << "a context without a drawing has no unit";
    // The contexts are local to this test; the current one is cleared before they go out of scope,
    // so that no later test finds a dangling pointer.
    ResetCurrentViewContext();
}
