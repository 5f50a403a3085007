// Editing a text block's text and runs: replacements at and across run
// boundaries, the runs found, inserted and removed, setting the text with a
// charset, a formula text collapsing the runs, the formats of the whole
// block, the colours collected, and the pending-update bits applied by the
// block and by the path shape that owns it.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/FontTable.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"
#include "tests/support/shapes/TextRunsFixture.h"

namespace {

// Tests that the character and paragraph runs of a text block stay in step with its text. Many
// tests start from FillHelloWorld, which gives "Hello world" character runs ending at 5, 8 and 11
// and paragraph runs ending at 6 and 11; they edit the block and read the ends back. A run's end
// is exclusive, and the next run starts there. Blocks owned by a page's shape cover fonts,
// formulas and colours, and the flag bits that a cell change sets and a later update works off and
// clears.
CTextReplace Replace(int nFirst, int nLast, const char* pszText)
{
    CTextReplace request;
    request.m_strText = pszText;
    request.m_nFirst = nFirst;
    request.m_nLast = nLast;
    return request;
}

// One replacement and the state it must leave. The range runs from nFirst up to but not including
// nLast, and equal values mean a caret. The vectors go in pairs: charSizes[i] belongs to the run
// that ends at charEnds[i], and paraAligns[i] to the paragraph that ends at paraEnds[i].
struct ReplaceCase {
    const char* id;
    int nFirst, nLast;
    const char* pszNew;
    const char* pszText;
    std::vector<int> charEnds, charSizes, paraEnds, paraAligns;
};

// The replacements that the undo tests of the document repeat on a path
// shape, where Undo must give the runs back exactly.
const ReplaceCase kReplaceCases[] = {
    // Typed at a run boundary, text continues the run before the caret.
    {"insert-at-a-boundary", 5, 5, "X", "HelloX world", {6, 9, 12}, {10, 12, 14}, {7, 12}, {0, 2}},
    {"insert-at-the-start", 0, 0, "X", "XHello world", {6, 9, 12}, {10, 12, 14}, {7, 12}, {0, 2}},
    {"insert-inside-a-run", 6, 6, "X", "Hello Xworld", {5, 9, 12}, {10, 12, 14}, {6, 12}, {0, 2}},
    {"insert-at-the-end", 11, 11, "!", "Hello world!", {5, 8, 12}, {10, 12, 14}, {6, 12}, {0, 2}},
    // Deleting a whole run removes it; replacing its text keeps it.
    {"delete-a-middle-run", 5, 8, "", "Hellorld", {5, 8}, {10, 14}, {8}, {2}},
    {"replace-a-middle-run", 5, 8, "abc", "Helloabcrld", {5, 8, 11}, {10, 12, 14}, {11}, {2}},
    {"delete-the-first-run", 0, 5, "", " world", {3, 6}, {12, 14}, {1, 6}, {0, 2}},
    // Across runs and paragraphs: the merged paragraph keeps the format of
    // the one that held the range's end.
    {"delete-across-runs", 3, 9, "", "Helld", {3, 5}, {10, 14}, {5}, {2}},
    {"replace-across-runs", 3, 9, "p", "Helpld", {4, 6}, {10, 14}, {6}, {2}},
    {"delete-to-the-end", 8, 11, "", "Hello wo", {5, 8}, {10, 12}, {6, 8}, {0, 2}},
    {"delete-the-last-character", 10, 11, "", "Hello worl", {5, 8, 10}, {10, 12, 14}, {6, 10}, {0, 2}},
    {"delete-everything", 0, 11, "", "", {0}, {10}, {0}, {2}},
    // Clamped to the text: an append.
    {"past-the-end", 20, 30, "!", "Hello world!", {5, 8, 12}, {10, 12, 14}, {6, 12}, {0, 2}},
    {"reversed-range", 4, 2, "X", "HellXo world", {6, 9, 12}, {10, 12, 14}, {7, 12}, {0, 2}},
};

// Deleting 3 to 9 shows the arithmetic: six characters go, the first run is cut back to 3, the
// middle run vanishes and the last end drops from 11 to 5. Deleting everything still leaves one
// empty run of each kind. The reversed range 4 to 2 deletes nothing and inserts at 4.
TEST(TextBlockReplace, RunsFollowTheReplacedCharacters)
{
    for (const ReplaceCase& c : kReplaceCases) {
        SCOPED_TRACE(c.id);
        // A new block for each case, because the expected ends are all counted from the untouched
        // "Hello world".
        CTextBlock block;
        FillHelloWorld(block);
        EXPECT_EQ(block.ReplaceText(Replace(c.nFirst, c.nLast, c.pszNew), 0), 1);
        EXPECT_EQ(block.GetText(), CString(c.pszText));
        EXPECT_EQ(CharEnds(block), c.charEnds);
        EXPECT_EQ(CharSizes(block), c.charSizes);
        EXPECT_EQ(ParaEnds(block), c.paraEnds);
        EXPECT_EQ(ParaAligns(block), c.paraAligns);
        // Every edit leaves the last runs ending at the text's length.
        EXPECT_EQ(block.GetCharacterRun(block.GetCharRunCount() - 1)->m_nEnd, block.GetText().GetLength());
        EXPECT_EQ(block.GetParagraphRun(block.GetParaRunCount() - 1)->m_nEnd, block.GetText().GetLength());
    }
}

TEST(TextBlockReplace, ALockedTextKeepsItsCharactersAndRuns)
{
    CTextBlock block;
    FillHelloWorld(block);
    // The leading equals sign is what locks the text once the formula is compiled; the formula
    // without one in the next test can still be edited. The result equals the text already there,
    // so the runs have no reason to move.
    block.TheText.SetFormulaText("=\"Hello world\"");
    ASSERT_EQ(block.TheText.CompileFormula(nullptr), 1);
    block.TheText.Recalculate();
    ASSERT_TRUE(block.TheText.IsLocked());
    // A refused edit returns 0 and must leave text and runs as they were, although the range
    // itself is valid.
    EXPECT_EQ(block.ReplaceText(Replace(0, 5, ""), 0), 0);
    EXPECT_EQ(block.GetText(), CString("Hello world"));
    EXPECT_EQ(CharEnds(block), (std::vector<int>{5, 8, 11}));
}

TEST(TextBlockReplace, AFormulaTextBecomesTheEditedValue)
{
    CTextBlock block;
    block.TheText.SetFormulaText("\"abc\"");
    ASSERT_EQ(block.TheText.CompileFormula(nullptr), 1);
    block.TheText.Recalculate();
    ASSERT_EQ(block.GetText(), CString("abc"));
    // Fits the runs to the text that the formula produced, so that the single run ends at 3 before
    // the edit is made.
    block.RecalcText();
    EXPECT_EQ(CharEnds(block), (std::vector<int>{3}));
    // Typing at the end replaces the formula by its edited result: the cell becomes a plain
    // "abcd", the run grows from 3 to 4, and the layout bit is set for a later update.
    EXPECT_EQ(block.ReplaceText(Replace(3, 3, "d"), 0), 1);
    EXPECT_TRUE(block.TheText.IsPlainValue());
    EXPECT_EQ(block.GetText(), CString("abcd"));
    EXPECT_EQ(CharEnds(block), (std::vector<int>{4}));
    EXPECT_EQ(block.GetFlags() & CTextBlock::kTextLayout, CTextBlock::kTextLayout);
}

// The result is the index of the first run touched, and nOut receives the last. Since ends are
// exclusive, 1 to 5 stays within run 0 while 5 to 6 lies in run 1. Positions at or past the end of
// the text fall to the last run.
TEST(TextBlockRuns, FindCharacterRuns)
{
    struct Case {
        const char* id;
        int nFirst, nLast;
        int nResult, nOut;
    };
    const Case cases[] = {
        {"inside-one-run", 1, 3, 0, 0}, {"up-to-a-run-end", 1, 5, 0, 0},    {"from-a-run-end", 5, 6, 1, 1},
        {"across-all", 0, 11, 0, 2},    {"caret-at-the-end", 11, 11, 2, 2}, {"past-the-text", 15, 20, 2, 2},
        {"reversed", 4, 3, -1, -7},
    };
    CTextBlock block;
    FillHelloWorld(block);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A marker that no run index can equal. It shows that a reversed range returns -1 without
        // writing to the output.
        int nOut = -7;
        EXPECT_EQ(block.FindCharacterRuns(c.nFirst, c.nLast, nOut), c.nResult);
        EXPECT_EQ(nOut, c.nOut);
    }
}

TEST(TextBlockRuns, RemovedAndInsertedRuns)
{
    CTextBlock block;
    FillHelloWorld(block);
    // The character run before a removed one takes its end over; a
    // paragraph run keeps its own.
    EXPECT_EQ(block.RemoveCharacterRun(1), 1);
    // The ends 5, 8, 11 become 8, 11: the first run now also covers characters 5 to 8, which take
    // its size of 10.
    EXPECT_EQ(CharEnds(block), (std::vector<int>{8, 11}));
    EXPECT_EQ(CharSizes(block), (std::vector<int>{10, 14}));
    EXPECT_EQ(block.RemoveParagraphRun(1), 1);
    // The remaining paragraph still ends at 6, so characters 6 to 11 belong to no paragraph run
    // after this call.
    EXPECT_EQ(ParaEnds(block), (std::vector<int>{6}));
    // Two character runs and one paragraph run remain, so 2 is out of range for both, as is -1.
    // Such calls report 0 or null and change nothing.
    for (int nIndex : {-1, 2}) {
        SCOPED_TRACE(nIndex);
        EXPECT_EQ(block.RemoveCharacterRun(nIndex), 0);
        EXPECT_EQ(block.RemoveParagraphRun(nIndex), 0);
        EXPECT_EQ(block.TakeCharacterRun(nIndex), nullptr);
    }
    // Index 3 leaves a gap after the two runs that remain, so the insertion is refused and the
    // ends stay as they are.
    EXPECT_EQ(block.InsertCharacterRun(std::make_unique<CCharacterRun>(), 3, 0), 0);
    EXPECT_EQ(block.InsertParagraphRun(std::make_unique<CParagraphRun>(), -1, 0), 0);
    EXPECT_EQ(CharEnds(block), (std::vector<int>{8, 11}));

    // A run taken out is the caller's, and the run before it ends where it
    // ended.
    CCharacterRun* pLast = block.GetCharacterRun(1);
    std::unique_ptr<CCharacterRun> pTaken = block.TakeCharacterRun(1);
    // The very object comes out, not a copy, so the caller's pointer now decides how long the run
    // lives.
    EXPECT_EQ(pTaken.get(), pLast);
    EXPECT_EQ(CharEnds(block), (std::vector<int>{11}));
    EXPECT_EQ(block.GetCharacterStart(0), 0);
    // The block has one run left, and asking for the start of the run after it gives that run's
    // end.
    EXPECT_EQ(block.GetCharacterStart(1), 11);
}

// Unlike ReplaceText, which drops runs whose text is deleted, SetText without a format keeps all
// the runs and pulls their ends back to the new length. The second and third runs become empty at
// 2 but keep their sizes.
TEST(TextBlockText, SetTextLeavesNoRunPastTheText)
{
    CTextBlock block;
    FillHelloWorld(block);
    EXPECT_EQ(block.SetText("Hi", nullptr), 0);
    EXPECT_EQ(CharEnds(block), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(ParaEnds(block), (std::vector<int>{2, 2}));
    EXPECT_EQ(CharSizes(block), (std::vector<int>{10, 12, 14}));
}

// A drawing whose font list answers FindFont and takes new faces, and whose
// palette index n is RGB(n, 1, 2).
class CFontDrawing : public CTestDrawing {
public:
    // Name and charset must both match, since the same face may be listed once for each charset.
    // The first match wins, and -1 means that the face is not there.
    int FindFont(const CString& strName, BYTE nCharSet) const override
    {
        for (size_t i = 0; i < m_Fonts.size(); ++i)
            if (m_Fonts[i].GetCharSet() == nCharSet && m_Fonts[i].GetName() == strName)
                return static_cast<int>(i);
        return -1;
    }
    int AppendFont(const CFontFace& face) override
    {
        // The face goes to the end, so the indexes already held by runs stay valid and the new one
        // is the old size of the list.
        m_Fonts.push_back(face);
        return static_cast<int>(m_Fonts.size()) - 1;
    }
    COLORREF GetPaletteColor(int n) const override { return RGB(n, 1, 2); }
};

// The format's font supplies the name and the optional charset picks the variant. Arial in Greek
// is already entry 2. Courier New has no Cyrillic entry, so it is appended to the list of three
// and becomes entry 3. A null charset keeps the format's own font.
TEST(TextBlockText, SetTextFindsOrAddsTheFaceInTheGivenCharset)
{
    struct Case {
        const char* id;
        int nFont;
        const BYTE* pCharSet;
        int nExpected;
    };
    // The cases hold pointers to these values, because a null pointer has to mean that no charset
    // was given, while 0 is a real charset.
    static const BYTE kAnsi = 0;
    static const BYTE kGreek = 161;
    static const BYTE kCyrillic = 204;
    const Case cases[] = {
        {"same-charset", 0, &kAnsi, 0},
        {"same-face-other-charset", 0, &kGreek, 2},
        // The face joins the list in that charset: the run never names no
        // font.
        {"no-such-face-in-the-charset", 1, &kCyrillic, 3},
        {"no-charset-given", 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShapePage page;
        CFontDrawing drawing;
        drawing.m_Fonts.resize(3);
        drawing.m_Fonts[0].Set("Arial", kAnsi, 0);
        drawing.m_Fonts[1].Set("Courier New", kAnsi, 0);
        drawing.m_Fonts[2].Set("Arial", kGreek, 0);
        page.m_Context.SetDocument(&drawing);
        CTextBlock& block = *page.m_pText->GetTextBlock(0);
        CCharacterRun format;
        format.Font.SetValue(c.nFont);
        EXPECT_EQ(block.SetText("abc", &format, c.pCharSet), 0);
        EXPECT_EQ(block.GetCharacterRun(0)->Font.GetValue(), c.nExpected);
        const CFontFace& face = drawing.GetFontFace(c.nExpected);
        // Whichever entry was chosen, the name is still that of the format's font; only the
        // charset may differ.
        EXPECT_EQ(face.GetName(), drawing.m_Fonts[static_cast<size_t>(c.nFont)].GetName());
        if (c.pCharSet != nullptr) {
            EXPECT_EQ(face.GetCharSet(), *c.pCharSet);
        }
    }
}

TEST(TextBlockText, AFormulaTextCollapsesTheRunsWhenItChanges)
{
    CShapePage page;
    CTextBlock& block = *page.m_pText->GetTextBlock(0);
    ASSERT_EQ(block.GetCharRunCount(), 2);
    block.TheText.SetFormulaText("\"Total\"");
    ASSERT_EQ(block.TheText.CompileFormula(page.m_pText), 1);
    block.TheText.Recalculate();
    // Recalculating gave the cell its new text, and this notification makes the block act on it:
    // the two runs become one that ends at 5, the length of "Total", with the format of the first
    // run.
    EXPECT_EQ(block.OnCellChanged(&block.TheText), 1);
    EXPECT_EQ(CharEnds(block), (std::vector<int>{5}));
    EXPECT_EQ(ParaEnds(block), (std::vector<int>{5}));
    EXPECT_EQ(block.GetCharacterRun(0)->Size.GetValue(), 10);
}

TEST(TextBlockFormats, WholeBlockFormats)
{
    CTextBlock block;
    FillHelloWorld(block);
    EXPECT_EQ(block.GetMinFontSize(), 10);
    EXPECT_EQ(block.GetMaxFontSize(), 14);
    // The return value counts the runs that were set: three character runs here and two paragraph
    // runs on the next line.
    EXPECT_EQ(block.SetAllColors(7), 3);
    EXPECT_EQ(block.SetAllHAlign(1), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(block.GetCharacterRun(i)->Color.GetValue(), 7);
    EXPECT_EQ(ParaAligns(block), (std::vector<int>{1, 1}));

    block.GetCharacterRun(0)->CharStyle.SetValue(CHAR_STYLE_BOLD);
    block.GetParagraphRun(0)->LeftInd.SetValue(5.0);
    block.GetTopMarginCell()->SetValue(3.0);
    block.GetTextBkgndCell()->SetValue(4);
    block.SetDefaultFormat();
    const CCharacterRun& run = *block.GetCharacterRun(0);
    EXPECT_EQ(run.Size.GetValue(), 10);
    EXPECT_EQ(run.CharStyle.GetValue(), 0);
    EXPECT_EQ(run.Color.GetValue(), 0);
    EXPECT_EQ(block.GetParagraphRun(0)->LeftInd.GetValue(), 0.0);
    EXPECT_EQ(block.GetParagraphRun(0)->HAlign.GetValue(), 1);
    EXPECT_EQ(block.GetVerticalAlignCell()->GetValue(), 1);
    EXPECT_EQ(block.GetTopMarginCell()->GetValue(), 0.0);
    EXPECT_EQ(block.GetTextBkgndCell()->GetValue(), 0);
    // Only the first runs take the defaults.
    EXPECT_EQ(block.GetCharacterRun(2)->Size.GetValue(), 14);

    // With no runs left there is no size to compare, and both queries answer 0.
    block.RemoveAllCharacterRuns();
    EXPECT_EQ(block.GetMinFontSize(), 0);
    EXPECT_EQ(block.GetMaxFontSize(), 0);
}

TEST(TextBlockFormats, ApplyCharacterFormatSetsWhatDiffers)
{
    CShapePage page;
    CTextBlock& block = *page.m_pText->GetTextBlock(0);
    CCharacterRun oldFormat;
    CCharacterRun newFormat;
    CTextChange change;
    // The range is exactly the first run, so applying the format needs no split, and the second
    // run must keep its size of 14.
    change.m_nFirst = 0;
    change.m_nLast = 5;
    // Equal formats differ in nothing, so the call returns false and leaves the runs alone.
    EXPECT_FALSE(block.ApplyCharacterFormat(oldFormat, newFormat, change));
    EXPECT_EQ(CharEnds(block), (std::vector<int>{5, 11}));

    newFormat.Size.SetValue(20);
    newFormat.CharStyle.SetValue(CHAR_STYLE_ITALIC);
    newFormat.Color.SetValue(3);
    EXPECT_TRUE(block.ApplyCharacterFormat(oldFormat, newFormat, change));
    const CCharacterRun& run = *block.GetCharacterRun(0);
    EXPECT_EQ(run.Size.GetValue(), 20);
    EXPECT_EQ(run.CharStyle.GetValue(), CHAR_STYLE_ITALIC);
    EXPECT_EQ(run.Color.GetValue(), 3);
    // Both formats name the same font, so the run's own font is not touched.
    EXPECT_EQ(run.Font.GetValue(), 0);
    // The change holds the last attribute set.
    EXPECT_EQ(change.m_nMask, TEXT_MASK_STYLE);
    EXPECT_EQ(block.GetCharacterRun(1)->Size.GetValue(), 14);
}

TEST(TextBlockFormats, LocksOfTheBoxCells)
{
    CShapePage page;
    CTextBlock& block = *page.m_pText->GetTextBlock(0);
    block.TextWidth.SetFormulaText("Width*2");
    ASSERT_EQ(block.TextWidth.CompileFormula(page.m_pText), 1);
    block.TextAngle.SetFormulaText("=0.5");
    ASSERT_EQ(block.TextAngle.CompileFormula(page.m_pText), 1);
    block.TextAngle.Recalculate();
    // "Width*2" has no leading equals sign, so the size may still be changed. The angle's "=0.5"
    // locks it.
    EXPECT_TRUE(block.CanSetSize());
    EXPECT_TRUE(block.CanSetOrigin());
    EXPECT_FALSE(block.CanSetAngle());

    EXPECT_TRUE(block.MakeSizePlain());
    EXPECT_TRUE(block.TextWidth.IsPlainValue());
    // The locked formula is refused and its text stays, whereas the width's formula on the lines
    // above gave way to a plain value.
    EXPECT_FALSE(block.MakeAnglePlain());
    EXPECT_EQ(block.TextAngle.GetFormulaText(), "=0.5");

    block.TextHeight.SetLocked(TRUE);
    EXPECT_FALSE(block.CanSetSize());
    // The two queries are not interchangeable: a lock placed on the height stops CanSetSize, yet
    // MakeSizePlain still succeeds.
    EXPECT_TRUE(block.MakeSizePlain());
}

TEST(TextBlockFormats, CollectedColoursComeOnceEach)
{
    CShapePage page;
    CFontDrawing drawing;
    page.m_Context.SetDocument(&drawing);
    CTextBlock& block = *page.m_pText->GetTextBlock(0);
    block.GetCharacterRun(0)->Color.SetValue(4);
    block.GetCharacterRun(1)->Color.SetValue(9);
    // The list already holds the second run's colour, so only colour 4 is appended. Existing
    // entries keep their place, and a second call on the same list adds just the background.
    std::vector<COLORREF> colors = {RGB(9, 1, 2)};
    block.CollectColors(colors);
    EXPECT_EQ(colors, (std::vector<COLORREF>{RGB(9, 1, 2), RGB(4, 1, 2)}));
    // The background n is the palette's colour n - 1.
    block.GetTextBkgndCell()->SetValue(6);
    block.CollectColors(colors);
    EXPECT_EQ(colors, (std::vector<COLORREF>{RGB(9, 1, 2), RGB(4, 1, 2), RGB(5, 1, 2)}));
}

TEST(TextBlockPending, ApplyPendingChangesDoesTheWorkAndClearsTheBits)
{
    CShapePage page;
    CTextBlock& block = *page.m_pText->GetTextBlock(0);
    block.TextWidth.SetValue(1000.0);
    block.TextHeight.SetValue(200.0);
    block.TextPinX.SetValue(4.0);
    block.TextPinY.SetValue(6.0);
    // An empty extent to start from, so that a width found at the end can only come from a new
    // layout.
    block.SetTextExtent(CDPoint(0, 0), CDPoint(0, 0));
    // A pin change takes the origin from the pin; a text change lays the
    // text out again.
    EXPECT_EQ(block.OnCellChanged(&block.TextPinX), 1);
    EXPECT_EQ(block.OnCellChanged(&block.TheText), 1);
    // Both notifications have only set bits so far; a single ApplyPendingChanges then handles them
    // together.
    EXPECT_NE(block.GetFlags() & CTextBlock::kTextPinOrigin, 0u);
    EXPECT_EQ(block.ApplyPendingChanges(), 0);
    EXPECT_EQ(block.GetFlags(), 0u);
    EXPECT_EQ(block.GetOrigin().x, -4.0);
    EXPECT_EQ(block.GetOrigin().y, -6.0);
    EXPECT_GT(block.GetTextExtentMax().x, block.GetTextExtentMin().x);

    // Without bits nothing moves.
    block.TextPinX.SetValue(8.0);
    // Setting the cell raises no bit, only OnCellChanged does. The origin therefore stays at -4
    // although the pin is now 8.
    block.ApplyPendingChanges();
    EXPECT_EQ(block.GetOrigin().x, -4.0);
}

class PathShapeText : public ::testing::Test {
protected:
    PathShapeText()
    {
        m_pShape = AddPlacedPathShape(m_Page, m_Page.m_pRoot, 100, 50, 200, 100);
        FillHelloWorld(Text());
    }
    CTextBlock& Text() { return *m_pShape->GetTextBlock(0); }

    CShapePage m_Page;
    CShape* m_pShape = nullptr;
};

TEST_F(PathShapeText, RecalcGlueAppliesTheTextsPendingChanges)
{
    Text().TextPinY.Clear();
    Text().TextPinY.SetValue(3.0);
    // The shape passes the change of a text cell on to its block, which records it as a pending
    // bit.
    EXPECT_EQ(m_pShape->OnCellChanged(&Text().TextPinY), 1);
    ASSERT_NE(Text().GetFlags(), 0u);
    m_pShape->RecalcGlue();
    EXPECT_EQ(Text().GetFlags(), 0u);
    EXPECT_EQ(Text().GetOrigin().y, -3.0);
}

TEST_F(PathShapeText, AFormulaTextKeepsOneRunAndItsLayoutWaits)
{
    Text().TheText.SetFormulaText("\"Sum\"");
    ASSERT_EQ(Text().TheText.CompileFormula(m_pShape), 1);
    // Recalculating through the shape evaluates the formula and collapses the three runs to one,
    // but leaves the layout bit set for a later step.
    m_pShape->Recalculate(&m_Page.m_Context, nullptr);
    EXPECT_EQ(Text().GetText(), CString("Sum"));
    EXPECT_EQ(CharEnds(Text()), (std::vector<int>{3}));
    EXPECT_EQ(ParaEnds(Text()), (std::vector<int>{3}));
    EXPECT_EQ(Text().GetFlags() & CTextBlock::kTextLayout, CTextBlock::kTextLayout);

    Text().TheText.SetFormulaText("\"Total\"");
    ASSERT_EQ(Text().TheText.CompileFormula(m_pShape), 1);
    // No recalculation comes before this call, so UpdateTextLayout itself must bring the formula's
    // text from "Sum" to "Total" and fit the run to it.
    m_pShape->UpdateTextLayout();
    EXPECT_EQ(Text().GetText(), CString("Total"));
    EXPECT_EQ(CharEnds(Text()), (std::vector<int>{5}));
}

TEST_F(PathShapeText, CopyFormatAndClearTakesTheSourcesTextAndRuns)
{
    CShape* pOther = AddPlacedPathShape(m_Page, m_Page.m_pRoot, 40, 30, 100, 100);
    pOther->CopyFormatAndClear(m_pShape);
    CTextBlock& copy = *pOther->GetTextBlock(0);
    EXPECT_EQ(copy.GetText(), CString("Hello world"));
    EXPECT_EQ(CharEnds(copy), (std::vector<int>{5, 8, 11}));
    EXPECT_EQ(CharSizes(copy), (std::vector<int>{10, 12, 14}));
    EXPECT_EQ(ParaAligns(copy), (std::vector<int>{0, 2}));
    // The runs are copied and not shared, so a later change to one shape's format cannot reach the
    // other.
    EXPECT_NE(copy.GetCharacterRun(1), Text().GetCharacterRun(1));
}

}  // namespace
