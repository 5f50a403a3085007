// ImageListToBitmap: an image list laid out as one bitmap, for the callers
// that want all of a list's pictures in one strip.
#include "engine/render/BitmapUtil.h"

#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Paint.h"

BOOL ImageListToBitmap(CImageList* pImageList, CWnd* pWnd, CBitmap* pBitmap)
{
    int cx = 0;
    int cy = 0;
    if (!pImageList || !pBitmap || pBitmap->GetSafeHandle()
        || !ImageList_GetIconSize(pImageList->GetSafeHandle(), &cx, &cy))
        return FALSE;
    const int nCount = pImageList->GetImageCount();
    // Bitmap sides stop at 32767 pixels.
    if (nCount <= 0 || nCount > 32767 / cx)
        return FALSE;
    HWND hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    HDC hdcWnd = GetDC(hwnd);
    if (!hdcWnd)
        return FALSE;
    // Our screens are never palette-based (no RC_PALETTE), so the bitmap
    // needs no palette of the system's entries beside it.
    HBITMAP hbm = CreateCompatibleBitmap(hdcWnd, cx * nCount, cy);
    HDC hdcMem = hbm ? CreateCompatibleDC(hdcWnd) : nullptr;
    if (hdcMem) {
        {
            const CGdiSelectGuard select(hdcMem, hbm);
            for (int i = 0; i < nCount; ++i)
                ImageList_Draw(pImageList->GetSafeHandle(), i, hdcMem, i * cx, 0, ILD_NORMAL);
        }
        DeleteDC(hdcMem);
    }
    ReleaseDC(hwnd, hdcWnd);
    if (!hdcMem || !pBitmap->Attach(hbm)) {
        if (hbm)
            DeleteObject(hbm);
        return FALSE;
    }
    return TRUE;
}
