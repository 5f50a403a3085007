// Icons as pairs of bitmaps, with a registry of live handles so that a stale
// or made-up handle fails the call instead of touching freed memory.
#include "platform/user/Icon.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Keeps each icon as its own copies of a mask and an optional colour bitmap, and hands out the
// object's address as the handle. MakeIcon is where icons enter the registry, for caller-owned and
// shared icons alike. The calls that take a handle look it up as a map key before touching the
// object, and erasing the map entry destroys the object and its bitmaps.
struct IconObject {
    BOOL fIcon = TRUE;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr;   // owned
    HBITMAP hbmColor = nullptr;  // owned, may be null
    bool bShared = false;        // loaded from a resource: never destroyed

    // Also runs when MakeIcon gives up half way, so a mask already copied is released if the
    // colour copy fails.
    ~IconObject()
    {
        if (hbmMask)
            DeleteObject(hbmMask);
        if (hbmColor)
            DeleteObject(hbmColor);
    }
};

std::unordered_map<HICON, std::unique_ptr<IconObject>>& IconRegistry()
{
    static std::unordered_map<HICON, std::unique_ptr<IconObject>> s_icons;
    return s_icons;
}

// A new bitmap of the same size, depth and pixels.
HBITMAP CopyBitmap(HBITMAP hbm)
{
    BITMAP bm{};
    if (!hbm || GetObject(hbm, sizeof bm, &bm) != int(sizeof bm))
        return nullptr;
    // The call without a buffer asks for the byte count; the second must deliver exactly that
    // many. A count of zero or less skips the read and creates the bitmap without initial pixels.
    LONG bytes = GetBitmapBits(hbm, 0, nullptr);
    std::vector<BYTE> bits(size_t(bytes > 0 ? bytes : 0));
    if (bytes > 0 && GetBitmapBits(hbm, bytes, bits.data()) != bytes)
        return nullptr;
    return CreateBitmap(bm.bmWidth, bm.bmHeight, bm.bmPlanes, bm.bmBitsPixel,
                        bits.empty() ? nullptr : bits.data());
}

IconObject* Lookup(HICON icon)
{
    auto it = IconRegistry().find(icon);
    return it == IconRegistry().end() ? nullptr : it->second.get();
}

HICON MakeIcon(const ICONINFO* info, bool bShared)
{
    if (!info || !info->hbmMask)
        return nullptr;
    auto icon = std::make_unique<IconObject>();
    icon->bShared = bShared;
    icon->fIcon = info->fIcon;
    icon->xHotspot = info->xHotspot;
    icon->yHotspot = info->yHotspot;
    icon->hbmMask = CopyBitmap(info->hbmMask);
    if (!icon->hbmMask)
        return nullptr;
    if (info->hbmColor) {
        icon->hbmColor = CopyBitmap(info->hbmColor);
        if (!icon->hbmColor)
            return nullptr;
    }
    // The address is taken before the move empties the pointer. The object itself stays where it
    // is, so the address remains a valid key.
    auto handle = reinterpret_cast<HICON>(icon.get());
    IconRegistry()[handle] = std::move(icon);
    return handle;
}

}  // namespace

HICON CreateIconIndirect(const ICONINFO* info)
{
    return MakeIcon(info, false);
}

HICON platform::CreateSharedIcon(const ICONINFO* info)
{
    return MakeIcon(info, true);
}

BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    IconObject* obj = Lookup(icon);
    if (!obj || !info)
        return FALSE;
    // Built in a local first, so the caller's structure stays untouched when a copy fails.
    ICONINFO out{obj->fIcon, obj->xHotspot, obj->yHotspot, CopyBitmap(obj->hbmMask), nullptr};
    if (obj->hbmColor)
        out.hbmColor = CopyBitmap(obj->hbmColor);
    // A missing colour copy is a failure only if the icon has a colour bitmap.
    if (!out.hbmMask || (obj->hbmColor && !out.hbmColor)) {
        if (out.hbmMask)
            DeleteObject(out.hbmMask);
        if (out.hbmColor)
            DeleteObject(out.hbmColor);
        return FALSE;
    }
    *info = out;
    return TRUE;
}

BOOL DestroyIcon(HICON icon)
{
    IconObject* obj = Lookup(icon);
    if (!obj || obj->bShared)
        return FALSE;
    IconRegistry().erase(icon);
    return TRUE;
}

BOOL GetIconSize(HICON hIcon, SIZE* pSize)
{
    IconObject* obj = Lookup(hIcon);
    BITMAP bm{};
    // Without a colour bitmap the mask stacks two images, so a 32 by 64 mask means a 32 by 32
    // icon.
    if (!obj || !pSize || GetObject(obj->hbmMask, sizeof bm, &bm) != int(sizeof bm))
        return FALSE;
    *pSize = {bm.bmWidth, obj->hbmColor ? bm.bmHeight : bm.bmHeight / 2};
    return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cx, int cy, UINT /*istepIfAniCur*/,
                HBRUSH /*hbrFlickerFreeDraw*/, UINT diFlags)
{
    IconObject* obj = Lookup(hIcon);
    SIZE size{};
    if (!obj || !hdc || !GetIconSize(hIcon, &size))
        return FALSE;
    // Each side falls back separately: cx 0 with cy 48 draws a 32 by 32 icon 32 wide and 48 high.
    if (cx <= 0)
        cx = size.cx;
    if (cy <= 0)
        cy = size.cy;
    HDC hdcMem = CreateCompatibleDC(hdc);
    if (!hdcMem)
        return FALSE;
    // The DC's original bitmap is kept from this first selection and put back before the DC is
    // deleted.
    HGDIOBJ hOld = SelectObject(hdcMem, obj->hbmMask);
    // A monochrome icon keeps its XOR image under the mask in one bitmap.
    if (diFlags & DI_MASK)
        StretchBlt(hdc, x, y, cx, cy, hdcMem, 0, 0, size.cx, size.cy, SRCAND);
    if (diFlags & DI_IMAGE) {
        if (obj->hbmColor) {
            SelectObject(hdcMem, obj->hbmColor);
            StretchBlt(hdc, x, y, cx, cy, hdcMem, 0, 0, size.cx, size.cy, SRCINVERT);
        } else {
            // Starting at row size.cy reads the lower half: rows 32 to 63 of a 32 by 64 mask.
            StretchBlt(hdc, x, y, cx, cy, hdcMem, 0, size.cy, size.cx, size.cy, SRCINVERT);
        }
    }
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon)
{
    return DrawIconEx(hdc, x, y, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}
