// Formulas compiled and evaluated on the real shape classes (CPaint through a
// test shape, CGroup, CTextBlock) of the fixture page: names and dotted
// references through groups, sections, runs and other shapes, object ids
// renumbered while pasting, ResolveReference codes, shapes deleted under a
// formula, relative cells, the lock of a leading '=', cycles, and formulas
// checked against the shapes' own coordinate mappings.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/IdMap.h"
#include "engine/shapes/ReferenceResolver.h"
#include "tests/engine/cells/FormulaDump.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using formula_test::DumpList;

// A stand-in for the function library's "_CENTERX": reads the hidden shape
// operand and answers the x of the shape's centre.
int CenterXHandler(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode*,
                   CFormulaNodeList* pList)
{
    CPaint* pShape = CPaint::FromOwner(engine.ReadShapeOperand(pList));
    if (pShape == nullptr)
        return 0;
    nResume = engine.GetCursor();
    result.m_dNumber = pShape->GetCenter().x;
    return 1;
}

// What became of a formula compiled for a cell of a shape and evaluated.
struct Outcome {
    bool bCompiled = false;
    double dValue = 0.0;
    bool bValid = false;
};

Outcome Evaluated(const char* pszText, CPaint* pShape)
{
    CDoubleCell cell;
    cell.SetFormulaText(pszText);
    Outcome outcome;
    outcome.bCompiled = cell.CompileFormula(pShape) == 1;
    if (outcome.bCompiled) {
        cell.Recalculate();
        outcome.dValue = cell.GetValue();
        outcome.bValid = cell.IsValid() != FALSE;
    }
    return outcome;
}

// The cell and kind of the single node that a reference text compiles to.
struct RefNode {
    CCell* pCell = nullptr;
    int32_t nKind = -1;
};

RefNode Reference(const char* pszText, CPaint* pShape)
{
    CDoubleCell scratch;
    std::unique_ptr<CFormulaNodeList> pList = GetFormulaEngine().Compile(pszText, &scratch, pShape);
    RefNode node;
    if (pList && pList->GetSize() == 1) {
        node.pCell = pList->GetAt(0)->m_pCell;
        node.nKind = pList->GetAt(0)->m_nKind;
    }
    return node;
}

// Clears the up-to-date bit, as the dependency registry does for the
// dependents of a changed cell.
void MarkChanged(std::initializer_list<CCell*> cells)
{
    for (CCell* pCell : cells)
        pCell->SetUpToDate(FALSE);
}

class FormulasOnShapes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFormulaEngine();
        m_pSavedCenterX = GetFormulaEngine().GetFunctionHandler(FUNC_CENTERX);
    }
    void TearDown() override
    {
        // The engine is the process's: give back what the tests replaced.
        GetFormulaEngine().SetFunctionHandler(FUNC_CENTERX, m_pSavedCenterX);
        ResetFormulaEngine();
    }

    CTransformCells& Xform(CPaint* pShape) { return *pShape->GetTransformCells(); }
    CTextBlock* Text() { return m_Page.m_pText->m_pText.get(); }

    CShapePage m_Page;
    FormulaFunctionHandler m_pSavedCenterX = nullptr;
};

TEST_F(FormulasOnShapes, NamesAndReferencesEvaluateOnThePage)
{
    CShapePage& page = m_Page;
    CTestShape* pA = page.m_pMemberA;
    CTestShape* pGeo = page.m_pGeometry;
    CTestShape* pText = page.m_pText;
    pA->BeginX.SetValue(5.0);
    pA->EndX.SetValue(35.0);
    Xform(pA).FlipX.SetValue(1);
    pGeo->GetControls()[0]->XBehaviour.SetValue(3);
    pGeo->GetConnections()[0]->X.SetValue(12.5);
    pGeo->GetVariables()[0]->Y.SetValue(7.0);
    Text()->GetParagraphRun(0)->HAlign.SetValue(2);
    Text()->TextWidth.SetValue(110.0);
    page.m_Drawing.m_Scale.SetValue(2.5);

    const struct {
        const char* id;
        const char* text;
        CPaint* shape;
        bool compiles;
        double value;
    } rows[] = {
        {"width", "Width", pA, true, 40.0},
        {"height", "Height*2", pA, true, 40.0},
        {"originx", "OriginX", pGeo, true, 200.0},
        {"locpinx", "LocPinX", pGeo, true, 50.0},
        {"end-minus-begin", "EndX-BeginX", pA, true, 30.0},
        {"flipx", "FlipX", pA, true, 1.0},
        {"flipy", "FlipY", pA, true, 0.0},
        {"parent-in-group", "Parent.Width", pA, true, 400.0},
        {"parent-on-page", "Parent.Width", pGeo, false, 0.0},
        {"parent-of-group", "Parent.Width", page.m_pGroup, false, 0.0},
        {"parent-twice", "Parent.Parent.Width", pA, false, 0.0},
        {"child2", "Child2.Height", page.m_pGroup, true, 30.0},
        {"child-of-root", "Child1.Width", page.m_pRoot, true, 400.0},
        {"child-of-non-group", "Child2.Height", pGeo, false, 0.0},
        {"child-beyond", "Child3.Height", page.m_pGroup, false, 0.0},
        {"child-then-parent", "Child1.Parent.Width", page.m_pGroup, true, 400.0},
        {"objid", "ObjID5.Width", pA, true, 120.0},
        {"objid-in-group", "ObjID3.Width", pText, true, 60.0},
        {"objid-then-child", "ObjID1.Child2.Height", pText, true, 30.0},
        {"objid-digit-right", "ObjID5.5", pA, false, 0.0},
        {"objid-above-counter", "ObjID6.Width", pA, false, 0.0},
        {"objid-zero", "ObjID0.Width", pA, false, 0.0},
        {"geometry-x2", "Geometry1.X2", pGeo, true, 100.0},
        {"geometry-d3", "Geometry1.D3", pGeo, true, 4.0},
        {"geometry-visible", "Geometry1.Visible", pGeo, true, 1.0},
        {"geometry-on-plain", "Geometry1.X1", pA, false, 0.0},
        {"xbehaviour", "Controls.XBehaviour1", pGeo, true, 3.0},
        {"xbehavior", "Controls.XBehavior1", pGeo, true, 3.0},
        {"controls-beyond", "Controls.X3", pGeo, false, 0.0},
        {"connect-x1", "Connect.X1", pGeo, true, 12.5},
        {"variables-y1", "Variables.Y1", pGeo, true, 7.0},
        {"variables-a1", "Variables.A1", pGeo, false, 0.0},
        {"objid-variables", "ObjID4.Variables.Y1*2", pA, true, 14.0},
        {"char1-size", "Char1.Size", pText, true, 10.0},
        {"char2-size", "Char2.Size", pText, true, 14.0},
        {"char3-size", "Char3.Size", pText, false, 0.0},
        {"para1-halign", "Para1.HAlign", pText, true, 2.0},
        {"char-without-text", "Char1.Size", pGeo, false, 0.0},
        {"textwidth", "TextWidth", pText, true, 110.0},
        {"textwidth-without-text", "TextWidth", pGeo, false, 0.0},
        {"scale", "Width*scale", pGeo, true, 250.0},
        {"true-false", "true*3+false", pA, true, 3.0},
        {"pinx-is-no-name", "PinX", pA, false, 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const Outcome outcome = Evaluated(row.text, row.shape);
        ASSERT_EQ(outcome.bCompiled, row.compiles);
        if (row.compiles) {
            EXPECT_TRUE(outcome.bValid);
            EXPECT_DOUBLE_EQ(outcome.dValue, row.value);
        }
    }
}

TEST_F(FormulasOnShapes, ReferencesReachTheCellsOfTheRealClasses)
{
    CShapePage& page = m_Page;
    CTestShape* pGeo = page.m_pGeometry;
    CShapeControl& control = *pGeo->GetControls()[0];
    CShapeAction& action = *pGeo->GetActions()[0];
    const struct {
        const char* id;
        const char* text;
        CPaint* shape;
        CCell* cell;
        int32_t kind;
    } rows[] = {
        {"xbehaviour", "Controls.XBehaviour1", pGeo, &control.XBehaviour, FN_CELL_REF},
        {"xbehavior", "Controls.XBehavior1", pGeo, &control.XBehaviour, FN_CELL_REF},
        {"scale", "scale", pGeo, &page.m_Drawing.m_Scale, FN_CELL_REF},
        {"scale-from-member", "scale", page.m_pMemberB, &page.m_Drawing.m_Scale, FN_CELL_REF},
        {"parent", "Parent.Width", page.m_pMemberB, &Xform(page.m_pGroup).Width, FN_CELL_REF},
        {"originy", "OriginY", pGeo, &Xform(pGeo).PinY, FN_CELL_REF},
        {"geometry-x2", "Geometry1.X2", pGeo, &page.m_pRows[1]->X, FN_CELL_REF},
        {"connect", "Connect.X1", pGeo, &pGeo->GetConnections()[0]->X, FN_CELL_REF},
        {"char2", "Char2.Size", page.m_pText, &Text()->GetCharacterRun(1)->Size, FN_CELL_REF},
        {"para1", "Para1.HAlign", page.m_pText, &Text()->GetParagraphRun(0)->HAlign, FN_CELL_REF},
        {"textpiny", "TextPinY", page.m_pText, &Text()->TextPinY, FN_CELL_REF},
        // Only the text block's text cell is read as a text; the string
        // cells of an action are named like any other cell.
        {"thetext", "TheText", page.m_pText, &Text()->TheText, FN_TEXT_REF},
        {"menu", "Actions.Menu1", pGeo, &action.Menu, FN_CELL_REF},
        {"prompt", "ObjID4.Actions.Prompt1", page.m_pText, &action.Prompt, FN_CELL_REF},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const RefNode node = Reference(row.text, row.shape);
        EXPECT_EQ(node.pCell, row.cell);
        EXPECT_EQ(node.nKind, row.kind);
    }
}

TEST_F(FormulasOnShapes, TextFormulasReadTheTextBlock)
{
    CTestShape* pText = m_Page.m_pText;
    const struct {
        const char* id;
        const char* text;
        CPaint* shape;
        const char* result;
    } rows[] = {
        {"own-text", "TheText", pText, "Hello world"},
        {"joined", "ObjID5.TheText+\"!\"", m_Page.m_pMemberA, "Hello world!"},
        {"literal-keeps-case", "\"Hi \"+TheText", pText, "Hi Hello world"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        CStringCell cell;
        cell.SetFormulaText(row.text);
        ASSERT_EQ(cell.CompileFormula(row.shape), 1);
        cell.Recalculate();
        EXPECT_TRUE(cell.IsValid());
        EXPECT_EQ(cell.GetValue(), row.result);
    }
    // The text block's own text cell takes a formula; reading itself, it
    // reads its current text, and the block's text follows the result.
    CStringCell& theText = Text()->TheText;
    theText.SetFormulaText("\"Re: \"+TheText");
    ASSERT_EQ(theText.CompileFormula(pText), 1);
    theText.Recalculate();
    EXPECT_TRUE(theText.IsValid());
    EXPECT_EQ(Text()->GetText(), "Re: Hello world");
    theText.Recalculate();
    EXPECT_EQ(Text()->GetText(), "Re: Re: Hello world");
}

TEST_F(FormulasOnShapes, TextNamesOfAGroupFailButItsRunsAreAMembers)
{
    // A group answers no text block for cell names and its topmost
    // member's block for "Char" and "Para" references.
    CTextBlock* pBlock = m_Page.m_pMemberB->AddTextBlock();
    pBlock->GetCharacterRun(0)->Size.SetValue(18);
    CGroup* pGroup = m_Page.m_pGroup;
    EXPECT_FALSE(Evaluated("TextWidth", pGroup).bCompiled);
    EXPECT_FALSE(Evaluated("TheText", pGroup).bCompiled);
    const Outcome size = Evaluated("Char1.Size", pGroup);
    ASSERT_TRUE(size.bCompiled);
    EXPECT_DOUBLE_EQ(size.dValue, 18.0);
    EXPECT_EQ(Reference("Para1.LeftInd", pGroup).pCell, &pBlock->GetParagraphRun(0)->LeftInd);
}

TEST_F(FormulasOnShapes, ItemGivesAHandleOfTheShape)
{
    CFormulaEngine& engine = GetFormulaEngine();
    std::unique_ptr<CFormulaNodeList> pList = engine.Compile("Item3.X", nullptr, m_Page.m_pText);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(DumpList(pList.get()), "obj");
    EXPECT_EQ(CFormulaHandles::ResolveShape(pList->GetAt(0)->m_hObject), m_Page.m_pMemberB);
    engine.SetOk(TRUE);
    EXPECT_NE(engine.Evaluate(pList.get()).m_dNumber, 0.0);
    EXPECT_TRUE(engine.IsOk());
    EXPECT_EQ(engine.Compile("Item6.X", nullptr, m_Page.m_pText), nullptr);  // above the id counter

    // The shape leaves its group and is deleted: the handle fails the
    // evaluation, and compiling again finds no shape (an empty identity).
    std::unique_ptr<CPaint> pGone = m_Page.m_pGroup->RemoveMember(1);
    pGone->ReleaseID();
    pGone.reset();
    engine.Evaluate(pList.get());
    EXPECT_FALSE(engine.IsOk());
    engine.SetOk(TRUE);
    EXPECT_EQ(DumpList(engine.Compile("Item3.X", nullptr, m_Page.m_pText).get()), "int:0");
}

TEST_F(FormulasOnShapes, PastedFormulasAreRenumberedThroughTheIdMap)
{
    CIdMap map;
    m_Page.m_Context.SetIdMap(&map);
    // Member A's width reads member B; the group is copied and pasted.
    Xform(m_Page.m_pMemberA).Width.SetFormulaText("ObjID3.Height*2");
    std::unique_ptr<CPaint> pCopy = m_Page.m_pGroup->Clone();
    ASSERT_NE(pCopy, nullptr);
    CPaint* pPasted = m_Page.AddShape(m_Page.m_pRoot, std::move(pCopy));
    ASSERT_EQ(pPasted->GetMemberCount(), 2);
    CPaint* pCopyA = static_cast<CPaint*>(pPasted->GetMember(0));
    CPaint* pCopyB = static_cast<CPaint*>(pPasted->GetMember(1));

    // Allocating the new ids recorded (old id, new id) for every shape.
    const int32_t pairs[3][2] = {{1, 6}, {2, 7}, {3, 8}};
    ASSERT_EQ(map.GetSize(), 3);
    for (const auto& pair : pairs) {
        int32_t nNew = 0;
        EXPECT_TRUE(map.Lookup(pair[0], &nNew));
        EXPECT_EQ(nNew, pair[1]);
    }
    EXPECT_EQ(pCopyA->ObjID(), 7);
    EXPECT_EQ(pCopyB->ObjID(), 8);

    // Compiling the copy's formula rewrites its text to the copy of B.
    CDoubleCell& width = Xform(pCopyA).Width;
    ASSERT_EQ(width.CompileFormula(pCopyA), 1);
    EXPECT_EQ(width.GetFormulaText(), "ObjID8.Height*2");
    EXPECT_EQ(width.GetCompiledFormula()->GetAt(1)->m_pCell, &Xform(pCopyB).Height);

    // A shape that was not pasted has no pair: the compile fails and the
    // text stays as it was.
    CDoubleCell outside;
    outside.SetFormulaText("ObjID5.Width");
    EXPECT_EQ(outside.CompileFormula(pCopyA), 0);
    EXPECT_EQ(outside.GetFormulaText(), "ObjID5.Width");

    // After the paste the rewritten text compiles to the same cell again,
    // and the original keeps reading the original.
    m_Page.m_Context.SetIdMap(nullptr);
    Xform(pCopyB).Height.SetValue(45.0);
    ASSERT_EQ(width.CompileFormula(pCopyA), 1);
    EXPECT_EQ(width.GetFormulaText(), "ObjID8.Height*2");
    width.Recalculate();
    EXPECT_DOUBLE_EQ(width.GetValue(), 90.0);
    CDoubleCell& original = Xform(m_Page.m_pMemberA).Width;
    ASSERT_EQ(original.CompileFormula(m_Page.m_pMemberA), 1);
    original.Recalculate();
    EXPECT_DOUBLE_EQ(original.GetValue(), 60.0);
}

TEST_F(FormulasOnShapes, ResolveReferenceCodesOnRealShapes)
{
    CShapePage& page = m_Page;
    page.m_pGeometry->GetControls()[0]->XBehaviour.SetValue(8);
    const struct {
        const char* id;
        const char* text;
        CPaint* from;
        CPaint* owner;
        int code;  // 99: left as the caller set it
    } rows[] = {
        {"endx-in-group", "EndX", page.m_pMemberA, page.m_pMemberA, REF_CODE_PARENT_X},
        {"endx-on-page", "EndX", page.m_pGeometry, page.m_pGeometry, 99},
        {"width-in-group", "Width", page.m_pMemberA, page.m_pMemberA, REF_CODE_WIDTH},
        {"originy-in-group", "OriginY", page.m_pMemberB, page.m_pMemberB, REF_CODE_PARENT_Y},
        {"group-on-page", "Width", page.m_pGroup, page.m_pGroup, 99},
        {"parent", "Parent.Width", page.m_pMemberA, page.m_pGroup, 99},
        // Unlike the compiler, ResolveReference climbs to the root group.
        {"parent-is-root", "Parent.Width", page.m_pGeometry, page.m_pRoot, 99},
        {"child", "Child2.EndY", page.m_pGroup, page.m_pMemberB, REF_CODE_PARENT_Y},
        {"objid", "ObjID2.Height", page.m_pText, page.m_pMemberA, REF_CODE_HEIGHT},
        {"locpinx", "LocPinX", page.m_pGeometry, page.m_pGeometry, REF_CODE_LOCAL_X},
        {"row-c-line", "Geometry1.C2", page.m_pGeometry, page.m_pGeometry, REF_CODE_LOCAL_X},
        {"row-c-ellipse", "Geometry1.C3", page.m_pGeometry, page.m_pGeometry, 99},
        {"control-x-8", "Controls.X1", page.m_pGeometry, page.m_pGeometry, REF_CODE_CONTROL_X3},
        {"control-y", "Controls.Y2", page.m_pGeometry, page.m_pGeometry, REF_CODE_LOCAL_Y},
        {"textwidth", "TextWidth", page.m_pText, page.m_pText, REF_CODE_LOCAL_X},
        {"textpinx", "TextPinX", page.m_pText, page.m_pText, REF_CODE_TEXT_PIN_X},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        CPaint* pShape = row.from;
        int nCode = 99;
        EXPECT_NE(ResolveReference(row.text, pShape, nCode), nullptr);
        EXPECT_EQ(pShape, row.owner);
        EXPECT_EQ(nCode, row.code);
    }

    const struct {
        const char* id;
        const char* text;
        CPaint* from;
    } failures[] = {
        {"scale", "scale", page.m_pGeometry},
        {"true", "true", page.m_pGeometry},
        {"item", "Item3.X", page.m_pGeometry},
        {"objid-digit", "ObjID5.5", page.m_pGeometry},
        {"root-has-no-parent", "Parent.Width", page.m_pRoot},
        {"text-of-group", "TextWidth", page.m_pGroup},
    };
    for (const auto& row : failures) {
        SCOPED_TRACE(row.id);
        CPaint* pShape = row.from;
        int nCode = 99;
        EXPECT_EQ(ResolveReference(row.text, pShape, nCode), nullptr);
        EXPECT_EQ(pShape, row.from);
        EXPECT_EQ(nCode, 99);
    }
}

TEST_F(FormulasOnShapes, ShapeTakenOutOfItsGroupOrDeleted)
{
    CFormulaEngine& engine = GetFormulaEngine();
    CTestShape* pText = m_Page.m_pText;
    CDoubleCell cell;
    cell.SetFormulaText("ObjID3.Width+1");
    ASSERT_EQ(cell.CompileFormula(pText), 1);
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 61.0);

    // Taken out (an undo record may still hold it): the id no longer
    // resolves, the compile fails cleanly and the engine is left clean.
    std::unique_ptr<CPaint> pB = m_Page.m_pGroup->RemoveMember(1);
    ASSERT_EQ(pB.get(), m_Page.m_pMemberB);
    pB->ReleaseID();
    EXPECT_EQ(cell.CompileFormula(pText), 0);
    EXPECT_TRUE(engine.GetReferences().empty());
    EXPECT_EQ(engine.GetCurrentShape(), pText);
    EXPECT_TRUE(engine.IsOk());
    EXPECT_FALSE(Evaluated("Child2.Height", m_Page.m_pGroup).bCompiled);
    // The list of the last good compile stays, bound to the shape it named.
    ASSERT_FALSE(cell.IsUncompiled());
    Xform(pB.get()).Width.SetValue(70.0);
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 71.0);

    // Put back, it is found again.
    pB->ReclaimID();
    m_Page.m_pGroup->AddChild(std::move(pB));
    ASSERT_EQ(cell.CompileFormula(pText), 1);
    EXPECT_EQ(cell.GetCompiledFormula()->GetAt(1)->m_pCell, &Xform(m_Page.m_pMemberB).Width);

    // Deleted: the page's dependency registry turns the formula reading it
    // into a plain value that keeps its value, so no list names the deleted
    // cells any more.
    pB = m_Page.m_pGroup->RemoveMember(1);
    pB->ReleaseID();
    pB.reset();
    EXPECT_TRUE(cell.IsPlainValue());
    EXPECT_TRUE(cell.IsUncompiled());
    EXPECT_DOUBLE_EQ(cell.GetValue(), 71.0);

    // The text set again drops that list: the cell then keeps its value and
    // shows no error, and another shape's formula fails the same way.
    cell.SetFormulaText("ObjID3.Width+1");
    EXPECT_EQ(cell.CompileFormula(pText), 0);
    EXPECT_TRUE(cell.IsUncompiled());
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 71.0);
    EXPECT_TRUE(cell.IsValid());
    EXPECT_FALSE(Evaluated("ObjID3.Height", m_Page.m_pMemberA).bCompiled);
    EXPECT_EQ(m_Page.m_Page.GetFreeShapeIDs(), (std::vector<int32_t>{3}));
}

TEST_F(FormulasOnShapes, HiddenOperandOfADeletedShapeFailsTheEvaluation)
{
    GetFormulaEngine().SetFunctionHandler(FUNC_CENTERX, CenterXHandler);
    // The references go to a recording sink, not the page's registry, which
    // would turn the formula into a plain value when B goes.
    CTestDependencySink sink;
    m_Page.m_Page.m_pSink = &sink;
    CDoubleCell cell;
    cell.SetFormulaText("ObjID3._CENTERX()+1");
    ASSERT_EQ(cell.CompileFormula(m_Page.m_pText), 1);
    // The function node and its hidden operand; no node names a cell of B.
    EXPECT_EQ(DumpList(cell.GetCompiledFormula()), "+ centerx() obj 1");
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 31.0);
    EXPECT_TRUE(cell.IsValid());

    std::unique_ptr<CPaint> pB = m_Page.m_pGroup->RemoveMember(1);
    pB->ReleaseID();
    pB.reset();
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 31.0);
    EXPECT_FALSE(cell.IsValid());
    EXPECT_EQ(cell.GetValueText(), "#ERROR!");
    EXPECT_TRUE(GetFormulaEngine().IsOk());
}

TEST_F(FormulasOnShapes, RelativeCellsFollowTheShapesWidth)
{
    // The placing construction makes the local pin follow the size.
    m_Page.m_Drawing.m_Scale.SetValue(40.0);
    auto pOwned = std::make_unique<CTestShape>(m_Page.m_pGroup, CDPoint(420.0, 300.0));
    CTestShape* pShape = pOwned.get();
    EXPECT_EQ(pShape->ObjID(), 6);
    EXPECT_DOUBLE_EQ(Xform(pShape).PinX.GetValue(), 120.0);
    EXPECT_DOUBLE_EQ(Xform(pShape).PinY.GetValue(), 50.0);
    ASSERT_TRUE(Xform(pShape).LocPinX.IsRelative());
    EXPECT_EQ(Xform(pShape).LocPinX.GetRelativeText("Width*"), "Width*0.500000");
    m_Page.m_pGroup->AddChild(std::move(pOwned));

    // Right after construction the local origin sits on the page point; once
    // the local pin is evaluated and cached, the local pin sits there.
    const CDPoint origin = pShape->LocalToPage(CDPoint(0.0, 0.0));
    EXPECT_DOUBLE_EQ(origin.x, 420.0);
    EXPECT_DOUBLE_EQ(origin.y, 300.0);
    const double widths[] = {40.0, 60.0, 25.0};
    for (double dWidth : widths) {
        SCOPED_TRACE(dWidth);
        Xform(pShape).Width.SetValue(dWidth);
        pShape->EvalLocPin();
        pShape->UpdateLocPinCache();
        EXPECT_DOUBLE_EQ(Xform(pShape).LocPinX.GetValue(), dWidth / 2);
        EXPECT_DOUBLE_EQ(Xform(pShape).LocPinY.GetValue(), 20.0);
        const CDPoint pin = pShape->LocalToPage(CDPoint(dWidth / 2, 20.0));
        EXPECT_DOUBLE_EQ(pin.x, 420.0);
        EXPECT_DOUBLE_EQ(pin.y, 300.0);
        const Outcome outcome = Evaluated("ObjID6.LocPinX*2", m_Page.m_pText);
        ASSERT_TRUE(outcome.bCompiled);
        EXPECT_DOUBLE_EQ(outcome.dValue, dWidth);
    }

    // A cell of one shape made relative to another shape's Width.
    CDoubleCell& variable = m_Page.m_pGeometry->GetVariables()[0]->X;
    CDoubleCell& widthB = Xform(m_Page.m_pMemberB).Width;  // 60
    variable.SetRelative(&widthB, 0.25);
    EXPECT_EQ(variable.GetDisplayText("Width*"), "Width*0.250000");
    for (double dWidth : {60.0, 100.0}) {
        SCOPED_TRACE(dWidth);
        widthB.SetValue(dWidth);
        MarkChanged({&variable});
        const Outcome outcome = Evaluated("ObjID4.Variables.X1*4", m_Page.m_pText);
        ASSERT_TRUE(outcome.bCompiled);
        EXPECT_DOUBLE_EQ(outcome.dValue, dWidth);
    }

    // A text box that follows the shape: relative cells, one reading another.
    CTextBlock* pBlock = pShape->AddTextBlock(TRUE);
    ASSERT_TRUE(pBlock->TextPinX.IsRelative());
    CDoubleCell& width = Xform(pShape).Width;
    width.SetFormulaText("Parent.Width/4");
    ASSERT_EQ(width.CompileFormula(pShape), 1);
    const double groupWidths[] = {400.0, 240.0};
    for (double dGroupWidth : groupWidths) {
        SCOPED_TRACE(dGroupWidth);
        Xform(m_Page.m_pGroup).Width.SetValue(dGroupWidth);
        MarkChanged({&width, &pBlock->TextWidth, &pBlock->TextPinX, &pBlock->TextOriginX});
        pBlock->TextPinX.Evaluate();
        pBlock->TextOriginX.Evaluate();
        EXPECT_DOUBLE_EQ(width.GetValue(), dGroupWidth / 4);
        EXPECT_DOUBLE_EQ(pBlock->TextWidth.GetValue(), dGroupWidth / 4);
        EXPECT_DOUBLE_EQ(pBlock->TextPinX.GetValue(), dGroupWidth / 8);
        EXPECT_DOUBLE_EQ(pBlock->TextOriginX.GetValue(), dGroupWidth / 8);
        const Outcome outcome = Evaluated("TextPinX+TextWidth", pShape);
        ASSERT_TRUE(outcome.bCompiled);
        EXPECT_DOUBLE_EQ(outcome.dValue, dGroupWidth * 3 / 8);
    }
}

TEST_F(FormulasOnShapes, LeadingEqualsLocksTheCellOfAShape)
{
    CDoubleCell& pinX = Xform(m_Page.m_pMemberA).PinX;
    pinX.SetFormulaText("=Parent.Width/4");
    ASSERT_EQ(pinX.CompileFormula(m_Page.m_pMemberA), 1);
    EXPECT_TRUE(pinX.IsLocked());
    pinX.Recalculate();
    EXPECT_DOUBLE_EQ(pinX.GetValue(), 100.0);
    // Direct setters are refused; evaluation still stores new results.
    EXPECT_NE(pinX.SetValue(5.0), 0);
    EXPECT_DOUBLE_EQ(pinX.GetValue(), 100.0);
    Xform(m_Page.m_pGroup).Width.SetValue(800.0);
    pinX.Recalculate();
    EXPECT_DOUBLE_EQ(pinX.GetValue(), 200.0);
    // The same formula without '=' leaves the setters free.
    pinX.SetFormulaText("Parent.Width/4");
    ASSERT_EQ(pinX.CompileFormula(m_Page.m_pMemberA), 1);
    EXPECT_FALSE(pinX.IsLocked());
    EXPECT_EQ(pinX.SetValue(5.0), 0);
    EXPECT_DOUBLE_EQ(pinX.GetValue(), 5.0);

    // A locked text refuses the text block's SetText and keeps its runs.
    CTextBlock* pBlock = Text();
    const int32_t nRunEnd = pBlock->GetCharacterRun(0)->m_nEnd;
    pBlock->TheText.SetFormulaText("=\"Total\"");
    ASSERT_EQ(pBlock->TheText.CompileFormula(m_Page.m_pText), 1);
    pBlock->TheText.Recalculate();
    EXPECT_NE(pBlock->SetText("typed", nullptr), 0);
    EXPECT_EQ(pBlock->GetText(), "Total");
    EXPECT_EQ(pBlock->GetCharacterRun(0)->m_nEnd, nRunEnd);
    EXPECT_EQ(pBlock->TheText.GetFormulaText(), "=\"Total\"");
}

TEST_F(FormulasOnShapes, CyclesBetweenTwoShapesEndWithoutRecursion)
{
    CDoubleCell& widthA = Xform(m_Page.m_pMemberA).Width;    // 40
    CDoubleCell& heightB = Xform(m_Page.m_pMemberB).Height;  // 30
    widthA.SetFormulaText("ObjID3.Height+1");
    heightB.SetFormulaText("ObjID2.Width+1");
    ASSERT_EQ(widthA.CompileFormula(m_Page.m_pMemberA), 1);
    ASSERT_EQ(heightB.CompileFormula(m_Page.m_pMemberB), 1);

    // Each cell is evaluated once; the inner one reads the outer's old value.
    MarkChanged({&widthA, &heightB});
    widthA.Evaluate();
    EXPECT_DOUBLE_EQ(heightB.GetValue(), 41.0);
    EXPECT_DOUBLE_EQ(widthA.GetValue(), 42.0);
    EXPECT_TRUE(widthA.IsValid());
    EXPECT_TRUE(heightB.IsValid());
    EXPECT_TRUE(widthA.IsUpToDate());
    EXPECT_TRUE(heightB.IsUpToDate());

    // Starting from the other cell turns the order round.
    MarkChanged({&widthA, &heightB});
    heightB.Evaluate();
    EXPECT_DOUBLE_EQ(widthA.GetValue(), 42.0);
    EXPECT_DOUBLE_EQ(heightB.GetValue(), 43.0);

    // A cell that reads itself reads its own current value.
    CDoubleCell& heightA = Xform(m_Page.m_pMemberA).Height;  // 20
    heightA.SetFormulaText("Height+1");
    ASSERT_EQ(heightA.CompileFormula(m_Page.m_pMemberA), 1);
    heightA.Recalculate();
    EXPECT_DOUBLE_EQ(heightA.GetValue(), 21.0);
}

TEST_F(FormulasOnShapes, ErrorInAnotherShapesCellFailsTheFormula)
{
    CDoubleCell& heightB = Xform(m_Page.m_pMemberB).Height;  // 30, Width 60
    heightB.SetFormulaText("Width/(Width-60)");
    ASSERT_EQ(heightB.CompileFormula(m_Page.m_pMemberB), 1);
    CDoubleCell cell;
    cell.SetValue(7.0);
    cell.SetFormulaText("ObjID3.Height+1");
    ASSERT_EQ(cell.CompileFormula(m_Page.m_pText), 1);

    MarkChanged({&heightB});
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 7.0);
    EXPECT_FALSE(cell.IsValid());
    EXPECT_EQ(cell.GetValueText(), "#ERROR!");
    EXPECT_DOUBLE_EQ(heightB.GetValue(), 30.0);
    EXPECT_FALSE(heightB.IsValid());
    EXPECT_TRUE(GetFormulaEngine().IsOk());

    Xform(m_Page.m_pMemberB).Width.SetValue(80.0);
    MarkChanged({&heightB});
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 5.0);
    EXPECT_TRUE(cell.IsValid());
    EXPECT_TRUE(heightB.IsValid());
}

TEST_F(FormulasOnShapes, PageFormulasAgreeWithLocalToPage)
{
    // The page position of member A's local origin, written with the
    // unrotated placement cells of A and its group.
    const char* pszX = "Parent.OriginX+(1-2*Parent.FlipX)*(OriginX-(1-2*FlipX)*LocPinX-Parent.LocPinX)";
    const char* pszY = "Parent.OriginY+(1-2*Parent.FlipY)*(OriginY-(1-2*FlipY)*LocPinY-Parent.LocPinY)";
    const struct {
        const char* id;
        BYTE groupFlipX, groupFlipY, flipX, flipY;
        // By hand: group pin (500, 400), local pin (200, 150); A pin
        // (100, 100), local pin (20, 10).
        double x, y;
    } rows[] = {
        {"plain", 0, 0, 0, 0, 380.0, 340.0},        {"member-flipx", 0, 0, 1, 0, 420.0, 340.0},
        {"member-flipy", 0, 0, 0, 1, 380.0, 360.0}, {"group-flipx", 1, 0, 0, 0, 620.0, 340.0},
        {"group-flipy", 0, 1, 0, 0, 380.0, 460.0},  {"both-flipx", 1, 0, 1, 0, 580.0, 340.0},
    };
    CTestShape* pA = m_Page.m_pMemberA;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        Xform(m_Page.m_pGroup).FlipX.SetValue(row.groupFlipX);
        Xform(m_Page.m_pGroup).FlipY.SetValue(row.groupFlipY);
        Xform(pA).FlipX.SetValue(row.flipX);
        Xform(pA).FlipY.SetValue(row.flipY);
        m_Page.m_pGroup->SetParentTransform(m_Page.m_pRoot->GetLocalToPageTransform());
        const CDPoint page = pA->LocalToPage(CDPoint(0.0, 0.0));
        EXPECT_DOUBLE_EQ(page.x, row.x);
        EXPECT_DOUBLE_EQ(page.y, row.y);
        const Outcome x = Evaluated(pszX, pA);
        const Outcome y = Evaluated(pszY, pA);
        ASSERT_TRUE(x.bCompiled && y.bCompiled);
        EXPECT_DOUBLE_EQ(x.dValue, page.x);
        EXPECT_DOUBLE_EQ(y.dValue, page.y);
        // PageToLocal takes the point back to the local origin.
        const CDPoint local = pA->PageToLocal(page);
        EXPECT_NEAR(local.x, 0.0, 1e-9);
        EXPECT_NEAR(local.y, 0.0, 1e-9);
    }
}

TEST_F(FormulasOnShapes, ReferencesGoToThePagesSinkWithTheirShapes)
{
    GetFormulaEngine().SetFunctionHandler(FUNC_CENTERX, CenterXHandler);
    CTestDependencySink sink;
    m_Page.m_Page.m_pSink = &sink;
    CTestShape* pA = m_Page.m_pMemberA;
    CTestShape* pB = m_Page.m_pMemberB;

    CDoubleCell cell;
    cell.SetFormulaText("ObjID3.Width+Parent.Height");
    ASSERT_EQ(cell.CompileFormula(pA), 1);
    ASSERT_EQ(sink.m_Removed, (std::vector<CCell*>{&cell}));
    ASSERT_EQ(sink.m_Added.size(), 2u);
    EXPECT_EQ(sink.m_Added[0].pTarget, &Xform(pB).Width);
    EXPECT_EQ(sink.m_Added[0].pTargetShape, pB);
    EXPECT_EQ(sink.m_Added[1].pTarget, &Xform(m_Page.m_pGroup).Height);
    EXPECT_EQ(sink.m_Added[1].pTargetShape, m_Page.m_pGroup);
    for (const auto& added : sink.m_Added) {
        EXPECT_EQ(added.pDependent, &cell);
        EXPECT_EQ(added.pDependentShape, pA);
    }

    // A function called in another shape depends on that shape's cells.
    sink.m_Added.clear();
    cell.SetFormulaText("ObjID3._CENTERX()");
    ASSERT_EQ(cell.CompileFormula(pA), 1);
    ASSERT_EQ(sink.m_Added.size(), 1u);
    EXPECT_EQ(sink.m_Added[0].pTarget, &Xform(pB).Width);
    EXPECT_EQ(sink.m_Added[0].pTargetShape, pB);

    // Texts of the text block and the drawing's scale.
    sink.m_Added.clear();
    cell.SetFormulaText("ObjID5.Char2.Size*scale");
    ASSERT_EQ(cell.CompileFormula(pA), 1);
    ASSERT_EQ(sink.m_Added.size(), 2u);
    EXPECT_EQ(sink.m_Added[0].pTarget, &Text()->GetCharacterRun(1)->Size);
    EXPECT_EQ(sink.m_Added[0].pTargetShape, m_Page.m_pText);
    EXPECT_EQ(sink.m_Added[1].pTarget, &m_Page.m_Drawing.m_Scale);

    // An item names a shape, not a cell: nothing to depend on.
    sink.m_Added.clear();
    cell.SetFormulaText("Item3.X");
    ASSERT_EQ(cell.CompileFormula(pA), 1);
    EXPECT_TRUE(sink.m_Added.empty());
}

TEST_F(FormulasOnShapes, ShapeWithoutContextKeepsItsOwnNamesOnly)
{
    CTestShape loose;
    loose.Place(30.0, 10.0, 0.0, 0.0);
    const struct {
        const char* id;
        const char* text;
        bool compiles;
        double value;
    } rows[] = {
        {"own-width", "Width*2", true, 60.0},   {"scale", "scale", false, 0.0},
        {"objid", "ObjID5.Width", false, 0.0},  {"item", "Item1.X", false, 0.0},
        {"parent", "Parent.Width", false, 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const Outcome outcome = Evaluated(row.text, &loose);
        ASSERT_EQ(outcome.bCompiled, row.compiles);
        if (row.compiles) {
            EXPECT_DOUBLE_EQ(outcome.dValue, row.value);
        }
    }
}

}  // namespace
