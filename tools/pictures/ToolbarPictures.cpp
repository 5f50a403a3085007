// The toolbars' bitmaps: the button strips put together from the pictures
// of ToolbarIcons*.cpp, and the owner-drawn toolbar's arrow and grips.
#include "tools/pictures/ToolbarPictures.h"

#include <array>
#include <cstddef>

#include "tools/pictures/ToolbarIcons.h"

namespace pictures {

namespace {

ToolbarBitmap Strip(int nId, const IconList& icons)
{
    ToolbarBitmap bitmap;
    bitmap.nId = nId;
    bitmap.fileName = "toolbar" + std::to_string(nId) + ".bmp";
    bitmap.width = kButtonImageWidth * int(icons.size());
    bitmap.height = kButtonImageHeight;
    bitmap.pixels.assign(size_t(bitmap.width) * size_t(bitmap.height), kIconClear);
    for (size_t i = 0; i < icons.size(); ++i)
        for (int y = 0; y < kButtonImageHeight; ++y)
            for (int x = 0; x < kButtonImageWidth; ++x)
                bitmap.pixels[size_t(y) * size_t(bitmap.width) + i * kButtonImageWidth + size_t(x)] =
                    icons[i][size_t(y) * kButtonImageWidth + size_t(x)];
    return bitmap;
}

// The drop-down arrow: a triangle pointing down, five pixels wide, in its
// 9 x 15 cell as low as the middle of a 22-pixel button it is copied to the
// top of. The toolbar ANDs the mask (black where the
// arrow is) and ORs the picture (black everywhere), so the arrow is black
// on whatever the button shows.
ToolbarBitmap DropArrow()
{
    ToolbarBitmap bitmap{137, "tbarrow137.bmp", 18, 15, {}};
    bitmap.pixels.assign(18 * 15, kIconWhite);
    for (int y = 0; y < 15; ++y)
        for (int x = 9; x < 18; ++x)
            bitmap.pixels[size_t(y) * 18 + size_t(x)] = kIconBlack;
    for (int row = 0; row < 3; ++row)
        for (int x = 2 + row; x <= 6 - row; ++x)
            bitmap.pixels[size_t(9 + row) * 18 + size_t(x)] = kIconBlack;
    return bitmap;
}

// Two raised bars side by side (docked grip, 6 x 19) or one above the other
// (rolled-up grip, 25 x 6): white at the top and left, grey at the bottom
// and right, light grey inside.
void RaisedBar(ToolbarBitmap& bitmap, int left, int top, int right, int bottom)
{
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            uint8_t color = kIconClear;
            if (x == right || y == bottom)
                color = kIconGrey;
            else if (x == left || y == top)
                color = kIconWhite;
            bitmap.pixels[size_t(y) * size_t(bitmap.width) + size_t(x)] = color;
        }
    }
}

ToolbarBitmap Grip()
{
    ToolbarBitmap bitmap{228, "tbgrip228.bmp", 6, 19, {}};
    bitmap.pixels.assign(6 * 19, kIconClear);
    RaisedBar(bitmap, 0, 0, 2, 18);
    RaisedBar(bitmap, 3, 0, 5, 18);
    return bitmap;
}

ToolbarBitmap RolledGrip()
{
    ToolbarBitmap bitmap{226, "tbrolled226.bmp", 25, 6, {}};
    bitmap.pixels.assign(25 * 6, kIconClear);
    RaisedBar(bitmap, 0, 0, 24, 2);
    RaisedBar(bitmap, 0, 3, 24, 5);
    return bitmap;
}

}  // namespace

std::vector<ToolbarBitmap> DrawToolbarBitmaps()
{
    return {Strip(431, MainToolbarIcons()),
            Strip(432, DrawingToolsIcons()),
            Strip(433, ZoomToolbarIcons()),
            Strip(435, LineFillToolbarIcons()),
            Strip(198, TextToolbarIcons()),
            Strip(439, AdditionalToolsIcons()),
            Strip(487, OrbitaToolsIcons()),
            Strip(412, ArrangeIcons()),
            Strip(125, InPlaceStandardIcons()),
            Strip(133, InPlaceDrawingIcons()),
            Strip(210, InPlaceAlignIcons()),
            Strip(212, InPlaceSpacingIcons()),
            Strip(243, InPlaceSameSizeIcons()),
            Strip(241, InPlaceConnectorIcons()),
            Strip(197, InPlaceTextBarIcons()),
            Strip(199, InPlaceTextIcons()),
            DropArrow(),
            Grip(),
            RolledGrip()};
}

}  // namespace pictures
