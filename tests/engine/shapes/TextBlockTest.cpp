// Text blocks: their named cells, the character and paragraph runs and
// their cells, setting the text, and the box that follows its shape.
#include "engine/shapes/TextBlock.h"

#include <gtest/gtest.h>

#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Checks a text block through its public cells, getters and SetText, with no drawing beyond one
// Draw call on an empty block. Blocks stand alone on the stack where the owner does not matter,
// and come from a page fixture where a shape or ready-made runs are needed. Character and
// paragraph runs each record only where they end, so the tests that replace text check the run
// ends along with the text. Cells are compared by address where identity matters and by value
// elsewhere.
TEST(TextBlock, NewBlockHasOneRunOfEachKind)
{
    CTextBlock block;
    EXPECT_EQ(block.GetOwner(), nullptr);
    ASSERT_EQ(block.GetCharRunCount(), 1);
    ASSERT_EQ(block.GetParaRunCount(), 1);
    const CCharacterRun* pChar = block.GetCharacterRun(0);
    EXPECT_EQ(pChar->m_nEnd, 0);
    EXPECT_EQ(pChar->Font.GetValue(), 0);
    EXPECT_EQ(pChar->Size.GetValue(), 10);
    EXPECT_EQ(pChar->CharStyle.GetValue(), 0);
    EXPECT_EQ(block.GetParagraphRun(0)->HAlign.GetValue(), 0);
    EXPECT_EQ(block.GetParagraphRun(0)->m_nEnd, 0);
    EXPECT_EQ(block.GetFlags(), 0u);
    EXPECT_EQ(block.Draw(), 0);

    // Zero means the text was taken. A null format leaves the run's formatting out of it, but both
    // runs still stretch from end 0 to end 3, the length of "abc".
    EXPECT_EQ(block.SetText("abc", nullptr), 0);
    EXPECT_EQ(block.GetText(), CString("abc"));
    EXPECT_EQ(block.GetCharacterRun(0)->m_nEnd, 3);
    EXPECT_EQ(block.GetParagraphRun(0)->m_nEnd, 3);
}

TEST(TextBlock, NamedCellsAreTheBlocksOwn)
{
    CTextBlock block;
    // Comparing addresses catches a getter that returns a neighbouring cell, which equal default
    // values would hide.
    EXPECT_EQ(block.GetTextCell(), &block.TheText);
    EXPECT_EQ(block.GetTextWidthCell(), &block.TextWidth);
    EXPECT_EQ(block.GetTextHeightCell(), &block.TextHeight);
    EXPECT_EQ(block.GetTextAngleCell(), &block.TextAngle);
    EXPECT_EQ(block.GetTextOriginXCell(), &block.TextOriginX);
    EXPECT_EQ(block.GetTextOriginYCell(), &block.TextOriginY);
    EXPECT_EQ(block.GetTextPinXCell(), &block.TextPinX);
    EXPECT_EQ(block.GetTextPinYCell(), &block.TextPinY);
    // Alignment, margins and background live in the block's format object, so these getters must
    // reach through it.
    CTextBlockFormat* pFormat = block.GetFormat();
    EXPECT_EQ(block.GetVerticalAlignCell(), &pFormat->VerticalAlign);
    EXPECT_EQ(block.GetTopMarginCell(), &pFormat->TopMargin);
    EXPECT_EQ(block.GetBottomMarginCell(), &pFormat->BottomMargin);
    EXPECT_EQ(block.GetLeftMarginCell(), &pFormat->LeftMargin);
    EXPECT_EQ(block.GetRightMarginCell(), &pFormat->RightMargin);
    EXPECT_EQ(block.GetTextBkgndCell(), &pFormat->TextBkgnd);
}

TEST(TextBlock, RunCellsByRunAndCode)
{
    CShapePage page;
    CTextBlock* pBlock = page.m_pText->m_pText.get();
    // The run getters fall back to run 0 for a bad index, so with fewer than two runs pChar and
    // pPara would silently point at the wrong run.
    ASSERT_EQ(pBlock->GetCharRunCount(), 2);
    ASSERT_EQ(pBlock->GetParaRunCount(), 2);
    CCharacterRun* pChar = pBlock->GetCharacterRun(1);
    CParagraphRun* pPara = pBlock->GetParagraphRun(1);
    struct Row {
        const char* id;
        bool bChar;
        int nRun;
        int nWhich;
        CCell* pWant;
    };
    // With two runs, the valid indexes are 0 and 1. Index 2, index -1 and an unknown cell code
    // must each give null, because the cell getters do not fall back to run 0.
    const Row rows[] = {
        {"font", true, 1, CHAR_CELL_FONT, &pChar->Font},
        {"size", true, 1, CHAR_CELL_SIZE, &pChar->Size},
        {"color", true, 1, CHAR_CELL_COLOR, &pChar->Color},
        {"style", true, 1, CHAR_CELL_STYLE, &pChar->CharStyle},
        {"char-run-0", true, 0, CHAR_CELL_SIZE, &pBlock->GetCharacterRun(0)->Size},
        {"char-run-past", true, 2, CHAR_CELL_SIZE, nullptr},
        {"char-run-negative", true, -1, CHAR_CELL_SIZE, nullptr},
        {"char-bad-code", true, 0, 4, nullptr},
        {"firstind", false, 1, PARA_CELL_FIRSTIND, &pPara->FirstInd},
        {"leftind", false, 1, PARA_CELL_LEFTIND, &pPara->LeftInd},
        {"rightind", false, 1, PARA_CELL_RIGHTIND, &pPara->RightInd},
        {"halign", false, 1, PARA_CELL_HALIGN, &pPara->HAlign},
        {"para-run-past", false, 2, PARA_CELL_HALIGN, nullptr},
        {"para-bad-code", false, 0, -1, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CCell* pCell = row.bChar ? pBlock->GetCharRunCell(row.nRun, row.nWhich)
                                 : pBlock->GetParaRunCell(row.nRun, row.nWhich);
        EXPECT_EQ(pCell, row.pWant);
    }
    EXPECT_EQ(pChar->Size.GetValue(), 14);
    // The first character run ends at 5 and the first paragraph run at 6: the two kinds divide the
    // text independently.
    EXPECT_EQ(pBlock->GetCharacterRun(0)->m_nEnd, 5);
    EXPECT_EQ(pBlock->GetParagraphRun(0)->m_nEnd, 6);
    EXPECT_EQ(pBlock->GetOwner(), page.m_pText);
}

TEST(TextBlock, RunGettersFallBackToRunZero)
{
    CTextBlock block;
    block.InsertCharacterRun(std::make_unique<CCharacterRun>(), 1, 0);
    // A non-null result does not prove that the index was valid: -1 and 2 both give run 0 here.
    EXPECT_EQ(block.GetCharacterRun(-1), block.GetCharacterRun(0));
    EXPECT_EQ(block.GetCharacterRun(2), block.GetCharacterRun(0));
    EXPECT_NE(block.GetCharacterRun(1), block.GetCharacterRun(0));
    EXPECT_EQ(block.GetParagraphRun(5), block.GetParagraphRun(0));
    // The setter has no fallback and reports 1 for success, the reverse of SetText, where 0 is
    // success.
    EXPECT_EQ(block.SetCharacterRunEnd(2, 4), 0);
    EXPECT_EQ(block.SetCharacterRunEnd(1, 4), 1);
    EXPECT_EQ(block.GetCharacterRun(1)->m_nEnd, 4);
    // Without a run 0 there is nothing to fall back to, so callers can get null.
    block.RemoveAllCharacterRuns();
    block.RemoveAllParagraphRuns();
    EXPECT_EQ(block.GetCharacterRun(0), nullptr);
    EXPECT_EQ(block.GetParagraphRun(0), nullptr);
    EXPECT_EQ(block.GetCharRunCell(0, CHAR_CELL_SIZE), nullptr);
    // Setting text on a block without runs only stores the text.
    EXPECT_EQ(block.SetText("xy", nullptr), 0);
    EXPECT_EQ(block.GetText(), CString("xy"));
}

TEST(TextBlock, SetTextCopiesTheFormatAndLeavesFurtherRuns)
{
    CTextBlock block;
    block.SetText("Hello world", nullptr);
    block.InsertCharacterRun(std::make_unique<CCharacterRun>(), 1, 5);
    // Eleven is the length of "Hello world", so shortening the text to "Hi" must pull this end
    // back to 2.
    block.GetCharacterRun(1)->m_nEnd = 11;
    CCharacterRun format;
    format.Size.SetValue(24);
    format.CharStyle.SetValue(CHAR_STYLE_BOLD);
    // A value other than the default, so that the 0 expected below proves this cell is left out of
    // the copy.
    format.CharReserved.SetValue(9);
    EXPECT_EQ(block.SetText("Hi", &format), 0);
    EXPECT_EQ(block.GetCharacterRun(0)->Size.GetValue(), 24);
    EXPECT_EQ(block.GetCharacterRun(0)->CharStyle.GetValue(), CHAR_STYLE_BOLD);
    EXPECT_EQ(block.GetCharacterRun(0)->CharReserved.GetValue(), 0);
    EXPECT_EQ(block.GetCharacterRun(0)->m_nEnd, 2);
    // The further run stays, covering nothing: no run ends past the text.
    ASSERT_EQ(block.GetCharRunCount(), 2);
    EXPECT_EQ(block.GetCharacterRun(1)->m_nEnd, 2);
}

TEST(TextBlock, LockedTextKeepsItsFormulaAndText)
{
    CTextBlock block;
    block.SetText("old", nullptr);
    block.TheText.SetFormulaText("=\"x\"");
    block.TheText.SetLocked();
    // The lock makes SetText return nonzero before it changes either the formula or the stored
    // text.
    EXPECT_NE(block.SetText("new", nullptr), 0);
    EXPECT_EQ(block.GetText(), CString("old"));
    EXPECT_TRUE(block.TheText.IsFormula());
    // An unlocked formula is dropped for the text.
    block.TheText.SetLocked(FALSE);
    EXPECT_EQ(block.SetText("new", nullptr), 0);
    EXPECT_TRUE(block.TheText.IsPlainValue());
    EXPECT_EQ(block.GetText(), CString("new"));
}

TEST(TextBlock, FollowingBlockIsRelativeToItsShape)
{
    CShapePage page;
    CTextBlock following(page.m_pGeometry, TRUE);
    EXPECT_TRUE(following.TextOriginX.IsRelative());
    EXPECT_TRUE(following.TextHeight.IsRelative());
    EXPECT_TRUE(following.TextPinY.IsRelative());
    // Masked, so other flag bits may be set as well.
    EXPECT_EQ(following.GetFlags() & 0x1000u, 0x1000u);
    // Relative cells take their value on recalculation. The width goes first because the pin is
    // half of it: 100 gives 50.
    following.TextWidth.Recalculate();
    following.TextPinX.Recalculate();
    following.TextOriginY.Recalculate();
    EXPECT_EQ(following.TextWidth.GetValue(), 100.0);
    EXPECT_EQ(following.TextPinX.GetValue(), 50.0);
    EXPECT_EQ(following.TextOriginY.GetValue(), 25.0);

    // Without a view context, or without the flag, the cells stay plain.
    CTestShape loose;
    CTextBlock plain(&loose, TRUE);
    EXPECT_TRUE(plain.TextWidth.IsPlainValue());
    // Same shape as the first block, so only the flag can make the difference.
    CTextBlock unflagged(page.m_pGeometry, FALSE);
    EXPECT_TRUE(unflagged.TextWidth.IsPlainValue());
    EXPECT_EQ(unflagged.GetFlags(), 0u);
}

TEST(TextBlock, RunCopyAndEquality)
{
    CCharacterRun a;
    a.m_nEnd = 4;
    a.Font.SetValue(2);
    a.Color.SetValue(5);
    a.CharAttr.SetValue(1);
    a.CharReserved.SetValue(7);
    CCharacterRun b;
    // Unequal beforehand, so the equality below must come from Copy.
    EXPECT_FALSE(b.IsEqual(a));
    b.Copy(a);
    EXPECT_TRUE(b.IsEqual(a));
    // Copy skips the reserved cell, and IsEqual ignores it: 7 and 0 still compare equal.
    EXPECT_EQ(b.CharReserved.GetValue(), 0);
    b.CharAttr.SetValue(2);
    EXPECT_FALSE(b.IsEqual(a));

    CParagraphRun p;
    p.m_nEnd = 3;
    p.LeftInd.SetValue(1.5);
    // Alignment 2 is right; the copy must carry it for IsRightAligned to hold on q.
    p.HAlign.SetValue(2);
    CParagraphRun q;
    q.Copy(p);
    EXPECT_TRUE(q.IsEqual(p));
    EXPECT_TRUE(q.IsRightAligned());
    EXPECT_FALSE(q.IsCentered());
    q.SpacingAfter.SetValue(0.25);
    EXPECT_FALSE(q.IsEqual(p));
}

}  // namespace
