// Both kinds of picture are drawn from the same figures: a disc at the
// centre and arrowheads, each a triangle along a direction, its tip
// outward; a pixel belongs to a figure when its centre lies inside it.
#include "tools/pictures/PanPictures.h"

#include <cmath>
#include <functional>
#include <utility>

namespace pictures {

namespace {

// Colour indexes of the standard table.
constexpr uint8_t kIndexBlack = 0;
constexpr uint8_t kIndexGrey = 8;
constexpr uint8_t kIndexSilver = 7;

struct Direction {
    double dx;
    double dy;
};

constexpr Direction kRight{1, 0};
constexpr Direction kLeft{-1, 0};
constexpr Direction kUp{0, -1};
constexpr Direction kDown{0, 1};

// Inside the arrowhead from the centre (cx, cy) along d: base nBase from
// the centre, nHalf wide each side, the tip at nTip.
bool InArrowhead(double x, double y, double cx, double cy, Direction d, double nBase, double nTip,
                 double nHalf)
{
    const double len = std::hypot(d.dx, d.dy);
    const double ux = d.dx / len;
    const double uy = d.dy / len;
    // Along the direction and across it.
    const double a = (x - cx) * ux + (y - cy) * uy;
    const double c = -(x - cx) * uy + (y - cy) * ux;
    if (a < nBase || a > nTip)
        return false;
    const double nWidth = nHalf * (nTip - a) / (nTip - nBase);
    return std::abs(c) <= nWidth;
}

using Figure = std::function<bool(double x, double y)>;

// The figure of the arrowheads and the centre disc at (cx, cy).
Figure Arrows(std::vector<Direction> directions, double cx, double cy, double nDisc, double nBase,
              double nTip, double nHalf)
{
    return [=](double x, double y) {
        if (std::hypot(x - cx, y - cy) <= nDisc)
            return true;
        for (const Direction& d : directions) {
            if (InArrowhead(x, y, cx, cy, d, nBase, nTip, nHalf))
                return true;
        }
        return false;
    };
}

CursorPicture PanCursor(int nId, std::vector<Direction> directions)
{
    CursorPicture picture;
    picture.nId = nId;
    picture.xHot = kCursorSide / 2;
    picture.yHot = kCursorSide / 2;
    const Figure figure = Arrows(std::move(directions), 16.5, 16.5, 2.6, 5.0, 14.0, 5.0);
    for (int y = 0; y < kCursorSide; ++y) {
        std::string row(kCursorSide, ' ');
        for (int x = 0; x < kCursorSide; ++x) {
            if (figure(x + 0.5, y + 0.5))
                row[size_t(x)] = '.';
        }
        picture.rows[size_t(y)] = row;
    }
    // A black outline round the white bodies.
    std::array<std::string, kCursorSide> outlined = picture.rows;
    for (int y = 0; y < kCursorSide; ++y) {
        for (int x = 0; x < kCursorSide; ++x) {
            if (picture.rows[size_t(y)][size_t(x)] != ' ')
                continue;
            for (int j = -1; j <= 1; ++j) {
                for (int i = -1; i <= 1; ++i) {
                    const int xx = x + i;
                    const int yy = y + j;
                    if (xx >= 0 && yy >= 0 && xx < kCursorSide && yy < kCursorSide
                        && picture.rows[size_t(yy)][size_t(xx)] == '.')
                        outlined[size_t(y)][size_t(x)] = '#';
                }
            }
        }
    }
    picture.rows = outlined;
    return picture;
}

}  // namespace

std::vector<uint8_t> DrawPanSymbols()
{
    std::vector<uint8_t> pixels(size_t(kPanSymbolsWidth) * kPanSymbolSide, kIndexSilver);
    const std::vector<Direction> symbols[3] = {
        {kRight, kLeft, kUp, kDown},
        {kRight, kLeft},
        {kUp, kDown},
    };
    constexpr double kCentre = kPanSymbolSide / 2.0;
    for (int n = 0; n < 3; ++n) {
        const Figure figure = Arrows(symbols[n], kCentre, kCentre, 1.6, 4.0, 10.5, 3.5);
        for (int y = 0; y < kPanSymbolSide; ++y) {
            for (int x = 0; x < kPanSymbolSide; ++x) {
                const double px = x + 0.5;
                const double py = y + 0.5;
                const double r = std::hypot(px - kCentre, py - kCentre);
                uint8_t c = kIndexSilver;
                if (r > 11.6 && r <= 13.0)
                    c = kIndexGrey;  // the rim, just inside the window's round edge
                if (figure(px, py))
                    c = kIndexBlack;
                pixels[size_t(y) * kPanSymbolsWidth + size_t(n * kPanSymbolSide + x)] = c;
            }
        }
    }
    return pixels;
}

std::vector<CursorPicture> DrawPanCursors()
{
    return {
        PanCursor(388, {kRight}),
        PanCursor(389, {kLeft}),
        PanCursor(390, {kUp}),
        PanCursor(391, {kDown}),
        PanCursor(392, {{-1, -1}}),
        PanCursor(393, {{-1, 1}}),
        PanCursor(394, {{1, 1}}),
        PanCursor(395, {{1, -1}}),
        PanCursor(396, {kRight, kLeft}),
        PanCursor(397, {kUp, kDown}),
        PanCursor(398, {kRight, kLeft, kUp, kDown}),
    };
}

}  // namespace pictures
