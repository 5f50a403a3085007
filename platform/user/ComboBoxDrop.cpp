// Dropping and closing the combo box's list, and the keys and the mouse of
// the combo box. The dropped list is a popup that takes the mouse capture
// and is never activated: the focus stays on the combo box, which moves the
// list's highlight for the keys, and no modal loop runs. The highlight
// becomes the selection only when the list closes with a choice.
#include <algorithm>

#include "platform/user/ComboBoxInternal.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ListBoxInternal.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::combobox {

listbox::ListBox* ListOf(const ComboBox& cb)
{
    return cb.hwndList != nullptr ? listbox::FromWindow(cb.hwndList) : nullptr;
}

namespace {

bool HasStrings(const ComboBox& cb)
{
    return (cb.dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == 0
        || (cb.dwStyle & CBS_HASSTRINGS) != 0;
}

// The items one page of the dropped (or the simple form's) list shows.
int DroppedPage(const ComboBox& cb)
{
    const listbox::ListBox* pList = ListOf(cb);
    RECT rc = DroppedListRect(cb);
    if (IsSimple(cb))
        ::GetWindowRect(cb.hwndList, &rc);
    const int nItem = pList != nullptr ? std::max(1, pList->nItemHeight) : 1;
    return std::max(1, (rc.bottom - rc.top - 2 * ::GetSystemMetrics(SM_CYBORDER)) / nItem);
}

// Where a navigation key leads from nFrom (-1: nothing selected), or -1.
int TargetFrom(const ComboBox& cb, int nFrom, UINT nKey)
{
    const int n = ItemCount(cb);
    if (n <= 0)
        return -1;
    const int nPage = std::max(1, DroppedPage(cb) - 1);
    switch (nKey) {
    case VK_UP:
    case VK_LEFT:
        return nFrom < 0 ? 0 : std::max(0, nFrom - 1);
    case VK_DOWN:
    case VK_RIGHT:
        return nFrom < 0 ? 0 : std::min(n - 1, nFrom + 1);
    case VK_HOME:
        return 0;
    case VK_END:
        return n - 1;
    case VK_PRIOR:
        return std::max(0, nFrom - nPage);
    case VK_NEXT:
        return std::min(n - 1, std::max(nFrom, 0) + nPage);
    default:
        return -1;
    }
}

// A closed combo box's keys and wheel change the selection at once.
void SelectClosed(ComboBox& cb, int nTarget)
{
    if (nTarget < 0 || nTarget == cb.nSel)
        return;
    SetSelection(cb, nTarget);
    ShowSelectionText(cb);
    Notify(cb, CBN_SELCHANGE);
}

// An open list's keys move its highlight only.
void Highlight(ComboBox& cb, int nTarget)
{
    listbox::ListBox* pList = ListOf(cb);
    if (pList == nullptr || !listbox::IsValidIndex(*pList, nTarget))
        return;
    listbox::SetSingleSelection(*pList, nTarget);
    listbox::SetCaret(*pList, nTarget, true);
}

int HighlightedItem(const ComboBox& cb)
{
    const listbox::ListBox* pList = ListOf(cb);
    return pList != nullptr ? pList->nSel : -1;
}

}  // namespace

int DroppedWidth(const ComboBox& cb)
{
    RECT rc;
    ::GetWindowRect(cb.hwnd, &rc);
    return std::max(static_cast<int>(rc.right - rc.left), cb.nDroppedWidth);
}

RECT DroppedListRect(const ComboBox& cb)
{
    RECT rc;
    ::GetWindowRect(cb.hwnd, &rc);
    const listbox::ListBox* pList = ListOf(cb);
    const int nItem = pList != nullptr ? std::max(1, pList->nItemHeight) : 1;
    const int nBorders = 2 * ::GetSystemMetrics(SM_CYBORDER);
    int nHeight = std::max(cb.nDroppedHeight - static_cast<int>(rc.bottom - rc.top), nItem + nBorders);
    if ((cb.dwStyle & (CBS_NOINTEGRALHEIGHT | CBS_OWNERDRAWVARIABLE)) == 0)
        nHeight = nBorders + std::max(1, (nHeight - nBorders) / nItem) * nItem;
    const int nWidth = DroppedWidth(cb);
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    RECT rcList;
    rcList.left = std::max(0, std::min(static_cast<int>(rc.left), cxScreen - nWidth));
    rcList.right = rcList.left + nWidth;
    // Below the field, or above it when the screen ends first and there is room.
    if (rc.bottom + nHeight > cyScreen && rc.top - nHeight >= 0)
        rcList.top = rc.top - nHeight;
    else
        rcList.top = rc.bottom;
    rcList.bottom = rcList.top + nHeight;
    return rcList;
}

void Drop(ComboBox& cb, bool bByMouse)
{
    if (cb.bDropped || cb.hwndList == nullptr || IsSimple(cb))
        return;
    const HWND hwnd = cb.hwnd;
    Notify(cb, CBN_DROPDOWN);
    if (!::IsWindow(hwnd) || cb.bDropped)
        return;
    listbox::ListBox* pList = ListOf(cb);
    if (pList == nullptr)
        return;
    // Without a selection, an edit field's text picks the item shown.
    const int nShown = cb.nSel >= 0 ? cb.nSel : PrefixMatch(cb);
    listbox::SetSingleSelection(*pList, nShown);
    const RECT rc = DroppedListRect(cb);
    ::SetWindowPos(cb.hwndList, HWND_TOPMOST, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (nShown >= 0) {
        listbox::SetCaret(*pList, nShown, false);
        listbox::SetTop(*pList, nShown);
    } else {
        listbox::SetTop(*pList, 0);
    }
    cb.bDropped = true;
    pList->bComboPressHeld = bByMouse;
    pList->bTracking = false;
    ::SetCapture(cb.hwndList);
    ::InvalidateRect(hwnd, nullptr, FALSE);
}

void CloseUp(ComboBox& cb, bool bChoose)
{
    if (!cb.bDropped)
        return;
    const HWND hwnd = cb.hwnd;
    cb.bDropped = false;
    const int nChosen = HighlightedItem(cb);
    ::SetWindowPos(cb.hwndList, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    if (::GetCapture() == cb.hwndList)
        ::ReleaseCapture();
    if (!::IsWindow(hwnd))
        return;
    ::InvalidateRect(hwnd, nullptr, FALSE);
    if (bChoose && nChosen >= 0 && nChosen != cb.nSel) {
        SetSelection(cb, nChosen);
        ShowSelectionText(cb);
        Notify(cb, CBN_SELCHANGE);
    } else {
        SetSelection(cb, cb.nSel);  // the list shows the selection again
    }
    if (!::IsWindow(hwnd))
        return;
    Notify(cb, bChoose ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (::IsWindow(hwnd))
        Notify(cb, CBN_CLOSEUP);
}

void OnButtonDown(ComboBox& cb, POINT pt)
{
    const HWND hwnd = cb.hwnd;
    if (!HasFocusWithin(cb)) {
        ::SetFocus(hwnd);
        if (!::IsWindow(hwnd) || !HasFocusWithin(cb))
            return;
    }
    // A drop-down combo box drops from its button only; the rest of the
    // field hands the press to the edit field's focus.
    const RECT rcButton = ButtonArea(cb);
    if (cb.hwndEdit != nullptr && !cb.bDropped && !::PtInRect(&rcButton, pt))
        return;
    if (cb.bDropped)
        CloseUp(cb, false);
    else
        Drop(cb, true);
}

void OnKeyDown(ComboBox& cb, UINT nKey, bool bAlt)
{
    // The simple form has nothing to drop: Alt+arrows do nothing, the other
    // keys select at once.
    if (IsSimple(cb) && bAlt)
        return;
    const bool bToggle = !IsSimple(cb)
        && ((nKey == VK_F4 && !cb.bExtendedUI) || (bAlt && (nKey == VK_DOWN || nKey == VK_UP))
            || (cb.bExtendedUI && !cb.bDropped && nKey == VK_DOWN));
    if (bToggle) {
        if (cb.bDropped)
            CloseUp(cb, true);
        else
            Drop(cb, false);
        return;
    }
    if (cb.bDropped) {
        if (nKey == VK_RETURN)
            CloseUp(cb, true);
        else if (nKey == VK_ESCAPE)
            CloseUp(cb, false);
        else
            Highlight(cb, TargetFrom(cb, HighlightedItem(cb), nKey));
        return;
    }
    SelectClosed(cb, TargetFrom(cb, cb.nSel, nKey));
}

void OnChar(ComboBox& cb, char ch)
{
    if (static_cast<unsigned char>(ch) < 0x20 || !HasStrings(cb))
        return;
    const int nFrom = cb.bDropped ? HighlightedItem(cb) : cb.nSel;
    const char prefix[2] = {ch, 0};
    const auto nFound = static_cast<int>(::SendMessage(cb.hwndList, LB_FINDSTRING, static_cast<WPARAM>(nFrom),
                                                       reinterpret_cast<LPARAM>(prefix)));
    if (nFound < 0)
        return;
    if (cb.bDropped)
        Highlight(cb, nFound);
    else
        SelectClosed(cb, nFound);
}

void OnWheel(ComboBox& cb, int nDelta)
{
    if (cb.bDropped) {
        ::SendMessage(cb.hwndList, WM_MOUSEWHEEL,
                      static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(0, nDelta))), 0);
        return;
    }
    if (nDelta != 0)
        SelectClosed(cb, TargetFrom(cb, cb.nSel, nDelta > 0 ? VK_UP : VK_DOWN));
}

LRESULT DialogCode(const ComboBox& cb, const MSG* pMsg)
{
    LRESULT nCode = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // An open list takes Enter and Esc for itself.
    if (cb.bDropped && pMsg != nullptr && pMsg->message == WM_KEYDOWN
        && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        nCode |= DLGC_WANTMESSAGE;
    return nCode;
}

}  // namespace platform::combobox

namespace platform::listbox {

void ComboListChose(HWND hwndCombo)
{
    if (combobox::ComboBox* pCombo = combobox::FromWindow(hwndCombo))
        combobox::CloseUp(*pCombo, true);
}

void ComboListCancelled(HWND hwndCombo)
{
    if (combobox::ComboBox* pCombo = combobox::FromWindow(hwndCombo))
        combobox::CloseUp(*pCombo, false);
}

}  // namespace platform::listbox
