// The toolbar control ("ToolbarWindow32"): its window procedure, its class,
// and the TB_ messages that keep the buttons, their states and sizes.
#include "platform/user/Toolbar.h"

#include <algorithm>
#include <cstring>

#include "platform/user/ControlInternal.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/ToolbarInternal.h"
#include "platform/user/Window.h"

namespace platform::wm::toolbar {

// Keeps a toolbar's buttons and settings in a State owned by its window, and turns window and TB_
// messages into changes of it. ToolbarProc creates and frees that State, passes mouse input and
// painting to the toolbar's other functions, and hands the TB_ range to ToolbarMessage. Messages
// about a button's state find it by command and end in ChangeState, which redraws only what is
// affected. Insertions and removals must be followed by ShiftIndexes, because the hot, pressed and
// drop-down buttons are remembered by index.
State* StateOf(HWND hwnd)
{
    return LiveControlState<State>(hwnd);
}

// The rectangle comes from the present layout, so a change that moves buttons needs Relayout
// instead. An index outside the list is ignored.
void InvalidateButton(HWND hwnd, const State& s, int nIndex)
{
    const std::vector<RECT> rects = ButtonRects(hwnd, s);
    if (nIndex >= 0 && nIndex < static_cast<int>(rects.size()))
        InvalidateRect(hwnd, &rects[static_cast<size_t>(nIndex)], TRUE);
}

namespace {

// With duplicate commands the leftmost button answers. -1 means none, and callers must check for
// it before indexing.
int IndexOfCommand(const State& s, WPARAM id)
{
    for (size_t i = 0; i < s.buttons.size(); ++i) {
        if (s.buttons[i].tb.idCommand == static_cast<int>(id))
            return static_cast<int>(i);
    }
    return -1;
}

// TBSTYLE_CHECKGROUP combines the check and group bits, so a plain test for non-zero would also
// accept a button that has only one of them.
bool IsCheckGroup(const Button& b)
{
    return (b.tb.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
}

// The layout changes: everything is drawn again.
void Relayout(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Sets or clears state bits of one button, drawing it again when they
// change; the hot button loses its look when it can no longer take a press.
void ChangeState(HWND hwnd, State& s, int nIndex, BYTE fsNew)
{
    Button& b = s.buttons[static_cast<size_t>(nIndex)];
    const BYTE fsOld = b.tb.fsState;
    if (fsOld == fsNew)
        return;
    b.tb.fsState = fsNew;
    // The XOR leaves the bits that differ. Hiding or wrapping moves other buttons, so everything
    // is redrawn; going from enabled to enabled and checked leaves only the check bit, and one
    // button is enough.
    if ((fsOld ^ fsNew) & (TBSTATE_HIDDEN | TBSTATE_WRAP)) {
        Relayout(hwnd);
    } else {
        InvalidateButton(hwnd, s, nIndex);
    }
    if (s.nHot == nIndex && (!(fsNew & TBSTATE_ENABLED) || (fsNew & TBSTATE_HIDDEN)))
        SetHot(hwnd, s, -1);
}

// Leaves the other state bits alone, and a flag already as wanted causes no redraw because
// ChangeState returns early.
void SetFlag(HWND hwnd, State& s, int nIndex, BYTE flag, bool bOn)
{
    const BYTE fs = s.buttons[static_cast<size_t>(nIndex)].tb.fsState;
    ChangeState(hwnd, s, nIndex, static_cast<BYTE>(bOn ? fs | flag : fs & ~flag));
}

// The other buttons of a check group lose their check.
void UncheckGroup(HWND hwnd, State& s, int nIndex)
{
    const int nCount = static_cast<int>(s.buttons.size());
    // A group is an unbroken run of check-group buttons, and any other button ends it. If buttons
    // 1 to 3 form a run and 2 is being checked, the search goes back to 1 and the loop clears 1
    // and 3.
    int nFirst = nIndex;
    while (nFirst > 0 && IsCheckGroup(s.buttons[static_cast<size_t>(nFirst - 1)]))
        --nFirst;
    for (int i = nFirst; i < nCount && IsCheckGroup(s.buttons[static_cast<size_t>(i)]); ++i) {
        if (i != nIndex)
            SetFlag(hwnd, s, i, TBSTATE_CHECKED, false);
    }
}

}  // namespace

// nIndex must be valid. Checking a group button clears the others first; unchecking touches just
// this one, so a group may end up with nothing checked.
void CheckButton(HWND hwnd, State& s, int nIndex, bool bCheck)
{
    if (bCheck && IsCheckGroup(s.buttons[static_cast<size_t>(nIndex)]))
        UncheckGroup(hwnd, s, nIndex);
    SetFlag(hwnd, s, nIndex, TBSTATE_CHECKED, bCheck);
}

namespace {

// Button indexes the control keeps follow an insertion or a removal; a
// press on a removed button ends.
void ShiftIndexes(HWND hwnd, State& s, int nAt, int nDelta)
{
    // An insertion of two at 3 moves index 4 to 6. A removal at 3 moves 4 to 3, while a removal at
    // 4 turns it into -1. Indexes before the place, and -1 itself, stay as they are.
    auto shift = [&](int& n) {
        if (n < 0 || n < nAt)
            return;
        n = nDelta < 0 && n == nAt ? -1 : n + nDelta;
    };
    const int nPressedBefore = s.nPressed;
    shift(s.nHot);
    shift(s.nPressed);
    shift(s.nDropDown);
    // The capture belonged to the press on the removed button. It is given up only after all three
    // indexes are final, since losing it can lead back into this control through
    // WM_CAPTURECHANGED.
    if (nPressedBefore >= 0 && s.nPressed < 0 && GetCapture() == hwnd)
        ReleaseCapture();
}

// A place outside the list is moved to its nearer end. The caller's records are copied, and the
// vector must grow before the indexes shift and the layout is redrawn.
bool Insert(HWND hwnd, State& s, int nAt, const TBBUTTON* pButtons, int nCount)
{
    if (pButtons == nullptr || nCount <= 0)
        return false;
    nAt = std::clamp(nAt, 0, static_cast<int>(s.buttons.size()));
    std::vector<Button> added(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        added[static_cast<size_t>(i)].tb = pButtons[i];
    s.buttons.insert(s.buttons.begin() + nAt, added.begin(), added.end());
    ShiftIndexes(hwnd, s, nAt, nCount);
    Relayout(hwnd);
    return true;
}

// Fills only the fields named in dwMask and returns the button's index, or -1 on failure. wParam
// is a command unless TBIF_BYINDEX makes it an index.
LRESULT GetButtonInfo(HWND hwnd, const State& s, WPARAM wParam, TBBUTTONINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->cbSize < sizeof(TBBUTTONINFO))
        return -1;
    const int nIndex = (pInfo->dwMask & TBIF_BYINDEX) ? static_cast<int>(wParam) : IndexOfCommand(s, wParam);
    if (nIndex < 0 || nIndex >= static_cast<int>(s.buttons.size()))
        return -1;
    const Button& b = s.buttons[static_cast<size_t>(nIndex)];
    if (pInfo->dwMask & TBIF_COMMAND)
        pInfo->idCommand = b.tb.idCommand;
    if (pInfo->dwMask & TBIF_IMAGE)
        pInfo->iImage = b.tb.iBitmap;
    if (pInfo->dwMask & TBIF_STATE)
        pInfo->fsState = b.tb.fsState;
    if (pInfo->dwMask & TBIF_STYLE)
        pInfo->fsStyle = b.tb.fsStyle;
    if (pInfo->dwMask & TBIF_LPARAM)
        pInfo->lParam = b.tb.dwData;
    // The width reported is the one in the layout, not the cx that TBIF_SIZE may have stored.
    if (pInfo->dwMask & TBIF_SIZE) {
        const std::vector<RECT> rects = ButtonRects(hwnd, s);
        const RECT& rc = rects[static_cast<size_t>(nIndex)];
        pInfo->cx = static_cast<WORD>(std::max(0, static_cast<int>(rc.right - rc.left)));
    }
    // Labels are not taken from the button here: a caller asking for text gets an empty string.
    if ((pInfo->dwMask & TBIF_TEXT) && pInfo->pszText != nullptr && pInfo->cchText > 0)
        pInfo->pszText[0] = '\0';
    return nIndex;
}

// Mirrors GetButtonInfo in how the button is found, but answers TRUE or FALSE. A TBIF_TEXT request
// is accepted without effect.
BOOL SetButtonInfo(HWND hwnd, State& s, WPARAM wParam, const TBBUTTONINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->cbSize < sizeof(TBBUTTONINFO))
        return FALSE;
    const int nIndex = (pInfo->dwMask & TBIF_BYINDEX) ? static_cast<int>(wParam) : IndexOfCommand(s, wParam);
    if (nIndex < 0 || nIndex >= static_cast<int>(s.buttons.size()))
        return FALSE;
    Button& b = s.buttons[static_cast<size_t>(nIndex)];
    if (pInfo->dwMask & TBIF_COMMAND)
        b.tb.idCommand = pInfo->idCommand;
    if (pInfo->dwMask & TBIF_IMAGE)
        b.tb.iBitmap = pInfo->iImage;
    if (pInfo->dwMask & TBIF_STYLE)
        b.tb.fsStyle = pInfo->fsStyle;
    if (pInfo->dwMask & TBIF_LPARAM)
        b.tb.dwData = pInfo->lParam;
    if (pInfo->dwMask & TBIF_SIZE) {
        // A separator keeps its width in iBitmap. The style was stored just above, so a call that
        // sets both style and size is judged by the new style, and for a separator the size
        // replaces an image set in the same call.
        if (b.tb.fsStyle & TBSTYLE_SEP)
            b.tb.iBitmap = pInfo->cx;
        else
            b.cx = pInfo->cx;
    }
    Relayout(hwnd);
    // The state goes through ChangeState rather than a plain assignment, so that a hot button
    // which is disabled or hidden here also loses its hot look.
    if (pInfo->dwMask & TBIF_STATE)
        ChangeState(hwnd, s, nIndex, pInfo->fsState);
    return TRUE;
}

// The messages that act on one button by its command.
LRESULT ButtonStateMessage(HWND hwnd, State& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int nIndex = IndexOfCommand(s, wParam);
    // TB_GETSTATE needs -1 for an unknown command because 0 is a possible state; for the others
    // FALSE is enough.
    if (nIndex < 0)
        return message == TB_GETSTATE ? -1 : FALSE;
    const BYTE fs = s.buttons[static_cast<size_t>(nIndex)].tb.fsState;
    const bool bOn = LOWORD(lParam) != 0;
    switch (message) {
    case TB_ENABLEBUTTON:
        SetFlag(hwnd, s, nIndex, TBSTATE_ENABLED, bOn);
        return TRUE;
    case TB_CHECKBUTTON:
        CheckButton(hwnd, s, nIndex, bOn);
        return TRUE;
    case TB_PRESSBUTTON:
        SetFlag(hwnd, s, nIndex, TBSTATE_PRESSED, bOn);
        return TRUE;
    case TB_HIDEBUTTON:
        SetFlag(hwnd, s, nIndex, TBSTATE_HIDDEN, bOn);
        return TRUE;
    case TB_INDETERMINATE:
        SetFlag(hwnd, s, nIndex, TBSTATE_INDETERMINATE, bOn);
        return TRUE;
    case TB_ISBUTTONENABLED:
        return (fs & TBSTATE_ENABLED) != 0;
    case TB_ISBUTTONCHECKED:
        return (fs & TBSTATE_CHECKED) != 0;
    case TB_ISBUTTONPRESSED:
        return (fs & TBSTATE_PRESSED) != 0;
    case TB_ISBUTTONHIDDEN:
        return (fs & TBSTATE_HIDDEN) != 0;
    case TB_SETSTATE:
        // Replaces the whole state byte, where the cases above change a single flag.
        ChangeState(hwnd, s, nIndex, static_cast<BYTE>(LOWORD(lParam)));
        return TRUE;
    case TB_GETSTATE:
        return fs;
    default:
        return 0;
    }
}

LRESULT ToolbarMessage(HWND hwnd, State& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int nCount = static_cast<int>(s.buttons.size());
    // wParam is read as an index for convenience; for some messages it is a command, a count or a
    // handle instead, so a range check belongs in the cases that use it as an index.
    const int nIndex = static_cast<int>(wParam);
    switch (message) {
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON:
    case TB_PRESSBUTTON:
    case TB_HIDEBUTTON:
    case TB_INDETERMINATE:
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONPRESSED:
    case TB_ISBUTTONHIDDEN:
    case TB_SETSTATE:
    case TB_GETSTATE:
        return ButtonStateMessage(hwnd, s, message, wParam, lParam);
    case TB_ADDBUTTONS:
        // Here wParam is the number of buttons and the place is the end of the list;
        // TB_INSERTBUTTON below has the place in wParam and adds one.
        return Insert(hwnd, s, nCount, reinterpret_cast<const TBBUTTON*>(lParam), nIndex);
    case TB_INSERTBUTTON:
        return Insert(hwnd, s, nIndex, reinterpret_cast<const TBBUTTON*>(lParam), 1);
    case TB_DELETEBUTTON:
        if (nIndex < 0 || nIndex >= nCount)
            return FALSE;
        // nCount still holds the number from before the removal, so it must not be used as the
        // list's size after this line.
        s.buttons.erase(s.buttons.begin() + nIndex);
        ShiftIndexes(hwnd, s, nIndex, -1);
        Relayout(hwnd);
        return TRUE;
    case TB_GETBUTTON: {
        auto* pButton = reinterpret_cast<TBBUTTON*>(lParam);
        if (pButton == nullptr || nIndex < 0 || nIndex >= nCount)
            return FALSE;
        *pButton = s.buttons[static_cast<size_t>(nIndex)].tb;
        return TRUE;
    }
    case TB_BUTTONCOUNT:
        return nCount;
    case TB_COMMANDTOINDEX:
        return IndexOfCommand(s, wParam);
    case TB_GETITEMRECT:
    case TB_GETRECT: {
        // The two messages differ only in how they name the button: TB_GETRECT by command,
        // TB_GETITEMRECT by index.
        const int nItem = message == TB_GETRECT ? IndexOfCommand(s, wParam) : nIndex;
        auto* prc = reinterpret_cast<RECT*>(lParam);
        if (prc == nullptr || nItem < 0 || nItem >= nCount)
            return FALSE;
        *prc = ButtonRects(hwnd, s)[static_cast<size_t>(nItem)];
        // A hidden button has no place.
        return (s.buttons[static_cast<size_t>(nItem)].tb.fsState & TBSTATE_HIDDEN) == 0;
    }
    // The caller's structure size is not used: Insert steps through the array by the size of
    // TBBUTTON as declared here.
    case TB_BUTTONSTRUCTSIZE:
        return 0;
    case TB_SETBUTTONSIZE:
    case TB_SETBITMAPSIZE: {
        SIZE& size = message == TB_SETBUTTONSIZE ? s.sizeButton : s.sizeBitmap;
        const int cx = LOWORD(lParam);
        const int cy = HIWORD(lParam);
        // A zero leaves that dimension alone: a width of 24 with a height of 0 changes the width
        // only.
        if (cx > 0)
            size.cx = cx;
        if (cy > 0)
            size.cy = cy;
        Relayout(hwnd);
        return TRUE;
    }
    case TB_GETBUTTONSIZE:
        return MAKELONG(s.sizeButton.cx, s.sizeButton.cy);
    case TB_AUTOSIZE:
        AutoSize(hwnd, s);
        return 0;
    case TB_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(s.hwndTooltips);
    case TB_SETTOOLTIPS:
        s.hwndTooltips = reinterpret_cast<HWND>(wParam);
        return 0;
    case TB_SETPARENT: {
        // Changes who is notified, not the window's real parent.
        const HWND hwndOld = s.hwndNotify;
        s.hwndNotify = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(hwndOld);
    }
    case TB_SETROWS:
        WrapIntoRows(hwnd, s, LOWORD(wParam), HIWORD(wParam) != 0, reinterpret_cast<RECT*>(lParam));
        Relayout(hwnd);
        return 0;
    case TB_GETROWS:
        return RowCount(hwnd, s);
    case TB_SETCMDID:
        if (nIndex < 0 || nIndex >= nCount)
            return FALSE;
        s.buttons[static_cast<size_t>(nIndex)].tb.idCommand = static_cast<int>(lParam);
        return TRUE;
    case TB_SETINDENT:
        s.nIndent = std::max(0, nIndex);
        Relayout(hwnd);
        return TRUE;
    case TB_SETIMAGELIST: {
        const HIMAGELIST hOld = s.hImageList;
        s.hImageList = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(hOld);
    }
    case TB_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(s.hImageList);
    case TB_SETSTYLE: {
        const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        // Only the low word holds toolbar styles. The high word, with WS_VISIBLE and the like, is
        // kept: 0x50000000 with an lParam of 0x0800 gives 0x50000800.
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & 0xFFFF0000u) | (lParam & 0xFFFF)));
        // Without the flat style no button stays hot.
        if (!(lParam & TBSTYLE_FLAT))
            SetHot(hwnd, s, -1);
        Relayout(hwnd);
        return 0;
    }
    case TB_GETSTYLE:
        return GetWindowLong(hwnd, GWL_STYLE) & 0xFFFF;
    case TB_HITTEST: {
        const auto* ppt = reinterpret_cast<const POINT*>(lParam);
        if (ppt == nullptr)
            return -1 - nCount;
        const int nItem = ItemAt(hwnd, s, *ppt);
        if (nItem < 0)
            return -1 - nCount;
        // A negative answer still tells what was hit. With five buttons, a separator at 2 gives
        // -3, while a point on no button gives -6, a value that no separator can produce.
        return (s.buttons[static_cast<size_t>(nItem)].tb.fsStyle & TBSTYLE_SEP) ? -1 - nItem : nItem;
    }
    case TB_GETHOTITEM:
        return s.nHot;
    case TB_SETHOTITEM: {
        // Read before SetHot replaces it, as the answer is the previous hot button.
        const int nOld = s.nHot;
        SetHot(hwnd, s, nIndex);
        return nOld;
    }
    case TB_SETEXTENDEDSTYLE: {
        const DWORD dwOld = s.dwExStyle;
        s.dwExStyle = static_cast<DWORD>(lParam);
        Relayout(hwnd);
        return static_cast<LRESULT>(dwOld);
    }
    case TB_GETEXTENDEDSTYLE:
        return static_cast<LRESULT>(s.dwExStyle);
    case TB_GETBUTTONINFO:
        return GetButtonInfo(hwnd, s, wParam, reinterpret_cast<TBBUTTONINFO*>(lParam));
    case TB_SETBUTTONINFO:
        return SetButtonInfo(hwnd, s, wParam, reinterpret_cast<const TBBUTTONINFO*>(lParam));
    default:
        return 0;
    }
}

// The halves are signed: 0xFFFF means -1, not 65535. This matters while the mouse is captured and
// the pointer is left of or above the control.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// A message in this range never reaches DefWindowProc; one without a case in ToolbarMessage
// answers 0.
bool IsToolbarMessage(UINT message)
{
    return message >= TB_ENABLEBUTTON && message <= TB_GETEXTENDEDSTYLE;
}

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Looked up afresh for each message. It is null until WM_NCCREATE has stored a State, hence
    // the checks below.
    State* pState = StateOf(hwnd);
    switch (message) {
    case WM_NCCREATE: {
        // The window owns this State from here until WM_NCDESTROY deletes it. Notifications go to
        // the parent given at creation until TB_SETPARENT names another window.
        auto* pNew = new State;
        const auto* pcs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        pNew->hwndNotify = pcs != nullptr ? pcs->hwndParent : nullptr;
        SetControlState(hwnd, pNew);
        break;
    }
    case WM_NCDESTROY:
        // Detached before the delete, so that a later lookup finds no state instead of a freed
        // one.
        SetControlState(hwnd, nullptr);
        delete pState;
        break;
    case WM_ERASEBKGND:
        // WM_PAINT draws the whole client area, background included.
        return 1;
    case WM_PAINT:
        if (pState == nullptr)
            break;
        Paint(hwnd, *pState);
        return 0;
    case WM_SETFONT:
        if (pState != nullptr) {
            pState->hFont = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam))
                InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_GETFONT:
        return pState != nullptr ? reinterpret_cast<LRESULT>(pState->hFont) : 0;
    case WM_SIZE:
        // A new size can move the line breaks of a wrapable toolbar, so all of it is redrawn.
        if (GetWindowLong(hwnd, GWL_STYLE) & TBSTYLE_WRAPABLE)
            InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (pState != nullptr)
            OnButtonDown(hwnd, *pState, PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (pState != nullptr)
            OnMouseMove(hwnd, *pState, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (pState != nullptr)
            OnButtonUp(hwnd, *pState, PointOf(lParam));
        return 0;
    case WM_MOUSELEAVE:
        if (pState != nullptr)
            OnMouseLeave(hwnd, *pState);
        return 0;
    case WM_CAPTURECHANGED:
        // The press ends only when the capture goes elsewhere; the message is ignored if the
        // control itself is the new holder.
        if (pState != nullptr && reinterpret_cast<HWND>(lParam) != hwnd)
            CancelPress(hwnd, *pState);
        return 0;
    case WM_CANCELMODE:
        if (pState != nullptr)
            CancelPress(hwnd, *pState);
        // Leaves the switch rather than returning, so that DefWindowProc does its own part of the
        // cancelling.
        break;
    default:
        if (IsToolbarMessage(message))
            return pState != nullptr ? ToolbarMessage(hwnd, *pState, message, wParam, lParam) : 0;
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Declares the class as a side effect of initialisation. ToolbarProc is registered directly
// because it manages its State itself.
[[maybe_unused]] const bool s_bToolbarDeclared = DeclareControlClass(TOOLBARCLASSNAME, ToolbarProc);

}  // namespace
}  // namespace platform::wm::toolbar
