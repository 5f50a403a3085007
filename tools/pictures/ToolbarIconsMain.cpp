// The pictures of the Main, Zoom and Line and Fill toolbars.
#include "tools/pictures/ToolbarIcons.h"

namespace pictures {

namespace {

using Rows = IconRows;

// Supplies the picture lists of three toolbars, one pixel buffer per button, where the position in
// the list is the only link between picture and button. Most pictures are colour maps, fifteen
// strings of sixteen characters converted by FromMap. The rest are painted on an IconCanvas from
// fills, frames, lines and ellipses, or start from a map that is then mirrored or painted over.
// The in-place toolbars take all three lists whole and add their own pictures, so a change here
// shows there as well. DrawMagnifier stands outside the unnamed namespace, so other sources can
// use it too.
constexpr Rows kNew = {{
    "................",
    "...#######......",
    "...#wwwww##.....",
    "...#wwwww#w#....",
    "...#wwwww####...",
    "...#wwwwwwww#...",
    "...#wwwwwwww#...",
    "...#wwwwwwww#...",
    "...#wwwwwwww#...",
    "...#wwwwwwww#...",
    "...#wwwwwwww#...",
    "...#wwwwwwww#...",
    "...#wwwwwwww#...",
    "...##########...",
    "................",
}};

constexpr Rows kOpen = {{
    "................",
    "..........###...",
    ".........#...#.#",
    "..............##",
    ".####........###",
    "#yyyy#######....",
    "#yyyyyyyyyy#....",
    "#yyyyyyyyyy#....",
    "#yyy############",
    "#yy#oooooooooo#.",
    "#yy#ooooooooo#..",
    "#y#ooooooooo#...",
    "#y#oooooooo#....",
    "##oooooooo#.....",
    "###########.....",
}};

constexpr Rows kSave = {{
    "................",
    ".##############.",
    ".#n#wwwwwwww#n#.",
    ".#n#wwwwwwww#n#.",
    ".#n#wwwwwwww#n#.",
    ".#n#wwwwwwww#n#.",
    ".#nn########nn#.",
    ".#nnnnnnnnnnnn#.",
    ".#nnn######nnn#.",
    ".#nnn#d#ww#nnn#.",
    ".#nnn#d#ww#nnn#.",
    ".#nnn#d#ww#nnn#.",
    "..#############.",
    "................",
    "................",
}};

constexpr Rows kPrint = {{
    "................",
    "....########....",
    "....#wwwwww#....",
    "....#w####w#....",
    "....#wwwwww#....",
    "..############..",
    ".#wwwwwwwwwwww#.",
    ".#dddddddddddd#.",
    ".#ddddddddddGd#.",
    ".#dddddddddddd#.",
    ".##############.",
    "..#wwwwwwwwww#..",
    "..#w######ww#...",
    "..###########...",
    "................",
}};

constexpr Rows kPrintPreview = {{
    "................",
    ".########.......",
    ".#wwwwww##......",
    ".#w###www##.....",
    ".#wwwwwwww#.....",
    ".#w###dddd#.....",
    ".#www#CCCC#.....",
    ".#ww#CwCCCC#....",
    ".#ww#CCCCCC#....",
    ".#ww#CCCCCC#....",
    ".#www#CCCC#d....",
    ".#wwww####ddd...",
    ".##########ddd..",
    "............ddd.",
    ".............dd.",
}};

constexpr Rows kCut = {{
    "................",
    "....#.....#.....",
    "....#.....#.....",
    "....##...##.....",
    ".....#...#......",
    ".....##.##......",
    "......#.#.......",
    ".......#........",
    "......#.#.......",
    "...nnn#.#nnn....",
    "..n..nn.nn..n...",
    "..n...n.n...n...",
    "..n...n.n...n...",
    "...nnn...nnn....",
    "................",
}};

constexpr Rows kCopy = {{
    "................",
    ".######.........",
    ".#wwww##........",
    ".#w##w#w#.......",
    ".#wwww####......",
    ".#w###nnnnnn....",
    ".#wwwwnwwwwnn...",
    ".#w###nw##wnwn..",
    ".#wwwwnwwwwnnnn.",
    ".######w####wwn.",
    "......nwwwwwwwn.",
    "......nw#####wn.",
    "......nwwwwwwwn.",
    "......nnnnnnnnn.",
    "................",
}};

constexpr Rows kPaste = {{
    "................",
    ".....####.......",
    ".####dddd####...",
    "#oooo#dd#oooo#..",
    "#oooooooooooo#..",
    "#ooooo########..",
    "#ooooo#wwwww##..",
    "#ooooo#w###w#w#.",
    "#ooooo#wwwww####",
    "#ooooo#w#####ww#",
    "#ooooo#wwwwwwww#",
    "#ooooo#w######w#",
    ".######wwwwwwww#",
    "......##########",
    "................",
}};

// Redo is this map mirrored, so the arrow is drawn once and a change here alters both buttons.
constexpr Rows kUndo = {{
    "................",
    "................",
    "....B...........",
    "...BB...........",
    "..BBBBBBBBB.....",
    ".BBBBBBBBBBBB...",
    "..BBBBBBBBBBBB..",
    "...BB......BBB..",
    "....B.......BB..",
    "............BB..",
    "...........BBB..",
    "..........BBB...",
    ".........BBB....",
    "................",
    "................",
}};

constexpr Rows kOpenLibrary = {{
    "................",
    "..###...........",
    "..#R####........",
    "..#R#B#####.....",
    "..#R#B#G#o#.##..",
    "..#w#w#w#o##y#..",
    "..#R#B#G#o#yy#..",
    "..#R#B#G#o#yy#..",
    "..#w#w#w#w#yy#..",
    "..#R#B#G#o#yy#..",
    "..#R#B#G#o#yy#..",
    "..#R#B#G#o#yy#..",
    ".##############.",
    ".#dddddddddddd#.",
    ".##############.",
}};

// Only the dashed rectangle is mapped, in columns 0 to 10 and rows 1 to 7. ZoomToolbarIcons paints
// the glass over its lower right corner, so the dashes there, such as those at columns 6 and 8 of
// row 7, do not show in the finished picture.
constexpr Rows kZoomBox = {{
    "................",
    "#.#.#.#.#.#.....",
    "..........#.....",
    "#...............",
    "..........#.....",
    "#...............",
    "..........#.....",
    "#.#.#.#.#.#.....",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
}};

// The bottom three rows are a colour bar from column 1 to 14, with an empty row above it.
// kFillColor has its bar in the same place, so the two buttons line up side by side.
constexpr Rows kLineColor = {{
    "................",
    "...........##...",
    "..........#ww#..",
    ".........#ww#...",
    "........#ww#....",
    ".......#ww#.....",
    "......#ww#......",
    ".....#ww#.......",
    "....#ww#........",
    "....##.#........",
    "....###.........",
    "................",
    ".RRRRRRRRRRRRRR.",
    ".RRRRRRRRRRRRRR.",
    ".RRRRRRRRRRRRRR.",
}};

// Four rules that grow from one to four rows in thickness, with one empty row between them: 1 + 1
// + 2 + 1 + 3 + 1 + 4 takes up rows 1 to 13 and leaves an empty row at the top and the bottom.
constexpr Rows kLineWidth = {{
    "................",
    "..############..",
    "................",
    "..############..",
    "..############..",
    "................",
    "..############..",
    "..############..",
    "..############..",
    "................",
    "..############..",
    "..############..",
    "..############..",
    "..############..",
    "................",
}};

// The four lines, solid, dashed, dotted and dash-dotted, sit three rows apart, on rows 2, 5, 8 and
// 11.
constexpr Rows kLineStyle = {{
    "................",
    "................",
    ".##############.",
    "................",
    "................",
    ".####..####..##.",
    "................",
    "................",
    ".#.#.#.#.#.#.#..",
    "................",
    "................",
    ".####.#.####.#..",
    "................",
    "................",
    "................",
}};

// The lower arrow is the upper one mirrored: the upper shaft runs from column 1 to 13, the lower
// one from 2 to 14.
constexpr Rows kArrowStyle = {{
    "................",
    "...#............",
    "..##............",
    ".#############..",
    "..##............",
    "...#............",
    "................",
    "................",
    "................",
    "............#...",
    "............##..",
    "..#############.",
    "............##..",
    "............#...",
    "................",
}};

constexpr Rows kFillColor = {{
    "................",
    "......###.......",
    ".....#...#......",
    ".....#...#......",
    "...#########....",
    "...#wwwwwww#B...",
    "...#wwwwwww#BB..",
    "...#wwwwwww#BB..",
    "....#wwwww#.BB..",
    "....#wwwww#.....",
    ".....#####......",
    "................",
    ".yyyyyyyyyyyyyy.",
    ".yyyyyyyyyyyyyy.",
    ".yyyyyyyyyyyyyy.",
}};

}  // namespace

// Paints on the caller's canvas, over whatever is already there. The sign chooses the mark in the
// lens: above zero a plus, below zero a minus, and zero leaves the lens empty.
void DrawMagnifier(IconCanvas& canvas, int sign)
{
    // The lens spans 0 to 10 both ways, so its centre is (5, 5), and the marks below are placed
    // around that point. Its white fill has to come before them.
    canvas.Ellipse(0, 0, 10, 10, kIconWhite, kIconBlack);
    // Four parallel lines, started from the corners of a 2 by 2 square at (9, 9), make a thick
    // handle that ends at (14, 14), the bottom row of the picture.
    canvas.Line(9, 9, 13, 13, kIconBlack);
    canvas.Line(10, 9, 14, 13, kIconBlack);
    canvas.Line(9, 10, 13, 14, kIconBlack);
    canvas.Line(10, 10, 14, 14, kIconBlack);
    // Plus and minus share this bar, five pixels wide on row 5.
    if (sign != 0)
        canvas.Fill(3, 5, 7, 5, kIconBlack);
    // The upright bar crosses the first one at (5, 5) and turns the minus into a plus.
    if (sign > 0)
        canvas.Fill(5, 3, 5, 7, kIconBlack);
}

IconList MainToolbarIcons()
{
    IconCanvas redo;
    redo.Map(kUndo);
    redo.MirrorLeftRight();
    // Eleven pictures. InPlaceStandardIcons begins with this whole list and appends to it, so a
    // picture added here also moves the positions of what follows there.
    return {FromMap(kNew),          FromMap(kOpen), FromMap(kSave),       FromMap(kPrint),
            FromMap(kPrintPreview), FromMap(kCut),  FromMap(kCopy),       FromMap(kPaste),
            FromMap(kUndo),         redo.Pixels(),  FromMap(kOpenLibrary)};
}

IconList ZoomToolbarIcons()
{
    IconList icons;
    // Zoom in comes first, then zoom out. A fresh canvas for each pass keeps the plus from showing
    // through under the minus.
    for (int sign : {1, -1}) {
        IconCanvas canvas;
        DrawMagnifier(canvas, sign);
        icons.push_back(canvas.Pixels());
    }
    IconCanvas box;
    box.Map(kZoomBox);
    // The lens must follow the map, because its white fill is what hides the rectangle's corner.
    // It is smaller than the one in DrawMagnifier, seven pixels across instead of eleven, to leave
    // the rectangle in view.
    box.Ellipse(5, 4, 11, 10, kIconWhite, kIconBlack);
    // Three lines instead of four, starting at (10, 10), (11, 10) and (10, 11), give a handle in
    // proportion to the smaller lens.
    box.Line(10, 10, 13, 13, kIconBlack);
    box.Line(11, 10, 14, 13, kIconBlack);
    box.Line(10, 11, 13, 14, kIconBlack);
    icons.push_back(box.Pixels());
    return icons;
}

IconList LineFillToolbarIcons()
{
    IconCanvas pattern;
    pattern.Fill(1, 1, 14, 13, kIconWhite);
    // Setting the pixels whose x + y is a multiple of 3 gives diagonal stripes. Row 2 gets columns
    // 4, 7, 10 and 13 and row 3 gets 3, 6, 9 and 12, so the stripes move left going down. The
    // loops stay one pixel inside the frame.
    for (int y = 2; y <= 12; ++y)
        for (int x = 2; x <= 13; ++x)
            if ((x + y) % 3 == 0)
                pattern.Set(x, y, kIconNavy);
    // The frame uses the outer row and column of the white fill, so it has to be drawn after that
    // fill.
    pattern.Frame(1, 1, 14, 13, kIconBlack);

    IconCanvas shadow;
    // The grey block is painted first and mostly covered by the yellow box, which is shifted up
    // and left by three pixels. What remains is an L of grey in columns 12 to 14 and rows 11 to
    // 13.
    shadow.Fill(4, 4, 14, 13, kIconGrey);
    shadow.Fill(1, 1, 11, 10, kIconYellow);
    shadow.Frame(1, 1, 11, 10, kIconBlack);

    // The in-place drawing strip starts with these seven pictures in this order.
    return {FromMap(kLineColor), FromMap(kLineWidth), FromMap(kLineStyle), FromMap(kArrowStyle),
            FromMap(kFillColor), pattern.Pixels(),    shadow.Pixels()};
}

}  // namespace pictures
