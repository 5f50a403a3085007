// The pictures of the Text toolbar.
#include "tools/pictures/ToolbarIcons.h"

namespace pictures {

namespace {

using Rows = IconRows;

// Supplies the thirteen pictures of one toolbar in button order. The letters are colour maps,
// while the paragraph and vertical alignment pictures are painted from horizontal lines by two
// small helpers. The picture with the yellow background reuses the text colour map on top of a
// painted box. InPlaceTextBarIcons copies this list and removes position 3, so the order here must
// stay as it is or that index must follow.
constexpr Rows kIncrease = {{
    "................",
    "....##......#...",
    "....##.....###..",
    "...####...#####.",
    "...#..#.........",
    "..##..##........",
    "..#....#........",
    ".########.......",
    ".#......#.......",
    "##......##......",
    "#........#......",
    "................",
    "................",
    "................",
    "................",
}};

constexpr Rows kDecrease = {{
    "................",
    "................",
    "................",
    "................",
    "....#...........",
    "...###..........",
    "...#.#....#####.",
    "..##.##....###..",
    "..#...#.....#...",
    ".#######........",
    ".#.....#........",
    "##.....##.......",
    "................",
    "................",
    "................",
}};

// This map is used twice, alone and over the yellow box, so changing the letter or the bar affects
// both buttons.
constexpr Rows kTextColor = {{
    "................",
    ".......##.......",
    ".......##.......",
    "......####......",
    "......#..#......",
    ".....##..##.....",
    ".....#....#.....",
    "....########....",
    "....#......#....",
    "...##......##...",
    "...#........#...",
    "................",
    ".RRRRRRRRRRRRRR.",
    ".RRRRRRRRRRRRRR.",
    ".RRRRRRRRRRRRRR.",
}};

constexpr Rows kBold = {{
    "................",
    "................",
    "....#######.....",
    "....##....##....",
    "....##....##....",
    "....##....##....",
    "....#######.....",
    "....##.....##...",
    "....##.....##...",
    "....##.....##...",
    "....##.....##...",
    "....########....",
    "................",
    "................",
    "................",
}};

constexpr Rows kItalic = {{
    "................",
    "................",
    ".......#####....",
    ".........#......",
    ".........#......",
    "........#.......",
    "........#.......",
    ".......#........",
    ".......#........",
    "......#.........",
    "......#.........",
    "....#####.......",
    "................",
    "................",
    "................",
}};

constexpr Rows kUnderline = {{
    "................",
    "....###..###....",
    ".....#....#.....",
    ".....#....#.....",
    ".....#....#.....",
    ".....#....#.....",
    ".....#....#.....",
    ".....#....#.....",
    ".....#....#.....",
    "......####......",
    "................",
    "....########....",
    "................",
    "................",
    "................",
}};

// Six lines of text, each given by where it starts and ends.
void DrawTextLines(IconCanvas& canvas, const int (&spans)[6][2])
{
    // The lines fall on rows 2, 4 and so on to 12, with an empty row between them. The array type
    // fixes six pairs: a seventh wouldn't compile, but a missing one would be silently filled with
    // zeros.
    for (int i = 0; i < 6; ++i)
        canvas.Line(spans[i][0], 2 + 2 * i, spans[i][1], 2 + 2 * i, kIconBlack);
}

// A box with two lines of text at its top (0), middle (1) or bottom (2).
std::vector<uint8_t> DrawVerticalAlign(int place)
{
    IconCanvas canvas;
    canvas.Fill(1, 1, 14, 13, kIconWhite);
    canvas.Frame(1, 1, 14, 13, kIconGrey);
    // The second line is two rows lower, so the pairs are rows 3 and 5, 6 and 8, or 9 and 11. The
    // middle pair leaves four empty rows above and below within the frame. Any value other than 0
    // or 1 gives the bottom position.
    const int top = place == 0 ? 3 : place == 1 ? 6 : 9;
    canvas.Line(3, top, 12, top, kIconBlack);
    canvas.Line(4, top + 2, 11, top + 2, kIconBlack);
    return canvas.Pixels();
}

}  // namespace

IconList TextToolbarIcons()
{
    IconCanvas left;
    DrawTextLines(left, {{1, 14}, {1, 9}, {1, 12}, {1, 7}, {1, 14}, {1, 10}});
    IconCanvas center;
    // The two ends of a line add up to 15, as in 4 + 11, which centres it on the sixteen columns.
    DrawTextLines(center, {{1, 14}, {4, 11}, {2, 13}, {5, 10}, {1, 14}, {3, 12}});
    IconCanvas right;
    // The lengths are those of the left-aligned lines, here ending at column 14.
    DrawTextLines(right, {{1, 14}, {6, 14}, {3, 14}, {8, 14}, {1, 14}, {5, 14}});

    // The letter over a marker's yellow.
    IconCanvas background;
    background.Fill(1, 0, 14, 12, kIconYellow);
    background.Frame(1, 0, 14, 12, kIconBlack);
    // The box must be painted before this, as the letter lies on top and the yellow shows through
    // around it.
    background.Map(kTextColor);
    // The map brings its colour bar along on rows 12 to 14; this clears the lower two rows, which
    // lie below the box.
    background.Fill(0, 13, 15, 14, kIconClear);

    return {FromMap(kIncrease),  FromMap(kDecrease), FromMap(kTextColor),  background.Pixels(),
            FromMap(kBold),      FromMap(kItalic),   FromMap(kUnderline),  left.Pixels(),
            center.Pixels(),     right.Pixels(),     DrawVerticalAlign(0), DrawVerticalAlign(1),
            DrawVerticalAlign(2)};
}

}  // namespace pictures
