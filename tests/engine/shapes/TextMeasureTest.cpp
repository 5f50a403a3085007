// Text measuring in a shape's text block with fixed font metrics (every
// character 7 pixels of a 14-pixel font at 10 points and 96 dpi, that is 17.5
// page units wide and 35 units per line): line breaking at spaces and inside
// long words, margins, indents, the drawing scale, each run's face from the
// drawing's font list, and the formula functions "textwidth" and
// "textheight" on top.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/shapes/TextMetrics.h"
#include "tests/engine/shapes/FixedTextSizes.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using fixedtext::kChar;
using fixedtext::kLine;

// Fixture that puts one shape with a text block saying "Hello world" on a page and makes the
// global metrics source answer with fixed character sizes, so each expected size is plain
// arithmetic in kChar and kLine. Tests call the block's measuring methods directly or go through
// Evaluate, which compiles a formula against a shape and reports success apart from the value. The
// metrics source and the formula engine are global, so both are set before and reset after each
// test.
class TextMeasure : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFormulaEngine();
        SetTextMetricsSource(&m_Metrics);
        auto pShape = std::make_unique<CTestShape>();
        pShape->Place(500.0, 200.0, 300.0, 300.0);
        m_pBlock = pShape->AddTextBlock();
        m_pBlock->SetText("Hello world", nullptr);
        m_pShape = static_cast<CTestShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pShape)));
    }
    void TearDown() override
    {
        SetTextMetricsSource(nullptr);
        ResetFormulaEngine();
    }
    CFormulaValue Evaluate(const char* pszText, CPaint* pShape, bool& bOk)
    {
        CFormulaEngine& engine = GetFormulaEngine();
        CDoubleCell scratch;
        std::unique_ptr<CFormulaNodeList> pList = engine.Compile(pszText, &scratch, pShape);
        bOk = pList != nullptr;
        CFormulaValue value;
        if (pList) {
            // The ok flag belongs to the shared engine and outlives one evaluation: it is raised
            // first so that an earlier failure does not count here, read straight after, and
            // raised again for the next caller.
            engine.SetOk(TRUE);
            value = engine.Evaluate(pList.get());
            bOk = engine.IsOk() != FALSE;
            engine.SetOk(TRUE);
        }
        // scratch lives on the stack, so whatever the registry noted for its address during
        // compiling must go before it does, also when compiling failed.
        m_Page.m_Page.GetDependencyRegistry()->RemoveNameReferences(&scratch);
        return value;
    }

    CFixedTextMetrics m_Metrics{96, 0.5};
    CShapePage m_Page;
    CTestShape* m_pShape = nullptr;
    CTextBlock* m_pBlock = nullptr;
};

TEST_F(TextMeasure, HeightBreaksLinesToTheWidth)
{
    struct Case {
        const char* id;
        const char* pszText;
        double dWidth;
        int nLines;
    };
    // At 17.5 a character, "Hello world" is 192.5 wide and breaks at 150, while "Hello " fits 88
    // because only "Hello" (87.5) counts. At 100 a line holds five characters, so twelve letters
    // split 5, 5, 2, and "well-" fits with its hyphen. A width of 10 is less than one character,
    // yet each line takes one.
    const Case cases[] = {
        {"one-line", "Hello world", 1000.0, 1},
        {"break-at-space", "Hello world", 150.0, 2},
        {"trailing-space-does-not-break", "Hello ", 88.0, 1},
        {"long-word-split", "abcdefghijkl", 100.0, 3},
        {"at-least-one-char", "abc", 10.0, 3},
        {"newlines", "a\nb\nc", 1000.0, 3},
        {"empty-line-keeps-height", "a\n\nc", 1000.0, 3},
        {"empty-text", "", 1000.0, 1},
        {"hyphen-breaks-after", "well-known", 100.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_DOUBLE_EQ(m_pBlock->MeasureTextHeight(c.pszText, c.dWidth), c.nLines * kLine);
    }
}

TEST_F(TextMeasure, WidthIsTheLongestLine)
{
    struct Case {
        const char* id;
        const char* pszText;
        int nChars;  // of the longest line
    };
    // The given width of 100 would hold five characters, yet the 21 of the second row stay on one
    // line: only newlines end a line here.
    const Case cases[] = {
        {"word", "Hello", 5},
        {"no-breaking-at-100", "Hello wonderful world", 21},
        {"longest-line", "ab\ncdef\ng", 4},
        {"empty", "", 0},
        {"leading-spaces-count", "  ab", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_DOUBLE_EQ(m_pBlock->MeasureTextWidth(c.pszText, 100.0, 0), c.nChars * kChar);
    }
}

TEST_F(TextMeasure, MarginsIndentsAndScale)
{
    m_pBlock->GetLeftMarginCell()->SetValue(10.0);
    m_pBlock->GetRightMarginCell()->SetValue(5.0);
    m_pBlock->GetTopMarginCell()->SetValue(4.0);
    m_pBlock->GetBottomMarginCell()->SetValue(6.0);
    EXPECT_DOUBLE_EQ(m_pBlock->MeasureTextWidth("Hello", 100.0, 0), 5 * kChar + 15.0);
    EXPECT_DOUBLE_EQ(m_pBlock->MeasureTextHeight("Hello", 1000.0), kLine + 10.0);
    // The side margins take room from the lines: at width 100 only 85
    // remain, less than "Hello" (87.5).
    EXPECT_DOUBLE_EQ(m_pBlock->MeasureTextHeight("Hello", 100.0), 2 * kLine + 10.0);

    m_pBlock->GetParagraphRun(0)->LeftInd.SetValue(20.0);
    EXPECT_DOUBLE_EQ(m_pBlock->MeasureTextWidth("Hello", 100.0, 0), 5 * kChar + 20.0 + 15.0);

    // Text keeps its paper size: at drawing scale 4 everything is 4 times
    // as large in page units.
    m_Page.m_Drawing.m_Scale.SetValue(4.0);
    // Margins and the indent grow with the letters, so the whole 87.5 + 20 + 15 = 122.5 becomes
    // 490.
    EXPECT_DOUBLE_EQ(m_pBlock->MeasureTextWidth("Hello", 100.0, 0), 4 * (5 * kChar + 20.0 + 15.0));
    EXPECT_DOUBLE_EQ(m_pBlock->MeasureTextHeight("Hello", 4000.0), 4 * (kLine + 10.0));
}

// The fixed metrics, recording the face and character set of every font
// selected.
class CFaceRecordingMetrics : public CFixedTextMetrics {
public:
    void SelectFont(const LOGFONT& font) override
    {
        m_Selected.emplace_back(font.lfFaceName, font.lfCharSet);
        CFixedTextMetrics::SelectFont(font);
    }
    std::vector<std::pair<std::string, int>> m_Selected;
};

TEST_F(TextMeasure, EachRunIsMeasuredInItsFaceFromTheDrawing)
{
    CFaceRecordingMetrics metrics;
    SetTextMetricsSource(&metrics);
    m_Page.m_Drawing.m_Fonts.resize(2);
    m_Page.m_Drawing.m_Fonts[0].Set("Alpha", 0, 0);
    m_Page.m_Drawing.m_Fonts[1].Set("Beta", 161, 0);

    struct Case {
        const char* id;
        int nFont;
        const char* pszFace;
        int nCharSet;
    };
    // The list has two faces, so index 2 is just past its end; it and -1 both fall back to Arial
    // with character set 0.
    const Case cases[] = {
        {"first", 0, "Alpha", 0},
        {"second-with-its-charset", 1, "Beta", 161},
        {"past-the-list", 2, "Arial", 0},
        {"unset", -1, "Arial", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        metrics.m_Selected.clear();
        m_pBlock->GetCharacterRun(0)->Font.SetValue(c.nFont);
        m_pBlock->MeasureTextWidth("Hello", 100.0, 0);
        // Without a recorded selection the loop below would check nothing and pass.
        ASSERT_FALSE(metrics.m_Selected.empty());
        for (const auto& selected : metrics.m_Selected) {
            EXPECT_EQ(selected.first, c.pszFace);
            EXPECT_EQ(selected.second, c.nCharSet);
        }
    }

    // Two runs: "Hello " in face 0, "world" in face 1.
    m_pBlock->GetCharacterRun(0)->Font.SetValue(0);
    auto pRun = std::make_unique<CCharacterRun>();
    pRun->Font.SetValue(1);
    pRun->Size.SetValue(10);
    // The new run 1 starts at 6, after "Hello " with its space, and ends at 11, the length of the
    // text.
    m_pBlock->InsertCharacterRun(std::move(pRun), 1, 6);
    m_pBlock->SetCharacterRunEnd(1, 11);
    metrics.m_Selected.clear();
    m_pBlock->MeasureTextWidth("Hello world", 1000.0, 0);
    std::vector<std::string> faces;
    for (const auto& selected : metrics.m_Selected) {
        // Repeats in a row are folded, so a face may be selected more than once within its run; a
        // return to Alpha after Beta would still show.
        if (faces.empty() || faces.back() != selected.first)
            faces.push_back(selected.first);
    }
    EXPECT_EQ(faces, (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(TextMeasure, FormulaFunctions)
{
    struct Case {
        const char* id;
        const char* pszFormula;
        double dExpected;
    };
    // A number passes through the width function unchanged (42) and has no height; a width that is
    // not a number also gives height 0, without an error. Half an inch is 127 page units, which
    // beats the 17.5 of "a".
    const Case cases[] = {
        {"width-of-own-text", "_TEXTWIDTH(TheText)", 11 * kChar},
        {"width-of-literal", "_TEXTWIDTH(\"abc\")", 3 * kChar},
        {"width-of-number", "_TEXTWIDTH(42)", 42.0},
        {"height-at-width", "_TEXTHEIGHT(TheText;150)", 2 * kLine},
        {"height-of-number", "_TEXTHEIGHT(5;150)", 0.0},
        {"height-width-text", "_TEXTHEIGHT(TheText;\"wide\")", 0.0},
        {"max-with-half-inch", "_MAX(_TEXTWIDTH(\"a\");0.5 in)", 127.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        bool bOk = false;
        const CFormulaValue value = Evaluate(c.pszFormula, m_pShape, bOk);
        ASSERT_TRUE(bOk);
        EXPECT_DOUBLE_EQ(value.m_dNumber, c.dExpected);
    }
}

// Only text needs the block to measure it, so a number still succeeds on a shape without one. That
// success comes right after a failure and so also relies on Evaluate raising the engine's flag
// again.
TEST_F(TextMeasure, ShapeWithoutTextBlockFailsOnlyForText)
{
    bool bOk = true;
    Evaluate("_TEXTWIDTH(\"abc\")", m_Page.m_pMemberA, bOk);
    EXPECT_FALSE(bOk);
    Evaluate("_TEXTWIDTH(3)", m_Page.m_pMemberA, bOk);
    EXPECT_TRUE(bOk);
    Evaluate("_TEXTHEIGHT(\"abc\";100)", m_Page.m_pMemberA, bOk);
    EXPECT_FALSE(bOk);
}

}  // namespace
