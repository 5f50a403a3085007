// Undo and Redo of a path shape's text edits on the real drawing: replaced
// characters (kind 91) with the run records that keep every run over the
// characters it formatted (84, 85, 88), runs removed and inserted (84 to
// 87), a run's end (88), and a formula text's runs collapsed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/TextBlock.h"
#include "tests/document/ShapeUndoFixture.h"
#include "tests/support/shapes/TextRunsFixture.h"

namespace {

// Checks that text edits can be taken back and done again on one shape's text block. The
// constructor fills the block with "Hello world", its character runs ending at 5, 8 and 11 and its
// paragraph runs at 6 and 11, and the tests below count from those numbers. A test takes a
// snapshot, edits inside Transaction, compares Kinds with the expected records and hands both
// snapshots to ExpectUndoAndRedo. The shape and the history are shared by all steps of a test, so
// looped cases refill the text first.
class TextUndo : public ShapeUndoFixture {
protected:
    TextUndo()
    {
        m_pView = m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context);
        m_pShape = AddLeaf();
        FillHelloWorld(Text());
    }
    CTextBlock& Text() { return *m_pShape->GetTextBlock(0); }
    // Undo gives the state before back, Redo the state after, and a second
    // Undo the state before again.
    void ExpectUndoAndRedo(const TextRunsState& before, const TextRunsState& after)
    {
        // A failing ASSERT returns from this helper only, and the calling test goes on. The helper
        // leaves the text undone, so a caller that wants the edited text afterwards has to redo
        // once more.
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(TextRunsState(Text()), before);
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(TextRunsState(Text()), after);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(TextRunsState(Text()), before);
    }

    CTestMapView* m_pView = nullptr;
    CShape* m_pShape = nullptr;
};

TEST_F(TextUndo, ReplacementsGiveTheOldCharactersAndRunsBack)
{
    struct Case {
        const char* id;
        // The characters from nFirst up to, not including, nLast are replaced; equal values insert
        // without removing anything.
        int nFirst, nLast;
        const char* pszNew;
        const char* pszKinds;
    };
    // The removed runs follow from the ranges. 5 to 8 is exactly the second character run (84) and
    // takes in the paragraph end at 6 (85); with "abcd" put in its place the character run stays
    // and only the 85 is left. 0 to 11 removes two of three character runs and one of two
    // paragraph runs, because one of each remains for the empty text.
    const Case cases[] = {
        {"insert-at-a-boundary", 5, 5, "X", "88 88 88 91"},
        {"insert-inside-a-run", 6, 6, "XY", "88 88 91"},
        {"append", 11, 11, "!", "88 91"},
        {"delete-a-middle-run", 5, 8, "", "85 84 88 88 91"},
        {"replace-a-middle-run", 5, 8, "abcd", "85 88 88 91"},
        {"delete-the-first-run", 0, 5, "", "84 88 88 91"},
        {"delete-across-runs-and-paragraphs", 3, 9, "", "85 84 88 88 91"},
        {"replace-across-runs", 3, 9, "p", "85 84 88 88 91"},
        {"delete-to-the-end", 8, 11, "", "84 88 91"},
        {"delete-everything", 0, 11, "", "85 84 84 88 91"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Filled outside a transaction, so each case starts from the same runs and the refill adds
        // nothing to the expected kinds.
        FillHelloWorld(Text());
        const TextRunsState before(Text());
        CTextReplace request;
        request.m_strText = c.pszNew;
        request.m_nFirst = c.nFirst;
        request.m_nLast = c.nLast;
        ASSERT_TRUE(Transaction([&] { EXPECT_EQ(Text().ReplaceText(request, 1), 1); }));
        // Kinds lists the records oldest first. The characters' record, 91, is the last one made,
        // so Undo applies it first and the run records then set their ends over the old characters
        // again.
        EXPECT_EQ(Kinds(), c.pszKinds);
        const TextRunsState after(Text());
        ExpectUndoAndRedo(before, after);
    }
}

TEST_F(TextUndo, TheTextRecordKeepsTheOldCharactersAndTheEditorFollows)
{
    CTextReplace request;
    request.m_strText = "ab";
    request.m_nFirst = 6;
    request.m_nLast = 9;
    request.m_pView = m_pView;
    ASSERT_TRUE(Transaction([&] { Text().ReplaceText(request, 1); }));
    const auto* pData = Newest()->GetPayloadAs<CUndoTextRange>();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->m_strText, CString("wor"));
    EXPECT_EQ(pData->m_nFirst, 6);
    // The record's range covers the new characters, not the replaced ones: "ab" fills 6 to 8 where
    // "wor" filled 6 to 9. Undo puts "wor" in place of that range.
    EXPECT_EQ(pData->m_nLast, 8);
    EXPECT_EQ(pData->m_pView, m_pView);
    EXPECT_EQ(Text().GetText(), CString("Hello abld"));

    // Emptied so that the last entry checked below comes from the Undo and not from the edit
    // itself.
    m_pView->m_Log.clear();
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(Text().GetText(), CString("Hello world"));
    ASSERT_FALSE(m_pView->m_Log.empty());
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(m_pView->m_Log.back().rfind("text ", 0), 0u);
    EXPECT_NE(m_pView->m_Log.back().find("wor"), std::string::npos);
    // Without a record flag nothing says how to give the text back.
    ASSERT_TRUE(Transaction([&] { Text().ReplaceText(request, 0); }));
    // The flag holds back the record of the characters only: Transaction still reports that
    // something was recorded.
    EXPECT_EQ(Kinds().find("91"), std::string::npos);
}

TEST_F(TextUndo, ARemovedCharacterRunComesBackItself)
{
    CCharacterRun* pMiddle = Text().GetCharacterRun(1);
    const TextRunsState before(Text());
    ASSERT_TRUE(Transaction([&] { EXPECT_EQ(Text().RemoveCharacterRun(1), 1); }));
    EXPECT_EQ(Kinds(), "84");
    const auto* pData = Newest()->GetPayloadAs<CUndoCharRunData>();
    ASSERT_NE(pData, nullptr);
    // The record owns the run that was taken out, which is how Undo can put back the same object
    // and not a copy.
    EXPECT_EQ(pData->m_pRun.get(), pMiddle);
    EXPECT_EQ(pData->m_nIndex, 1);
    // Without the middle run the first one reaches from 5 to 8, so the record keeps the 5 to
    // shrink it again.
    EXPECT_EQ(pData->m_nPrevious, 5);
    EXPECT_EQ(CharEnds(Text()), (std::vector<int>{8, 11}));
    ExpectUndoAndRedo(before, TextRunsState(Text()));
    EXPECT_EQ(Text().GetCharacterRun(1), pMiddle);
}

TEST_F(TextUndo, InsertedRunsAndParagraphRunsGoAndComeBack)
{
    const TextRunsState before(Text());
    auto pRun = std::make_unique<CCharacterRun>();
    pRun->Size.SetValue(30);
    pRun->m_nEnd = 5;
    // Taken before the move below empties pRun; it is needed to recognise the run after Redo.
    CCharacterRun* pInserted = pRun.get();
    // An empty paragraph run: taking a paragraph run out leaves the end of
    // the one before it as it is.
    auto pPara = std::make_unique<CParagraphRun>();
    pPara->HAlign.SetValue(1);
    pPara->m_nEnd = 6;
    ASSERT_TRUE(Transaction([&] {
        // The new run goes in at index 1 and the run before it is cut to end at 2. The ends 5, 8,
        // 11 become 2, 5, 8, 11, the new run covering 2 to 5.
        EXPECT_EQ(Text().InsertCharacterRun(std::move(pRun), 1, 2, 1), 1);
        EXPECT_EQ(Text().InsertParagraphRun(std::move(pPara), 1, 6, 1), 1);
    }));
    EXPECT_EQ(Kinds(), "86 87");
    const TextRunsState after(Text());
    EXPECT_EQ(after.charEnds, (std::vector<int>{2, 5, 8, 11}));
    EXPECT_EQ(after.paraEnds, (std::vector<int>{6, 6, 11}));
    ExpectUndoAndRedo(before, after);
    // The helper ended with an Undo, so the inserted run is out of the text until this Redo.
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(Text().GetCharacterRun(1), pInserted);
}

TEST_F(TextUndo, ARemovedParagraphRunAndARunsEnd)
{
    const TextRunsState before(Text());
    ASSERT_TRUE(Transaction([&] {
        EXPECT_EQ(Text().RemoveParagraphRun(0), 1);
        EXPECT_EQ(Text().SetCharacterRunEnd(0, 3), 1);
        // The same end again records nothing.
        EXPECT_EQ(Text().SetCharacterRunEnd(0, 3), 1);
    }));
    EXPECT_EQ(Kinds(), "85 88");
    EXPECT_EQ(ParaEnds(Text()), (std::vector<int>{11}));
    EXPECT_EQ(CharEnds(Text()), (std::vector<int>{3, 8, 11}));
    ExpectUndoAndRedo(before, TextRunsState(Text()));
}

TEST_F(TextUndo, CollapsedRunsComeBack)
{
    const TextRunsState before(Text());
    ASSERT_TRUE(Transaction([&] { Text().CollapseRuns(); }));
    // Three character runs and two paragraph runs shrink to one of each, which makes two records
    // of kind 84 and one of kind 85. The runs that are left end at 11, the end of the text.
    EXPECT_EQ(Kinds(), "84 84 85");
    const TextRunsState after(Text());
    EXPECT_EQ(after.charEnds, (std::vector<int>{11}));
    EXPECT_EQ(after.paraEnds, (std::vector<int>{11}));
    ExpectUndoAndRedo(before, after);
}

TEST_F(TextUndo, RecordsOfRunsNoLongerThereChangeNothing)
{
    // Records that the last run's end went from 11 to 10, by index 2. With that run gone only
    // indexes 0 and 1 exist, so the record has nothing to act on.
    ASSERT_TRUE(Transaction([&] { Text().SetCharacterRunEnd(2, 10); }));
    // The run the record names goes without a record.
    Text().RemoveCharacterRun(2);
    EXPECT_EQ(CharEnds(Text()), (std::vector<int>{5, 10}));
    // The step still counts as done although its only record finds no run.
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(CharEnds(Text()), (std::vector<int>{5, 10}));
}

// Every attribute of every run, character runs first.
std::vector<double> Formats(CTextBlock& block)
{
    std::vector<double> values;
    for (int i = 0; i < block.GetCharRunCount(); ++i) {
        const CCharacterRun& run = *block.GetCharacterRun(i);
        values.insert(values.end(),
                      {static_cast<double>(run.m_nEnd), static_cast<double>(run.Font.GetValue()),
                       static_cast<double>(run.Size.GetValue()),
                       static_cast<double>(run.CharStyle.GetValue()),
                       static_cast<double>(run.Color.GetValue())});
    }
    for (int i = 0; i < block.GetParaRunCount(); ++i) {
        const CParagraphRun& run = *block.GetParagraphRun(i);
        values.insert(values.end(),
                      {static_cast<double>(run.m_nEnd), static_cast<double>(run.HAlign.GetValue()),
                       run.FirstInd.GetValue(), run.LeftInd.GetValue(), run.RightInd.GetValue(),
                       run.SpacingBefore.GetValue(), run.SpacingAfter.GetValue(),
                       static_cast<double>(run.SpacingBetween.GetValue())});
    }
    // The block's own values close the list. An attribute that is missing from this function would
    // make its case below fail, as the lists before and after the change would be equal.
    CTextBlockFormat& f = *block.GetFormat();
    values.insert(values.end(),
                  {static_cast<double>(f.VerticalAlign.GetValue()), f.TopMargin.GetValue(),
                   f.BottomMargin.GetValue(), f.LeftMargin.GetValue(), f.RightMargin.GetValue(),
                   static_cast<double>(f.TextBkgnd.GetValue())});
    return values;
}

TEST_F(TextUndo, FormatKindsAreUndoneAndRedone)
{
    struct Case {
        const char* id;
        std::function<void(CShape&)> change;
        const char* pszKinds;
    };
    // The range 2 to 9 cuts two runs: the ends 5, 8, 11 become 2, 5, 8, 9, 11, and the three runs
    // from 2 to 9 take the value.
    auto character = [](int nValue, uint32_t nMask) {
        return [=](CShape& shape) { shape.ApplyTextFormat(nValue, nMask, 2, 9); };
    };
    // A paragraph format never splits a run. The range starts inside the first paragraph run and
    // -1 reaches the last one, so both runs are set whole and each case expects two records.
    auto paragraph = [](int nKind, double dValue) {
        return [=](CShape& shape) { shape.ApplyParagraphFormat(nKind, dValue, 3, -1); };
    };
    auto block = [](int nKind, double dValue) {
        return [=](CShape& shape) { shape.ApplyTextBlockFormat(nKind, dValue); };
    };
    const Case cases[] = {
        // Split at 2, two runs set, split at 9, the last run set.
        {"81-face", character(3, TEXT_MASK_FACE), "86 81 81 86 81"},
        {"81-size", character(20, TEXT_MASK_SIZE), "86 81 81 86 81"},
        {"81-colour", character(5, TEXT_MASK_COLOR), "86 81 81 86 81"},
        {"81-style", character(CHAR_STYLE_ITALIC, TEXT_MASK_STYLE), "86 81 81 86 81"},
        {"81-bold-bit", character(CHAR_STYLE_BOLD, CHAR_STYLE_BOLD), "86 81 81 86 81"},
        {"92-alignment", paragraph(UNDO_KIND_PARA_HALIGN, 1.0), "92 92"},
        {"93-first-indent", paragraph(93, 4.0), "93 93"},
        {"94-left-indent", paragraph(94, 4.0), "94 94"},
        {"95-right-indent", paragraph(95, 4.0), "95 95"},
        {"96-spacing-before", paragraph(96, 4.0), "96 96"},
        {"97-spacing-after", paragraph(97, 4.0), "97 97"},
        {"98-spacing-between", paragraph(UNDO_KIND_PARA_SPACING_BETWEEN, 4.0), "98 98"},
        {"99-vertical-alignment", block(UNDO_KIND_BLOCK_VALIGN, 2.0), "99"},
        {"100-top-margin", block(100, 7.5), "100"},
        {"101-bottom-margin", block(101, 7.5), "101"},
        {"102-left-margin", block(102, 7.5), "102"},
        {"103-right-margin", block(103, 7.5), "103"},
        {"104-background", block(UNDO_KIND_BLOCK_BACKGROUND, 3.0), "104"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FillHelloWorld(Text());
        const std::vector<double> before = Formats(Text());
        ASSERT_TRUE(Transaction([&] { c.change(*m_pShape); }));
        EXPECT_EQ(Kinds(), c.pszKinds);
        const std::vector<double> after = Formats(Text());
        // Makes sure that the change was visible at all; otherwise the comparisons after Undo and
        // Redo would prove nothing.
        EXPECT_NE(after, before);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(Formats(Text()), before);
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(Formats(Text()), after);
    }
}

}  // namespace
