// A path shape's text drawn with the installed Liberation faces at 96 dpi
// without antialiasing, checked by pixel probes: each run in the face the
// drawing's font table names, turned text, the background, the run colours
// or one colour, a run that begins at a line break, the correction to the
// laid-out widths at another zoom and on a printer, a picture's device (a
// pixel short under anisotropic mapping), and the shape's own drawing and
// shadow.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/GeometryMath.h"
#include "engine/render/DrawDevice.h"
#include "engine/shapes/TextBlock.h"
#include "tests/engine/shapes/StrokePage.h"

using namespace stroketest;
using pixeltest::kWhite;

namespace {

constexpr int kSans = 0;
constexpr int kMono = 1;
constexpr int kSerif = 2;

// The bounding box of the pixels that are not white; empty when none.
CRect InkBox(const pixeltest::PixelCanvas& canvas)
{
    const pixeltest::PixelSet ink = canvas.PixelsNot(kWhite);
    if (ink.empty())
        return CRect(0, 0, 0, 0);
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (const auto& [x, y] : ink) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
    return box;
}

int CountOf(const pixeltest::PixelCanvas& canvas, COLORREF color)
{
    return static_cast<int>(canvas.PixelsOf(color).size());
}

// The pixels that are not white from row y0 down, keyed by their place
// from the top-left corner of their box, so that the same ink drawn
// elsewhere compares equal.
using InkMap = std::map<std::pair<int, int>, COLORREF>;
InkMap InkFrom(const pixeltest::PixelCanvas& canvas, int y0)
{
    InkMap ink;
    int left = INT_MAX;
    int top = INT_MAX;
    for (int y = y0; y < canvas.m_nHeight; ++y) {
        for (int x = 0; x < canvas.m_nWidth; ++x) {
            if (canvas.Pixel(x, y) != kWhite) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    }
    for (int y = y0; y < canvas.m_nHeight; ++y) {
        for (int x = 0; x < canvas.m_nWidth; ++x) {
            const COLORREF color = canvas.Pixel(x, y);
            if (color != kWhite)
                ink[{x - left, y - top}] = color;
        }
    }
    return ink;
}

// The first white row below the first row with ink: where a first line of
// capitals ends and the gap to the second begins.
int RowBelowFirstLine(const pixeltest::PixelCanvas& canvas)
{
    bool bInk = false;
    for (int y = 0; y < canvas.m_nHeight; ++y) {
        bool bRowInk = false;
        for (int x = 0; x < canvas.m_nWidth && !bRowInk; ++x)
            bRowInk = canvas.Pixel(x, y) != kWhite;
        if (bRowInk)
            bInk = true;
        else if (bInk)
            return y;
    }
    return canvas.m_nHeight;
}

// The format of a character run in these tests.
struct RunLook {
    int nFont = 0;
    int nSize = 10;
    BYTE nColor = 0;  // palette index
};

class TextDraw : public ::testing::Test {
protected:
    TextDraw()
        : m_Page(240, 120)
    {
        m_Page.m_Drawing.m_Fonts.resize(3);
        m_Page.m_Drawing.m_Fonts[kSans].Set("Liberation Sans", 0, 0);
        m_Page.m_Drawing.m_Fonts[kMono].Set("Liberation Mono", 0, 0);
        m_Page.m_Drawing.m_Fonts[kSerif].Set("Liberation Serif", 0, 0);
        m_pBlock = m_Page.m_pShape->GetTextBlock(0);
        // The box is the shape's: 600 x 300 page units, its pin at the
        // centre; lines start at the box's left edge.
        m_pBlock->TextWidth.SetValue(600.0);
        m_pBlock->TextHeight.SetValue(300.0);
        m_pBlock->TextOriginX.SetValue(300.0);
        m_pBlock->TextOriginY.SetValue(150.0);
        m_pBlock->TextPinX.SetValue(300.0);
        m_pBlock->TextPinY.SetValue(150.0);
    }
    void SetText(const char* pszText, int nFont, int nSize)
    {
        m_pBlock->SetText(pszText, nullptr);
        m_pBlock->GetCharacterRun(0)->Font.SetValue(nFont);
        m_pBlock->GetCharacterRun(0)->Size.SetValue(nSize);
    }
    // Replaces the runs: strFirst in the first look, then a newline and
    // strSecond in the second, the newline being the second run's first
    // character. With bParagraphs the newline also ends the first
    // paragraph run. An empty strFirst leaves one run, beginning with the
    // newline.
    void SetRunsAtBreak(const CString& strFirst, const RunLook& first, const CString& strSecond,
                        const RunLook& second, bool bParagraphs)
    {
        const CString strText = strFirst + "\n" + strSecond;
        const int32_t nBreak = strFirst.GetLength();
        const int32_t nLength = strText.GetLength();
        SetOneRun(strText, nBreak > 0 ? first : second);
        if (nBreak > 0)
            m_pBlock->InsertCharacterRun(MakeRun(second, nLength), 1, nBreak);
        if (bParagraphs) {
            auto paragraph = std::make_unique<CParagraphRun>();
            paragraph->m_nEnd = nLength;
            m_pBlock->InsertParagraphRun(std::move(paragraph), 1, nBreak + 1);
        }
    }
    // The text in one character run and one paragraph run.
    void SetOneRun(const CString& strText, const RunLook& look)
    {
        m_pBlock->SetText(strText, nullptr);
        m_pBlock->RemoveAllCharacterRuns();
        m_pBlock->RemoveAllParagraphRuns();
        m_pBlock->InsertCharacterRun(MakeRun(look, strText.GetLength()), 0, 0);
        auto paragraph = std::make_unique<CParagraphRun>();
        paragraph->m_nEnd = strText.GetLength();
        m_pBlock->InsertParagraphRun(std::move(paragraph), 0, 0);
    }
    static std::unique_ptr<CCharacterRun> MakeRun(const RunLook& look, int32_t nEnd)
    {
        auto pRun = std::make_unique<CCharacterRun>();
        pRun->Font.SetValue(look.nFont);
        pRun->Size.SetValue(look.nSize);
        pRun->Color.SetValue(look.nColor);
        pRun->m_nEnd = nEnd;
        return pRun;
    }
    // Draws the block in black on a white canvas; the ink's box.
    CRect DrawBlack()
    {
        m_Page.m_Canvas.Clear(kWhite);
        EXPECT_EQ(m_pBlock->Draw(FALSE, kBlack), 1);
        return InkBox(m_Page.m_Canvas);
    }
    // The laid-out extent in device pixels at the context's scale.
    double ExtentPixelsX(double dPageX) const { return dPageX * m_Page.m_Context.GetPixelsPerScaledUnitX(); }

    StrokePage m_Page;
    CTextBlock* m_pBlock = nullptr;
};

TEST_F(TextDraw, EachRunIsDrawnInItsFaceAsItWasMeasured)
{
    struct Case {
        const char* id;
        int nFont;
    };
    const Case cases[] = {{"sans", kSans}, {"mono", kMono}, {"serif", kSerif}};
    int widths[3] = {};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].id);
        SetText("iiiiiiiiiiii", cases[i].nFont, 16);
        const CRect ink = DrawBlack();
        ASSERT_FALSE(ink.IsRectEmpty());
        widths[i] = ink.Width();
        // The drawn text ends where the layout, measured in the same face,
        // says it does (a side bearing apart).
        const double dRight = ExtentPixelsX(m_pBlock->GetTextExtentMax().x);
        EXPECT_NEAR(ink.right, dRight, 3.0);
        EXPECT_LE(ink.left, 3);
    }
    // A fixed-pitch "i" is as wide as an "M": far wider than the others.
    EXPECT_GT(widths[1], 2 * widths[0]);
    EXPECT_GT(widths[1], 2 * widths[2]);
}

TEST_F(TextDraw, TwoRunsInTwoFaces)
{
    // "iiii" in the fixed-pitch face, "iiii" in the proportional one: the
    // second half is drawn narrower than the first.
    SetText("iiiiiiii", kMono, 16);
    auto pRun = std::make_unique<CCharacterRun>();
    pRun->Font.SetValue(kSans);
    pRun->Size.SetValue(16);
    m_pBlock->InsertCharacterRun(std::move(pRun), 1, 4);
    m_pBlock->SetCharacterRunEnd(1, 8);
    const CRect ink = DrawBlack();
    const int nMid =
        RoundToInt(ExtentPixelsX(m_pBlock->GetTextExtentMin().x)) + (ink.right - ink.left) * 3 / 4;
    int nLeftInk = 0;
    int nRightInk = 0;
    for (int y = ink.top; y < ink.bottom; ++y) {
        for (int x = ink.left; x < ink.right; ++x) {
            if (m_Page.m_Canvas.Pixel(x, y) != kWhite)
                (x < nMid ? nLeftInk : nRightInk)++;
        }
    }
    // Four mono "i"s span about three quarters of the whole.
    EXPECT_GT(nLeftInk, 0);
    EXPECT_GT(nRightInk, 0);
    EXPECT_NEAR(ink.right, ExtentPixelsX(m_pBlock->GetTextExtentMax().x), 3.0);
}

TEST_F(TextDraw, TurnedTextRunsAlongTheBox)
{
    SetText("HHHHHHHH", kSans, 10);
    const CRect flat = DrawBlack();
    EXPECT_GT(flat.Width(), 3 * flat.Height());

    // A quarter turn (y downwards: clockwise) of a box of 200 x 60 about
    // its pin: its corner (0, 0) turns to page (330, 50), device (132, 20),
    // and the line runs down the page from there, the glyphs to the left
    // of it (the text's "down" points left).
    m_pBlock->TextWidth.SetValue(200.0);
    m_pBlock->TextHeight.SetValue(60.0);
    m_pBlock->TextPinX.SetValue(100.0);
    m_pBlock->TextPinY.SetValue(30.0);
    m_pBlock->TextAngle.SetValue(std::numbers::pi / 2);
    const CRect turned = DrawBlack();
    ASSERT_FALSE(turned.IsRectEmpty());
    EXPECT_GT(turned.Height(), 3 * turned.Width());
    EXPECT_NEAR(turned.Height(), flat.Width(), 2);
    EXPECT_NEAR(turned.right, 132, 3);
    EXPECT_NEAR(turned.top, 20, 3);
}

TEST_F(TextDraw, FlippedShapesKeepTheirTextReadable)
{
    // The box is the shape's own: mirrored in the box and flipped with the
    // shape, the text lands where it was and reads the same way, pixel for
    // pixel.
    SetText("Hello, world", kSerif, 12);
    m_pBlock->GetTextBkgndCell()->SetValue(kPaletteBlue + 1);
    DrawBlack();
    const std::vector<COLORREF> plain = m_Page.m_Canvas.Pixels();
    struct Case {
        const char* id;
        BYTE bFlipX, bFlipY;
    };
    const Case cases[] = {{"flip-x", 1, 0}, {"flip-y", 0, 1}, {"flip-both", 1, 1}};
    CTransformCells* pCells = m_Page.m_pShape->GetTransformCells();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pCells->FlipX.SetValue(c.bFlipX);
        pCells->FlipY.SetValue(c.bFlipY);
        DrawBlack();
        EXPECT_TRUE(m_Page.m_Canvas.Pixels() == plain);
    }
}

TEST_F(TextDraw, BackgroundFillsTheTextExtent)
{
    SetText("Hello", kSans, 12);
    m_pBlock->GetTextBkgndCell()->SetValue(kPaletteBlue + 1);
    m_Page.m_Canvas.Clear(kWhite);
    ASSERT_EQ(m_pBlock->Draw(TRUE, kBlack), 1);
    const CDPoint min = m_pBlock->GetTextExtentMin();
    const CDPoint max = m_pBlock->GetTextExtentMax();
    const int left = RoundToInt(ExtentPixelsX(min.x));
    const int top = RoundToInt(ExtentPixelsX(min.y));
    const int right = RoundToInt(ExtentPixelsX(max.x));
    const int bottom = RoundToInt(ExtentPixelsX(max.y));
    ASSERT_GT(right - left, 10);
    // Blue around the glyphs, black glyphs on it, white outside.
    EXPECT_EQ(m_Page.m_Canvas.Pixel(left + 1, top + 1), kBlue);
    EXPECT_EQ(m_Page.m_Canvas.Pixel(right - 2, bottom - 2), kBlue);
    EXPECT_EQ(m_Page.m_Canvas.Pixel(right + 2, top + 1), kWhite);
    EXPECT_EQ(m_Page.m_Canvas.Pixel(left + 1, bottom + 2), kWhite);
    EXPECT_GT(CountOf(m_Page.m_Canvas, kBlack), 20);
    // No background: nothing blue.
    m_pBlock->GetTextBkgndCell()->SetValue(0);
    DrawBlack();
    EXPECT_EQ(CountOf(m_Page.m_Canvas, kBlue), 0);
}

TEST_F(TextDraw, RunColoursOrOneColour)
{
    SetText("Hello", kSans, 12);
    m_pBlock->GetCharacterRun(0)->Color.SetValue(kPaletteRed);
    struct Case {
        const char* id;
        BOOL bRunColors;
        COLORREF expected;
        COLORREF absent;
    };
    const Case cases[] = {{"run-colour", TRUE, kRed, kBlue}, {"one-colour", FALSE, kBlue, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Page.m_Canvas.Clear(kWhite);
        ASSERT_EQ(m_pBlock->Draw(c.bRunColors, kBlue), 1);
        EXPECT_GT(CountOf(m_Page.m_Canvas, c.expected), 20);
        EXPECT_EQ(CountOf(m_Page.m_Canvas, c.absent), 0);
        // The device's text colour is put back.
        EXPECT_EQ(m_Page.Device().GetTextColor(), RGB(0, 0, 0));
    }
}

TEST_F(TextDraw, ARunThatBeginsAtALineBreakDrawsTheNextLineInItsOwnFormat)
{
    // The line after the break is drawn, pixel for pixel, as the same text
    // alone in the second run's format: the first run's font and colour do
    // not carry over the break.
    struct Case {
        const char* id;
        const char* pszFirst;
        RunLook first;
        const char* pszSecond;
        RunLook second;
        bool bParagraphs;
    };
    const Case cases[] = {
        {"colour", "HEH", {kSans, 12, kPaletteRed}, "HEH", {kSans, 12, kPaletteBlue}, false},
        {"face-and-size", "MIM", {kMono, 10, kPaletteBlack}, "MIM", {kSerif, 16, kPaletteBlack}, false},
        {"paragraph-break", "HEH", {kSans, 12, kPaletteRed}, "MIM", {kMono, 14, kPaletteBlue}, true},
        {"text-opens-with-the-break", "", {}, "MIM", {kMono, 14, kPaletteRed}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetOneRun(c.pszSecond, c.second);
        m_Page.m_Canvas.Clear(kWhite);
        ASSERT_EQ(m_pBlock->Draw(TRUE, kGreen), 1);
        const InkMap alone = InkFrom(m_Page.m_Canvas, 0);
        ASSERT_GT(alone.size(), 20u);

        SetRunsAtBreak(c.pszFirst, c.first, c.pszSecond, c.second, c.bParagraphs);
        m_Page.m_Canvas.Clear(kWhite);
        ASSERT_EQ(m_pBlock->Draw(TRUE, kGreen), 1);
        const int y0 = *c.pszFirst != '\0' ? RowBelowFirstLine(m_Page.m_Canvas) : 0;
        EXPECT_TRUE(InkFrom(m_Page.m_Canvas, y0) == alone) << m_Page.m_Canvas.Picture();
    }
}

TEST_F(TextDraw, WidthsFollowTheLayoutAtAnyZoomAndOnPrinters)
{
    struct Case {
        const char* id;
        double dZoom;
        int nMode;
    };
    const Case cases[] = {
        {"screen", 1.0, CDrawDevice::kDrawScreen},   {"zoom-1.5", 1.5, CDrawDevice::kDrawScreen},
        {"zoom-0.7", 0.7, CDrawDevice::kDrawScreen}, {"printer", 1.0, CDrawDevice::kDrawPrinter},
        {"picture", 1.0, CDrawDevice::kDrawPicture}, {"picture-zoom-1.5", 1.5, CDrawDevice::kDrawPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Page.m_Context.SetZoom(c.dZoom);
        m_Page.m_Context.UpdateScale();
        m_Page.Device().SetDrawMode(c.nMode);
        SetText("Wide wall, tiny till", kSans, 9);
        const CRect ink = DrawBlack();
        ASSERT_FALSE(ink.IsRectEmpty());
        const double dLeft = ExtentPixelsX(m_pBlock->GetTextExtentMin().x);
        const double dRight = ExtentPixelsX(m_pBlock->GetTextExtentMax().x);
        EXPECT_NEAR(ink.left, dLeft, 2.0 * c.dZoom + 1);
        // Unlike Windows, a font given the screen's average character width
        // is not quite the screen's font here (the width maps back to the
        // em through the face's unrounded average): a picture's line may
        // come out a few percent longer.
        const double dSlack = c.nMode == CDrawDevice::kDrawPicture ? 0.08 * (dRight - dLeft) : 0.0;
        EXPECT_NEAR(ink.right, dRight, 2.0 * c.dZoom + 1 + dSlack);
        // On the screen at zoom 1 the text is drawn as measured.
        if (c.dZoom == 1.0 && c.nMode == CDrawDevice::kDrawScreen) {
            EXPECT_EQ(m_pBlock->GetDrawnExtent(), 0);
        }
    }
    m_Page.Device().SetDrawMode(CDrawDevice::kDrawScreen);
}

TEST_F(TextDraw, AnisotropicPictureDrawsEachPieceAPixelShort)
{
    // One piece on one line at a zoom that asks for the correction: its
    // difference is the line's, and the drawn extent shows it.
    m_Page.m_Context.SetZoom(2.5);
    m_Page.m_Context.UpdateScale();
    SetText("iiiiiiiiiiiiiiii", kSans, 7);
    struct Case {
        const char* id;
        int nDrawMode;
        int nMapMode;
        bool bPixelShort;
    };
    // Each device first under the text mapping, which measures its own
    // difference; under anisotropic mapping only a picture changes it.
    const Case cases[] = {
        {"picture, text mapping", CDrawDevice::kDrawPicture, MM_TEXT, false},
        {"picture, anisotropic", CDrawDevice::kDrawPicture, MM_ANISOTROPIC, true},
        {"screen, text mapping", CDrawDevice::kDrawScreen, MM_TEXT, false},
        {"screen, anisotropic", CDrawDevice::kDrawScreen, MM_ANISOTROPIC, false},
    };
    CDC* pDC = m_Page.Device().GetDC();
    std::map<int, int> measured;  // by drawing mode
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Page.Device().SetDrawMode(c.nDrawMode);
        pDC->SetMapMode(c.nMapMode);
        m_pBlock->ResetDrawnExtent();
        ASSERT_FALSE(DrawBlack().IsRectEmpty());
        const int nExtent = m_pBlock->GetDrawnExtent();
        if (c.nMapMode == MM_TEXT) {
            ASSERT_NE(nExtent, -1);
            measured[c.nDrawMode] = nExtent;
        } else {
            EXPECT_EQ(nExtent, c.bPixelShort ? -1 : measured.at(c.nDrawMode));
        }
    }
    pDC->SetMapMode(MM_TEXT);
    m_Page.Device().SetDrawMode(CDrawDevice::kDrawScreen);
}

TEST_F(TextDraw, DrawnExtentKeepsTheLargestLineDifference)
{
    m_Page.m_Context.SetZoom(2.5);
    m_Page.m_Context.UpdateScale();
    SetText("iiiiiiiiiiiiiiii", kSans, 7);
    DrawBlack();
    const int nExtent = m_pBlock->GetDrawnExtent();
    // One line of one piece: its difference is the laid-out width less the
    // device's, within the rounding of the glyph advances.
    EXPECT_LE(std::abs(nExtent), 16);
    m_pBlock->ResetDrawnExtent();
    EXPECT_EQ(m_pBlock->GetDrawnExtent(), 0);

    // Pieces of one character have no gap to take a difference: they are
    // drawn as they are, where the layout puts them.
    SetText("W i W", kSans, 7);
    const CRect ink = DrawBlack();
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_NEAR(ink.right, ExtentPixelsX(m_pBlock->GetTextExtentMax().x), 6.0);
}

TEST_F(TextDraw, NothingToDraw)
{
    SetText("", kSans, 10);
    m_Page.m_Canvas.Clear(kWhite);
    EXPECT_EQ(m_pBlock->Draw(TRUE, kBlack), 0);
    EXPECT_TRUE(InkBox(m_Page.m_Canvas).IsRectEmpty());
    // Without a device context nothing is drawn either.
    SetText("abc", kSans, 10);
    m_Page.m_Context.SetDC(nullptr);
    EXPECT_EQ(m_pBlock->Draw(TRUE, kBlack), 0);
    m_Page.m_Context.SetDC(&m_Page.m_Canvas.m_dc);
}

TEST_F(TextDraw, TheShapeDrawsItsText)
{
    m_Page.m_pShape->m_LineFormat.LinePattern = 0;
    m_Page.m_pShape->UpdateBounds();
    m_Page.m_pShape->UpdateHandles();
    m_Page.m_Context.SetInvalidRect(CDRect(0, 0, 600, 300));
    SetText("Hello", kSans, 12);
    m_Page.m_Canvas.Clear(kWhite);
    m_Page.m_pShape->Draw();
    const CRect ink = InkBox(m_Page.m_Canvas);
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_NEAR(ink.right, ExtentPixelsX(m_pBlock->GetTextExtentMax().x), 3.0);
    // Hidden text is not drawn.
    static_cast<CBoolCell*>(m_Page.m_pShape->GetShowTextCell())->SetValue(0);
    m_Page.m_Canvas.Clear(kWhite);
    m_Page.m_pShape->Draw();
    EXPECT_TRUE(InkBox(m_Page.m_Canvas).IsRectEmpty());
}

TEST_F(TextDraw, TheShadowPassDrawsTheTextInTheShadowColour)
{
    m_Page.m_pShape->m_LineFormat.LinePattern = 0;
    m_Page.m_pShape->m_Fill.ShadowColor = kPaletteRed;
    SetText("Hello", kSans, 12);
    struct Case {
        const char* id;
        int nFillPattern;
        BYTE bShowText;
        bool bShadow;
    };
    const Case cases[] = {
        {"unfilled", 0, 1, true},
        {"filled-hides-it", 1, 1, false},
        {"hidden-text-casts-none", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Page.m_pShape->m_Fill.FillPattern = c.nFillPattern;
        static_cast<CBoolCell*>(m_Page.m_pShape->GetShowTextCell())->SetValue(c.bShowText);
        m_Page.m_Canvas.Clear(kWhite);
        m_Page.m_pShape->DrawShadow();
        EXPECT_EQ(CountOf(m_Page.m_Canvas, kRed) > 20, c.bShadow);
        EXPECT_EQ(CountOf(m_Page.m_Canvas, kBlack), 0);
    }
}

}  // namespace
