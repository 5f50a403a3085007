// The library's icon strip: one bitmap, kIconSize high, holding the icons of
// all items side by side in item order. A file's strip is cut into the icon
// list with black as the transparent colour; a stored strip is drawn from
// the list over black, so that the transparent pixels come back as black.
#include <memory>

#include "engine/cells/ArchiveEx.h"
#include "engine/render/ArchiveBitmap.h"
#include "library/Library.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

struct DCDeleter {
    void operator()(HDC hdc) const { DeleteDC(hdc); }
};
using MemoryDC = std::unique_ptr<std::remove_pointer_t<HDC>, DCDeleter>;

}  // namespace

void CLibrary::AddIconStrip(CBitmap& strip)
{
    ImageList_AddMasked(GetImageList()->GetSafeHandle(), strip, RGB(0, 0, 0));
    strip.DeleteObject();
}

void CLibrary::WriteIconStrip(CArchiveEx& ar)
{
    // A strip that cannot be made is stored as the missing picture, which
    // reads back as a library without icons.
    CBitmap strip;
    const int nIcons = GetItemCount();
    MemoryDC dc(CreateCompatibleDC(nullptr));
    if (dc != nullptr && strip.CreateBitmap(nIcons * kIconSize, kIconSize, 1, 32, nullptr)) {
        CGdiSelectGuard selection(dc.get(), strip.GetSafeHandle());
        const RECT all = {0, 0, nIcons * kIconSize, kIconSize};
        FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const HIMAGELIST hList = m_ImageList.GetSafeHandle();
        const int nImages = hList != nullptr ? ImageList_GetImageCount(hList) : 0;
        for (int i = 0; i < nIcons && i < nImages; ++i)
            ImageList_Draw(hList, i, dc.get(), i * kIconSize, 0, ILD_TRANSPARENT);
    }
    WriteBitmap(ar, strip);
}
