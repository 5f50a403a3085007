// The button pictures' canvas: character maps and pixel-exact figures.
#include "tools/pictures/ToolbarIcons.h"

#include <cstddef>
#include <cstdlib>
#include <utility>

namespace pictures {

// Paints a small button picture as one colour index per pixel, stored row by row in a single
// vector that starts out wholly kIconClear. Character maps, lines, boxes and ellipses all write
// through Set, which clips, so a figure may reach past the edges; the two mirrors swap stored
// pixels directly. Later painting replaces earlier, so the order of calls decides what shows. A
// map character without a colour makes the lookup return false with its output untouched, and the
// pixel keeps its value.
bool ColorOfMapChar(char c, uint8_t* color)
{
    switch (c) {
    case '#':
        *color = kIconBlack;
        return true;
    case 'd':
        *color = kIconGrey;
        return true;
    case 'w':
        *color = kIconWhite;
        return true;
    case 'r':
        *color = kIconMaroon;
        return true;
    case 'R':
        *color = kIconRed;
        return true;
    case 'g':
        *color = kIconGreen;
        return true;
    case 'G':
        *color = kIconLime;
        return true;
    case 'o':
        *color = kIconOlive;
        return true;
    case 'y':
        *color = kIconYellow;
        return true;
    case 'n':
        *color = kIconNavy;
        return true;
    case 'B':
        *color = kIconBlue;
        return true;
    case 't':
        *color = kIconTeal;
        return true;
    case 'C':
        *color = kIconAqua;
        return true;
    case 'p':
        *color = kIconPurple;
        return true;
    case 'M':
        *color = kIconFuchsia;
        return true;
    default:
        return false;
    }
}

IconCanvas::IconCanvas()
    : m_pixels(size_t(kButtonImageWidth) * kButtonImageHeight, kIconClear)
{
}

// No map character stands for kIconClear, so a map can be laid over earlier figures but cannot
// erase them.
void IconCanvas::Map(const IconRows& rows)
{
    for (int y = 0; y < kButtonImageHeight; ++y) {
        const char* row = rows[size_t(y)];
        // The null test must come before row[x] is read. The terminator ends a short row, and
        // characters past the sixteenth are ignored.
        for (int x = 0; row && row[x] && x < kButtonImageWidth; ++x) {
            uint8_t color = 0;
            if (ColorOfMapChar(row[x], &color))
                Set(x, y, color);
        }
    }
}

void IconCanvas::Set(int x, int y, uint8_t color)
{
    // Tested while still signed: a negative coordinate cast to size_t would become a huge index.
    if (x >= 0 && x < kButtonImageWidth && y >= 0 && y < kButtonImageHeight)
        m_pixels[size_t(y) * kButtonImageWidth + size_t(x)] = color;
}

void IconCanvas::Line(int x0, int y0, int x1, int y1, uint8_t color)
{
    // Bresenham: the same pixels whichever end comes first.
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // The error term decides which axis steps; both may step in one pass, giving a diagonal move.
    // From (0, 0) to (2, 1) it starts at 2 - 1 = 1 and the pixels are (0, 0), (1, 1), (2, 1).
    int error = dx + dy;
    for (;;) {
        Set(x0, y0, color);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void IconCanvas::Fill(int left, int top, int right, int bottom, uint8_t color)
{
    // Swapped bounds paint nothing here, whereas Frame still draws its four sides.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            Set(x, y, color);
}

void IconCanvas::Frame(int left, int top, int right, int bottom, uint8_t color)
{
    Line(left, top, right, top, color);
    Line(left, bottom, right, bottom, color);
    Line(left, top, left, bottom, color);
    Line(right, top, right, bottom, color);
}

void IconCanvas::Ellipse(int left, int top, int right, int bottom, uint8_t fill, uint8_t outline)
{
    // A pixel is inside when its centre is; the outline is every inside
    // pixel with an outside 4-neighbour.
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double rx = (right - left + 1) / 2.0;
    const double ry = (bottom - top + 1) / 2.0;
    // In a box from (0, 0) to (3, 3) the centre is 1.5 and the radius 2: pixel (0, 0) gives 1.125
    // and is outside, (1, 0) gives 0.625 and is inside.
    auto inside = [&](int x, int y) {
        const double nx = (x - cx) / rx;
        const double ny = (y - cy) / ry;
        return nx * nx + ny * ny <= 1.0;
    };
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!inside(x, y))
                continue;
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1)
                || !inside(x, y + 1);
            // Without an outline, edge pixels fall through to the fill, so the shape keeps its
            // full size.
            if (edge && outline != kIconClear)
                Set(x, y, outline);
            else if (fill != kIconClear)
                Set(x, y, fill);
        }
    }
}

void IconCanvas::MirrorLeftRight()
{
    for (int y = 0; y < kButtonImageHeight; ++y)
        for (int x = 0; x < kButtonImageWidth / 2; ++x)
            std::swap(m_pixels[size_t(y) * kButtonImageWidth + size_t(x)],
                      m_pixels[size_t(y) * kButtonImageWidth + size_t(kButtonImageWidth - 1 - x)]);
}

void IconCanvas::MirrorTopBottom()
{
    // With 15 rows, rows 0 to 6 change places with 14 to 8 and the middle row 7 stays.
    for (int y = 0; y < kButtonImageHeight / 2; ++y)
        for (int x = 0; x < kButtonImageWidth; ++x)
            std::swap(m_pixels[size_t(y) * kButtonImageWidth + size_t(x)],
                      m_pixels[size_t(kButtonImageHeight - 1 - y) * kButtonImageWidth + size_t(x)]);
}

std::vector<uint8_t> FromMap(const IconRows& rows)
{
    IconCanvas canvas;
    canvas.Map(rows);
    // Returned by value, so the pixels are copied out before the local canvas is destroyed.
    return canvas.Pixels();
}

}  // namespace pictures
