// Drawing from the current position (AngleArc, PolyDraw), flood fills, the
// miter limit and the brush origin on a memory DC with antialiasing off.
// PolyDraw is checked against the plain calls it stands for; the others
// against pixels they must and must not touch.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gdi/Gdi.h"
#include "tests/platform/PixelColors.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::kBlue;
using pixeltest::kRed;
using pixeltest::kWhite;
using pixeltest::PixelCanvas;
using pixeltest::PixelSet;

namespace {

// Whether some pixel of the set lies within d of (x, y).
bool Near(const PixelSet& s, double x, double y, int d = 1)
{
    // Rounds the point to a pixel and searches the square around it, 3 by 3 pixels for d = 1, so a
    // curve may be rounded to either side without failing a test.
    for (int dy = -d; dy <= d; ++dy)
        for (int dx = -d; dx <= d; ++dx)
            if (s.count({int(std::lround(x)) + dx, int(std::lround(y)) + dy}))
                return true;
    return false;
}

}  // namespace

TEST(GdiCurves, AngleArcRunsFromTheLineToTheArcAndMovesTheCurrentPosition)
{
    // Angles are in degrees, counter-clockwise from the right, and a negative sweep runs
    // clockwise. A sweep of a full turn or more has no angle it misses, so offDeg is not used for
    // the last row.
    struct Row {
        const char* id;
        float start, sweep;
        double onDeg;   // an angle the arc passes
        double offDeg;  // one it does not
    } rows[] = {
        {"quarter counter-clockwise from the right", 0, 90, 45, 270},
        {"quarter clockwise from the right", 0, -90, 315, 45},
        {"from the top round to the bottom", 90, 180, 180, 0},
        {"more than a turn", 30, 400, 200, 0.5},
    };
    constexpr double kPi = 3.14159265358979323846;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        PixelCanvas c(64, 64);
        HPEN pen = CreatePen(PS_SOLID, 1, kRed);
        HGDIOBJ old = SelectObject(c.m_hdc, pen);
        // Well away from the circle, so that the line AngleArc draws to the arc's start can be
        // seen apart from the arc.
        MoveToEx(c.m_hdc, 2, 2, nullptr);
        ASSERT_TRUE(AngleArc(c.m_hdc, 32, 32, 20, r.start, r.sweep));
        const PixelSet red = c.PixelsOf(kRed);
        // The sine is subtracted because y grows downwards: 90 degrees at radius 20 is (32, 12),
        // the top of the circle.
        auto at = [&](double deg, double radius) {
            return std::make_pair(32 + radius * std::cos(deg * kPi / 180),
                                  32 - radius * std::sin(deg * kPi / 180));
        };
        const auto on = at(r.onDeg, 20), off = at(r.offDeg, 20);
        EXPECT_TRUE(Near(red, on.first, on.second)) << c.Picture();
        if (r.sweep < 360) {
            EXPECT_FALSE(Near(red, off.first, off.second)) << c.Picture();
        }
        // The line from the old position to the arc's start.
        const auto s = at(r.start, 20);
        // For a start at 0 degrees the arc begins at (52, 32), so the middle of the line is (27,
        // 17). That is about 16 pixels from the centre, so the arc of radius 20 cannot be mistaken
        // for it.
        EXPECT_TRUE(Near(red, (2 + s.first) / 2, (2 + s.second) / 2)) << c.Picture();
        POINT cur{};
        GetCurrentPositionEx(c.m_hdc, &cur);
        // The sum may pass a full turn: 30 + 400 = 430 degrees ends where 70 degrees does, near
        // (38.8, 13.2). The position is held in whole pixels, hence the tolerance of just over a
        // half.
        const auto e = at(r.start + r.sweep, 20);
        EXPECT_NEAR(cur.x, e.first, 0.51);
        EXPECT_NEAR(cur.y, e.second, 0.51);
        SelectObject(c.m_hdc, old);
        DeleteObject(pen);
    }
}

TEST(GdiCurves, PolyDrawDrawsAsTheCallsItStandsFor)
{
    // Shared by the rows, each of which uses as many points from the front as it has types.
    const POINT pts[] = {{10, 10}, {50, 12}, {40, 40}, {5, 50}, {30, 20}, {60, 60}, {20, 60}, {58, 30}};
    struct Row {
        const char* id;
        std::vector<BYTE> types;
        void (*calls)(HDC, const POINT*);
    } rows[] = {
        {"lines from the current position",
         {PT_LINETO, PT_LINETO, PT_LINETO},
         [](HDC h, const POINT* p) { PolylineTo(h, p, 3); }},
        {"a move, lines and a closing flag",
         {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_LINETO},
         [](HDC h, const POINT* p) {
             MoveToEx(h, p[0].x, p[0].y, nullptr);
             PolylineTo(h, p + 1, 2);
             LineTo(h, p[0].x, p[0].y);
             // Closing draws a line back to the figure's first point, but the current position
             // stays at the last point given. The next line therefore starts from p[2] and not
             // from p[0].
             MoveToEx(h, p[2].x, p[2].y, nullptr);
             LineTo(h, p[3].x, p[3].y);
         }},
        {"a bezier between lines",
         {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_LINETO, PT_MOVETO, PT_LINETO},
         [](HDC h, const POINT* p) {
             MoveToEx(h, p[0].x, p[0].y, nullptr);
             // The three points are two control points and the end; the curve starts at the
             // current position, p[0].
             PolyBezierTo(h, p + 1, 3);
             LineTo(h, p[4].x, p[4].y);
             // The second move starts a new figure, so p[4] and p[5] must not be joined.
             MoveToEx(h, p[5].x, p[5].y, nullptr);
             LineTo(h, p[6].x, p[6].y);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        PixelCanvas a(64, 64), b(64, 64);
        // The first row has no move of its own and starts here. Both canvases need the same
        // position, or its first line would differ.
        MoveToEx(a.m_hdc, 3, 60, nullptr);
        MoveToEx(b.m_hdc, 3, 60, nullptr);
        ASSERT_TRUE(PolyDraw(a.m_hdc, pts, r.types.data(), int(r.types.size())));
        r.calls(b.m_hdc, pts);
        EXPECT_EQ(a.Pixels(), b.Pixels()) << "poly-draw:\n" << a.Picture() << "calls:\n" << b.Picture();
        POINT ca{}, cb{};
        // Equal pixels do not prove equal positions, and whatever is drawn next depends on the
        // position.
        GetCurrentPositionEx(a.m_hdc, &ca);
        GetCurrentPositionEx(b.m_hdc, &cb);
        EXPECT_EQ(ca.x, cb.x);
        EXPECT_EQ(ca.y, cb.y);
    }
    // In a path a closed figure is closed, and fills as the polygon does.
    PixelCanvas a(64, 64), b(64, 64);
    const BYTE closed[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    // Between BeginPath and EndPath the calls are recorded and nothing is drawn. A figure left
    // open would lack its last side and have ends in place of a joint, which the stroke would
    // show.
    BeginPath(a.m_hdc);
    PolyDraw(a.m_hdc, pts, closed, 3);
    EndPath(a.m_hdc);
    StrokeAndFillPath(a.m_hdc);
    BeginPath(b.m_hdc);
    Polygon(b.m_hdc, pts, 3);
    EndPath(b.m_hdc);
    StrokeAndFillPath(b.m_hdc);
    EXPECT_EQ(a.Pixels(), b.Pixels()) << a.Picture() << b.Picture();
}

TEST(GdiCurves, PolyDrawWithAWrongTypeDrawsNothing)
{
    // The rows hold a type of 0, a bezier run of two points where three are needed, a run broken
    // by a line, and a value that is no type. Three of them open with a valid line, so an
    // implementation that drew while still checking would leave a mark.
    const POINT pts[] = {{10, 10}, {50, 12}, {40, 40}, {5, 50}};
    const std::vector<BYTE> rows[] = {
        {PT_LINETO, 0, PT_LINETO},
        {PT_LINETO, PT_BEZIERTO, PT_BEZIERTO},
        {PT_BEZIERTO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO},
        {PT_LINETO, 0x08},
    };
    for (const auto& types : rows) {
        SCOPED_TRACE(testing::PrintToString(types));
        PixelCanvas c(64, 64);
        EXPECT_FALSE(PolyDraw(c.m_hdc, pts, types.data(), int(types.size())));
        EXPECT_TRUE(c.PixelsNot(kWhite).empty()) << c.Picture();
        POINT cur{};
        GetCurrentPositionEx(c.m_hdc, &cur);
        // A new DC's position is (0, 0), so a refused call has not moved it either.
        EXPECT_EQ(cur.x, 0);
    }
}

TEST(GdiFill, FloodFillsFillTheAreaAroundThePointAndNoMore)
{
    // For a border fill color is where filling stops, for a surface fill it is what gets replaced.
    // When result is FALSE filled is not looked at, and kept shows that the inside was left alone.
    struct Row {
        const char* id;
        UINT type;
        COLORREF color;
        POINT start;
        BOOL result;
        POINT filled, kept;
    } rows[] = {
        {"inside a border", FLOODFILLBORDER, kRed, {20, 20}, TRUE, {11, 11}, {5, 5}},
        {"the border is never filled", FLOODFILLBORDER, kRed, {10, 10}, FALSE, {0, 0}, {20, 20}},
        {"outside the border", FLOODFILLBORDER, kRed, {2, 2}, TRUE, {60, 60}, {20, 20}},
        {"a surface of one colour", FLOODFILLSURFACE, kWhite, {20, 20}, TRUE, {30, 30}, {5, 5}},
        {"a surface of another colour", FLOODFILLSURFACE, kBlue, {20, 20}, FALSE, {0, 0}, {20, 20}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        PixelCanvas c(64, 64);
        HPEN pen = CreatePen(PS_SOLID, 1, kRed);
        HGDIOBJ oldPen = SelectObject(c.m_hdc, pen);
        // Without a brush Rectangle draws its outline alone. The right and bottom edges are
        // exclusive, so the border lies on 10 and 39 and the inside runs from 11 to 38.
        HGDIOBJ oldBrush = SelectObject(c.m_hdc, GetStockObject(NULL_BRUSH));
        Rectangle(c.m_hdc, 10, 10, 40, 40);
        HBRUSH fill = CreateSolidBrush(kBlue);
        // The handle returned here is the null brush; the one to put back at the end is already in
        // oldBrush.
        SelectObject(c.m_hdc, fill);
        EXPECT_EQ(ExtFloodFill(c.m_hdc, r.start.x, r.start.y, r.color, r.type), r.result);
        if (r.result) {
            EXPECT_EQ(c.Pixel(r.filled.x, r.filled.y), kBlue) << c.Picture();
        }
        EXPECT_NE(c.Pixel(r.kept.x, r.kept.y), kBlue) << c.Picture();
        EXPECT_EQ(c.Pixel(10, 10), kRed) << "the border stays";
        SelectObject(c.m_hdc, oldPen);
        SelectObject(c.m_hdc, oldBrush);
        DeleteObject(pen);
        DeleteObject(fill);
    }
}

TEST(GdiFill, FloodFillStopsAtTheClip)
{
    PixelCanvas c(64, 64);
    IntersectClipRect(c.m_hdc, 0, 0, 30, 64);
    HBRUSH fill = CreateSolidBrush(kBlue);
    HGDIOBJ old = SelectObject(c.m_hdc, fill);
    // Nothing on the canvas is red, so the clip alone can stop the fill. The right edge is
    // exclusive, so columns 0 to 29 turn blue.
    EXPECT_TRUE(FloodFill(c.m_hdc, 5, 5, kRed));
    EXPECT_EQ(c.PixelsOf(kBlue), pixeltest::Block(0, 0, 30, 64));
    EXPECT_FALSE(FloodFill(c.m_hdc, 40, 5, kRed)) << "a start outside the clip fills nothing";
    SelectObject(c.m_hdc, old);
    DeleteObject(fill);
}

TEST(GdiDraw, MiterLimitCutsSharpJoints)
{
    PixelCanvas c(80, 64);
    float old = 0;
    EXPECT_TRUE(GetMiterLimit(c.m_hdc, &old));
    EXPECT_EQ(old, 10.0f);
    // A limit below 1 is refused. The 10.0 read back by the next successful call shows that the
    // refusal changed nothing.
    EXPECT_FALSE(SetMiterLimit(c.m_hdc, 0.5f, nullptr));
    LOGBRUSH lb{BS_SOLID, kRed, 0};
    // Join styles belong to geometric pens, so a plain CreatePen would not say that a miter is
    // wanted.
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER, 8, &lb, 0, nullptr);
    HGDIOBJ oldPen = SelectObject(c.m_hdc, pen);
    // A sharp joint pointing up at (40, 20): its miter reaches far above.
    const POINT pts[] = {{10, 60}, {40, 20}, {70, 60}};
    // Each side runs 30 across and 40 down, so the sine of half the angle is 30 / 50 = 0.6 and the
    // miter is 1 / 0.6 = 1.67 pen widths long. Its tip lies 4 / 0.6 = 6.7 pixels above the joint,
    // near y = 13.3, so (40, 14) is inside it.
    Polyline(c.m_hdc, pts, 3);
    EXPECT_EQ(c.Pixel(40, 14), kRed) << c.Picture();
    c.Clear(kWhite);
    EXPECT_TRUE(SetMiterLimit(c.m_hdc, 1.5f, &old));
    EXPECT_EQ(old, 10.0f);
    // 1.67 is over the limit of 1.5, so the joint is cut flat at about y = 17.6. That clears (40,
    // 14) and leaves (40, 22) inside the line.
    Polyline(c.m_hdc, pts, 3);
    EXPECT_EQ(c.Pixel(40, 14), kWhite) << c.Picture();
    EXPECT_EQ(c.Pixel(40, 22), kRed) << c.Picture();
    SaveDC(c.m_hdc);
    SetMiterLimit(c.m_hdc, 4, nullptr);
    // -1 takes back the last saved state, which drops the 4 set after SaveDC.
    RestoreDC(c.m_hdc, -1);
    GetMiterLimit(c.m_hdc, &old);
    EXPECT_EQ(old, 1.5f) << "saved with the DC's state";
    SelectObject(c.m_hdc, oldPen);
    DeleteObject(pen);
}

TEST(GdiDraw, BrushOriginShiftsPatternsAndHatches)
{
    HBITMAP bm =
        pixeltest::PaintedBitmap(8, 8, [](int x, int y) { return x == 0 && y == 0 ? kRed : kWhite; });
    const HBRUSH brushes[] = {CreatePatternBrush(bm), CreateHatchBrush(HS_CROSS, kRed)};
    for (HBRUSH br : brushes) {
        SCOPED_TRACE(br == brushes[0] ? "pattern" : "hatch");
        PixelCanvas c(32, 32);
        // Keeps the gaps of the hatch unpainted; in opaque mode they would be filled with the
        // background colour.
        SetBkMode(c.m_hdc, TRANSPARENT);
        // Starts at values that are not the default origin, so that the 0 below has to come from
        // the call.
        POINT old{9, 9};
        EXPECT_TRUE(SetBrushOrgEx(c.m_hdc, 3, 5, &old));
        EXPECT_EQ(old.x, 0);
        RECT rc{0, 0, 32, 32};
        FillRect(c.m_hdc, &rc, br);
        // The tile's corner now sits on (3, 5) and repeats every 8 pixels, so (11, 13) is red as
        // well. Pixel (0, 0) falls on (5, 3) of the tile, which is white in both brushes; without
        // the shift it would be red.
        EXPECT_EQ(c.Pixel(3, 5), kRed) << c.Picture();
        EXPECT_EQ(c.Pixel(11, 13), kRed);
        EXPECT_EQ(c.Pixel(0, 0), kWhite);
        POINT now{};
        GetBrushOrgEx(c.m_hdc, &now);
        EXPECT_EQ(now.x, 3);
        EXPECT_EQ(now.y, 5);
        DeleteObject(br);
    }
    DeleteObject(bm);
}

TEST(GdiCurves, PolyPolylineDrawsEachLineAndLeavesThePositionAlone)
{
    const POINT pts[] = {{5, 5}, {40, 8}, {50, 40}, {10, 50}, {30, 58}, {60, 20}, {58, 55}};
    // The counts split pts in order: 3 + 2 + 2 = 7 points, so the lines start at pts, pts + 3 and
    // pts + 5, as in the Polyline calls below.
    const DWORD counts[] = {3, 2, 2};
    // Draws with a one-pixel line and with a wide one, where ends and joints show as well.
    for (int nWidth : {0, 5}) {
        SCOPED_TRACE(nWidth);
        PixelCanvas a(64, 64), b(64, 64);
        for (PixelCanvas* c : {&a, &b}) {
            HPEN pen = CreatePen(PS_SOLID, nWidth, RGB(200, 0, 0));
            DeleteObject(SelectObject(c->m_hdc, pen));
            // A position no line touches, so any move made by PolyPolyline would be seen.
            MoveToEx(c->m_hdc, 1, 62, nullptr);
        }
        ASSERT_TRUE(PolyPolyline(a.m_hdc, pts, counts, 3));
        Polyline(b.m_hdc, pts, 3);
        Polyline(b.m_hdc, pts + 3, 2);
        Polyline(b.m_hdc, pts + 5, 2);
        EXPECT_EQ(a.Pixels(), b.Pixels()) << "poly-polyline:\n"
                                          << a.Picture() << "polylines:\n"
                                          << b.Picture();
        POINT at{};
        GetCurrentPositionEx(a.m_hdc, &at);
        EXPECT_EQ(at.x, 1);
        EXPECT_EQ(at.y, 62);
    }
    // A line of fewer than two points, or no line, draws nothing.
    PixelCanvas c(64, 64);
    const std::vector<COLORREF> pixels = c.Pixels();
    // The first line is valid on its own, but the second has one point and so the whole call is
    // refused.
    const DWORD shortLine[] = {3, 1};
    EXPECT_FALSE(PolyPolyline(c.m_hdc, pts, shortLine, 2));
    EXPECT_FALSE(PolyPolyline(c.m_hdc, pts, counts, 0));
    EXPECT_EQ(c.Pixels(), pixels);
}
