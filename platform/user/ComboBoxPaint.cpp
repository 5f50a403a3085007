// Drawing the combo box's selection field: the sunken edge, the arrow button
// and the selected item (highlighted with a focus rectangle while the combo
// box has the focus, or drawn by the owner through WM_DRAWITEM with
// ODS_COMBOBOXEDIT); and the field's height.
#include <algorithm>

#include "platform/gdi/GdiText.h"
#include "platform/user/ComboBoxInternal.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/FrameControl.h"
#include "platform/user/ListBoxInternal.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::combobox {
namespace {

constexpr int kEdge = 2;  // the sunken edge
constexpr int kTextMargin = 2;

bool IsOwnerDraw(const ComboBox& cb)
{
    return (cb.dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

RECT FieldArea(const ComboBox& cb)
{
    RECT rc;
    ::GetClientRect(cb.hwnd, &rc);
    ::InflateRect(&rc, -kEdge, -kEdge);
    rc.right = std::max(rc.left, rc.right - ::GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

HBRUSH PrepareColors(const ComboBox& cb, HDC hdc)
{
    const HWND hwndParent = ::GetParent(cb.hwnd);
    HBRUSH hbr = nullptr;
    if (hwndParent != nullptr)
        hbr = reinterpret_cast<HBRUSH>(::SendMessage(hwndParent, WM_CTLCOLORLISTBOX,
                                                     reinterpret_cast<WPARAM>(hdc),
                                                     reinterpret_cast<LPARAM>(cb.hwnd)));
    if (hbr == nullptr) {
        ::SetTextColor(hdc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(hdc, ::GetSysColor(COLOR_WINDOW));
        hbr = ::GetSysColorBrush(COLOR_WINDOW);
    }
    return hbr;
}

void DrawOwnerField(const ComboBox& cb, HDC hdc, const RECT& rcItem, bool bEnabled)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(cb.hwnd));
    dis.itemID = static_cast<UINT>(cb.nSel);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_COMBOBOXEDIT;
    if (cb.bFocus && !cb.bDropped)
        dis.itemState |= ODS_SELECTED | ODS_FOCUS;
    if (!bEnabled)
        dis.itemState |= ODS_DISABLED;
    dis.hwndItem = cb.hwnd;
    dis.hDC = hdc;
    dis.rcItem = rcItem;
    if (cb.nSel >= 0)
        dis.itemData = static_cast<ULONG_PTR>(
            ::SendMessage(cb.hwndList, LB_GETITEMDATA, static_cast<WPARAM>(cb.nSel), 0));
    const int nSaved = ::SaveDC(hdc);
    ::SendMessage(::GetParent(cb.hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    ::RestoreDC(hdc, nSaved);
}

void DrawTextField(const ComboBox& cb, HDC hdc, const RECT& rcItem, bool bEnabled)
{
    const bool bHighlight = cb.bFocus && !cb.bDropped && bEnabled;
    if (bHighlight) {
        ::FillRect(hdc, &rcItem, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        ::SetTextColor(hdc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    if (!bEnabled)
        ::SetTextColor(hdc, ::GetSysColor(COLOR_GRAYTEXT));
    if (cb.nSel >= 0) {
        const auto nLength =
            static_cast<int>(::SendMessage(cb.hwndList, LB_GETTEXTLEN, static_cast<WPARAM>(cb.nSel), 0));
        if (nLength > 0) {
            CString strText;
            ::SendMessage(cb.hwndList, LB_GETTEXT, static_cast<WPARAM>(cb.nSel),
                          reinterpret_cast<LPARAM>(strText.GetBuffer(nLength + 1)));
            strText.ReleaseBuffer(nLength);
            RECT rcText = rcItem;
            rcText.left += kTextMargin;
            ::SetBkMode(hdc, TRANSPARENT);
            ::DrawText(hdc, strText, strText.GetLength(), &rcText,
                       DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_LEFT);
        }
    }
    if (cb.bFocus && !cb.bDropped)
        ::DrawFocusRect(hdc, &rcItem);
}

}  // namespace

RECT ItemArea(const ComboBox& cb)
{
    RECT rc = FieldArea(cb);
    ::InflateRect(&rc, -1, -1);
    return rc;
}

RECT ButtonArea(const ComboBox& cb)
{
    RECT rc;
    ::GetClientRect(cb.hwnd, &rc);
    ::InflateRect(&rc, -kEdge, -kEdge);
    rc.left = std::max(rc.left, rc.right - ::GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

void Paint(ComboBox& cb, HDC hdc)
{
    const bool bEnabled = ::IsWindowEnabled(cb.hwnd) != FALSE;
    const int nSaved = ::SaveDC(hdc);
    RECT rc;
    ::GetClientRect(cb.hwnd, &rc);
    ::DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT);
    RECT rcButton = ButtonArea(cb);
    ::DrawFrameControl(hdc, &rcButton, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (bEnabled ? 0u : DFCS_INACTIVE));
    ::SelectObject(hdc, FontOf(cb));
    const HBRUSH hbr = bEnabled ? PrepareColors(cb, hdc) : ::GetSysColorBrush(COLOR_BTNFACE);
    const RECT rcField = FieldArea(cb);
    ::FillRect(hdc, &rcField, hbr);
    const RECT rcItem = ItemArea(cb);
    if (IsOwnerDraw(cb))
        DrawOwnerField(cb, hdc, rcItem, bEnabled);
    else
        DrawTextField(cb, hdc, rcItem, bEnabled);
    ::RestoreDC(hdc, nSaved);
}

int MeasureField(ComboBox& cb)
{
    int nHeight = 16;
    HDC hdc = ::GetDC(cb.hwnd);
    if (hdc != nullptr) {
        HGDIOBJ hOld = ::SelectObject(hdc, FontOf(cb));
        TEXTMETRIC tm;
        if (::GetTextMetrics(hdc, &tm))
            nHeight = static_cast<int>(tm.tmHeight);
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(cb.hwnd, hdc);
    }
    if (!IsOwnerDraw(cb))
        return nHeight + 2;
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = static_cast<UINT>(::GetDlgCtrlID(cb.hwnd));
    mis.itemID = static_cast<UINT>(-1);
    RECT rc;
    ::GetClientRect(cb.hwnd, &rc);
    mis.itemWidth = static_cast<UINT>(std::max(0, static_cast<int>(rc.right)));
    mis.itemHeight = static_cast<UINT>(nHeight);
    ::SendMessage(::GetParent(cb.hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    return std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
}

void FitHeight(ComboBox& cb)
{
    RECT rc;
    ::GetWindowRect(cb.hwnd, &rc);
    const int nField = cb.nFieldItemHeight + kFieldFrame;
    if (rc.bottom - rc.top == nField)
        return;
    cb.bSizing = true;
    ::SetWindowPos(cb.hwnd, nullptr, 0, 0, rc.right - rc.left, nField,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    cb.bSizing = false;
}

}  // namespace platform::combobox
