// Drawing the combo box's selection field: the sunken edge, the arrow button
// and the selected item, drawn by the list's own item painter (highlighted
// with a focus rectangle while the combo box has the focus, or by the owner
// through WM_DRAWITEM with ODS_COMBOBOXEDIT) unless an edit field shows the
// text; and the field's height.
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

bool IsOwnerDraw(const ComboBox& cb)
{
    return (cb.dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

RECT FieldArea(const ComboBox& cb)
{
    RECT rc = FieldRect(cb);
    ::InflateRect(&rc, -kEdge, -kEdge);
    if (!IsSimple(cb))
        rc.right = std::max(rc.left, rc.right - ::GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

// The field's item drawn as the list draws its items: ODS_COMBOBOXEDIT,
// selected and focused while the combo box has the focus and is closed.
void DrawField(const ComboBox& cb, const listbox::ListBox& list, HDC hdc, HBRUSH hbr, bool bEnabled)
{
    const RECT rcItem = ItemArea(cb);
    UINT nState = 0;
    if (cb.bFocus && !cb.bDropped)
        nState |= ODS_FOCUS | (bEnabled ? ODS_SELECTED : 0u);
    if (!bEnabled)
        nState |= ODS_DISABLED;
    if (IsOwnerDraw(cb)) {
        listbox::SendDrawItem(list, hdc, cb.nSel, ODA_DRAWENTIRE, nState | ODS_COMBOBOXEDIT, rcItem);
        return;
    }
    const CString strText =
        listbox::IsValidIndex(list, cb.nSel) ? list.items[static_cast<size_t>(cb.nSel)].strText : CString();
    listbox::DrawTextItem(hdc, strText, rcItem, nState, hbr, DT_VCENTER);
}

}  // namespace

RECT FieldRect(const ComboBox& cb)
{
    RECT rc;
    ::GetClientRect(cb.hwnd, &rc);
    if (IsSimple(cb))
        rc.bottom = std::min(rc.bottom, rc.top + cb.nFieldItemHeight + kFieldFrame);
    return rc;
}

void PlaceList(const ComboBox& cb)
{
    if (!IsSimple(cb) || cb.hwndList == nullptr)
        return;
    RECT rc;
    ::GetClientRect(cb.hwnd, &rc);
    const RECT rcField = FieldRect(cb);
    ::SetWindowPos(cb.hwndList, nullptr, 0, rcField.bottom, rc.right,
                   std::max(0, static_cast<int>(rc.bottom - rcField.bottom)), SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ItemArea(const ComboBox& cb)
{
    RECT rc = FieldArea(cb);
    ::InflateRect(&rc, -1, -1);
    return rc;
}

RECT ButtonArea(const ComboBox& cb)
{
    RECT rc = FieldRect(cb);
    ::InflateRect(&rc, -kEdge, -kEdge);
    rc.left = IsSimple(cb) ? rc.right : std::max(rc.left, rc.right - ::GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

void Paint(ComboBox& cb, HDC hdc)
{
    const bool bEnabled = ::IsWindowEnabled(cb.hwnd) != FALSE;
    const int nSaved = ::SaveDC(hdc);
    RECT rc = FieldRect(cb);
    ::DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT);
    RECT rcButton = ButtonArea(cb);
    if (!IsSimple(cb))
        ::DrawFrameControl(hdc, &rcButton, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (bEnabled ? 0u : DFCS_INACTIVE));
    ::SelectObject(hdc, FontOf(cb));
    const listbox::ListBox* pList = ListOf(cb);
    if (pList == nullptr) {
        ::RestoreDC(hdc, nSaved);
        return;
    }
    // The same colours as the list's; a disabled field is on the face colour.
    HBRUSH hbr = listbox::PrepareColors(*pList, hdc);
    if (!bEnabled)
        hbr = ::GetSysColorBrush(COLOR_BTNFACE);
    const RECT rcField = FieldArea(cb);
    ::FillRect(hdc, &rcField, hbr);
    // An edit field draws its own text.
    if (cb.hwndEdit == nullptr)
        DrawField(cb, *pList, hdc, hbr, bEnabled);
    ::RestoreDC(hdc, nSaved);
}

int MeasureField(ComboBox& cb)
{
    int nHeight = listbox::FontHeight(cb.hwnd, FontOf(cb));
    if (nHeight <= 0)
        nHeight = 16;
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
    if (IsSimple(cb))
        return;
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
