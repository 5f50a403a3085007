// The brainstorm icons, drawn with pixel-exact figures (never antialiased:
// the light grey background is the image list's transparent colour, so a
// blended edge would show as a grey rim).
#include "tools/pictures/BrainstormPictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace pictures {

namespace {

// Paints each brainstorm icon on its own Canvas of colour indexes and joins the icons into one
// horizontal strip. The icon functions build on a few shared figures (Sheet, Plus, Cross), and the
// four arrows come from a single drawing that Turned remaps. Later figures overwrite earlier ones,
// so the order of calls inside an icon decides what lies on top. DrawBrainstormIcons runs them all
// and copies the results side by side.
constexpr int kSide = kBrainstormIconSide;

// HandlePalette's indexes.
enum Colour : uint8_t {
    kBlack = 0,
    kMaroon = 1,
    kGreen = 2,
    kOlive = 3,
    kNavy = 4,
    kTeal = 6,
    // The background: a new canvas is filled with it, and Ellipse takes it as the sign for no
    // outline.
    kClear = 7,
    kGrey = 8,
    kRed = 9,
    kLime = 10,
    kYellow = 11,
    kBlue = 12,
    kWhite = 15,
};

// A square of colour indexes, stored row by row from the top. The figures all paint through Set,
// which ignores points outside the square, so a figure may run over the edge without harm.
class Canvas {
public:
    Canvas()
        : m_pixels(static_cast<size_t>(kSide * kSide), kClear)
    {
    }

    void Set(int x, int y, uint8_t c)
    {
        if (x >= 0 && y >= 0 && x < kSide && y < kSide)
            m_pixels[static_cast<size_t>(y * kSide + x)] = c;
    }
    // Both corners included.
    void Fill(int l, int t, int r, int b, uint8_t c)
    {
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x)
                Set(x, y, c);
    }
    void Frame(int l, int t, int r, int b, uint8_t c)
    {
        Line(l, t, r, t, c);
        Line(l, b, r, b, c);
        Line(l, t, l, b, c);
        Line(r, t, r, b, c);
    }
    // Both ends included (Bresenham).
    void Line(int x0, int y0, int x1, int y1, uint8_t c)
    {
        const int dx = std::abs(x1 - x0);
        const int dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1;
        const int sy = y0 < y1 ? 1 : -1;
        // err holds the combined error of both axes, with dy kept negative. One pass may step x, y
        // or both: from (0,0) to (2,1) it starts at 1 and sets (0,0), (1,1) and (2,1).
        int err = dx + dy;
        for (;;) {
            Set(x0, y0, c);
            if (x0 == x1 && y0 == y1)
                break;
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
    // Four copies of the line, shifted by 0 or 1 each way, make a pen two pixels square that grows
    // right and down from the given points: the line from (15,17) to (15,10) covers columns 15 and
    // 16 and rows 10 to 18.
    void ThickLine(int x0, int y0, int x1, int y1, uint8_t c)
    {
        for (int d = 0; d < 2; ++d)
            for (int e = 0; e < 2; ++e)
                Line(x0 + d, y0 + e, x1 + d, y1 + e, c);
    }
    // The ellipse inside the box, filled, then outlined (kClear: none).
    void Ellipse(int l, int t, int r, int b, uint8_t fill, uint8_t outline)
    {
        const double cx = (l + r) / 2.0;
        const double cy = (t + b) / 2.0;
        // The extra half pixel brings the outermost columns inside: a box from 3 to 28 has centre
        // 15.5 and radius 13, and column 3 is 12.5 away.
        const double rx = (r - l) / 2.0 + 0.5;
        const double ry = (b - t) / 2.0 + 0.5;
        auto inside = [&](int x, int y, double shrink) {
            const double u = (x - cx) / (rx - shrink);
            const double v = (y - cy) / (ry - shrink);
            return u * u + v * v <= 1.0;
        };
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x) {
                if (!inside(x, y, 0))
                    continue;
                // An edge pixel is inside the full ellipse but outside one whose radii are one
                // pixel smaller, which gives a thin closed ring.
                const bool bEdge = !inside(x, y, 1.0);
                if (bEdge && outline != kClear)
                    Set(x, y, outline);
                else
                    Set(x, y, fill);
            }
    }
    // A filled triangle (even-odd on pixel centres).
    void Triangle(std::pair<int, int> a, std::pair<int, int> b, std::pair<int, int> c, uint8_t colour)
    {
        auto side = [](std::pair<int, int> p, std::pair<int, int> q, double x, double y) {
            return (q.first - p.first) * (y - p.second) - (q.second - p.second) * (x - p.first);
        };
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const double s1 = side(a, b, x, y);
                const double s2 = side(b, c, x, y);
                const double s3 = side(c, a, x, y);
                // Each side value tells which side of a line the pixel is on. The pixel is left
                // out only when the signs are mixed, so the corners may come in either turning
                // order and pixels exactly on an edge are painted.
                const bool bNeg = s1 < 0 || s2 < 0 || s3 < 0;
                const bool bPos = s1 > 0 || s2 > 0 || s3 > 0;
                if (!(bNeg && bPos))
                    Set(x, y, colour);
            }
    }

    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

private:
    std::vector<uint8_t> m_pixels;
};

// A page of an outline: a white sheet with lines of text, the second row
// indented when bIndent.
void Sheet(Canvas& c, bool bIndent)
{
    c.Fill(4, 3, 21, 28, kWhite);
    c.Frame(4, 3, 21, 28, kBlack);
    for (int row = 0; row < 5; ++row) {
        const int y = 7 + row * 4;
        // Rows 1 and 2, at y = 11 and 15, both move in from 7 to 11, which leaves space for the
        // upright line AddSubtopic adds at x = 8.
        const int left = (bIndent && (row == 1 || row == 2)) ? 11 : 7;
        c.Line(left, y, 18, y, row == 0 ? kNavy : kGrey);
    }
}

void Plus(Canvas& c, int x, int y)
{
    // Both black bars come before the lime ones, which are a pixel smaller on every side;
    // outlining one bar at a time would leave black lines across the middle.
    c.Fill(x - 6, y - 2, x + 6, y + 2, kBlack);
    c.Fill(x - 2, y - 6, x + 2, y + 6, kBlack);
    c.Fill(x - 5, y - 1, x + 5, y + 1, kLime);
    c.Fill(x - 1, y - 5, x + 1, y + 5, kLime);
}

void Cross(Canvas& c, int x, int y, int r)
{
    // Three copies of each diagonal, one pixel apart sideways, give the strokes their thickness,
    // so the cross reaches r + 1 to the left and right but r up and down.
    for (int d = -1; d <= 1; ++d) {
        c.Line(x - r + d, y - r, x + r + d, y + r, kRed);
        c.Line(x + r + d, y - r, x - r + d, y + r, kRed);
    }
}

std::vector<uint8_t> AddTopic()
{
    Canvas c;
    Sheet(c, false);
    Plus(c, 23, 22);
    return c.Pixels();
}

std::vector<uint8_t> AddSubtopic()
{
    Canvas c;
    Sheet(c, true);
    c.Line(8, 11, 8, 15, kGrey);
    Plus(c, 23, 22);
    return c.Pixels();
}

std::vector<uint8_t> RemoveTopic()
{
    Canvas c;
    Sheet(c, false);
    Cross(c, 22, 21, 6);
    return c.Pixels();
}

// A stop-watch: a white dial with its button and two hands.
std::vector<uint8_t> StartTimer()
{
    Canvas c;
    c.Fill(14, 1, 17, 3, kBlack);
    c.Fill(15, 4, 16, 5, kBlack);
    c.Ellipse(3, 5, 28, 30, kWhite, kBlack);
    // This ellipse has the same centre and a radius one smaller, so it repaints just the white
    // inside of the first and leaves its black ring standing, with a navy ring within.
    c.Ellipse(4, 6, 27, 29, kWhite, kNavy);
    for (int i = 0; i < 4; ++i) {
        static const int kTicks[4][4] = {{15, 8, 16, 9}, {15, 26, 16, 27}, {6, 17, 7, 18}, {24, 17, 25, 18}};
        c.Fill(kTicks[i][0], kTicks[i][1], kTicks[i][2], kTicks[i][3], kBlack);
    }
    c.ThickLine(15, 17, 15, 10, kBlack);
    // Drawn last, so the red hand covers the black one where they meet.
    c.ThickLine(15, 17, 21, 21, kRed);
    return c.Pixels();
}

// A small map: a yellow theme with four branches and their topics.
std::vector<uint8_t> GenerateMap()
{
    Canvas c;
    // The branches go first: the boxes then cover their outer ends and the ellipse covers the
    // point where all four meet.
    c.ThickLine(15, 15, 5, 6, kGreen);
    c.ThickLine(15, 15, 25, 6, kBlue);
    c.ThickLine(15, 15, 5, 25, kMaroon);
    c.ThickLine(15, 15, 25, 25, kTeal);
    c.Fill(1, 4, 8, 7, kGreen);
    c.Fill(23, 4, 30, 7, kBlue);
    c.Fill(1, 24, 8, 27, kMaroon);
    c.Fill(23, 24, 30, 27, kTeal);
    c.Ellipse(8, 10, 23, 21, kYellow, kBlack);
    return c.Pixels();
}

// An arrow pointing right; the others are its turns.
Canvas RightArrow()
{
    Canvas c;
    c.Fill(4, 12, 17, 19, kBlue);
    c.Triangle({17, 5}, {17, 26}, {28, 15}, kBlue);
    c.Line(4, 12, 17, 12, kNavy);
    c.Line(4, 19, 17, 19, kNavy);
    c.Line(4, 12, 4, 19, kNavy);
    c.Line(17, 5, 28, 15, kNavy);
    c.Line(17, 26, 28, 16, kNavy);
    c.Line(17, 5, 17, 12, kNavy);
    c.Line(17, 19, 17, 26, kNavy);
    return c;
}

std::vector<uint8_t> Turned(const Canvas& arrow, int nTurn)
{
    const std::vector<uint8_t>& src = arrow.Pixels();
    std::vector<uint8_t> out(src.size(), kClear);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            int sx = x;
            int sy = y;
            // The loop runs over target pixels and looks up the source of each, so no target is
            // missed or written twice. The tip at source (28,15) lands at (15,28) for turn 3,
            // which swaps the axes; any value other than 1 to 3 copies the arrow unchanged.
            switch (nTurn) {
            case 1:  // left: mirrored
                sx = kSide - 1 - x;
                break;
            case 2:  // up: the right arrow turned a quarter anticlockwise
                sx = kSide - 1 - y;
                sy = x;
                break;
            case 3:  // down
                sx = y;
                sy = x;
                break;
            default:
                break;
            }
            out[static_cast<size_t>(y * kSide + x)] = src[static_cast<size_t>(sy * kSide + sx)];
        }
    return out;
}

// An open yellow folder.
std::vector<uint8_t> OpenOutline()
{
    Canvas c;
    c.Fill(3, 8, 12, 10, kYellow);
    c.Frame(3, 8, 12, 10, kBlack);
    c.Fill(3, 10, 24, 26, kOlive);
    c.Frame(3, 10, 24, 26, kBlack);
    // The front flap is a four-sided figure split along the diagonal from (8,15) to (24,26). Both
    // triangles include their edges, so no gap shows along the split.
    c.Triangle({8, 15}, {30, 15}, {24, 26}, kYellow);
    c.Triangle({8, 15}, {3, 26}, {24, 26}, kYellow);
    c.Line(8, 15, 30, 15, kBlack);
    c.Line(30, 15, 24, 26, kBlack);
    c.Line(8, 15, 3, 26, kBlack);
    c.Line(3, 26, 24, 26, kBlack);
    return c.Pixels();
}

// A disk: its shutter and label.
std::vector<uint8_t> SaveOutline()
{
    Canvas c;
    c.Fill(4, 4, 27, 27, kNavy);
    c.Frame(4, 4, 27, 27, kBlack);
    c.Fill(9, 5, 22, 12, kGrey);
    c.Fill(17, 6, 20, 11, kNavy);
    c.Fill(8, 16, 23, 27, kWhite);
    c.Frame(8, 16, 23, 27, kBlack);
    for (int y = 19; y <= 25; y += 3)
        c.Line(10, y, 21, y, kGrey);
    return c.Pixels();
}

// A red cross in a circle.
std::vector<uint8_t> Cancel()
{
    Canvas c;
    c.Ellipse(3, 3, 28, 28, kWhite, kRed);
    // A second red ring directly inside the first makes the circle's line two pixels thick.
    c.Ellipse(4, 4, 27, 27, kWhite, kRed);
    Cross(c, 15, 15, 7);
    return c.Pixels();
}

}  // namespace

std::vector<uint8_t> DrawBrainstormIcons()
{
    const Canvas arrow = RightArrow();
    // The position in this list is the icon's position in the strip. The copy loop runs over the
    // list while the width comes from kBrainstormIconCount, so the constant must cover all twelve
    // entries or pixels would land outside their row.
    const std::vector<std::vector<uint8_t>> icons = {
        AddTopic(),       AddSubtopic(),    RemoveTopic(),    StartTimer(),  GenerateMap(), Turned(arrow, 0),
        Turned(arrow, 1), Turned(arrow, 2), Turned(arrow, 3), OpenOutline(), SaveOutline(), Cancel(),
    };
    const size_t width = size_t(kSide) * kBrainstormIconCount;
    std::vector<uint8_t> pixels(width * kSide, kClear);
    for (size_t n = 0; n < icons.size(); ++n)
        for (size_t y = 0; y < kSide; ++y)
            for (size_t x = 0; x < kSide; ++x)
                pixels[y * width + n * kSide + x] = icons[n][y * kSide + x];
    return pixels;
}

}  // namespace pictures
