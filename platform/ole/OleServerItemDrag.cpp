// COleServerItem::DoDragDrop: the item's clipboard data dragged through the
// data source's drag, with the size and offset its descriptor gives in
// HIMETRIC at the screen's resolution.

#include <cstdint>

#include "platform/gdi/Gdi.h"
#include "platform/ole/OleServerItem.h"
#include "platform/user/Paint.h"

namespace {

// Screen pixels to 0.01 mm.
SIZE PixelsToHimetric(int cx, int cy)
{
    HDC hdc = GetDC(nullptr);
    int dpiX = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSX) : 96;
    int dpiY = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (hdc != nullptr)
        ReleaseDC(nullptr, hdc);
    if (dpiX <= 0)
        dpiX = 96;
    if (dpiY <= 0)
        dpiY = 96;
    auto scale = [](int v, int dpi) { return static_cast<LONG>((int64_t{v} * 2540 + dpi / 2) / dpi); };
    return {scale(cx, dpiX), scale(cy, dpiY)};
}

}  // namespace

DROPEFFECT COleServerItem::DoDragDrop(LPCRECT lpItemRect, CPoint ptOffset, BOOL bIncludeLink, DWORD dwEffects,
                                      LPCRECT lpRectStartDrag)
{
    CRect rectItem(lpItemRect);
    rectItem.NormalizeRect();
    SIZE size = PixelsToHimetric(rectItem.Width(), rectItem.Height());
    SIZE offset = PixelsToHimetric(ptOffset.x, ptOffset.y);
    POINT ptHimetric{offset.cx, offset.cy};

    COleDataSource* pDataSource = OnGetClipboardData(bIncludeLink, &ptHimetric, &size);
    DROPEFFECT effect = DROPEFFECT_NONE;
    try {
        effect = pDataSource->DoDragDrop(dwEffects, lpRectStartDrag);
    } catch (...) {
        pDataSource->InternalRelease();
        throw;
    }
    pDataSource->InternalRelease();
    return effect;
}
