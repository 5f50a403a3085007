// Character, paragraph and block formats set over a range of a text block
// (the runs split at the range's ends, locked cells kept, the undo records
// and pending bits), the shape's forwarders and font-size steps, a group
// handing them to its members from the last, and where the text box lies on
// the page. The text shape of the page holds "Hello world" with character
// runs ending at 5 and 11 (sizes 10 and 14) and paragraph runs ending at 6
// and 11.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/EngineMath.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/support/shapes/ShapeFixture.h"
#include "tests/support/shapes/TextRunsFixture.h"

namespace {

constexpr double kTol = 1e-7;

// A drawing that records as if a transaction were open, keeping the kinds,
// values and payloads it was handed.
class CTextDrawing : public CTestDrawing {
public:
    // Reports an open transaction on every call, so whether a change is recorded depends on the
    // record flag passed to the formatter and on whether anything really changed.
    BOOL IsUndoTransactionOpen() const override { return TRUE; }
    void AddUndoRecord(int nKind, CCellOwner*, int nValue, std::unique_ptr<CUndoPayload> pPayload) override
    {
        m_Kinds.push_back(nKind);
        m_Values.push_back(nValue);
        m_Payloads.push_back(std::move(pPayload));
    }
    // The three lists grow together, so one index describes one record in all of them. Tests that
    // clear only m_Kinds afterwards can still ask whether anything new was recorded, but the
    // indexes no longer match those of the other two lists.
    std::vector<int> m_Kinds;
    std::vector<int> m_Values;
    std::vector<std::unique_ptr<CUndoPayload>> m_Payloads;
};

// Puts a formula that is expected to lock the cell into it: compiled against its owner, calculated
// once so that the cell holds the result, then checked to be locked. The ASSERT macros leave only
// this helper when they fail; the calling test is marked as failed but runs on.
void Guard(CCell& cell, const char* pszFormula, CPaint* pOwner)
{
    cell.SetFormulaText(pszFormula);
    ASSERT_NE(cell.CompileFormula(pOwner), 0);
    cell.Recalculate();
    ASSERT_TRUE(cell.IsLocked());
}

// Each run's value of one attribute.
std::vector<int> CharValues(const CTextBlock& block, const std::function<int(const CCharacterRun&)>& read)
{
    std::vector<int> values;
    for (int i = 0; i < block.GetCharRunCount(); ++i)
        values.push_back(read(*block.GetCharacterRun(i)));
    return values;
}

// This reader and the three after it are plain functions, so they fit both the function pointer in
// the case table and the std::function that CharValues takes.
int SizeOf(const CCharacterRun& run)
{
    return run.Size.GetValue();
}
int StyleOf(const CCharacterRun& run)
{
    return run.CharStyle.GetValue();
}
int ColorOf(const CCharacterRun& run)
{
    return run.Color.GetValue();
}
int FontOf(const CCharacterRun& run)
{
    return run.Font.GetValue();
}

// Each test gets its own fixture object and so a fresh page; runs split or cells locked in one
// test do not reach the next.
class TextFormat : public ::testing::Test {
protected:
    CTextBlock& Text() { return *m_Page.m_pText->GetTextBlock(0); }

    CShapePage m_Page;
};

// The block starts with runs 0..5 and 5..11. Bold over 2..4 cuts the first into 0..2, 2..4 and
// 4..5, giving ends 2, 4, 5, 11. Size 12 over 3..8 cuts both runs; the pieces 3..5 and 5..8 then
// have the same size but stay separate, since equal neighbours are not merged. A range whose ends
// already lie on run ends, such as 5..11, splits nothing.
TEST_F(TextFormat, CharacterFormatCoversExactlyTheRange)
{
    struct Case {
        const char* id;
        int32_t nValue;
        uint32_t nMask;
        // A last position of -1 stands for the end of the text. Positions are half-open: 11 as
        // nFirst is already past the last character, so that case touches nothing.
        int32_t nFirst, nLast;
        int (*read)(const CCharacterRun&);
        // The expected answer is 0 when the mask names no known attribute or the range covers no
        // character; in those cases the runs must not be split either, which the unchanged ends 5
        // and 11 check.
        int nResult;
        std::vector<int> ends;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"bold-inside-a-run", 1, CHAR_STYLE_BOLD, 2, 4, StyleOf, 1, {2, 4, 5, 11}, {0, 1, 0, 0}},
        {"size-across-runs", 12, TEXT_MASK_SIZE, 3, 8, SizeOf, 1, {3, 5, 8, 11}, {10, 12, 12, 14}},
        {"colour-to-the-end", 7, TEXT_MASK_COLOR, 6, -1, ColorOf, 1, {5, 6, 11}, {0, 0, 7}},
        {"a-whole-run", 20, TEXT_MASK_SIZE, 5, 11, SizeOf, 1, {5, 11}, {10, 20}},
        {"face", 3, TEXT_MASK_FACE, 0, 5, FontOf, 1, {5, 11}, {3, 0}},
        {"whole-style", 6, TEXT_MASK_STYLE, 0, -1, StyleOf, 1, {5, 11}, {6, 6}},
        // The effect word names italic too, the mask only bold.
        {"only-the-named-effect",
         CHAR_STYLE_BOLD | CHAR_STYLE_ITALIC,
         CHAR_STYLE_BOLD,
         0,
         11,
         StyleOf,
         1,
         {5, 11},
         {1, 1}},
        {"face-before-size", 4, TEXT_MASK_FACE | TEXT_MASK_SIZE, 0, 5, FontOf, 1, {5, 11}, {4, 0}},
        {"no-attribute", 9, 0x100, 0, 11, SizeOf, 0, {5, 11}, {10, 14}},
        {"empty-range", 12, TEXT_MASK_SIZE, 4, 4, SizeOf, 0, {5, 11}, {10, 14}},
        {"past-the-text", 12, TEXT_MASK_SIZE, 11, 12, SizeOf, 0, {5, 11}, {10, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Every case needs its own page, because the splits made by one call stay in the block and
        // would change the expected ends of the next.
        CShapePage page;
        CTextBlock& text = *page.m_pText->GetTextBlock(0);
        CTextChange change;
        change.m_nValue = c.nValue;
        change.m_nMask = c.nMask;
        change.m_nFirst = c.nFirst;
        change.m_nLast = c.nLast;
        EXPECT_EQ(text.SetCharacterFormat(change, 0, 1), c.nResult);
        EXPECT_EQ(CharEnds(text), c.ends);
        EXPECT_EQ(CharValues(text, c.read), c.values);
    }
}

TEST_F(TextFormat, EffectsKeepTheOtherStyleBits)
{
    Text().GetCharacterRun(1)->CharStyle.SetValue(CHAR_STYLE_ITALIC | CHAR_STYLE_BOLD);
    CTextChange change;
    // Value 0 with the bold mask clears bold only. The last position keeps its default, which
    // reaches the end of the text, so the second run goes from italic and bold to italic, and the
    // first, already without style, stays 0.
    change.m_nValue = 0;
    change.m_nMask = CHAR_STYLE_BOLD;
    change.m_nFirst = 0;
    EXPECT_EQ(Text().SetCharacterFormat(change, 0, 0), 1);
    EXPECT_EQ(CharValues(Text(), StyleOf), (std::vector<int>{0, CHAR_STYLE_ITALIC}));
}

TEST_F(TextFormat, ALockedCellKeepsItsValue)
{
    // The lock belongs to one cell and does not stop the whole change: the first run takes 18, the
    // second keeps the 12 of its formula, and the call still answers 1.
    Guard(Text().GetCharacterRun(1)->Size, "=12", m_Page.m_pText);
    CTextChange change;
    change.m_nValue = 18;
    change.m_nMask = TEXT_MASK_SIZE;
    EXPECT_EQ(Text().SetCharacterFormat(change, 0, 1), 1);
    EXPECT_EQ(CharValues(Text(), SizeOf), (std::vector<int>{18, 12}));
}

TEST_F(TextFormat, AFormulaCellBecomesTheValue)
{
    CCell& size = Text().GetCharacterRun(0)->Size;
    // Unlike the formulas given to Guard, this one has no leading equals sign and does not lock
    // the cell, so a format may replace it: afterwards the cell holds the plain number 16 and the
    // formula is gone.
    size.SetFormulaText("Width/10");
    ASSERT_NE(size.CompileFormula(m_Page.m_pText), 0);
    size.Recalculate();
    CTextChange change;
    change.m_nValue = 16;
    change.m_nMask = TEXT_MASK_SIZE;
    change.m_nLast = 5;
    Text().SetCharacterFormat(change, 0, 1);
    EXPECT_TRUE(size.IsPlainValue());
    EXPECT_EQ(size.GetNumber(), 16.0);
    // The changed run is laid out again and the owner's bounds follow.
    EXPECT_EQ(Text().GetFlags() & (CTextBlock::kTextLayout | CTextBlock::kTextBounds),
              CTextBlock::kTextLayout | CTextBlock::kTextBounds);
}

TEST_F(TextFormat, CharacterChangesAreRecordedWithTheRunsSplitOff)
{
    CTextDrawing drawing;
    m_Page.m_Context.SetDocument(&drawing);
    CTextChange change;
    change.m_nValue = 1;
    change.m_nMask = CHAR_STYLE_BOLD;
    change.m_nFirst = 2;
    change.m_nLast = 4;
    // The second argument is the record flag. It is 1 here, so both the splits and the format
    // change reach the drawing.
    Text().SetCharacterFormat(change, 1, 0);
    // Split at 2 (the new run at index 1), then at 4 (index 2), then the
    // style of the run 2..4.
    EXPECT_EQ(
        drawing.m_Kinds,
        (std::vector<int>{UNDO_KIND_CHAR_RUN_INSERTED, UNDO_KIND_CHAR_RUN_INSERTED, UNDO_KIND_CHAR_FORMAT}));
    // For an inserted run the recorded value is the index of the new run. The split at 2 comes
    // first, so the run starting at 4 is already counted behind it and gets index 2.
    EXPECT_EQ(drawing.m_Values[0], 1);
    EXPECT_EQ(drawing.m_Values[1], 2);
    // The payload keeps what was there before the change: the old value 0 for the masked bit, with
    // the range of the split-off run. The cast gives null if the record carries another payload
    // type, which the assertion catches before it is read.
    const auto* pOld = dynamic_cast<const CUndoCharFormatData*>(drawing.m_Payloads[2].get());
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->m_nValue, 0);
    EXPECT_EQ(pOld->m_nMask, static_cast<uint32_t>(CHAR_STYLE_BOLD));
    EXPECT_EQ(pOld->m_nFirst, 2);
    EXPECT_EQ(pOld->m_nLast, 4);

    // The same value again changes nothing that needs a record; without the
    // record flag nothing is recorded at all.
    drawing.m_Kinds.clear();
    // The runs already end at 2 and 4 from the first call, so no split is needed, and bold is
    // already set; neither kind of record is due.
    Text().SetCharacterFormat(change, 1, 0);
    EXPECT_TRUE(drawing.m_Kinds.empty());
    change.m_nValue = 0;
    // This call does change something, bold going back to 0 in the run 2..4, so an empty list here
    // shows the effect of the record flag alone. The four runs remain although they are all alike
    // again.
    Text().SetCharacterFormat(change, 0, 0);
    EXPECT_TRUE(drawing.m_Kinds.empty());
    EXPECT_EQ(CharValues(Text(), StyleOf), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(TextFormat, AnEmptyTextTakesTheFormatInItsFirstRun)
{
    CTextBlock& text = *m_Page.m_pText->GetTextBlock(0);
    text.SetText("", nullptr);
    // SetText leaves the second run in place, so its end is brought to 0 by hand and both runs are
    // empty. The format then goes to the first run only: 24, with 14 kept in the second. On a text
    // with characters an empty range changes nothing and answers 0.
    text.SetCharacterRunEnd(1, 0);
    CTextChange change;
    change.m_nValue = 24;
    change.m_nMask = TEXT_MASK_SIZE;
    EXPECT_EQ(text.SetCharacterFormat(change, 0, 0), 1);
    EXPECT_EQ(CharValues(text, SizeOf), (std::vector<int>{24, 14}));
}

// The function answers the first touched run and hands the last back through nTo, or answers -1
// for none. With runs 0..6 and 6..11, the range 0..6 stops short of the second run, while a caret
// at 6 belongs to the run that starts there. A caret at 11 still belongs to the last run, but 12
// lies outside the text.
TEST_F(TextFormat, ParagraphRunsARangeTouches)
{
    struct Case {
        const char* id;
        int nFirst, nLast;
        int nFrom, nTo;
    };
    const Case cases[] = {
        {"inside-the-first", 0, 3, 0, 0},   {"into-the-second", 2, 8, 0, 1},
        {"up-to-a-run-end", 0, 6, 0, 0},    {"caret-at-a-run-start", 6, 6, 1, 1},
        {"caret-at-the-end", 11, 11, 1, 1}, {"whole-text", 0, 11, 0, 1},
        {"past-the-end", 12, 12, -1, -1},   {"reversed", 5, 3, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int nTo = -1;
        EXPECT_EQ(Text().FindParagraphRuns(c.nFirst, c.nLast, nTo), c.nFrom);
        // When no run is found only the -1 answer is checked; callers should not count on nTo
        // then.
        if (c.nFrom != -1) {
            EXPECT_EQ(nTo, c.nTo);
        }
    }
}

TEST_F(TextFormat, ParagraphFormatSetsTheTouchedRunsAndRecordsEach)
{
    CTextDrawing drawing;
    m_Page.m_Context.SetDocument(&drawing);
    CParaChange change;
    change.m_dValue = 2.0;
    change.m_nFirst = 2;
    change.m_nLast = 8;
    // Paragraph formats do not split runs: the range 2..8 touches both, so both change as a whole.
    // The code that picks the cell is also the kind written to the undo record.
    EXPECT_EQ(Text().SetParagraphFormat(UNDO_KIND_PARA_HALIGN, change, 1, 1), 1);
    EXPECT_EQ(Text().GetParagraphRun(0)->HAlign.GetValue(), 2);
    EXPECT_EQ(Text().GetParagraphRun(1)->HAlign.GetValue(), 2);
    ASSERT_EQ(drawing.m_Kinds, (std::vector<int>{UNDO_KIND_PARA_HALIGN, UNDO_KIND_PARA_HALIGN}));
    const auto* pFirst = dynamic_cast<const CUndoParaFormatData*>(drawing.m_Payloads[0].get());
    const auto* pSecond = dynamic_cast<const CUndoParaFormatData*>(drawing.m_Payloads[1].get());
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    EXPECT_EQ(pFirst->m_dValue, 0.0);
    // Each record starts at the later of the range's start and its run's start, but ends at the
    // run's end. For 2..8 that gives 2..6 and 6..11, the second going beyond the range's 8 because
    // the whole paragraph changed.
    EXPECT_EQ(pFirst->m_nFirst, 2);
    EXPECT_EQ(pFirst->m_nLast, 6);
    EXPECT_EQ(pSecond->m_nFirst, 6);
    EXPECT_EQ(pSecond->m_nLast, 11);

    struct Case {
        const char* id;
        int nCode;
        double dValue;
        int nFirst, nLast;
        // Three answers are told apart: 1 when cells were set, -1 when the range touches no
        // paragraph run, and 0 when the code is not that of a paragraph cell.
        int nResult;
        double dRun0, dRun1;  // LeftInd after
    };
    // The offset from the alignment code selects the cell: 2 is LeftInd here, and 1 is FirstInd
    // where the shape's forwarder is tested.
    const Case cases[] = {
        {"first-paragraph", UNDO_KIND_PARA_HALIGN + 2, 50.0, 0, 3, 1, 50.0, 0.0},
        {"to-the-end", UNDO_KIND_PARA_HALIGN + 2, 30.0, 7, -1, 1, 0.0, 30.0},
        {"past-the-end", UNDO_KIND_PARA_HALIGN + 2, 30.0, 12, 12, -1, 0.0, 0.0},
        {"not-a-paragraph-cell", UNDO_KIND_TEXT, 30.0, 0, 11, 0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShapePage page;
        CTextBlock& text = *page.m_pText->GetTextBlock(0);
        CParaChange para;
        para.m_dValue = c.dValue;
        para.m_nFirst = c.nFirst;
        para.m_nLast = c.nLast;
        EXPECT_EQ(text.SetParagraphFormat(c.nCode, para, 0, 1), c.nResult);
        EXPECT_EQ(text.GetParagraphRun(0)->LeftInd.GetValue(), c.dRun0);
        EXPECT_EQ(text.GetParagraphRun(1)->LeftInd.GetValue(), c.dRun1);
    }
}

TEST_F(TextFormat, BlockFormatSetsOneCell)
{
    CTextDrawing drawing;
    m_Page.m_Context.SetDocument(&drawing);
    CBlockChange change;
    change.m_dValue = 5.0;
    // The offset from the vertical alignment code picks the cell, 1 being the top margin and 3 the
    // left one. There is no record flag on this call; the change is recorded with the old value,
    // 0, as its payload.
    EXPECT_EQ(Text().SetBlockFormat(UNDO_KIND_BLOCK_VALIGN + 1, change), 1);
    EXPECT_EQ(Text().GetTopMarginCell()->GetValue(), 5.0);
    ASSERT_EQ(drawing.m_Kinds, std::vector<int>{UNDO_KIND_BLOCK_VALIGN + 1});
    const auto* pOld = dynamic_cast<const CUndoValueData*>(drawing.m_Payloads[0].get());
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->m_dValue, 0.0);

    change.m_dValue = 3.0;
    EXPECT_EQ(Text().SetBlockFormat(UNDO_KIND_BLOCK_BACKGROUND, change), 1);
    EXPECT_EQ(Text().GetTextBkgndCell()->GetValue(), 3);

    // A locked cell and a code of another kind change nothing.
    drawing.m_Kinds.clear();
    Guard(*Text().GetLeftMarginCell(), "=2", m_Page.m_pText);
    // A locked cell still answers 1, because the code was a valid one, yet it keeps the 2 from its
    // formula and leaves no record. Only a code outside the block's kinds answers 0.
    EXPECT_EQ(Text().SetBlockFormat(UNDO_KIND_BLOCK_VALIGN + 3, change), 1);
    EXPECT_EQ(Text().GetLeftMarginCell()->GetValue(), 2.0);
    EXPECT_EQ(Text().SetBlockFormat(UNDO_KIND_PARA_HALIGN, change), 0);
    EXPECT_TRUE(drawing.m_Kinds.empty());
}

TEST_F(TextFormat, TheShapeHandsFormatsToItsTextBlock)
{
    CPaint& shape = *m_Page.m_pText;
    // The arguments are value, mask, first and last. Giving the same bit as value and mask sets
    // underline; 0 as the value would clear it.
    EXPECT_EQ(shape.ApplyTextFormat(CHAR_STYLE_UNDERLINE, CHAR_STYLE_UNDERLINE, 0, 5), 1);
    EXPECT_EQ(CharValues(Text(), StyleOf), (std::vector<int>{CHAR_STYLE_UNDERLINE, 0}));
    EXPECT_EQ(shape.ApplyParagraphFormat(UNDO_KIND_PARA_HALIGN + 1, 12.0, 0, -1), 1);
    EXPECT_EQ(Text().GetParagraphRun(1)->FirstInd.GetValue(), 12.0);
    EXPECT_EQ(shape.ApplyTextBlockFormat(UNDO_KIND_BLOCK_VALIGN, 2.0), 1);
    EXPECT_EQ(Text().GetVerticalAlignCell()->GetValue(), 2);

    // A shape without a text block answers 0.
    CPaint& bare = *m_Page.m_pMemberA;
    EXPECT_EQ(bare.ApplyTextFormat(1, CHAR_STYLE_BOLD, 0, -1), 0);
    EXPECT_EQ(bare.ApplyParagraphFormat(UNDO_KIND_PARA_HALIGN, 1.0, 0, -1), 0);
    EXPECT_EQ(bare.ApplyTextBlockFormat(UNDO_KIND_BLOCK_VALIGN, 1.0), 0);
    // Stepping returns nothing, so the only check is that a shape without text gets through the
    // call.
    bare.StepFontSize(1);
}

TEST_F(TextFormat, FontSizeStepsToTheNextStandardSize)
{
    struct Case {
        const char* id;
        int nSize0, nSize1;
        bool bLock1;
        // Nonzero steps up, 0 steps down.
        int bLarger;
        int nAfter0, nAfter1;
    };
    // Every run steps from its own size, so 10 and 7 become 11 and 8 rather than one common size.
    // At the ends of the list a size stays as it is: 72 going up, and 6 or the smaller 5 going
    // down.
    const Case cases[] = {
        {"up", 10, 7, false, 1, 11, 8},          {"up-at-the-top", 72, 28, false, 1, 72, 36},
        {"down", 72, 7, false, 0, 48, 6},        {"down-below-the-list", 5, 6, false, 0, 5, 6},
        {"locked-run", 10, 12, true, 1, 11, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShapePage page;
        CTextBlock& text = *page.m_pText->GetTextBlock(0);
        text.GetCharacterRun(0)->Size.SetValue(c.nSize0);
        text.GetCharacterRun(1)->Size.SetValue(c.nSize1);
        if (c.bLock1) {
            // The formula yields the size the run already has, so locking it does not alter the
            // starting value and any later change must come from the step.
            std::string formula = "=" + std::to_string(c.nSize1);
            Guard(text.GetCharacterRun(1)->Size, formula.c_str(), page.m_pText);
        }
        page.m_pText->StepFontSize(c.bLarger);
        EXPECT_EQ(CharValues(text, SizeOf), (std::vector<int>{c.nAfter0, c.nAfter1}));
        // Each run changed as a whole: no run was split.
        EXPECT_EQ(CharEnds(text), (std::vector<int>{5, 11}));
    }
}

// A shape that notes, in a list the test keeps, each text call it gets.
class CNotingShape : public CTestShape {
public:
    // The list is held by reference and shared by all the members, which is what lets their calls
    // be compared in one order. It has to exist for as long as text calls may arrive.
    CNotingShape(int nName, std::vector<std::string>& log)
        : m_nName(nName)
        , m_Log(log)
    {
    }
    int ApplyTextFormat(int, uint32_t, int, int) override { return Note("char"); }
    int ApplyParagraphFormat(int, double, int, int) override { return Note("para"); }
    int ApplyTextBlockFormat(int, double) override { return Note("block"); }
    void StepFontSize(int) override { Note("step"); }

private:
    // Answers 1 for each call, so that a group adding up its members' answers comes to 3 for three
    // members.
    int Note(const char* pszWhat)
    {
        m_Log.push_back(std::string(pszWhat) + " " + std::to_string(m_nName));
        return 1;
    }
    int m_nName;
    std::vector<std::string>& m_Log;
};

TEST_F(TextFormat, AGroupHandsEachChangeToItsMembersFromTheLast)
{
    std::vector<std::string> log;
    auto pGroup = std::make_unique<CGroup>();
    // The unique_ptr is given away here; from then on the group is reached through the returned
    // pointer.
    CGroup* pRaw = static_cast<CGroup*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pGroup)));
    for (int i = 0; i < 3; ++i)
        m_Page.AddShape(pRaw, std::make_unique<CNotingShape>(i, log));
    EXPECT_EQ(pRaw->ApplyTextFormat(1, CHAR_STYLE_BOLD, 0, -1), 3);
    EXPECT_EQ(pRaw->ApplyParagraphFormat(UNDO_KIND_PARA_HALIGN, 1.0, 0, -1), 3);
    EXPECT_EQ(pRaw->ApplyTextBlockFormat(UNDO_KIND_BLOCK_VALIGN, 1.0), 3);
    pRaw->StepFontSize(1);
    // Members are named 0 to 2 in the order they were added, so each group of three entries must
    // run 2, 1, 0.
    const std::vector<std::string> expected = {"char 2",  "char 1",  "char 0",  "para 2", "para 1", "para 0",
                                               "block 2", "block 1", "block 0", "step 2", "step 1", "step 0"};
    EXPECT_EQ(log, expected);
}

TEST_F(TextFormat, AGroupReachesTheTextOfEveryMember)
{
    // The page's group holds two shapes; each gets a text of its own.
    for (CTestShape* pMember : {m_Page.m_pMemberA, m_Page.m_pMemberB})
        pMember->AddTextBlock()->SetText("abc", nullptr);
    m_Page.m_pGroup->StepFontSize(1);
    m_Page.m_pGroup->ApplyTextFormat(7, TEXT_MASK_COLOR, 0, -1);
    for (CTestShape* pMember : {m_Page.m_pMemberA, m_Page.m_pMemberB}) {
        const CCharacterRun& run = *pMember->GetTextBlock(0)->GetCharacterRun(0);
        // The step up from 10 gives 11, so this also relies on the size a new text block's first
        // run starts with.
        EXPECT_EQ(run.Size.GetValue(), 11);
        EXPECT_EQ(run.Color.GetValue(), 7);
    }
}

// A point is taken relative to the text pin (30, 10), turned by the text angle and moved to the
// origin (60, 20), then taken relative to the shape's local pin, turned by the shape's angle and
// moved to (600, 100). The corner (0, 0) becomes (-30, -10), hence page (570, 90). A quarter turn
// makes that (10, -30), hence (610, 70). Both turns give the same point because the text origin
// coincides with the shape's local pin.
TEST_F(TextFormat, TheTextBoxOnThePage)
{
    // The text shape: 120 x 40, pin (600, 100), local pin at its centre.
    CTestShape& shape = *m_Page.m_pText;
    CTextBlock& text = Text();
    text.TextWidth.SetValue(60.0);
    text.TextHeight.SetValue(20.0);
    text.TextPinX.SetValue(30.0);
    text.TextPinY.SetValue(10.0);
    text.TextOriginX.SetValue(60.0);
    text.TextOriginY.SetValue(20.0);
    struct Case {
        const char* id;
        double dTextAngle;
        double dShapeAngle;
        CDPoint inBox;
        CDPoint onPage;
    };
    const Case cases[] = {
        {"corner", 0.0, 0.0, CDPoint(0.0, 0.0), CDPoint(570.0, 90.0)},
        {"far-corner", 0.0, 0.0, CDPoint(60.0, 20.0), CDPoint(630.0, 110.0)},
        {"box-turned", kEngineHalfPi, 0.0, CDPoint(0.0, 0.0), CDPoint(610.0, 70.0)},
        {"shape-turned", 0.0, kEngineHalfPi, CDPoint(0.0, 0.0), CDPoint(610.0, 70.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        text.TextAngle.SetValue(c.dTextAngle);
        shape.GetTransformCells()->Angle.SetValue(c.dShapeAngle);
        const CDPoint p = text.TextToParent(c.inBox);
        EXPECT_NEAR(p.x, c.onPage.x, 1e-6);
        EXPECT_NEAR(p.y, c.onPage.y, 1e-6);
        // The pin lies on its origin whatever the turns.
        const CDPoint pin = text.GetPinInShape();
        EXPECT_NEAR(pin.x, 600.0, 1e-6);
        EXPECT_NEAR(pin.y, 100.0, 1e-6);
    }
    // The last case leaves the shape turned; both angles go back to 0 so that the checks below
    // depend on the box's size and place and on the line and fill.
    shape.GetTransformCells()->Angle.SetValue(0.0);
    text.TextAngle.SetValue(0.0);
    EXPECT_FALSE(text.IsPlainTextBox());
    // A box of the shape's own size on a shape without line and fill.
    text.TextWidth.SetValue(120.0);
    text.TextHeight.SetValue(40.0);
    shape.GetLineFormat()->LinePattern = 0;
    shape.GetFillRecord()->FillPattern = 0;
    EXPECT_TRUE(text.IsPlainTextBox());
    const CDPoint centre = text.GetPinInShape();
    EXPECT_NEAR(centre.x, 600.0, kTol);
    EXPECT_NEAR(centre.y, 100.0, kTol);
    // The shape's centre is at x 60, so an origin just one unit off is enough for the box to stop
    // counting as plain.
    text.TextOriginX.SetValue(61.0);
    EXPECT_FALSE(text.IsPlainTextBox());
}

}  // namespace
