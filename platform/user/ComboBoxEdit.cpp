// The edit field of the drop-down and simple forms: an "Edit" child over
// the field's item, subclassed so that the keys of the list (arrows, pages,
// F4, and Enter and Esc while dropped) reach the combo box, and whose focus
// and text notifications become the combo box's CBN_ ones.
#include <algorithm>

#include "platform/user/ComboBoxInternal.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Edit.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ListBoxInternal.h"
#include "platform/user/Window.h"

namespace platform::combobox {
namespace {

// Keeps the child edit field and the combo box's selection in step, in both directions. CreateEdit
// makes the child and then puts EditFieldProc in front of its class procedure; list keys and the
// wheel go on to the combo box, and the rest falls through to CallEdit. A selection flows out
// through ShowSelectionText and SetEditText, and typing flows back through OnEditCommand to Typed;
// bSettingText keeps the first path from setting off the second. A null hwndEdit means a form
// without an edit field.
ComboBox* ComboOfEdit(HWND hwndEdit)
{
    return FromWindow(::GetParent(hwndEdit));
}

LRESULT CallEdit(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The class still holds the edit control's own procedure, since CreateEdit replaces only the
    // window's, so no old pointer has to be saved per combo box.
    const auto proc = reinterpret_cast<WNDPROC>(::GetClassLong(hwnd, GCL_WNDPROC));
    return ::CallWindowProc(proc, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK EditFieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboBox* pCombo = ComboOfEdit(hwnd);
    if (pCombo == nullptr)
        return CallEdit(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN:
        if (IsComboKey(*pCombo, static_cast<UINT>(wParam)))
            return ::SendMessage(pCombo->hwnd, message, wParam, lParam);
        break;
    case WM_SYSKEYDOWN:
        // Only Alt+Up and Alt+Down, which toggle the list, are taken; other Alt combinations, such
        // as Alt+F4, go on to the edit procedure.
        if (wParam == VK_UP || wParam == VK_DOWN)
            return ::SendMessage(pCombo->hwnd, message, wParam, lParam);
        break;
    case WM_MOUSEWHEEL:
        return ::SendMessage(pCombo->hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        // The field's own wishes, and Enter and Esc while the list is open.
        return CallEdit(hwnd, message, wParam, lParam)
            | (DialogCode(*pCombo, reinterpret_cast<const MSG*>(lParam)) & DLGC_WANTMESSAGE);
    default:
        break;
    }
    return CallEdit(hwnd, message, wParam, lParam);
}

DWORD EditStyle(DWORD dwStyle)
{
    DWORD dwEdit = WS_CHILD | WS_VISIBLE | ES_LEFT;
    if ((dwStyle & CBS_AUTOHSCROLL) != 0)
        dwEdit |= ES_AUTOHSCROLL;
    if ((dwStyle & CBS_UPPERCASE) != 0)
        dwEdit |= ES_UPPERCASE;
    if ((dwStyle & CBS_LOWERCASE) != 0)
        dwEdit |= ES_LOWERCASE;
    return dwEdit;
}

void SetEditText(ComboBox& cb, LPCTSTR text)
{
    // WM_SETTEXT makes the edit send its notifications before SendMessage returns. Without the
    // flag, EN_CHANGE would reach Typed, which would clear the very selection whose text is being
    // shown.
    cb.bSettingText = true;
    ::SendMessage(cb.hwndEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    cb.bSettingText = false;
}

// What the user typed: the selection goes; an open list highlights the
// first item that begins with the text, and the simple form's list scrolls
// it to its top.
void Typed(ComboBox& cb)
{
    // Has to come before the highlighting below, because it resets the list's selection too. With
    // nSel at -1 and item 4 highlighted, a later CloseUp with a choice sees 4 differ from -1 and
    // selects it; a cancel goes back to no selection.
    SetSelection(cb, -1);
    if (!cb.bDropped && !IsSimple(cb))
        return;
    listbox::ListBox* pList = listbox::FromWindow(cb.hwndList);
    const int nFound = PrefixMatch(cb);
    if (pList == nullptr || nFound < 0)
        return;
    if (IsSimple(cb)) {
        listbox::SetTop(*pList, nFound);
        return;
    }
    listbox::SetSingleSelection(*pList, nFound);
    listbox::SetCaret(*pList, nFound, false);
    listbox::SetTop(*pList, nFound);
}

}  // namespace

bool CreateEdit(ComboBox& cb, LPCTSTR text)
{
    const RECT rc = ItemArea(cb);
    cb.hwndEdit = ::CreateWindowEx(0, WC_EDIT, text != nullptr ? text : "", EditStyle(cb.dwStyle), rc.left,
                                   rc.top, std::max(0, static_cast<int>(rc.right - rc.left)),
                                   std::max(0, static_cast<int>(rc.bottom - rc.top)), cb.hwnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
    if (cb.hwndEdit == nullptr)
        return false;
    ::SetWindowLong(cb.hwndEdit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&EditFieldProc));
    return true;
}

void PlaceEdit(const ComboBox& cb)
{
    if (cb.hwndEdit == nullptr)
        return;
    // The item area can come out narrower or lower than nothing in a tiny window, so the sizes are
    // held at 0 or more.
    const RECT rc = ItemArea(cb);
    ::SetWindowPos(cb.hwndEdit, nullptr, rc.left, rc.top, std::max(0, static_cast<int>(rc.right - rc.left)),
                   std::max(0, static_cast<int>(rc.bottom - rc.top)), SWP_NOZORDER | SWP_NOACTIVATE);
}

int PrefixMatch(const ComboBox& cb)
{
    // Empty text counts as no match, so Drop then opens the list without a highlight.
    if (cb.hwndEdit == nullptr || ::GetWindowTextLength(cb.hwndEdit) == 0)
        return -1;
    CString strText;
    const int nLength = ::GetWindowTextLength(cb.hwndEdit);
    ::GetWindowText(cb.hwndEdit, strText.GetBuffer(nLength + 1), nLength + 1);
    strText.ReleaseBuffer(nLength);
    // A start of -1 makes the search begin at the first item.
    const auto nFound =
        static_cast<int>(::SendMessage(cb.hwndList, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText))));
    return nFound < 0 ? -1 : nFound;
}

void ShowSelectionText(ComboBox& cb)
{
    if (cb.hwndEdit == nullptr)
        return;
    CString strText;
    const auto nLength =
        static_cast<int>(::SendMessage(cb.hwndList, LB_GETTEXTLEN, static_cast<WPARAM>(cb.nSel), 0));
    // With no selection, or an item with empty text, strText stays empty and the field is cleared.
    if (cb.nSel >= 0 && nLength > 0) {
        ::SendMessage(cb.hwndList, LB_GETTEXT, static_cast<WPARAM>(cb.nSel),
                      reinterpret_cast<LPARAM>(strText.GetBuffer(nLength + 1)));
        strText.ReleaseBuffer(nLength);
    }
    SetEditText(cb, strText);
    if (::GetFocus() == cb.hwndEdit)
        ::SendMessage(cb.hwndEdit, EM_SETSEL, 0, -1);
}

void OnEditCommand(ComboBox& cb, UINT nCode)
{
    switch (nCode) {
    case EN_SETFOCUS:
        // The focus may only be moving from the combo box to its edit field, and bFocus then stops
        // a second CBN_SETFOCUS.
        if (!cb.bFocus)
            FocusChanged(cb, true);
        break;
    case EN_KILLFOCUS:
        // The focus going to the combo box comes straight back.
        if (::GetFocus() != cb.hwnd)
            FocusChanged(cb, false);
        break;
    case EN_UPDATE:
        if (!cb.bSettingText)
            Notify(cb, CBN_EDITUPDATE);
        break;
    case EN_CHANGE:
        if (cb.bSettingText)
            break;
        // Runs before the notification, so a parent that handles CBN_EDITCHANGE already finds the
        // selection cleared.
        Typed(cb);
        if (::IsWindow(cb.hwnd))
            Notify(cb, CBN_EDITCHANGE);
        break;
    case EN_ERRSPACE:
        Notify(cb, CBN_ERRSPACE);
        break;
    default:
        break;
    }
}

LRESULT SetText(ComboBox& cb, LPCTSTR text)
{
    if (cb.hwndEdit == nullptr)
        return CB_ERR;
    // Leaves nSel as it is, even when the text equals another item's.
    SetEditText(cb, text);
    return TRUE;
}

LRESULT GetEditSel(const ComboBox& cb, WPARAM wParam, LPARAM lParam)
{
    if (cb.hwndEdit == nullptr)
        return CB_ERR;
    return ::SendMessage(cb.hwndEdit, EM_GETSEL, wParam, lParam);
}

LRESULT SetEditSel(const ComboBox& cb, LPARAM lParam)
{
    if (cb.hwndEdit == nullptr)
        return CB_ERR;
    // Two signed words: the start (-1 drops the selection) and the end (-1:
    // the text's end).
    const auto nStart = static_cast<short>(LOWORD(lParam));
    // The cast to short keeps the sign: an lParam of 0xFFFF0000 gives start 0 and end -1, the
    // whole text, where an unsigned word would give 65535.
    const auto nEnd = static_cast<short>(HIWORD(lParam));
    ::SendMessage(cb.hwndEdit, EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nStart)),
                  static_cast<LPARAM>(nEnd));
    return TRUE;
}

bool HasFocusWithin(const ComboBox& cb)
{
    const HWND hwndFocus = ::GetFocus();
    // Without the null test, a combo box with no edit field would seem focused whenever GetFocus
    // returns null, as null would equal hwndEdit.
    return hwndFocus != nullptr && (hwndFocus == cb.hwnd || hwndFocus == cb.hwndEdit);
}

bool IsComboKey(const ComboBox& cb, UINT nKey)
{
    switch (nKey) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_F4:
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        return cb.bDropped;
    default:
        // With an edit field, Home, End, Left and Right stay with its caret; without one they move
        // the selection.
        return cb.hwndEdit == nullptr;
    }
}

}  // namespace platform::combobox
