// The "Button" window class: push buttons, check boxes (two and three
// states), radio buttons, group boxes and owner-drawn buttons. The mouse
// pushes a button while the left button is held over it and clicks it on a
// release inside; Space does the same from the keyboard. A click toggles the
// automatic kinds and tells the parent BN_CLICKED.
#include <algorithm>
#include <vector>

#include "platform/user/ButtonInternal.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"

namespace platform::wm {

UINT ButtonType(DWORD style)
{
    return style & BS_TYPEMASK;
}

bool IsPushLike(DWORD style)
{
    switch (ButtonType(style)) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_USERBUTTON:
        return true;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return (style & BS_PUSHLIKE) != 0;
    default:
        return false;
    }
}

namespace {

// The highest check state a kind holds: 0 for buttons that are not checked.
UINT MaxCheck(UINT type)
{
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return BST_CHECKED;
    case BS_3STATE:
    case BS_AUTO3STATE:
        return BST_INDETERMINATE;
    default:
        return BST_UNCHECKED;
    }
}

bool IsRadio(UINT type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Paints at once what changed, through a DC of the button's own.
void Redraw(HWND hwnd, const ButtonState& state, UINT action)
{
    if (!IsWindowVisible(hwnd))
        return;
    HDC hdc = GetDC(hwnd);
    if (hdc == nullptr)
        return;
    PaintButton(hwnd, hdc, state, action);
    ReleaseDC(hwnd, hdc);
}

void SetPushed(HWND hwnd, ButtonState& state, bool bPushed)
{
    if (state.bPushed == bPushed)
        return;
    state.bPushed = bPushed;
    Redraw(hwnd, state, ODA_SELECT);
}

// The radio buttons of hwnd's group: from the nearest sibling at or before it
// with WS_GROUP up to the next sibling with WS_GROUP, in z-order.
std::vector<HWND> GroupOf(HWND hwnd)
{
    HWND hwndFirst = hwnd;
    while (!(StyleOf(hwndFirst) & WS_GROUP)) {
        HWND hwndPrev = GetWindow(hwndFirst, GW_HWNDPREV);
        if (hwndPrev == nullptr)
            break;
        hwndFirst = hwndPrev;
    }
    std::vector<HWND> group;
    for (HWND hwndSibling = hwndFirst; hwndSibling != nullptr;
         hwndSibling = GetWindow(hwndSibling, GW_HWNDNEXT)) {
        if (hwndSibling != hwndFirst && (StyleOf(hwndSibling) & WS_GROUP))
            break;
        group.push_back(hwndSibling);
    }
    return group;
}

// What a click does: the automatic kinds change their check, then the parent
// hears BN_CLICKED (and may destroy the button).
void Click(HWND hwnd)
{
    ButtonState* pState = ControlState<ButtonState>(hwnd);
    if (pState == nullptr)
        return;
    switch (ButtonType(StyleOf(hwnd))) {
    case BS_AUTOCHECKBOX:
        SendMessage(hwnd, BM_SETCHECK, pState->nCheck == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case BS_AUTO3STATE:
        // Unchecked, checked, indeterminate, and round again.
        SendMessage(hwnd, BM_SETCHECK, (pState->nCheck + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        for (HWND hwndOther : GroupOf(hwnd)) {
            // Other classes' styles reuse the bits: ask what the window is.
            if (hwndOther != hwnd && IsWindow(hwndOther)
                && (SendMessage(hwndOther, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
                && ButtonType(StyleOf(hwndOther)) == BS_AUTORADIOBUTTON)
                SendMessage(hwndOther, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        break;
    default:
        break;
    }
    if (IsWindow(hwnd))
        NotifyParent(hwnd, BN_CLICKED);
}

// The left button or Space let go: the push ends, and a release over the
// button clicks it.
void Release(HWND hwnd, ButtonState& state, bool bClick)
{
    SetPushed(hwnd, state, false);
    if (bClick)
        Click(hwnd);
}

void OnButtonDown(HWND hwnd, ButtonState& state)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return;
    state.bTracking = true;
    SetCapture(hwnd);
    SetPushed(hwnd, state, true);
}

void OnMouseMove(HWND hwnd, ButtonState& state, LPARAM lParam)
{
    if (!state.bTracking)
        return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    const POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    SetPushed(hwnd, state, PtInRect(&rc, pt) != FALSE);
}

void OnButtonUp(HWND hwnd, ButtonState& state, LPARAM lParam)
{
    if (!state.bTracking)
        return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    const POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    const bool bInside = PtInRect(&rc, pt) != FALSE;
    state.bTracking = false;
    ReleaseCapture();
    Release(hwnd, state, bInside);
}

void OnFocus(HWND hwnd, ButtonState& state, bool bFocus)
{
    state.bFocus = bFocus;
    if (!bFocus) {
        // A push the focus leaves behind ends without a click.
        state.bSpaceDown = false;
        if (state.bTracking) {
            state.bTracking = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        state.bPushed = false;
    }
    Redraw(hwnd, state, ODA_FOCUS);
    if (IsWindow(hwnd) && (StyleOf(hwnd) & BS_NOTIFY))
        NotifyParent(hwnd, bFocus ? BN_SETFOCUS : BN_KILLFOCUS);
}

LRESULT DialogCode(DWORD style)
{
    switch (ButtonType(style)) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        // Owner-drawn buttons too: the dialog manager must never restyle one
        // into a default push button, which would lose its drawing.
        return DLGC_BUTTON;
    }
}

LRESULT OnSetCheck(HWND hwnd, ButtonState& state, WPARAM wParam)
{
    const DWORD style = StyleOf(hwnd);
    const UINT type = ButtonType(style);
    const UINT nMax = MaxCheck(type);
    if (nMax == BST_UNCHECKED)
        return 0;
    const UINT nCheck = std::min<UINT>(static_cast<UINT>(wParam), nMax);
    // A checked radio button is where Tab enters its group.
    if (IsRadio(type)) {
        const DWORD newStyle = nCheck != BST_UNCHECKED ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        if (newStyle != style)
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(newStyle));
    }
    if (nCheck != state.nCheck) {
        state.nCheck = nCheck;
        Redraw(hwnd, state, ODA_DRAWENTIRE);
    }
    return 0;
}

LRESULT OnSetImage(HWND hwnd, ButtonState& state, WPARAM kind, LPARAM hImage)
{
    if (kind != IMAGE_BITMAP && kind != IMAGE_ICON)
        return 0;
    HANDLE hOld = state.hImage;
    state.hImage = reinterpret_cast<HANDLE>(hImage);
    state.nImageKind = static_cast<int>(kind);
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(hOld);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ButtonState* pState = ControlState<ButtonState>(hwnd);
    if (pState == nullptr && message != WM_NCCREATE)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE:
        SetControlState(hwnd, new ButtonState);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        SetControlState(hwnd, nullptr);
        delete pState;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCHITTEST:
        // A group box only frames its controls: the mouse goes through it.
        if (ButtonType(StyleOf(hwnd)) == BS_GROUPBOX)
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DialogCode(StyleOf(hwnd));
    case WM_ERASEBKGND:
        return TRUE;  // painting fills what the button owns
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (hdc != nullptr)
            PaintButton(hwnd, hdc, *pState, ODA_DRAWENTIRE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const DWORD style = StyleOf(hwnd);
        const UINT type = ButtonType(style);
        if ((style & BS_NOTIFY) || type == BS_RADIOBUTTON || type == BS_USERBUTTON || type == BS_OWNERDRAW) {
            NotifyParent(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        // Other buttons take the second press as a press.
        OnButtonDown(hwnd, *pState);
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnButtonDown(hwnd, *pState);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, *pState, lParam);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(hwnd, *pState, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // Someone else took the mouse: the push ends without a click.
        if (pState->bTracking) {
            pState->bTracking = false;
            SetPushed(hwnd, *pState, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !pState->bTracking && !(lParam & (1 << 30))) {
            pState->bSpaceDown = true;
            SetPushed(hwnd, *pState, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && pState->bSpaceDown) {
            pState->bSpaceDown = false;
            Release(hwnd, *pState, true);
        }
        return 0;
    case WM_SETFOCUS:
        OnFocus(hwnd, *pState, true);
        return 0;
    case WM_KILLFOCUS:
        OnFocus(hwnd, *pState, false);
        return 0;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    case WM_SETFONT:
        pState->hFont = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(pState->hFont);
    case WM_ENABLE:
    case WM_STYLECHANGED:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_GETCHECK:
        return pState->nCheck;
    case BM_SETCHECK:
        return OnSetCheck(hwnd, *pState, wParam);
    case BM_GETSTATE:
        return pState->nCheck | (pState->bPushed ? BST_PUSHED : 0) | (pState->bFocus ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(hwnd, *pState, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        // Only the kind changes: alignment, pictures and the rest stay.
        const DWORD style = StyleOf(hwnd);
        const DWORD newStyle = (style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        if (newStyle != style)
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(newStyle));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(hwnd))
            Click(hwnd);
        return 0;
    case BM_GETIMAGE:
        return static_cast<int>(wParam) == pState->nImageKind ? reinterpret_cast<LRESULT>(pState->hImage) : 0;
    case BM_SETIMAGE:
        return OnSetImage(hwnd, *pState, wParam, lParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Declared when the library loads; registered on first use.
[[maybe_unused]] const bool s_bButtonDeclared =
    DeclareControlClass("Button", ButtonProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW);

}  // namespace
}  // namespace platform::wm
