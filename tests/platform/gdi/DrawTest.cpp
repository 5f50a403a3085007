// Drawing with GDI's pixel rules on a memory DC with antialiasing off:
// rectangles, lines in every octant against a naive reference, styled pens,
// polygon fill modes, ellipses and arcs, brushes and the rectangle calls.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/PixelColors.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TestEnv.h"

using pixeltest::Block;
using pixeltest::Frame;
using pixeltest::kBlue;
using pixeltest::kRed;
using pixeltest::kWhite;
using pixeltest::PixelCanvas;
using pixeltest::PixelSet;

namespace {

// Selects a pen and a brush for the canvas's lifetime of the test.
struct Tools {
    // Takes over both handles: the caller passes freshly created objects and the destructor
    // deletes them. Declare it after the PixelCanvas, since locals die in reverse order and the
    // destructor still needs the canvas's DC.
    Tools(HDC hdc, HPEN pen, HBRUSH brush)
        : m_hdc(hdc)
        , m_pen(pen)
        , m_brush(brush)
    {
        // SelectObject returns the object it displaces; both are kept so that the DC can be put
        // back as it was.
        m_oldPen = SelectObject(hdc, pen);
        m_oldBrush = SelectObject(hdc, brush);
    }
    ~Tools()
    {
        // The old objects go back in first, because GDI does not delete a pen or brush properly
        // while it is still selected into a DC.
        SelectObject(m_hdc, m_oldPen);
        SelectObject(m_hdc, m_oldBrush);
        DeleteObject(m_pen);
        DeleteObject(m_brush);
    }
    HDC m_hdc;
    HGDIOBJ m_pen, m_brush, m_oldPen = nullptr, m_oldBrush = nullptr;
};

// The naive reference of a cosmetic line: step i of n along the major axis
// lights the minor offset i * d / n rounded half up in magnitude; the last
// pixel is not drawn.
PixelSet ReferenceLine(int x0, int y0, int x1, int y1)
{
    // Worked example, (20,20) to (35,27): dx 15, dy 7, n 15. Step 1 gives (14 + 15) / 30 = 0 and
    // lights (21,20); step 2 gives (28 + 15) / 30 = 1 and lights (22,21).
    PixelSet s;
    int dx = x1 - x0, dy = y1 - y0;
    int n = std::max(std::abs(dx), std::abs(dy));
    // A zero-length line has n = 0, so the loop body never runs, the division by n is never
    // reached and the set stays empty.
    for (int i = 0; i < n; ++i) {
        bool xMajor = std::abs(dx) >= std::abs(dy);
        int major = i * ((xMajor ? dx : dy) < 0 ? -1 : 1);
        int dm = xMajor ? dy : dx;
        // The sign is applied after the division, so exact halves round away from the start in
        // either direction. With dx -12 and dy 6, step 1 is half a pixel: (12 + 12) / 24 = 1,
        // which lights (19,21) from (20,20).
        int minor = (2 * i * std::abs(dm) + n) / (2 * n) * (dm < 0 ? -1 : 1);
        s.insert(xMajor ? std::make_pair(x0 + major, y0 + minor) : std::make_pair(x0 + minor, y0 + major));
    }
    return s;
}

// The right and bottom coordinates are exclusive: the 3x3 row is framed on 2..4 and leaves the
// single pixel (3,3) for the brush. The 1x1 row is all frame and has no inside.
TEST(GdiDraw, RectangleWithThinPenFramesInsideRightAndBottom)
{
    struct Row {
        const char* id;
        RECT rc;
    } rows[] = {{"3x3", {2, 2, 5, 5}},
                {"1x1", {4, 4, 5, 5}},
                {"wide", {1, 3, 11, 6}},
                {"swapped", {8, 9, 3, 2}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        PixelCanvas c(16, 16);
        Tools t(c.m_hdc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
        Rectangle(c.m_hdc, r.rc.left, r.rc.top, r.rc.right, r.rc.bottom);
        // The swapped row gives its corners in reverse, and Rectangle must draw the same figure as
        // for ordered ones: 8,9,3,2 is expected as 3,2,8,9.
        int l = std::min(r.rc.left, r.rc.right), rt = std::max(r.rc.left, r.rc.right);
        int tp = std::min(r.rc.top, r.rc.bottom), b = std::max(r.rc.top, r.rc.bottom);
        EXPECT_EQ(c.PixelsOf(kRed), Frame(l, tp, rt, b)) << c.Picture();
        EXPECT_EQ(c.PixelsOf(kBlue), Block(l + 1, tp + 1, rt - 1, b - 1)) << c.Picture();
    }
}

TEST(GdiDraw, RectangleWithWidePenIsCentredOnTheFrame)
{
    PixelCanvas c(20, 20);
    Tools t(c.m_hdc, CreatePen(PS_SOLID, 3, kRed), CreateSolidBrush(kBlue));
    Rectangle(c.m_hdc, 5, 5, 12, 12);
    // The one-pixel frame runs through 5..11; a 3-pixel pen covers one more
    // pixel on each side of it.
    EXPECT_EQ(c.PixelsOf(kRed), Frame(4, 4, 13, 13, 3)) << c.Picture();
    // The left side of the pen covers 4..6 and the right side 10..12, which leaves 7..9 for the
    // brush.
    EXPECT_EQ(c.PixelsOf(kBlue), Block(7, 7, 10, 10)) << c.Picture();
}

TEST(GdiDraw, InsideFramePenStaysInsideTheRectangle)
{
    PixelCanvas c(20, 20);
    Tools t(c.m_hdc, CreatePen(PS_INSIDEFRAME, 3, kRed), CreateSolidBrush(kBlue));
    Rectangle(c.m_hdc, 5, 5, 13, 13);
    // Here the whole pen width goes inward from the box 5..12: it takes 5..7 and 10..12, and the
    // brush keeps 8..9. A PS_SOLID pen of this width would spill one pixel outside.
    EXPECT_EQ(c.PixelsOf(kRed), Frame(5, 5, 13, 13, 3)) << c.Picture();
    EXPECT_EQ(c.PixelsOf(kBlue), Block(8, 8, 10, 10)) << c.Picture();
}

TEST(GdiDraw, RectangleWithNullPenIsOnePixelSmaller)
{
    PixelCanvas c(16, 16);
    Tools t(c.m_hdc, CreatePen(PS_NULL, 1, kRed), CreateSolidBrush(kBlue));
    Rectangle(c.m_hdc, 2, 3, 8, 9);
    // Without a pen the last column and row are lost as well: the box 2..7 by 3..8 is filled only
    // on 2..6 by 3..7.
    EXPECT_EQ(c.PixelsNot(kWhite), Block(2, 3, 7, 8)) << c.Picture();
}

TEST(GdiDraw, LinesMatchTheReferenceInAllOctantsWithoutTheLastPixel)
{
    const int cx = 20, cy = 20;
    // The first row has one end in each octant, the second the axes and exact diagonals, the third
    // more slopes, a one-step diagonal and finally a line of no length. Each end fits the 41x41
    // canvas, so clipping plays no part here.
    const POINT ends[] = {{35, 27}, {27, 35}, {13, 35}, {5, 27}, {5, 13},  {13, 5}, {27, 5}, {35, 13},
                          {35, 20}, {20, 35}, {5, 20},  {20, 5}, {35, 35}, {5, 5},  {35, 5}, {5, 35},
                          {31, 24}, {22, 33}, {8, 26},  {11, 9}, {21, 21}, {20, 20}};
    for (const POINT& e : ends) {
        SCOPED_TRACE(std::to_string(e.x) + "," + std::to_string(e.y));
        PixelCanvas c(41, 41);
        Tools t(c.m_hdc, CreatePen(PS_SOLID, 0, kRed), CreateSolidBrush(kBlue));
        MoveToEx(c.m_hdc, cx, cy, nullptr);
        LineTo(c.m_hdc, e.x, e.y);
        EXPECT_EQ(c.PixelsOf(kRed), ReferenceLine(cx, cy, e.x, e.y)) << c.Picture();
        // The current position moves to the end point even though that pixel is left undrawn, so a
        // following LineTo would start by drawing it.
        POINT pos;
        GetCurrentPositionEx(c.m_hdc, &pos);
        EXPECT_EQ(pos.x, e.x);
        EXPECT_EQ(pos.y, e.y);
    }
}

TEST(GdiDraw, LinesFarOutsideTheSurfaceAreClippedExactly)
{
    PixelCanvas c(20, 20);
    Tools t(c.m_hdc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
    // Both this line and the shorter reference below lie on y = x + 10, so they must light the
    // same pixels on the canvas, (0,10) to (9,19). The large coordinates make any overflow or
    // rounding in the clipping show up as a shifted line.
    MoveToEx(c.m_hdc, -1000000, -999990, nullptr);
    LineTo(c.m_hdc, 1000000, 1000010);
    PixelSet expected;
    for (const auto& p : ReferenceLine(-1000, -990, 1000, 1010))
        if (p.first >= 0 && p.first < 20 && p.second >= 0 && p.second < 20)
            expected.insert(p);
    EXPECT_EQ(c.PixelsOf(kRed), expected) << c.Picture();
}

TEST(GdiDraw, DottedPenRunsItsPhaseAlongAPolylineAndFillsGapsWhenOpaque)
{
    for (int mode : {TRANSPARENT, OPAQUE}) {
        SCOPED_TRACE(mode == OPAQUE ? "opaque" : "transparent");
        PixelCanvas c(30, 10);
        Tools t(c.m_hdc, CreatePen(PS_DOT, 1, kRed), CreateSolidBrush(kBlue));
        SetBkMode(c.m_hdc, mode);
        SetBkColor(c.m_hdc, kBlue);
        // Two segments of 4 and 8 pixels: 3 on, 3 off, continuing.
        POINT pts[] = {{0, 2}, {4, 2}, {12, 2}};
        Polyline(c.m_hdc, pts, 3);
        // The first segment draws x 0..3, so the gap begins on its last pixel and carries on over
        // 4 and 5 of the second. If the pattern restarted at the vertex, 4..6 would be red
        // instead. The end pixel at x = 12 is not drawn.
        PixelSet red{{0, 2}, {1, 2}, {2, 2}, {6, 2}, {7, 2}, {8, 2}};
        EXPECT_EQ(c.PixelsOf(kRed), red) << c.Picture();
        // In opaque mode the gaps take the background colour, blue here; in transparent mode they
        // leave the canvas untouched.
        PixelSet gaps = mode == OPAQUE ? PixelSet{{3, 2}, {4, 2}, {5, 2}, {9, 2}, {10, 2}, {11, 2}}
                                       : PixelSet{};
        EXPECT_EQ(c.PixelsOf(kBlue), gaps) << c.Picture();
    }
}

TEST(GdiDraw, DashStylesHaveGdiLengths)
{
    struct Row {
        const char* id;
        int style;
        const char* pattern;  // one period
    } rows[] = {
        {"dash", PS_DASH, "111111111111111111000000"},
        {"dot", PS_DOT, "111000"},
        {"dashdot", PS_DASHDOT, "111111111000000111000000"},
        {"dashdotdot", PS_DASHDOTDOT, "111111111000111000111000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        PixelCanvas c(60, 3);
        Tools t(c.m_hdc, CreatePen(r.style, 1, kRed), CreateSolidBrush(kBlue));
        SetBkMode(c.m_hdc, TRANSPARENT);
        MoveToEx(c.m_hdc, 0, 1, nullptr);
        LineTo(c.m_hdc, 50, 1);
        std::string got, want;
        size_t n = std::string(r.pattern).size();
        // 48 pixels hold two whole periods of the 24-pixel styles and eight of the 6-pixel dot.
        // The line runs to 50, so its undrawn last pixel stays out of the comparison. The pattern
        // starts with the line at x = 0, which lets x index it directly.
        for (int x = 0; x < 48; ++x) {
            got += GetPixel(c.m_hdc, x, 1) == kRed ? '1' : '0';
            want += r.pattern[size_t(x) % n];
        }
        EXPECT_EQ(got, want);
    }
}

TEST(GdiDraw, SelfOverlappingStarDiffersBetweenFillModesAtItsCentre)
{
    // A five-pointed star drawn in one stroke: its centre is wound twice.
    POINT star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    for (int mode : {ALTERNATE, WINDING}) {
        SCOPED_TRACE(mode == ALTERNATE ? "alternate" : "winding");
        PixelCanvas c(40, 40);
        Tools t(c.m_hdc, CreatePen(PS_NULL, 0, 0), CreateSolidBrush(kBlue));
        SetPolyFillMode(c.m_hdc, mode);
        Polygon(c.m_hdc, star, 5);
        // The centre's winding number is 2: even, so ALTERNATE leaves a hole, but not zero, so
        // WINDING fills it. The tips are wound once and are filled in both modes.
        EXPECT_EQ(GetPixel(c.m_hdc, 20, 20), mode == WINDING ? kBlue : kWhite) << c.Picture();
        EXPECT_EQ(GetPixel(c.m_hdc, 20, 8), kBlue);  // a point of the star
        EXPECT_EQ(GetPixel(c.m_hdc, 3, 3), kWhite);
    }
}

TEST(GdiDraw, PolygonFillStopsShortOfRightAndBottomAndThePenRunsThroughVertices)
{
    PixelCanvas c(20, 20);
    {
        // The inner block ends these tools before the second pair is selected, so the outlined
        // square starts from the canvas's own pen and brush.
        Tools t(c.m_hdc, CreatePen(PS_NULL, 0, 0), CreateSolidBrush(kBlue));
        POINT sq[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}};
        Polygon(c.m_hdc, sq, 4);
        EXPECT_EQ(c.PixelsOf(kBlue), Block(2, 2, 10, 10));
    }
    c.Clear(kWhite);
    Tools t(c.m_hdc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
    POINT sq[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}};
    Polygon(c.m_hdc, sq, 4);
    // Unlike Rectangle, Polygon puts its pen on the vertices themselves, so the outline reaches
    // column and row 10, one pixel past the bare fill. The brush then shows only on 3..9.
    EXPECT_EQ(c.PixelsOf(kRed), Frame(2, 2, 11, 11)) << c.Picture();
    EXPECT_EQ(c.PixelsOf(kBlue), Block(3, 3, 10, 10)) << c.Picture();
}

TEST(GdiDraw, EllipseStaysInsideItsBoxAndTouchesEverySide)
{
    PixelCanvas c(30, 30);
    Tools t(c.m_hdc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
    Ellipse(c.m_hdc, 4, 6, 25, 19);
    PixelSet drawn = c.PixelsNot(kWhite);
    // The starting values lie outside the 30x30 canvas, so an ellipse that drew nothing fails the
    // four checks below. The expected limits are the box with its right and bottom excluded: 4..24
    // and 6..18.
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (const auto& p : drawn) {
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    EXPECT_EQ(minX, 4);
    EXPECT_EQ(maxX, 24);
    EXPECT_EQ(minY, 6);
    EXPECT_EQ(maxY, 18);
    EXPECT_EQ(GetPixel(c.m_hdc, 14, 12), kBlue);  // the brush fills the inside
    EXPECT_EQ(GetPixel(c.m_hdc, 4, 6), kWhite);   // corners stay clear
}

TEST(GdiDraw, ArcsRunCounterClockwiseFromStartToEnd)
{
    struct Row {
        const char* id;
        POINT start, end;
        POINT on, off;  // a pixel the arc covers and one it does not
    } rows[] = {
        {"right to top", {30, 15}, {15, 0}, {25, 5}, {25, 25}},
        {"top to right", {15, 0}, {30, 15}, {5, 25}, {25, 5}},
        {"left to right", {0, 15}, {30, 15}, {15, 29}, {15, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        PixelCanvas c(31, 31);
        Tools t(c.m_hdc, CreatePen(PS_SOLID, 3, kRed), CreateSolidBrush(kBlue));
        Arc(c.m_hdc, 1, 1, 30, 30, r.start.x, r.start.y, r.end.x, r.end.y);
        PixelSet red = c.PixelsOf(kRed);
        // Searches 5x5 pixels around the point, because the sample points lie near the circle
        // rather than exactly on it. The off points are far enough from the arc that this
        // tolerance cannot reach it.
        auto near = [&](POINT p) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (red.count({p.x + dx, p.y + dy}))
                        return true;
            return false;
        };
        EXPECT_TRUE(near(r.on)) << c.Picture();
        EXPECT_FALSE(near(r.off)) << c.Picture();
        EXPECT_TRUE(c.PixelsOf(kBlue).empty());  // arcs are not filled
    }
}

TEST(GdiDraw, PieIsFilledChordIsClosed)
{
    PixelCanvas c(31, 31);
    Tools t(c.m_hdc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
    // The quarter from the right radial to the top one.
    Pie(c.m_hdc, 0, 0, 31, 31, 31, 15, 15, 0);
    // This pixel lies between the centre and the line joining the arc's ends, so it is filled for
    // a pie but would stay clear for a chord.
    EXPECT_EQ(GetPixel(c.m_hdc, 20, 10), kBlue) << c.Picture();
    EXPECT_EQ(GetPixel(c.m_hdc, 10, 20), kWhite);
    EXPECT_EQ(GetPixel(c.m_hdc, 10, 10), kWhite);
    c.Clear(kWhite);
    // The chord joins the arc's ends directly, roughly along x - y = 15. The pixel (25,5) gives 20
    // and lies on the arc's side; (17,13) gives 4 and lies on the centre's side, where a pie would
    // be filled.
    Chord(c.m_hdc, 0, 0, 31, 31, 31, 15, 15, 0);
    EXPECT_EQ(GetPixel(c.m_hdc, 25, 5), kBlue) << c.Picture();
    EXPECT_EQ(GetPixel(c.m_hdc, 17, 13), kWhite);  // beyond the chord
}

TEST(GdiDraw, BezierPassesThroughItsEndsAndStaysInItsHull)
{
    PixelCanvas c(40, 40);
    Tools t(c.m_hdc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
    POINT pts[] = {{2, 30}, {10, 2}, {30, 2}, {37, 30}};
    EXPECT_TRUE(PolyBezier(c.m_hdc, pts, 4));
    // PolyBezier needs one start point plus three points for each curve, so a count of 3 is
    // refused.
    EXPECT_FALSE(PolyBezier(c.m_hdc, pts, 3));
    PixelSet red = c.PixelsOf(kRed);
    EXPECT_TRUE(red.count({2, 30}));
    EXPECT_FALSE(red.count({37, 30}));  // the last pixel is left out
    // The curve arrives steeply from above, so one of the neighbours of the undrawn end pixel must
    // be lit; this catches a curve that stops too early.
    EXPECT_TRUE(red.count({36, 29}) || red.count({36, 28}) || red.count({37, 29}));
    // Only the lower side of the hull is checked: y grows downwards and no control point lies
    // below 30.
    for (const auto& p : red)
        EXPECT_LE(p.second, 30);
}

TEST(GdiDraw, FillRectFrameRectInvertRect)
{
    PixelCanvas c(16, 16);
    HBRUSH blue = CreateSolidBrush(kBlue);
    RECT rc{2, 3, 9, 7};
    EXPECT_TRUE(FillRect(c.m_hdc, &rc, blue));
    EXPECT_EQ(c.PixelsOf(kBlue), Block(2, 3, 9, 7));
    c.Clear(kWhite);
    EXPECT_TRUE(FrameRect(c.m_hdc, &rc, blue));
    EXPECT_EQ(c.PixelsOf(kBlue), Frame(2, 3, 9, 7));
    c.Clear(kWhite);
    // Inverting flips each colour channel, so the cleared white canvas turns black exactly inside
    // the rectangle.
    EXPECT_TRUE(InvertRect(c.m_hdc, &rc));
    EXPECT_EQ(c.PixelsOf(RGB(0, 0, 0)), Block(2, 3, 9, 7));
    EXPECT_FALSE(FillRect(c.m_hdc, &rc, nullptr));
    DeleteObject(blue);
}

TEST(GdiDraw, SetPixelAndGetPixel)
{
    PixelCanvas c(8, 8);
    EXPECT_EQ(SetPixel(c.m_hdc, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.m_hdc, 3, 4), RGB(1, 2, 3));
    // Valid columns are 0..7, so 8 is the first one outside. Reading or writing off the surface
    // reports CLR_INVALID instead of a colour.
    EXPECT_EQ(GetPixel(c.m_hdc, 8, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.m_hdc, -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.m_hdc, 0, 9, kRed), CLR_INVALID);
}

// The rectangle starts at (3,5), off the 8-pixel grid, on purpose: horizontal lines must still
// fall on rows 8 and 16, not on rows counted from the rectangle's top.
TEST(GdiDraw, HatchBrushesLineUpWithTheDeviceOriginAndUseTheBackgroundWhenOpaque)
{
    struct Row {
        const char* id;
        int hatch;
        bool (*on)(int x, int y);
    } rows[] = {
        {"horizontal", HS_HORIZONTAL, [](int, int y) { return y % 8 == 0; }},
        {"vertical", HS_VERTICAL, [](int x, int) { return x % 8 == 0; }},
        {"fdiagonal", HS_FDIAGONAL, [](int x, int y) { return (x - y + 64) % 8 == 0; }},
        {"bdiagonal", HS_BDIAGONAL, [](int x, int y) { return (x + y) % 8 == 7; }},
        {"cross", HS_CROSS, [](int x, int y) { return x % 8 == 0 || y % 8 == 0; }},
        {"diagcross", HS_DIAGCROSS, [](int x, int y) { return (x - y + 64) % 8 == 0 || (x + y) % 8 == 7; }},
    };
    for (const Row& r : rows) {
        for (int mode : {TRANSPARENT, OPAQUE}) {
            SCOPED_TRACE(std::string(r.id) + (mode == OPAQUE ? " opaque" : " transparent"));
            PixelCanvas c(24, 24);
            Tools t(c.m_hdc, CreatePen(PS_NULL, 0, 0), CreateHatchBrush(r.hatch, kRed));
            SetBkMode(c.m_hdc, mode);
            SetBkColor(c.m_hdc, kBlue);
            Rectangle(c.m_hdc, 3, 5, 21, 22);  // null pen: fills 3..19 x 5..20
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) {
                    bool inside = x >= 3 && x < 20 && y >= 5 && y < 21;
                    // The order of the cases matters: outside the rectangle the canvas stays white
                    // whatever the hatch says, then hatch lines win, and only the gaps depend on
                    // the background mode.
                    COLORREF want = !inside ? kWhite : r.on(x, y) ? kRed : mode == OPAQUE ? kBlue : kWhite;
                    ASSERT_EQ(GetPixel(c.m_hdc, x, y), want) << x << "," << y << "\n" << c.Picture();
                }
        }
    }
}

TEST(GdiDraw, MonochromePatternBrushTakesTextAndBackgroundColours)
{
    // 8x8, rows padded to 2 bytes: a checkerboard of 2x2 cells.
    BYTE bits[16];
    for (int y = 0; y < 8; ++y) {
        // The highest bit is the leftmost pixel: 0xCC is 11001100 and 0x33 is 00110011, and they
        // swap every two rows. The second byte of each row is only padding.
        bits[y * 2] = (y / 2) % 2 ? 0x33 : 0xCC;
        bits[y * 2 + 1] = 0;
    }
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    PixelCanvas c(16, 16);
    Tools t(c.m_hdc, CreatePen(PS_NULL, 0, 0), CreatePatternBrush(pattern));
    DeleteObject(pattern);  // the brush keeps its own copy
    SetTextColor(c.m_hdc, kRed);
    SetBkColor(c.m_hdc, kBlue);
    RECT rc{0, 0, 16, 16};
    // FillRect wants a brush handle, and the pattern brush is owned by the tools, so it is fetched
    // back from the DC.
    FillRect(c.m_hdc, &rc, static_cast<HBRUSH>(GetCurrentObject(c.m_hdc, OBJ_BRUSH)));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool one = ((x % 8) / 2 + (y % 8) / 2) % 2 == 0;
            // Set bits take the background colour and clear bits the text colour. Pixel (0,0) has
            // a set bit and is blue; (0,2) falls in a 0x33 row, has a clear bit and is red.
            ASSERT_EQ(GetPixel(c.m_hdc, x, y), one ? kBlue : kRed) << x << "," << y;
        }
}

TEST(GdiDraw, ColourPatternBrushPaintsItsPixels)
{
    PixelCanvas src(2, 2);
    SetPixel(src.m_hdc, 0, 0, kRed);
    SetPixel(src.m_hdc, 1, 1, kBlue);
    HBRUSH brush = CreatePatternBrush(src.m_hbm);
    PixelCanvas c(6, 6);
    RECT rc{0, 0, 6, 6};
    FillRect(c.m_hdc, &rc, brush);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // The 2x2 bitmap repeats three times each way. Its two pixels that were not set stay
            // white, and unlike a monochrome pattern it keeps its own colours.
            COLORREF want = (x % 2 == 0 && y % 2 == 0) ? kRed : (x % 2 == 1 && y % 2 == 1) ? kBlue : kWhite;
            EXPECT_EQ(GetPixel(c.m_hdc, x, y), want) << x << "," << y;
        }
    DeleteObject(brush);
}

TEST(GdiDraw, WindowAndViewportOriginsMoveTheDrawing)
{
    PixelCanvas c(20, 20);
    HBRUSH blue = CreateSolidBrush(kBlue);
    // The logical corner (10,5) lands on device 10 - 10 + 2 = 2 and 5 - 5 + 3 = 3.
    SetWindowOrgEx(c.m_hdc, 10, 5, nullptr);
    SetViewportOrgEx(c.m_hdc, 2, 3, nullptr);
    RECT rc{10, 5, 12, 7};  // device = logical - window + viewport
    FillRect(c.m_hdc, &rc, blue);
    EXPECT_EQ(GetPixel(c.m_hdc, 10, 5), kBlue);  // GetPixel takes logical coordinates
    POINT p{10, 5};
    LPtoDP(c.m_hdc, &p, 1);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 3);
    DPtoLP(c.m_hdc, &p, 1);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 5);
    // With both origins back at zero, logical and device coordinates agree, so the block can be
    // compared in device pixels.
    SetWindowOrgEx(c.m_hdc, 0, 0, nullptr);
    SetViewportOrgEx(c.m_hdc, 0, 0, nullptr);
    EXPECT_EQ(c.PixelsOf(kBlue), Block(2, 3, 4, 5));
    DeleteObject(blue);
}

TEST(GdiDraw, MonochromeBitmapsHoldOnlyBlackAndWhite)
{
    PixelCanvas c(8, 8, true);
    Tools t(c.m_hdc, CreatePen(PS_SOLID, 1, RGB(200, 200, 200)), CreateSolidBrush(RGB(40, 0, 0)));
    Rectangle(c.m_hdc, 0, 0, 8, 8);
    EXPECT_EQ(GetPixel(c.m_hdc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(c.m_hdc, 3, 3), RGB(0, 0, 0));
    // The two colours differ only in green, and the change from black to white lies between 200
    // and 250. A plain average of the channels, 96 and 80, split at 128 would turn both black.
    EXPECT_EQ(GetNearestColor(c.m_hdc, RGB(10, 250, 30)), kWhite);
    EXPECT_EQ(GetNearestColor(c.m_hdc, RGB(10, 200, 30)), RGB(0, 0, 0));
}

}  // namespace

namespace {

TEST(GdiDraw, AntialiasedDrawingStaysInsideItsFiguresAndSavesToPng)
{
    PixelCanvas c(120, 80);
    SetDCAntialias(c.m_hdc, TRUE);
    Tools t(c.m_hdc, CreatePen(PS_SOLID, 3, kRed), CreateSolidBrush(kBlue));
    Ellipse(c.m_hdc, 10, 10, 70, 60);
    RoundRect(c.m_hdc, 75, 10, 115, 40, 12, 12);
    HPEN thin = CreatePen(PS_SOLID, 1, RGB(0, 128, 0));
    HGDIOBJ old = SelectObject(c.m_hdc, thin);
    MoveToEx(c.m_hdc, 5, 75, nullptr);
    LineTo(c.m_hdc, 115, 45);
    // Puts the tools' red pen back before the thin one is deleted, so that the deleted pen is no
    // longer selected.
    SelectObject(c.m_hdc, old);
    DeleteObject(thin);
    // The sample points lie well away from any outline, because antialiased edges hold blended
    // colours that an exact comparison would reject. At x = 100 the thin line passes near y = 49,
    // so (100,70) stays clear.
    EXPECT_EQ(GetPixel(c.m_hdc, 40, 35), kBlue);
    EXPECT_EQ(GetPixel(c.m_hdc, 2, 2), kWhite);
    EXPECT_EQ(GetPixel(c.m_hdc, 100, 70), kWhite);
    std::string path = testenv::MakeTempDir("snapshot") + "/draw.png";
    ASSERT_TRUE(testenv::SaveSnapshot(c.m_hdc, path));
    // A PNG file begins with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(testenv::ReadFile(path).substr(1, 3), "PNG");
}

}  // namespace
