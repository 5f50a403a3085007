// The colour button and the list selection frame, drawn in the text mapping
// mode whatever mode the caller's context was in.
#include "dialogs/ColorButton.h"

#include "engine/render/DrawDevice.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/user/SystemValues.h"
#include "platform/user/WindowTypes.h"

namespace {

// Paints owner-drawn items straight onto the device context that comes with the draw request. The
// button painter works inward from the item rectangle: background, raised or sunken edge,
// one-pixel frame, swatch. The list painter lets a callback draw the content and then passes the
// same item to draw_cursor, so the frame lands on top. Mapping and background modes are put back
// before each function returns.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCursorBlue = RGB(0, 0, 255);

}  // namespace

void DrawColorButton(LPDRAWITEMSTRUCT lpItem, COLORREF color)
{
    CDC* pDC = CDC::FromHandle(lpItem->hDC);
    // In MM_TEXT a logical unit is one pixel, so the insets of 3 and 2 below are pixels.
    const int nOldMapMode = pDC->SetMapMode(MM_TEXT);
    COLORREF swatch = color;
    COLORREF framePen = kBlack;
    if (lpItem->itemState & ODS_DISABLED) {
        swatch = GetSysColor(COLOR_GRAYTEXT);
        framePen = GetSysColor(COLOR_BTNHIGHLIGHT);
    }
    CRect rc(lpItem->rcItem);
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_MENU));
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (lpItem->itemState & ODS_SELECTED)
        pDC->Draw3dRect(&rc, shadow, highlight);
    else
        pDC->Draw3dRect(&rc, highlight, shadow);

    rc.DeflateRect(3, 3);
    CPen pen(PS_SOLID, 1, framePen);
    {
        const CDCSelectGuard select(*pDC, &pen);
        pDC->Rectangle(&rc);
    }
    // Rectangle also filled its inside with the context's current brush, so the swatch must come
    // later. For an item spanning 0 to 20, the frame spans 3 to 17 and the swatch 5 to 15.
    rc.DeflateRect(2, 2);
    pDC->FillSolidRect(&rc, swatch);
    pDC->SetMapMode(nOldMapMode);
}

void draw_cursor(CDC* pDC, UINT nState, RECT* pItem)
{
    const int nOldMapMode = pDC->SetMapMode(MM_TEXT);
    const bool bSelected = (nState & ODS_SELECTED) != 0 && (nState & ODS_COMBOBOXEDIT) == 0;
    CPen pen(PS_SOLID, 1, bSelected ? kCursorBlue : GetSysColor(COLOR_WINDOW));
    {
        const CDCSelectGuard select(*pDC, &pen);
        pDC->MoveTo(pItem->left, pItem->top);
        // LineTo leaves out its end pixel; the next segment starts there and fills the corner.
        pDC->LineTo(pItem->right - 1, pItem->top);
        pDC->LineTo(pItem->right - 1, pItem->bottom);
        pDC->LineTo(pItem->left, pItem->bottom);
        pDC->LineTo(pItem->left, pItem->top);
    }
    pDC->SetMapMode(nOldMapMode);
}

void DrawOwnerListItem(LPDRAWITEMSTRUCT lpItem,
                       const std::function<void(CDrawDevice* pDevice, const RECT& rcItem, int nIndex)>& paint)
{
    CDC* pDC = CDC::FromHandle(lpItem->hDC);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // itemID is unsigned; the cast turns the empty field's all-ones value into -1, which the test
    // below rejects.
    const int nIndex = static_cast<int>(lpItem->itemID);
    if (nIndex >= 0) {
        CDrawDevice device(pDC);
        paint(&device, lpItem->rcItem, nIndex);
    }
    pDC->SetBkMode(nOldMode);
    draw_cursor(pDC, lpItem->itemState, &lpItem->rcItem);
}
