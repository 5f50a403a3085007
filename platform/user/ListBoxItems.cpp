// The list box's item store: adding in order or sorted (the text folded in
// the code page, a combo box's with a-z upper-cased, or the owner's
// WM_COMPAREITEM for owner-drawn lists without strings), deleting with
// WM_DELETEITEM, finding, and the item texts.
#include <cstring>
#include <new>

#include "platform/base/CaseFold.h"
#include "platform/base/Locale.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/ListBoxInternal.h"
#include "platform/user/Window.h"

namespace platform::listbox {
namespace {

// Turns the LPARAM of an add, insert or find request into stored items and index results. What the
// value means depends on HasStrings: a text pointer when the list keeps strings, otherwise a bare
// data word kept in dwData. Additions of either kind end in InsertAt, which, like DeleteItem,
// shifts the selection, anchor and caret indices before ItemsChanged lets the layout code clamp
// the top and repaint. The owner is consulted by message along the way, to compare, measure or
// release an item. A null text pointer is read as an empty string.
LPCTSTR TextOf(LPARAM value)
{
    const auto* text = reinterpret_cast<LPCTSTR>(value);
    return text != nullptr ? text : "";
}

UINT ControlId(const ListBox& lb)
{
    return static_cast<UINT>(::GetDlgCtrlID(OwnerControl(lb)));
}

// A combo box's list sorts and searches by its own key (bytes with a-z
// upper-cased), a list box by the code page's fold.
int CompareTexts(const ListBox& lb, LPCTSTR a, LPCTSTR b)
{
    return lb.hwndCombo != nullptr ? CompareUpperAscii(a, b) : CompareFoldedText(a, b);
}

bool StartsWith(const ListBox& lb, LPCTSTR text, LPCTSTR prefix)
{
    return lb.hwndCombo != nullptr ? StartsWithUpperAscii(text, prefix) : StartsWithFoldedText(text, prefix);
}

// <0 when the new value sorts before item nIndex.
int CompareWithItem(const ListBox& lb, LPARAM value, int nIndex)
{
    const Item& item = lb.items[static_cast<size_t>(nIndex)];
    if (HasStrings(lb))
        return CompareTexts(lb, TextOf(value), item.strText);
    COMPAREITEMSTRUCT cis;
    cis.CtlType = OwnerControlType(lb);
    cis.CtlID = ControlId(lb);
    cis.hwndItem = OwnerControl(lb);
    // The new value has no place in the list yet, so -1 stands in for its index and the owner has
    // to compare by itemData1.
    cis.itemID1 = static_cast<UINT>(-1);
    cis.itemData1 = static_cast<ULONG_PTR>(value);
    cis.itemID2 = static_cast<UINT>(nIndex);
    cis.itemData2 = item.dwData;
    cis.dwLocaleId = GetUserDefaultLCID();
    return static_cast<int>(
        ::SendMessage(OwnerWindow(lb), WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)));
}

// After every item that sorts equal, so equal items keep their order.
int SortedPosition(const ListBox& lb, LPARAM value)
{
    // Binary search, which relies on the items already being in order. Adding "b" to a, b, b, c:
    // mid 2 compares equal, so lo becomes 3; mid 3 is "c", so hi becomes 3, and the answer is 3,
    // after both equal items.
    int lo = 0;
    int hi = Count(lb);
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (CompareWithItem(lb, value, mid) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

void SendDeleteItem(const ListBox& lb, int nIndex)
{
    if (!IsOwnerDraw(lb))
        return;
    DELETEITEMSTRUCT dis;
    dis.CtlType = OwnerControlType(lb);
    dis.CtlID = ControlId(lb);
    dis.itemID = static_cast<UINT>(nIndex);
    dis.hwndItem = OwnerControl(lb);
    // The data is read from the store, so this has to run while the item is still there.
    dis.itemData = lb.items[static_cast<size_t>(nIndex)].dwData;
    const HWND hwndOwner = OwnerWindow(lb);
    if (hwndOwner != nullptr)
        ::SendMessage(hwndOwner, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

int InsertAt(ListBox& lb, int nPos, LPARAM value)
{
    Item item;
    if (HasStrings(lb))
        item.strText = TextOf(value);
    else
        item.dwData = static_cast<ULONG_PTR>(value);
    // The insertion comes before any index is touched, so when memory runs out the selection,
    // anchor and caret still fit the unchanged list.
    try {
        lb.items.insert(static_cast<size_t>(nPos), std::move(item));
    } catch (const std::bad_alloc&) {
        Notify(lb, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    // Indices at or after the new item move up to stay on the same items: with nSel 2, an
    // insertion at 2 makes it 3.
    if (lb.nSel >= nPos)
        ++lb.nSel;
    if (lb.nAnchor >= nPos)
        ++lb.nAnchor;
    // The first item of an empty list must not push the caret from 0 to 1, which would lie past
    // the end.
    if (Count(lb) > 1 && lb.nCaret >= nPos)
        ++lb.nCaret;
    // The height has to be stored before ItemsChanged, whose layout work adds up the items' own
    // heights in a variable list.
    if (IsVariable(lb))
        lb.items[static_cast<size_t>(nPos)].nHeight = MeasureItem(lb, nPos, HasStrings(lb) ? 0 : value);
    ItemsChanged(lb, nPos);
    return nPos;
}

}  // namespace

int Count(const ListBox& lb)
{
    return static_cast<int>(lb.items.size());
}

bool IsValidIndex(const ListBox& lb, int nIndex)
{
    return nIndex >= 0 && nIndex < Count(lb);
}

int MeasureItem(ListBox& lb, int nIndex, ULONG_PTR dwData)
{
    MEASUREITEMSTRUCT mis;
    mis.CtlType = OwnerControlType(lb);
    mis.CtlID = ControlId(lb);
    mis.itemID = static_cast<UINT>(nIndex);
    RECT rc;
    ::GetClientRect(lb.hwnd, &rc);
    mis.itemWidth = static_cast<UINT>(rc.right > 0 ? rc.right : 0);
    // Preset to the list's current item height, so that stands if the owner leaves the field
    // alone.
    mis.itemHeight = static_cast<UINT>(lb.nItemHeight);
    mis.itemData = dwData;
    const HWND hwndOwner = OwnerWindow(lb);
    if (hwndOwner != nullptr)
        ::SendMessage(hwndOwner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // A height the list can hold: one to 255 pixels, as the standard control.
    const UINT nHeight = mis.itemHeight;
    return nHeight == 0 ? 1 : (nHeight > 255 ? 255 : static_cast<int>(nHeight));
}

int AddItem(ListBox& lb, LPARAM value)
{
    const int nPos = (lb.dwStyle & LBS_SORT) != 0 ? SortedPosition(lb, value) : Count(lb);
    return InsertAt(lb, nPos, value);
}

int InsertItem(ListBox& lb, int nIndex, LPARAM value)
{
    // -1 means append. An index equal to the count is accepted too, and LBS_SORT is not consulted
    // here.
    if (nIndex == -1)
        nIndex = Count(lb);
    if (nIndex < 0 || nIndex > Count(lb))
        return LB_ERR;
    return InsertAt(lb, nIndex, value);
}

int DeleteItem(ListBox& lb, int nIndex)
{
    if (!IsValidIndex(lb, nIndex))
        return LB_ERR;
    SendDeleteItem(lb, nIndex);
    if (!IsValidIndex(lb, nIndex))
        return LB_ERR;  // the owner changed the list while it was told
    lb.items.erase(static_cast<size_t>(nIndex));
    if (lb.nSel == nIndex)
        lb.nSel = -1;
    else if (lb.nSel > nIndex)
        --lb.nSel;
    if (lb.nAnchor == nIndex)
        lb.nAnchor = -1;
    else if (lb.nAnchor > nIndex)
        --lb.nAnchor;
    // A caret past the deleted item follows its item down; one on the deleted item stays and so
    // lands on the next. If the last of five items goes with the caret at 4, the caret becomes 3.
    // In an emptied list it rests at 0.
    if (lb.nCaret > nIndex || lb.nCaret >= Count(lb))
        lb.nCaret = lb.nCaret > 0 ? lb.nCaret - 1 : 0;
    ItemsChanged(lb, nIndex);
    return Count(lb);
}

void ResetItems(ListBox& lb)
{
    // Owners are told about each item before the store is cleared, since the message carries the
    // item's data. Unlike DeleteItem, this neither repaints nor updates the scroll bar; that is
    // left to the caller.
    for (int i = 0; i < Count(lb); ++i)
        SendDeleteItem(lb, i);
    lb.items.clear();
    lb.nSel = -1;
    lb.nCaret = 0;
    lb.nAnchor = -1;
    lb.nTop = 0;
}

int FindItem(const ListBox& lb, int nStart, LPARAM value, bool bExact)
{
    const int n = Count(lb);
    if (n == 0)
        return LB_ERR;
    if (nStart < -1 || nStart >= n)
        nStart = -1;
    // The search begins after nStart, wraps round and tries nStart itself last: with five items
    // and nStart 2 the order is 3, 4, 0, 1, 2. A start of -1, also used for one out of range,
    // begins at item 0.
    for (int step = 1; step <= n; ++step) {
        const int i = (nStart + step) % n;
        const Item& item = lb.items[static_cast<size_t>(i)];
        if (!HasStrings(lb)) {
            if (item.dwData == static_cast<ULONG_PTR>(value))
                return i;
            continue;
        }
        const bool bMatch = bExact ? CompareTexts(lb, item.strText, TextOf(value)) == 0
                                   : StartsWith(lb, item.strText, TextOf(value));
        if (bMatch)
            return i;
    }
    return LB_ERR;
}

int FindItemByPrefixChar(const ListBox& lb, int nStart, char ch)
{
    // Without strings FindItem would compare the address of the local prefix with the items' data.
    if (!HasStrings(lb))
        return -1;
    const char prefix[2] = {ch, 0};
    const int nFound = FindItem(lb, nStart, reinterpret_cast<LPARAM>(prefix), false);
    return nFound == LB_ERR ? -1 : nFound;
}

int GetItemText(const ListBox& lb, int nIndex, LPTSTR buffer)
{
    if (!IsValidIndex(lb, nIndex) || buffer == nullptr)
        return LB_ERR;
    const Item& item = lb.items[static_cast<size_t>(nIndex)];
    if (!HasStrings(lb)) {
        // A list without strings hands back the data word itself, so the buffer needs room for its
        // full size and gets no terminator.
        std::memcpy(buffer, &item.dwData, sizeof(item.dwData));
        return static_cast<int>(sizeof(item.dwData));
    }
    const int nLength = item.strText.GetLength();
    // The extra byte is the terminating null, so the caller's buffer must hold one more than
    // GetItemTextLength reports.
    std::memcpy(buffer, static_cast<LPCTSTR>(item.strText), static_cast<size_t>(nLength) + 1);
    return nLength;
}

int GetItemTextLength(const ListBox& lb, int nIndex)
{
    if (!IsValidIndex(lb, nIndex))
        return LB_ERR;
    if (!HasStrings(lb))
        return static_cast<int>(sizeof(ULONG_PTR));
    return lb.items[static_cast<size_t>(nIndex)].strText.GetLength();
}

}  // namespace platform::listbox
