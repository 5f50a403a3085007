// Resizing a shape to its text and formatting its text on the real drawing:
// what the change records, and Undo and Redo bringing back the frame, the
// formulas the resize replaced and the text's formats.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/TextBlock.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

// Puts a shape in a known state, runs each change inside Transaction, compares the kinds of the
// records it left, then steps through the document's Undo and Redo and reads the cells again. The
// tests share one 30 x 20 leaf at (100, 50), whose local pin is relative to half its width and
// height and so stays central at any size. The constructor evaluates the local pin before it
// refreshes the cache taken from it. Starting values and text are set outside Transaction, so the
// kinds list the change alone.
class ResizeUndo : public ShapeUndoFixture {
protected:
    ResizeUndo()
    {
        m_pShape = AddLeaf();
        CTransformCells& xf = *m_pShape->GetTransformCells();
        xf.LocPinX.SetRelative(&xf.Width, 0.5);
        xf.LocPinY.SetRelative(&xf.Height, 0.5);
        m_pShape->EvalLocPin();
        m_pShape->UpdateLocPinCache();
    }
    CTransformCells& Cells() { return *m_pShape->GetTransformCells(); }
    void ExpectFrame(double dPinX, double dPinY, double dWidth, double dHeight)
    {
        EXPECT_DOUBLE_EQ(Cells().PinX.GetValue(), dPinX);
        EXPECT_DOUBLE_EQ(Cells().PinY.GetValue(), dPinY);
        EXPECT_DOUBLE_EQ(Cells().Width.GetValue(), dWidth);
        EXPECT_DOUBLE_EQ(Cells().Height.GetValue(), dHeight);
    }

    CShape* m_pShape = nullptr;
};

TEST_F(ResizeUndo, UndoPutsBackTheFrameAndTheWidthFormula)
{
    // 30 x 20 at (100, 50); Width follows Height until the resize.
    Cells().Width.SetFormulaText("Height*1.5");
    // The formula gives 20 * 1.5 = 30, the width the leaf already has, so the starting frame is
    // the same with or without it.
    ASSERT_NE(Cells().Width.CompileFormula(m_pShape), 0);
    Cells().Width.Recalculate();
    ASSERT_TRUE(Transaction([&] { m_pShape->ResizeBy(10.0, 4.0, 1, 1); }));
    // The frame is recorded after the formula it replaced.
    EXPECT_EQ(Kinds(), "106 13");
    // The sides at local 0 stay put, so the pin moves by half the growth: 100 + 10 / 2 = 105 and
    // 50 + 4 / 2 = 52.
    ExpectFrame(105.0, 52.0, 40.0, 24.0);
    EXPECT_TRUE(Cells().Width.IsPlainValue());

    ASSERT_TRUE(m_Document.OnEditUndo());
    ExpectFrame(100.0, 50.0, 30.0, 20.0);
    EXPECT_EQ(Cells().Width.GetFormulaText(), "Height*1.5");
    // The cache holds the local pin negated, -0.5 * 30 and -0.5 * 20, so Undo has to refresh it
    // along with the size.
    EXPECT_DOUBLE_EQ(m_pShape->GetLocPinCache().x, -15.0);
    EXPECT_DOUBLE_EQ(m_pShape->GetLocPinCache().y, -10.0);

    ASSERT_TRUE(m_Document.OnEditRedo());
    ExpectFrame(105.0, 52.0, 40.0, 24.0);
    EXPECT_TRUE(Cells().Width.IsPlainValue());

    ASSERT_TRUE(m_Document.OnEditUndo());
    ExpectFrame(100.0, 50.0, 30.0, 20.0);
    EXPECT_EQ(Cells().Width.GetFormulaText(), "Height*1.5");
}

TEST_F(ResizeUndo, UndoOfAResizeThatHeldTheFarSideOfATurnedShape)
{
    Cells().Angle.SetValue(0.5);
    Cells().FlipY.SetValue(1);
    // With -1 on both axes the corner at full width and height is the one held. Its page position
    // is taken before the resize, and the corner's local coordinates grow with the size, from (30,
    // 20) to (36, 28).
    const CDPoint held = m_pShape->LocalToPage(CDPoint(30.0, 20.0));
    ASSERT_TRUE(Transaction([&] { m_pShape->ResizeBy(6.0, 8.0, -1, -1); }));
    // No 106 comes first here, because Width and Height hold plain values and the resize replaces
    // no formula.
    EXPECT_EQ(Kinds(), "13");
    const CDPoint after = m_pShape->LocalToPage(CDPoint(36.0, 28.0));
    EXPECT_NEAR(after.x, held.x, 1e-9);
    EXPECT_NEAR(after.y, held.y, 1e-9);
    ASSERT_TRUE(m_Document.OnEditUndo());
    ExpectFrame(100.0, 50.0, 30.0, 20.0);
    const CDPoint back = m_pShape->LocalToPage(CDPoint(30.0, 20.0));
    EXPECT_NEAR(back.x, held.x, 1e-9);
    EXPECT_NEAR(back.y, held.y, 1e-9);
}

TEST_F(ResizeUndo, UndoOfACharacterFormatOnThePathShapesText)
{
    CTextBlock& text = *m_pShape->GetTextBlock(0);
    text.SetText("Hello world", nullptr);
    ASSERT_TRUE(Transaction([&] { m_pShape->ApplyTextFormat(1, CHAR_STYLE_BOLD, 0, 5); }));
    // The run split off at 5, then the old style of the run 0..5.
    EXPECT_EQ(Kinds(), "86 81");
    ASSERT_EQ(text.GetCharRunCount(), 2);
    EXPECT_EQ(text.GetCharacterRun(0)->CharStyle.GetValue(), CHAR_STYLE_BOLD);
    EXPECT_EQ(text.GetCharacterRun(1)->CharStyle.GetValue(), 0);

    ASSERT_TRUE(m_Document.OnEditUndo());
    // The loop takes whatever run count it finds, so the test holds whether or not Undo joins the
    // split runs again. The check after Redo uses the last run for the same reason.
    for (int i = 0; i < text.GetCharRunCount(); ++i)
        EXPECT_EQ(text.GetCharacterRun(i)->CharStyle.GetValue(), 0) << i;
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(text.GetCharacterRun(0)->CharStyle.GetValue(), CHAR_STYLE_BOLD);
    EXPECT_EQ(text.GetCharacterRun(text.GetCharRunCount() - 1)->CharStyle.GetValue(), 0);
}

TEST_F(ResizeUndo, UndoOfParagraphAndBlockFormats)
{
    CTextBlock& text = *m_pShape->GetTextBlock(0);
    text.SetText("Hello world", nullptr);
    ASSERT_TRUE(Transaction([&] {
        m_pShape->ApplyParagraphFormat(UNDO_KIND_PARA_HALIGN, 2.0, 0, -1);
        // The kind also selects the cell to format: one past the vertical alignment is the top
        // margin. Both formats share a transaction, so a single Undo must take back the two of
        // them.
        m_pShape->ApplyTextBlockFormat(UNDO_KIND_BLOCK_VALIGN + 1, 7.5);
    }));
    EXPECT_EQ(Kinds(), "92 100");
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(text.GetParagraphRun(0)->HAlign.GetValue(), 0);
    EXPECT_EQ(text.GetTopMarginCell()->GetValue(), 0.0);
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(text.GetParagraphRun(0)->HAlign.GetValue(), 2);
    EXPECT_EQ(text.GetTopMarginCell()->GetValue(), 7.5);
}

}  // namespace
