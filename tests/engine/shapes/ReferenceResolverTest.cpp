// Tests of name resolution on the fixture page of real shapes: plain names,
// dotted references through sections, rows, text runs and other shapes, the
// item section, object-id renumbering through an id map, the references
// handed to the page's dependency sink, ResolveReference with its codes, the
// glue text readers, and hidden operands of shapes that were deleted.
#include "engine/shapes/ReferenceResolver.h"

#include <gtest/gtest.h>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/FunctionLibrary.h"
#include "engine/cells/FunctionTable.h"
#include "tests/engine/cells/FormulaDump.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using formula_test::DumpList;

// The fixture page with the path shape (id 4, on the page) given a text
// block, and the page's ids counted up to 10, so that ids 6 to 9 name no
// shape. What the compiler hands the page goes to a recording sink.
class ReferenceTest : public ::testing::Test {
protected:
    // The page's sink is attached as the last step, so m_Sink holds no entries from building the
    // text block. The id counter matters to the tests: an id up to 10 without a shape and an id
    // above 10 are treated differently by some references.
    void SetUp() override
    {
        ResetFormulaEngine();
        m_pShape = m_Page.m_pGeometry;
        m_pText = m_pShape->AddTextBlock();
        m_Page.m_Page.SetIdCounter(10);
        m_Page.m_Page.m_pSink = &m_Sink;
    }
    // The tests install handlers of their own; later tests of the process
    // find the engine's library again.
    void TearDown() override { InstallFunctionLibrary(GetFormulaEngine()); }

    // Compiles in a scratch cell of the shape; null on failure.
    std::unique_ptr<CFormulaNodeList> Compile(const char* pszText, CPaint* pShape)
    {
        // The list belongs to the caller and is not stored in m_Scratch. The scratch cell is
        // passed as the cell being compiled for, so a function's hidden cell operand resolves to
        // &m_Scratch.
        return GetFormulaEngine().Compile(pszText, &m_Scratch, pShape);
    }
    // The cell of the single reference node of a compiled text.
    CCell* RefCell(const char* pszText, CPaint* pShape)
    {
        // Null stands for a failed compile, for a list of more than one node, and for a single
        // node that is no reference. A test that needs to know the text was refused must therefore
        // check Compile itself. The node list dies on return, but the cell handed back belongs to
        // a shape or the drawing and stays usable.
        auto pList = Compile(pszText, pShape);
        if (!pList || pList->GetSize() != 1)
            return nullptr;
        CFormulaNode* pNode = pList->GetAt(0);
        return pNode->m_nKind == FN_CELL_REF || pNode->m_nKind == FN_TEXT_REF ? pNode->m_pCell : nullptr;
    }
    // Compares only the target cell, not the dependent cell or either shape, and entries pile up
    // over several compiles. Clear m_Sink.m_Added before a compile whose references are to be
    // checked alone.
    bool Added(const CCell* pTarget) const
    {
        for (const CTestDependencySink::Added& added : m_Sink.m_Added)
            if (added.pTarget == pTarget)
                return true;
        return false;
    }
    // Deletes the text shape (id 5) from the page.
    void DeleteTextShape()
    {
        // RemoveMember hands over the removed shape, and reset() destroys it at once, so handles
        // compiled earlier now name a shape that is gone. The fixture's own pointer is cleared to
        // keep it from dangling; pointers copied from it before are not.
        m_Page.m_pRoot->RemoveMember(m_Page.m_pRoot->IndexOfMember(m_Page.m_pText)).reset();
        m_Page.m_pText = nullptr;
    }

    // Declared before m_Page, so it is destroyed after it: the page holds a pointer to this sink
    // for its whole life.
    CTestDependencySink m_Sink;
    CShapePage m_Page;
    CDoubleCell m_Scratch;
    CTestShape* m_pShape = nullptr;  // id 4: section, controls, variable, connections, action, text
    CTextBlock* m_pText = nullptr;   // its text block
};

// Names match in any case, and the formula name can differ from the cell's member name: OriginX is
// the PinX cell and OriginY the PinY cell. Text names are found in the shape's text block and
// Scale in the drawing, so one lookup spans several owners.
TEST_F(ReferenceTest, PlainNames)
{
    CTransformCells& xf = *m_pShape->GetTransformCells();
    CTextBlockFormat& format = *m_pText->GetFormat();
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
        {"BeginX", &m_pShape->BeginX},
        {"EndY", &m_pShape->EndY},
        {"FillForegnd", m_pShape->GetFillForegroundCell()},
        {"TextWidth", &m_pText->TextWidth},
        {"TextOriginY", &m_pText->TextOriginY},
        {"TextPinX", &m_pText->TextPinX},
        {"VerticalAlign", &format.VerticalAlign},
        {"BottomMargin", &format.BottomMargin},
        {"TextBkgnd", &format.TextBkgnd},
        {"Scale", &m_Page.m_Drawing.m_Scale},
        {"TheText", &m_pText->TheText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RefCell(c.text, m_pShape), c.cell);
    }
    EXPECT_EQ(DumpList(Compile("TheText", m_pShape).get()), "tref");
    // Lists are in prefix order, the operator before its operands. A decimal comma and a decimal
    // point give the same constant, 0.5, and the true and false further down become the constants
    // 1 and 0.
    EXPECT_EQ(DumpList(Compile("width * 0,5", m_pShape).get()), "* ref 0.5");
    EXPECT_EQ(DumpList(Compile("Width*0.5", m_pShape).get()), "* ref 0.5");
    EXPECT_EQ(DumpList(Compile("true+false", m_pShape).get()), "+ 1 0");
}

// Each text must make the whole compile fail. A null shape is a legal argument, and a name or
// dotted reference that needs a shape then fails like an unknown name.
TEST_F(ReferenceTest, NamesThatFail)
{
    const struct {
        const char* id;
        const char* text;
        CPaint* shape;
    } cases[] = {
        {"pin-is-no-name", "PinX", m_pShape},
        {"unknown", "Wdth", m_pShape},
        {"text-without-block", "TextWidth", m_Page.m_pMemberA},
        {"showtext-without-cell", "ShowText", m_pShape},
        {"null-shape", "Width", nullptr},
        {"null-shape-dotted", "Geometry1.X1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Compile(c.text, c.shape), nullptr);
    }
    // ShowText is a name only while the shape is marked as having that cell: the same text that
    // failed in the table above resolves once the mark is set.
    m_pShape->m_bHasShowText = TRUE;
    EXPECT_EQ(RefCell("ShowText", m_pShape), &m_pShape->m_ShowText);
}

// With the leading '=' the cell ends up locked, and the rest of the text is evaluated as an
// ordinary formula: PinX is 12.5, so OriginX*2 gives 25.
TEST_F(ReferenceTest, EqualsOriginXLocksAndEvaluates)
{
    m_pShape->GetTransformCells()->PinX.SetValue(12.5);
    CDoubleCell cell;
    cell.SetFormulaText("=OriginX*2");
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    EXPECT_TRUE(cell.IsLocked());
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 25.0);
}

// Row numbers in a reference count from 1 and indexes in the code from 0, so Geometry1.X2 is row
// index 1 and Controls.X2 is control index 1. The number may stand on either side of the dot for
// rows: Controls2.X and Controls.X2 are one cell, as are Char1.Size and Char.Size1.
TEST_F(ReferenceTest, DottedReferencesReachSectionsAndRows)
{
    CGeometry* pSection = m_pShape->GetSection(0);
    CShapeControl& control = *m_pShape->GetControls()[1];
    CCharacterRun& chars = *m_pText->GetCharacterRun(0);
    CParagraphRun& paras = *m_pText->GetParagraphRun(0);
    const struct {
        const char* text;
        CCell* cell;
    } cases[] = {
        {"Geometry1.X2", &pSection->GetRow(1)->X},
        {"Geometry1.Y3", &pSection->GetRow(2)->Y},
        {"Geometry1.C3", &m_Page.m_pRows[2]->C},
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
        {"Variables.Y1", &m_pShape->GetVariables()[0]->Y},
        {"Variables.A1", nullptr},
        {"Connect.X1", &m_pShape->GetConnections()[0]->X},
        {"Connect.X3", nullptr},
        {"Char1.Size", &chars.Size},
        {"Char.Size1", &chars.Size},
        {"Controls2.X", &control.X},
        {"Char1.Style", &chars.CharStyle},
        {"Char1.Color", &chars.Color},
        {"Char2.Size", nullptr},
        {"Para1.HAlign", &paras.HAlign},
        {"Para1.FirstInd", &paras.FirstInd},
        {"Para1.Font", nullptr},
        {"Actions.Checked1", &m_pShape->GetActions()[0]->Checked},
        {"Actions.Menu1", &m_pShape->GetActions()[0]->Menu},
        {"Geometry1.X2x", nullptr},
        {"Nothing1.X1", nullptr},
        {"Geometry1.", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RefCell(c.text, m_pShape), c.cell);
        // RefCell also answers null for a list that compiled to something else, so the failing
        // texts are compiled again to show that they are refused outright.
        if (c.cell == nullptr) {
            EXPECT_EQ(Compile(c.text, m_pShape), nullptr);
        }
    }
    // "Char" on a shape without text block fails.
    EXPECT_EQ(Compile("Char1.Size", m_Page.m_pMemberA), nullptr);
}

// "Parent" reaches a group but not the page's root, "ChildN" counts members from 1, and a bare
// "Child" fails. "ObjIDn" finds a shape by id from any place on the page, also inside a group.
// ObjID9 lies within the id counter of 10 and ObjID11 above it; for this form both fail.
TEST_F(ReferenceTest, NavigationToOtherShapes)
{
    CPaint* pGroup = m_Page.m_pGroup;
    CPaint* pMemberA = m_Page.m_pMemberA;
    CPaint* pMemberB = m_Page.m_pMemberB;
    CPaint* pTextShape = m_Page.m_pText;
    const struct {
        const char* id;
        const char* text;
        CPaint* from;
        CCell* cell;
    } cases[] = {
        {"parent-in-group", "Parent.Width", pMemberA, &pGroup->GetTransformCells()->Width},
        {"parent-is-root", "Parent.Width", m_pShape, nullptr},
        {"child", "Child2.Height", pGroup, &pMemberB->GetTransformCells()->Height},
        {"child-out-of-range", "Child3.Height", pGroup, nullptr},
        {"child-zero", "Child.Height", pGroup, nullptr},
        {"child-of-non-group", "Child1.Height", m_pShape, nullptr},
        {"objid", "ObjID5.Width", m_pShape, &pTextShape->GetTransformCells()->Width},
        {"objid-in-group", "ObjID3.OriginX", m_pShape, &pMemberB->GetTransformCells()->PinX},
        {"objid-case", "objid5.width", m_pShape, &pTextShape->GetTransformCells()->Width},
        {"objid-digit-right", "ObjID5.5", m_pShape, nullptr},
        {"objid-missing-shape", "ObjID9.Width", m_pShape, nullptr},
        {"objid-above-counter", "ObjID11.Width", m_pShape, nullptr},
        {"objid-then-section", "ObjID4.Geometry1.X2", pTextShape, &m_pShape->GetSection(0)->GetRow(1)->X},
        {"parent-then-objid", "Parent.ObjID4.Width", pMemberA, &m_pShape->GetTransformCells()->Width},
        {"parent-numbered", "Parent2.Width", pMemberA, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RefCell(c.text, c.from), c.cell);
    }
    // The right part of a navigation is a whole primary: a function call
    // runs in the other shape (its hidden operand names that shape).
    auto pList = Compile("ObjID5._CENTERX()", m_pShape);
    ASSERT_NE(pList, nullptr);
    // The function node is followed by its hidden shape operand, so index 1 is the operand. It
    // must name the shape that was navigated to, not the one the compile started from.
    ASSERT_EQ(pList->GetSize(), 2);
    EXPECT_EQ(CFormulaHandles::ResolveShape(pList->GetAt(1)->m_hObject), pTextShape);
    // The current shape is restored after a navigation.
    EXPECT_EQ(DumpList(Compile("ObjID5.Width+Width", m_pShape).get()), "+ ref ref");
    // A shape left switched by the navigation would make a later plain name, such as the second
    // Width above, resolve in the wrong shape.
    EXPECT_EQ(GetFormulaEngine().GetCurrentShape(), m_pShape);
}

// "ItemN.X" compiles to a handle on the shape rather than to a cell reference. An id within the
// counter but without a shape gives the constant 0 (Item9), while an id above the counter fails
// the compile (Item11). The name after the dot must still be a row-cell name, although it does not
// choose a cell.
TEST_F(ReferenceTest, ItemGivesAShapeIdentity)
{
    auto pList = Compile("Item5.X", m_pShape);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(DumpList(pList.get()), "obj");
    EXPECT_EQ(CFormulaHandles::ResolveShape(pList->GetAt(0)->m_hObject), m_Page.m_pText);
    EXPECT_EQ(DumpList(Compile("Item9.X", m_pShape).get()), "int:0");  // no shape 9
    EXPECT_EQ(Compile("Item5.Width", m_pShape), nullptr);              // not a row-cell name
    EXPECT_EQ(Compile("Item11.X", m_pShape), nullptr);
    EXPECT_EQ(Compile("Item5.Nothing", m_pShape), nullptr);

    // Evaluating it after the shape is gone fails cleanly.
    CFormulaEngine& engine = GetFormulaEngine();
    // The list is evaluated directly on the engine, not through a cell, so the test sets the
    // engine's status itself: to TRUE before the first run, and back to TRUE at the end so the
    // failure does not outlive the test.
    engine.SetOk(TRUE);
    EXPECT_NE(engine.Evaluate(pList.get()).m_dNumber, 0.0);
    EXPECT_TRUE(engine.IsOk());
    // The list was compiled while the shape existed, so the second evaluation meets a handle whose
    // shape is gone and must clear the status.
    DeleteTextShape();
    engine.Evaluate(pList.get());
    EXPECT_FALSE(engine.IsOk());
    engine.SetOk(TRUE);
}

// A handler that reads the hidden shape operand and answers its id.
int ShapeIdHandler(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode*,
                   CFormulaNodeList* pList)
{
    // A handle to a deleted shape leaves pShape null, and the handler answers 0 for failure
    // without touching the result.
    CPaint* pShape = CPaint::FromOwner(engine.ReadShapeOperand(pList));
    if (pShape == nullptr)
        return 0;
    // Reading the operand moves the engine's cursor. Its position is returned as the place to
    // resume, so evaluation goes on behind the hidden operand instead of taking it for a value.
    nResume = engine.GetCursor();
    result.m_dNumber = pShape->ObjID();
    return 1;
}

// The formula gives id 5 plus 1, so 6. After the deletion the recalculation fails: the cell keeps
// its last value of 6 and is marked invalid, so a caller has to look at IsValid and not at the
// number.
TEST_F(ReferenceTest, HiddenOperandOfADeletedShapeFails)
{
    GetFormulaEngine().SetFunctionHandler(FUNC_CENTERX, ShapeIdHandler);
    CDoubleCell cell;
    cell.SetFormulaText("ObjID5._CENTERX()+1");
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 6.0);
    EXPECT_TRUE(cell.IsValid());

    DeleteTextShape();
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 6.0);
    EXPECT_FALSE(cell.IsValid());
}

// Explicit arguments are held within the function node, so hidden operands start at index 1. Their
// order depends on the function: _SETF takes the cell and then the shape, _ELLIPSE_ASPECT the
// shape and then the cell, and _HYP takes none. A handler that reads them in another order would
// get the wrong kind of handle.
TEST_F(ReferenceTest, HiddenOperandsInTableOrder)
{
    auto pSetf = Compile("_SETF(1;2)", m_pShape);
    ASSERT_NE(pSetf, nullptr);
    EXPECT_EQ(DumpList(pSetf.get()), "setf(1|2) obj obj");
    EXPECT_EQ(CFormulaHandles::ResolveCell(pSetf->GetAt(1)->m_hObject), &m_Scratch);
    EXPECT_EQ(CFormulaHandles::ResolveShape(pSetf->GetAt(2)->m_hObject), m_pShape);

    auto pAspect = Compile("_ELLIPSE_ASPECT(1;2;3;4)", m_pShape);
    ASSERT_NE(pAspect, nullptr);
    EXPECT_EQ(CFormulaHandles::ResolveShape(pAspect->GetAt(1)->m_hObject), m_pShape);
    EXPECT_EQ(CFormulaHandles::ResolveCell(pAspect->GetAt(2)->m_hObject), &m_Scratch);

    EXPECT_EQ(DumpList(Compile("_PAGENAME()", m_pShape).get()), "pagename() obj");
    EXPECT_EQ(DumpList(Compile("_HYP(3;4)", m_pShape).get()), "hyp(3|4)");
}

// A successful compile reports one removal for the dependent cell and one addition for each
// reference, in the order of the text. Each addition names the shape that owns the target, which
// is the text shape for ObjID5.Height, while the dependent shape remains the one compiled for.
TEST_F(ReferenceTest, ReferencesGoToTheDependencySink)
{
    CPaint* pTextShape = m_Page.m_pText;
    CDoubleCell cell;
    cell.SetFormulaText("Width+ObjID5.Height");
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    ASSERT_EQ(m_Sink.m_Removed.size(), 1u);
    EXPECT_EQ(m_Sink.m_Removed[0], &cell);
    ASSERT_EQ(m_Sink.m_Added.size(), 2u);
    EXPECT_EQ(m_Sink.m_Added[0].pTarget, &m_pShape->GetTransformCells()->Width);
    EXPECT_EQ(m_Sink.m_Added[0].pTargetShape, m_pShape);
    EXPECT_EQ(m_Sink.m_Added[1].pTarget, &pTextShape->GetTransformCells()->Height);
    EXPECT_EQ(m_Sink.m_Added[1].pTargetShape, pTextShape);
    EXPECT_EQ(m_Sink.m_Added[1].pDependent, &cell);
    EXPECT_EQ(m_Sink.m_Added[1].pDependentShape, m_pShape);
    // The engine's list of collected references must be empty after the hand-over, or the next
    // compile would report them again for another cell.
    EXPECT_TRUE(GetFormulaEngine().GetReferences().empty());

    // A cell with the no-dependency mark registers nothing.
    m_Sink.m_Added.clear();
    cell.SetNoDependency();
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    EXPECT_TRUE(m_Sink.m_Added.empty());

    // A failed compile registers nothing either.
    CDoubleCell bad;
    // The operand after '+' is missing. Width could be resolved before the error shows, so this
    // checks that references are passed on only when the whole text compiles; not even the removal
    // is sent.
    bad.SetFormulaText("Width+");
    m_Sink.m_Removed.clear();
    EXPECT_EQ(bad.CompileFormula(m_pShape), 0);
    EXPECT_TRUE(m_Sink.m_Removed.empty());
}

// Some functions read cells that their text does not name. Those cells must reach the sink at
// compile time, or a change to them would not lead back to the dependent formula.
TEST_F(ReferenceTest, FunctionsCollectTheirExtraReferences)
{
    CDoubleCell cell;

    // The placement cells of the shape and of every ancestor below the root.
    CPaint* pMember = m_Page.m_pMemberA;
    cell.SetFormulaText("_WORLDX(0;0)");
    ASSERT_EQ(cell.CompileFormula(pMember), 1);
    for (CPaint* pShape : {pMember, static_cast<CPaint*>(m_Page.m_pGroup)}) {
        CTransformCells& xf = *pShape->GetTransformCells();
        // Seven placement cells for each of two shapes, the member and its group, make the 14
        // additions checked below. The root's cells and the member's Width are not among them.
        for (CCell* pCell :
             {static_cast<CCell*>(&xf.PinX), static_cast<CCell*>(&xf.PinY), static_cast<CCell*>(&xf.Angle),
              static_cast<CCell*>(&xf.FlipX), static_cast<CCell*>(&xf.FlipY),
              static_cast<CCell*>(&xf.LocPinX), static_cast<CCell*>(&xf.LocPinY)})
            EXPECT_TRUE(Added(pCell));
    }
    EXPECT_FALSE(Added(&m_Page.m_pRoot->GetTransformCells()->PinX));
    EXPECT_FALSE(Added(&pMember->GetTransformCells()->Width));
    EXPECT_EQ(m_Sink.m_Added.size(), 14u);

    m_Sink.m_Added.clear();
    cell.SetFormulaText("_PAGEWIDTH()");
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    ASSERT_EQ(m_Sink.m_Added.size(), 1u);
    EXPECT_EQ(m_Sink.m_Added[0].pTarget, &m_Page.m_Drawing.m_Scale);

    m_Sink.m_Added.clear();
    cell.SetFormulaText("_CENTERY()");
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    ASSERT_EQ(m_Sink.m_Added.size(), 1u);
    EXPECT_EQ(m_Sink.m_Added[0].pTarget, &m_pShape->GetTransformCells()->Height);

    m_Sink.m_Added.clear();
    // The same formula depends on other cells once the shape is a connector: the Y cells of the
    // three rows of its first section replace Height. The references are chosen at compile time,
    // so the cell has to be compiled again after the flag changes.
    m_pShape->m_bConnector = TRUE;
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    ASSERT_EQ(m_Sink.m_Added.size(), 3u);  // Y of each row of the first section
    EXPECT_EQ(m_Sink.m_Added[2].pTarget, &m_pShape->GetSection(0)->GetRow(2)->Y);

    // The text format cells the measuring reads, the drawing's scale and
    // the argument's own reference.
    m_Sink.m_Added.clear();
    cell.SetFormulaText("_TEXTHEIGHT(TheText;100)");
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    CCharacterRun& chars = *m_pText->GetCharacterRun(0);
    CParagraphRun& paras = *m_pText->GetParagraphRun(0);
    EXPECT_TRUE(Added(&chars.Size));
    EXPECT_TRUE(Added(&chars.Font));
    EXPECT_TRUE(Added(&chars.CharStyle));
    // Color and, for the height, HAlign are left out, so changing them does not touch a formula
    // that only measures height. The width function below does register HAlign and RightInd.
    EXPECT_FALSE(Added(&chars.Color));
    EXPECT_TRUE(Added(&paras.LeftInd));
    EXPECT_TRUE(Added(&paras.FirstInd));
    EXPECT_FALSE(Added(&paras.HAlign));
    EXPECT_TRUE(Added(&m_pText->GetFormat()->RightMargin));
    EXPECT_TRUE(Added(&m_Page.m_Drawing.m_Scale));
    EXPECT_TRUE(Added(&m_pText->TheText));

    m_Sink.m_Added.clear();
    cell.SetFormulaText("_TEXTWIDTH(TheText)");
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    EXPECT_TRUE(Added(&paras.HAlign));
    EXPECT_TRUE(Added(&paras.RightInd));
}

// Each id goes through the map exactly once. The map holds 5 to 4 and 1 to 5, so ObjID1 becomes
// ObjID5 and is not carried on to ObjID4. Both the stored text and the compiled references use the
// new ids.
TEST_F(ReferenceTest, ObjectIdsAreRenumberedThroughTheIdMap)
{
    CPaint* pTextShape = m_Page.m_pText;
    CIdMap map;
    map.SetAt(5, 4);
    map.SetAt(1, 5);
    m_Page.m_Context.SetIdMap(&map);

    CDoubleCell cell;
    cell.SetFormulaText("ObjID5.Width+ObjID1.Height");
    ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
    EXPECT_EQ(cell.GetFormulaText(), "ObjID4.Width+ObjID5.Height");
    // Index 0 is the '+' node, so the two references are at 1 and 2. ObjID5 now leads to shape 4,
    // and ObjID1 to the text shape with id 5.
    EXPECT_EQ(cell.GetCompiledFormula()->GetAt(1)->m_pCell, &m_pShape->GetTransformCells()->Width);
    EXPECT_EQ(cell.GetCompiledFormula()->GetAt(2)->m_pCell, &pTextShape->GetTransformCells()->Height);

    // An id missing from the map fails the compile; the text stays.
    CDoubleCell missing;
    missing.SetFormulaText("ObjID7.Width");
    EXPECT_EQ(missing.CompileFormula(m_pShape), 0);
    EXPECT_EQ(missing.GetFormulaText(), "ObjID7.Width");

    // Rewriting stops at an "ObjID" without '.': compiled, not stored.
    CDoubleCell partial;
    partial.SetFormulaText("ObjID5.Width+\"ObjID\"");
    ASSERT_EQ(partial.CompileFormula(m_pShape), 1);
    EXPECT_EQ(partial.GetFormulaText(), "ObjID5.Width+\"ObjID\"");
    // The compiled reference already points to shape 4 while the text still says ObjID5, so text
    // and compiled list can differ in this case.
    EXPECT_EQ(partial.GetCompiledFormula()->GetAt(1)->m_pCell, &m_pShape->GetTransformCells()->Width);

    // Without a map nothing is rewritten.
    m_Page.m_Context.SetIdMap(nullptr);
    CDoubleCell plain;
    plain.SetFormulaText("ObjID5.Width");
    ASSERT_EQ(plain.CompileFormula(m_pShape), 1);
    EXPECT_EQ(plain.GetCompiledFormula()->GetAt(0)->m_pCell, &pTextShape->GetTransformCells()->Width);
}

// The code describes the role of the cell and depends on context. Width gives 3 inside a group and
// leaves the code alone on the page; column C gives 1 in a line row and nothing in an ellipse row.
// The value 99 is set by the test to reveal a code that was not written.
TEST_F(ReferenceTest, ResolveReferenceCodes)
{
    // The code of a control's X or Y depends on its behaviour cell: here a value of 7 gives 9 for
    // X, and 4 gives 14 for Y. The second control is left as built and gives the plain code 1 for
    // X.
    m_pShape->GetControls()[0]->XBehaviour.SetValue(7);
    m_pShape->GetControls()[0]->YBehaviour.SetValue(4);
    CPaint* pGroup = m_Page.m_pGroup;
    CPaint* pMemberA = m_Page.m_pMemberA;
    CPaint* pMemberB = m_Page.m_pMemberB;
    const struct {
        const char* id;
        const char* text;
        CPaint* from;
        CPaint* owner;
        int code;  // 99: left as the caller set it
    } cases[] = {
        {"endx-in-group", "EndX", pMemberA, pMemberA, 5},
        {"endx-on-page", "EndX", m_pShape, m_pShape, 99},
        {"width-in-group", "Width", pMemberA, pMemberA, 3},
        {"height-in-group", "height", pMemberB, pMemberB, 4},
        {"originy-in-group", "OriginY", pMemberA, pMemberA, 6},
        {"width-on-page", "Width", m_pShape, m_pShape, 99},
        {"locpinx", "LocPinX", m_pShape, m_pShape, 1},
        {"textheight", "TextHeight", m_pShape, m_pShape, 2},
        {"textpiny", "TextPinY", m_pShape, m_pShape, 8},
        {"angle", "Angle", m_pShape, m_pShape, 99},
        {"row-x", "Geometry1.X2", m_pShape, m_pShape, 1},
        {"row-b", "Geometry1.B2", m_pShape, m_pShape, 2},
        {"row-c-line", "Geometry1.C2", m_pShape, m_pShape, 1},
        {"row-c-ellipse", "Geometry1.C3", m_pShape, m_pShape, 99},
        {"row-d-ellipse", "Geometry1.D3", m_pShape, m_pShape, 99},
        {"connect-y", "Connect.Y1", m_pShape, m_pShape, 2},
        {"control-x-7", "Controls.X1", m_pShape, m_pShape, 9},
        {"control-y-4", "Controls.Y1", m_pShape, m_pShape, 14},
        {"control-x-plain", "Controls.X2", m_pShape, m_pShape, 1},
        {"control-xdyn", "Controls.XDyn1", m_pShape, m_pShape, 99},
        {"through-objid", "ObjID2.Width", m_pShape, pMemberA, 3},
        {"through-child", "Child1.EndX", pGroup, pMemberA, 5},
        // Unlike the compiler, "parent" climbs to the root group too.
        {"parent-root", "Parent.Width", m_pShape, m_Page.m_pRoot, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // ResolveReference takes the shape by reference and replaces it with the shape that owns
        // the cell, so each case works on a copy.
        CPaint* pShape = c.from;
        int nCode = 99;
        CCell* pCell = ResolveReference(c.text, pShape, nCode);
        EXPECT_NE(pCell, nullptr);
        EXPECT_EQ(pShape, c.owner);
        EXPECT_EQ(nCode, c.code);
    }

    // Several of these are valid in a formula: "true" is a constant, "scale" the drawing's cell
    // and "ItemN.X" a shape handle. None is a cell owned by a shape, so they fail here. On failure
    // both the shape and the code must be left as the caller set them.
    const struct {
        const char* id;
        const char* text;
    } failures[] = {
        {"true", "true"},      {"scale", "scale"}, {"item", "Item1.X"},         {"number", "5"},
        {"function", "_PI()"}, {"pinx", "PinX"},   {"bad-row", "Geometry1.X9"}, {"empty", ""},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.id);
        CPaint* pShape = m_pShape;
        int nCode = 99;
        EXPECT_EQ(ResolveReference(c.text, pShape, nCode), nullptr);
        EXPECT_EQ(pShape, m_pShape);
        EXPECT_EQ(nCode, 99);
    }
    // The root has no parent to climb to. It is copied into a local because the argument may be
    // replaced.
    CPaint* pRoot = m_Page.m_pRoot;
    int nCode = 0;
    EXPECT_EQ(ResolveReference("Parent.Width", pRoot, nCode), nullptr);
}

// The first id in the text wins, so the call with ObjID12 and ObjID7 answers 12. The digits must
// be followed by a '.', an id of 0 does not count, and -1 means that no id was found, also for a
// null text.
TEST(GlueTextTest, ParseObjIDRef)
{
    EXPECT_EQ(ParseObjIDRef("_LOCALX(ObjID12.OriginX;ObjID7.OriginY)"), 12);
    EXPECT_EQ(ParseObjIDRef("Width*2"), -1);
    EXPECT_EQ(ParseObjIDRef("ObjID12"), -1);
    EXPECT_EQ(ParseObjIDRef("ObjID0.Width"), -1);
    EXPECT_EQ(ParseObjIDRef("objid12.Width"), -1);    // the word is matched with its case
    EXPECT_EQ(ParseObjIDRef("ObjID0x1A.Width"), -1);  // decimal only
    EXPECT_EQ(ParseObjIDRef(nullptr), -1);
}

TEST(GlueTextTest, ParseConnectRefs)
{
    EXPECT_EQ(ParseConnectXRef("ObjID3.Connect.X4"), 4);
    EXPECT_EQ(ParseConnectYRef("_LOCALY(ObjID3.Connect.X4;ObjID3.Connect.Y12)"), 12);
    EXPECT_EQ(ParseConnectXRef("ObjID3.Connect.Y4"), -1);
    EXPECT_EQ(ParseConnectXRef("Connect.X0"), -1);
    EXPECT_EQ(ParseConnectYRef("Width"), -1);
}

}  // namespace
