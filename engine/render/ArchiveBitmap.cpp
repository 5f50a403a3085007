// The archive stream's bitmap record through the packed-DIB conversion.
#include "engine/render/ArchiveBitmap.h"

#include "engine/cells/ArchiveEx.h"
#include "engine/render/BitmapUtil.h"
#include "engine/render/PackedDib.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/GdiObject.h"

// Storing converts the bitmap to a temporary packed DIB block, hands it to the archive and frees
// it whether or not the archive throws. Loading takes a block from the archive, checks it, builds
// a new bitmap and swaps that into the target object last.
void WriteBitmap(CArchiveEx& ar, CBitmap& bitmap)
{
    HGLOBAL hDib = bitmap.GetSafeHandle() ? BitmapToDIB(static_cast<HBITMAP>(bitmap.GetSafeHandle()), nullptr)
                                          : nullptr;
    try {
        ar.WriteHGlobal(hDib);
    } catch (...) {
        if (hDib)
            GlobalFree(hDib);
        throw;
    }
    if (hDib)
        GlobalFree(hDib);
}

BOOL ReadBitmap(CArchiveEx& ar, CBitmap& bitmap)
{
    HGLOBAL hDib = nullptr;
    if (!ar.ReadHGlobal(hDib))
        return FALSE;
    if (!hDib)
        return TRUE;
    HBITMAP hNew = nullptr;
    if (const void* p = GlobalLock(hDib)) {
        // The check reads the bytes under this lock; DIBToPicture locks the same block again,
        // which nests because global locks are counted.
        if (DibIsValid(p, GlobalSize(hDib)))
            hNew = DIBToPicture(hDib);
        GlobalUnlock(hDib);
    }
    GlobalFree(hDib);
    if (!hNew)
        return FALSE;
    // The old bitmap goes only once the new one exists.
    if (bitmap.GetSafeHandle() && !bitmap.DeleteObject()) {
        // Nothing owns the new bitmap yet, so it would leak here.
        DeleteObject(hNew);
        return FALSE;
    }
    return bitmap.Attach(hNew);
}
