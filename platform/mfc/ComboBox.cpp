// CComboBox: each member sends its CB_ message; the owner-draw messages the
// parent reflects reach the virtuals.
#include "platform/mfc/ComboBox.h"

#include "platform/user/ListBox.h"

// Turns calls on the object into synchronous messages to m_hWnd, so items, selection and text live
// in the control and nothing is cached here. The control's answers come back narrowed to the
// return type, and CB_ERR (-1) is left for the caller to test. Traffic the other way enters
// through OnChildNotify, which unpacks lParam, calls the matching owner-draw virtual and settles
// the reply. The window must exist before the other calls have anything to talk to.
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// The pointer is passed, not a copy; SendMessage returns after the control has handled it.
LPARAM Text(LPCTSTR text)
{
    return reinterpret_cast<LPARAM>(text);
}

// A negative index keeps its sign at pointer width: -1 becomes a WPARAM with all bits set.
WPARAM Index(int nIndex)
{
    return static_cast<WPARAM>(static_cast<INT_PTR>(nIndex));
}

}  // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_GETCOUNT, 0, 0));
}

// Answers the index where the item landed, which under CBS_SORT need not be the end; use it for a
// following SetItemData.
int CComboBox::AddString(LPCTSTR lpszString)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_ADDSTRING, 0, Text(lpszString)));
}

// Index -1 appends. Unlike AddString, this does not sort the list, even under CBS_SORT.
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_INSERTSTRING, Index(nIndex), Text(lpszString)));
}

// Answers the number of items left. Later items move down by one, so a loop deleting several
// should run from the highest index.
int CComboBox::DeleteString(UINT nIndex)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_DELETESTRING, nIndex, 0));
}

void CComboBox::ResetContent()
{
    ::SendMessage(m_hWnd, CB_RESETCONTENT, 0, 0);
}

// No buffer size is passed: lpszText must have room for GetLBTextLen(nIndex) + 1 characters.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, CB_GETLBTEXT, Index(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    const int nLength = GetLBTextLen(nIndex);
    // A bad index answers CB_ERR; the caller's string is emptied so that it does not keep an
    // earlier item's text.
    if (nLength < 0) {
        rString.Empty();
        return;
    }
    // GetBuffer leaves room for the terminator beyond nLength: for "Red" the length is 3 and the
    // control writes 4 characters.
    GetLBText(nIndex, rString.GetBuffer(nLength));
    rString.ReleaseBuffer(nLength);
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_GETLBTEXTLEN, Index(nIndex), 0));
}

// Matches by prefix, starting after nStartAfter and wrapping round; -1 searches from the first
// item.
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_FINDSTRING, Index(nStartAfter), Text(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_FINDSTRINGEXACT, Index(nIndexStart), Text(lpszFind)));
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_SELECTSTRING, Index(nStartAfter), Text(lpszString)));
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(::SendMessage(m_hWnd, CB_GETITEMDATA, Index(nIndex), 0));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, CB_SETITEMDATA, Index(nIndex), static_cast<LPARAM>(dwItemData)));
}

// A failed lookup gives CB_ERR cast to a pointer, all bits set, so a null test does not detect it.
void* CComboBox::GetItemDataPtr(int nIndex) const
{
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

// Only the pointer's value is stored; the control never frees what it points to.
int CComboBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

int CComboBox::GetCurSel() const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_GETCURSEL, 0, 0));
}

// -1 clears the selection. The parent gets no CBN_SELCHANGE for a change made this way.
int CComboBox::SetCurSel(int nSelect)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_SETCURSEL, Index(nSelect), 0));
}

void CComboBox::ShowDropDown(BOOL bShowIt)
{
    ::SendMessage(m_hWnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt), 0);
}

BOOL CComboBox::GetDroppedState() const
{
    return ::SendMessage(m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0 ? TRUE : FALSE;
}

void CComboBox::GetDroppedControlRect(LPRECT lprect) const
{
    ::SendMessage(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}

int CComboBox::GetDroppedWidth() const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_GETDROPPEDWIDTH, 0, 0));
}

int CComboBox::SetDroppedWidth(UINT nWidth)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_SETDROPPEDWIDTH, nWidth, 0));
}

int CComboBox::SetExtendedUI(BOOL bExtended)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended), 0));
}

BOOL CComboBox::GetExtendedUI() const
{
    return ::SendMessage(m_hWnd, CB_GETEXTENDEDUI, 0, 0) != 0 ? TRUE : FALSE;
}

int CComboBox::GetTopIndex() const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_GETTOPINDEX, 0, 0));
}

int CComboBox::SetTopIndex(int nIndex)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_SETTOPINDEX, Index(nIndex), 0));
}

int CComboBox::GetItemHeight(int nIndex) const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_GETITEMHEIGHT, Index(nIndex), 0));
}

int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, CB_SETITEMHEIGHT, Index(nIndex), static_cast<LPARAM>(cyItemHeight)));
}

DWORD CComboBox::GetEditSel() const
{
    return static_cast<DWORD>(::SendMessage(m_hWnd, CB_GETEDITSEL, 0, 0));
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Start goes in the low word, end in the high one: 2 and 5 give 0x00050002. An end of -1
    // becomes 0xFFFF, meaning the end of the text. The DWORD cast stops a set top bit from being
    // sign-extended into a 64-bit LPARAM.
    const auto lParam = static_cast<LPARAM>(
        static_cast<DWORD>(MAKELONG(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))));
    // Compared with TRUE because CB_ERR is also nonzero and would otherwise pass as success.
    return ::SendMessage(m_hWnd, CB_SETEDITSEL, 0, lParam) == TRUE ? TRUE : FALSE;
}

BOOL CComboBox::LimitText(int nMaxChars)
{
    return ::SendMessage(m_hWnd, CB_LIMITTEXT, Index(nMaxChars), 0) == TRUE ? TRUE : FALSE;
}

void CComboBox::Clear()
{
    ::SendMessage(m_hWnd, WM_CLEAR, 0, 0);
}

void CComboBox::Copy()
{
    ::SendMessage(m_hWnd, WM_COPY, 0, 0);
}

void CComboBox::Cut()
{
    ::SendMessage(m_hWnd, WM_CUT, 0, 0);
}

void CComboBox::Paste()
{
    ::SendMessage(m_hWnd, WM_PASTE, 0, 0);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT /*lpDrawItemStruct*/)
{
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT /*lpMeasureItemStruct*/)
{
}

// With every pair equal, a sorted owner-drawn list has no order of its own until a derived class
// overrides this.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT /*lpCompareItemStruct*/)
{
    return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT /*lpDeleteItemStruct*/)
{
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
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
        // The comparison's sign is the reply, so this case returns at once, before the shared TRUE
        // below could overwrite it.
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
    // Reached after drawing, measuring and deleting; pResult may be null when the sender wants no
    // reply value.
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}
