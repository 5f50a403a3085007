// The pictures of the Drawing Tools and Additional Tools toolbars.
#include "tools/pictures/ToolbarIcons.h"

namespace pictures {

namespace {

using Rows = IconRows;

// Supplies the picture lists of two toolbars, one pixel buffer per button in button order. A
// picture comes either from a map, fifteen strings of sixteen characters whose letters stand for
// colours, or from shapes painted on an IconCanvas whose Pixels() are then taken; a later shape
// covers an earlier one. A few begin as a map and are then mirrored, or copied pixel by pixel with
// the axes swapped. The lists carry no names, only positions, and the in-place toolbars pick from
// both by index. Inserting or reordering an entry therefore changes what those toolbars show
// unless their indices move too.
constexpr Rows kSelect = {{
    "................",
    "....#...........",
    "....##..........",
    "....#w#.........",
    "....#ww#........",
    "....#www#.......",
    "....#wwww#......",
    "....#wwwww#.....",
    "....#wwwwww#....",
    "....#www####....",
    "....#w#ww#......",
    "....##.#ww#.....",
    "....#..#ww#.....",
    "........##......",
    "................",
}};

constexpr Rows kRotate = {{
    "................",
    ".....BBBBB......",
    "...BB.....B.....",
    "..B........B....",
    "..B.......BBBBB.",
    ".B.........BBB..",
    ".B..........B...",
    ".B....##........",
    ".B....##........",
    ".B..............",
    "..B.........B...",
    "..B........B....",
    "...BB.....B.....",
    ".....BBBBB......",
    "................",
}};

constexpr Rows kHand = {{
    "................",
    ".......##.......",
    "....##.#w##.....",
    "...#ww##w#w#....",
    "...#ww##w#w#.#..",
    "....#ww#w#w##w#.",
    "....#ww#w#w#ww#.",
    ".##.#wwwwwww#w#.",
    "#ww##wwwwwwwww#.",
    "#www#wwwwwwwww#.",
    ".#wwwwwwwwwwww#.",
    "..#wwwwwwwwww#..",
    "...#wwwwwwwww#..",
    "....#wwwwwww#...",
    ".....#wwwwww#...",
}};

constexpr Rows kSector = {{
    "................",
    "..######........",
    "..#CCCCC##......",
    "..#CCCCCCC#.....",
    "..#CCCCCCCC#....",
    "..#CCCCCCCCC#...",
    "..#CCCCCCCCC#...",
    "..#CCCCCCCCCC#..",
    "..#CCCCCCCCCC#..",
    "..#CCCCCCCCCC#..",
    "..#CCCCCCCCCC#..",
    "..#CCCCCCCCCC#..",
    "..############..",
    "................",
    "................",
}};

constexpr Rows kArc = {{
    "................",
    "..######........",
    "........##......",
    "..........#.....",
    "...........#....",
    "............#...",
    "............#...",
    ".............#..",
    ".............#..",
    ".............#..",
    ".............#..",
    ".............#..",
    "................",
    "................",
    "................",
}};

constexpr Rows kSpline = {{
    "................",
    "................",
    "..###...........",
    ".#...#..........",
    "#.....#.........",
    "......#.........",
    ".......#........",
    ".......#........",
    "........#.......",
    "........#.....#.",
    ".........#...#..",
    "..........###...",
    "................",
    "................",
    "................",
}};

constexpr Rows kConnector = {{
    "................",
    ".#####..........",
    ".#www#..........",
    ".#www#..........",
    ".#####..........",
    "...B............",
    "...B............",
    "...BBBBBBBBB....",
    "...........B....",
    "...........B....",
    ".........#####..",
    ".........#www#..",
    ".........#www#..",
    ".........#####..",
    "................",
}};

constexpr Rows kDirectConnector = {{
    "................",
    ".#####..........",
    ".#www#..........",
    ".#www#..........",
    ".#####..........",
    "......B.........",
    ".......B........",
    "........B.......",
    ".........B......",
    "..........B.....",
    ".........#####..",
    ".........#www#..",
    ".........#www#..",
    ".........#####..",
    "................",
}};

constexpr Rows kEditText = {{
    "................",
    ".....#.....###..",
    ".....#......#...",
    "....#.#.....#...",
    "....#.#.....#...",
    "...#...#....#...",
    "...#...#....#...",
    "..#######...#...",
    "..#.....#...#...",
    ".#.......#..#...",
    ".#.......#..#...",
    "##.......##.#...",
    "...........###..",
    "................",
    "................",
}};

constexpr Rows kConnectFigures = {{
    "................",
    ".#####..........",
    ".#yyy#..........",
    ".#yyy#..........",
    ".#####..........",
    "...B............",
    "...B............",
    "...BBBBBBBB.....",
    "..........B.....",
    ".........BBB....",
    ".........#####..",
    ".........#yyy#..",
    ".........#yyy#..",
    ".........#####..",
    "................",
}};

constexpr Rows kDirectConnect = {{
    "................",
    ".#####..........",
    ".#yyy#..........",
    ".#yyy#..........",
    ".#####..........",
    "......B.........",
    ".......B........",
    "........B.......",
    ".........B.B....",
    "..........BB....",
    ".........BBB##..",
    ".........#yyy#..",
    ".........#yyy#..",
    ".........#####..",
    "................",
}};

// This map also feeds the vertical flip, which AdditionalToolsIcons makes by swapping rows and
// columns. The axis stands in column 7, the middle of the first fifteen columns, so it lands in
// the middle row there. Column 15 is not copied and has to stay empty.
constexpr Rows kFlipHorizontal = {{
    "................",
    ".......#........",
    "................",
    "..B....#....B...",
    "..BB.......BB...",
    "..BBB..#..BBB...",
    "..BBBB...BBBB...",
    "..BBBBB#BBBBB...",
    "..BBBB...BBBB...",
    "..BBB..#..BBB...",
    "..BB.......BB...",
    "..B....#....B...",
    "................",
    ".......#........",
    "................",
}};

// The left turn is this map mirrored, so a change here shows on both buttons.
constexpr Rows kRotateRight = {{
    "................",
    "....BBBBB.......",
    "..BB.....B......",
    ".B........B.....",
    ".B.......BBBBB..",
    "B.........BBB...",
    "B..........B....",
    "B...............",
    "B....#######....",
    "B....#yyyyy#....",
    ".B...#yyyyy#....",
    "..B..#yyyyy#....",
    ".....#yyyyy#....",
    ".....#######....",
    "................",
}};

constexpr Rows kSnap = {{
    "................",
    "..www.....www...",
    "..www.....www...",
    "..RRR.....RRR...",
    "..RRR.....RRR...",
    "..RRR.....RRR...",
    "..RRR.....RRR...",
    "..RRR.....RRR...",
    "..RRRR...RRRR...",
    "...RRRRRRRRR....",
    "....RRRRRRR.....",
    "......RRR.......",
    "................",
    "................",
    "................",
}};

// Two links of a chain, the left one passing over the right one at the
// top and under it at the bottom.
void DrawChain(IconCanvas& canvas)
{
    // A link is two nested ellipses one pixel apart, which gives the ring a thicker wall than a
    // single outline. With left at 6 it spans columns 6 to 15, the last column of the picture.
    auto link = [&](int left, uint8_t color) {
        canvas.Ellipse(left, 3, left + 9, 11, kIconClear, color);
        canvas.Ellipse(left + 1, 4, left + 8, 10, kIconClear, color);
    };
    // The right link goes first so that the navy one covers it wherever they cross; only the lower
    // crossing is changed back afterwards.
    link(6, kIconBlue);
    link(0, kIconNavy);
    // The right link crosses over the left one's lower arc.
    IconCanvas right;
    // The right link is drawn again on its own canvas, because on the shared one its crossing
    // pixels are already navy and can't be told from the left link.
    right.Ellipse(6, 3, 15, 11, kIconClear, kIconBlue);
    right.Ellipse(7, 4, 14, 10, kIconClear, kIconBlue);
    // The links share columns 6 to 9. Starting at row 8 leaves the upper crossing navy over blue,
    // while the blue pixels copied from here down put the right link on top. Copying only blue
    // pixels keeps the navy arc visible between them.
    for (int y = 8; y < kButtonImageHeight; ++y)
        for (int x = 6; x < 10; ++x)
            if (right.Pixels()[size_t(y) * kButtonImageWidth + size_t(x)] == kIconBlue)
                canvas.Set(x, y, kIconBlue);
}

void DrawGlobe(IconCanvas& canvas)
{
    // The sea is filled with plain kIconBlue and the rim is navy; the copy below tells sea from
    // rim by exactly these colours.
    canvas.Ellipse(0, 0, 11, 11, kIconBlue, kIconNavy);
    const Rows land = {{
        "................",
        "....GGG.........",
        "..GGGGG..G......",
        "..GGGG..GGG.....",
        "...GG...GGGG....",
        "....G....GGG....",
        "..........GG....",
        "....GG.....G....",
        "....GGG.........",
        ".....GG.........",
        "................",
        "................",
        "................",
        "................",
        "................",
    }};
    // The land is mapped onto a separate canvas first, so that each of its pixels can be checked
    // against the globe before it is taken over.
    IconCanvas lands;
    lands.Map(land);
    // Land is set only where the globe is still sea, so the navy rim stays whole. The loops also
    // stop at column 10: the land map has pixels in column 11, for example in its row 7, and these
    // are dropped.
    for (int y = 1; y < 11; ++y)
        for (int x = 1; x < 11; ++x)
            if (lands.Pixels()[size_t(y) * kButtonImageWidth + size_t(x)] == kIconLime
                && canvas.Pixels()[size_t(y) * kButtonImageWidth + size_t(x)] == kIconBlue)
                canvas.Set(x, y, kIconLime);
}

}  // namespace

IconList DrawingToolsIcons()
{
    IconCanvas line;
    line.Line(2, 13, 13, 2, kIconBlack);

    IconCanvas rectangle;
    // The fill and the frame have the same corners, so the frame must come second or the white
    // would paint over it.
    rectangle.Fill(2, 3, 13, 11, kIconWhite);
    rectangle.Frame(2, 3, 13, 11, kIconBlack);

    IconCanvas ellipse;
    ellipse.Ellipse(1, 2, 14, 12, kIconWhite, kIconBlack);

    IconCanvas point;
    point.Fill(2, 3, 10, 11, kIconWhite);
    point.Frame(2, 3, 10, 11, kIconBlack);
    // The blue cross spans columns 8 to 12 and rows 5 to 9, so its centre (10, 7) is the middle of
    // the box's right edge. It is drawn after the frame to lie on top of it.
    point.Line(8, 5, 12, 9, kIconBlue);
    point.Line(8, 9, 12, 5, kIconBlue);

    return {FromMap(kSelect),    FromMap(kRotate),          FromMap(kHand),
            line.Pixels(),       FromMap(kSector),          FromMap(kArc),
            FromMap(kSpline),    rectangle.Pixels(),        ellipse.Pixels(),
            FromMap(kConnector), FromMap(kDirectConnector), point.Pixels(),
            FromMap(kEditText)};
}

IconList AdditionalToolsIcons()
{
    // This canvas holds the unturned source; the finished picture is built in the second one.
    IconCanvas flipVertical;
    flipVertical.Map(kFlipHorizontal);
    // The same figure turned a quarter: the axis runs across.
    IconCanvas vertical;
    // Source pixel (x, y) goes to column y + 1 and row x, so the axis pixel at (7, 1) lands at (2,
    // 7). The column loop stops at the height because x becomes a row and there is one row fewer
    // than columns. The + 1 shifts the figure right by one and leaves column 0 empty.
    for (int y = 0; y < kButtonImageHeight; ++y)
        for (int x = 0; x < kButtonImageHeight; ++x)
            vertical.Set(y + 1, x, flipVertical.Pixels()[size_t(y) * kButtonImageWidth + size_t(x)]);

    IconCanvas rotateLeft;
    rotateLeft.Map(kRotateRight);
    rotateLeft.MirrorLeftRight();

    IconCanvas link;
    DrawChain(link);

    IconCanvas search;
    // The globe comes first, since the white lens and its handle have to cover its lower right
    // part.
    DrawGlobe(search);
    search.Ellipse(7, 6, 13, 12, kIconWhite, kIconBlack);
    // Two parallel lines, one column apart, make the handle thicker.
    search.Line(12, 12, 14, 14, kIconBlack);
    search.Line(13, 12, 15, 14, kIconBlack);

    // InPlaceDrawingIcons takes positions 0 and 2 to 8 from this list, so the order matters beyond
    // this toolbar.
    return {FromMap(kConnectFigures), FromMap(kDirectConnect), FromMap(kFlipHorizontal),
            vertical.Pixels(),        FromMap(kRotateRight),   rotateLeft.Pixels(),
            FromMap(kSnap),           link.Pixels(),           search.Pixels()};
}

}  // namespace pictures
