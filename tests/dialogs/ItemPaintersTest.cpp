// The owner-draw painters on pixels (antialiasing off): the line-style
// sample with and without dashes, the stroke of a width item, arrowheads
// at either end with the line stopping at their setback, fill swatches of
// every kind of code and none for a negative index, the colour button and
// the selection frame.
#include "dialogs/ItemPainters.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dialogs/ColorButton.h"
#include "engine/render/DrawDevice.h"
#include "platform/user/SystemValues.h"
#include "platform/user/WindowTypes.h"
#include "tests/support/PixelCanvas.h"

namespace {

using pixeltest::PixelCanvas;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// An item 120 x 16 at the canvas's origin: the label area is x 0-19, the
// sample frame (22, 2)-(117, 13), a line sample runs from x 24 to x 116.
const RECT kItem{0, 0, 120, 16};
constexpr int kSampleLeft = 24;
constexpr int kSampleRight = 116;

struct PainterCanvas : PixelCanvas {
    PainterCanvas()
        : PixelCanvas(130, 24)
    {
        device.SetDC(&m_dc);
    }
    CDrawDevice device;

    // The black pixels of one row between two columns (end excluded).
    int BlackInRow(int y, int x0, int x1) const
    {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += Pixel(x, y) == kBlack;
        return n;
    }
    // The black pixels of one column between two rows.
    int BlackInColumn(int x, int y0, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            n += Pixel(x, y) == kBlack;
        return n;
    }
};

TEST(LinePainters, StyleSampleFollowsTheDashPattern)
{
    struct Case {
        const char* id;
        int nIndex;
        bool bEmpty;  // no pixel of the sample row inside the frame
        bool bSolid;  // the whole run is black
    };
    const Case cases[] = {
        {"no line", 0, true, false},
        {"solid", 1, false, true},
        {"first dash row", 2, false, false},
        {"last dash row", 16, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PainterCanvas canvas;
        DrawStyleItems(&canvas.device, kItem, c.nIndex);
        const int nBlack = canvas.BlackInRow(8, kSampleLeft, kSampleRight);
        const int nRun = kSampleRight - kSampleLeft;
        if (c.bEmpty)
            EXPECT_EQ(nBlack, 0) << canvas.Picture();
        else if (c.bSolid)
            EXPECT_EQ(nBlack, nRun) << canvas.Picture();
        else
            EXPECT_TRUE(nBlack > 0 && nBlack < nRun) << nBlack << "\n" << canvas.Picture();
        // The frame is there whatever the style.
        EXPECT_EQ(canvas.BlackInRow(2, 22, 118), 96);
        EXPECT_EQ(canvas.BlackInColumn(117, 2, 14), 12);
        // The label sits left of the frame.
        EXPECT_GT(canvas.PixelsOf(kBlack).size(), 0u);
        EXPECT_GT(canvas.BlackInColumn(5, 0, 16) + canvas.BlackInColumn(8, 0, 16)
                      + canvas.BlackInColumn(11, 0, 16),
                  0);
    }
}

TEST(LinePainters, WidthItemsStrokeTheirWeight)
{
    struct Case {
        const char* id;
        int nIndex;
        int nThickness;
    };
    const Case cases[] = {
        {"item 0 is one pixel", 0, 1},
        {"item 1 (4) is one pixel", 1, 1},
        {"item 4 (16) is four pixels", 4, 4},
        {"item 7 (28) is eight pixels", 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PainterCanvas canvas;
        DrawWidthItem(&canvas.device, kItem, c.nIndex);
        // The middle column of the sample, inside the frame.
        EXPECT_EQ(canvas.BlackInColumn(70, 3, 13), c.nThickness) << canvas.Picture();
        // Square caps end the stroke 4 pixels inside the sample area.
        EXPECT_EQ(canvas.Pixel(kSampleLeft - 1, 8), kWhite);
        EXPECT_EQ(canvas.Pixel(kSampleLeft, 8), kBlack);
        EXPECT_EQ(canvas.Pixel(kSampleRight - 1, 8), kBlack);
        EXPECT_EQ(canvas.Pixel(kSampleRight, 8), kWhite);
    }
    PainterCanvas canvas;
    DrawWidthItem(&canvas.device, kItem, -1);
    EXPECT_TRUE(canvas.PixelsNot(kWhite).empty()) << "a negative index draws nothing";
}

TEST(ArrowPainters, HeadAndSetback)
{
    // The tip is at (116, 8) for an end head, (24, 8) for a begin head.
    {
        SCOPED_TRACE("end style 12: a disc of radius 4 centred 4 pixels before the tip");
        PainterCanvas canvas;
        DrawEndArrowItem(&canvas.device, kItem, 12);
        EXPECT_EQ(canvas.Pixel(105, 8), kBlack) << canvas.Picture();
        EXPECT_EQ(canvas.Pixel(107, 8), kWhite) << "the line stops 9 pixels before the tip";
        EXPECT_EQ(canvas.Pixel(112, 8), kBlack) << "the disc's centre";
        EXPECT_EQ(canvas.Pixel(111, 6), kBlack) << "the disc is filled";
        EXPECT_EQ(canvas.Pixel(116, 8), kWhite) << "nothing at the tip";
        EXPECT_EQ(canvas.BlackInColumn(112, 3, 13), 8) << "diameter 8\n" << canvas.Picture();
    }
    {
        SCOPED_TRACE("style 0 at either end: the whole line, no head");
        for (bool bEnd : {false, true}) {
            PainterCanvas canvas;
            bEnd ? DrawEndArrowItem(&canvas.device, kItem, 0) : DrawBeginArrowItem(&canvas.device, kItem, 0);
            EXPECT_EQ(canvas.BlackInRow(8, kSampleLeft, kSampleRight), kSampleRight - kSampleLeft);
            EXPECT_EQ(canvas.BlackInRow(7, kSampleLeft, kSampleRight), 0);
            EXPECT_EQ(canvas.BlackInRow(9, kSampleLeft, kSampleRight), 0);
        }
    }
    {
        SCOPED_TRACE("begin style 2: a filled head pointing left, the line from its base");
        PainterCanvas canvas;
        DrawBeginArrowItem(&canvas.device, kItem, 2);
        // Points (0, 0) (6, 6) (6, -6) from the tip (24, 8).
        EXPECT_EQ(canvas.Pixel(28, 9), kBlack) << canvas.Picture();
        EXPECT_EQ(canvas.Pixel(28, 7), kBlack);
        EXPECT_EQ(canvas.Pixel(26, 12), kWhite);
        EXPECT_EQ(canvas.Pixel(31, 8), kBlack) << "the line starts at the setback";
    }
    {
        SCOPED_TRACE("end style 1: open strokes, the line runs to the tip");
        PainterCanvas canvas;
        DrawEndArrowItem(&canvas.device, kItem, 1);
        EXPECT_EQ(canvas.Pixel(115, 8), kBlack) << canvas.Picture();
        // Strokes from the tip to (110, 2) and (110, 14).
        EXPECT_EQ(canvas.Pixel(112, 12), kBlack) << "a stroke of the head";
        EXPECT_EQ(canvas.Pixel(112, 4), kBlack) << "the other stroke";
        EXPECT_EQ(canvas.Pixel(112, 10), kWhite) << "not filled";
    }
}

bool Near(COLORREF actual, COLORREF expected, int nTolerance)
{
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= nTolerance
        && std::abs(GetGValue(actual) - GetGValue(expected)) <= nTolerance
        && std::abs(GetBValue(actual) - GetBValue(expected)) <= nTolerance;
}

// Patterns: 48 eight-by-eight patterns, pattern 47 (code 49) all zero
// bits (foreground), the others all one bits (background).
struct PatternTable {
    BYTE bits[48 * 16];
    PatternTable()
    {
        std::memset(bits, 0xFF, sizeof(bits));
        std::memset(bits + 47 * 16, 0x00, 16);
    }
};

TEST(PatternPainter, CodesOfTheItems)
{
    const COLORREF fore = RGB(200, 0, 0);
    const COLORREF back = RGB(0, 0, 200);
    const PatternTable patterns;
    struct Case {
        const char* id;
        int nIndex;
        int nPatterns;
        COLORREF left;   // the swatch's colour at its left edge
        COLORREF right;  // and at its right edge
    };
    const Case cases[] = {
        {"solid", 1, 48, fore, fore},
        {"last pattern (zero bits)", 49, 48, fore, fore},
        {"a pattern of one bits", 2, 48, back, back},
        {"item 50 is the first graded fill", 50, 48, fore, back},
        {"graded fill 2 runs the other way", 51, 48, back, fore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PainterCanvas canvas;
        DrawPatternComboItem(&canvas.device, kItem, c.nIndex, &fore, &back, patterns.bits, c.nPatterns);
        // Inside the black outline of a pattern swatch, or the two ends of
        // a graded one (within one band's step of the end colours).
        const bool bGraded = c.nIndex >= c.nPatterns + 2;
        const int nTolerance = bGraded ? 12 : 0;
        EXPECT_PRED3(Near, canvas.Pixel(bGraded ? 18 : 22, 8), c.left, nTolerance) << canvas.Picture();
        EXPECT_PRED3(Near, canvas.Pixel(bGraded ? 119 : 116, 8), c.right, nTolerance);
    }
    EXPECT_EQ(PatternCodeOfItem(50, 48), 50);
    EXPECT_EQ(PatternCodeOfItem(49, 48), 49);
    EXPECT_EQ(PatternCodeOfItem(39, 37), 50);
    EXPECT_EQ(PatternCodeOfItem(41, 37), 52);
    EXPECT_EQ(PatternItemOfCode(52, 37), 41);
    EXPECT_EQ(PatternItemOfCode(12, 37), 12);
}

TEST(PatternPainter, WithoutPatternBitsOnlyTheLabelShows)
{
    const COLORREF fore = RGB(200, 0, 0);
    const COLORREF back = RGB(0, 0, 200);
    PainterCanvas canvas;
    DrawPatternComboItem(&canvas.device, kItem, 3, &fore, &back, nullptr, 2);
    EXPECT_EQ(canvas.BlackInRow(8, 19, 120), 0) << canvas.Picture();
    EXPECT_TRUE(canvas.PixelsOf(back).empty());
}

TEST(PatternPainter, ANegativeIndexDrawsNothing)
{
    // A list draws item -1 when it has no selection. The table is on the
    // heap, exactly as long as its patterns, so that a read before it is
    // caught by the address sanitizer as well.
    const COLORREF fore = RGB(200, 0, 0);
    const COLORREF back = RGB(0, 0, 200);
    const std::vector<BYTE> bits(2 * 16, 0x00);
    struct Case {
        const char* id;
        int nIndex;
    };
    const Case cases[] = {{"no selection", -1}, {"minus two", -2}, {"far below", -1000}, {"lowest", INT_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PainterCanvas canvas;
        DrawPatternComboItem(&canvas.device, kItem, c.nIndex, &fore, &back, bits.data(), 2);
        EXPECT_TRUE(canvas.PixelsNot(kWhite).empty()) << canvas.Picture();
    }
}

TEST(PatternPainter, NoneIsALabelOverTheWholeItem)
{
    const COLORREF fore = RGB(200, 0, 0);
    const COLORREF back = RGB(0, 0, 200);
    const PatternTable patterns;
    PainterCanvas canvas;
    DrawPatternComboItem(&canvas.device, kItem, 0, &fore, &back, patterns.bits, 48);
    EXPECT_TRUE(canvas.PixelsOf(fore).empty());
    EXPECT_TRUE(canvas.PixelsOf(back).empty());
    // "0: None" runs past the 18-pixel label area.
    EXPECT_GT(canvas.BlackInColumn(30, 0, 16) + canvas.BlackInColumn(32, 0, 16)
                  + canvas.BlackInColumn(35, 0, 16),
              0)
        << canvas.Picture();
}

DRAWITEMSTRUCT ButtonItem(HDC hdc, UINT nState)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemState = nState;
    dis.hDC = hdc;
    dis.rcItem = {0, 0, 30, 20};
    return dis;
}

TEST(ColorButtonPainter, SwatchFrameAndDisabledGrey)
{
    const COLORREF red = RGB(255, 0, 0);
    struct Case {
        const char* id;
        UINT nState;
        COLORREF swatch;
        COLORREF topLeft;
    };
    const Case cases[] = {
        {"raised", 0, red, GetSysColor(COLOR_BTNHIGHLIGHT)},
        {"pressed", ODS_SELECTED, red, GetSysColor(COLOR_BTNSHADOW)},
        {"disabled", ODS_DISABLED, GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_BTNHIGHLIGHT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PixelCanvas canvas(30, 20);
        DRAWITEMSTRUCT dis = ButtonItem(canvas.m_hdc, c.nState);
        DrawColorButton(&dis, red);
        EXPECT_EQ(canvas.Pixel(0, 0), c.topLeft);
        EXPECT_EQ(canvas.Pixel(15, 10), c.swatch) << "the swatch";
        EXPECT_EQ(canvas.Pixel(5, 5), c.swatch) << "the swatch starts 5 pixels in";
        EXPECT_EQ(canvas.Pixel(2, 10), GetSysColor(COLOR_MENU));
    }
    PixelCanvas canvas(30, 20);
    DRAWITEMSTRUCT dis = ButtonItem(canvas.m_hdc, 0);
    DrawColorButton(&dis, red);
    EXPECT_EQ(canvas.Pixel(3, 10), kBlack) << "the swatch's black frame";
}

TEST(SelectionFrame, BlueForTheSelectedListItemOnly)
{
    const COLORREF blue = RGB(0, 0, 255);
    struct Case {
        const char* id;
        UINT nState;
        COLORREF frame;
    };
    const Case cases[] = {
        {"selected list item", ODS_SELECTED, blue},
        {"selection field", ODS_SELECTED | ODS_COMBOBOXEDIT, GetSysColor(COLOR_WINDOW)},
        {"item not selected", 0, GetSysColor(COLOR_WINDOW)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PixelCanvas canvas(40, 20);
        canvas.Clear(RGB(10, 10, 10));
        RECT rc{2, 2, 30, 12};
        draw_cursor(&canvas.m_dc, c.nState, &rc);
        const pixeltest::PixelSet expected = pixeltest::Frame(2, 2, 30, 13);
        EXPECT_EQ(canvas.PixelsOf(c.frame), expected) << pixeltest::Describe(canvas.PixelsOf(c.frame));
    }
}

}  // namespace
