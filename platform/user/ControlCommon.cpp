// The helpers the standard controls share (ControlInternal.h): state behind
// the extra bytes, colours from the parent, fonts, disabled text and
// notifications.
#include "platform/user/ControlInternal.h"

#include <cstring>

#include "platform/gdi/GdiText.h"
#include "platform/user/SystemClass.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {

// Registration, painting and reporting for controls run through these helpers. A class is declared
// with one pointer of extra bytes, and the state getter and setter use offset 0 of that space
// untyped, so the caller must read back the type it stored. While painting, ControlColor lets the
// parent set up the DC and falls back to DefCtlColor. Notifications go out with SendMessage, so
// the parent's handler has finished when NotifyParent returns.
bool DeclareControlClass(LPCTSTR lpszClassName, WNDPROC lpfnWndProc, UINT style, LPCTSTR lpszCursor)
{
    WNDCLASSEX wc;
    wc.style = style;
    wc.lpfnWndProc = lpfnWndProc;
    wc.cbWndExtra = kControlExtraBytes;
    wc.hCursor = lpszCursor != nullptr ? LoadCursor(nullptr, lpszCursor) : nullptr;
    wc.lpszClassName = lpszClassName;
    return DeclareSystemClass(wc) != FALSE;
}

void* GetControlState(HWND hwnd)
{
    return reinterpret_cast<void*>(GetWindowLong(hwnd, 0));
}

void SetControlState(HWND hwnd, void* pState)
{
    SetWindowLong(hwnd, 0, reinterpret_cast<LONG_PTR>(pState));
}

HBRUSH ControlColor(HWND hwnd, HDC hdc, UINT message)
{
    HWND hwndParent = GetParent(hwnd);
    HBRUSH hbr = nullptr;
    if (hwndParent != nullptr)
        hbr = reinterpret_cast<HBRUSH>(
            SendMessage(hwndParent, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
    // An answer that is no brush, such as a plain TRUE, is rejected here. The default then also
    // replaces any text and background colours the parent set in the DC.
    if (hbr == nullptr || GetObjectType(hbr) != OBJ_BRUSH)
        hbr = DefCtlColor(hdc, message);
    return hbr;
}

HBRUSH DefCtlColor(HDC hdc, UINT message)
{
    int nBack = COLOR_3DFACE;
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX)
        nBack = COLOR_WINDOW;
    else if (message == WM_CTLCOLORSCROLLBAR)
        nBack = COLOR_SCROLLBAR;
    if (hdc != nullptr) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(nBack));
    }
    return GetSysColorBrush(nBack);
}

HFONT ControlFont(HFONT hFont)
{
    return hFont != nullptr ? hFont : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

void DrawControlText(HDC hdc, LPCTSTR text, RECT rc, UINT format, bool bDisabled)
{
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    if (!bDisabled) {
        DrawText(hdc, text, -1, &rc, format);
    } else {
        // The light copy must come first: the shadow copy at the original place then covers it
        // where they overlap, leaving only its lower right edge showing.
        const COLORREF crOld = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
        RECT rcLight = rc;
        OffsetRect(&rcLight, 1, 1);
        DrawText(hdc, text, -1, &rcLight, format);
        SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
        DrawText(hdc, text, -1, &rc, format);
        SetTextColor(hdc, crOld);
    }
    SetBkMode(hdc, nOldMode);
}

void NotifyParent(HWND hwnd, UINT code)
{
    HWND hwndParent = GetParent(hwnd);
    if (hwndParent == nullptr)
        return;
    // Only the low 16 bits of the id fit: id 5 with EN_CHANGE (0x0300) gives wParam 0x03000005.
    const WORD id = static_cast<WORD>(GetWindowLong(hwnd, GWL_ID));
    SendMessage(hwndParent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
}

}  // namespace platform::wm
