// Program cursors made ready for the desktop: the mask and image read back
// as 32-bit pixels and combined into one ARGB picture; and the names the
// desktop's cursor theme gives the system cursors.
#include "platform/host/gtk/CursorImage.h"

#include <array>
#include <gdk/gdk.h>

#include "platform/gdi/GdiDib.h"

namespace platform::gtkhost {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kRgb = 0x00FFFFFFu;

// The cursor names desktop themes share; the cursor font has no
// diagonal double arrows, so corners stand in for them there.
constexpr std::array<SystemCursorShape, 14> kShapes = {{
    {32512, "default", GDK_LEFT_PTR},
    {32513, "text", GDK_XTERM},
    {32514, "wait", GDK_WATCH},
    {32515, "crosshair", GDK_CROSSHAIR},
    {32516, "up-arrow", GDK_SB_UP_ARROW},
    {32642, "nwse-resize", GDK_BOTTOM_RIGHT_CORNER},
    {32643, "nesw-resize", GDK_BOTTOM_LEFT_CORNER},
    {32644, "ew-resize", GDK_SB_H_DOUBLE_ARROW},
    {32645, "ns-resize", GDK_SB_V_DOUBLE_ARROW},
    {32646, "move", GDK_FLEUR},
    {32648, "not-allowed", GDK_X_CURSOR},
    {32649, "pointer", GDK_HAND2},
    {32650, "progress", GDK_WATCH},
    {32651, "help", GDK_QUESTION_ARROW},
}};

// A bitmap's pixels as 0x00RRGGBB, rows from the top; empty when it cannot be read.
std::vector<uint32_t> ReadPixels(HBITMAP hbm, int& cx, int& cy)
{
    BITMAP bm{};
    if (hbm == nullptr || GetObject(hbm, sizeof bm, &bm) != int(sizeof bm) || bm.bmWidth <= 0
        || bm.bmHeight <= 0)
        return {};
    cx = bm.bmWidth;
    cy = bm.bmHeight;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    HDC hdc = CreateCompatibleDC(nullptr);
    const int lines = GetDIBits(hdc, hbm, 0, static_cast<UINT>(cy), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(hdc);
    if (lines != cy)
        return {};
    for (uint32_t& pixel : pixels)
        pixel &= kRgb;
    return pixels;
}

}  // namespace

const SystemCursorShape* FindSystemCursorShape(int nSystemId)
{
    for (const SystemCursorShape& shape : kShapes) {
        if (shape.nId == nSystemId)
            return &shape;
    }
    return nullptr;
}

bool CursorImageOf(HCURSOR hCursor, CursorImage& image)
{
    ICONINFO info{};
    if (!GetIconInfo(hCursor, &info))
        return false;
    int cxMask = 0;
    int cyMask = 0;
    const std::vector<uint32_t> mask = ReadPixels(info.hbmMask, cxMask, cyMask);
    int cxColor = 0;
    int cyColor = 0;
    std::vector<uint32_t> color;
    if (info.hbmColor != nullptr)
        color = ReadPixels(info.hbmColor, cxColor, cyColor);
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (mask.empty())
        return false;
    // A monochrome cursor's mask holds the AND mask above the XOR image.
    const bool bMonochrome = info.hbmColor == nullptr;
    const int cy = bMonochrome ? cyMask / 2 : cyMask;
    if (cy <= 0 || (!bMonochrome && (color.empty() || cxColor != cxMask || cyColor != cyMask)))
        return false;
    image.cx = cxMask;
    image.cy = cy;
    image.xHotspot = static_cast<int>(info.xHotspot);
    image.yHotspot = static_cast<int>(info.yHotspot);
    const size_t count = static_cast<size_t>(cxMask) * static_cast<size_t>(cy);
    const uint32_t* xorImage = bMonochrome ? mask.data() + count : color.data();
    image.pixels.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        if (mask[i] == 0)
            image.pixels[i] = kOpaque | xorImage[i];
        else if (xorImage[i] != 0)
            image.pixels[i] = kOpaque;  // would invert: black
    }
    return true;
}

}  // namespace platform::gtkhost
