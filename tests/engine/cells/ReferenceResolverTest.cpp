// Tests of name resolution on a small tree of shape doubles: plain names,
// dotted references through sections, rows and other shapes, the item
// section, object-id renumbering through an id map, the references handed
// to the page's dependency sink, ResolveReference with its codes, the glue
// text readers, and hidden operands of shapes that were deleted.
#include "engine/cells/ReferenceResolver.h"

#include <gtest/gtest.h>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/FunctionLibrary.h"
#include "engine/cells/FunctionTable.h"
#include "tests/engine/cells/FormulaDump.h"
#include "tests/engine/cells/ShapeDoubles.h"

namespace {

using namespace formula_test;

// Builds a fresh tree for each test: the root with id 0 holds shape 1 (m_pA), group 2 and shape 5
// (m_pE), and the group holds shapes 3 (m_pB) and 4 (m_pC). Shape 1 has a text block and rows of
// several kinds; shape 5 is left bare for the lookups that must fail.
class ReferenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine is shared by the whole process, so state left behind by an earlier test has
        // to go before the tree is built.
        ResetFormulaEngine();
        m_Context.m_pPage = &m_Page;
        m_Context.m_pDrawing = &m_Drawing;
        m_Page.m_pRoot = &m_Root;
        // The counter lies above the largest id in use, which gives two kinds of missing shape: 9
        // is within the range but unused, while 11 is beyond it. The Item tests get different
        // results for the two.
        m_Page.SetIdCounter(10);
        m_Root.SetViewContext(&m_Context);

        m_pA = m_Root.AddMember(1);
        m_pA->AddText();
        // Three rows of different kinds: names count them from 1, so X4 is out of range, and the
        // ellipse row is number 3. Its C and D cells get other treatment from ResolveReference
        // than those of a line row.
        m_pA->AddSection({ROW_KIND_START, ROW_KIND_LINETO, ROW_KIND_ELLIPSETO});
        // Two controls are needed so that the suffix 2 picks a control other than the first.
        for (int i = 0; i < 2; ++i)
            m_pA->GetControls().push_back(std::make_unique<CShapeControl>());
        m_pA->GetVariables().push_back(std::make_unique<CShapeVariable>());
        m_pA->GetConnections().push_back(std::make_unique<CCellPoint>());
        m_pA->GetActions().push_back(std::make_unique<CShapeAction>());

        m_pGroup = m_Root.AddMember(2);
        m_pB = m_pGroup->AddMember(3);
        m_pC = m_pGroup->AddMember(4);
        m_pE = m_Root.AddMember(5);
    }
    // The tests install handlers of their own; later tests of the process
    // find the engine's library again.
    void TearDown() override { InstallFunctionLibrary(GetFormulaEngine()); }

    // Compiles in a scratch cell of the shape; null on failure.
    std::unique_ptr<CFormulaNodeList> Compile(const char* pszText, CPaintBase* pShape)
    {
        // The scratch cell plays the owner of the formula, so hidden cell operands in the compiled
        // list point to it.
        return GetFormulaEngine().Compile(pszText, &m_Scratch, pShape);
    }
    // The cell of the single reference node of a compiled text.
    CCell* RefCell(const char* pszText, CPaintBase* pShape)
    {
        // Null has several causes here: the text failed to compile, gave more than one node, or
        // gave one node that is no reference. Tests that expect a failure should therefore check
        // Compile as well.
        auto pList = Compile(pszText, pShape);
        if (!pList || pList->GetSize() != 1)
            return nullptr;
        CFormulaNode* pNode = pList->GetAt(0);
        return pNode->m_nKind == FN_CELL_REF || pNode->m_nKind == FN_TEXT_REF ? pNode->m_pCell : nullptr;
    }
    // Both indices count from 0 while formula names count from 1, so Row(m_pA, 0, 2) is the row
    // named by Geometry1.X3. The cast to the test row gives access to cells such as C; the indices
    // must be valid, since nothing is checked.
    CTestRow* Row(CTestShape* pShape, int nSection, int nRow)
    {
        return static_cast<CTestRow*>(pShape->GetSection(nSection)->GetRow(nRow));
    }

    // Members are destroyed in reverse order, so the shapes go before the context, page and
    // drawing declared ahead of them.
    CTestDrawing m_Drawing;
    CTestPage m_Page;
    CTestContext m_Context;
    CTestShape m_Root{0};
    CTestShape* m_pA = nullptr;
    CTestShape* m_pGroup = nullptr;
    CTestShape* m_pB = nullptr;
    CTestShape* m_pC = nullptr;
    CTestShape* m_pE = nullptr;
    CDoubleCell m_Scratch;
};

TEST_F(ReferenceTest, PlainNames)
{
    CTransformCells& xf = *m_pA->GetTransformCells();
    CTestTextBlock& text = *static_cast<CTestTextBlock*>(m_pA->GetTextBlock(1));
    // Case does not matter in formula text, and some names differ from the cell they reach:
    // OriginX gives the PinX cell. Scale belongs to the drawing, not to the shape that is asked.
    const struct {
        const char* text;
        CCell* cell;
    } cases[] = {
        {"Width", &xf.Width},
        {"HEIGHT", &xf.Height},
        {"angle", &xf.Angle},
        {"OriginX", &xf.PinX},
        {"originy", &xf.PinY},
        {"FlipX", &xf.FlipX},
        {"LocPinY", &xf.LocPinY},
        {"BeginX", &m_pA->BeginX},
        {"EndY", &m_pA->EndY},
        {"FillForegnd", m_pA->GetFillForegroundCell()},
        {"TextWidth", &text.TextWidth},
        {"TextOriginY", &text.TextOriginY},
        {"TextPinX", &text.TextPinX},
        {"VerticalAlign", &text.VerticalAlign},
        {"BottomMargin", &text.BottomMargin},
        {"TextBkgnd", &text.TextBkgnd},
        {"Scale", &m_Drawing.m_Scale},
        {"TheText", &text.Text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RefCell(c.text, m_pA), c.cell);
    }
    // The text cell gets a reference kind of its own, dumped as "tref" instead of "ref", so
    // RefCell has to accept both kinds.
    EXPECT_EQ(DumpList(Compile("TheText", m_pA).get()), "tref");
    // A comma and a point both serve as the decimal sign. The compiled list is in prefix order,
    // with the operator ahead of its operands.
    EXPECT_EQ(DumpList(Compile("width * 0,5", m_pA).get()), "* ref 0.5");
    EXPECT_EQ(DumpList(Compile("Width*0.5", m_pA).get()), "* ref 0.5");
}

TEST_F(ReferenceTest, NamesThatFail)
{
    const struct {
        const char* id;
        const char* text;
        CPaintBase* shape;
    } cases[] = {
        {"pin-is-no-name", "PinX", m_pA},          {"unknown", "Wdth", m_pA},
        {"text-without-block", "TextWidth", m_pE}, {"showtext-without-cell", "ShowText", m_pA},
        {"null-shape", "Width", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Compile(c.text, c.shape), nullptr);
    }
    CDoubleCell show;
    // ShowText failed above for want of a cell; once the shape has one, the same name resolves.
    m_pA->m_pShowText = &show;
    EXPECT_EQ(RefCell("ShowText", m_pA), &show);
}

TEST_F(ReferenceTest, EqualsOriginXLocksAndEvaluates)
{
    m_pA->GetTransformCells()->PinX.SetValue(12.5);
    CDoubleCell cell;
    // The leading '=' is no part of the expression: the cell ends up locked, and the rest
    // evaluates to 12.5 * 2 = 25.
    cell.SetFormulaText("=OriginX*2");
    ASSERT_EQ(cell.CompileFormula(m_pA), 1);
    EXPECT_TRUE(cell.IsLocked());
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 25.0);
}

TEST_F(ReferenceTest, DottedReferencesReachSectionsAndRows)
{
    CGeometry* pSection = m_pA->GetSection(0);
    CTestTextBlock& text = *static_cast<CTestTextBlock*>(m_pA->GetTextBlock(0));
    // Index 1 is the control that formulas call number 2.
    CShapeControl& control = *m_pA->GetControls()[1];
    // A geometry reference carries two numbers, the section before the dot and the row after the
    // name. Sections with a single list take their one number on either side, so Controls.X2 and
    // Controls2.X are the same cell, as are Char1.Size and Char.Size1. Visible and Filled belong
    // to the section and take no row number. Each number counts from 1.
    const struct {
        const char* text;
        CCell* cell;
    } cases[] = {
        {"Geometry1.X2", &pSection->GetRow(1)->X},
        {"Geometry1.Y3", &pSection->GetRow(2)->Y},
        {"Geometry1.C3", &Row(m_pA, 0, 2)->C},
        {"Geometry1.Visible", &pSection->Visible},
        {"Geometry1.Filled", &pSection->Filled},
        {"Geometry1.Filled0", nullptr},  // a '0' belongs to the name
        {"Geometry01.X1", nullptr},      // "geometry0" is no section
        {"Geometry0.X1", nullptr},
        {"Geometry2.X1", nullptr},
        {"Geometry1.X0", nullptr},
        {"Geometry1.X4", nullptr},
        {"Geometry1.Action1", nullptr},
        {"Controls.X2", &control.X},
        {"Controls.XBehaviour2", &control.XBehaviour},
        {"Controls.XBehavior2", &control.XBehaviour},
        {"Controls.YDyn2", &control.YDyn},
        {"Controls.X3", nullptr},
        {"Controls.Font1", nullptr},
        {"Variables.Y1", &m_pA->GetVariables()[0]->Y},
        {"Variables.A1", nullptr},
        {"Connect.X1", &m_pA->GetConnections()[0]->X},
        {"Connect.X2", nullptr},
        {"Char1.Size", &text.m_Chars[0].Size},
        {"Char.Size1", &text.m_Chars[0].Size},
        {"Controls2.X", &control.X},
        {"Char1.Style", &text.m_Chars[0].Style},
        {"Char2.Size", nullptr},
        {"Para1.HAlign", &text.m_Paras[0].HAlign},
        {"Para1.FirstInd", &text.m_Paras[0].FirstInd},
        {"Para1.Font", nullptr},
        {"Actions.Checked1", &m_pA->GetActions()[0]->Checked},
        {"Actions.Menu1", &m_pA->GetActions()[0]->Menu},
        {"Geometry1.X2x", nullptr},
        {"Nothing1.X1", nullptr},
        {"Geometry1.", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RefCell(c.text, m_pA), c.cell);
        if (c.cell == nullptr) {
            // RefCell would also give null for a text that compiled into something else, so the
            // failure itself is confirmed here.
            EXPECT_EQ(Compile(c.text, m_pA), nullptr);
        }
    }
    // "Char" on a shape without text block fails.
    EXPECT_EQ(Compile("Char1.Size", m_pE), nullptr);
}

TEST_F(ReferenceTest, NavigationToOtherShapes)
{
    // ObjID finds a shape anywhere on the page, inside groups as well, while Child counts the
    // direct members of a group from 1: Child2 of the group is shape 4. Parent stops short of the
    // root, so from shape 1 it fails. Steps can be chained, each one starting from the shape that
    // the step before it reached.
    const struct {
        const char* id;
        const char* text;
        CPaintBase* from;
        CCell* cell;
    } cases[] = {
        {"parent-in-group", "Parent.Width", m_pB, &m_pGroup->GetTransformCells()->Width},
        {"parent-is-root", "Parent.Width", m_pA, nullptr},
        {"child", "Child2.Height", m_pGroup, &m_pC->GetTransformCells()->Height},
        {"child-out-of-range", "Child3.Height", m_pGroup, nullptr},
        {"child-zero", "Child.Height", m_pGroup, nullptr},
        {"child-of-non-group", "Child1.Height", m_pA, nullptr},
        {"objid", "ObjID5.Width", m_pA, &m_pE->GetTransformCells()->Width},
        {"objid-in-group", "ObjID4.OriginX", m_pA, &m_pC->GetTransformCells()->PinX},
        {"objid-case", "objid5.width", m_pA, &m_pE->GetTransformCells()->Width},
        {"objid-digit-right", "ObjID5.5", m_pA, nullptr},
        {"objid-missing-shape", "ObjID9.Width", m_pA, nullptr},
        {"objid-above-counter", "ObjID11.Width", m_pA, nullptr},
        {"objid-then-section", "ObjID1.Geometry1.X2", m_pE, &m_pA->GetSection(0)->GetRow(1)->X},
        {"parent-then-objid", "Parent.ObjID1.Width", m_pB, &m_pA->GetTransformCells()->Width},
        {"parent-numbered", "Parent2.Width", m_pB, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RefCell(c.text, c.from), c.cell);
    }
    // The right part of a navigation is a whole primary: a function call
    // runs in the other shape (its hidden operand names that shape).
    auto pList = Compile("ObjID5._CENTERX()", m_pA);
    ASSERT_NE(pList, nullptr);
    // The two nodes are the function and the hidden shape operand appended to it; the handle in
    // the second tells in which shape the call was compiled.
    ASSERT_EQ(pList->GetSize(), 2);
    EXPECT_EQ(CFormulaHandles::ResolveShape(pList->GetAt(1)->m_hObject), m_pE);
    // The current shape is restored after a navigation.
    EXPECT_EQ(DumpList(Compile("ObjID5.Width+Width", m_pA).get()), "+ ref ref");
    // A navigation switches the engine's current shape while its right part is compiled. Without
    // the switch back, the second Width would be looked up in shape 5.
    EXPECT_EQ(GetFormulaEngine().GetCurrentShape(), m_pA);
}

TEST_F(ReferenceTest, ItemGivesAShapeIdentity)
{
    // The part after the dot must be a valid row-cell name, but the result is the shape itself and
    // not that cell, stored as an object handle.
    auto pList = Compile("Item5.X", m_pA);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(DumpList(pList.get()), "obj");
    EXPECT_EQ(CFormulaHandles::ResolveShape(pList->GetAt(0)->m_hObject), m_pE);
    // An unused id within the counter's range compiles to the constant 0, while an id above the
    // counter, as in Item11 below, fails the compile.
    EXPECT_EQ(DumpList(Compile("Item9.X", m_pA).get()), "int:0");  // no shape 9
    EXPECT_EQ(Compile("Item5.Width", m_pA), nullptr);              // not a row-cell name
    EXPECT_EQ(Compile("Item11.X", m_pA), nullptr);
    EXPECT_EQ(Compile("Item5.Nothing", m_pA), nullptr);

    // Evaluating it after the shape is gone fails cleanly.
    CFormulaEngine& engine = GetFormulaEngine();
    // The flag is engine-wide state, so it is set before evaluating and a FALSE afterwards can
    // only stem from this evaluation.
    engine.SetOk(TRUE);
    EXPECT_NE(engine.Evaluate(pList.get()).m_dNumber, 0.0);
    EXPECT_TRUE(engine.IsOk());
    // Members are counted from 1 and the root holds shapes 1, 2 and 5 in that order, so position 3
    // is shape 5. The compiled list stays alive, and its handle must notice that the shape is
    // gone.
    m_Root.RemoveMember(3);  // shape 5
    engine.Evaluate(pList.get());
    EXPECT_FALSE(engine.IsOk());
    engine.SetOk(TRUE);
}

// A handler that reads the hidden shape operand and answers its id.
int ShapeIdHandler(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode*,
                   CFormulaNodeList* pList)
{
    // The operand comes through the engine and is null once the shape no longer exists; returning
    // 0 then reports the failure to the evaluator.
    auto* pShape = static_cast<CPaintBase*>(engine.ReadShapeOperand(pList));
    if (pShape == nullptr)
        return 0;
    // The cursor is read after the operand, so evaluation resumes behind it. Resuming at the
    // operand would make the evaluator take it for the right side of the "+1" in the test below.
    nResume = engine.GetCursor();
    result.m_dNumber = pShape->ObjID();
    return 1;
}

TEST_F(ReferenceTest, HiddenOperandOfADeletedShapeFails)
{
    // This replaces the library's handler in the shared engine; TearDown puts the library back.
    GetFormulaEngine().SetFunctionHandler(FUNC_CENTERX, ShapeIdHandler);
    CDoubleCell cell;
    cell.SetFormulaText("ObjID5._CENTERX()+1");
    ASSERT_EQ(cell.CompileFormula(m_pA), 1);
    cell.Recalculate();
    // The handler answers id 5 and the formula adds 1.
    EXPECT_DOUBLE_EQ(cell.GetValue(), 6.0);
    EXPECT_TRUE(cell.IsValid());

    m_Root.RemoveMember(3);  // shape 5
    // The formula is not compiled again, so the old list runs with a handle to a missing shape. A
    // failed recalculation keeps the last value, 6, and marks the cell invalid instead of storing
    // a partial result.
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 6.0);
    EXPECT_FALSE(cell.IsValid());
}

TEST_F(ReferenceTest, HiddenOperandsInTableOrder)
{
    auto pSetf = Compile("_SETF(1;2)", m_pA);
    ASSERT_NE(pSetf, nullptr);
    // The written arguments are held by the function node and take no places of their own in the
    // list, so the hidden operands follow at positions 1 and 2. For _SETF the cell comes first and
    // then the shape; _ELLIPSE_ASPECT below has them the other way round, and a handler must read
    // them in that order.
    EXPECT_EQ(DumpList(pSetf.get()), "setf(1|2) obj obj");
    EXPECT_EQ(CFormulaHandles::ResolveCell(pSetf->GetAt(1)->m_hObject), &m_Scratch);
    EXPECT_EQ(CFormulaHandles::ResolveShape(pSetf->GetAt(2)->m_hObject), m_pA);

    auto pAspect = Compile("_ELLIPSE_ASPECT(1;2;3;4)", m_pA);
    ASSERT_NE(pAspect, nullptr);
    EXPECT_EQ(CFormulaHandles::ResolveShape(pAspect->GetAt(1)->m_hObject), m_pA);
    EXPECT_EQ(CFormulaHandles::ResolveCell(pAspect->GetAt(2)->m_hObject), &m_Scratch);

    EXPECT_EQ(DumpList(Compile("_PAGENAME()", m_pA).get()), "pagename() obj");
    // A function without hidden operands compiles to its node alone.
    EXPECT_EQ(DumpList(Compile("_HYP(3;4)", m_pA).get()), "hyp(3|4)");
}

TEST_F(ReferenceTest, ReferencesGoToTheDependencySink)
{
    CRecordingSink& sink = m_Page.m_Sink;
    CDoubleCell cell;
    cell.SetFormulaText("Width+ObjID5.Height");
    ASSERT_EQ(cell.CompileFormula(m_pA), 1);
    // A successful compile first drops the cell's old registrations and then adds one for each
    // reference, in the order of the text. Without the removal, a changed formula would leave
    // stale dependencies behind.
    ASSERT_EQ(sink.m_Removed.size(), 1u);
    EXPECT_EQ(sink.m_Removed[0], &cell);
    ASSERT_EQ(sink.m_Added.size(), 2u);
    EXPECT_EQ(sink.m_Added[0].pTarget, &m_pA->GetTransformCells()->Width);
    EXPECT_EQ(sink.m_Added[0].pTargetShape, m_pA);
    EXPECT_EQ(sink.m_Added[1].pTarget, &m_pE->GetTransformCells()->Height);
    // The target's shape is the one reached by the navigation, while the dependent's shape stays
    // the one the formula was compiled for.
    EXPECT_EQ(sink.m_Added[1].pTargetShape, m_pE);
    EXPECT_EQ(sink.m_Added[1].pDependent, &cell);
    EXPECT_EQ(sink.m_Added[1].pDependentShape, m_pA);
    // The collected references are emptied once handed over, so they cannot leak into the next
    // compile.
    EXPECT_TRUE(GetFormulaEngine().GetReferences().empty());

    // A cell with the no-dependency mark registers nothing.
    sink.m_Added.clear();
    cell.SetNoDependency();
    ASSERT_EQ(cell.CompileFormula(m_pA), 1);
    EXPECT_TRUE(sink.m_Added.empty());

    // A failed compile registers nothing either.
    CDoubleCell bad;
    // Width is read before the missing right operand is noticed, yet it must not reach the sink.
    // The old registrations stay too: nothing is removed until the compile has succeeded.
    bad.SetFormulaText("Width+");
    sink.m_Removed.clear();
    EXPECT_EQ(bad.CompileFormula(m_pA), 0);
    EXPECT_TRUE(sink.m_Removed.empty());
}

TEST_F(ReferenceTest, FunctionsCollectTheirExtraReferences)
{
    CRecordingSink& sink = m_Page.m_Sink;
    CDoubleCell cell;

    // The placement cells of the shape and of every ancestor below the root.
    cell.SetFormulaText("_WORLDX(0;0)");
    ASSERT_EQ(cell.CompileFormula(m_pB), 1);
    for (CTestShape* pShape : {m_pB, m_pGroup}) {
        CTransformCells& xf = *pShape->GetTransformCells();
        for (CCell* pCell :
             {static_cast<CCell*>(&xf.PinX), static_cast<CCell*>(&xf.PinY), static_cast<CCell*>(&xf.Angle),
              static_cast<CCell*>(&xf.FlipX), static_cast<CCell*>(&xf.FlipY),
              static_cast<CCell*>(&xf.LocPinX), static_cast<CCell*>(&xf.LocPinY)})
            EXPECT_TRUE(sink.Added(pCell));
    }
    EXPECT_FALSE(sink.Added(&m_Root.GetTransformCells()->PinX));
    EXPECT_FALSE(sink.Added(&m_pB->GetTransformCells()->Width));
    // Seven placement cells for each of two shapes, m_pB and its group. An exact count also rules
    // out duplicates and extra cells.
    EXPECT_EQ(sink.m_Added.size(), 14u);

    // The sink keeps adding to its list, so it is cleared before each case to make the counts mean
    // one compile.
    sink.m_Added.clear();
    cell.SetFormulaText("_PAGEWIDTH()");
    ASSERT_EQ(cell.CompileFormula(m_pA), 1);
    ASSERT_EQ(sink.m_Added.size(), 1u);
    EXPECT_EQ(sink.m_Added[0].pTarget, &m_Drawing.m_Scale);

    sink.m_Added.clear();
    cell.SetFormulaText("_CENTERY()");
    ASSERT_EQ(cell.CompileFormula(m_pA), 1);
    ASSERT_EQ(sink.m_Added.size(), 1u);
    // A plain shape's vertical centre depends on its height alone.
    EXPECT_EQ(sink.m_Added[0].pTarget, &m_pA->GetTransformCells()->Height);

    sink.m_Added.clear();
    // For a connector the centre comes from its path instead, so the same text compiled again must
    // depend on the row cells and no longer on Height.
    m_pA->m_bConnector = 1;
    ASSERT_EQ(cell.CompileFormula(m_pA), 1);
    ASSERT_EQ(sink.m_Added.size(), 3u);  // Y of each row of the first section
    EXPECT_EQ(sink.m_Added[2].pTarget, &m_pA->GetSection(0)->GetRow(2)->Y);

    sink.m_Added.clear();
    cell.SetFormulaText("_TEXTHEIGHT(TheText;100)");
    ASSERT_EQ(cell.CompileFormula(m_pA), 1);
    CTestTextBlock& text = *static_cast<CTestTextBlock*>(m_pA->GetTextBlock(0));
    // Cells that can change the measured height are registered, such as the character cells,
    // paragraph spacing, margins and scale. Colour and horizontal alignment cannot change it and
    // must stay out, or they would cause needless recalculation.
    EXPECT_TRUE(sink.Added(&text.m_Chars[0].Extra2));
    EXPECT_FALSE(sink.Added(&text.m_Chars[0].Color));
    EXPECT_TRUE(sink.Added(&text.m_Paras[0].Between));
    EXPECT_FALSE(sink.Added(&text.m_Paras[0].HAlign));
    EXPECT_TRUE(sink.Added(&text.RightMargin));
    EXPECT_TRUE(sink.Added(&m_Drawing.m_Scale));
    EXPECT_TRUE(sink.Added(&text.Text));  // the argument's own reference
}

TEST_F(ReferenceTest, ObjectIdsAreRenumberedThroughTheIdMap)
{
    // The map is chained on purpose: 5 becomes 4 and 1 becomes 5. Each id must be replaced once; a
    // second pass over the new text would turn the former 1 into 4.
    CIdMap map;
    map.SetAt(5, 4);
    map.SetAt(1, 5);
    m_Context.m_pIdMap = &map;

    CDoubleCell cell;
    cell.SetFormulaText("ObjID5.Width+ObjID1.Height");
    ASSERT_EQ(cell.CompileFormula(m_pA), 1);
    EXPECT_EQ(cell.GetFormulaText(), "ObjID4.Width+ObjID5.Height");
    // Index 0 is the plus sign, so the first reference stands at index 1. It already points into
    // shape 4, which shows that compiling and rewriting used the same map.
    EXPECT_EQ(cell.GetCompiledFormula()->GetAt(1)->m_pCell, &m_pC->GetTransformCells()->Width);

    // An id missing from the map fails the compile; the text stays.
    CDoubleCell missing;
    missing.SetFormulaText("ObjID7.Width");
    // Shape ids absent from the map are not passed through unchanged.
    EXPECT_EQ(missing.CompileFormula(m_pA), 0);
    EXPECT_EQ(missing.GetFormulaText(), "ObjID7.Width");

    // Rewriting stops at an "ObjID" without '.': compiled, not stored.
    CDoubleCell partial;
    partial.SetFormulaText("ObjID5.Width+\"ObjID\"");
    ASSERT_EQ(partial.CompileFormula(m_pA), 1);
    EXPECT_EQ(partial.GetFormulaText(), "ObjID5.Width+\"ObjID\"");
    EXPECT_EQ(partial.GetCompiledFormula()->GetAt(1)->m_pCell, &m_pC->GetTransformCells()->Width);

    // Without a map nothing is rewritten.
    m_Context.m_pIdMap = nullptr;
    CDoubleCell plain;
    plain.SetFormulaText("ObjID5.Width");
    ASSERT_EQ(plain.CompileFormula(m_pA), 1);
    EXPECT_EQ(plain.GetCompiledFormula()->GetAt(0)->m_pCell, &m_pE->GetTransformCells()->Width);
}

TEST_F(ReferenceTest, ResolveReferenceCodes)
{
    // The code of a control's X or Y depends on its behaviour cells, so they are set before the
    // table runs. Value 7 gives code 9 for X and value 4 gives 14 for Y; the second control, left
    // alone, gives the plain code 1.
    m_pA->GetControls()[0]->XBehaviour.SetValue(7);
    m_pA->GetControls()[0]->YBehaviour.SetValue(4);
    // The same name can give different codes by place: Width gives 3 for a shape in a group and no
    // code for one directly on the page. The row kind matters as well, as C2 of the line row gives
    // 1 while C3 of the ellipse row gives none. A found cell without a code is a valid result, so
    // callers must set the code beforehand.
    const struct {
        const char* id;
        const char* text;
        CTestShape* from;
        CPaintBase* owner;
        int code;  // 99: left as the caller set it
    } cases[] = {
        {"endx-in-group", "EndX", m_pB, m_pB, 5},
        {"endx-on-page", "EndX", m_pA, m_pA, 99},
        {"width-in-group", "Width", m_pB, m_pB, 3},
        {"height-in-group", "height", m_pC, m_pC, 4},
        {"originy-in-group", "OriginY", m_pB, m_pB, 6},
        {"width-on-page", "Width", m_pA, m_pA, 99},
        {"locpinx", "LocPinX", m_pA, m_pA, 1},
        {"textheight", "TextHeight", m_pA, m_pA, 2},
        {"textpiny", "TextPinY", m_pA, m_pA, 8},
        {"angle", "Angle", m_pA, m_pA, 99},
        {"row-x", "Geometry1.X2", m_pA, m_pA, 1},
        {"row-b", "Geometry1.B2", m_pA, m_pA, 2},
        {"row-c-line", "Geometry1.C2", m_pA, m_pA, 1},
        {"row-c-ellipse", "Geometry1.C3", m_pA, m_pA, 99},
        {"row-d-ellipse", "Geometry1.D3", m_pA, m_pA, 99},
        {"connect-y", "Connect.Y1", m_pA, m_pA, 2},
        {"control-x-7", "Controls.X1", m_pA, m_pA, 9},
        {"control-y-4", "Controls.Y1", m_pA, m_pA, 14},
        {"control-x-plain", "Controls.X2", m_pA, m_pA, 1},
        {"control-xdyn", "Controls.XDyn1", m_pA, m_pA, 99},
        {"through-objid", "ObjID3.Width", m_pA, m_pB, 3},
        {"through-child", "Child1.EndX", m_pGroup, m_pB, 5},
        // Unlike the compiler, "parent" climbs to the root group too.
        {"parent-root", "Parent.Width", m_pA, &m_Root, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The shape is passed in as the starting point and comes back as the owner of the cell:
        // ObjID3.Width started at shape 1 returns shape 3.
        CPaintBase* pShape = c.from;
        int nCode = 99;
        CCell* pCell = ResolveReference(c.text, pShape, nCode);
        EXPECT_NE(pCell, nullptr);
        EXPECT_EQ(pShape, c.owner);
        EXPECT_EQ(nCode, c.code);
    }

    // These texts name no cell that a shape owns, even where the compiler accepts them, as it does
    // for Scale and Item1.X.
    const struct {
        const char* id;
        const char* text;
    } failures[] = {
        {"true", "true"},      {"scale", "scale"}, {"item", "Item1.X"},         {"number", "5"},
        {"function", "_PI()"}, {"pinx", "PinX"},   {"bad-row", "Geometry1.X9"}, {"empty", ""},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.id);
        CPaintBase* pShape = m_pA;
        int nCode = 99;
        EXPECT_EQ(ResolveReference(c.text, pShape, nCode), nullptr);
        // A failure leaves both in-out arguments as they were, even when part of the text, such as
        // Geometry1, was valid.
        EXPECT_EQ(pShape, m_pA);
        EXPECT_EQ(nCode, 99);
    }
    // The root has no parent, so the climb that worked from shape 1 ends here with null.
    CPaintBase* pRoot = &m_Root;
    int nCode = 0;
    EXPECT_EQ(ResolveReference("Parent.Width", pRoot, nCode), nullptr);
}

TEST(GlueTextTest, ParseObjIDRef)
{
    // The first id in the text wins, 12 and not 7. An id needs a number above 0 and a dot directly
    // behind it, so "ObjID12" alone gives -1, the answer for all texts without a usable id.
    EXPECT_EQ(ParseObjIDRef("_LOCALX(ObjID12.OriginX;ObjID7.OriginY)"), 12);
    EXPECT_EQ(ParseObjIDRef("Width*2"), -1);
    EXPECT_EQ(ParseObjIDRef("ObjID12"), -1);
    EXPECT_EQ(ParseObjIDRef("ObjID0.Width"), -1);
    EXPECT_EQ(ParseObjIDRef("objid12.Width"), -1);    // the word is matched with its case
    // Reading stops at the 'x', where a dot is required; a parser that guessed the base would have
    // answered 26.
    EXPECT_EQ(ParseObjIDRef("ObjID0x1A.Width"), -1);  // decimal only
    EXPECT_EQ(ParseObjIDRef(nullptr), -1);
}

TEST(GlueTextTest, ParseConnectRefs)
{
    EXPECT_EQ(ParseConnectXRef("ObjID3.Connect.X4"), 4);
    // The Y reader passes over the X reference in front of it and takes the whole number, 12.
    // Connection numbers start at 1, so X0 below counts as not found.
    EXPECT_EQ(ParseConnectYRef("_LOCALY(ObjID3.Connect.X4;ObjID3.Connect.Y12)"), 12);
    EXPECT_EQ(ParseConnectXRef("ObjID3.Connect.Y4"), -1);
    EXPECT_EQ(ParseConnectXRef("Connect.X0"), -1);
    EXPECT_EQ(ParseConnectYRef("Width"), -1);
}

}  // namespace
