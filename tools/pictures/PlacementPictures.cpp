// The placement pictures, drawn with the platform's GDI calls on a
// recording DC so that the files are the very metafiles the library plays.
#include "tools/pictures/PlacementPictures.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"

namespace pictures {

namespace {

// The pictures are 40 pixels square at 96 dpi; the frame, in hundredths of
// a millimetre, keeps the empty border around the arrow when it is played.
constexpr int kSide = 40;
constexpr RECT kFrame = {0, 0, kSide * 2540 / 96, kSide * 2540 / 96};

struct Arrow {
    POINT line[4];  // three segments
    POINT head[3];  // the filled head at the line's end
};

constexpr Arrow kDown = {{{10, 6}, {10, 32}, {28, 6}, {28, 27}}, {{23, 27}, {33, 27}, {28, 35}}};
constexpr Arrow kAcross = {{{6, 10}, {32, 10}, {6, 28}, {27, 28}}, {{27, 23}, {27, 33}, {35, 28}}};

}  // namespace

bool WritePlacementPicture(Placement placement, const std::string& path)
{
    const Arrow& arrow = placement == Placement::DownThenAcross ? kDown : kAcross;
    HDC hdc = CreateEnhMetaFile(nullptr, path.c_str(), &kFrame, "Pellomar\0placement\0\0");
    if (hdc == nullptr)
        return false;
    HPEN hPen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    Polyline(hdc, arrow.line, 4);
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    Polygon(hdc, arrow.head, 3);
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldPen);
    DeleteObject(hPen);
    HENHMETAFILE hemf = CloseEnhMetaFile(hdc);
    if (hemf == nullptr)
        return false;
    DeleteEnhMetaFile(hemf);
    return true;
}

}  // namespace pictures
