// The path shape's text block made when the shape's text is first reached:
// a shape without text carries none through placing, recalculation, flips,
// copies and storing, and the block it then makes reads exactly as the block
// made with the shape would after the same steps (defaults, transform,
// pending work, laid-out extent); text set on it, a formula reading a text
// cell and a copy of a shape with text make it.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "engine/shapes/Shape.h"
#include "tests/engine/shapes/ShapeArchive.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// The text, cells and runs of two blocks, compared field by field.
void ExpectSameBlockCells(CTextBlock& made, CTextBlock& expected)
{
    EXPECT_EQ(made.GetText(), expected.GetText());
    // Both arrays list the cells in the same order, because the loop pairs them by index. The
    // traced index names the cell: 0 is TextWidth, 6 is TextPinY, 8 the bottom margin. A cell
    // added to one list must go to the same place in the other.
    CDoubleCell* const madeCells[] = {
        &made.TextWidth,          &made.TextHeight,         &made.TextAngle,
        &made.TextOriginX,        &made.TextOriginY,        &made.TextPinX,
        &made.TextPinY,           made.GetTopMarginCell(),  made.GetBottomMarginCell(),
        made.GetLeftMarginCell(), made.GetRightMarginCell()};
    CDoubleCell* const expectedCells[] = {
        &expected.TextWidth,          &expected.TextHeight,         &expected.TextAngle,
        &expected.TextOriginX,        &expected.TextOriginY,        &expected.TextPinX,
        &expected.TextPinY,           expected.GetTopMarginCell(),  expected.GetBottomMarginCell(),
        expected.GetLeftMarginCell(), expected.GetRightMarginCell()};
    for (size_t i = 0; i < std::size(madeCells); i++) {
        SCOPED_TRACE(i);
        // Doubles are compared exactly, not within a tolerance: both blocks should have gone
        // through the same arithmetic.
        EXPECT_EQ(madeCells[i]->GetValue(), expectedCells[i]->GetValue());
        // Kind and formula text are checked beside the value, since two cells can show the same
        // number while one of them holds a formula and the other a constant.
        EXPECT_EQ(madeCells[i]->GetKind(), expectedCells[i]->GetKind());
        EXPECT_EQ(madeCells[i]->GetFormulaText(), expectedCells[i]->GetFormulaText());
    }
    EXPECT_EQ(made.GetVerticalAlignCell()->GetValue(), expected.GetVerticalAlignCell()->GetValue());
    EXPECT_EQ(made.GetTextBkgndCell()->GetValue(), expected.GetTextBkgndCell()->GetValue());
    // The counts must agree before the loops below, which take their limit from one block and
    // index both with it.
    ASSERT_EQ(made.GetCharRunCount(), expected.GetCharRunCount());
    ASSERT_EQ(made.GetParaRunCount(), expected.GetParaRunCount());
    for (int i = 0; i < made.GetCharRunCount(); i++)
        EXPECT_TRUE(made.GetCharacterRun(i)->IsEqual(*expected.GetCharacterRun(i))) << "character run " << i;
    for (int i = 0; i < made.GetParaRunCount(); i++) {
        const CParagraphRun& a = *made.GetParagraphRun(i);
        const CParagraphRun& b = *expected.GetParagraphRun(i);
        EXPECT_EQ(a.m_nEnd, b.m_nEnd);
        EXPECT_EQ(a.HAlign.GetValue(), b.HAlign.GetValue());
        EXPECT_EQ(a.LeftInd.GetValue(), b.LeftInd.GetValue());
    }
}

// Every part of a block a reader can reach: the cells and runs, where the
// box lies, the laid-out extent, the handles and the pending work.
void ExpectSameBlock(CTextBlock& made, CTextBlock& expected)
{
    ExpectSameBlockCells(made, expected);
    EXPECT_EQ(made.GetTransform(), expected.GetTransform());
    EXPECT_EQ(made.GetOrigin(), expected.GetOrigin());
    EXPECT_EQ(made.GetTextExtentMin(), expected.GetTextExtentMin());
    EXPECT_EQ(made.GetTextExtentMax(), expected.GetTextExtentMax());
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(made.GetHandle(i).m_Pos, expected.GetHandle(i).m_Pos) << "handle " << i;
    // The flags carry the pending work, so a block that reads the same but still has something
    // else to recompute fails here.
    EXPECT_EQ(made.GetFlags(), expected.GetFlags());
}

// Two path shapes on the fixture page: one whose block is made at once (as
// every path shape made it before), one left to make it when reached.
class ShapeTextOnDemand : public ::testing::Test {
protected:
    CShape* AddBox(bool bMakeText)
    {
        auto pShape = std::make_unique<CShape>();
        // The block is made before any cell is set, so it lives through the sizing, the placing
        // and all later steps of a test. That makes it the reference for a block made afterwards.
        if (bMakeText)
            pShape->GetTextBlock(0);
        CTransformCells& cells = *pShape->GetTransformCells();
        cells.Width.SetValue(120.0);
        cells.Height.SetValue(40.0);
        cells.PinX.SetValue(300.0);
        cells.PinY.SetValue(200.0);
        // The local pin is the middle of the box (120 / 2 and 40 / 2), so the box spans 240 to 360
        // by 180 to 220 around its pin in the parent's coordinates.
        cells.LocPinX.SetValue(60.0);
        cells.LocPinY.SetValue(20.0);
        pShape->UpdateLocPinCache();
        // Ownership passes to the page. The returned pointer is only borrowed and must not outlive
        // the fixture's page.
        return static_cast<CShape*>(m_Page.AddShape(m_Page.m_pGroup, std::move(pShape)));
    }

    CShapePage m_Page;
};

TEST_F(ShapeTextOnDemand, ABlockMadeLateReadsAsOneMadeWithTheShape)
{
    struct Case {
        const char* id;
        // Steps get the page as well as the shape, because recalculation needs the page's context
        // and edits go through the page.
        std::function<void(CShapePage&, CShape*)> steps;
    };
    const Case cases[] = {
        {"placed", [](CShapePage&, CShape*) {}},
        {"local-pin", [](CShapePage&, CShape* p) { p->EvalLocPin(); }},
        {"recalculated", [](CShapePage& page, CShape* p) { p->Recalculate(&page.m_Context, nullptr); }},
        {"recalculated-and-glued",
         [](CShapePage& page, CShape* p) {
             p->Recalculate(&page.m_Context, nullptr);
             p->RecalcHandles(&page.m_Context);
             p->RecalcGlue();
         }},
        {"laid-out", [](CShapePage&, CShape* p) { p->RelayoutText(); }},
        {"flipped", [](CShapePage&, CShape* p) { p->FlipHorizontal(250.0); }},
        {"parent-moved",
         [](CShapePage&, CShape* p) {
             // An offset, a rotation and a vertical flip together, so a late block that missed any
             // one part of the parent's transform would end up placed differently.
             CTransform transform;
             transform.x = 40.0;
             transform.angle = 0.5;
             transform.flipY = -1;
             p->SetParentTransform(transform);
         }},
        {"page-recalculated",
         [](CShapePage& page, CShape*) { page.m_pRoot->Recalculate(&page.m_Context, nullptr); }},
        {"size-edited",
         [](CShapePage& page, CShape* p) {
             // Width grows from 120 to 200 and height shrinks from 40 to 10, so the two sizes
             // change in opposite directions and by different factors.
             page.Edit(p, p->GetTransformCells()->Width, 200.0);
             page.Edit(p, p->GetTransformCells()->Height, 10.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case gets a new pair, so no block or pending flag from an earlier case reaches it.
        // Earlier boxes stay on the page.
        CShape* pMadeFirst = AddBox(true);
        CShape* pLate = AddBox(false);
        // Both boxes are on the page before any step runs. The steps run once per box, so one that
        // works on the page's root runs twice, after which the boxes are compared.
        c.steps(m_Page, pMadeFirst);
        c.steps(m_Page, pLate);
        // This has to come before the first GetTextBlock call on the late shape, which makes the
        // block and would hide one made too early by the steps.
        EXPECT_EQ(pLate->FindTextBlock(), nullptr);
        EXPECT_EQ(pLate->GetText(), "");
        // The format counts are asked for while the late shape has no block, so they must match
        // those of a shape that has one.
        EXPECT_EQ(pLate->GetCharFormatCount(), pMadeFirst->GetCharFormatCount());
        EXPECT_EQ(pLate->GetParaFormatCount(), pMadeFirst->GetParaFormatCount());
        // The first call makes the block. The lookup after it must return this same object, which
        // shows that the shape kept it and did not hand out a temporary one.
        CTextBlock* pBlock = pLate->GetTextBlock(0);
        ASSERT_NE(pBlock, nullptr);
        EXPECT_EQ(pLate->FindTextBlock(), pBlock);
        EXPECT_EQ(pBlock->GetOwner(), pLate);
        ExpectSameBlock(*pBlock, *pMadeFirst->GetTextBlock(0));
        // Both go on alike once the block is there.
        pLate->RecalcGlue();
        pMadeFirst->RecalcGlue();
        // A second comparison after one more recalculation finds differences in leftover state
        // that the first reading did not show.
        ExpectSameBlock(*pBlock, *pMadeFirst->GetTextBlock(0));
    }
}

TEST_F(ShapeTextOnDemand, BoundsHitsAndDrawingsOfAShapeWithoutTextMakeNoBlock)
{
    CShape* pMadeFirst = AddBox(true);
    CShape* pLate = AddBox(false);
    for (CShape* p : {pMadeFirst, pLate}) {
        // Both shapes are brought up to date first, so the answers below differ only if the
        // missing block matters.
        p->Recalculate(&m_Page.m_Context, nullptr);
        p->RecalcGlue();
    }
    CDPoint minMade, maxMade, minLate, maxLate;
    EXPECT_EQ(pLate->ComputeBounds(pLate->GetLocalToPageTransform(), minLate, maxLate, 0),
              pMadeFirst->ComputeBounds(pMadeFirst->GetLocalToPageTransform(), minMade, maxMade, 0));
    EXPECT_EQ(minLate, minMade);
    EXPECT_EQ(maxLate, maxMade);
    // The point is the pin, the middle of both boxes, where a text box would most likely be hit.
    EXPECT_EQ(pLate->HitText(CDPoint(300.0, 200.0)), pMadeFirst->HitText(CDPoint(300.0, 200.0)));
    EXPECT_EQ(pLate->HasDrawableContent(), pMadeFirst->HasDrawableContent());
    pLate->UpdateTextLayout();
    pLate->NormalizeCells();
    pLate->DropCellReferences(0);
    // The cell belongs to the other shape's block. The late shape has to answer 0 for it without
    // making a block of its own just to compare against.
    EXPECT_EQ(pLate->OnCellChanged(&pMadeFirst->GetTextBlock(0)->TextWidth), 0);
    // One check at the end covers all the calls above on the late shape: a block made by any of
    // them would still be there.
    EXPECT_EQ(pLate->FindTextBlock(), nullptr);
}

TEST_F(ShapeTextOnDemand, TextAndTextCellsMakeTheBlock)
{
    struct Case {
        const char* id;
        std::function<void(CShape*)> reach;
        const char* pszText;
    };
    const Case cases[] = {
        {"set-text", [](CShape* p) { p->GetTextBlock(0)->SetText("Hello", nullptr); }, "Hello"},
        {"text-width-cell",
         [](CShape* p) {
             // The cell stands alone and belongs to no shape. It reaches the text only through the
             // names in its formula, resolved against the shape passed to CompileFormula.
             CDoubleCell cell;
             cell.SetFormulaText("TextWidth+Char1.Size");
             // A fatal failure leaves only this lambda, so the checks after the reach step still
             // run.
             ASSERT_EQ(cell.CompileFormula(p), 1);
             cell.Recalculate();
             // The defaults: no box, a 10-point run.
             EXPECT_EQ(cell.GetValue(), 10.0);
         },
         ""},
        {"paragraph-cell",
         [](CShape* p) {
             CDoubleCell cell;
             cell.SetFormulaText("Para1.HAlign");
             ASSERT_EQ(cell.CompileFormula(p), 1);
             cell.Recalculate();
             // Para1 in a formula is the run at index 0: names count from one, the run accessors
             // from zero.
             EXPECT_EQ(cell.GetValue(), p->GetTextBlock(0)->GetParagraphRun(0)->HAlign.GetValue());
         },
         ""},
        {"replaced-block",
         [](CShape* p) {
             // The source block is a local that is gone when the lambda returns, while the text
             // and owner are checked afterwards. The shape must therefore end up with a block that
             // does not depend on it.
             CTextBlock source;
             source.SetText("From elsewhere", nullptr);
             p->ReplaceTextBlock(&source);
         },
         "From elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pShape = AddBox(false);
        pShape->Recalculate(&m_Page.m_Context, nullptr);
        // Placing and recalculating must leave the shape without a block, otherwise the check
        // after the reach step would prove nothing about that step.
        ASSERT_EQ(pShape->FindTextBlock(), nullptr);
        c.reach(pShape);
        ASSERT_NE(pShape->FindTextBlock(), nullptr);
        EXPECT_EQ(pShape->GetText(), c.pszText);
        EXPECT_EQ(pShape->FindTextBlock()->GetOwner(), pShape);
    }
}

TEST_F(ShapeTextOnDemand, CopiesKeepTheTextOrItsAbsence)
{
    for (bool bText : {false, true}) {
        SCOPED_TRACE(bText ? "with-text" : "without-text");
        CShape* pMadeFirst = AddBox(true);
        CShape* pLate = AddBox(false);
        for (CShape* p : {pMadeFirst, pLate}) {
            p->Recalculate(&m_Page.m_Context, nullptr);
            p->RecalcGlue();
            if (bText)
                p->GetTextBlock(0)->SetText("Copied", nullptr);
        }
        std::unique_ptr<CPaint> pMadeClone = pMadeFirst->Clone();
        std::unique_ptr<CPaint> pLateClone = pLate->Clone();
        ASSERT_NE(pMadeClone, nullptr);
        ASSERT_NE(pLateClone, nullptr);
        auto* pCopy = static_cast<CShape*>(pLateClone.get());
        // Looked up before the comparison below, whose GetTextBlock call would make the missing
        // block in the copy.
        EXPECT_EQ(pCopy->FindTextBlock() != nullptr, bText);
        EXPECT_EQ(pCopy->GetText(), bText ? "Copied" : "");
        ExpectSameBlock(*pCopy->GetTextBlock(0), *static_cast<CShape*>(pMadeClone.get())->GetTextBlock(0));

        // A copy into a shape that already has a block takes the source's.
        CShape* pTarget = AddBox(true);
        // The old text makes the textless source a real case: copying from it has to empty the
        // target, not leave "Old" standing.
        pTarget->GetTextBlock(0)->SetText("Old", nullptr);
        CShape* pSource = AddBox(false);
        if (bText)
            pSource->GetTextBlock(0)->SetText("Copied", nullptr);
        pTarget->CopyFrom(*pSource);
        EXPECT_EQ(pTarget->GetText(), bText ? "Copied" : "");
        // Being copied from must not make a block in the source either.
        EXPECT_EQ(pSource->FindTextBlock() != nullptr, bText);

        // Formats and no sections.
        CShape* pFormatted = AddBox(false);
        pFormatted->CopyFormatAndClear(pSource);
        EXPECT_EQ(pFormatted->FindTextBlock() != nullptr, bText);
        EXPECT_EQ(pFormatted->GetText(), bText ? "Copied" : "");
    }
}

using shapetest::kCurrentVersion;
using shapetest::LoadShape;
using shapetest::StoreShape;

// The length of the shape base's record that the shape's record begins with.
size_t BaseRecordSize(CShape& shape, bool bNative)
{
    CMemFile file;
    if (bNative) {
        CArchive ar(&file, CArchive::store);
        // The qualified call writes the base's part alone, bypassing the shape's own override, so
        // the length can be cut off the front of a full record.
        shape.CPaint::SerializeCells(ar, kCurrentVersion);
        // Closing flushes the archive's buffer into the file; a length read before that could come
        // out short.
        ar.Close();
    } else {
        CArchiveEx ar(&file, CArchiveEx::store);
        shape.CPaint::Serialize(ar, kCurrentVersion);
        ar.Close();
    }
    return file.GetLength();
}

TEST_F(ShapeTextOnDemand, StoringWritesTheBlockOfDefaultsWithoutMakingIt)
{
    CShape* pMadeFirst = AddBox(true);
    CShape* pLate = AddBox(false);
    for (CShape* p : {pMadeFirst, pLate}) {
        p->Recalculate(&m_Page.m_Context, nullptr);
        p->RecalcGlue();
    }
    for (bool bNative : {false, true}) {
        SCOPED_TRACE(bNative ? "native" : "engine");
        // The two boxes differ in their ids, which the shape base's record
        // carries; what follows it is the same.
        const std::string strLate = StoreShape(*pLate, kCurrentVersion, bNative);
        // Each record is cut by its own shape's base length, so the remainders line up even if the
        // two base parts differ in size.
        EXPECT_EQ(
            strLate.substr(BaseRecordSize(*pLate, bNative)),
            StoreShape(*pMadeFirst, kCurrentVersion, bNative).substr(BaseRecordSize(*pMadeFirst, bNative)));
        EXPECT_EQ(pLate->FindTextBlock(), nullptr);

        // Loading gives the shape the block its record holds.
        CShape loaded;
        LoadShape(loaded, strLate, kCurrentVersion, bNative);
        ASSERT_NE(loaded.FindTextBlock(), nullptr);
        EXPECT_EQ(loaded.GetText(), "");
        // Only cells and runs are compared: the loaded shape stands on no page and was not
        // recalculated, so its placement, extent and pending flags have no counterpart in the
        // other box.
        ExpectSameBlockCells(*loaded.GetTextBlock(0), *pMadeFirst->GetTextBlock(0));
    }
}

TEST_F(ShapeTextOnDemand, TextStoredAndLoadedComesBack)
{
    CShape* pShape = AddBox(false);
    pShape->GetTextBlock(0)->SetText("Round trip", nullptr);
    for (bool bNative : {false, true}) {
        SCOPED_TRACE(bNative ? "native" : "engine");
        CShape loaded;
        // Storing and loading must use the same version and the same format flag, since the reader
        // has to expect the layout that was written.
        LoadShape(loaded, StoreShape(*pShape, kCurrentVersion, bNative), kCurrentVersion, bNative);
        EXPECT_EQ(loaded.GetText(), "Round trip");
    }
}

}  // namespace
