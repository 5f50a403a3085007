// The cursors are drawn on a 32 x 32 grid of characters. Strokes (lines,
// arcs, emblems) are black and get a white rim so they show on any ground;
// bodies (arrows, hands) are white and get a black outline. Each picture is
// placed so that its hot spot falls on the point that acts.
#include "tools/pictures/CursorPictures.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace pictures {

namespace {

constexpr char kClear = ' ';
constexpr char kBlack = '#';
constexpr char kWhite = '.';

class Canvas {
public:
    Canvas() { m_rows.fill(std::string(kCursorSide, kClear)); }

    void Set(int x, int y, char c)
    {
        if (x >= 0 && y >= 0 && x < kCursorSide && y < kCursorSide)
            m_rows[size_t(y)][size_t(x)] = c;
    }
    char Get(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= kCursorSide || y >= kCursorSide)
            return kClear;
        return m_rows[size_t(y)][size_t(x)];
    }

    void Line(int x0, int y0, int x1, int y1, char c = kBlack)
    {
        const int dx = std::abs(x1 - x0);
        const int dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1;
        const int sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            Set(x0, y0, c);
            if (x0 == x1 && y0 == y1)
                return;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    void Rect(int x0, int y0, int x1, int y1, char c = kBlack)
    {
        Line(x0, y0, x1, y0, c);
        Line(x1, y0, x1, y1, c);
        Line(x1, y1, x0, y1, c);
        Line(x0, y1, x0, y0, c);
    }

    void FillRect(int x0, int y0, int x1, int y1, char c)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y, c);
    }

    // The pixels whose centres lie inside the polygon (even-odd).
    void FillPolygon(const std::vector<std::pair<double, double>>& points, char c)
    {
        for (int y = 0; y < kCursorSide; ++y) {
            for (int x = 0; x < kCursorSide; ++x) {
                const double px = x + 0.5;
                const double py = y + 0.5;
                bool bInside = false;
                for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const auto [xi, yi] = points[i];
                    const auto [xj, yj] = points[j];
                    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                        bInside = !bInside;
                }
                if (bInside)
                    Set(x, y, c);
            }
        }
    }

    // An arc of the ellipse about (cx, cy), from angle a0 to a1 (degrees,
    // counter-clockwise on the screen), plotted densely.
    void Arc(double cx, double cy, double rx, double ry, double a0, double a1, char c = kBlack)
    {
        const int nSteps = 360;
        for (int i = 0; i <= nSteps; ++i) {
            const double a = (a0 + (a1 - a0) * i / nSteps) * 3.14159265358979 / 180.0;
            Set(int(std::lround(cx + rx * std::cos(a))), int(std::lround(cy - ry * std::sin(a))), c);
        }
    }

    // A white rim on every clear pixel next to a black one (eight ways).
    void Rim()
    {
        Canvas before = *this;
        for (int y = 0; y < kCursorSide; ++y)
            for (int x = 0; x < kCursorSide; ++x) {
                if (before.Get(x, y) != kClear)
                    continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (before.Get(x + dx, y + dy) == kBlack)
                            Set(x, y, kWhite);
            }
    }

    // A black outline: every white pixel next to a clear one (four ways)
    // or on the picture's edge turns black.
    void Outline()
    {
        Canvas before = *this;
        for (int y = 0; y < kCursorSide; ++y)
            for (int x = 0; x < kCursorSide; ++x) {
                if (before.Get(x, y) != kWhite)
                    continue;
                const bool bEdge = x == 0 || y == 0 || x == kCursorSide - 1 || y == kCursorSide - 1;
                if (bEdge || before.Get(x - 1, y) == kClear || before.Get(x + 1, y) == kClear
                    || before.Get(x, y - 1) == kClear || before.Get(x, y + 1) == kClear)
                    Set(x, y, kBlack);
            }
    }

    // Draws another canvas's non-clear pixels over this one.
    void Overlay(const Canvas& other)
    {
        for (int y = 0; y < kCursorSide; ++y)
            for (int x = 0; x < kCursorSide; ++x)
                if (other.Get(x, y) != kClear)
                    Set(x, y, other.Get(x, y));
    }

    CursorPicture Picture(int nId, int xHot, int yHot) const
    {
        CursorPicture picture;
        picture.nId = nId;
        picture.xHot = xHot;
        picture.yHot = yHot;
        picture.rows = m_rows;
        return picture;
    }

private:
    std::array<std::string, kCursorSide> m_rows;
};

// The pointer arrow with its tip at (x, y): white with a black outline, or
// black with a white rim.
Canvas Arrow(int x, int y, bool bBlack)
{
    Canvas c;
    std::vector<std::pair<double, double>> points = {{0, 0},      {0, 16.5},   {4, 12.5}, {7, 18.5},
                                                     {9.5, 17.5}, {6.8, 11.5}, {12, 11.5}};
    for (auto& [px, py] : points) {
        px += x;
        py += y;
    }
    c.FillPolygon(points, kWhite);
    c.Outline();
    if (bBlack) {
        for (int yy = 0; yy < kCursorSide; ++yy)
            for (int xx = 0; xx < kCursorSide; ++xx)
                if (c.Get(xx, yy) == kWhite)
                    c.Set(xx, yy, kBlack);
        c.Rim();
    }
    return c;
}

// Black strokes drawn by the function, then their white rim.
template <typename Draw>
Canvas Strokes(Draw draw)
{
    Canvas c;
    draw(c);
    c.Rim();
    return c;
}

void Cross(Canvas& c, int x, int y, int r)
{
    c.Line(x - r, y, x + r, y);
    c.Line(x, y - r, x, y + r);
}

// A filled arrowhead with its tip on pixel (x, y), pointing along (dx, dy)
// (one of the eight directions), nLength pixels long.
void Head(Canvas& c, int x, int y, int dx, int dy, int nLength)
{
    const double d = std::hypot(double(dx), double(dy));
    const double ux = dx / d;
    const double uy = dy / d;
    const double tx = x + 0.5 + ux * 0.8;
    const double ty = y + 0.5 + uy * 0.8;
    const double bx = tx - ux * (nLength + 0.8);
    const double by = ty - uy * (nLength + 0.8);
    const double w = nLength + 0.3;
    c.FillPolygon({{tx, ty}, {bx - uy * w, by + ux * w}, {bx + uy * w, by - ux * w}}, kBlack);
}

// A double arrow from (x0, y0) to (x1, y1) (horizontal, vertical or
// diagonal), heads at both ends.
void DoubleArrow(Canvas& c, int x0, int y0, int x1, int y1, int nHead)
{
    c.Line(x0, y0, x1, y1);
    const int dx = (x1 > x0) - (x1 < x0);
    const int dy = (y1 > y0) - (y1 < y0);
    Head(c, x1, y1, dx, dy, nHead);
    Head(c, x0, y0, -dx, -dy, nHead);
}

// The tool figures beside a crosshair or an arrow, in the box from (x, y),
// about 14 pixels square.
void ConnectorFigure(Canvas& c, int x, int y)
{
    c.FillRect(x, y, x + 2, y + 2, kBlack);
    c.Line(x + 1, y + 1, x + 7, y + 1);
    c.Line(x + 7, y + 1, x + 7, y + 11);
    c.Line(x + 7, y + 11, x + 13, y + 11);
    c.FillRect(x + 12, y + 10, x + 14, y + 12, kBlack);
}

void LineFigure(Canvas& c, int x, int y, bool bEnds)
{
    c.Line(x + 1, y + 12, x + 12, y + 1);
    if (bEnds) {
        c.FillRect(x, y + 11, x + 2, y + 13, kBlack);
        c.FillRect(x + 11, y, x + 13, y + 2, kBlack);
    }
}

void PlusFigure(Canvas& c, int x, int y)
{
    c.FillRect(x + 3, y, x + 4, y + 7, kBlack);
    c.FillRect(x, y + 3, x + 7, y + 4, kBlack);
}

void VertexFigure(Canvas& c, int x, int y)
{
    c.FillRect(x - 2, y - 2, x + 2, y + 2, kBlack);
}

// A hand's parts filled white, then outlined.
Canvas Hand(const std::vector<std::array<int, 4>>& parts, const std::vector<std::pair<int, int>>& cuts)
{
    Canvas c;
    for (const auto& part : parts)
        c.FillRect(part[0], part[1], part[2], part[3], kWhite);
    for (const auto& [x, y] : cuts)
        c.Set(x, y, kClear);
    c.Outline();
    return c;
}

}  // namespace

std::vector<CursorPicture> DrawViewCursors()
{
    std::vector<CursorPicture> cursors;
    auto add = [&](int nId, int xHot, int yHot, const Canvas& c) {
        cursors.push_back(c.Picture(nId, xHot, yHot));
    };
    auto arrowWith = [](auto figure) {
        Canvas c = Arrow(0, 0, false);
        c.Overlay(Strokes(figure));
        return c;
    };
    auto crossWith = [](int x, int y, auto figure) {
        return Strokes([&](Canvas& c) {
            Cross(c, x, y, 5);
            figure(c);
        });
    };

    add(103, 0, 0, arrowWith([](Canvas& c) { ConnectorFigure(c, 14, 14); }));
    add(105, 0, 0, arrowWith([](Canvas& c) { LineFigure(c, 14, 14, true); }));
    add(107, 5, 5, crossWith(5, 5, [](Canvas& c) { LineFigure(c, 12, 12, true); }));
    add(130, 5, 5, crossWith(5, 5, [](Canvas&) {}));
    add(131, 6, 8, Strokes([](Canvas& c) { Cross(c, 6, 8, 6); }));
    add(138, 4, 4, Strokes([](Canvas& c) {
            c.Arc(4, 4, 4, 4, 0, 360);
            c.Set(4, 4, kBlack);
        }));
    add(142, 5, 5, crossWith(5, 5, [](Canvas& c) { ConnectorFigure(c, 12, 12); }));
    {
        // A small cross where the point goes, the arrow just below it.
        Canvas c = Arrow(6, 9, false);
        c.Overlay(Strokes([](Canvas& s) {
            s.Line(3, 1, 9, 7);
            s.Line(9, 1, 3, 7);
        }));
        add(143, 6, 4, c);
    }
    add(144, 16, 15, Strokes([](Canvas& c) {
            DoubleArrow(c, 6, 15, 26, 15, 4);
            DoubleArrow(c, 16, 5, 16, 25, 4);
        }));
    add(146, 16, 15, Strokes([](Canvas& c) { DoubleArrow(c, 8, 23, 24, 7, 4); }));
    add(147, 11, 13, Strokes([](Canvas& c) { DoubleArrow(c, 3, 5, 19, 21, 4); }));
    add(148, 15, 19, Strokes([](Canvas& c) { DoubleArrow(c, 15, 9, 15, 29, 4); }));
    add(149, 10, 8, Strokes([](Canvas& c) { DoubleArrow(c, 0, 8, 20, 8, 4); }));
    add(190, 5, 5, crossWith(5, 5, [](Canvas& c) { c.Rect(12, 14, 26, 24); }));
    add(191, 5, 5, crossWith(5, 5, [](Canvas& c) { LineFigure(c, 12, 12, false); }));
    add(192, 5, 5, crossWith(5, 5, [](Canvas& c) {
            c.Line(13, 26, 26, 26);
            c.Line(13, 26, 13, 13);
            c.Arc(13, 26, 13, 13, 0, 90);
        }));
    add(193, 5, 5, crossWith(5, 5, [](Canvas& c) { c.Arc(20, 26, 8, 11, 0, 180); }));
    add(194, 5, 5, crossWith(5, 5, [](Canvas& c) {
            c.Arc(16, 18, 4, 4, -90, 180);
            c.Arc(16, 26, 4, 4, 90, 360);
        }));
    add(195, 5, 5, crossWith(5, 5, [](Canvas& c) { c.Arc(19, 20, 7, 5, 0, 360); }));
    add(214, 5, 5, crossWith(5, 5, [](Canvas& c) {
            c.Rect(12, 13, 27, 26);
            c.Line(15, 17, 24, 17);
            c.Line(15, 20, 24, 20);
            c.Line(15, 23, 21, 23);
        }));
    add(215, 9, 6, Strokes([](Canvas& c) {
            for (int x = 1; x <= 17; x += 2) {
                c.Set(x, 1, kBlack);
                c.Set(x, 11, kBlack);
            }
            for (int y = 1; y <= 11; y += 2) {
                c.Set(1, y, kBlack);
                c.Set(17, y, kBlack);
            }
            c.Set(9, 6, kBlack);
        }));
    add(246, 6, 4, Strokes([](Canvas& c) {
            c.Line(0, 10, 6, 4);
            c.Line(6, 4, 16, 8);
            VertexFigure(c, 6, 4);
            PlusFigure(c, 12, 14);
        }));
    add(253, 0, 0, Arrow(0, 0, false));
    add(254, 5, 0,
        Hand(
            {{4, 0, 6, 11}, {7, 5, 9, 11}, {10, 6, 12, 11}, {13, 7, 15, 11}, {2, 10, 15, 19}, {0, 10, 3, 14}},
            {{4, 0},
             {6, 0},
             {7, 5},
             {9, 5},
             {10, 6},
             {12, 6},
             {13, 7},
             {15, 7},
             {0, 10},
             {2, 19},
             {15, 19}}));
    add(255, 5, 5, crossWith(5, 5, [](Canvas& c) {
            VertexFigure(c, 5, 5);
            PlusFigure(c, 14, 14);
        }));
    // The rulers': a guide line with the double arrow it is dragged by,
    // across it; the hot spot on the line.
    add(260, 16, 16, Strokes([](Canvas& c) {
            c.Line(6, 16, 26, 16);
            DoubleArrow(c, 16, 8, 16, 24, 4);
        }));
    add(261, 16, 16, Strokes([](Canvas& c) {
            c.Line(16, 6, 16, 26);
            DoubleArrow(c, 8, 16, 24, 16, 4);
        }));
    add(264, 0, 0, arrowWith([](Canvas& c) { PlusFigure(c, 16, 16); }));
    add(268, 3, 6, Strokes([](Canvas& c) {
            c.Line(3, 0, 3, 12);
            c.Line(1, 0, 5, 0);
            c.Line(1, 12, 5, 12);
        }));
    auto magnifier = [](bool bPlus) {
        return Strokes([bPlus](Canvas& c) {
            c.Arc(6, 6, 5, 5, 0, 360);
            c.Line(4, 6, 8, 6);
            if (bPlus)
                c.Line(6, 4, 6, 8);
            for (int i = 0; i < 2; ++i)
                c.Line(10 + i, 10, 16 + i, 16);
            c.Line(10, 11, 16, 17);
        });
    };
    add(314, 6, 6, magnifier(true));
    add(315, 6, 6, magnifier(false));
    add(335, 10, 10, Strokes([](Canvas& c) {
            c.Arc(10, 10, 7, 7, 20, 160);
            c.Arc(10, 10, 7, 7, 200, 340);
            Head(c, 3, 7, -1, 1, 3);
            Head(c, 17, 13, 1, -1, 3);
        }));
    add(374, 6, 6, Strokes([](Canvas& c) {
            DoubleArrow(c, 1, 6, 11, 6, 3);
            DoubleArrow(c, 6, 1, 6, 11, 3);
        }));
    add(379, 0, 0, Arrow(0, 0, true));
    // The open hand: four spread fingers, the thumb out to the left.
    add(1195, 0, 0,
        Hand(
            {{2, 3, 4, 12}, {6, 0, 8, 12}, {10, 1, 12, 12}, {14, 4, 16, 12}, {2, 10, 16, 20}, {0, 8, 3, 14}},
            {{2, 3}, {4, 3}, {6, 0}, {8, 0}, {10, 1}, {12, 1}, {14, 4}, {16, 4}, {0, 8}, {2, 20}, {16, 20}}));
    {
        // The closed hand: the knuckles at the top, the thumb folded in.
        Canvas c = Hand({{1, 0, 16, 14}, {0, 4, 2, 9}}, {{1, 0}, {16, 0}, {0, 4}, {1, 14}, {16, 14}});
        for (int x : {5, 9, 13})
            c.Line(x, 0, x, 4);
        c.Line(3, 8, 8, 8);
        add(1196, 0, 0, c);
    }
    return cursors;
}

namespace {

void Put16(std::string& out, uint32_t n)
{
    out += char(n & 0xFF);
    out += char((n >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t n)
{
    Put16(out, n & 0xFFFF);
    Put16(out, n >> 16);
}

// One row of 32 bits, most significant bit first, byte by byte.
void PutRow(std::string& out, uint32_t nBits)
{
    out += char(nBits >> 24);
    out += char((nBits >> 16) & 0xFF);
    out += char((nBits >> 8) & 0xFF);
    out += char(nBits & 0xFF);
}

}  // namespace

std::string CursorFile(const CursorPicture& picture)
{
    constexpr int n = kCursorSide;
    std::string image;
    Put32(image, 40);
    Put32(image, n);
    Put32(image, 2 * n);  // the colour rows and the mask rows
    Put16(image, 1);
    Put16(image, 1);
    for (int i = 0; i < 6; ++i)
        Put32(image, 0);
    Put32(image, 0x000000);  // colour 0: black
    Put32(image, 0xFFFFFF);  // colour 1: white
    // XOR bits: white and inverted pixels; AND bits: clear and inverted.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = n - 1; y >= 0; --y) {
            uint32_t nBits = 0;
            for (int x = 0; x < n; ++x) {
                const char c = picture.rows[size_t(y)][size_t(x)];
                const bool bSet = pass == 0 ? (c == kWhite || c == '~') : (c == kClear || c == '~');
                if (bSet)
                    nBits |= 0x80000000u >> x;
            }
            PutRow(image, nBits);
        }
    }
    std::string bytes;
    Put16(bytes, 0);
    Put16(bytes, 2);
    Put16(bytes, 1);
    bytes += char(n);
    bytes += char(n);
    bytes += char(2);  // colours
    bytes += '\0';
    Put16(bytes, uint32_t(picture.xHot));
    Put16(bytes, uint32_t(picture.yHot));
    Put32(bytes, uint32_t(image.size()));
    Put32(bytes, 22);
    return bytes + image;
}

}  // namespace pictures
