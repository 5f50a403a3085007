// The text layout with fixed font metrics (every character of the 10-point
// run 17.5 page units wide, 35 units a line, ascent 27.5): where lines
// break (spaces, hyphens, tabs, long words, widths of 0, below 0 and not
// finite), the items it makes, alignment, indents, margins and the drawing
// scale, a word of a megabyte, the text extent and the character under a
// point.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextLayout.h"
#include "engine/shapes/TextMetrics.h"
#include "tests/engine/shapes/FixedTextSizes.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using fixedtext::kChar;
using fixedtext::kLine;
// Neither value may reach the results. A width of NaN or infinity lays out like a width of 0, and
// a box height of NaN counts as 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each test gets a page with one shape and one text block, and sets the block's cells and runs
// before calling Lay, which builds a new layout from them. Lines and LineXs then turn the last
// layout into plain strings and x positions to compare, so both need a Lay call first.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source is shared by the whole program and is held by pointer, so TearDown takes it
        // out again before m_Metrics dies with the fixture.
        SetTextMetricsSource(&m_Metrics);
        auto pShape = std::make_unique<CTestShape>();
        pShape->Place(500.0, 200.0, 300.0, 300.0);
        m_pBlock = pShape->AddTextBlock();
        // The page owns the shape from here on. m_pBlock was fetched before the move and points
        // into that shape.
        m_Page.AddShape(m_Page.m_pRoot, std::move(pShape));
    }
    void TearDown() override { SetTextMetricsSource(nullptr); }

    // Lays the text out in the block at the width (with breaking and
    // alignment unless bAlign is false).
    CTextLayout& Lay(const char* pszText, double dWidth, bool bAlign = true)
    {
        m_strText = pszText;
        // Text that is already in the block is not set again, so paragraph runs a test has split
        // beforehand stay as they are.
        if (m_pBlock->GetText() != m_strText)
            m_pBlock->SetText(m_strText, nullptr);
        // The scale is read anew on each call, so a test may change it between two layouts. The
        // previous layout is destroyed here, and references returned by earlier calls die with it.
        m_pLayout = std::make_unique<CTextLayout>(*m_pBlock, m_Metrics, m_Page.m_Drawing.m_Scale.GetValue());
        m_pLayout->Compute(m_strText, dWidth, bAlign);
        return *m_pLayout;
    }
    // The characters of each line, a hard line end left out.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        const auto& items = m_pLayout->GetItems();
        const auto& layoutLines = m_pLayout->GetLines();
        for (size_t i = 0; i < layoutLines.size(); ++i) {
            // A line's nStart names the item that stands before its characters, so the end of that
            // item is where the text of the line begins. The line runs to the same point of the
            // next line, or to the end of the text for the last one. In "a\n\nc" the lines start
            // at 0, 2 and 3.
            const int nStart = items[layoutLines[i].nStart].nEnd;
            const int nEnd = i + 1 < layoutLines.size() ? items[layoutLines[i + 1].nStart].nEnd
                                                        : m_strText.GetLength();
            std::string line(static_cast<LPCTSTR>(m_strText) + nStart, nEnd - nStart);
            // The newline belongs to the line it ends, so "a\n" becomes "a" and a lone "\n"
            // becomes an empty line. Spaces and tabs are kept.
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    std::vector<double> LineXs() const
    {
        std::vector<double> xs;
        // The item that opens a line carries the x of the line in its dWidth once the text is
        // aligned, not the width of any character.
        for (const CLayoutLine& line : m_pLayout->GetLines())
            xs.push_back(m_pLayout->GetItems()[line.nStart].dWidth);
        return xs;
    }
    // Two paragraph runs: the first ends after the first newline.
    void SplitParagraphs(int nFirstEnd, int nLength)
    {
        auto pRun = std::make_unique<CParagraphRun>();
        m_pBlock->InsertParagraphRun(std::move(pRun), 1, nFirstEnd);
        // Both ends are character offsets one past the last character of the run; the second run
        // has to reach the end of the text.
        m_pBlock->GetParagraphRun(1)->m_nEnd = nLength;
    }

    CFixedTextMetrics m_Metrics{96, 0.5};
    CShapePage m_Page;
    CTextBlock* m_pBlock = nullptr;
    CString m_strText;
    // Declared last, so it is destroyed before the page and the metrics it was built from.
    std::unique_ptr<CTextLayout> m_pLayout;
};

TEST_F(TextLayoutTest, LinesBreakWhereTheyMust)
{
    struct Case {
        const char* id;
        const char* pszText;
        double dWidth;
        std::vector<std::string> lines;
    };
    // At 17.5 a character, a width of 100 holds 5 characters (87.5) and 110 holds 6 (105). Spaces
    // never start a line: "Hello" fits in 88 and its three spaces run past the edge. A tab reaches
    // to the stop at 127, so at width 100 it stays only where it is first on its line and
    // otherwise moves to the next. A word too long for any line still starts on a new line before
    // it is split, as "a bcdefghij" shows.
    const Case cases[] = {
        {"fits", "Hello world", 1000.0, {"Hello world"}},
        {"at-the-space", "Hello world", 150.0, {"Hello ", "world"}},
        {"at-the-last-space", "ab cd ef", 110.0, {"ab cd ", "ef"}},
        {"trailing-spaces-stay", "Hello   ", 88.0, {"Hello   "}},
        {"leading-spaces-stay", "   ab", 1000.0, {"   ab"}},
        {"long-word-split", "abcdefghijkl", 100.0, {"abcde", "fghij", "kl"}},
        {"one-char-at-least", "abc", 10.0, {"a", "b", "c"}},
        {"after-a-hyphen", "well-known", 100.0, {"well-", "known"}},
        {"hard-line-ends", "a\n\nc", 1000.0, {"a", "", "c"}},
        {"tab-at-start-stays", "\tab", 100.0, {"\t", "ab"}},
        {"later-tab-moves-on", "ab\tc", 100.0, {"ab", "\t", "c"}},
        {"tab-to-the-stop", "a\tb", 200.0, {"a\tb"}},
        {"word-after-space-split", "a bcdefghij", 100.0, {"a ", "bcdef", "ghij"}},
        // A box of no width keeps one character a line; not finite is none.
        {"width-0", "ab cd", 0.0, {"a", "b ", "c", "d"}},
        {"width-below-0", "abc", -50.0, {"a", "b", "c"}},
        {"width-nan", "abc", kNaN, {"a", "b", "c"}},
        {"width-infinite", "abc", kInf, {"a", "b", "c"}},
        {"width-0-tab", "\t\tx", 0.0, {"\t", "\t", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTextLayout& layout = Lay(c.pszText, c.dWidth);
        EXPECT_EQ(Lines(), c.lines);
        // A bad width must not leak into the extent or the items, even where the lines come out
        // right.
        EXPECT_TRUE(std::isfinite(layout.GetExtentMin().x) && std::isfinite(layout.GetExtentMax().x));
        EXPECT_TRUE(std::isfinite(layout.GetExtentMin().y) && std::isfinite(layout.GetExtentMax().y));
        for (const CLayoutItem& item : layout.GetItems())
            EXPECT_TRUE(std::isfinite(item.dWidth));
    }
}

TEST_F(TextLayoutTest, ItemsOfPiecesSpacesAndSpecialCharacters)
{
    // Without alignment the items keep their measured widths, and the newline item stays 0 wide.
    const CTextLayout& layout = Lay("ab  c-d\te\nf", 1000.0, false);
    struct Expected {
        int32_t nFlags;
        // The offset just past the item's last character, so an item starts where the one before
        // it ends.
        int32_t nEnd;
        double dWidth;
    };
    // Seven characters come before the tab, which puts it at 122.5, so it is only 4.5 wide to
    // reach the stop at 127. The hyphen is a piece of its own, which gives a line a place to break
    // after it. One character run covers the text, so only the first piece has the run start flag.
    const Expected expected[] = {
        {LAYOUT_PARAGRAPH, 0, 0.0},
        {LAYOUT_PIECE | LAYOUT_RUN_START, 2, 2 * kChar},
        {LAYOUT_SPACE, 4, 2 * kChar},  // a run of spaces is one item
        {LAYOUT_PIECE, 5, kChar},
        {LAYOUT_PIECE | LAYOUT_HYPHEN, 6, kChar},
        {LAYOUT_PIECE, 7, kChar},
        {LAYOUT_TAB, 8, 127.0 - 7 * kChar},  // to the first stop
        {LAYOUT_PIECE, 9, kChar},
        {LAYOUT_NEWLINE | LAYOUT_SOFT_BREAK, 10, 0.0},  // within the one paragraph run
        {LAYOUT_PIECE, 11, kChar},
    };
    const auto& items = layout.GetItems();
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].nFlags, expected[i].nFlags);
        EXPECT_EQ(items[i].nEnd, expected[i].nEnd);
        EXPECT_DOUBLE_EQ(items[i].dWidth, i == 0 ? 0.0 : expected[i].dWidth);
    }
    // The item that opens the line also carries the line's height and ascent.
    EXPECT_DOUBLE_EQ(items[0].dHeight, kLine);
    EXPECT_DOUBLE_EQ(items[0].dAscent, 27.5);
}

TEST_F(TextLayoutTest, HorizontalAlignmentMarginsAndIndents)
{
    struct Case {
        const char* id;
        int nAlign;
        double dLeftMargin, dRightMargin;
        double dLeftInd, dFirstInd, dRightInd;
        std::vector<double> xs;  // of the lines of "abcd ef" at width 100 (two lines)
    };
    // "abcd " and "ef": 70 (the space counts for nothing) and 35 wide.
    const Case cases[] = {
        {"left", 0, 0, 0, 0, 0, 0, {0.0, 0.0}},
        {"centred", 1, 0, 0, 0, 0, 0, {15.0, 32.5}},
        {"right", 2, 0, 0, 0, 0, 0, {30.0, 65.0}},
        {"left-margin", 0, 10, 0, 0, 0, 0, {10.0, 10.0}},
        {"right-with-margins", 2, 5, 10, 0, 0, 0, {35.0, 70.0}},
        {"indents", 0, 0, 0, 4, 6, 0, {10.0, 4.0}},
        {"right-with-right-indent", 2, 0, 0, 0, 0, 8, {30.0, 65.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The block is shared by the cases, so each one sets every margin and indent, zeros
        // included, and nothing is left over from the case before.
        m_pBlock->GetLeftMarginCell()->SetValue(c.dLeftMargin);
        m_pBlock->GetRightMarginCell()->SetValue(c.dRightMargin);
        CParagraphRun* pPara = m_pBlock->GetParagraphRun(0);
        pPara->HAlign.SetValue(static_cast<BYTE>(c.nAlign));
        pPara->LeftInd.SetValue(c.dLeftInd);
        pPara->FirstInd.SetValue(c.dFirstInd);
        pPara->RightInd.SetValue(c.dRightInd);
        // The width grows by all margins and indents, so the first line has 100 units in every
        // case and breaks at the same place. For right-with-margins it is 115: less the right
        // margin of 10 and the 70 of "abcd", the line starts at 35.
        Lay("abcd ef", 100.0 + c.dLeftMargin + c.dRightMargin + c.dLeftInd + c.dFirstInd + c.dRightInd);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd ", "ef"}));
        EXPECT_EQ(LineXs(), c.xs);
    }
}

TEST_F(TextLayoutTest, EachParagraphRunAlignsItsOwnLines)
{
    // "ab\n" right-aligned, "cd" centred and indented.
    m_pBlock->SetText("ab\ncd", nullptr);
    // The first run covers "ab\n", offsets 0 to 3, and the second "cd", offsets 3 to 5.
    SplitParagraphs(3, 5);
    m_pBlock->GetParagraphRun(0)->HAlign.SetValue(2);
    m_pBlock->GetParagraphRun(1)->HAlign.SetValue(1);
    m_pBlock->GetParagraphRun(1)->FirstInd.SetValue(10.0);
    const CTextLayout& layout = Lay("ab\ncd", 200.0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ab", "cd"}));
    // A newline that ends a paragraph run is marked as a paragraph, where one inside a run is
    // marked as a soft break.
    EXPECT_EQ(layout.GetItems()[2].nFlags, LAYOUT_NEWLINE | LAYOUT_PARAGRAPH);
    // Right: 200 - 35; centred in what the first-line indent leaves.
    EXPECT_EQ(LineXs(), (std::vector<double>{165.0, 10.0 + (190.0 - 35.0) / 2}));
}

TEST_F(TextLayoutTest, VerticalAlignmentPlacesTheLines)
{
    struct Case {
        const char* id;
        int nAlign;
        double dTop, dBottom;
        double dFirstY;
    };
    // Two lines are 70 high in a box of 200. The middle is at 65 without margins and at 60 with
    // them, as the top margin pushes down and the bottom one up by half their size. At the bottom
    // the top margin has no effect: 200 - 70 - 20 = 110.
    const Case cases[] = {
        {"top", 0, 0, 0, 0.0},
        {"top-margin", 0, 10, 20, 10.0},
        {"middle", 1, 0, 0, (200.0 - 2 * kLine) / 2},
        {"middle-margins", 1, 10, 20, (10.0 - 20.0 + 200.0 - 2 * kLine) / 2},
        {"bottom-ends-at-the-box", 2, 0, 0, 200.0 - 2 * kLine},
        {"bottom-margin", 2, 10, 20, 200.0 - 2 * kLine - 20.0},
    };
    m_pBlock->GetTextHeightCell()->SetValue(200.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pBlock->GetVerticalAlignCell()->SetValue(static_cast<BYTE>(c.nAlign));
        m_pBlock->GetTopMarginCell()->SetValue(c.dTop);
        m_pBlock->GetBottomMarginCell()->SetValue(c.dBottom);
        const CTextLayout& layout = Lay("a\nb", 1000.0);
        EXPECT_DOUBLE_EQ(layout.GetExtentMin().y, c.dFirstY);
        // The extent covers the lines alone, without the margins.
        EXPECT_DOUBLE_EQ(layout.GetExtentMax().y, c.dFirstY + 2 * kLine);
    }
    // A box height that is not finite places the text as a height of 0.
    m_pBlock->GetTextHeightCell()->SetValue(kNaN);
    m_pBlock->GetVerticalAlignCell()->SetValue(2);
    m_pBlock->GetTopMarginCell()->SetValue(0.0);
    m_pBlock->GetBottomMarginCell()->SetValue(0.0);
    const CTextLayout& layout = Lay("a", 1000.0);
    // With the bottom of the box at 0, the single line ends there and starts at -35.
    EXPECT_DOUBLE_EQ(layout.GetExtentMin().y, -kLine);
}

TEST_F(TextLayoutTest, DrawingScaleMultipliesEveryLength)
{
    m_pBlock->GetLeftMarginCell()->SetValue(3.0);
    m_pBlock->GetParagraphRun(0)->LeftInd.SetValue(2.0);
    const CTextLayout& one = Lay("ab\tc d", 1000.0);
    // The corners are copied because the next Lay destroys the layout that "one" refers to.
    const CDPoint min1 = one.GetExtentMin();
    const CDPoint max1 = one.GetExtentMax();
    m_Page.m_Drawing.m_Scale.SetValue(1000.0);
    // The width is scaled as well, so the text has the same room in proportion and breaks alike.
    const CTextLayout& thousand = Lay("ab\tc d", 1000.0 * 1000.0);
    EXPECT_DOUBLE_EQ(thousand.GetExtentMin().x, 1000.0 * min1.x);
    EXPECT_DOUBLE_EQ(thousand.GetExtentMax().x, 1000.0 * max1.x);
    EXPECT_DOUBLE_EQ(thousand.GetExtentMax().y, 1000.0 * max1.y);
}

TEST_F(TextLayoutTest, AWordOfAMegabyteIsSplitLineByLine)
{
    // Counting the characters the source is asked about shows the work:
    // linear in the text, not in the text times its lines.
    class CCountingMetrics : public CFixedTextMetrics {
    public:
        SIZE GetExtent(LPCTSTR pszText, int nCount) override
        {
            // Counts the characters handed over, not those that fit, so passing the whole rest of
            // the word for each line would show up here.
            m_nChars += nCount;
            return CFixedTextMetrics::GetExtent(pszText, nCount);
        }
        int GetFitCount(LPCTSTR pszText, int nCount, int nMaxExtent) override
        {
            m_nChars += nCount;
            return CFixedTextMetrics::GetFitCount(pszText, nCount, nMaxExtent);
        }
        long long m_nChars = 0;
    };
    CCountingMetrics metrics;
    // The block's own calls take no metrics argument, so the counting source is also set as the
    // shared one.
    SetTextMetricsSource(&metrics);
    const int nLength = 1 << 20;
    const std::string word(nLength, 'x');
    m_pBlock->SetText(word.c_str(), nullptr);
    CTextLayout layout(*m_pBlock, metrics, 1.0);
    layout.Compute(word.c_str(), 100.0, true);
    // Five characters fit in 100 units, and the division rounds up: 1048576 characters make 209716
    // lines, the last with a single character.
    const size_t nLines = (nLength + 4) / 5;
    ASSERT_EQ(layout.GetLines().size(), nLines);
    EXPECT_DOUBLE_EQ(layout.GetExtentMax().y, nLines * kLine);
    EXPECT_EQ(layout.GetItems().back().nEnd, nLength);
    // The limit allows about 1000 characters a line. Passing the rest of the word each time would
    // come to about 100000 for every character of the text.
    EXPECT_LT(metrics.m_nChars, 200LL * nLength);
    EXPECT_DOUBLE_EQ(m_pBlock->MeasureTextHeight(word.c_str(), 100.0), nLines * kLine);
}

TEST_F(TextLayoutTest, TextExtentWithMargins)
{
    m_pBlock->GetTextWidthCell()->SetValue(150.0);
    m_pBlock->GetLeftMarginCell()->SetValue(4.0);
    m_pBlock->GetRightMarginCell()->SetValue(6.0);
    m_pBlock->GetTopMarginCell()->SetValue(1.0);
    m_pBlock->GetBottomMarginCell()->SetValue(2.0);
    m_pBlock->SetText("Hello world", nullptr);
    const CDPoint size = m_pBlock->GetTextExtent(TRUE);
    // The margins leave 140 of the 150 units, too few for the 192.5 of the whole text, so it
    // breaks into two lines.
    EXPECT_DOUBLE_EQ(size.x, 5 * kChar + 10.0);  // "Hello " (no width for the space) or "world"
    EXPECT_DOUBLE_EQ(size.y, 2 * kLine + 3.0);
    EXPECT_DOUBLE_EQ(m_pBlock->GetTextExtentMin().x, 4.0);
    // Without alignment the lines are not broken.
    EXPECT_DOUBLE_EQ(m_pBlock->GetTextExtent(FALSE).x, 11 * kChar + 10.0);

    // A new layout breaks the lines again after the unbroken measurement above. The extent ends at
    // 71, the top margin and two lines, without the bottom margin.
    m_pBlock->LayoutText(nullptr);
    EXPECT_DOUBLE_EQ(m_pBlock->GetTextExtentMax().y, 1.0 + 2 * kLine);
}

TEST_F(TextLayoutTest, CharacterUnderAPoint)
{
    m_pBlock->GetTextWidthCell()->SetValue(1000.0);
    struct Case {
        const char* id;
        const char* pszText;
        CDPoint point;
        int nIndex;
    };
    // The index is a place between characters, from 0 to the length of the text: the left half of
    // a character gives the place before it, the right half the place after. A character is halved
    // at 8.75 and the first tab at 63.5. In "ab  cd" x = 55 is 2.5 into the second space, which
    // gives 3. A point right of a line gives the place before its newline, so "first-line-end" is
    // 2 and not 3.
    const Case cases[] = {
        {"empty", "", CDPoint(5, 5), 0},
        {"above", "Hello", CDPoint(5, -1), 0},
        {"below", "Hello", CDPoint(5, 36), 5},
        {"left-half", "Hello", CDPoint(8, 10), 0},
        {"right-half", "Hello", CDPoint(9, 10), 1},
        {"last-char-right-half", "Hello", CDPoint(4 * kChar + 9, 10), 5},
        {"right-of-line", "Hello", CDPoint(900, 10), 5},
        {"in-spaces", "ab  cd", CDPoint(2 * kChar + 20, 10), 3},
        {"second-line", "ab\ncd", CDPoint(20, 40), 4},
        {"second-line-start", "ab\ncd", CDPoint(2, 40), 3},
        {"first-line-end", "ab\ncd", CDPoint(500, 10), 2},
        {"tab-right-half", "\tx", CDPoint(70, 10), 1},
        {"tab-left-half", "\tx", CDPoint(60, 10), 0},
        {"after-the-tab", "\tx", CDPoint(127 + 10, 10), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pBlock->SetText(c.pszText, nullptr);
        EXPECT_EQ(m_pBlock->CharIndexAtPoint(c.point), c.nIndex);
    }
    // Centred lines start at their own x: left of it is the line's start.
    m_pBlock->GetParagraphRun(0)->HAlign.SetValue(1);
    m_pBlock->SetText("ab", nullptr);
    EXPECT_EQ(m_pBlock->CharIndexAtPoint(CDPoint(400, 10)), 0);
    // "ab" is 35 wide and starts at 482.5, so 492.5 lies 10 into the "a", in its right half.
    EXPECT_EQ(m_pBlock->CharIndexAtPoint(CDPoint(500 - kChar + 10, 10)), 1);
}

TEST_F(TextLayoutTest, LogFontFromTheRunAndTheFontTable)
{
    m_Page.m_Drawing.m_Fonts.resize(2);
    m_Page.m_Drawing.m_Fonts[0].Set("Liberation Serif", 0, 0);
    // A face of the full 32 bytes keeps no terminator in the table.
    m_Page.m_Drawing.m_Fonts[1].Set("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 204, 0);
    struct Case {
        const char* id;
        int nFont;
        BYTE nStyle;
        const char* pszFace;
        int nCharSet;
        LONG nWeight;
        BYTE bItalic, bUnderline, bStrikeOut;
    };
    // lfFaceName has 32 places with the terminator, so a face of 32 bytes loses its last character
    // but keeps its character set. A font index outside the table gives Arial with character set
    // 0.
    const Case cases[] = {
        {"plain", 0, 0, "Liberation Serif", 0, FW_NORMAL, 0, 0, 0},
        {"bold", 0, CHAR_STYLE_BOLD, "Liberation Serif", 0, FW_BOLD, 0, 0, 0},
        {"all-styles", 0, 0xF, "Liberation Serif", 0, FW_BOLD, 1, 1, 1},
        {"face-of-32-bytes", 1, CHAR_STYLE_ITALIC, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 204, FW_NORMAL, 1, 0,
         0},
        {"outside-the-table", 7, 0, "Arial", 0, FW_NORMAL, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CCharacterRun run;
        run.Font.SetValue(c.nFont);
        run.CharStyle.SetValue(c.nStyle);
        LOGFONT font;
        // The structure starts out uninitialised, so it is cleared before the run fills it in.
        CTextBlock::ClearLogFont(font);
        m_pBlock->MakeLogFont(font, run);
        EXPECT_STREQ(font.lfFaceName, c.pszFace);
        EXPECT_EQ(font.lfCharSet, c.nCharSet);
        EXPECT_EQ(font.lfWeight, c.nWeight);
        EXPECT_EQ(font.lfItalic, c.bItalic);
        EXPECT_EQ(font.lfUnderline, c.bUnderline);
        EXPECT_EQ(font.lfStrikeOut, c.bStrikeOut);
        // The height stays 0, as MakeLogFont leaves the size out of the font.
        EXPECT_EQ(font.lfHeight, 0);
    }
}

}  // namespace
