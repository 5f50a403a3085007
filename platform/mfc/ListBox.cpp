// CListBox: each member sends its LB_ message; the owner-draw messages the
// parent reflects reach the virtuals.
#include "platform/mfc/ListBox.h"

#include "platform/user/ListBox.h"

// Gives a list box window a typed interface: calls become LB_ messages sent to m_hWnd, and the
// replies are narrowed to the return type. Errors are not translated, so callers see the control's
// negative codes such as LB_ERR. In the other direction, OnChildNotify takes the owner-draw
// messages and calls the virtuals DrawItem, MeasureItem, CompareItem and DeleteItem, which a
// derived class overrides. The window must exist before the message-sending members are used.
IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

LPARAM Text(LPCTSTR text)
{
    return reinterpret_cast<LPARAM>(text);
}

// Widening through INT_PTR keeps the sign, so -1 arrives as -1 in the message. Searches take it as
// a start before the first item, and SetCurSel as no selection.
WPARAM Index(int nIndex)
{
    return static_cast<WPARAM>(static_cast<INT_PTR>(nIndex));
}

}  // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETCOUNT, 0, 0));
}

int CListBox::AddString(LPCTSTR lpszItem)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_ADDSTRING, 0, Text(lpszItem)));
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_INSERTSTRING, Index(nIndex), Text(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_DELETESTRING, nIndex, 0));
}

void CListBox::ResetContent()
{
    ::SendMessage(m_hWnd, LB_RESETCONTENT, 0, 0);
}

// The buffer's size is not passed on, so it must have room for GetTextLen characters and the
// terminator.
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, LB_GETTEXT, Index(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    const int nLength = GetTextLen(nIndex);
    // A bad index makes the length LB_ERR, which is negative. It must not reach GetBuffer, and the
    // caller gets an empty string.
    if (nLength < 0) {
        rString.Empty();
        return;
    }
    // The buffer is sized from the length just asked for, and ReleaseBuffer then fixes the string
    // at that length. No other use of rString may come between the two calls.
    GetText(nIndex, rString.GetBuffer(nLength));
    rString.ReleaseBuffer(nLength);
}

int CListBox::GetTextLen(int nIndex) const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETTEXTLEN, Index(nIndex), 0));
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_FINDSTRING, Index(nStartAfter), Text(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_FINDSTRINGEXACT, Index(nIndexStart), Text(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_SELECTSTRING, Index(nStartAfter), Text(lpszItem)));
}

// LB_ERR comes back as the unsigned value of -1, so an item that stores that same value can't be
// told from a failure.
DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(::SendMessage(m_hWnd, LB_GETITEMDATA, Index(nIndex), 0));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, LB_SETITEMDATA, Index(nIndex), static_cast<LPARAM>(dwItemData)));
}

void* CListBox::GetItemDataPtr(int nIndex) const
{
    // A failed lookup gives a pointer with all bits set, not null, so a null test does not catch
    // it.
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

int CListBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

int CListBox::GetCurSel() const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETCURSEL, 0, 0));
}

int CListBox::SetCurSel(int nSelect)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_SETCURSEL, Index(nSelect), 0));
}

int CListBox::GetSel(int nIndex) const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETSEL, Index(nIndex), 0));
}

int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    // Here the flag travels in wParam and the index in lParam, the reverse of the other item
    // messages. An index of -1 addresses the whole list.
    return static_cast<int>(::SendMessage(m_hWnd, LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}

int CListBox::GetSelCount() const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETSELCOUNT, 0, 0));
}

// nMaxItems limits how many indexes are written, so rgIndex must have room for that many.
int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, LB_GETSELITEMS, Index(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}

int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    // Both ends share one 32-bit value, first item in the low word: 2 to 5 is sent as 0x00050002.
    // Indexes above 65535 do not fit.
    return static_cast<int>(::SendMessage(m_hWnd, LB_SELITEMRANGE, static_cast<WPARAM>(bSelect),
                                          MAKELONG(nFirstItem, nLastItem)));
}

int CListBox::GetCaretIndex() const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETCARETINDEX, 0, 0));
}

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, LB_SETCARETINDEX, Index(nIndex), MAKELONG(bScroll ? 0 : 1, 0)));
}

int CListBox::GetAnchorIndex() const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETANCHORINDEX, 0, 0));
}

void CListBox::SetAnchorIndex(int nIndex)
{
    ::SendMessage(m_hWnd, LB_SETANCHORINDEX, Index(nIndex), 0);
}

int CListBox::GetTopIndex() const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETTOPINDEX, 0, 0));
}

int CListBox::SetTopIndex(int nIndex)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_SETTOPINDEX, Index(nIndex), 0));
}

int CListBox::GetItemHeight(int nIndex) const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETITEMHEIGHT, Index(nIndex), 0));
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // The height goes in the low word, so values above 65535 are cut off.
    return static_cast<int>(
        ::SendMessage(m_hWnd, LB_SETITEMHEIGHT, Index(nIndex), MAKELONG(cyItemHeight, 0)));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, LB_GETITEMRECT, Index(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The point is packed as two 16-bit words, and the reply is packed as well: 0x00010003 means
    // item 3 with the point outside the client area, so bOutside becomes TRUE and 3 is returned.
    const auto nAnswer = static_cast<DWORD>(::SendMessage(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELONG(pt.x, pt.y)));
    bOutside = HIWORD(nAnswer) != 0 ? TRUE : FALSE;
    return LOWORD(nAnswer);
}

int CListBox::GetHorizontalExtent() const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETHORIZONTALEXTENT, 0, 0));
}

void CListBox::SetHorizontalExtent(int cxExtent)
{
    ::SendMessage(m_hWnd, LB_SETHORIZONTALEXTENT, Index(cxExtent), 0);
}

void CListBox::SetColumnWidth(int cxWidth)
{
    ::SendMessage(m_hWnd, LB_SETCOLUMNWIDTH, Index(cxWidth), 0);
}

BOOL CListBox::SetTabStops(int nTabStops, int* rgTabStops)
{
    return ::SendMessage(m_hWnd, LB_SETTABSTOPS, Index(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)) != 0
        ? TRUE
        : FALSE;
}

// The owner-draw defaults do nothing. A list with an owner-draw style needs a derived class that
// overrides them, or its items stay unpainted.
void CListBox::DrawItem(LPDRAWITEMSTRUCT /*lpDrawItemStruct*/)
{
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT /*lpMeasureItemStruct*/)
{
}

// Zero says the two items rank equal, so a sorted owner-draw list without strings gets no order
// until this is overridden.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT /*lpCompareItemStruct*/)
{
    return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT /*lpDeleteItemStruct*/)
{
}

// Returning TRUE marks the message as handled, and *pResult carries the answer for the sender.
// Messages not listed here go to CWnd.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM: {
        const int nAnswer = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        // The comparison's own value is the answer, so this case returns at once. Falling through
        // to the end would replace -1, 0 or 1 with TRUE. pResult may be null when no answer is
        // wanted.
        if (pResult != nullptr)
            *pResult = nAnswer;
        return TRUE;
    }
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    // Drawing, measuring and deleting have no value of their own to report, so they share this
    // plain TRUE.
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}
