// COleClientItem made from a data object: an embedded object ("Embed Source"
// with its "Object Descriptor" and picture), a file of a file list as a
// package, or a picture (enhanced metafile, metafile picture, DIB, bitmap).
// Everything read is checked against the size of its block first; data that
// fails makes no item and leaves the item as it was.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiDib.h"
#include "platform/gdi/PackedDib.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleClientItemInternal.h"
#include "platform/ole/OleDataObject.h"

namespace {

// Fixed part of an OBJECTDESCRIPTOR: cbSize, clsid, dwDrawAspect, sizel,
// pointl, dwStatus, dwFullUserTypeName, dwSrcOfCopy.
constexpr size_t kDescriptorFixed = 52;
// Offsets count from the block's start: cbSize (4), clsid (16) and dwDrawAspect (4) put sizel at
// 24; sizel (8), pointl (8) and dwStatus (4) then put dwFullUserTypeName at 44.
constexpr size_t kDescriptorTypeName = 44;
constexpr size_t kDescriptorSizel = 24;
// Fixed part of a DROPFILES block: pFiles, pt, fNC, fWide.
constexpr size_t kDropFilesFixed = 20;

// Registering the same name again gives the same format number, so the result need not be kept
// between calls.
CLIPFORMAT EmbedSourceFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormat(CF_EMBEDSOURCE_NAME));
}

CLIPFORMAT ObjectDescriptorFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormat(CF_OBJECTDESCRIPTOR_NAME));
}

// Reads a little-endian value byte by byte, so p needs no alignment: 34 00 00 00 in hex gives 52.
// The caller must have checked that four bytes are there.
uint32_t Get32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A global block's bytes; false when the format is absent or the block is
// larger than any item takes.
bool ReadGlobal(COleDataObject* pData, CLIPFORMAT cf, std::vector<BYTE>& bytes)
{
    // The block is this function's to free from here on; both the accepted and the refused case
    // reach GlobalFree below.
    HGLOBAL hGlobal = pData->GetGlobalData(cf);
    if (hGlobal == nullptr)
        return false;
    const size_t n = GlobalSize(hGlobal);
    bool bOk = n <= kMaxPackageBytes;
    if (bOk) {
        const auto* p = static_cast<const BYTE*>(GlobalLock(hGlobal));
        // An empty block may lock to null and still counts as read, leaving bytes as the caller
        // passed it. Null for a block with a size is a failure.
        bOk = p != nullptr || n == 0;
        if (p != nullptr)
            bytes.assign(p, p + n);
        GlobalUnlock(hGlobal);
    }
    GlobalFree(hGlobal);
    return bOk;
}

// UTF-16 text at offset, ending with a zero inside the block, in the
// process's code page.
bool ReadWide(const std::vector<BYTE>& block, size_t offset, size_t end, CString& text)
{
    std::u16string wide;
    // The bytes 41 00 42 00 00 00 with end 6 give "AB": the zero at offset 4 still fits. With end
    // 5 the loop stops before it and the text is refused as unterminated.
    for (size_t at = offset; at + 2 <= end; at += 2) {
        const char16_t c = char16_t(block[at] | block[at + 1] << 8);
        if (c == 0) {
            std::string ansi;
            // Text that cannot be converted to the code page is refused, and the caller's string
            // is assigned only after the conversion worked.
            if (!platform::Utf8ToAnsi(platform::Utf16ToUtf8(wide), ansi))
                return false;
            text = CString(ansi.c_str());
            return true;
        }
        wide.push_back(c);
    }
    return false;
}

// The type name and extent an "Object Descriptor" gives. False for a block
// that is not sound.
bool ParseDescriptor(const std::vector<BYTE>& block, CString& strTypeName, SIZE& extent)
{
    if (block.size() < kDescriptorFixed)
        return false;
    const size_t cbSize = Get32(block.data());
    // The block may be larger than the descriptor says, but not smaller. From here cbSize, not the
    // block's size, is the limit for the name.
    if (cbSize < kDescriptorFixed || cbSize > block.size())
        return false;
    // The extent is passed on unchecked, even zero or negative; CreateFromData uses it only when
    // both sides are positive.
    extent = SIZE{static_cast<LONG>(Get32(&block[kDescriptorSizel])),
                  static_cast<LONG>(Get32(&block[kDescriptorSizel + 4]))};
    const size_t offName = Get32(&block[kDescriptorTypeName]);
    // Offset zero means the descriptor carries no type name. That is still a sound block, and
    // strTypeName stays as it was.
    if (offName == 0)
        return true;
    // The name must start after the fixed part and inside the descriptor. With cbSize 64 and
    // offset 52, twelve bytes remain: five characters and the closing zero.
    if (offName < kDescriptorFixed || offName >= cbSize)
        return false;
    return ReadWide(block, offName, cbSize, strTypeName);
}

// The first name of a CF_HDROP block, in the process's code page.
bool FirstDroppedFile(const std::vector<BYTE>& block, CString& strPath)
{
    if (block.size() < kDropFilesFixed)
        return false;
    const size_t offFiles = Get32(block.data());
    // fWide follows pFiles (4), pt (8) and fNC (4), hence offset 16. It tells whether the names
    // are UTF-16 or single bytes.
    const bool bWide = Get32(&block[16]) != 0;
    if (offFiles < kDropFilesFixed || offFiles >= block.size())
        return false;
    if (bWide) {
        if (!ReadWide(block, offFiles, block.size(), strPath))
            return false;
    } else {
        const auto* pBegin = reinterpret_cast<const char*>(&block[offFiles]);
        // The search is bounded by the block, so a name without a closing zero is refused rather
        // than read past the end.
        const auto* pEnd = static_cast<const char*>(std::memchr(pBegin, 0, block.size() - offFiles));
        if (pEnd == nullptr)
            return false;
        strPath = CString(std::string(pBegin, pEnd).c_str());
    }
    // An empty name at the start marks an empty list, which gives no file.
    return !strPath.IsEmpty();
}

// A file's bytes, refusing anything but a regular file of at most
// kMaxPackageBytes before reading any of it.
bool ReadPackageFile(const CString& strPath, std::vector<BYTE>& bytes)
{
    const std::string path = platform::PathToFileSystem(strPath);
    if (path.empty())
        return false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The checks are made on the open descriptor, not on the path, so they hold for the very file
    // that is read even if the path is replaced meanwhile.
    struct stat st {};
    bool bOk = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0
        && static_cast<uint64_t>(st.st_size) <= kMaxPackageBytes;
    if (bOk) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            // One read may bring less than asked, so each asks for the rest after done. A file
            // that grows meanwhile is still read only up to the size found by fstat.
            const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        bytes.resize(done);
    }
    close(fd);
    return bOk;
}

HENHMETAFILE PictureFromMetaFilePict(COleDataObject* pData, SIZE& extent, bool& bExtent)
{
    STGMEDIUM medium{};
    FORMATETC request = {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    if (!pData->GetData(CF_METAFILEPICT, &medium, &request))
        return nullptr;
    HENHMETAFILE hemf = nullptr;
    HGLOBAL hBlock = medium.hMetaFilePict;
    // The size must match exactly before the block is read as a METAFILEPICT.
    if (hBlock != nullptr && GlobalSize(hBlock) == sizeof(METAFILEPICT)) {
        METAFILEPICT pict = *static_cast<const METAFILEPICT*>(GlobalLock(hBlock));
        GlobalUnlock(hBlock);
        // The first call, without a buffer, asks for the size, so the limit is applied before
        // memory is taken. The second must deliver exactly that many bytes.
        const UINT nBytes = pict.hMF != nullptr ? GetMetaFileBitsEx(pict.hMF, 0, nullptr) : 0;
        if (nBytes != 0 && nBytes <= kMaxPackageBytes) {
            std::vector<BYTE> bytes(nBytes);
            if (GetMetaFileBitsEx(pict.hMF, nBytes, bytes.data()) == nBytes)
                hemf = SetWinMetaFileBits(nBytes, bytes.data(), nullptr, &pict);
        }
        // In these two mapping modes positive extents are the picture's size in HIMETRIC. Negative
        // ones give only a ratio, so they are not taken as a size. The extent is reported even
        // when the conversion above gave no picture.
        if ((pict.mm == MM_ANISOTROPIC || pict.mm == MM_ISOTROPIC) && pict.xExt > 0 && pict.yExt > 0) {
            extent = SIZE{pict.xExt, pict.yExt};
            bExtent = true;
        }
    }
    ReleaseStgMedium(&medium);
    return hemf;
}

HENHMETAFILE PictureFromEnhMetaFile(COleDataObject* pData)
{
    STGMEDIUM medium{};
    FORMATETC request = {CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
    if (!pData->GetData(CF_ENHMETAFILE, &medium, &request))
        return nullptr;
    HENHMETAFILE hemf = nullptr;
    // The medium's metafile goes away with ReleaseStgMedium, so the item gets a copy of its own.
    if (medium.hEnhMetaFile != nullptr)
        hemf = CopyEnhMetaFile(static_cast<HENHMETAFILE>(medium.hEnhMetaFile), nullptr);
    ReleaseStgMedium(&medium);
    return hemf;
}

HENHMETAFILE PictureFromDib(COleDataObject* pData)
{
    std::vector<BYTE> dib;
    if (!ReadGlobal(pData, CF_DIB, dib))
        return nullptr;
    HBITMAP hbm = platform::CreateBitmapFromPackedDib(dib.data(), dib.size());
    // A bitmap that could not be made arrives here as null and comes back as a null picture, so no
    // separate check is needed. The bitmap can be deleted afterwards because its pixels are
    // recorded in the metafile.
    HENHMETAFILE hemf = platform::PictureFromBitmap(hbm);
    if (hbm != nullptr)
        DeleteObject(hbm);
    return hemf;
}

HENHMETAFILE PictureFromGdiBitmap(COleDataObject* pData)
{
    STGMEDIUM medium{};
    FORMATETC request = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    if (!pData->GetData(CF_BITMAP, &medium, &request))
        return nullptr;
    HENHMETAFILE hemf = platform::PictureFromBitmap(static_cast<HBITMAP>(medium.hBitmap));
    ReleaseStgMedium(&medium);
    return hemf;
}

bool IsStaticFormat(CLIPFORMAT cf)
{
    return cf == CF_ENHMETAFILE || cf == CF_METAFILEPICT || cf == CF_DIB || cf == CF_BITMAP;
}

// The picture of the static formats in order of preference: the first
// format offered decides (its damage makes no picture); cfOnly (not 0)
// allows that format alone.
HENHMETAFILE StaticPicture(COleDataObject* pData, SIZE& extent, bool& bExtent, CLIPFORMAT cfOnly = 0)
{
    // With cfOnly set to CF_DIB, an enhanced metafile on offer is passed over. Of the four formats
    // only CF_METAFILEPICT fills in extent; for the others the caller measures the picture.
    auto allowed = [&](CLIPFORMAT cf) { return (cfOnly == 0 || cfOnly == cf) && pData->IsDataAvailable(cf); };
    if (allowed(CF_ENHMETAFILE))
        return PictureFromEnhMetaFile(pData);
    if (allowed(CF_METAFILEPICT))
        return PictureFromMetaFilePict(pData, extent, bExtent);
    if (allowed(CF_DIB))
        return PictureFromDib(pData);
    if (allowed(CF_BITMAP))
        return PictureFromGdiBitmap(pData);
    return nullptr;
}

CString BaseName(const CString& strPath)
{
    const std::string path(static_cast<LPCTSTR>(strPath));
    // Both separators count, so "a/b\c.txt" gives "c.txt". A path that ends in a separator gives
    // an empty name.
    const size_t slash = path.find_last_of("/\\");
    return CString(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
}

CString Extension(const CString& strName)
{
    const std::string name(static_cast<LPCTSTR>(strName));
    // "report.tar.gz" gives "gz". A leading dot alone does not start an extension, so ".profile"
    // gives none.
    const size_t dot = name.rfind('.');
    return CString(dot == std::string::npos || dot == 0 ? "" : name.c_str() + dot + 1);
}

}  // namespace

HENHMETAFILE platform::PictureFromBitmap(HBITMAP hbm)
{
    BITMAP bm{};
    if (hbm == nullptr || GetObject(hbm, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    // Computed in 64 bits so that large sides cannot wrap around the limit. 8192 by 8192 pixels
    // make exactly 256 MB and still pass; one more column does not.
    const uint64_t nBytes = uint64_t(bm.bmWidth) * uint64_t(bm.bmHeight) * 4;
    if (nBytes > kMaxPackageBytes)
        return nullptr;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = bm.bmWidth;
    bmi.bmiHeader.biHeight = bm.bmHeight;
    bmi.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows need no padding, which is what makes width * height * 4 the
    // exact buffer size. The same header serves reading and drawing, so the row order agrees.
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    // Allocated before the DC is obtained, so a failed allocation leaves no DC behind.
    std::vector<BYTE> bits(static_cast<size_t>(nBytes));
    HDC hdcRef = GetScreenDC();
    if (hdcRef == nullptr)
        return nullptr;
    HENHMETAFILE hemf = nullptr;
    // At least 1, because the frame below is divided by it.
    const int dpi = std::max(1, GetDeviceCaps(hdcRef, LOGPIXELSX));
    if (GetDIBits(hdcRef, hbm, 0, static_cast<UINT>(bm.bmHeight), bits.data(), &bmi, DIB_RGB_COLORS)
        == bm.bmHeight) {
        // The frame is in 0.01 mm, 2540 to the inch: 192 pixels at 96 dpi give 5080, or 50.8 mm.
        // The product is taken in 64 bits before dividing.
        const RECT frame = {0, 0, static_cast<LONG>(int64_t(bm.bmWidth) * 2540 / dpi),
                            static_cast<LONG>(int64_t(bm.bmHeight) * 2540 / dpi)};
        if (HDC hdc = CreateEnhMetaFile(hdcRef, nullptr, &frame, nullptr); hdc != nullptr) {
            StretchDIBits(hdc, 0, 0, bm.bmWidth, bm.bmHeight, 0, 0, bm.bmWidth, bm.bmHeight, bits.data(),
                          &bmi, DIB_RGB_COLORS, SRCCOPY);
            // Closing the recording DC ends it and yields the metafile, which the caller then
            // owns.
            hemf = CloseEnhMetaFile(hdc);
        }
    }
    DeleteDC(hdcRef);
    return hemf;
}

BOOL COleClientItem::CanCreateStaticFromData(COleDataObject* pDataObject)
{
    if (pDataObject == nullptr)
        return FALSE;
    // Asks only what is on offer and reads no data, so a TRUE here does not promise that damaged
    // data will make an item.
    for (CLIPFORMAT cf :
         {CLIPFORMAT(CF_ENHMETAFILE), CLIPFORMAT(CF_METAFILEPICT), CLIPFORMAT(CF_DIB), CLIPFORMAT(CF_BITMAP)})
        if (pDataObject->IsDataAvailable(cf))
            return TRUE;
    return FALSE;
}

BOOL COleClientItem::CanCreateFromData(COleDataObject* pDataObject)
{
    if (pDataObject == nullptr)
        return FALSE;
    if (pDataObject->IsDataAvailable(EmbedSourceFormat()) || pDataObject->IsDataAvailable(CF_HDROP))
        return TRUE;
    return CanCreateStaticFromData(pDataObject);
}

BOOL COleClientItem::CreateStaticFromData(COleDataObject* pDataObject, OLERENDER render, CLIPFORMAT cfFormat,
                                          LPFORMATETC lpFormatEtc)
{
    if (pDataObject == nullptr || (render != OLERENDER_DRAW && render != OLERENDER_NONE)
        || (cfFormat != 0 && !IsStaticFormat(cfFormat)) || lpFormatEtc != nullptr) {
        m_scLast = E_INVALIDARG;
        return FALSE;
    }
    // Everything is gathered here first. On an early return its destructor frees whatever pictures
    // it holds, and the item has not been touched.
    Contents contents;
    contents.kind = kindStatic;
    contents.strTypeName = "Picture";
    contents.hPicture = StaticPicture(pDataObject, contents.sizeContent, contents.bContentExtent, cfFormat);
    if (contents.hPicture == nullptr) {
        m_scLast = DV_E_FORMATETC;
        return FALSE;
    }
    // A metafile picture may have brought its own extent, which wins; otherwise the picture is
    // measured.
    if (!contents.bContentExtent)
        contents.bContentExtent = platform::EnhMetaFileExtent(contents.hPicture, contents.sizeContent);
    Adopt(contents);
    return TRUE;
}

BOOL COleClientItem::CreateFromData(COleDataObject* pDataObject, OLERENDER render, CLIPFORMAT cfFormat,
                                    LPFORMATETC lpFormatEtc)
{
    if (pDataObject == nullptr || (render != OLERENDER_DRAW && render != OLERENDER_NONE) || cfFormat != 0
        || lpFormatEtc != nullptr) {
        m_scLast = E_INVALIDARG;
        return FALSE;
    }
    Contents contents;
    // The object's own data comes before a file list, and that before a plain picture. The first
    // kind on offer decides: if its data is damaged, the call fails instead of trying the next.
    if (pDataObject->IsDataAvailable(EmbedSourceFormat())) {
        // The object's own data, described by its descriptor, drawn from a
        // picture it offers beside it (else as a frame with its name).
        contents.kind = kindEmbedded;
        if (!ReadGlobal(pDataObject, EmbedSourceFormat(), contents.data)) {
            m_scLast = DV_E_FORMATETC;
            return FALSE;
        }
        if (pDataObject->IsDataAvailable(ObjectDescriptorFormat())) {
            std::vector<BYTE> descriptor;
            SIZE extent{};
            if (!ReadGlobal(pDataObject, ObjectDescriptorFormat(), descriptor)
                || !ParseDescriptor(descriptor, contents.strTypeName, extent)) {
                m_scLast = DV_E_FORMATETC;
                return FALSE;
            }
            // A descriptor without a positive extent is still accepted; the size is then sought in
            // the picture.
            if (extent.cx > 0 && extent.cy > 0) {
                contents.sizeContent = extent;
                contents.bContentExtent = true;
            }
        }
        SIZE extent{};
        bool bExtent = false;
        if (pDataObject->IsDataAvailable(CF_ENHMETAFILE))
            contents.hPicture = PictureFromEnhMetaFile(pDataObject);
        else if (pDataObject->IsDataAvailable(CF_METAFILEPICT))
            contents.hPicture = PictureFromMetaFilePict(pDataObject, extent, bExtent);
        // The descriptor's extent wins, then the one given with the metafile picture, and last the
        // one measured from the picture.
        if (!contents.bContentExtent && bExtent) {
            contents.sizeContent = extent;
            contents.bContentExtent = true;
        }
        if (!contents.bContentExtent)
            contents.bContentExtent = platform::EnhMetaFileExtent(contents.hPicture, contents.sizeContent);
    } else if (pDataObject->IsDataAvailable(CF_HDROP)) {
        // A file of the desktop, wrapped whole: its bytes, name and type,
        // shown as an icon with its name.
        std::vector<BYTE> list;
        CString strPath;
        if (!ReadGlobal(pDataObject, CF_HDROP, list) || !FirstDroppedFile(list, strPath)) {
            m_scLast = DV_E_FORMATETC;
            return FALSE;
        }
        // This call fills and adopts contents of its own, so the result is returned directly and
        // the Adopt below is skipped. The same holds for the static case.
        return CreateFromFile(strPath);
    } else {
        return CreateStaticFromData(pDataObject, render, cfFormat, lpFormatEtc);
    }
    Adopt(contents);
    return TRUE;
}

BOOL COleClientItem::CreateFromFile(LPCTSTR lpszFileName, REFCLSID clsid, BOOL bLink, OLERENDER render,
                                    CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (lpszFileName == nullptr || *lpszFileName == '\0' || clsid != GUID_NULL || bLink
        || (render != OLERENDER_DRAW && render != OLERENDER_NONE) || cfFormat != 0
        || lpFormatEtc != nullptr) {
        m_scLast = E_INVALIDARG;
        return FALSE;
    }
    // A file of the desktop, wrapped whole: its bytes, name and type, shown
    // as an icon with its name.
    const CString strPath(lpszFileName);
    Contents contents;
    if (!ReadPackageFile(strPath, contents.data)) {
        m_scLast = DV_E_FORMATETC;
        return FALSE;
    }
    contents.kind = kindPackage;
    contents.strFileName = BaseName(strPath);
    // Taken from the bare file name, so a dot in a folder does not count: "/a.b/readme" has no
    // extension.
    contents.strExtension = Extension(contents.strFileName);
    contents.strTypeName = "Package";
    contents.hIcon = platform::MakePackageIcon(contents.strFileName);
    if (contents.hIcon == nullptr) {
        m_scLast = E_OUTOFMEMORY;
        return FALSE;
    }
    // A copy, not the same handle, because Clear deletes picture and icon separately. With it,
    // drawing in the content aspect shows the icon as well.
    contents.hPicture = CopyEnhMetaFile(contents.hIcon, nullptr);
    contents.bContentExtent = platform::EnhMetaFileExtent(contents.hIcon, contents.sizeContent);
    contents.nDrawAspect = DVASPECT_ICON;
    Adopt(contents);
    return TRUE;
}
