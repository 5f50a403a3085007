// The toolbar combo box: its keyboard rules (seen before dispatch, so that
// a dialog or frame never takes these keys from the field), the text by
// item, its owner-draw painting and the rule that keeps items without data
// unselected.
#include "dialogs/ComboEx.h"

#include "platform/mfc/DC.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"

namespace {

// The height of the selection field's item.
constexpr UINT kFieldItemHeight = 15;

}  // namespace

// Gives a combo box its own handling of keys, painting and selection. PreTranslateMessage sees key
// presses before dispatch and sends the editing keys straight to this window, turns Enter into a
// notification, or opens the list. Item data doubles as the "can be chosen" flag: DrawItem greys
// an entry whose data is zero, and OnSelchange moves the selection off it. Code that fills the
// list must therefore give every selectable item nonzero data.
IMPLEMENT_DYNCREATE(CComboEx, CComboBox)

BEGIN_MESSAGE_MAP(CComboEx, CComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

BOOL CComboEx::Create(LPCTSTR /*lpszClassName*/, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* /*pContext*/)
{
    // Naming CWnd makes the call non-virtual, so it cannot come back to this override.
    return CWnd::Create("COMBOBOX", lpszWindowName, dwStyle, rect, pParentWnd, nID, nullptr);
}

int CComboEx::HasFocus() const
{
    const HWND hwndFocus = ::GetFocus();
    // The edit field is a child window with a handle of its own, hence the IsChild test.
    return hwndFocus != nullptr && (hwndFocus == m_hWnd || ::IsChild(m_hWnd, hwndFocus)) ? 1 : 0;
}

void CComboEx::GetText(CString& rText) const
{
    const int nSel = GetCurSel();
    if (nSel >= 0)
        GetLBText(nSel, rText);
    else
        GetWindowText(rText);
}

void CComboEx::SetText(const char* lpszText, int bExact)
{
    const int nFound = bExact ? FindStringExact(-1, lpszText) : FindString(-1, lpszText);
    if (nFound < 0) {
        // Removing the selection also empties the edit field, so the text must be written after
        // it.
        SetCurSel(-1);
        SetWindowText(lpszText);
    } else if (nFound != GetCurSel()) {
        SetCurSel(nFound);
    }
}

void CComboEx::OnBackspace(const MSG* pMsg)
{
    const DWORD dwSel = GetEditSel();
    const int nStart = LOWORD(dwSel);
    const int nEnd = HIWORD(dwSel);
    if (nStart == nEnd) {
        if (nStart == 0)
            return;
        // With the caret at 5 it moves to 4, and the Delete below removes the character at index
        // 4. A selected range skips this step and is deleted whole.
        SetEditSel(nStart - 1, nStart - 1);
    }
    SendMessage(WM_KEYDOWN, VK_DELETE, pMsg->lParam);
}

void CComboEx::NotifyReturn()
{
    CWnd* pParent = GetParent();
    CWnd* pTarget = GetTopLevelParent();
    if (pParent == nullptr || pTarget == nullptr)
        return;
    NMHDR hdr{};
    // The sender is given as the parent window, by handle and control id; nothing in the header
    // identifies this combo box.
    hdr.hwndFrom = pParent->m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(pParent->GetDlgCtrlID());
    hdr.code = NM_RETURN;
    pTarget->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

BOOL CComboEx::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CComboBox::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    case VK_BACK:
        OnBackspace(pMsg);
        // TRUE marks the key as consumed, so it is not translated into a backspace character that
        // would delete once more.
        return TRUE;
    case VK_RETURN:
        NotifyReturn();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // GetKeyState is negative while a key is held. Plain Up or Down on a closed list opens it
        // without moving the selection; with Alt, Ctrl or an open list the key goes to the combo
        // box.
        if (GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_CONTROL) >= 0 && !GetDroppedState())
            ShowDropDown(TRUE);
        else
            SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_DELETE:
        SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    default:
        return CComboBox::PreTranslateMessage(pMsg);
    }
}

void CComboEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const UINT nState = lpDrawItemStruct->itemState;
    COLORREF back = GetSysColor(COLOR_WINDOW);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    // Tested first, so an item without data gets no highlight even when selected.
    if (lpDrawItemStruct->itemData == 0) {
        text = GetSysColor(COLOR_GRAYTEXT);
    } else if (nState & ODS_DISABLED) {
        back = GetSysColor(COLOR_MENU);
        text = GetSysColor(COLOR_GRAYTEXT);
    } else if (nState & ODS_SELECTED) {
        back = GetSysColor(COLOR_HIGHLIGHT);
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    CRect rc(lpDrawItemStruct->rcItem);
    pDC->FillSolidRect(&rc, back);
    const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
    if (nItem == -1)
        return;
    CString strText;
    GetLBText(nItem, strText);
    const COLORREF oldText = pDC->SetTextColor(text);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(oldText);
}

void CComboEx::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CRect rc;
    GetWindowRect(&rc);
    lpMeasureItemStruct->itemWidth = static_cast<UINT>(rc.Width());
    // List items keep the height the structure came with.
    if (static_cast<int>(lpMeasureItemStruct->itemID) == -1)
        lpMeasureItemStruct->itemHeight = kFieldItemHeight;
}

BOOL CComboEx::OnSelchange()
{
    const int nSel = GetCurSel();
    if (nSel < 0 || GetItemData(nSel) != 0)
        return FALSE;
    const int nCount = GetCount();
    // The search runs from the top, not from the rejected item: with data 0, 0, 7, 9, choosing
    // item 1 selects item 2. If no item has data, the selection stays. SetCurSel raises no
    // CBN_SELCHANGE, so this handler is not entered again.
    for (int i = 0; i < nCount; ++i) {
        if (GetItemData(i) != 0) {
            SetCurSel(i);
            break;
        }
    }
    return FALSE;
}
