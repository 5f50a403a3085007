// Media of data transfer: releasing a medium by its kind, and copying one so
// that its receiver owns what it reads (OleInternal.h).
#include <cstring>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/OleInternal.h"

// Frees what a STGMEDIUM holds and makes duplicates that can be released independently.
// CopyStgMedium picks the method by src.tymed: global, GDI and metafile handles are duplicated by
// the Copy helpers, a stream is cloned and a storage gains a reference. It leaves pUnkForRelease
// null, so ReleaseStgMedium later frees the copy by its tymed. CopyFormatData makes the same
// choice from a clipboard format, for callers holding a bare handle.
void ReleaseStgMedium(STGMEDIUM* pmedium)
{
    if (pmedium == nullptr)
        return;
    if (IUnknown* holder = pmedium->pUnkForRelease) {
        // The data belongs to that object: releasing it is all.
        holder->Release();
    } else {
        // Without a pUnkForRelease the medium owns its data, so tymed alone decides which function
        // frees it.
        switch (pmedium->tymed) {
        case TYMED_HGLOBAL:
            GlobalFree(pmedium->hGlobal);
            break;
        case TYMED_GDI:
            // The same field carries palettes as well as bitmaps, and DeleteObject takes either.
            DeleteObject(pmedium->hBitmap);
            break;
        case TYMED_MFPICT:
            if (HANDLE h = pmedium->hMetaFilePict; h != nullptr) {
                // The block holds a handle to a separate metafile, which freeing the block would
                // leak. A block too small for the structure is freed without reading a handle from
                // it.
                if (GlobalSize(h) >= sizeof(METAFILEPICT)) {
                    METAFILEPICT pict;
                    std::memcpy(&pict, GlobalLock(h), sizeof pict);
                    GlobalUnlock(h);
                    DeleteMetaFile(pict.hMF);
                }
                GlobalFree(h);
            }
            break;
        case TYMED_ENHMF:
            DeleteEnhMetaFile(static_cast<HENHMETAFILE>(pmedium->hEnhMetaFile));
            break;
        case TYMED_ISTREAM:
            if (pmedium->pstm != nullptr)
                pmedium->pstm->Release();
            break;
        case TYMED_ISTORAGE:
            if (pmedium->pstg != nullptr)
                pmedium->pstg->Release();
            break;
        case TYMED_FILE:
            // Unlike Windows, the file itself is left where it is: only its
            // name is freed.
            CoTaskMemFree(pmedium->lpszFileName);
            break;
        default:
            break;
        }
    }
    // With the kind reset, a second release of the same medium finds nothing to free.
    pmedium->tymed = TYMED_NULL;
    pmedium->hGlobal = nullptr;
    pmedium->pUnkForRelease = nullptr;
}

namespace platform::ole {

DWORD TymedOfFormat(CLIPFORMAT cf)
{
    switch (cf) {
    case CF_BITMAP:
    case CF_PALETTE:
        return TYMED_GDI;
    case CF_METAFILEPICT:
        return TYMED_MFPICT;
    case CF_ENHMETAFILE:
        return TYMED_ENHMF;
    // Text and registered formats end here too: whatever has no GDI or metafile handle travels as
    // a global block.
    default:
        return TYMED_HGLOBAL;
    }
}

// The copy is a new movable block of the same size. Null stands for an invalid handle as well as
// for a failed allocation.
HGLOBAL CopyGlobal(HGLOBAL h)
{
    if (h == nullptr || GlobalFlags(h) == GMEM_INVALID_HANDLE)
        return nullptr;
    const size_t size = GlobalSize(h);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (copy == nullptr)
        return nullptr;
    // An empty block gives an empty copy, with nothing to lock or move.
    if (size != 0) {
        std::memcpy(GlobalLock(copy), GlobalLock(h), size);
        GlobalUnlock(h);
        GlobalUnlock(copy);
    }
    return copy;
}

namespace {

HBITMAP CopyBitmap(HBITMAP h)
{
    BITMAP bm;
    if (GetObjectType(h) != OBJ_BITMAP || GetObject(h, sizeof bm, &bm) != sizeof bm)
        return nullptr;
    // Rows include their padding: a monochrome bitmap 10 pixels wide and 3 high has 2 bytes per
    // row, so cb is 6.
    const LONG cb = bm.bmWidthBytes * bm.bmHeight;
    if (cb <= 0)
        return nullptr;
    // Same size, planes and depth give the same row layout, so the raw bits can be moved over
    // unconverted.
    HBITMAP copy = CreateBitmap(bm.bmWidth, bm.bmHeight, bm.bmPlanes, bm.bmBitsPixel, nullptr);
    if (copy == nullptr)
        return nullptr;
    std::vector<BYTE> bits(static_cast<size_t>(cb));
    // Anything but the full byte count in either direction discards the new bitmap, so no
    // half-filled copy gets out.
    if (GetBitmapBits(h, cb, bits.data()) != cb
        || SetBitmapBits(copy, static_cast<DWORD>(cb), bits.data()) != cb) {
        DeleteObject(copy);
        return nullptr;
    }
    return copy;
}

HPALETTE CopyPalette(HPALETTE h)
{
    if (GetObjectType(h) != OBJ_PAL)
        return nullptr;
    // Asking with a null buffer returns only the number of entries.
    const UINT count = GetPaletteEntries(h, 0, 0, nullptr);
    if (count == 0 || count > 256)
        return nullptr;
    // LOGPALETTE already contains one entry, so the buffer has room for one more than count.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(storage.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(count);
    GetPaletteEntries(h, 0, count, lp->palPalEntry);
    return CreatePalette(lp);
}

// Copies the metafile as well as the block. A plain byte copy would leave two blocks naming one
// metafile, and releasing both would delete it twice.
HGLOBAL CopyMetaFilePict(HGLOBAL h)
{
    if (GlobalFlags(h) == GMEM_INVALID_HANDLE || GlobalSize(h) != sizeof(METAFILEPICT))
        return nullptr;
    METAFILEPICT pict;
    std::memcpy(&pict, GlobalLock(h), sizeof pict);
    GlobalUnlock(h);
    const UINT size = GetMetaFileBitsEx(pict.hMF, 0, nullptr);
    if (size == 0)
        return nullptr;
    std::vector<BYTE> bits(size);
    if (GetMetaFileBitsEx(pict.hMF, size, bits.data()) != size)
        return nullptr;
    // Only the handle is replaced; the mapping mode and extents in pict carry over from the
    // source.
    pict.hMF = SetMetaFileBitsEx(size, bits.data());
    if (pict.hMF == nullptr)
        return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, sizeof pict);
    if (copy == nullptr) {
        // Nothing else refers to the new metafile yet, so it has to be deleted here.
        DeleteMetaFile(pict.hMF);
        return nullptr;
    }
    std::memcpy(GlobalLock(copy), &pict, sizeof pict);
    GlobalUnlock(copy);
    return copy;
}

}  // namespace

HANDLE CopyFormatData(UINT format, HANDLE h)
{
    if (h == nullptr)
        return nullptr;
    switch (format) {
    case CF_BITMAP:
        return CopyBitmap(static_cast<HBITMAP>(h));
    case CF_PALETTE:
        return CopyPalette(static_cast<HPALETTE>(h));
    case CF_ENHMETAFILE:
        return GetObjectType(h) == OBJ_ENHMETAFILE ? CopyEnhMetaFile(static_cast<HENHMETAFILE>(h), nullptr)
                                                   : nullptr;
    case CF_METAFILEPICT:
        return CopyMetaFilePict(h);
    default:
        return CopyGlobal(h);
    }
}

// The kind comes from src.tymed and cf plays no part. On failure pDest, if given, is left as an
// empty medium that can still be released.
HRESULT CopyStgMedium(CLIPFORMAT cf, const STGMEDIUM& src, STGMEDIUM* pDest)
{
    if (pDest == nullptr)
        return E_POINTER;
    std::memset(pDest, 0, sizeof *pDest);
    pDest->tymed = TYMED_NULL;
    HANDLE copy = nullptr;
    switch (src.tymed) {
    case TYMED_HGLOBAL:
        copy = CopyGlobal(src.hGlobal);
        break;
    case TYMED_GDI:
        // TYMED_GDI does not tell a palette from a bitmap, so the handle itself is asked.
        copy = GetObjectType(src.hBitmap) == OBJ_PAL
            ? static_cast<HANDLE>(CopyPalette(static_cast<HPALETTE>(src.hBitmap)))
            : static_cast<HANDLE>(CopyBitmap(static_cast<HBITMAP>(src.hBitmap)));
        break;
    case TYMED_MFPICT:
        copy = CopyMetaFilePict(src.hMetaFilePict);
        break;
    case TYMED_ENHMF:
        copy = CopyFormatData(CF_ENHMETAFILE, src.hEnhMetaFile);
        break;
    case TYMED_ISTREAM: {
        if (src.pstm == nullptr)
            return DV_E_TYMED;
        IStream* clone = nullptr;
        if (FAILED(src.pstm->Clone(&clone)) || clone == nullptr)
            return E_OUTOFMEMORY;
        // A clone starts at the source's current position but has its own pointer, so rewinding it
        // lets the receiver read from the start without moving the source.
        LARGE_INTEGER start;
        start.QuadPart = 0;
        clone->Seek(start, STREAM_SEEK_SET, nullptr);
        pDest->tymed = TYMED_ISTREAM;
        pDest->pstm = clone;
        return S_OK;
    }
    case TYMED_ISTORAGE:
        // Storages are shared, as the reader only reads them.
        if (src.pstg == nullptr)
            return DV_E_TYMED;
        // This reference is the one ReleaseStgMedium gives back.
        src.pstg->AddRef();
        pDest->tymed = TYMED_ISTORAGE;
        pDest->pstg = src.pstg;
        return S_OK;
    default:
        return DV_E_TYMED;
    }
    (void)cf;
    // The helpers answer null for a bad handle too, so that case is also reported as
    // E_OUTOFMEMORY.
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    pDest->tymed = src.tymed;
    pDest->hGlobal = copy;
    return S_OK;
}

}  // namespace platform::ole
