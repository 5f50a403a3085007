// The pictures of the Orbita Tools toolbar and of the arrange styles its
// Arrange button offers.
#include "tools/pictures/ToolbarIcons.h"

namespace pictures {

namespace {

using Rows = IconRows;

// Supplies the pictures of one toolbar and of the five arrangements its last button offers. Fixed
// figures are colour maps turned into pixels by FromMap, while the small mind maps are painted
// from lines, blocks and an oval. DrawArrange paints just two layouts, radial and growing to the
// right, and ArrangeIcons gets the other three by mirroring the second or swapping its axes. In
// these small maps the lines come first, then the branch ends, and the centre oval last, so that
// the line ends are hidden beneath the shapes.
constexpr Rows kAddBranch = {{
    "................",
    "..........GG....",
    "..........GG....",
    "........GGGGGG..",
    "........GGGGGG..",
    "..........GG....",
    "......B...GG....",
    ".....B..........",
    "....B...........",
    "..BBBBB.........",
    ".BwwwwwB........",
    ".BwwwwwB........",
    "..BBBBB.........",
    "................",
    "................",
}};

constexpr Rows kBranchWizard = {{
    "................",
    "...........y....",
    "........y..y..y.",
    ".........y.y.y..",
    "..........yyy...",
    "........yyyyyyy.",
    "..........yyy...",
    ".........##.y.y.",
    "........##.y...y",
    ".......##.......",
    "......##........",
    ".....##.........",
    "....##..........",
    "...##...........",
    "..##............",
}};

constexpr Rows kTextNote = {{
    "................",
    ".#########......",
    ".#yyyyyyy##.....",
    ".#y####yy#y#....",
    ".#yyyyyyy####...",
    ".#y######yyy#...",
    ".#yyyyyyyyyy#...",
    ".#y#######yy#...",
    ".#yyyyyyyyyy#.#.",
    ".#y#####yyy#.#w#",
    ".#yyyyyyyy#.#w#.",
    ".#yyyyyyy#.#w#..",
    ".#yyyyyyy##w#...",
    ".##########d....",
    "................",
}};

constexpr Rows kBrainstorm = {{
    "................",
    ".....#####......",
    "....#yyyyy#.....",
    "...#yyywyyy#....",
    "..#yyywyyyyy#...",
    "..#yyywyyyyy#...",
    "..#yyyyyyyyy#...",
    "..#yyyyyyyyy#...",
    "...#yyyyyyy#....",
    "....#yyyyy#.....",
    ".....#ddd#......",
    ".....#www#......",
    ".....#ddd#......",
    "......###.......",
    "................",
}};

constexpr Rows kFormatMap = {{
    "................",
    ".....######.....",
    "...##wwwwww##...",
    "..#wRRwwwwBBw#..",
    ".#wwRRwwwwBBww#.",
    ".#wwwwwwwwwwww#.",
    "#wGGwwwwwwwwwww#",
    "#wGGwww##wwwwww#",
    "#wwwwww##wwwyyw#",
    ".#wwwwwwwwwwyyw#",
    ".#wwwwwwwwwwww#.",
    "..##wwwwwwww##..",
    "....#wwwwww#....",
    ".....######.....",
    "................",
}};

constexpr Rows kBranchLevels = {{
    "................",
    ".BBBB...........",
    ".BBBB...........",
    "..#.............",
    "..#...GGGG......",
    "..####GGGG......",
    "..#.....#.......",
    "..#.....#..yyy..",
    "..#.....####yy..",
    "..#.......#.....",
    "..#...GGGG#.yyy.",
    "..####GGGG##yyy.",
    "................",
    "................",
    "................",
}};

// The bars shorten from top to bottom, 8, 6, 5 and 3 pixels, beside an arrow that points down.
constexpr Rows kSortBranches = {{
    "................",
    "..#.............",
    "..#...########..",
    "..#.............",
    "..#...######....",
    "..#.............",
    "..#...#####.....",
    "..#.............",
    "..#...###.......",
    "#####...........",
    ".###............",
    "..#.............",
    "................",
    "................",
    "................",
}};

// The central theme of the small maps: a blue oval three rows high.
void DrawTheme(IconCanvas& canvas, int cx, int cy)
{
    // The ellipse's bounds reach three columns and two rows to each side of the centre; around (4,
    // 7) that is columns 1 to 7 and rows 5 to 9.
    canvas.Ellipse(cx - 3, cy - 2, cx + 3, cy + 2, kIconAqua, kIconBlue);
}

// A branch's end: a green block of 3 by 2 pixels around (x, y).
void DrawTopic(IconCanvas& canvas, int x, int y)
{
    // The block is centred across but not down: it takes row y and the one below. For (2, 2) it
    // covers columns 1 to 3 and rows 2 and 3, so x must lie between 1 and 14 and y must not exceed
    // 13 for it to fit.
    canvas.Fill(x - 1, y, x + 1, y + 1, kIconGreen);
}

}  // namespace

// Style 0 is the radial map and any other value gives the map growing to the right. Callers have
// to turn or mirror the result themselves for the remaining directions.
void DrawArrange(IconCanvas& canvas, int style)
{
    struct Point {
        int x;
        int y;
    };
    // Where the central theme sits and where its branches end: all around
    // it, or to its right (the other sides are that one turned).
    switch (style) {
    case 0: {  // radial
        // The two middle ends lie further out, at columns 1 and 14, because the oval is widest on
        // that row and would leave them little visible line.
        const Point ends[] = {{2, 2}, {13, 2}, {1, 7}, {14, 7}, {2, 12}, {13, 12}};
        for (const Point& p : ends) {
            canvas.Line(7, 7, p.x, p.y, kIconBlack);
            DrawTopic(canvas, p.x, p.y);
        }
        // The oval is painted last since the six lines all start at its centre.
        DrawTheme(canvas, 7, 7);
        break;
    }
    default: {
        const Point ends[] = {{13, 2}, {13, 7}, {13, 12}};
        for (const Point& p : ends) {
            // The lines start at (4, 7), the same centre that the oval gets below; moving one
            // means moving the other.
            canvas.Line(4, 7, p.x, p.y, kIconBlack);
            DrawTopic(canvas, p.x, p.y);
        }
        DrawTheme(canvas, 4, 7);
        break;
    }
    }
}

IconList ArrangeIcons()
{
    IconList icons;
    IconCanvas radial;
    DrawArrange(radial, 0);
    icons.push_back(radial.Pixels());

    IconCanvas right;
    DrawArrange(right, 1);
    icons.push_back(right.Pixels());

    IconCanvas left;
    DrawArrange(left, 1);
    // Mirroring after the drawing is complete puts the oval on the right with the branches going
    // left.
    left.MirrorLeftRight();
    icons.push_back(left.Pixels());

    // Top and bottom: the right-growing map turned a quarter, the theme at
    // the bottom growing up, or at the top growing down.
    IconCanvas top;
    IconCanvas bottom;
    // Both pictures are filled in one pass from the finished right-growing map. Only the first
    // fifteen columns are read, as a source column becomes a row; nothing is lost, since the
    // branch ends stop at column 14.
    for (int y = 0; y < kButtonImageHeight; ++y) {
        for (int x = 0; x < kButtonImageHeight; ++x) {
            const uint8_t color = right.Pixels()[size_t(y) * kButtonImageWidth + size_t(x)];
            // Source column x becomes row x, so the oval moves from column 4 to row 4 and the
            // branch ends from column 13 to row 13: the map grows down.
            bottom.Set(y, x, color);
            // Counting the rows from the bottom reverses this: the oval lands on row 10 and the
            // ends on row 1, so the map grows up.
            top.Set(y, kButtonImageHeight - 1 - x, color);
        }
    }
    icons.push_back(top.Pixels());
    icons.push_back(bottom.Pixels());
    return icons;
}

IconList OrbitaToolsIcons()
{
    // Change Map Style: a small map in the colours of a style.
    IconCanvas style;
    // Each end goes with the colour at the same index, so the two arrays and the loop limit must
    // keep the same length.
    const int ends[][2] = {{2, 2}, {13, 2}, {2, 12}, {13, 12}};
    const uint8_t colors[] = {kIconRed, kIconLime, kIconYellow, kIconFuchsia};
    for (int i = 0; i < 4; ++i) {
        style.Line(7, 7, ends[i][0], ends[i][1], kIconBlack);
        // The block is 4 by 3 pixels and covers the end of its line; the one for (2, 2) fills
        // columns 0 to 3 and rows 1 to 3.
        style.Fill(ends[i][0] - 2, ends[i][1] - 1, ends[i][0] + 1, ends[i][1] + 1, colors[i]);
    }
    style.Ellipse(3, 5, 11, 9, kIconWhite, kIconBlack);

    IconCanvas arrange;
    // The button itself shows the radial map, the same picture as the first entry of ArrangeIcons.
    DrawArrange(arrange, 0);

    return {FromMap(kAddBranch),    FromMap(kBranchWizard), FromMap(kTextNote),
            FromMap(kBrainstorm),   FromMap(kFormatMap),    style.Pixels(),
            FromMap(kBranchLevels), FromMap(kSortBranches), arrange.Pixels()};
}

}  // namespace pictures
