// The toolbar control's mouse: a press holds a button with the capture,
// shown pressed while the pointer is over it, and a release over it sends
// the command once; the arrow part of a drop-down button asks the parent
// with TBN_DROPDOWN instead; in the flat style the button under the pointer
// is hot until the pointer leaves it.
#include "platform/user/ControlInternal.h"
#include "platform/user/Mouse.h"
#include "platform/user/ToolbarInternal.h"
#include "platform/user/Window.h"

namespace platform::wm::toolbar {
namespace {

bool IsFlat(HWND hwnd)
{
    return (GetWindowLong(hwnd, GWL_STYLE) & TBSTYLE_FLAT) != 0;
}

// Where the control's notifications go: TB_SETPARENT's window, else the
// creation parent, else the parent it has now.
HWND NotifyWindow(HWND hwnd, const State& s)
{
    return s.hwndNotify != nullptr && IsWindow(s.hwndNotify) ? s.hwndNotify : GetParent(hwnd);
}

// A button that a press or the pointer can take: shown, enabled, no
// separator.
bool IsLive(const State& s, int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(s.buttons.size()))
        return false;
    const TBBUTTON& tb = s.buttons[static_cast<size_t>(nIndex)].tb;
    return !(tb.fsStyle & TBSTYLE_SEP) && (tb.fsState & TBSTATE_ENABLED) && !(tb.fsState & TBSTATE_HIDDEN);
}

RECT RectOf(HWND hwnd, const State& s, int nIndex)
{
    return ButtonRects(hwnd, s)[static_cast<size_t>(nIndex)];
}

void SetPressed(HWND hwnd, State& s, int nIndex, bool bPressed)
{
    BYTE& fs = s.buttons[static_cast<size_t>(nIndex)].tb.fsState;
    const BYTE fsNew = static_cast<BYTE>(bPressed ? fs | TBSTATE_PRESSED : fs & ~TBSTATE_PRESSED);
    if (fsNew == fs)
        return;
    fs = fsNew;
    InvalidateButton(hwnd, s, nIndex);
}

// TBN_DROPDOWN for the button; the parent's answer (0 when it has gone).
LRESULT NotifyDropDown(HWND hwnd, State& s, int nIndex)
{
    const HWND hwndNotify = NotifyWindow(hwnd, s);
    if (hwndNotify == nullptr)
        return TBDDRET_DEFAULT;
    NMTOOLBAR nm;
    nm.hdr.hwndFrom = hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetWindowLong(hwnd, GWL_ID));
    nm.hdr.code = TBN_DROPDOWN;
    nm.tbButton = s.buttons[static_cast<size_t>(nIndex)].tb;
    nm.iItem = nm.tbButton.idCommand;
    nm.rcButton = RectOf(hwnd, s, nIndex);
    return SendMessage(hwndNotify, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// The click's effect on a check button: a plain one toggles, one of a
// check group becomes the group's checked button.
void ToggleCheck(HWND hwnd, State& s, int nIndex)
{
    const BYTE fsStyle = s.buttons[static_cast<size_t>(nIndex)].tb.fsStyle;
    if (!(fsStyle & TBSTYLE_CHECK))
        return;
    const bool bChecked = (s.buttons[static_cast<size_t>(nIndex)].tb.fsState & TBSTATE_CHECKED) != 0;
    if ((fsStyle & TBSTYLE_GROUP) && bChecked)
        return;
    CheckButton(hwnd, s, nIndex, !bChecked);
}

// Asked again at every move over a hot button: another window's tracking
// may have replaced ours meanwhile.
void TrackLeave(HWND hwnd)
{
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = hwnd;
    TrackMouseEvent(&tme);
}

// The hot button after the pointer moved to pt (flat style).
void TrackHot(HWND hwnd, State& s, POINT pt)
{
    if (!IsFlat(hwnd))
        return;
    SetHot(hwnd, s, ItemAt(hwnd, s, pt));
    if (s.nHot >= 0)
        TrackLeave(hwnd);
}

}  // namespace

void SetHot(HWND hwnd, State& s, int nHot)
{
    if (!IsLive(s, nHot) || !IsFlat(hwnd))
        nHot = -1;
    if (nHot == s.nHot)
        return;
    const int nOld = s.nHot;
    s.nHot = nHot;
    InvalidateButton(hwnd, s, nOld);
    InvalidateButton(hwnd, s, nHot);
}

void OnButtonDown(HWND hwnd, State& s, POINT pt)
{
    const int nIndex = ItemAt(hwnd, s, pt);
    // Disabled buttons and separators take no press.
    if (!IsLive(s, nIndex) || s.nPressed >= 0)
        return;
    const Button& b = s.buttons[static_cast<size_t>(nIndex)];
    const RECT rc = RectOf(hwnd, s, nIndex);
    const bool bArrow = (b.tb.fsStyle & TBSTYLE_DROPDOWN)
        && (!HasArrowPart(hwnd, s, b) || pt.x >= rc.right - TB_DROPDOWNARROWWIDTH);
    int nPress = nIndex;
    if (bArrow) {
        s.nDropDown = nIndex;
        InvalidateButton(hwnd, s, nIndex);
        UpdateWindow(hwnd);
        const LRESULT answer = NotifyDropDown(hwnd, s, nIndex);
        // The parent may have destroyed the control or changed its buttons
        // (the index follows them; -1 when the button went).
        State* pLive = StateOf(hwnd);
        if (pLive != &s)
            return;
        nPress = s.nDropDown;
        if (s.nDropDown >= 0) {
            InvalidateButton(hwnd, s, s.nDropDown);
            s.nDropDown = -1;
        }
        if (answer != TBDDRET_TREATPRESSED || !IsLive(s, nPress))
            return;
    }
    s.nPressed = nPress;
    SetPressed(hwnd, s, nPress, true);
    if (GetCapture() != hwnd)
        SetCapture(hwnd);
}

void OnMouseMove(HWND hwnd, State& s, POINT pt)
{
    if (s.nPressed >= 0) {
        const RECT rc = RectOf(hwnd, s, s.nPressed);
        SetPressed(hwnd, s, s.nPressed, PtInRect(&rc, pt) != FALSE);
        return;
    }
    TrackHot(hwnd, s, pt);
}

void OnButtonUp(HWND hwnd, State& s, POINT pt)
{
    if (s.nPressed < 0)
        return;
    const int nIndex = s.nPressed;
    s.nPressed = -1;  // before the capture goes, so that its loss cancels nothing
    if (GetCapture() == hwnd)
        ReleaseCapture();
    const RECT rc = RectOf(hwnd, s, nIndex);
    const bool bClick = PtInRect(&rc, pt) != FALSE && IsLive(s, nIndex);
    SetPressed(hwnd, s, nIndex, false);
    TrackHot(hwnd, s, pt);
    if (!bClick)
        return;
    ToggleCheck(hwnd, s, nIndex);
    const HWND hwndNotify = NotifyWindow(hwnd, s);
    const int id = s.buttons[static_cast<size_t>(nIndex)].tb.idCommand;
    if (hwndNotify != nullptr)
        SendMessage(hwndNotify, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0),
                    reinterpret_cast<LPARAM>(hwnd));
}

void OnMouseLeave(HWND hwnd, State& s)
{
    if (s.nPressed < 0)
        SetHot(hwnd, s, -1);
}

void CancelPress(HWND hwnd, State& s)
{
    if (s.nPressed < 0)
        return;
    const int nIndex = s.nPressed;
    s.nPressed = -1;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    SetPressed(hwnd, s, nIndex, false);
}

}  // namespace platform::wm::toolbar
