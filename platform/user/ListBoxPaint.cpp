// Drawing the list box: the colours its owner gives through
// WM_CTLCOLORLISTBOX, each item (text on the window or highlight colour, or
// WM_DRAWITEM for an owner-drawn list) and the caret item's dotted focus
// rectangle.
#include <algorithm>

#include "platform/gdi/GdiText.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/FrameControl.h"
#include "platform/user/ListBoxInternal.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::listbox {
namespace {

// Text starts this far from the item's left edge.
constexpr int kTextMargin = 2;

// The flags add up: the selected caret item of a disabled list that has the focus gets
// ODS_SELECTED, ODS_FOCUS and ODS_DISABLED together. The text path and the owner's WM_DRAWITEM
// both work from this one value.
UINT ItemState(const ListBox& lb, int nIndex)
{
    UINT nState = 0;
    if (IsSelected(lb, nIndex))
        nState |= ODS_SELECTED;
    // A combo box's dropped list, shown only while the combo box has the
    // focus, marks its highlighted item as focused.
    const bool bFocus = lb.bFocus || (IsDroppedList(lb) && ::IsWindowVisible(lb.hwnd));
    if (bFocus && nIndex == lb.nCaret)
        nState |= ODS_FOCUS;
    if (!::IsWindowEnabled(lb.hwnd))
        nState |= ODS_DISABLED;
    return nState;
}

// nIndex must be a valid index, since the text path reads the item without a check. The callers
// have already selected the font and run PrepareColors on hdc. hbrBack serves the text path only:
// an owner-drawn item gets no background from here.
void DrawItemOn(const ListBox& lb, HDC hdc, int nIndex, UINT nAction, HBRUSH hbrBack)
{
    const RECT rc = ItemRect(lb, nIndex);
    const UINT nState = ItemState(lb, nIndex);
    if (IsOwnerDraw(lb)) {
        SendDrawItem(lb, hdc, nIndex, nAction, nState, rc);
        return;
    }
    UINT nFormat = DT_TOP;
    if ((lb.dwStyle & LBS_USETABSTOPS) != 0)
        nFormat |= DT_EXPANDTABS;
    DrawTextItem(hdc, lb.items[static_cast<size_t>(nIndex)].strText, rc, nState, hbrBack, nFormat);
}

// An empty list shows where the caret would be while it has the focus.
void PaintEmptyFocus(const ListBox& lb, HDC hdc)
{
    if (!lb.items.empty() || !lb.bFocus)
        return;
    // The place of index 0 stands in for the missing first item. The owner is given item -1
    // instead, so it can tell that there is only a focus mark to draw.
    RECT rc = ItemRect(lb, 0);
    if (IsOwnerDraw(lb))
        SendDrawItem(lb, hdc, -1, ODA_FOCUS, ODS_FOCUS, rc);
    else
        ::DrawFocusRect(hdc, &rc);
}

}  // namespace

// An nIndex of -1 means "no item": itemID becomes the largest UINT and itemData 0, because the
// index is checked before the store is read.
void SendDrawItem(const ListBox& lb, HDC hdc, int nIndex, UINT nAction, UINT nState, const RECT& rc)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = OwnerControlType(lb);
    dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(OwnerControl(lb)));
    dis.itemID = static_cast<UINT>(nIndex);
    dis.itemAction = nAction;
    dis.itemState = nState;
    dis.hwndItem = OwnerControl(lb);
    dis.hDC = hdc;
    dis.rcItem = rc;
    dis.itemData = IsValidIndex(lb, nIndex) ? lb.items[static_cast<size_t>(nIndex)].dwData : 0;
    const HWND hwndOwner = OwnerWindow(lb);
    if (hwndOwner == nullptr)
        return;
    // The owner may leave the DC as it likes: its state is put back.
    const int nSaved = ::SaveDC(hdc);
    ::SendMessage(hwndOwner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    ::RestoreDC(hdc, nSaved);
}

// Leaves the DC's state as it found it. An unselected, enabled item keeps the text colour already
// in the DC, which is how the colours chosen in PrepareColors reach the text.
void DrawTextItem(HDC hdc, LPCTSTR text, const RECT& rc, UINT nState, HBRUSH hbrBack, UINT nFormat)
{
    const int nSaved = ::SaveDC(hdc);
    if ((nState & ODS_SELECTED) != 0) {
        ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        ::SetTextColor(hdc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        ::FillRect(hdc, &rc, hbrBack);
    }
    // This comes after the selection's colours, so a selected item in a disabled list has grey
    // text on the highlight colour.
    if ((nState & ODS_DISABLED) != 0)
        ::SetTextColor(hdc, ::GetSysColor(COLOR_GRAYTEXT));
    ::SetBkMode(hdc, TRANSPARENT);
    // Only the text is moved in by the margin; the fill and the focus rectangle use the whole of
    // rc.
    RECT rcText = rc;
    rcText.left += kTextMargin;
    ::DrawText(hdc, text, -1, &rcText, nFormat | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
    ::RestoreDC(hdc, nSaved);
    // Drawn last, over fill and text, and after the restore, so the item's own text colour and
    // background mode no longer apply.
    if ((nState & ODS_FOCUS) != 0)
        ::DrawFocusRect(hdc, &rc);
}

HFONT FontOf(const ListBox& lb)
{
    return lb.hFont != nullptr ? lb.hFont : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

// The owner sets text and background colours in hdc while it handles the message, and they stay
// there. Callers therefore save the DC first and restore it when done. The brush is not the
// caller's to delete.
HBRUSH PrepareColors(const ListBox& lb, HDC hdc)
{
    const HWND hwndOwner = OwnerWindow(lb);
    HBRUSH hbr = nullptr;
    if (hwndOwner != nullptr)
        hbr = reinterpret_cast<HBRUSH>(::SendMessage(hwndOwner, WM_CTLCOLORLISTBOX,
                                                     reinterpret_cast<WPARAM>(hdc),
                                                     reinterpret_cast<LPARAM>(OwnerControl(lb))));
    // Without a brush from the owner both colours are set again, so any it set in the DC are
    // replaced too.
    if (hbr == nullptr) {
        ::SetTextColor(hdc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(hdc, ::GetSysColor(COLOR_WINDOW));
        hbr = ::GetSysColorBrush(COLOR_WINDOW);
    }
    return hbr;
}

void EraseBackground(ListBox& lb, HDC hdc)
{
    RECT rc;
    ::GetClientRect(lb.hwnd, &rc);
    const int nSaved = ::SaveDC(hdc);
    ::FillRect(hdc, &rc, PrepareColors(lb, hdc));
    ::RestoreDC(hdc, nSaved);
}

void Paint(ListBox& lb, HDC hdc, const RECT& rcPaint)
{
    if (!lb.bRedraw)
        return;
    RECT rcClient;
    ::GetClientRect(lb.hwnd, &rcClient);
    // The font goes in before the owner is asked for colours, so a font the owner selects during
    // that message stays in use for the items.
    const int nSaved = ::SaveDC(hdc);
    ::SelectObject(hdc, FontOf(lb));
    const HBRUSH hbr = PrepareColors(lb, hdc);
    // Follows the bottom of the last item reached, drawn or not, so the fill below starts in the
    // right place. Three items of height 16 in a client 100 high leave 48 to 100 to fill; an empty
    // list leaves 0, the whole client.
    int nBottom = 0;
    for (int i = lb.nTop; i < Count(lb); ++i) {
        const RECT rc = ItemRect(lb, i);
        if (rc.top >= rcClient.bottom)
            break;
        nBottom = rc.bottom;
        RECT rcShown;
        if (::IntersectRect(&rcShown, &rc, &rcPaint))
            DrawItemOn(lb, hdc, i, ODA_DRAWENTIRE, hbr);
    }
    if (nBottom < rcClient.bottom) {
        const RECT rcRest = {rcClient.left, nBottom, rcClient.right, rcClient.bottom};
        ::FillRect(hdc, &rcRest, hbr);
    }
    // After the fill, which would otherwise cover the focus mark.
    PaintEmptyFocus(lb, hdc);
    ::RestoreDC(hdc, nSaved);
}

// Draws outside WM_PAINT. The state is read from lb at this moment, so callers change the
// selection or caret first and call this afterwards. nIndex must be valid.
void DrawItemNow(ListBox& lb, int nIndex, UINT nAction)
{
    if (!lb.bRedraw || !::IsWindowVisible(lb.hwnd))
        return;
    RECT rcClient;
    ::GetClientRect(lb.hwnd, &rcClient);
    const RECT rc = ItemRect(lb, nIndex);
    RECT rcShown;
    if (!::IntersectRect(&rcShown, &rc, &rcClient))
        return;
    HDC hdc = ::GetDC(lb.hwnd);
    if (hdc == nullptr)
        return;
    const int nSaved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
    ::SelectObject(hdc, FontOf(lb));
    const HBRUSH hbr = PrepareColors(lb, hdc);
    DrawItemOn(lb, hdc, nIndex, nAction, hbr);
    ::RestoreDC(hdc, nSaved);
    ::ReleaseDC(lb.hwnd, hdc);
}

// The owner is told of the change at once. A text list is invalidated instead, and the next Paint
// draws the rectangle or leaves it out according to bFocus.
void DrawEmptyFocusNow(ListBox& lb)
{
    if (!lb.items.empty() || !lb.bRedraw || !::IsWindowVisible(lb.hwnd))
        return;
    const RECT rc = ItemRect(lb, 0);
    if (!IsOwnerDraw(lb)) {
        ::InvalidateRect(lb.hwnd, &rc, TRUE);
        return;
    }
    HDC hdc = ::GetDC(lb.hwnd);
    if (hdc == nullptr)
        return;
    SendDrawItem(lb, hdc, -1, ODA_FOCUS, lb.bFocus ? ODS_FOCUS : 0, rc);
    ::ReleaseDC(lb.hwnd, hdc);
}

}  // namespace platform::listbox
