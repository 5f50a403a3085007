// CBitmapButton: loading its pictures and drawing the one its state picks.
#include "platform/mfc/BitmapButton.h"

#include "platform/base/Resource.h"

// Keeps up to four pictures for a button and paints the one that fits the item state it is handed.
// AutoLoad ties the steps together: it attaches to a dialog control, loads pictures named after
// the control's caption and resizes the control to the main one. The main picture is required,
// since sizing and drawing do nothing without it; the other three fall back to it.
IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {

// Loads a picture that may be left out: TRUE when none was asked for.
BOOL LoadOptional(CBitmap& bitmap, LPCTSTR lpszName)
{
    return lpszName == nullptr || bitmap.LoadBitmap(lpszName);
}

}  // namespace

BOOL CBitmapButton::LoadBitmaps(LPCTSTR lpszBitmapResource, LPCTSTR lpszBitmapResourceSel,
                                LPCTSTR lpszBitmapResourceFocus, LPCTSTR lpszBitmapResourceDisabled)
{
    // The old pictures go first, so a repeated call can load anew; if the main load then fails,
    // the button has none.
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    if (!m_bitmap.LoadBitmap(lpszBitmapResource))
        return FALSE;
    BOOL bAllLoaded = LoadOptional(m_bitmapSel, lpszBitmapResourceSel);
    // The load stands left of && so that it runs even when an earlier picture failed.
    bAllLoaded = LoadOptional(m_bitmapFocus, lpszBitmapResourceFocus) && bAllLoaded;
    bAllLoaded = LoadOptional(m_bitmapDisabled, lpszBitmapResourceDisabled) && bAllLoaded;
    return bAllLoaded;
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel,
                                UINT nIDBitmapResourceFocus, UINT nIDBitmapResourceDisabled)
{
    // An id of 0 becomes a null name, which marks an optional picture as left out.
    auto name = [](UINT nID) -> LPCTSTR { return nID != 0 ? MAKEINTRESOURCE(nID) : nullptr; };
    return LoadBitmaps(name(nIDBitmapResource), name(nIDBitmapResourceSel), name(nIDBitmapResourceFocus),
                       name(nIDBitmapResourceDisabled));
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent)
{
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    CString strName;
    GetWindowText(strName);
    // A caption of "OK" asks for "OKU", "OKD", "OKF" and "OKX". The result is not used, because
    // only a missing main picture makes AutoLoad fail.
    LoadBitmaps(strName + "U", strName + "D", strName + "F", strName + "X");
    if (m_bitmap.m_hObject == nullptr)
        return FALSE;
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent()
{
    BITMAP bm{};
    if (m_bitmap.m_hObject == nullptr || m_bitmap.GetBitmap(&bm) == 0)
        return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, bm.bmWidth, bm.bmHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr || m_bitmap.m_hObject == nullptr)
        return;
    const UINT state = lpDrawItemStruct->itemState;
    CBitmap* pBitmap = &m_bitmap;
    // The order decides when states combine: a pressed button with the focus shows the selected
    // picture, or the focus picture if there is no selected one.
    if ((state & ODS_SELECTED) && m_bitmapSel.m_hObject != nullptr)
        pBitmap = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.m_hObject != nullptr)
        pBitmap = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.m_hObject != nullptr)
        pBitmap = &m_bitmapDisabled;
    HDC hdcMem = ::CreateCompatibleDC(lpDrawItemStruct->hDC);
    if (hdcMem == nullptr)
        return;
    HGDIOBJ hOld = ::SelectObject(hdcMem, pBitmap->m_hObject);
    // Copied unscaled from the picture's top left corner: a 32 by 32 picture in a 20 by 20 item
    // loses its right and bottom 12 pixels.
    const RECT& rc = lpDrawItemStruct->rcItem;
    ::BitBlt(lpDrawItemStruct->hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hdcMem, 0, 0,
             SRCCOPY);
    ::SelectObject(hdcMem, hOld);
    ::DeleteDC(hdcMem);
}
