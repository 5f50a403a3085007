// Bitmaps, icons and cursors made from the resource records. Icons and
// cursors are made once per record and shared, so a program that loads the
// same icon for every window holds one copy.
#include "platform/user/ResourcePictures.h"

#include <map>

#include "platform/gdi/PackedDib.h"

namespace {

// Shared icons and cursors by the record they were made from.
std::map<const void*, HICON>& SharedIcons()
{
    static std::map<const void*, HICON> s_icons;
    return s_icons;
}

HICON MakeShared(const void* key, const platform::IconImageResource& image, bool bIcon, DWORD xHotspot,
                 DWORD yHotspot)
{
    auto& cache = SharedIcons();
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    HBITMAP hbmColor = nullptr;
    HBITMAP hbmMask = nullptr;
    if (!platform::CreateIconBitmapsFromPackedDib(image.dib.data, image.dib.size, hbmColor, hbmMask))
        return nullptr;
    ICONINFO info{bIcon ? TRUE : FALSE, xHotspot, yHotspot, hbmMask, hbmColor};
    HICON icon = platform::CreateSharedIcon(&info);
    DeleteObject(hbmColor);  // the icon keeps copies
    DeleteObject(hbmMask);
    if (icon)
        cache[key] = icon;
    return icon;
}

// The image LoadIcon shows: the system icon size, in the most colours.
const platform::IconImageResource* ChooseImage(const platform::IconGroupResource& group)
{
    const platform::IconImageResource* best = nullptr;
    for (size_t i = 0; i < group.imageCount; ++i) {
        const platform::IconImageResource& image = group.images[i];
        if (image.width == 32 && image.height == 32 && (!best || image.bitCount > best->bitCount))
            best = &image;
    }
    return best ? best : (group.imageCount > 0 ? &group.images[0] : nullptr);
}

}  // namespace

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCTSTR lpBitmapName)
{
    UINT nID = 0;
    if (!lpBitmapName || !platform::ResourceNumber(lpBitmapName, nID))
        return nullptr;
    const platform::BitmapResource* bitmap = platform::FindBitmapResource(hInstance, nID);
    if (!bitmap)
        return nullptr;
    return platform::CreateBitmapFromPackedDib(bitmap->dib.data, bitmap->dib.size);
}

HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName)
{
    UINT nID = 0;
    if (!lpIconName || !platform::ResourceNumber(lpIconName, nID))
        return nullptr;
    const platform::IconGroupResource* group = platform::FindIconGroupResource(hInstance, nID);
    const platform::IconImageResource* image = group ? ChooseImage(*group) : nullptr;
    if (!image)
        return nullptr;
    return MakeShared(image, *image, true, image->width / 2, image->height / 2);
}

HCURSOR platform::LoadCursorResource(HINSTANCE hInstance, UINT nID)
{
    const CursorResource* cursor = FindCursorResource(hInstance, nID);
    if (!cursor)
        return nullptr;
    return MakeShared(cursor, cursor->image, false, cursor->xHotspot, cursor->yHotspot);
}
