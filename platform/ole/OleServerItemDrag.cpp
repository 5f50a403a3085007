// COleServerItem::DoDragDrop: the item's clipboard data dragged through the
// data source's drag, with the size and offset its descriptor gives in
// HIMETRIC at the screen's resolution.

#include <algorithm>
#include <cstdint>

#include "platform/gdi/Gdi.h"
#include "platform/ole/OleServerItem.h"
#include "platform/user/Paint.h"

// Converts an item's pixel rectangle and pointer offset to HIMETRIC, has the item build a data
// source from them, and runs that source's drag loop. The conversion comes first because the
// object descriptor holds HIMETRIC values. DoDragDrop owns the one reference to the data source
// and gives it up on both the normal and the throwing path.
SIZE ScreenPixelsToHimetric(LONG cx, LONG cy)
{
    HDC hdc = GetDC(nullptr);
    int dpiX = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSX) : 96;
    int dpiY = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (hdc != nullptr)
        ReleaseDC(nullptr, hdc);
    auto scale = [](LONG v, int dpi) {
        if (dpi <= 0)
            dpi = 96;
        const int64_t n = int64_t{v} * 2540;
        // Half the divisor, added with the sign of n, rounds to nearest both ways: at 96 dpi, 1
        // pixel gives (2540 + 48) / 96 = 26 and -1 gives -26.
        const int64_t rounded = (n >= 0 ? n + dpi / 2 : n - dpi / 2) / dpi;
        return static_cast<LONG>(std::clamp<int64_t>(rounded, INT32_MIN, INT32_MAX));
    };
    return {scale(cx, dpiX), scale(cy, dpiY)};
}

DROPEFFECT COleServerItem::DoDragDrop(LPCRECT lpItemRect, CPoint ptOffset, BOOL bIncludeLink, DWORD dwEffects,
                                      LPCRECT lpRectStartDrag)
{
    CRect rectItem(lpItemRect);
    // Swapped edges would otherwise give a negative width or height.
    rectItem.NormalizeRect();
    SIZE size = ScreenPixelsToHimetric(rectItem.Width(), rectItem.Height());
    SIZE offset = ScreenPixelsToHimetric(ptOffset.x, ptOffset.y);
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
