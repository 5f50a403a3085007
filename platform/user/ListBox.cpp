// The "ListBox" window class and the combo box's "ComboLBox": the window
// procedure, the LB_ messages and the focus, font and size messages. The
// list's state lives in the window's extra bytes from WM_NCCREATE to
// WM_NCDESTROY.
#include "platform/user/ListBox.h"

#include <algorithm>
#include <memory>

#include "platform/user/ComboBoxInternal.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ListBoxInternal.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemClass.h"
#include "platform/user/Window.h"

namespace platform::listbox {

// Reads back the pointer CommonProc stores at offset 0 of the window's extra bytes. The answer is
// null before WM_NCCREATE and again once WM_NCDESTROY has cleared the slot, so callers must check
// it.
ListBox* FromWindow(HWND hwnd)
{
    return reinterpret_cast<ListBox*>(::GetWindowLong(hwnd, 0));
}

// A combo box's list created with WS_CHILD also has hwndCombo set, but it sits in its parent and
// does not count as dropped.
bool IsDroppedList(const ListBox& lb)
{
    return lb.hwndCombo != nullptr && (lb.dwStyle & WS_CHILD) == 0;
}

// Either style is enough, so each list for which IsExtended holds is multiple too.
bool IsMultiple(const ListBox& lb)
{
    return (lb.dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

bool IsExtended(const ListBox& lb)
{
    return (lb.dwStyle & LBS_EXTENDEDSEL) != 0;
}

bool IsOwnerDraw(const ListBox& lb)
{
    return (lb.dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool IsVariable(const ListBox& lb)
{
    return (lb.dwStyle & LBS_OWNERDRAWVARIABLE) != 0;
}

// An owner-drawn list without LBS_HASSTRINGS keeps only the program's own value for each item, so
// there is no text to fetch or compare.
bool HasStrings(const ListBox& lb)
{
    return !IsOwnerDraw(lb) || (lb.dwStyle & LBS_HASSTRINGS) != 0;
}

// Goes through OwnerControl first, so for a combo box's list this is the parent of the combo box,
// not the combo box itself.
HWND OwnerWindow(const ListBox& lb)
{
    return ::GetParent(OwnerControl(lb));
}

UINT OwnerControlType(const ListBox& lb)
{
    return lb.hwndCombo != nullptr ? ODT_COMBOBOX : ODT_LISTBOX;
}

HWND OwnerControl(const ListBox& lb)
{
    return lb.hwndCombo != nullptr ? lb.hwndCombo : lb.hwnd;
}

// Sends WM_COMMAND synchronously: the receiver's handler runs before this returns and may change
// or destroy the list, so callers should have their state settled first.
void Notify(ListBox& lb, int nCode)
{
    // A dropped list reports to its combo box, which speaks for itself.
    const bool bAlways = nCode == LBN_SETFOCUS || nCode == LBN_KILLFOCUS || nCode == LBN_ERRSPACE;
    // A plain list without LBS_NOTIFY still reports focus changes and lack of space; a combo box's
    // list reports every code, whatever its style.
    if (lb.hwndCombo == nullptr && !bAlways && (lb.dwStyle & LBS_NOTIFY) == 0)
        return;
    const HWND hwndTo = lb.hwndCombo != nullptr ? lb.hwndCombo : ::GetParent(lb.hwnd);
    if (hwndTo == nullptr)
        return;
    // The control's id goes in the low word and the code in the high word: id 5 with code 1 gives
    // 0x00010005. The cast through DWORD keeps a negative code such as LBN_ERRSPACE from
    // sign-extending into the upper half of a 64-bit WPARAM.
    const WPARAM wParam =
        static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(::GetDlgCtrlID(lb.hwnd), static_cast<WORD>(nCode))));
    ::SendMessage(hwndTo, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(lb.hwnd));
}

namespace {

// The steps build on each other: the font is measured, the owner's answer may then replace the
// item height, and only after that are the window's height and scroll bar worked out.
LRESULT OnCreate(ListBox& lb, const CREATESTRUCT& cs)
{
    lb.dwStyle = static_cast<DWORD>(cs.style);
    lb.bRedraw = (lb.dwStyle & LBS_NOREDRAW) == 0;
    // Remembers the style asked for at creation; WM_STYLECHANGED refreshes dwStyle but leaves this
    // flag alone.
    lb.bScrollBar = (lb.dwStyle & WS_VSCROLL) != 0;
    MeasureFont(lb);
    // Only a fixed-height owner-drawn list has one height to ask for here; a variable one keeps a
    // height in each item.
    if (IsOwnerDraw(lb) && !IsVariable(lb))
        lb.nItemHeight = MeasureItem(lb, 0, 0);
    FitIntegralHeight(lb);
    UpdateScrollBar(lb);
    return 0;
}

void OnDestroy(ListBox& lb)
{
    ::KillTimer(lb.hwnd, kAutoScrollTimer);
    // The items go while the window still exists; the ListBox itself lives on until WM_NCDESTROY.
    ResetItems(lb);
}

void OnFocus(ListBox& lb, bool bFocus)
{
    // Set before the drawing below, so that the focus is drawn for the new state.
    lb.bFocus = bFocus;
    if (IsValidIndex(lb, lb.nCaret))
        DrawItemNow(lb, lb.nCaret, ODA_FOCUS);
    else
        DrawEmptyFocusNow(lb);
    // Losing the focus in the middle of a drag ends it: releasing the capture brings
    // WM_CAPTURECHANGED, which ListProc hands to OnCaptureLost. The GetCapture test keeps another
    // window's capture intact.
    if (!bFocus && lb.bTracking && ::GetCapture() == lb.hwnd)
        ::ReleaseCapture();
    // Comes last because the handler may destroy the list, after which lb must not be touched.
    Notify(lb, bFocus ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

void OnSetFont(ListBox& lb, HFONT hFont, bool bRedraw)
{
    lb.hFont = hFont;
    // An owner-drawn list's item height belongs to its owner, so a new font does not measure it
    // again.
    if (!IsOwnerDraw(lb))
        MeasureFont(lb);
    FitIntegralHeight(lb);
    UpdateScrollBar(lb);
    if (bRedraw)
        ::InvalidateRect(lb.hwnd, nullptr, TRUE);
}

LRESULT SetCurSel(ListBox& lb, int nIndex)
{
    if (IsMultiple(lb))
        return LB_ERR;
    if (nIndex != -1 && !IsValidIndex(lb, nIndex))
        return LB_ERR;
    SetSingleSelection(lb, nIndex);
    // Index -1 clears the selection and still answers LB_ERR, as Windows does, so that answer
    // alone does not mean failure. The caret stays where it was.
    if (nIndex == -1)
        return LB_ERR;
    SetCaret(lb, nIndex, true);
    return nIndex;
}

LRESULT SetSel(ListBox& lb, bool bSelect, int nIndex)
{
    if (!IsMultiple(lb))
        return LB_ERR;
    // Index -1 means all items; neither the anchor nor the caret moves. An empty list gives an
    // empty vector and still LB_OKAY.
    if (nIndex == -1) {
        ApplySelection(lb, std::vector<bool>(lb.items.size(), bSelect));
        return LB_OKAY;
    }
    if (!IsValidIndex(lb, nIndex))
        return LB_ERR;
    SetItemSelected(lb, nIndex, bSelect);
    // Only selecting moves the anchor, while the caret follows the item either way.
    if (bSelect)
        lb.nAnchor = nIndex;
    SetCaret(lb, nIndex, false);
    return LB_OKAY;
}

LRESULT SelectRange(ListBox& lb, bool bSelect, int nFirst, int nLast)
{
    if (!IsMultiple(lb))
        return LB_ERR;
    if (nFirst > nLast)
        std::swap(nFirst, nLast);
    // Refuses only a range wholly outside the list; one that overlaps it is clipped below. With 10
    // items, 8 to 20 becomes 8 to 9, and 12 to 20 is an error.
    if (lb.items.empty() || nLast < 0 || nFirst >= Count(lb))
        return LB_ERR;
    // Works on a copy of the whole selection and applies it in one go, so items outside the range
    // keep their state.
    std::vector<bool> selection = Selection(lb);
    for (int i = std::max(nFirst, 0); i <= std::min(nLast, Count(lb) - 1); ++i)
        selection[static_cast<size_t>(i)] = bSelect;
    ApplySelection(lb, selection);
    return LB_OKAY;
}

// Writes the selected indexes in ascending order, at most nMax of them. With a null pItems it only
// counts, which is how LB_GETSELCOUNT uses it, passing the item count as the limit.
LRESULT GetSelItems(const ListBox& lb, int nMax, int* pItems)
{
    if (!IsMultiple(lb))
        return LB_ERR;
    int n = 0;
    for (int i = 0; i < Count(lb) && n < nMax; ++i) {
        if (lb.items[static_cast<size_t>(i)].bSelected) {
            if (pItems != nullptr)
                pItems[n] = i;
            ++n;
        }
    }
    return n;
}

LRESULT SetItemHeight(ListBox& lb, int nIndex, int nHeight)
{
    if (nHeight <= 0 || nHeight > 255)
        return LB_ERR;
    // A variable-height list changes just the named item; the others ignore nIndex and change the
    // height shared by all items.
    if (IsVariable(lb)) {
        if (!IsValidIndex(lb, nIndex))
            return LB_ERR;
        lb.items[static_cast<size_t>(nIndex)].nHeight = nHeight;
        ItemsChanged(lb, nIndex);
        return LB_OKAY;
    }
    lb.nItemHeight = nHeight;
    FitIntegralHeight(lb);
    ItemsChanged(lb, 0);
    return LB_OKAY;
}

LRESULT GetItemRect(const ListBox& lb, int nIndex, RECT* prc)
{
    // Index 0 is accepted on an empty list too, so a caller can ask where the first item would go.
    if (prc == nullptr || (!IsValidIndex(lb, nIndex) && !(nIndex == 0 && lb.items.empty())))
        return LB_ERR;
    *prc = ItemRect(lb, nIndex);
    RECT rcClient;
    ::GetClientRect(lb.hwnd, &rcClient);
    RECT rcShown;
    // The rectangle is filled in even for an item out of view; the answer only tells whether any
    // of it lies in the client area.
    return ::IntersectRect(&rcShown, prc, &rcClient) ? 1 : 0;
}

// The old stops are dropped first, so a zero count or null array leaves none. The stops are stored
// even without LBS_USETABSTOPS; the answer tells whether the style is set.
LRESULT SetTabStops(ListBox& lb, int nCount, const int* pStops)
{
    lb.tabStops.clear();
    if (nCount > 0 && pStops != nullptr)
        lb.tabStops.assign(pStops, pStops + nCount);
    return (lb.dwStyle & LBS_USETABSTOPS) != 0 ? TRUE : FALSE;
}

// The LB_ messages; false when the message is not one of them.
bool ListMessage(ListBox& lb, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Narrowing to int makes -1 come out the same whether the caller passed 0xFFFFFFFF or a fully
    // sign-extended value.
    const int nIndex = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case LB_ADDSTRING:
        result = AddItem(lb, lParam);
        return true;
    case LB_INSERTSTRING:
        result = InsertItem(lb, nIndex, lParam);
        return true;
    case LB_DELETESTRING:
        result = DeleteItem(lb, nIndex);
        return true;
    case LB_RESETCONTENT:
        // OnDestroy empties the list the same way but skips ItemsChanged, as its window is going
        // away.
        ResetItems(lb);
        ItemsChanged(lb, 0);
        result = TRUE;
        return true;
    case LB_GETCOUNT:
        result = Count(lb);
        return true;
    case LB_SETCURSEL:
        result = SetCurSel(lb, nIndex);
        return true;
    case LB_GETCURSEL:
        // A multiple-selection list has no single selected item, so it answers with the caret,
        // which need not be selected.
        if (IsMultiple(lb))
            result = lb.items.empty() ? LB_ERR : lb.nCaret;
        else
            result = lb.nSel;
        return true;
    case LB_SETSEL:
        // Here the index travels in lParam and wParam holds the new state, unlike the messages
        // that take nIndex.
        result = SetSel(lb, wParam != 0, static_cast<int>(lParam));
        return true;
    case LB_GETSEL:
        result = IsValidIndex(lb, nIndex) ? (IsSelected(lb, nIndex) ? 1 : 0) : LB_ERR;
        return true;
    case LB_GETSELCOUNT:
        result = IsMultiple(lb) ? GetSelItems(lb, Count(lb), nullptr) : LB_ERR;
        return true;
    case LB_GETSELITEMS:
        result = GetSelItems(lb, nIndex, reinterpret_cast<int*>(lParam));
        return true;
    case LB_SELITEMRANGE:
        // Both ends are packed into one lParam as signed 16-bit words, so 0xFFFF reads as -1.
        // LB_SELITEMRANGEEX carries full integers instead.
        result = SelectRange(lb, wParam != 0, static_cast<short>(LOWORD(lParam)),
                             static_cast<short>(HIWORD(lParam)));
        return true;
    case LB_SELITEMRANGEEX: {
        const int nLast = static_cast<int>(lParam);
        // The order of the ends picks the action: 2 then 5 selects items 2 to 5, while 5 then 2
        // deselects the same items.
        result = nIndex <= nLast ? SelectRange(lb, true, nIndex, nLast)
                                 : SelectRange(lb, false, nLast, nIndex);
        return true;
    }
    case LB_GETTEXT:
        result = GetItemText(lb, nIndex, reinterpret_cast<LPTSTR>(lParam));
        return true;
    case LB_GETTEXTLEN:
        result = GetItemTextLength(lb, nIndex);
        return true;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        result = FindItem(lb, nIndex, lParam, message == LB_FINDSTRINGEXACT);
        return true;
    case LB_SELECTSTRING: {
        if (IsMultiple(lb)) {
            result = LB_ERR;
            return true;
        }
        const int nFound = FindItem(lb, nIndex, lParam, false);
        // Selecting through SetCurSel moves the caret to the found item as well; when nothing
        // matches, the present selection stays.
        result = nFound == LB_ERR ? LB_ERR : SetCurSel(lb, nFound);
        return true;
    }
    case LB_GETTOPINDEX:
        result = lb.nTop;
        return true;
    case LB_SETTOPINDEX:
        // As in GetItemRect, index 0 is valid on an empty list.
        if (!IsValidIndex(lb, nIndex) && !(nIndex == 0 && lb.items.empty())) {
            result = LB_ERR;
            return true;
        }
        SetTop(lb, nIndex);
        result = LB_OKAY;
        return true;
    case LB_GETITEMDATA:
        // An item whose stored value is -1 gives the same answer as a bad index.
        result = IsValidIndex(lb, nIndex) ? static_cast<LRESULT>(lb.items[static_cast<size_t>(nIndex)].dwData)
                                          : LB_ERR;
        return true;
    case LB_SETITEMDATA:
        if (!IsValidIndex(lb, nIndex)) {
            result = LB_ERR;
            return true;
        }
        lb.items[static_cast<size_t>(nIndex)].dwData = static_cast<ULONG_PTR>(lParam);
        result = TRUE;
        return true;
    case LB_SETANCHORINDEX:
        if (!IsValidIndex(lb, nIndex)) {
            result = LB_ERR;
            return true;
        }
        lb.nAnchor = nIndex;
        result = LB_OKAY;
        return true;
    case LB_GETANCHORINDEX:
        result = lb.nAnchor;
        return true;
    case LB_SETCARETINDEX:
        if (!IsValidIndex(lb, nIndex)) {
            result = LB_ERR;
            return true;
        }
        // A zero lParam asks for the item to be scrolled fully into view, and nonzero accepts it
        // partly visible, hence the inverted test.
        SetCaret(lb, nIndex, LOWORD(lParam) == 0);
        result = LB_OKAY;
        return true;
    case LB_GETCARETINDEX:
        result = lb.nCaret;
        return true;
    case LB_SETITEMHEIGHT:
        // The height is read as a signed word, so 0xFFFF becomes -1 and is refused by
        // SetItemHeight's range check.
        result = SetItemHeight(lb, nIndex, static_cast<short>(LOWORD(lParam)));
        return true;
    case LB_GETITEMHEIGHT:
        // The index matters only when heights vary; otherwise any index gets an answer.
        result = IsVariable(lb) && !IsValidIndex(lb, nIndex) ? LB_ERR : ItemHeight(lb, nIndex);
        return true;
    case LB_GETITEMRECT:
        result = GetItemRect(lb, nIndex, reinterpret_cast<RECT*>(lParam));
        return true;
    case LB_ITEMFROMPOINT: {
        bool bOutside = false;
        const POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const int nItem = ItemFromPoint(lb, pt, bOutside);
        // The high word is 1 when the point is outside, so item 3 with a point outside gives
        // 0x00010003. With no item at all the low word is 0, not -1.
        result = static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(nItem < 0 ? 0 : nItem, bOutside ? 1 : 0)));
        return true;
    }
    case LB_SETTABSTOPS:
        result = SetTabStops(lb, nIndex, reinterpret_cast<const int*>(lParam));
        return true;
    case LB_GETHORIZONTALEXTENT:
        result = lb.nHorizontalExtent;
        return true;
    case LB_SETHORIZONTALEXTENT:
        lb.nHorizontalExtent = nIndex;
        result = 0;
        return true;
    case LB_SETCOLUMNWIDTH:
        lb.nColumnWidth = nIndex;
        result = 0;
        return true;
    default:
        return false;
    }
}

// The LB_ messages are tried first, then the window messages. A case that breaks instead of
// returning leaves the message to DefWindowProc.
LRESULT ListProc(ListBox& lb, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (ListMessage(lb, message, wParam, lParam, result))
        return result;
    // Decoded for every message but used only by the mouse cases. The signed words matter while
    // the mouse is captured, when a position left of or above the client area is negative.
    const POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case WM_CREATE:
        return OnCreate(lb, *reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_DESTROY:
        OnDestroy(lb);
        return 0;
    case WM_STYLECHANGED:
        // dwStyle is a cached copy that the style tests read, so it must follow a change of
        // GWL_STYLE; extended style changes do not touch it.
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
            lb.dwStyle = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
        break;
    case WM_SIZE:
        FitIntegralHeight(lb);
        SetTop(lb, lb.nTop);
        UpdateScrollBar(lb);
        return 0;
    case WM_SETFONT:
        OnSetFont(lb, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(lb.hFont);
    case WM_SETREDRAW:
        lb.bRedraw = wParam != 0;
        // Turning drawing back on updates the scroll bar and repaints everything, to catch up with
        // changes made while it was off.
        if (lb.bRedraw) {
            UpdateScrollBar(lb);
            ::InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_ERASEBKGND:
        EraseBackground(lb, reinterpret_cast<HDC>(wParam));
        // Nonzero tells the caller that the background is done, so it is not erased again.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // A DC passed in wParam is the caller's: the whole client area is painted and no
        // BeginPaint/EndPaint pair is used.
        HDC hdc = reinterpret_cast<HDC>(wParam);
        if (hdc == nullptr)
            hdc = ::BeginPaint(hwnd, &ps);
        else
            ::GetClientRect(hwnd, &ps.rcPaint);
        Paint(lb, hdc, ps.rcPaint);
        // Tests wParam rather than hdc, which by now holds a DC in both cases.
        if (wParam == 0)
            ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
        OnFocus(lb, true);
        return 0;
    case WM_KILLFOCUS:
        OnFocus(lb, false);
        return 0;
    case WM_ENABLE:
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        // Arrows and characters come to the list; Tab, Enter and Escape stay with the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEACTIVATE:
        // A click in a combo box's list must not take activation away from the window the combo
        // box is in.
        if (lb.hwndCombo != nullptr)
            return MA_NOACTIVATE;
        break;
    case WM_LBUTTONDOWN:
        OnButtonDown(lb, pt, static_cast<UINT>(wParam), false);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnButtonDown(lb, pt, static_cast<UINT>(wParam), true);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(lb, pt, static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(lb, pt);
        return 0;
    case WM_TIMER:
        if (wParam == kAutoScrollTimer) {
            OnAutoScrollTimer(lb);
            return 0;
        }
        break;
    // Arrives for every loss of the capture, including the list's own ReleaseCapture calls, so
    // drag cleanup has one place.
    case WM_CAPTURECHANGED:
        OnCaptureLost(lb);
        return 0;
    case WM_CANCELMODE:
        // ReleaseCapture takes no window, so without this test it could end another window's
        // capture.
        if (::GetCapture() == hwnd)
            ::ReleaseCapture();
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(lb, static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(lb, static_cast<char>(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(lb, static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_VSCROLL:
        OnVScroll(lb, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    default:
        break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CommonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool bComboList)
{
    if (message == WM_NCCREATE) {
        auto lb = std::make_unique<ListBox>();
        lb->hwnd = hwnd;
        if (bComboList) {
            // The combo box passes its own handle as the creation parameter. If that is not a
            // combo box window, hwndCombo is not set and the list behaves as a plain one.
            const auto hwndCombo =
                static_cast<HWND>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams);
            if (combobox::IsComboBoxWindow(hwndCombo))
                lb->hwndCombo = hwndCombo;
        }
        ::SetWindowLong(hwnd, 0, reinterpret_cast<LONG_PTR>(lb.release()));
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    ListBox* pList = FromWindow(hwnd);
    // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when there is no state
    // to work on yet.
    if (pList == nullptr)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    // The slot is cleared before the delete, so a message arriving from then on finds null instead
    // of a freed list.
    if (message == WM_NCDESTROY) {
        ::SetWindowLong(hwnd, 0, 0);
        delete pList;  // owned by the window from WM_NCCREATE on
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    return ListProc(*pList, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CommonProc(hwnd, message, wParam, lParam, false);
}

LRESULT CALLBACK ComboListWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CommonProc(hwnd, message, wParam, lParam, true);
}

bool DeclareClasses()
{
    WNDCLASSEX wc;
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ListBoxWndProc;
    // Room for the one pointer that FromWindow reads.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kListBoxClass;
    const bool bList = platform::DeclareSystemClass(wc) != FALSE;
    // The same structure is reused, with only the style, procedure and name changed. CS_SAVEBITS
    // suits a popup that briefly covers other windows.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = ComboListWndProc;
    wc.lpszClassName = kComboListClass;
    // The call stands before bList, so the second class is declared even if the first one failed.
    return platform::DeclareSystemClass(wc) != FALSE && bList;
}

// The initializer is what declares both classes, during static initialization, so
// DeclareSystemClass and LoadCursor must be usable that early.
const bool g_bDeclared = DeclareClasses();

}  // namespace
}  // namespace platform::listbox
