// The "ComboBox" window class in its three forms (simple, drop-down and
// drop-down list): the procedure, its creation with the list (and the edit
// field), the CB_ messages (the item ones passed to the list as LB_
// messages), focus, font, text and size.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/user/ComboBoxInternal.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ListBox.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemClass.h"
#include "platform/user/Window.h"

namespace platform::combobox {
namespace {

// Each window carries a ComboBox record from WM_NCCREATE to WM_NCDESTROY, and this procedure finds
// it and hands the message to ComboProc. CB_ messages are tried first, then the window messages.
// The items live in a separate list window, while nSel is the combo box's own copy of the
// selection and has to be moved along when items come and go. Where there is an edit field, it
// holds the text and the focus. Changes to the selection are stored before the parent is notified,
// so its handler reads the new state.
LRESULT CALLBACK ComboBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The list's answer comes back unchanged, so most item messages need no translation beyond the
// message number.
LRESULT ToList(const ComboBox& cb, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(cb.hwndList, message, wParam, lParam);
}

// The list styles that follow from the combo box's.
DWORD ListStyle(DWORD dwStyle)
{
    // The form is a number in the low two bits, not a set of flags, so it has to be masked and
    // compared whole.
    const bool bSimple = (dwStyle & 3u) == CBS_SIMPLE;
    // LBS_NOTIFY is what makes the list report choices to OnListCommand. LBS_NOINTEGRALHEIGHT
    // stops the list from trimming its height to whole items. The popup list lacks WS_VISIBLE and
    // so starts hidden.
    DWORD dwList = (bSimple ? WS_CHILD | WS_VISIBLE : WS_POPUP) | WS_BORDER | WS_VSCROLL | LBS_NOTIFY
        | LBS_NOINTEGRALHEIGHT;
    if ((dwStyle & CBS_SORT) != 0)
        dwList |= LBS_SORT;
    if ((dwStyle & CBS_HASSTRINGS) != 0)
        dwList |= LBS_HASSTRINGS;
    if ((dwStyle & CBS_OWNERDRAWFIXED) != 0)
        dwList |= LBS_OWNERDRAWFIXED;
    if ((dwStyle & CBS_OWNERDRAWVARIABLE) != 0)
        dwList |= LBS_OWNERDRAWVARIABLE;
    if ((dwStyle & CBS_DISABLENOSCROLL) != 0)
        dwList |= LBS_DISABLENOSCROLL;
    return dwList;
}

// Answering -1 to WM_CREATE makes the window's creation fail. That happens for a style with no
// form, or when the list or a required edit field cannot be made.
LRESULT OnCreate(ComboBox& cb, const CREATESTRUCT& cs)
{
    cb.dwStyle = static_cast<DWORD>(cs.style);
    const DWORD dwForm = cb.dwStyle & 3u;
    if (dwForm == 0)
        return -1;
    // The height given at creation is taken as the dropped height here, before FitHeight deals
    // with the window's own height.
    cb.nDroppedHeight = cs.cy;
    // The simple form's list is its child, with the id the standard control
    // gives it; the popup list is owned by our top-level window.
    const bool bSimple = IsSimple(cb);
    // The list also receives the combo box's handle as its creation parameter. Its size here is
    // provisional, at least one pixel each way; PlaceList sets the real place once the field has
    // been measured.
    cb.hwndList = ::CreateWindowEx(
        bSimple ? 0u : WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kComboListClass, "", ListStyle(cb.dwStyle), 0, 0,
        std::max(cs.cx, 1), std::max(cs.cy, 1), cb.hwnd,
        bSimple ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSimpleListId)) : nullptr, nullptr, cb.hwnd);
    if (cb.hwndList == nullptr)
        return -1;
    cb.nFieldItemHeight = MeasureField(cb);
    FitHeight(cb);
    // The drop-down list form has no edit field, so a null hwndEdit is normal there, and the rest
    // of the code tests it to tell the two cases apart.
    if (dwForm != CBS_DROPDOWNLIST && !CreateEdit(cb, cs.lpszName))
        return -1;
    PlaceList(cb);
    return 0;
}

// With an edit field the focus lives there: the combo box passes it on,
// selecting the whole text, and the field's notifications speak for it.
void OnSetFocus(ComboBox& cb)
{
    // Without an edit field the combo box keeps the focus itself and reports it at once.
    if (cb.hwndEdit == nullptr) {
        FocusChanged(cb, true);
        return;
    }
    ::SetFocus(cb.hwndEdit);
    // Setting the focus runs other windows' code, which may move it elsewhere; the text is
    // selected only if the field really got it.
    if (::GetFocus() == cb.hwndEdit)
        ::SendMessage(cb.hwndEdit, EM_SETSEL, 0, -1);
}

// The font goes to the list and the edit field without a redraw. The field is then measured again,
// and the window's height is fitted before the edit field and list are placed, because their
// places follow from it.
void OnSetFont(ComboBox& cb, HFONT hFont, bool bRedraw)
{
    cb.hFont = hFont;
    ToList(cb, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    if (cb.hwndEdit != nullptr)
        ::SendMessage(cb.hwndEdit, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    // An owner-drawn field keeps its height, since its items need not be as tall as the font.
    if ((cb.dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == 0)
        cb.nFieldItemHeight = MeasureField(cb);
    FitHeight(cb);
    PlaceEdit(cb);
    PlaceList(cb);
    if (bRedraw)
        ::InvalidateRect(cb.hwnd, nullptr, TRUE);
}

// The field keeps its height; a height asked for sets the dropped height.
// The simple form takes any height: its list has the rest.
void OnWindowPosChanging(ComboBox& cb, WINDOWPOS& pos)
{
    // The size is left alone when it is not changing, while bSizing is set, before OnCreate has
    // measured the field, and in the simple form.
    if ((pos.flags & SWP_NOSIZE) != 0 || cb.bSizing || cb.nFieldItemHeight == 0 || IsSimple(cb))
        return;
    const int nField = cb.nFieldItemHeight + kFieldFrame;
    if (pos.cy != nField) {
        // If the field needs 22 pixels, a request for 200 stores 200 as the dropped height and
        // leaves the window 22 high. A request for 10 also gives 22, but the dropped height stays
        // as it was.
        if (pos.cy > nField)
            cb.nDroppedHeight = pos.cy;
        pos.cy = nField;
    }
}

LRESULT GetTextLength(const ComboBox& cb)
{
    if (cb.hwndEdit != nullptr)
        return ::GetWindowTextLength(cb.hwndEdit);
    // Owner-drawn items without CBS_HASSTRINGS hold the caller's data instead of text, so they
    // count as having no text. So does an empty selection.
    if (cb.nSel < 0
        || ((cb.dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0
            && (cb.dwStyle & CBS_HASSTRINGS) == 0))
        return 0;
    const LRESULT nLength = ToList(cb, LB_GETTEXTLEN, static_cast<WPARAM>(cb.nSel), 0);
    // A failure in the list becomes 0, so callers never see a negative length.
    return nLength < 0 ? 0 : nLength;
}

LRESULT GetText(const ComboBox& cb, int nMax, LPTSTR buffer)
{
    if (buffer == nullptr || nMax <= 0)
        return 0;
    if (cb.hwndEdit != nullptr)
        return ::GetWindowText(cb.hwndEdit, buffer, nMax);
    // Terminated first, so that the buffer holds an empty string when nothing is selected.
    buffer[0] = 0;
    const LRESULT nLength = GetTextLength(cb);
    if (nLength <= 0)
        return 0;
    // LB_GETTEXT takes no buffer size and writes the whole item, so the text goes into a block
    // that fits it and is cut to the caller's size afterwards.
    std::unique_ptr<char[]> text(new char[static_cast<size_t>(nLength) + 1]);
    ToList(cb, LB_GETTEXT, static_cast<WPARAM>(cb.nSel), reinterpret_cast<LPARAM>(text.get()));
    // One place is kept for the terminator: "Monday" with nMax 5 copies "Mond" and answers 4.
    const size_t nCopy = std::min(static_cast<size_t>(nLength), static_cast<size_t>(nMax - 1));
    std::memcpy(buffer, text.get(), nCopy);
    buffer[nCopy] = 0;
    return static_cast<LRESULT>(nCopy);
}

// An item went in at nIndex (or failed with a negative answer).
LRESULT Inserted(ComboBox& cb, LRESULT nIndex)
{
    // An item put in at or before the selected one pushes it down. With nSel 3, an insertion at 3
    // makes it 4 and one at 4 changes nothing. The index is the list's answer because a sorted
    // list picks the place itself. With nothing selected, -1 stays -1.
    if (nIndex >= 0 && cb.nSel >= nIndex)
        ++cb.nSel;
    return nIndex;
}

LRESULT DeleteString(ComboBox& cb, int nIndex)
{
    const LRESULT nLeft = ToList(cb, LB_DELETESTRING, static_cast<WPARAM>(nIndex), 0);
    if (nLeft == LB_ERR)
        return CB_ERR;
    // Deleting the selected item leaves nothing selected. Deleting an earlier one moves the number
    // down with its item: nSel 5 becomes 4 when item 2 goes.
    if (nIndex == cb.nSel)
        SetSelection(cb, -1);
    else if (nIndex < cb.nSel)
        --cb.nSel;
    return nLeft;
}

// Sends no CBN_SELCHANGE, which is reported for the user's choices in OnListCommand.
// CB_SELECTSTRING ends here too.
LRESULT SetCurSel(ComboBox& cb, int nIndex)
{
    // An index outside the list clears the selection and answers CB_ERR. Passing -1 to clear it on
    // purpose gets the same answer.
    if (nIndex < 0 || nIndex >= ItemCount(cb)) {
        SetSelection(cb, -1);
        ShowSelectionText(cb);
        return CB_ERR;
    }
    SetSelection(cb, nIndex);
    ShowSelectionText(cb);
    return nIndex;
}

LRESULT SetItemHeight(ComboBox& cb, int nIndex, int nHeight)
{
    // Heights from 1 to 255 are accepted, for the field and the items alike.
    if (nHeight <= 0 || nHeight > 255)
        return CB_ERR;
    // Index -1 means the field; other indexes are the list's to check. Changing the field's height
    // means fitting the window and placing its parts again, as after a new font.
    if (nIndex != -1)
        return ToList(cb, LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), nHeight);
    cb.nFieldItemHeight = nHeight;
    FitHeight(cb);
    PlaceEdit(cb);
    PlaceList(cb);
    ::InvalidateRect(cb.hwnd, nullptr, TRUE);
    return CB_OKAY;
}

LRESULT DroppedControlRect(const ComboBox& cb, RECT* prc)
{
    if (prc == nullptr)
        return CB_ERR;
    RECT rc;
    ::GetWindowRect(cb.hwnd, &rc);
    // The simple form's window already contains its list.
    if (IsSimple(cb)) {
        *prc = rc;
        return TRUE;
    }
    const RECT rcList = DroppedListRect(cb);
    prc->left = rc.left;
    prc->right = rc.left + DroppedWidth(cb);
    // The list may lie above or below the field, so the union is taken. A field from 100 to 122
    // with a list from 122 to 222 gives 100 to 222; with the list from 0 to 100 it gives 0 to 122.
    prc->top = std::min(rc.top, rcList.top);
    prc->bottom = std::max(rc.bottom, rcList.bottom);
    return TRUE;
}

// Whether the message was handled is answered apart from the result, because 0 is a real result:
// CB_GETCURSEL gives it for the first item.
bool ComboMessage(ComboBox& cb, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Narrowed through a signed type, so that a wParam of -1 arrives as -1 for the messages that
    // give it a meaning.
    const int nIndex = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case CB_ADDSTRING:
        result = Inserted(cb, ToList(cb, LB_ADDSTRING, 0, lParam));
        return true;
    case CB_LIMITTEXT:
        // Without an edit field there is no text to limit, and the answer stays CB_ERR.
        result = CB_ERR;
        if (cb.hwndEdit != nullptr) {
            ::SendMessage(cb.hwndEdit, EM_LIMITTEXT, wParam, 0);
            result = TRUE;
        }
        return true;
    case CB_GETEDITSEL:
        result = GetEditSel(cb, wParam, lParam);
        return true;
    case CB_SETEDITSEL:
        result = SetEditSel(cb, lParam);
        return true;
    case CB_INSERTSTRING:
        result = Inserted(cb, ToList(cb, LB_INSERTSTRING, wParam, lParam));
        return true;
    case CB_DELETESTRING:
        result = DeleteString(cb, nIndex);
        return true;
    case CB_RESETCONTENT:
        ToList(cb, LB_RESETCONTENT, 0, 0);
        // Set directly, since the emptied list has no selection left to change.
        cb.nSel = -1;
        ShowSelectionText(cb);
        ::InvalidateRect(cb.hwnd, nullptr, FALSE);
        result = CB_OKAY;
        return true;
    case CB_GETCOUNT:
        result = ItemCount(cb);
        return true;
    case CB_GETCURSEL:
        result = cb.nSel;
        return true;
    case CB_SETCURSEL:
        result = SetCurSel(cb, nIndex);
        return true;
    case CB_GETLBTEXT:
        result = ToList(cb, LB_GETTEXT, wParam, lParam);
        return true;
    case CB_GETLBTEXTLEN:
        result = ToList(cb, LB_GETTEXTLEN, wParam, lParam);
        return true;
    case CB_FINDSTRING:
        result = ToList(cb, LB_FINDSTRING, wParam, lParam);
        return true;
    case CB_FINDSTRINGEXACT:
        result = ToList(cb, LB_FINDSTRINGEXACT, wParam, lParam);
        return true;
    case CB_SELECTSTRING: {
        // The search matches the start of an item's text. If nothing matches, the present
        // selection is kept, unlike with a bad index in CB_SETCURSEL.
        const LRESULT nFound = ToList(cb, LB_FINDSTRING, wParam, lParam);
        result = nFound == LB_ERR ? CB_ERR : SetCurSel(cb, static_cast<int>(nFound));
        return true;
    }
    case CB_SHOWDROPDOWN:
        if (wParam != 0)
            Drop(cb, false);
        else
            CloseUp(cb, false);
        result = TRUE;
        return true;
    case CB_GETDROPPEDSTATE:
        // The simple form's list is always shown.
        result = cb.bDropped || IsSimple(cb) ? TRUE : FALSE;
        return true;
    case CB_GETDROPPEDCONTROLRECT:
        result = DroppedControlRect(cb, reinterpret_cast<RECT*>(lParam));
        return true;
    case CB_GETITEMDATA:
        result = ToList(cb, LB_GETITEMDATA, wParam, 0);
        return true;
    case CB_SETITEMDATA:
        result = ToList(cb, LB_SETITEMDATA, wParam, lParam);
        return true;
    case CB_SETITEMHEIGHT:
        result = SetItemHeight(cb, nIndex, static_cast<int>(lParam));
        return true;
    case CB_GETITEMHEIGHT:
        // As in CB_SETITEMHEIGHT, -1 asks for the field's height.
        result = nIndex == -1 ? cb.nFieldItemHeight : ToList(cb, LB_GETITEMHEIGHT, wParam, 0);
        return true;
    case CB_SETEXTENDEDUI:
        cb.bExtendedUI = wParam != 0;
        result = CB_OKAY;
        return true;
    case CB_GETEXTENDEDUI:
        result = cb.bExtendedUI ? TRUE : FALSE;
        return true;
    case CB_GETDROPPEDWIDTH:
        result = DroppedWidth(cb);
        return true;
    case CB_SETDROPPEDWIDTH:
        if (nIndex < 0) {
            result = CB_ERR;
            return true;
        }
        cb.nDroppedWidth = nIndex;
        // Answers the width DroppedWidth works out, not simply the number that was stored.
        result = DroppedWidth(cb);
        return true;
    case CB_GETTOPINDEX:
        result = ToList(cb, LB_GETTOPINDEX, 0, 0);
        return true;
    case CB_SETTOPINDEX:
        result = ToList(cb, LB_SETTOPINDEX, wParam, 0);
        return true;
    default:
        return false;
    }
}

// The list's notifications. The simple form's list is clicked like a list
// box: its selection becomes the combo box's at once.
void OnListCommand(ComboBox& cb, UINT nCode)
{
    // The code is negative but travels in the high word of wParam, so it arrives as an unsigned
    // 16-bit number and must be narrowed the same way to match.
    if (nCode == static_cast<WORD>(LBN_ERRSPACE)) {
        Notify(cb, CBN_ERRSPACE);
        return;
    }
    // Apart from the space error, the drop-down forms take nothing from the list's notifications
    // here.
    if (!IsSimple(cb))
        return;
    if (nCode == LBN_DBLCLK) {
        Notify(cb, CBN_DBLCLK);
        return;
    }
    if (nCode != LBN_SELCHANGE)
        return;
    const auto nChosen = static_cast<int>(ToList(cb, LB_GETCURSEL, 0, 0));
    // Clicking the item that is already selected changes nothing and is not reported.
    if (nChosen < 0 || nChosen == cb.nSel)
        return;
    SetSelection(cb, nChosen);
    ShowSelectionText(cb);
    Notify(cb, CBN_SELCHANGE);
}

// A case that returns has finished with the message; one that breaks lets DefWindowProc act on it
// as well.
LRESULT ComboProc(ComboBox& cb, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (ComboMessage(cb, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CREATE:
        return OnCreate(cb, *reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_DESTROY:
        cb.hwndEdit = nullptr;  // a child: destroyed with the combo box
        // A popup list is owned, not a child, so it is destroyed explicitly. The handles are
        // cleared here because the record itself lives on until WM_NCDESTROY.
        if (cb.hwndList != nullptr)
            ::DestroyWindow(cb.hwndList);
        cb.hwndList = nullptr;
        cb.bDropped = false;
        return 0;
    case WM_STYLECHANGED:
        // dwStyle is a copy, so it is read again whenever the window's style changes; IsSimple and
        // the owner-draw tests depend on it.
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
            cb.dwStyle = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
        break;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(cb, *reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_SETFONT:
        OnSetFont(cb, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(cb.hFont);
    case WM_GETTEXT:
        return GetText(cb, static_cast<int>(wParam), reinterpret_cast<LPTSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return GetTextLength(cb);
    case WM_SETTEXT:
        return SetText(cb, reinterpret_cast<LPCTSTR>(lParam));
    case WM_SIZE:
        PlaceEdit(cb);
        PlaceList(cb);
        return 0;
    case WM_COMMAND:
        // The null test keeps a command with no control, whose lParam is 0, from being taken for
        // one from a missing edit field.
        if (cb.hwndEdit != nullptr && reinterpret_cast<HWND>(lParam) == cb.hwndEdit)
            OnEditCommand(cb, HIWORD(wParam));
        else if (reinterpret_cast<HWND>(lParam) == cb.hwndList)
            OnListCommand(cb, HIWORD(wParam));
        return 0;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        return cb.hwndEdit != nullptr ? ::SendMessage(cb.hwndEdit, message, wParam, lParam) : 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, leaving all drawing to Paint and avoiding a flash
        // between the two.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // A sender may supply its own device context in wParam. BeginPaint and EndPaint are used
        // only without one, and must stay paired.
        HDC hdc = reinterpret_cast<HDC>(wParam);
        if (hdc == nullptr)
            hdc = ::BeginPaint(hwnd, &ps);
        Paint(cb, hdc);
        if (wParam == 0)
            ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ENABLE:
        // A disabled combo box must not keep an open list. The edit field and the simple form's
        // list are windows of their own and have to follow the new state to stop taking input.
        if (wParam == 0 && cb.bDropped)
            CloseUp(cb, false);
        if (cb.hwndEdit != nullptr)
            ::EnableWindow(cb.hwndEdit, wParam != 0 ? TRUE : FALSE);
        if (IsSimple(cb))
            ::EnableWindow(cb.hwndList, wParam != 0 ? TRUE : FALSE);
        ::InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(cb);
        return 0;
    case WM_KILLFOCUS:
        // With an edit field the focus went there, or its own leaving speaks.
        if (cb.hwndEdit == nullptr)
            FocusChanged(cb, false);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(cb, reinterpret_cast<const MSG*>(lParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(cb, POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
        return 0;
    case WM_KEYDOWN:
        // Keys the list does not take edit the field.
        if (!IsComboKey(cb, static_cast<UINT>(wParam)))
            return ::SendMessage(cb.hwndEdit, message, wParam, lParam);
        OnKeyDown(cb, static_cast<UINT>(wParam), false);
        return 0;
    case WM_SYSKEYDOWN:
        // These arrive as system keys while Alt is held, which the last argument passes on. Other
        // system keys go to DefWindowProc, so menu shortcuts keep working.
        if (wParam == VK_DOWN || wParam == VK_UP) {
            OnKeyDown(cb, static_cast<UINT>(wParam), true);
            return 0;
        }
        break;
    case WM_CHAR:
        if (cb.hwndEdit != nullptr)
            return ::SendMessage(cb.hwndEdit, message, wParam, lParam);
        OnChar(cb, static_cast<char>(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel's turn is signed: -120 arrives as 65416 in the high word and needs the cast to
        // become negative again.
        OnWheel(cb, static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_CANCELMODE:
        if (cb.bDropped)
            CloseUp(cb, false);
        return 0;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // The list and edit field ask the combo box for their colours. Passing the question up
        // lets the parent colour them as if they were its own controls.
        return ::SendMessage(::GetParent(hwnd), message, wParam, lParam);
    default:
        break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ComboBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The record has to exist before WM_CREATE, which ComboProc handles with it.
        auto cb = std::make_unique<ComboBox>();
        cb->hwnd = hwnd;
        ::SetWindowLong(hwnd, 0, reinterpret_cast<LONG_PTR>(cb.release()));
        // The scroll styles are the list's (it has its own); the field keeps
        // its whole width.
        const LONG_PTR style = ::GetWindowLong(hwnd, GWL_STYLE);
        ::SetWindowLong(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_VSCROLL | WS_HSCROLL));
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    ComboBox* pCombo = FromWindow(hwnd);
    // Covers messages that come before WM_NCCREATE has stored the record, or after WM_NCDESTROY
    // has cleared it.
    if (pCombo == nullptr)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLong(hwnd, 0, 0);
        delete pCombo;  // owned by the window from WM_NCCREATE on
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    return ComboProc(*pCombo, hwnd, message, wParam, lParam);
}

bool DeclareClass()
{
    WNDCLASSEX wc;
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive; a quick second press is then handled
    // like the first.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ComboBoxWndProc;
    // Room for one pointer, at offset 0, where the ComboBox record is kept.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kComboBoxClass;
    return platform::DeclareSystemClass(wc) != FALSE;
}

// Its initialiser declares the class while the program's static objects are set up, so no call is
// needed elsewhere.
const bool g_bDeclared = DeclareClass();

}  // namespace

ComboBox* FromWindow(HWND hwnd)
{
    // The class is checked before the cast, because in another kind of window offset 0 could hold
    // anything.
    if (!IsComboBoxWindow(hwnd))
        return nullptr;
    return reinterpret_cast<ComboBox*>(::GetWindowLong(hwnd, 0));
}

bool IsSimple(const ComboBox& cb)
{
    return (cb.dwStyle & 3u) == CBS_SIMPLE;
}

bool IsComboBoxWindow(HWND hwnd)
{
    // Compares the class's procedure, not the window's current one, so a combo box whose procedure
    // has been replaced for that window alone is still recognised.
    return hwnd != nullptr && ::IsWindow(hwnd)
        && ::GetClassLong(hwnd, GCL_WNDPROC) == reinterpret_cast<ULONG_PTR>(&ComboBoxWndProc);
}

// The control's id goes in the low word and the code in the high word. The parent's handler runs
// before this returns and may send messages back or destroy the combo box, so changes to cb belong
// before the call.
void Notify(ComboBox& cb, int nCode)
{
    const HWND hwndParent = ::GetParent(cb.hwnd);
    if (hwndParent == nullptr)
        return;
    const WPARAM wParam =
        static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(::GetDlgCtrlID(cb.hwnd), static_cast<WORD>(nCode))));
    ::SendMessage(hwndParent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(cb.hwnd));
}

void FocusChanged(ComboBox& cb, bool bFocus)
{
    // An open list is closed before the parent hears that the focus has gone.
    if (!bFocus && cb.bDropped) {
        CloseUp(cb, false);
        if (!::IsWindow(cb.hwnd))
            return;
    }
    cb.bFocus = bFocus;
    ::InvalidateRect(cb.hwnd, nullptr, FALSE);
    Notify(cb, bFocus ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

HFONT FontOf(const ComboBox& cb)
{
    // WM_GETFONT answers hFont itself, so it gives null while this default is in use.
    return cb.hFont != nullptr ? cb.hFont : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

// Keeps nSel and the list's own selection equal; -1 clears both. It neither updates the edit
// field's text nor notifies the parent, so callers add ShowSelectionText and Notify where they are
// wanted.
void SetSelection(ComboBox& cb, int nIndex)
{
    cb.nSel = nIndex;
    ToList(cb, LB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    ::InvalidateRect(cb.hwnd, nullptr, FALSE);
}

int ItemCount(const ComboBox& cb)
{
    return static_cast<int>(ToList(cb, LB_GETCOUNT, 0, 0));
}

}  // namespace platform::combobox
