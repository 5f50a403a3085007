// The in-place frame's toolbars: its standard and drawing strips, made of the
// main frame's pictures where a button is the same, and the pictures of its
// drop-down alternatives (aligning, spacing, same size, connector, text).
#include <cstddef>

#include "ToolbarIcons.h"

namespace pictures {

namespace {

// Assembles the in-place toolbars by copying pictures by position from the lists of the other
// toolbars, and draws the few that those lists lack. A Box gives the inclusive corners of one
// rectangle, and Boxes() paints a set of them with an optional guide line. The align, spacing and
// same-size lists serve twice: whole as the alternatives of a drop-down, and with one entry as the
// picture on the drawing strip. Since the borrowed pictures are found by bare index, the order in
// the source lists must stay in step with the numbers used here.
struct Box {
    int left, top, right, bottom;
};

// Two boxes and a guide line: the figures of the align and spacing commands.
std::vector<uint8_t> Boxes(std::initializer_list<Box> boxes, int x0, int y0, int x1, int y1)
{
    // Boxes are painted in the order given, each fill before its own frame so that the outline
    // survives.
    IconCanvas canvas;
    for (const Box& b : boxes) {
        canvas.Fill(b.left, b.top, b.right, b.bottom, kIconAqua);
        canvas.Frame(b.left, b.top, b.right, b.bottom, kIconNavy);
    }
    // A negative x0 means no guide line; the other three coordinates are then ignored. The guide
    // comes last and so crosses over the boxes.
    if (x0 >= 0)
        canvas.Line(x0, y0, x1, y1, kIconRed);
    return canvas.Pixels();
}

std::vector<uint8_t> InsertVertex()
{
    IconCanvas canvas;
    canvas.Line(1, 12, 7, 4, kIconBlack);
    canvas.Line(7, 4, 14, 11, kIconBlack);
    // The red 3 by 3 block is centred on (7, 4), where the two lines meet, and has to follow them
    // to cover the corner.
    canvas.Fill(6, 3, 8, 5, kIconRed);
    canvas.Line(11, 1, 11, 5, kIconGreen);
    canvas.Line(9, 3, 13, 3, kIconGreen);
    return canvas.Pixels();
}

std::vector<uint8_t> Glue()
{
    IconCanvas canvas;
    canvas.Fill(1, 4, 6, 11, kIconWhite);
    canvas.Frame(1, 4, 6, 11, kIconBlack);
    canvas.Fill(9, 4, 14, 11, kIconWhite);
    canvas.Frame(9, 4, 14, 11, kIconBlack);
    // The olive bar runs from column 6 to 9, over the inner edges of both boxes, so it must come
    // after their frames to join them.
    canvas.Fill(6, 7, 9, 8, kIconOlive);
    return canvas.Pixels();
}

std::vector<uint8_t> TextBox()
{
    IconCanvas canvas;
    canvas.Fill(1, 2, 14, 12, kIconWhite);
    canvas.Frame(1, 2, 14, 12, kIconBlack);
    for (int y : {5, 7, 9})
        canvas.Line(3, y, 12, y, kIconNavy);
    return canvas.Pixels();
}

IconList AlignIcons()
{
    // Left, centre, right, then top, middle, bottom. The outer guides stand two pixels off the
    // shared edge: boxes starting at column 3 have theirs at 1.
    return {Boxes({{3, 2, 12, 5}, {3, 9, 8, 12}}, 1, 0, 1, 14),
            Boxes({{2, 2, 13, 5}, {5, 9, 10, 12}}, 7, 0, 7, 14),
            Boxes({{3, 2, 12, 5}, {7, 9, 12, 12}}, 14, 0, 14, 14),
            Boxes({{2, 3, 5, 12}, {9, 3, 12, 8}}, 0, 1, 15, 1),
            Boxes({{2, 2, 5, 13}, {9, 5, 12, 10}}, 0, 7, 15, 7),
            Boxes({{2, 3, 5, 12}, {9, 7, 12, 12}}, 0, 14, 15, 14)};
}

IconList SpacingIcons()
{
    // Four horizontal pictures, then four vertical. The first of each has three boxes with gaps of
    // two pixels; in the vertical one the middle box is only three rows high, as 4 + 2 + 3 + 2 + 4
    // fills the fifteen rows.
    return {Boxes({{0, 4, 3, 11}, {6, 4, 9, 11}, {12, 4, 15, 11}}, -1, 0, 0, 0),
            Boxes({{2, 2, 5, 6}, {9, 9, 12, 13}}, 2, 0, 2, 14),
            Boxes({{2, 2, 5, 6}, {9, 9, 12, 13}}, 7, 0, 7, 14),
            Boxes({{2, 2, 5, 6}, {9, 9, 12, 13}}, 12, 0, 12, 14),
            Boxes({{4, 0, 11, 3}, {4, 6, 11, 8}, {4, 11, 11, 14}}, -1, 0, 0, 0),
            Boxes({{2, 2, 6, 5}, {9, 9, 13, 12}}, 0, 2, 15, 2),
            Boxes({{2, 2, 6, 5}, {9, 9, 13, 12}}, 0, 7, 15, 7),
            Boxes({{2, 2, 6, 5}, {9, 9, 13, 12}}, 0, 12, 15, 12)};
}

IconList SameSizeIcons()
{
    // Same width, same height, then both; the drawing strip shows the last.
    return {Boxes({{2, 1, 13, 5}, {2, 8, 13, 13}}, -1, 0, 0, 0),
            Boxes({{1, 2, 5, 13}, {8, 2, 14, 13}}, -1, 0, 0, 0),
            Boxes({{1, 1, 6, 6}, {8, 8, 13, 13}}, -1, 0, 0, 0)};
}

}  // namespace

IconList InPlaceStandardIcons()
{
    IconList icons = MainToolbarIcons();
    const IconList drawing = DrawingToolsIcons();
    // Select, Rotate, the six figures, Connector and Edit Text.
    for (size_t i : {0u, 1u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 12u})
        icons.push_back(drawing[i]);
    for (const auto& icon : ZoomToolbarIcons())
        icons.push_back(icon);
    return icons;
}

IconList InPlaceDrawingIcons()
{
    IconList icons = LineFillToolbarIcons();
    const IconList additional = AdditionalToolsIcons();
    icons.push_back(AlignIcons()[0]);
    icons.push_back(SpacingIcons()[0]);
    icons.push_back(SameSizeIcons()[2]);
    icons.push_back(additional[0]);  // Connect Figures
    icons.push_back(InsertVertex());
    // Position 1, the direct connection, is skipped.
    for (size_t i : {2u, 3u, 4u, 5u, 6u})  // flips, turns, snap
        icons.push_back(additional[i]);
    icons.push_back(Glue());
    icons.push_back(additional[7]);  // hyperlink
    icons.push_back(additional[8]);  // search
    return icons;
}

IconList InPlaceAlignIcons()
{
    return AlignIcons();
}

IconList InPlaceSpacingIcons()
{
    return SpacingIcons();
}

IconList InPlaceSameSizeIcons()
{
    return SameSizeIcons();
}

IconList InPlaceConnectorIcons()
{
    const IconList drawing = DrawingToolsIcons();
    return {drawing[9], drawing[11]};
}

IconList InPlaceTextBarIcons()
{
    // The in-place text bar has no Text Background button.
    IconList icons = TextToolbarIcons();
    // Position 3 is the letter on yellow in TextToolbarIcons; a button added before it there would
    // make this remove the wrong picture.
    icons.erase(icons.begin() + 3);
    return icons;
}

IconList InPlaceTextIcons()
{
    return {DrawingToolsIcons()[12], TextBox()};
}

}  // namespace pictures
