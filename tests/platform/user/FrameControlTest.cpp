// DrawEdge and DrawFrameControl: the rings of each edge kind against images
// the test builds from pixel sets, and the parts of each frame control at
// chosen pixels. Every system colour they use is set to a distinct value
// first, so that a ring or glyph in the wrong colour cannot pass unseen.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/user/FrameControl.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "tests/support/PixelCanvas.h"

namespace {

using pixeltest::LinePixels;
using pixeltest::PixelCanvas;
using pixeltest::PixelSet;

// Matches none of the nine colours in kColors, nor pure black or white, so a pixel that still
// holds it was not painted over in any colour these tests look for.
constexpr COLORREF kUntouched = RGB(1, 2, 3);
constexpr int kNone = -1;  // a ring not drawn; a pixel left as it was

// Paired by position with kColors: SetSysColors gives kIndexes[i] the value kColors[i]. Add or
// remove entries in both at the same place, since the count passed is taken from this array alone.
const int kIndexes[] = {COLOR_3DLIGHT, COLOR_BTNFACE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW,  COLOR_3DDKSHADOW,
                        COLOR_BTNTEXT, COLOR_WINDOW,  COLOR_WINDOWTEXT,   COLOR_WINDOWFRAME};
// The values must stay different from one another and from kUntouched, or two parts drawn in
// swapped colours would compare equal.
const COLORREF kColors[] = {RGB(220, 220, 0),   RGB(200, 200, 200), RGB(255, 255, 255),
                            RGB(128, 0, 0),     RGB(0, 0, 128),     RGB(0, 128, 0),
                            RGB(240, 240, 255), RGB(64, 0, 64),     RGB(10, 10, 10)};

// The system colours are shared state that outlasts a single test, so the fixture sets them before
// each test and puts them back afterwards.
class FrameControls : public testing::Test {
protected:
    // An ASSERT that fails here makes gtest skip the test body, so no pixel is judged against
    // colours that were not set. TearDown still runs.
    void SetUp() override { ASSERT_TRUE(SetSysColors(int(std::size(kIndexes)), kIndexes, kColors)); }
    void TearDown() override { platform::ResetSystemColors(); }
};

// Turns a table entry into the pixel value to look for. kNone has to be caught first because it is
// no colour index that GetSysColor could look up.
COLORREF Expected(int nColor)
{
    return nColor == kNone ? kUntouched : GetSysColor(nColor);
}

// The pixels of one ring inside rc on the given sides: top and left first.
void PaintRing(PixelCanvas& canvas, const RECT& rc, UINT sides, int nTopLeft, int nBottomRight)
{
    // The tables give kNone to both halves of a ring or to neither, so testing one half is enough.
    if (nTopLeft == kNone)
        return;
    // Sets the pixels one at a time, so the expected image owes nothing to the line or edge
    // drawing under test.
    auto paint = [&](const PixelSet& pixels, int nColor) {
        for (const auto& [x, y] : pixels)
            SetPixel(canvas.m_hdc, x, y, GetSysColor(nColor));
    };
    // Line ends are exclusive, as with LineTo. For {1, 1, 11, 8} the top runs over x = 1 to 9 and
    // leaves the corner (10, 1) to the right side. When the right side is not asked for, that
    // corner stays unpainted.
    if (sides & BF_TOP)
        paint(LinePixels(rc.left, rc.top, rc.right - 1, rc.top), nTopLeft);
    // Stops one row short in the same way: x = 1, y = 1 to 6, leaving the corner (1, 7) to the
    // bottom side.
    if (sides & BF_LEFT)
        paint(LinePixels(rc.left, rc.top, rc.left, rc.bottom - 1), nTopLeft);
    // Runs the full width, x = 1 to 10 at y = 7 in the same rectangle, so the bottom-left corner
    // gets the bottom-right colour.
    if (sides & BF_BOTTOM)
        paint(LinePixels(rc.left, rc.bottom - 1, rc.right, rc.bottom - 1), nBottomRight);
    // Runs the full height and so takes the top-right corner. It meets the bottom line at (10, 7),
    // where both use the same colour.
    if (sides & BF_RIGHT)
        paint(LinePixels(rc.right - 1, rc.top, rc.right - 1, rc.bottom), nBottomRight);
}

TEST_F(FrameControls, EdgesDrawTheirRingsInTheirColours)
{
    // One DrawEdge call and what it should leave behind. Colours are COLOR_ indexes, looked up
    // when the expected image is painted.
    struct Case {
        const char* id;
        UINT edge;
        UINT flags;
        int outer[2];  // top-left, bottom-right colours
        // Same order as outer. A ring of {kNone, kNone} is not drawn and takes no room, so the
        // other ring moves out to the rectangle's border.
        int inner[2];
        int nMiddle;
        RECT rcAdjusted;  // with BF_ADJUST; else the rectangle stays
    };
    // Ten by seven pixels at (1, 1) in a 12 x 9 canvas. That leaves a margin of one pixel on each
    // side, where a line drawn too far shows up in the comparison.
    const RECT rc{1, 1, 11, 8};
    // Etched pairs the sunken outer ring with the raised inner one, bump the reverse. BF_SOFT
    // swaps the top-left colours of the two rings and leaves the bottom-right ones alone: raised
    // goes from 3DLIGHT outside and BTNHIGHLIGHT inside to the opposite. Flat and mono use one
    // colour all round each ring. Rows with a single pair of sides still list both colours of a
    // ring, though one of them is not painted.
    const Case cases[] = {
        {"raised",
         EDGE_RAISED,
         BF_RECT,
         {COLOR_3DLIGHT, COLOR_3DDKSHADOW},
         {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
         kNone,
         rc},
        {"sunken",
         EDGE_SUNKEN,
         BF_RECT,
         {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
         {COLOR_3DDKSHADOW, COLOR_3DLIGHT},
         kNone,
         rc},
        {"etched",
         EDGE_ETCHED,
         BF_RECT,
         {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
         {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
         kNone,
         rc},
        {"bump",
         EDGE_BUMP,
         BF_RECT,
         {COLOR_3DLIGHT, COLOR_3DDKSHADOW},
         {COLOR_3DDKSHADOW, COLOR_3DLIGHT},
         kNone,
         rc},
        {"raised soft",
         EDGE_RAISED,
         BF_RECT | BF_SOFT,
         {COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW},
         {COLOR_3DLIGHT, COLOR_BTNSHADOW},
         kNone,
         rc},
        {"sunken soft",
         EDGE_SUNKEN,
         BF_RECT | BF_SOFT,
         {COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT},
         {COLOR_BTNSHADOW, COLOR_3DLIGHT},
         kNone,
         rc},
        {"flat",
         EDGE_RAISED,
         BF_RECT | BF_FLAT,
         {COLOR_BTNSHADOW, COLOR_BTNSHADOW},
         {COLOR_BTNFACE, COLOR_BTNFACE},
         kNone,
         rc},
        {"mono middle",
         EDGE_SUNKEN,
         BF_RECT | BF_MONO | BF_MIDDLE,
         {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME},
         {COLOR_WINDOW, COLOR_WINDOW},
         COLOR_WINDOW,
         rc},
        {"outer only, middle",
         BDR_RAISEDOUTER,
         BF_RECT | BF_MIDDLE,
         {COLOR_3DLIGHT, COLOR_3DDKSHADOW},
         {kNone, kNone},
         COLOR_BTNFACE,
         rc},
        {"inner only",
         BDR_SUNKENINNER,
         BF_RECT | BF_ADJUST,
         {kNone, kNone},
         {COLOR_3DDKSHADOW, COLOR_3DLIGHT},
         kNone,
         {2, 2, 10, 7}},
        {"top-left adjusted",
         EDGE_RAISED,
         BF_TOPLEFT | BF_ADJUST,
         {COLOR_3DLIGHT, COLOR_3DDKSHADOW},
         {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
         kNone,
         {3, 3, 11, 8}},
        {"bottom-right",
         EDGE_SUNKEN,
         BF_BOTTOMRIGHT,
         {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
         {COLOR_3DDKSHADOW, COLOR_3DLIGHT},
         kNone,
         rc},
        {"all adjusted",
         EDGE_BUMP,
         BF_RECT | BF_ADJUST,
         {COLOR_3DLIGHT, COLOR_3DDKSHADOW},
         {COLOR_3DDKSHADOW, COLOR_3DLIGHT},
         kNone,
         {3, 3, 9, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PixelCanvas actual(12, 9);
        actual.Clear(kUntouched);
        // A copy for each row, because BF_ADJUST writes the shrunken rectangle back through the
        // pointer.
        RECT rcEdge = rc;
        ASSERT_TRUE(DrawEdge(actual.m_hdc, &rcEdge, c.edge, c.flags));
        // Checked for rows without BF_ADJUST too, where rcAdjusted equals rc and shows that the
        // rectangle was left alone.
        EXPECT_TRUE(EqualRect(&rcEdge, &c.rcAdjusted))
            << rcEdge.left << "," << rcEdge.top << " " << rcEdge.right << "," << rcEdge.bottom;

        // Same size and same ground as the actual canvas, so the two pixel vectors can be compared
        // whole.
        PixelCanvas expected(12, 9);
        expected.Clear(kUntouched);
        // BF_RECT is the four side bits together, so this drops BF_SOFT, BF_ADJUST and the other
        // style flags and keeps the sides.
        const UINT sides = c.flags & BF_RECT;
        // Starts as the full rectangle and shrinks as rings are painted. After the loop it is the
        // area the rings enclose, which is what BF_MIDDLE fills.
        RECT rcRing = rc;
        for (const int* ring : {c.outer, c.inner}) {
            // Skips the shrinking as well as the painting. For BDR_SUNKENINNER the inner ring is
            // therefore painted at {1, 1, 11, 8}, not one pixel further in.
            if (ring[0] == kNone)
                continue;
            PaintRing(expected, rcRing, sides, ring[0], ring[1]);
            // A side that is not drawn does not move. With BF_TOPLEFT two rings take {1, 1, 11, 8}
            // to {3, 3, 11, 8}; with all four sides they take it to {3, 3, 9, 6}.
            rcRing.left += (sides & BF_LEFT) ? 1 : 0;
            rcRing.top += (sides & BF_TOP) ? 1 : 0;
            rcRing.right -= (sides & BF_RIGHT) ? 1 : 0;
            rcRing.bottom -= (sides & BF_BOTTOM) ? 1 : 0;
        }
        // Must follow the loop, when rcRing has its final size: {3, 3, 9, 6} for the mono row with
        // two rings, {2, 2, 10, 7} for the row with the outer ring alone.
        if (c.nMiddle != kNone) {
            HBRUSH hbr = CreateSolidBrush(GetSysColor(c.nMiddle));
            FillRect(expected.m_hdc, &rcRing, hbr);
            // The brush belongs to the test and is deleted once FillRect has used it.
            DeleteObject(hbr);
        }
        // Compares the whole canvas, so a stray pixel in the margin or the middle fails the row as
        // surely as a wrong ring colour.
        EXPECT_EQ(actual.Pixels(), expected.Pixels());
    }
    RECT rcBad = rc;
    // The temporary canvas lives until the full expression ends, so its device context is still
    // valid during the call.
    EXPECT_FALSE(DrawEdge(PixelCanvas(4, 4).m_hdc, nullptr, EDGE_RAISED, BF_RECT));
    // The rectangle is valid here, so the refusal comes from the BF_DIAGONAL flag.
    EXPECT_FALSE(DrawEdge(PixelCanvas(4, 4).m_hdc, &rcBad, EDGE_RAISED, BF_DIAGONAL | BF_RECT));
}

// One sampled pixel, in canvas coordinates, and the colour index expected there.
struct Point {
    int x;
    int y;
    int nColor;  // kNone: left as it was
};

// Samples chosen pixels instead of whole images: corners that tell the edge kind, ends and middles
// of glyphs, and neighbours just off a glyph that must keep the background. The close cross is 8 x
// 7, so inside the 12 x 10 area at (2, 2) it starts at x = 2 + (12 - 8) / 2 = 4 and y = 2 + (10 -
// 7) / 2 = 3.
TEST_F(FrameControls, EachPartHasItsEdgeAndGlyphWhereExpected)
{
    struct Case {
        const char* id;
        UINT uType;
        // A pushed caption or scroll glyph moves one pixel right and down: the cross pixel (7, 6)
        // is looked for at (8, 7). An inactive caption glyph is drawn in the shadow colour over a
        // highlight copy offset by the same step, hence the highlight at (12, 4) beside the shadow
        // end at (11, 3).
        UINT uState;
        // Check boxes are centred in a rectangle wider than they are. At 23 x 13 the square starts
        // at (23 - 13) / 2 = 5 and ends at column 17, so columns 4 and 18 are expected untouched.
        RECT rc;
        // For the size grip the colour follows x + y: 29 is highlight, 28 and 27 shadow, 26 face,
        // 25 highlight again. For the checked push button the middle is a checkerboard, highlight
        // where x + y is even: (2, 2) and (3, 3), but not (3, 2).
        std::vector<Point> points;
    };
    // A 16 x 14 caption button leaves 12 x 10 inside its edge; its glyphs
    // are centred there. Scroll arrows are 16 x 16, check boxes 13 x 13.
    const Case cases[] = {
        {"close",
         DFC_CAPTION,
         DFCS_CAPTIONCLOSE,
         {0, 0, 16, 14},
         {{0, 0, COLOR_3DLIGHT},
          {15, 0, COLOR_3DDKSHADOW},
          {0, 13, COLOR_3DDKSHADOW},
          {1, 1, COLOR_BTNHIGHLIGHT},
          {14, 12, COLOR_BTNSHADOW},
          {2, 2, COLOR_BTNFACE},
          {4, 3, COLOR_BTNTEXT},
          {11, 3, COLOR_BTNTEXT},
          {7, 6, COLOR_BTNTEXT},
          {8, 6, COLOR_BTNTEXT},
          {4, 9, COLOR_BTNTEXT},
          {11, 9, COLOR_BTNTEXT},
          {7, 3, COLOR_BTNFACE},
          {12, 4, COLOR_BTNFACE}}},
        {"close pushed",
         DFC_CAPTION,
         DFCS_CAPTIONCLOSE | DFCS_PUSHED,
         {0, 0, 16, 14},
         {{0, 0, COLOR_BTNSHADOW},
          {15, 13, COLOR_BTNHIGHLIGHT},
          {1, 1, COLOR_3DDKSHADOW},
          {4, 3, COLOR_BTNFACE},
          {5, 4, COLOR_BTNTEXT},
          {8, 7, COLOR_BTNTEXT}}},
        {"close inactive",
         DFC_CAPTION,
         DFCS_CAPTIONCLOSE | DFCS_INACTIVE,
         {0, 0, 16, 14},
         {{4, 3, COLOR_BTNSHADOW}, {7, 6, COLOR_BTNSHADOW}, {12, 4, COLOR_BTNHIGHLIGHT}}},
        {"close flat",
         DFC_CAPTION,
         DFCS_CAPTIONCLOSE | DFCS_FLAT,
         {0, 0, 16, 14},
         {{0, 0, COLOR_BTNSHADOW}, {15, 13, COLOR_BTNSHADOW}, {1, 1, COLOR_BTNFACE}, {7, 6, COLOR_BTNTEXT}}},
        {"minimise",
         DFC_CAPTION,
         DFCS_CAPTIONMIN,
         {0, 0, 16, 14},
         {{5, 8, COLOR_BTNTEXT}, {10, 9, COLOR_BTNTEXT}, {5, 7, COLOR_BTNFACE}, {11, 8, COLOR_BTNFACE}}},
        {"maximise",
         DFC_CAPTION,
         DFCS_CAPTIONMAX,
         {0, 0, 16, 14},
         {{3, 3, COLOR_BTNTEXT},
          {11, 4, COLOR_BTNTEXT},
          {3, 10, COLOR_BTNTEXT},
          {11, 10, COLOR_BTNTEXT},
          {4, 5, COLOR_BTNFACE},
          {10, 9, COLOR_BTNFACE}}},
        {"restore",
         DFC_CAPTION,
         DFCS_CAPTIONRESTORE,
         {0, 0, 16, 14},
         {{6, 3, COLOR_BTNTEXT}, {3, 6, COLOR_BTNTEXT}, {3, 3, COLOR_BTNFACE}, {4, 8, COLOR_BTNFACE}}},
        {"help",
         DFC_CAPTION,
         DFCS_CAPTIONHELP,
         {0, 0, 16, 14},
         {{6, 2, COLOR_BTNTEXT}, {7, 10, COLOR_BTNTEXT}, {7, 8, COLOR_BTNFACE}}},
        {"up",
         DFC_SCROLL,
         DFCS_SCROLLUP,
         {0, 0, 16, 16},
         {{7, 6, COLOR_BTNTEXT},
          {6, 6, COLOR_BTNFACE},
          {4, 9, COLOR_BTNTEXT},
          {10, 9, COLOR_BTNTEXT},
          {3, 9, COLOR_BTNFACE}}},
        {"down",
         DFC_SCROLL,
         DFCS_SCROLLDOWN,
         {0, 0, 16, 16},
         {{7, 9, COLOR_BTNTEXT}, {6, 9, COLOR_BTNFACE}, {4, 6, COLOR_BTNTEXT}, {10, 6, COLOR_BTNTEXT}}},
        {"combo box",
         DFC_SCROLL,
         DFCS_SCROLLCOMBOBOX,
         {0, 0, 16, 16},
         {{7, 9, COLOR_BTNTEXT}, {4, 6, COLOR_BTNTEXT}}},
        {"left",
         DFC_SCROLL,
         DFCS_SCROLLLEFT,
         {0, 0, 16, 16},
         {{6, 7, COLOR_BTNTEXT}, {6, 6, COLOR_BTNFACE}, {9, 4, COLOR_BTNTEXT}, {9, 10, COLOR_BTNTEXT}}},
        {"right",
         DFC_SCROLL,
         DFCS_SCROLLRIGHT,
         {0, 0, 16, 16},
         {{9, 7, COLOR_BTNTEXT}, {9, 6, COLOR_BTNFACE}, {6, 4, COLOR_BTNTEXT}, {6, 10, COLOR_BTNTEXT}}},
        {"up pushed goes flat",
         DFC_SCROLL,
         DFCS_SCROLLUP | DFCS_PUSHED,
         {0, 0, 16, 16},
         {{0, 0, COLOR_BTNSHADOW},
          {15, 15, COLOR_BTNSHADOW},
          {1, 1, COLOR_BTNFACE},
          {8, 7, COLOR_BTNTEXT},
          {7, 6, COLOR_BTNFACE}}},
        {"size grip",
         DFC_SCROLL,
         DFCS_SCROLLSIZEGRIP,
         {0, 0, 16, 16},
         {{15, 15, COLOR_BTNFACE},
          {15, 14, COLOR_BTNHIGHLIGHT},
          {14, 15, COLOR_BTNHIGHLIGHT},
          {15, 13, COLOR_BTNSHADOW},
          {13, 14, COLOR_BTNSHADOW},
          {15, 11, COLOR_BTNFACE},
          {15, 10, COLOR_BTNHIGHLIGHT},
          {4, 15, COLOR_BTNSHADOW},
          {2, 15, COLOR_BTNFACE},
          {0, 0, COLOR_BTNFACE}}},
        {"check box",
         DFC_BUTTON,
         DFCS_BUTTONCHECK,
         {0, 0, 13, 13},
         {{0, 0, COLOR_BTNSHADOW},
          {12, 0, COLOR_BTNHIGHLIGHT},
          {1, 1, COLOR_3DDKSHADOW},
          {11, 11, COLOR_3DLIGHT},
          {6, 6, COLOR_WINDOW},
          {3, 5, COLOR_WINDOW}}},
        {"check box checked",
         DFC_BUTTON,
         DFCS_BUTTONCHECK | DFCS_CHECKED,
         {0, 0, 13, 13},
         {{3, 5, COLOR_WINDOWTEXT},
          {3, 7, COLOR_WINDOWTEXT},
          {5, 7, COLOR_WINDOWTEXT},
          {5, 9, COLOR_WINDOWTEXT},
          {9, 3, COLOR_WINDOWTEXT},
          {3, 4, COLOR_WINDOW},
          {5, 10, COLOR_WINDOW}}},
        {"check box inactive",
         DFC_BUTTON,
         DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE,
         {0, 0, 13, 13},
         {{3, 5, COLOR_BTNSHADOW}, {3, 4, COLOR_BTNFACE}}},
        {"check box pushed",
         DFC_BUTTON,
         DFCS_BUTTONCHECK | DFCS_PUSHED,
         {0, 0, 13, 13},
         {{6, 6, COLOR_BTNFACE}}},
        {"check box in a wide rectangle",
         DFC_BUTTON,
         DFCS_BUTTONCHECK,
         {0, 0, 23, 13},
         {{4, 6, kNone}, {5, 0, COLOR_BTNSHADOW}, {17, 12, COLOR_BTNHIGHLIGHT}, {18, 6, kNone}}},
        {"radio",
         DFC_BUTTON,
         DFCS_BUTTONRADIO,
         {0, 0, 12, 12},
         {{0, 0, kNone},
          {11, 11, kNone},
          {4, 0, COLOR_BTNSHADOW},
          {0, 4, COLOR_BTNSHADOW},
          {11, 6, COLOR_BTNHIGHLIGHT},
          {7, 11, COLOR_BTNHIGHLIGHT},
          {1, 4, COLOR_3DDKSHADOW},
          {10, 6, COLOR_3DLIGHT},
          {5, 5, COLOR_WINDOW},
          {6, 6, COLOR_WINDOW}}},
        {"radio checked",
         DFC_BUTTON,
         DFCS_BUTTONRADIO | DFCS_CHECKED,
         {0, 0, 12, 12},
         {{5, 5, COLOR_WINDOWTEXT}, {6, 4, COLOR_WINDOWTEXT}, {4, 4, COLOR_WINDOW}, {7, 7, COLOR_WINDOW}}},
        {"push",
         DFC_BUTTON,
         DFCS_BUTTONPUSH,
         {0, 0, 20, 10},
         {{0, 0, COLOR_BTNHIGHLIGHT},
          {1, 1, COLOR_3DLIGHT},
          {19, 9, COLOR_3DDKSHADOW},
          {18, 8, COLOR_BTNSHADOW},
          {5, 5, COLOR_BTNFACE}}},
        {"push pushed",
         DFC_BUTTON,
         DFCS_BUTTONPUSH | DFCS_PUSHED,
         {0, 0, 20, 10},
         {{0, 0, COLOR_3DDKSHADOW},
          {1, 1, COLOR_BTNSHADOW},
          {19, 9, COLOR_BTNHIGHLIGHT},
          {18, 8, COLOR_3DLIGHT},
          {5, 5, COLOR_BTNFACE}}},
        {"push checked",
         DFC_BUTTON,
         DFCS_BUTTONPUSH | DFCS_CHECKED,
         {0, 0, 20, 10},
         {{0, 0, COLOR_3DDKSHADOW},
          {2, 2, COLOR_BTNHIGHLIGHT},
          {3, 2, COLOR_BTNFACE},
          {2, 3, COLOR_BTNFACE},
          {3, 3, COLOR_BTNHIGHLIGHT}}},
        {"push transparent",
         DFC_BUTTON,
         DFCS_BUTTONPUSH | DFCS_TRANSPARENT,
         {0, 0, 20, 10},
         {{0, 0, COLOR_BTNHIGHLIGHT}, {5, 5, kNone}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Must be wider than the widest rectangle, 23, because the last check of each row reads
        // the pixel in column rc.right.
        PixelCanvas canvas(24, 16);
        canvas.Clear(kUntouched);
        RECT rc = c.rc;
        ASSERT_TRUE(DrawFrameControl(canvas.m_hdc, &rc, c.uType, c.uState));
        EXPECT_TRUE(EqualRect(&rc, &c.rc)) << "no DFCS_ADJUSTRECT: the rectangle stays";
        for (const Point& p : c.points) {
            // Adds the pixel to the row's trace, so a failure names both the control and the
            // point.
            SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
            EXPECT_EQ(canvas.Pixel(p.x, p.y), Expected(p.nColor));
        }
        // Probes one pixel, the top of the first column to the right of the rectangle.
        EXPECT_EQ(canvas.Pixel(c.rc.right, 0), kUntouched) << "nothing drawn outside the rectangle";
    }
}

// Ties the two drawings together: each pixel the radio button paints must be black in the mask,
// and each one it leaves alone must be white.
TEST_F(FrameControls, TheRadioMaskIsTheButtonsShape)
{
    PixelCanvas image(12, 12);
    image.Clear(kUntouched);
    // Serves both calls. Without DFCS_ADJUSTRECT the first one leaves it as it is.
    RECT rc{0, 0, 12, 12};
    ASSERT_TRUE(DrawFrameControl(image.m_hdc, &rc, DFC_BUTTON, DFCS_BUTTONRADIO));
    PixelCanvas mask(12, 12);
    // The ground is neither black nor white, so a mask pixel that was never written falls into
    // neither set below and the comparison fails.
    mask.Clear(kUntouched);
    ASSERT_TRUE(DrawFrameControl(mask.m_hdc, &rc, DFC_BUTTON, DFCS_BUTTONRADIOMASK));
    EXPECT_EQ(image.PixelsNot(kUntouched), mask.PixelsOf(RGB(0, 0, 0)));
    EXPECT_EQ(image.PixelsOf(kUntouched), mask.PixelsOf(RGB(255, 255, 255)));
    // Round: the shape is the same turned a quarter and mirrored.
    for (int y = 0; y < 12; ++y) {
        // Swapping x and y and mirroring x together produce all eight symmetries of the square.
        // The rim pixel (4, 0), for example, calls for (0, 4) and (7, 0).
        for (int x = 0; x < 12; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // ASSERT stops at the first mismatch, as one broken symmetry would otherwise be
            // reported for many of the 144 pixels.
            ASSERT_EQ(mask.Pixel(x, y), mask.Pixel(y, x));
            ASSERT_EQ(mask.Pixel(x, y), mask.Pixel(11 - x, y));
        }
    }
}

TEST_F(FrameControls, AdjustRectLeavesWhatTheEdgeEncloses)
{
    struct Case {
        const char* id;
        UINT uType;
        UINT uState;
        RECT rc;
        RECT rcAdjusted;
    };
    // Each edge is two pixels thick, so {0, 0, 16, 14} becomes {2, 2, 14, 12}. The check box is
    // first cut to its centred square {5, 0, 18, 13}, and taking two from each side of that gives
    // {7, 2, 16, 11}.
    const Case cases[] = {
        {"caption", DFC_CAPTION, DFCS_CAPTIONCLOSE, {0, 0, 16, 14}, {2, 2, 14, 12}},
        {"push", DFC_BUTTON, DFCS_BUTTONPUSH, {1, 1, 21, 11}, {3, 3, 19, 9}},
        {"scroll", DFC_SCROLL, DFCS_SCROLLDOWN, {0, 0, 16, 16}, {2, 2, 14, 14}},
        {"check box, centred square", DFC_BUTTON, DFCS_BUTTONCHECK, {0, 0, 23, 13}, {7, 2, 16, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Not cleared, because this test looks at the returned rectangle and not at the pixels.
        PixelCanvas canvas(24, 16);
        RECT rc = c.rc;
        ASSERT_TRUE(DrawFrameControl(canvas.m_hdc, &rc, c.uType, c.uState | DFCS_ADJUSTRECT));
        EXPECT_TRUE(EqualRect(&rc, &c.rcAdjusted))
            << rc.left << "," << rc.top << " " << rc.right << "," << rc.bottom;
    }
    PixelCanvas canvas(4, 4);
    RECT rc{0, 0, 4, 4};
    // A null rectangle and an unknown control type are each refused with an otherwise valid call.
    EXPECT_FALSE(DrawFrameControl(canvas.m_hdc, nullptr, DFC_CAPTION, DFCS_CAPTIONCLOSE));
    EXPECT_FALSE(DrawFrameControl(canvas.m_hdc, &rc, 99, 0));
}

// Menu glyphs are masks, black on white, centred; DrawMenuGlyph draws the
// same shapes in a colour over what is there. Each glyph against the pixels
// the test lists itself.
TEST_F(FrameControls, MenuGlyphsAreBlackMasksOnWhite)
{
    // Builds a pixel set from blocks of {x, y, width, height}. Blocks may overlap, since a pixel
    // counts once: the bullet's two blocks of 24 share 16 pixels and make 32.
    auto runs = [](std::initializer_list<std::array<int, 4>> blocks) {
        PixelSet set;
        for (const auto& b : blocks) {
            for (int y = b[1]; y < b[1] + b[3]; ++y)
                for (int x = b[0]; x < b[0] + b[2]; ++x)
                    set.insert({x, y});
        }
        return set;
    };
    struct Case {
        const char* id;
        UINT uType;
        // The two arrows mirror each other. DFCS_MENUARROW narrows from column 6 to a tip at
        // column 9 and points right; DFCS_MENUARROWRIGHT has its tip at column 6 and points left.
        UINT uState;
        PixelSet expected;  // in a 13 x 13 rectangle at (2, 1)
    };
    // Origins: a 7 x 7 tick at (3, 3), a 6 x 6 dot at (3, 3), a 4 x 7
    // arrow at (4, 3), each offset by the rectangle's corner.
    const Case cases[] = {
        {"check", DFC_MENU, DFCS_MENUCHECK,
         runs({{5, 6, 1, 3},
               {6, 7, 1, 3},
               {7, 8, 1, 3},
               {8, 7, 1, 3},
               {9, 6, 1, 3},
               {10, 5, 1, 3},
               {11, 4, 1, 3}})},
        {"bullet", DFC_MENU, DFCS_MENUBULLET, runs({{6, 4, 4, 6}, {5, 5, 6, 4}})},
        {"arrow", DFC_POPUPMENU, DFCS_MENUARROW,
         runs({{6, 4, 1, 7}, {7, 5, 1, 5}, {8, 6, 1, 3}, {9, 7, 1, 1}})},
        {"arrow-left", DFC_MENU, DFCS_MENUARROWRIGHT,
         runs({{9, 4, 1, 7}, {8, 5, 1, 5}, {7, 6, 1, 3}, {6, 7, 1, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PixelCanvas canvas(16, 16);
        canvas.Clear(kUntouched);
        // Placed off the origin, with different x and y offsets, so a glyph that ignores the
        // corner or swaps the axes lands on the wrong pixels.
        RECT rc{2, 1, 15, 14};
        ASSERT_TRUE(DrawFrameControl(canvas.m_hdc, &rc, c.uType, c.uState));
        // On failure the canvas's own picture is printed beside the two sets.
        EXPECT_EQ(canvas.PixelsOf(RGB(0, 0, 0)), c.expected) << canvas.Picture();
        // The rest of the rectangle is white, outside it untouched.
        EXPECT_EQ(canvas.PixelsOf(kUntouched).size(), size_t(16 * 16 - 13 * 13));
        // A second canvas on the plain ground, because the mask above has already painted its
        // whole rectangle.
        PixelCanvas colored(16, 16);
        colored.Clear(kUntouched);
        platform::DrawMenuGlyph(colored.m_hdc, rc, c.uState, RGB(0, 128, 0));
        EXPECT_EQ(colored.PixelsOf(RGB(0, 128, 0)), c.expected);
        // With the check before it, this shows that nothing but the glyph was drawn: no white
        // ground as in the mask, and no pixel in another colour.
        EXPECT_EQ(colored.PixelsNot(kUntouched).size(), c.expected.size());
    }
}

}  // namespace

// The focus rectangle inverts every other border pixel, each once (corners
// too), in step with the checkerboard of device pixels; a second call takes
// it away, over noise as over white.
TEST(FocusRect, DotsEveryOtherBorderPixelAndUndoesItself)
{
    struct Case {
        const char* id;
        RECT rc;
    };
    // The corners differ in parity: (2, 2) is a dot, while (3, 2) is not, because the pattern
    // follows x + y of the device and not the rectangle's corner. In the one-row and one-column
    // cases opposite borders coincide, so inverting a pixel once per side would cancel it out.
    const Case cases[] = {
        {"even corner", {2, 2, 12, 9}}, {"odd corner", {3, 2, 10, 8}}, {"one row", {1, 4, 9, 5}},
        {"one column", {5, 1, 6, 9}},   {"two by two", {4, 4, 6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PixelCanvas canvas(16, 12);
        canvas.Clear(RGB(255, 255, 255));
        ASSERT_TRUE(DrawFocusRect(canvas.m_hdc, &c.rc));
        for (int y = 0; y < canvas.m_nHeight; ++y) {
            for (int x = 0; x < canvas.m_nWidth; ++x) {
                // Inside the rectangle, right and bottom excluded, and on at least one of its four
                // border lines. A corner satisfies two of them but is still one pixel.
                const bool bBorder = x >= c.rc.left && x < c.rc.right && y >= c.rc.top && y < c.rc.bottom
                    && (x == c.rc.left || x == c.rc.right - 1 || y == c.rc.top || y == c.rc.bottom - 1);
                const bool bDot = bBorder && (x + y) % 2 == 0;
                // Inverting white gives black, so on this ground a dot is black and a pixel
                // inverted twice would be white again.
                EXPECT_EQ(canvas.Pixel(x, y), bDot ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x << "," << y;
            }
        }
        // Noise replaces the dotted white, so the undo check runs on many different colours. The
        // copy for comparison has to be taken after this.
        canvas.FillNoise(7);
        const std::vector<COLORREF> before = canvas.Pixels();
        // Two inversions of the same pixels cancel out, which holds as long as both calls pick the
        // same dots.
        DrawFocusRect(canvas.m_hdc, &c.rc);
        DrawFocusRect(canvas.m_hdc, &c.rc);
        EXPECT_EQ(canvas.Pixels(), before);
    }
}
