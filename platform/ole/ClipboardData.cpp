// The clipboard's handles by kind (ClipboardInternal.h): which formats hold
// blocks, GDI objects, metafiles or private handles, how each is checked and
// freed, and the soundness checks of blocks that come from other programs.
#include "platform/ole/ClipboardInternal.h"

#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/ole/Clipboard.h"

namespace platform::clipboard {

// Each check and release here starts from the kind KindOf picks for a format, so IsValidData and
// FreeData must agree on what a kind means: a handle accepted as one kind is later freed as that
// kind. IsSoundClipboardBlock adds a look at the contents of plain blocks once the handle has
// passed as live, and leaves bitmaps to IsSoundDib. Ids without a rule of their own, such as
// registered names from 0xC000, count as global blocks. Nothing is remembered between calls.
DataKind KindOf(UINT format)
{
    if (format == 0)
        return DataKind::Refused;
    if (format == CF_METAFILEPICT)
        return DataKind::MetaFilePict;
    if (format == CF_ENHMETAFILE)
        return DataKind::EnhMetaFile;
    if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST)
        return DataKind::Private;
    if (format == CF_BITMAP || format == CF_PALETTE || (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST))
        return DataKind::GdiObject;
    return DataKind::GlobalBlock;
}

namespace {

bool IsLiveBlock(HANDLE h)
{
    return GlobalFlags(h) != GMEM_INVALID_HANDLE;
}

// The metafile picture a block holds, when it holds exactly one.
bool ReadMetaFilePict(HGLOBAL h, METAFILEPICT& pict)
{
    // The size must match exactly and is tested before the copy, so the memcpy below cannot read
    // past a shorter block.
    if (!IsLiveBlock(h) || GlobalSize(h) != sizeof(METAFILEPICT))
        return false;
    const void* p = GlobalLock(h);
    if (p == nullptr)
        return false;
    // Copied out so the block can be unlocked at once; the metafile handle in the copy still
    // belongs to the block.
    std::memcpy(&pict, p, sizeof pict);
    GlobalUnlock(h);
    return true;
}

}  // namespace

bool IsValidData(UINT format, HANDLE h)
{
    if (h == nullptr)
        return false;
    switch (KindOf(format)) {
    case DataKind::Refused:
        return false;
    case DataKind::GlobalBlock:
        return IsLiveBlock(h);
    // Whatever the owner put there passes, as long as it is not null.
    case DataKind::Private:
        return true;
    case DataKind::EnhMetaFile:
        return GetObjectType(h) == OBJ_ENHMETAFILE;
    case DataKind::MetaFilePict: {
        METAFILEPICT pict;
        // The order matters: pict is uninitialised until ReadMetaFilePict succeeds.
        return ReadMetaFilePict(h, pict) && GetObjectType(pict.hMF) == OBJ_METAFILE;
    }
    case DataKind::GdiObject:
        break;
    }
    // Only GdiObject gets this far; the other kinds have returned.
    const int type = GetObjectType(h);
    if (format == CF_BITMAP)
        return type == OBJ_BITMAP;
    if (format == CF_PALETTE)
        return type == OBJ_PAL;
    // The CF_GDIOBJFIRST range takes any live object but metafiles, which have delete functions of
    // their own while this kind is freed with DeleteObject.
    return type != 0 && type != OBJ_ENHMETAFILE && type != OBJ_METAFILE;
}

void FreeData(UINT format, HANDLE h)
{
    switch (KindOf(format)) {
    case DataKind::GlobalBlock:
        GlobalFree(h);
        break;
    case DataKind::GdiObject:
        DeleteObject(h);  // fails, leaving the object, only while a DC has it selected
        break;
    case DataKind::EnhMetaFile:
        DeleteEnhMetaFile(static_cast<HENHMETAFILE>(h));
        break;
    case DataKind::MetaFilePict: {
        METAFILEPICT pict;
        // The metafile goes first, since its handle can only be read while the block still exists.
        if (ReadMetaFilePict(h, pict))
            DeleteMetaFile(pict.hMF);
        GlobalFree(h);
        break;
    }
    case DataKind::Private:
    case DataKind::Refused:
        break;
    }
}

}  // namespace platform::clipboard

namespace platform {

namespace {

// Whether a packed DIB holds the header, colour table and rows it announces.
bool IsSoundDib(const BYTE* p, size_t size)
{
    if (size < sizeof(DWORD))
        return false;
    DWORD headerSize = 0;
    std::memcpy(&headerSize, p, sizeof headerSize);
    int64_t width = 0, height = 0;
    DWORD bitCount = 0, compression = BI_RGB, used = 0, masks = 0;
    // The core header has no compression or colour count, so those keep their defaults: BI_RGB and
    // 0.
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        if (size < sizeof(BITMAPCOREHEADER))
            return false;
        BITMAPCOREHEADER core;
        std::memcpy(&core, p, sizeof core);
        width = core.bcWidth;
        height = core.bcHeight;
        bitCount = core.bcBitCount;
    } else {
        // Longer headers begin with the BITMAPINFOHEADER fields, so copying that part serves them
        // all; the upper bound keeps the copy inside the block.
        if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > size)
            return false;
        BITMAPINFOHEADER info;
        std::memcpy(&info, p, sizeof info);
        width = info.biWidth;
        // A negative height marks top-down rows. It is widened before the sign changes because
        // -2147483648 has no positive 32-bit counterpart.
        height = info.biHeight < 0 ? -int64_t(info.biHeight) : info.biHeight;
        bitCount = info.biBitCount;
        compression = info.biCompression;
        used = info.biClrUsed;
        if (compression == BI_RLE8 || compression == BI_RLE4) {
            // Run-length rows have no fixed size: the image size says it.
            if (bitCount != (compression == BI_RLE8 ? 8u : 4u) || info.biWidth <= 0 || info.biHeight <= 0
                || used > (DWORD(1) << bitCount))
                return false;
            // A count of 0 means a full table: at 8 bits, 256 entries of 4 bytes, so a 40-byte
            // header needs 1064 bytes plus the image size.
            const uint64_t table = (used ? used : (DWORD(1) << bitCount)) * uint64_t(sizeof(RGBQUAD));
            return info.biSizeImage > 0 && uint64_t(headerSize) + table + info.biSizeImage <= size;
        }
        if (compression == BI_BITFIELDS) {
            if (bitCount != 16 && bitCount != 32)
                return false;
            // Three colour masks follow only the plain 40-byte header; longer ones carry them
            // inside.
            if (headerSize == sizeof(BITMAPINFOHEADER))
                masks = 3 * sizeof(DWORD);
        } else if (compression != BI_RGB) {
            return false;  // JPEG or PNG inside a DIB: for printers only
        }
    }
    if (width <= 0 || height <= 0
        || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24
            && bitCount != 32))
        return false;
    // Up to 8 bits a count of 0 means the full table; above that the table is optional and 0 means
    // none.
    const uint64_t colours = bitCount <= 8 ? (used ? used : (DWORD(1) << bitCount)) : used;
    if (bitCount <= 8 && colours > (DWORD(1) << bitCount))
        return false;
    const uint64_t entry = headerSize == sizeof(BITMAPCOREHEADER) ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
    const uint64_t head = uint64_t(headerSize) + masks + colours * entry;
    // Must come before the row check, where size - head would otherwise wrap around.
    if (head > size)
        return false;
    // Width and height are 32-bit: the product is compared by division, as it
    // may pass 64 bits.
    const uint64_t stride = ((uint64_t(width) * bitCount + 31) / 32) * 4;
    // Rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, so 12 bytes, and 25 bytes left
    // hold 2 rows. The width is positive here, so stride is at least 4 and never divides by zero.
    return uint64_t(height) <= (size - head) / stride;
}

}  // namespace

bool IsSoundClipboardBlock(UINT format, HGLOBAL hMem)
{
    using clipboard::DataKind;
    // Private formats are refused first because IsValidData would let them through.
    if (clipboard::KindOf(format) == DataKind::Private || !clipboard::IsValidData(format, hMem))
        return false;
    if (clipboard::KindOf(format) != DataKind::GlobalBlock)
        return true;
    const size_t size = GlobalSize(hMem);
    const auto* p = static_cast<const BYTE*>(GlobalLock(hMem));
    if (p == nullptr)
        return false;
    bool sound = true;
    switch (format) {
    case CF_TEXT:
    case CF_OEMTEXT:
        sound = std::memchr(p, 0, size) != nullptr;
        break;
    case CF_UNICODETEXT:
        sound = false;
        // Steps by whole characters: the bytes 41 00 00 42 hold two adjacent zeros but no zero
        // character. An odd last byte is ignored.
        for (size_t i = 0; i + 1 < size; i += 2) {
            if (p[i] == 0 && p[i + 1] == 0) {
                sound = true;
                break;
            }
        }
        break;
    case CF_LOCALE:
        sound = size == sizeof(LCID);
        break;
    case CF_DIB:
    case CF_DIBV5:
        sound = IsSoundDib(p, size);
        break;
    default:
        break;
    }
    GlobalUnlock(hMem);
    return sound;
}

}  // namespace platform
