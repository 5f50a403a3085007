// The toolbars' button pictures, 16 x 15 pixels in the standard 16 colours,
// drawn as character maps (one character a pixel) or with a few pixel-exact
// figures (lines, rectangles, ellipses), never antialiased: light grey
// 0xC0C0C0 is the toolbars' transparent colour, so a blended edge would show
// as a grey rim.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pictures {

constexpr int kButtonImageWidth = 16;
constexpr int kButtonImageHeight = 15;

// Indexes of the standard 16-colour table (HandlePalette()).
enum IconColor : uint8_t {
    kIconBlack = 0,
    kIconMaroon = 1,
    kIconGreen = 2,
    kIconOlive = 3,
    kIconNavy = 4,
    kIconPurple = 5,
    kIconTeal = 6,
    kIconClear = 7,  // light grey: transparent on a toolbar
    kIconGrey = 8,
    kIconRed = 9,
    kIconLime = 10,
    kIconYellow = 11,
    kIconBlue = 12,
    kIconFuchsia = 13,
    kIconAqua = 14,
    kIconWhite = 15,
};

// A character map of one picture, a row a string (see IconCanvas::Map).
using IconRows = std::array<const char*, kButtonImageHeight>;

// One button picture: colour indexes row by row from the top. Starts clear.
class IconCanvas {
public:
    IconCanvas();

    // Paints a character map of kButtonImageHeight rows (shorter rows and
    // missing rows stay as they are). '.' and ' ' leave a pixel alone; see
    // ColorOfMapChar for the colours.
    void Map(const IconRows& rows);
    void Set(int x, int y, uint8_t color);
    // A line from (x0, y0) to (x1, y1), both ends included.
    void Line(int x0, int y0, int x1, int y1, uint8_t color);
    // The rectangle's pixels from (left, top) to (right, bottom), included.
    void Fill(int left, int top, int right, int bottom, uint8_t color);
    void Frame(int left, int top, int right, int bottom, uint8_t color);
    // The ellipse inside the box from (left, top) to (right, bottom):
    // filled with fill, then outlined with outline (kIconClear: none).
    void Ellipse(int left, int top, int right, int bottom, uint8_t fill, uint8_t outline);
    void MirrorLeftRight();
    void MirrorTopBottom();

    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

private:
    std::vector<uint8_t> m_pixels;
};

// The picture of a character map alone.
std::vector<uint8_t> FromMap(const IconRows& rows);

// '#' black, 'd' grey, 'w' white, 'r' maroon, 'R' red, 'g' green, 'G'
// lime, 'o' olive, 'y' yellow, 'n' navy, 'B' blue, 't' teal, 'C' aqua, 'p'
// purple, 'M' fuchsia; anything else keeps the pixel.
bool ColorOfMapChar(char c, uint8_t* color);

using IconList = std::vector<std::vector<uint8_t>>;

// The pictures of each toolbar's buttons, in the order of its button table
// (separators have none).
IconList MainToolbarIcons();      // 11
IconList DrawingToolsIcons();     // 13
IconList ZoomToolbarIcons();      // 3
IconList LineFillToolbarIcons();  // 7
IconList TextToolbarIcons();      // 13
IconList AdditionalToolsIcons();  // 9
IconList OrbitaToolsIcons();      // 9
// The arrange styles, in the drop-down's order: radial, right, left, top,
// bottom.
IconList ArrangeIcons();
// The in-place frame's strips and drop-down pictures.
IconList InPlaceStandardIcons();   // 24
IconList InPlaceDrawingIcons();    // 20
IconList InPlaceAlignIcons();      // 6
IconList InPlaceSpacingIcons();    // 8
IconList InPlaceSameSizeIcons();   // 3
IconList InPlaceConnectorIcons();  // 2
IconList InPlaceTextBarIcons();    // 12: the Text strip less Text Background
IconList InPlaceTextIcons();       // 2

// Shared figures.
void DrawMagnifier(IconCanvas& canvas, int sign);  // sign +1: plus, -1: minus, 0: plain
void DrawArrange(IconCanvas& canvas, int style);   // index of ArrangeIcons

}  // namespace pictures
