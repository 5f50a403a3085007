// The list box's mouse and keyboard: a press selects as the style says and
// holds the capture while the pointer drags the selection (scrolling on a
// timer above and below the list), the release reports LBN_SELCHANGE; the
// navigation keys, Space and typed letters move the caret and the selection.
// A combo box's dropped list follows the pointer instead and tells its combo
// box when a choice is made or abandoned.
#include <algorithm>

#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ListBoxInternal.h"
#include "platform/user/Mouse.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/ScrollBarInternal.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::listbox {
namespace {

bool KeyHeld(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}

// The anchor's range over the selection the press or key started from.
std::vector<bool> RangeOver(const ListBox& lb, std::vector<bool> base, int nTo, bool bSelect)
{
    base.resize(lb.items.size(), false);
    const int nFrom = IsValidIndex(lb, lb.nAnchor) ? lb.nAnchor : nTo;
    for (int i = std::min(nFrom, nTo); i <= std::max(nFrom, nTo); ++i)
        base[static_cast<size_t>(i)] = bSelect;
    return base;
}

void SetAutoScroll(ListBox& lb, int nDirection)
{
    if (nDirection == lb.nAutoScroll)
        return;
    lb.nAutoScroll = nDirection;
    if (nDirection != 0)
        ::SetTimer(lb.hwnd, kAutoScrollTimer, kAutoScrollMs, nullptr);
    else
        ::KillTimer(lb.hwnd, kAutoScrollTimer);
}

// A drag reached item nIndex.
void TrackTo(ListBox& lb, int nIndex)
{
    if (!IsValidIndex(lb, nIndex) || (lb.dwStyle & LBS_NOSEL) != 0)
        return;
    if (lb.hwndCombo != nullptr || !IsMultiple(lb)) {
        SetSingleSelection(lb, nIndex);
        SetCaret(lb, nIndex, true);
    } else if (IsExtended(lb)) {
        ApplySelection(lb, RangeOver(lb, lb.trackBase, nIndex, lb.bTrackSelects));
        SetCaret(lb, nIndex, true);
    }
}

void StartExtendedPress(ListBox& lb, int nItem, UINT nFlags)
{
    const bool bShift = (nFlags & MK_SHIFT) != 0;
    const bool bControl = (nFlags & MK_CONTROL) != 0;
    if (!bShift || !IsValidIndex(lb, lb.nAnchor))
        lb.nAnchor = nItem;
    lb.bTrackAdds = bControl;
    lb.trackBase = bControl ? Selection(lb) : std::vector<bool>(lb.items.size(), false);
    // Control+click toggles the item; the range dragged takes its new state.
    lb.bTrackSelects = bControl && !bShift ? !IsSelected(lb, nItem) : true;
    if (bControl && bShift)
        lb.bTrackSelects = IsSelected(lb, lb.nAnchor);
    ApplySelection(lb, RangeOver(lb, lb.trackBase, nItem, lb.bTrackSelects));
    SetCaret(lb, nItem, true);
}

// The dropped list holds the capture, so a press on its own scroll bar
// arrives here. The bar's own tracking runs it as on any window: arrows and
// the track repeat while held, the thumb drags. Its loop takes the moves and
// the release, so they neither select items nor close the list, and the
// list keeps the capture afterwards.
bool PressOnScrollBar(ListBox& lb, POINT pt)
{
    POINT ptScreen = pt;
    ::ClientToScreen(lb.hwnd, &ptScreen);
    const LRESULT nHit = ::SendMessage(lb.hwnd, WM_NCHITTEST, 0, MAKELONG(ptScreen.x, ptScreen.y));
    if (nHit != HTVSCROLL)
        return false;
    wm::TrackWindowScrollBar(lb.hwnd, SB_VERT, ptScreen);
    return true;
}

void ComboButtonDown(ListBox& lb, POINT pt)
{
    RECT rc;
    ::GetClientRect(lb.hwnd, &rc);
    if (!::PtInRect(&rc, pt)) {
        if (!PressOnScrollBar(lb, pt))
            ComboListCancelled(lb.hwndCombo);
        return;
    }
    bool bOutside = false;
    const int nItem = ItemFromPoint(lb, pt, bOutside);
    lb.bTracking = true;
    lb.bComboPressHeld = false;
    TrackTo(lb, nItem);
}

void ComboMouseMove(ListBox& lb, POINT pt, UINT nFlags)
{
    RECT rc;
    ::GetClientRect(lb.hwnd, &rc);
    if (::PtInRect(&rc, pt)) {
        SetAutoScroll(lb, 0);
        bool bOutside = false;
        TrackTo(lb, ItemFromPoint(lb, pt, bOutside));
        return;
    }
    // With the button down the list scrolls towards the pointer.
    const bool bHeld = (nFlags & MK_LBUTTON) != 0 && pt.x >= rc.left && pt.x < rc.right;
    SetAutoScroll(lb, !bHeld ? 0 : (pt.y < 0 ? -1 : (pt.y >= rc.bottom ? 1 : 0)));
}

void ComboButtonUp(ListBox& lb, POINT pt)
{
    SetAutoScroll(lb, 0);
    const bool bPressed = lb.bTracking || lb.bComboPressHeld;
    lb.bTracking = false;
    lb.bComboPressHeld = false;
    RECT rc;
    ::GetClientRect(lb.hwnd, &rc);
    bool bOutside = false;
    if (bPressed && ::PtInRect(&rc, pt) && IsValidIndex(lb, ItemFromPoint(lb, pt, bOutside)))
        ComboListChose(lb.hwndCombo);
}

}  // namespace

void OnButtonDown(ListBox& lb, POINT pt, UINT nFlags, bool bDouble)
{
    if (IsDroppedList(lb)) {
        ComboButtonDown(lb, pt);
        return;
    }
    const HWND hwnd = lb.hwnd;
    // The simple combo box's list leaves the focus with its combo box.
    const HWND hwndFocus = lb.hwndCombo != nullptr ? lb.hwndCombo : hwnd;
    const HWND hwndHasFocus = ::GetFocus();
    const bool bFocusInCombo = lb.hwndCombo != nullptr && ::GetParent(hwndHasFocus) == lb.hwndCombo;
    if (hwndHasFocus != hwndFocus && !bFocusInCombo) {
        ::SetFocus(hwndFocus);
        if (!::IsWindow(hwnd))
            return;
    }
    if (bDouble) {
        Notify(lb, LBN_DBLCLK);
        return;
    }
    bool bOutside = false;
    const int nItem = ItemFromPoint(lb, pt, bOutside);
    if (nItem < 0)
        return;
    if ((lb.dwStyle & LBS_NOSEL) != 0) {
        SetCaret(lb, nItem, true);
    } else if (IsExtended(lb)) {
        StartExtendedPress(lb, nItem, nFlags);
    } else if (IsMultiple(lb)) {
        SetItemSelected(lb, nItem, !IsSelected(lb, nItem));
        lb.nAnchor = nItem;
        SetCaret(lb, nItem, true);
    } else {
        SetSingleSelection(lb, nItem);
        SetCaret(lb, nItem, true);
    }
    lb.bTracking = true;
    ::SetCapture(hwnd);
}

void OnMouseMove(ListBox& lb, POINT pt, UINT nFlags)
{
    if (IsDroppedList(lb)) {
        ComboMouseMove(lb, pt, nFlags);
        return;
    }
    if (!lb.bTracking || (IsMultiple(lb) && !IsExtended(lb)))
        return;
    if (pt.y < 0) {
        SetAutoScroll(lb, -1);
    } else if (pt.y >= ClientHeight(lb)) {
        SetAutoScroll(lb, 1);
    } else {
        SetAutoScroll(lb, 0);
        bool bOutside = false;
        TrackTo(lb, ItemFromPoint(lb, pt, bOutside));
    }
}

void OnAutoScrollTimer(ListBox& lb)
{
    if (lb.nAutoScroll == 0 || lb.items.empty()) {
        SetAutoScroll(lb, 0);
        return;
    }
    if (lb.nAutoScroll < 0) {
        TrackTo(lb, std::max(0, lb.nTop - 1));
        return;
    }
    const int nBelow = lb.nTop + ItemsPerPage(lb);
    TrackTo(lb, std::min(Count(lb) - 1, nBelow));
}

void OnButtonUp(ListBox& lb, POINT pt)
{
    if (IsDroppedList(lb)) {
        ComboButtonUp(lb, pt);
        return;
    }
    if (!lb.bTracking)
        return;
    lb.bTracking = false;
    SetAutoScroll(lb, 0);
    if (::GetCapture() == lb.hwnd)
        ::ReleaseCapture();
    if ((lb.dwStyle & LBS_NOSEL) == 0)
        Notify(lb, LBN_SELCHANGE);
}

void OnCaptureLost(ListBox& lb)
{
    SetAutoScroll(lb, 0);
    if (IsDroppedList(lb)) {
        lb.bTracking = false;
        lb.bComboPressHeld = false;
        ComboListCancelled(lb.hwndCombo);
        return;
    }
    if (!lb.bTracking)
        return;
    lb.bTracking = false;
    Notify(lb, LBN_SELCANCEL);
}

int KeyTarget(const ListBox& lb, UINT nKey)
{
    const int n = Count(lb);
    if (n == 0)
        return -1;
    const int nCaret = std::clamp(lb.nCaret, 0, n - 1);
    // With nothing selected in a plain list the first key selects the caret item.
    const bool bFirst = !IsMultiple(lb) && lb.nSel < 0;
    const int nPage = std::max(1, ItemsPerPage(lb) - 1);
    switch (nKey) {
    case VK_UP:
    case VK_LEFT:
        return bFirst ? nCaret : std::max(0, nCaret - 1);
    case VK_DOWN:
    case VK_RIGHT:
        return bFirst ? nCaret : std::min(n - 1, nCaret + 1);
    case VK_HOME:
        return 0;
    case VK_END:
        return n - 1;
    case VK_PRIOR:
        return std::max(0, nCaret - nPage);
    case VK_NEXT:
        return std::min(n - 1, nCaret + nPage);
    default:
        return -1;
    }
}

void MoveByKey(ListBox& lb, int nTarget, bool bShift, bool bControl)
{
    if (!IsValidIndex(lb, nTarget))
        return;
    const std::vector<bool> before = Selection(lb);
    if ((lb.dwStyle & LBS_NOSEL) != 0 || (IsMultiple(lb) && !IsExtended(lb))) {
        SetCaret(lb, nTarget, true);
    } else if (!IsMultiple(lb)) {
        SetSingleSelection(lb, nTarget);
        SetCaret(lb, nTarget, true);
    } else if (bShift) {
        const std::vector<bool> base = bControl ? before : std::vector<bool>(lb.items.size(), false);
        ApplySelection(lb, RangeOver(lb, base, nTarget, true));
        SetCaret(lb, nTarget, true);
    } else if (bControl) {
        SetCaret(lb, nTarget, true);
    } else {
        lb.nAnchor = nTarget;
        std::vector<bool> only(lb.items.size(), false);
        only[static_cast<size_t>(nTarget)] = true;
        ApplySelection(lb, only);
        SetCaret(lb, nTarget, true);
    }
    if (Selection(lb) != before)
        Notify(lb, LBN_SELCHANGE);
}

namespace {

void ToggleByKey(ListBox& lb, bool bShift, bool bControl)
{
    if (!IsValidIndex(lb, lb.nCaret) || !IsMultiple(lb) || (lb.dwStyle & LBS_NOSEL) != 0)
        return;
    const std::vector<bool> before = Selection(lb);
    if (!IsExtended(lb) || (bControl && !bShift)) {
        SetItemSelected(lb, lb.nCaret, !IsSelected(lb, lb.nCaret));
        lb.nAnchor = lb.nCaret;
    } else {
        MoveByKey(lb, lb.nCaret, bShift, bControl);
        return;
    }
    if (Selection(lb) != before)
        Notify(lb, LBN_SELCHANGE);
}

// The owner's answer to WM_VKEYTOITEM or WM_CHARTOITEM: -2 handled, -1 the
// default action, else the item the default action applies to.
int AskOwner(ListBox& lb, UINT message, UINT nKey)
{
    const HWND hwnd = lb.hwnd;
    const HWND hwndOwner = OwnerWindow(lb);
    if (hwndOwner == nullptr)
        return -1;
    const WPARAM wParam = static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(nKey, lb.nCaret)));
    const auto nAnswer =
        static_cast<int>(::SendMessage(hwndOwner, message, wParam, reinterpret_cast<LPARAM>(hwnd)));
    if (!::IsWindow(hwnd))
        return -2;
    return nAnswer < -2 ? -1 : nAnswer;
}

}  // namespace

void OnKeyDown(ListBox& lb, UINT nKey)
{
    if ((lb.dwStyle & LBS_WANTKEYBOARDINPUT) != 0) {
        const int nAnswer = AskOwner(lb, WM_VKEYTOITEM, nKey);
        if (nAnswer == -2)
            return;
        if (nAnswer >= 0 && IsValidIndex(lb, nAnswer))
            SetCaret(lb, nAnswer, false);
    }
    const bool bShift = KeyHeld(VK_SHIFT);
    const bool bControl = KeyHeld(VK_CONTROL);
    if (nKey == VK_SPACE) {
        ToggleByKey(lb, bShift, bControl);
        return;
    }
    const int nTarget = KeyTarget(lb, nKey);
    if (nTarget >= 0)
        MoveByKey(lb, nTarget, bShift, bControl);
}

void OnChar(ListBox& lb, char ch)
{
    const auto uch = static_cast<unsigned char>(ch);
    if (uch < 0x20 || (uch == ' ' && IsMultiple(lb)))
        return;
    if ((lb.dwStyle & LBS_WANTKEYBOARDINPUT) != 0 && !HasStrings(lb)) {
        const int nAnswer = AskOwner(lb, WM_CHARTOITEM, uch);
        if (nAnswer >= 0)
            MoveByKey(lb, nAnswer, false, false);
        return;
    }
    const int nStart = !IsMultiple(lb) && lb.nSel >= 0 ? lb.nSel : lb.nCaret;
    const int nFound = FindItemByPrefixChar(lb, nStart, ch);
    if (nFound >= 0)
        MoveByKey(lb, nFound, false, false);
}

void OnWheel(ListBox& lb, int nDelta)
{
    UINT nLines = 3;
    ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    const int nStep = std::max(1, static_cast<int>(nLines));
    SetTop(lb, lb.nTop - nDelta * nStep / WHEEL_DELTA);
}

}  // namespace platform::listbox
