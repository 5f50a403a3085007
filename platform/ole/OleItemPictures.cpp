// Pictures of client items as enhanced metafiles: their extent, their bytes,
// their exchange as metafile picture blocks, and the icon a package is drawn
// as (a page with its file's name beneath).
#include <algorithm>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClientItemInternal.h"

namespace platform {

// Gives the frame's width and height in HIMETRIC (0.01 mm). The differences are taken in 64 bits
// because two LONGs can lie further apart than a LONG holds: right 2147483647 and left -1 give
// 2147483648, which is refused. Empty or reversed frames fail too, and size is written only on
// success.
bool EnhMetaFileExtent(HENHMETAFILE hemf, SIZE& size)
{
    ENHMETAHEADER header{};
    if (hemf == nullptr || GetEnhMetaFileHeader(hemf, sizeof(header), &header) == 0)
        return false;
    const int64_t cx = int64_t(header.rclFrame.right) - header.rclFrame.left;
    const int64_t cy = int64_t(header.rclFrame.bottom) - header.rclFrame.top;
    if (cx <= 0 || cy <= 0 || cx > INT32_MAX || cy > INT32_MAX)
        return false;
    size = SIZE{static_cast<LONG>(cx), static_cast<LONG>(cy)};
    return true;
}

// Asks for the size first, then for the bytes. A null handle, a zero size or a short read all give
// an empty vector, so callers have one failure to test for.
std::vector<BYTE> EnhMetaFileBytes(HENHMETAFILE hemf)
{
    if (hemf == nullptr)
        return {};
    const UINT nBytes = GetEnhMetaFileBits(hemf, 0, nullptr);
    std::vector<BYTE> bytes(nBytes);
    if (nBytes == 0 || GetEnhMetaFileBits(hemf, nBytes, bytes.data()) != nBytes)
        return {};
    return bytes;
}

// Converts the picture to a Windows metafile and wraps it in a METAFILEPICT block. The caller owns
// two things, the block and the metafile inside it: GlobalFree alone does not delete hMF, so
// DeleteMetaFile must come first, as in GiveLabelledIcon.
HGLOBAL MetaFilePictFromPicture(HENHMETAFILE hemf, const SIZE& extent)
{
    if (hemf == nullptr)
        return nullptr;
    const UINT nBytes = GetWinMetaFileBits(hemf, 0, nullptr, MM_ANISOTROPIC, nullptr);
    if (nBytes == 0)
        return nullptr;
    std::vector<BYTE> bytes(nBytes);
    if (GetWinMetaFileBits(hemf, nBytes, bytes.data(), MM_ANISOTROPIC, nullptr) != nBytes)
        return nullptr;
    HMETAFILE hmf = SetMetaFileBitsEx(nBytes, bytes.data());
    if (hmf == nullptr)
        return nullptr;
    HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    if (hGlobal == nullptr) {
        // Until the block holds it, nothing else refers to the metafile, so it is deleted here.
        DeleteMetaFile(hmf);
        return nullptr;
    }
    auto* pPict = static_cast<METAFILEPICT*>(GlobalLock(hGlobal));
    *pPict = METAFILEPICT{MM_ANISOTROPIC, extent.cx, extent.cy, hmf};
    GlobalUnlock(hGlobal);
    return hGlobal;
}

HENHMETAFILE PictureFromMetaFilePict(HGLOBAL hMetaPict)
{
    if (hMetaPict == nullptr || GlobalSize(hMetaPict) != sizeof(METAFILEPICT))
        return nullptr;
    const auto* pLocked = static_cast<const METAFILEPICT*>(GlobalLock(hMetaPict));
    if (pLocked == nullptr)
        return nullptr;
    // Copying the structure lets the block be unlocked at once, before the early returns below.
    // The hMF in the copy is still the caller's and is not deleted here.
    const METAFILEPICT pict = *pLocked;
    GlobalUnlock(hMetaPict);
    // METAFILEPICT allows zero or negative extents as hints without a real size; such pictures are
    // refused, because the extents set the size of the new picture.
    if (pict.hMF == nullptr || pict.xExt <= 0 || pict.yExt <= 0)
        return nullptr;
    const UINT nBytes = GetMetaFileBitsEx(pict.hMF, 0, nullptr);
    if (nBytes == 0 || nBytes > kMaxPackageBytes)
        return nullptr;
    std::vector<BYTE> bytes(nBytes);
    if (GetMetaFileBitsEx(pict.hMF, nBytes, bytes.data()) != nBytes)
        return nullptr;
    // The new enhanced metafile belongs to the caller; pict supplies the mapping mode and the
    // extents for the conversion.
    return SetWinMetaFileBits(nBytes, bytes.data(), nullptr, &pict);
}

HENHMETAFILE MakePackageIcon(const CString& strLabel)
{
    // Pixels of the reference device; the frame gives them in HIMETRIC.
    HDC hdcRef = GetScreenDC();
    if (hdcRef == nullptr)
        return nullptr;
    const int dpi = std::max(1, GetDeviceCaps(hdcRef, LOGPIXELSX));
    // About 7 pixels for each character and 8 to spare, between 64 and 240. A 10-character label
    // gives 78 pixels, which at 96 dpi is 78 * 2540 / 96 = 2063 HIMETRIC; from 34 characters on
    // the width stays 240.
    const int width = std::clamp(7 * strLabel.GetLength() + 8, 64, 240);
    const int height = 64;
    const RECT frame = {0, 0, width * 2540 / dpi, height * 2540 / dpi};
    HDC hdc = CreateEnhMetaFile(hdcRef, nullptr, &frame, nullptr);
    DeleteDC(hdcRef);
    if (hdc == nullptr)
        return nullptr;
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    // The page is 24 by 32 pixels and centred: for width 78 it runs from 27 to 51. Its top right
    // corner is cut by 8 pixels, and the fold is drawn over the cut.
    const int left = width / 2 - 12, right = width / 2 + 12, top = 4, bottom = 36;
    const POINT page[] = {{left, top}, {right - 8, top}, {right, top + 8}, {right, bottom}, {left, bottom}};
    Polygon(hdc, page, 5);
    const POINT fold[] = {{right - 8, top}, {right - 8, top + 8}, {right, top + 8}};
    Polyline(hdc, fold, 3);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    RECT text = {0, 40, width, height};
    // The label starts 4 pixels below the page. DT_NOPREFIX keeps an ampersand in a file name from
    // being taken as an underline mark.
    DrawText(hdc, strLabel, strLabel.GetLength(), &text, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    return CloseEnhMetaFile(hdc);
}

BOOL GiveLabelledIcon(COleClientItem& item, const CString& strLabel)
{
    HENHMETAFILE hIcon = MakePackageIcon(strLabel.IsEmpty() ? CString("Object") : strLabel);
    SIZE extent;
    // extent is read only when EnhMetaFileExtent has filled it; the order of the && and the
    // conditional guarantees that.
    HGLOBAL hBlock = hIcon != nullptr && EnhMetaFileExtent(hIcon, extent)
        ? MetaFilePictFromPicture(hIcon, extent)
        : nullptr;
    if (hIcon != nullptr)
        DeleteEnhMetaFile(hIcon);
    if (hBlock == nullptr)
        return FALSE;
    // The block and its metafile are destroyed below whatever the item answers, so the item must
    // not hold on to either handle.
    const BOOL bSet = item.SetIconicMetafile(hBlock);
    const METAFILEPICT pict = *static_cast<const METAFILEPICT*>(GlobalLock(hBlock));
    GlobalUnlock(hBlock);
    DeleteMetaFile(pict.hMF);
    GlobalFree(hBlock);
    return bSet;
}

}  // namespace platform

// Hands over the extents as stored: neither their sign nor the mapping mode is checked, so a
// caller that needs a positive size must test for it. On FALSE *pExtent is not written.
BOOL GetMetafilePictExtent(HGLOBAL hMetaFilePict, SIZE* pExtent)
{
    if (hMetaFilePict == nullptr || pExtent == nullptr || GlobalSize(hMetaFilePict) != sizeof(METAFILEPICT))
        return FALSE;
    const auto* pPict = static_cast<const METAFILEPICT*>(GlobalLock(hMetaFilePict));
    if (pPict == nullptr)
        return FALSE;
    *pExtent = SIZE{pPict->xExt, pPict->yExt};
    GlobalUnlock(hMetaFilePict);
    return TRUE;
}
