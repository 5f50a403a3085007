// The window's text and its longs: procedure (subclassing), instance, owner,
// id, styles, the user value and the class's extra bytes per window. Style
// changes are announced with WM_STYLECHANGING and WM_STYLECHANGED. The
// window's help context id.
#include "platform/user/UserInternal.h"

#include <cstring>

#include "platform/user/Window.h"

using namespace platform::wm;

namespace {

// The STYLESTRUCT of WM_STYLECHANGING / WM_STYLECHANGED.
struct StyleChange {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

}  // namespace

BOOL SetWindowText(HWND hWnd, LPCTSTR lpString)
{
    if (FromHandle(hWnd) == nullptr)
        return FALSE;
    return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount)
{
    if (lpString == nullptr || nMaxCount <= 0)
        return 0;
    lpString[0] = '\0';
    if (FromHandle(hWnd) == nullptr)
        return 0;
    return static_cast<int>(
        SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd)
{
    if (FromHandle(hWnd) == nullptr)
        return 0;
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLong(HWND hWnd, int nIndex)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr)
        return 0;
    switch (nIndex) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(pWnd->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(pWnd->hInstance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(pWnd->pOwner ? pWnd->pOwner->hwnd : nullptr);
    case GWL_ID:
        return pWnd->id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(pWnd->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(pWnd->exStyle);
    case GWL_USERDATA:
        return pWnd->userData;
    default: {
        bool ok = false;
        return ReadExtra(pWnd->extra, nIndex, ok);
    }
    }
}

LONG_PTR SetWindowLong(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd))
        return 0;
    auto hold = Lock(pWnd);
    const LONG_PTR old = GetWindowLong(hWnd, nIndex);
    switch (nIndex) {
    case GWL_WNDPROC:
        // The caller keeps the old procedure and passes what it does not
        // handle on through CallWindowProc.
        if (dwNewLong == 0)
            return 0;
        pWnd->proc = reinterpret_cast<WNDPROC>(dwNewLong);
        return old;
    case GWL_HINSTANCE:
        pWnd->hInstance = reinterpret_cast<HINSTANCE>(dwNewLong);
        return old;
    case GWL_HWNDPARENT: {
        // Changes the owner of a top-level window.
        Window* pOwner = FromHandle(reinterpret_cast<HWND>(dwNewLong));
        if (!pWnd->IsChild())
            pWnd->pOwner = pOwner && !IsDesktop(pOwner) ? TopLevelOf(*pOwner) : nullptr;
        return old;
    }
    case GWL_ID:
        pWnd->id = dwNewLong;
        return old;
    case GWL_USERDATA:
        pWnd->userData = dwNewLong;
        return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        StyleChange change{static_cast<DWORD>(old), static_cast<DWORD>(dwNewLong)};
        SendMessage(hWnd, WM_STYLECHANGING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&change));
        if (FromHandle(hWnd) == nullptr)
            return 0;
        // WS_DISABLED is the window's enabled state itself: a style change
        // that adds it disables the window as EnableWindow does (without
        // WM_ENABLE), and one that removes it enables the window.
        const bool bDisables = nIndex == GWL_STYLE && !(pWnd->style & WS_DISABLED)
            && (change.styleNew & WS_DISABLED);
        if (bDisables && !EndInputBeforeDisabling(hWnd))
            return 0;
        (nIndex == GWL_STYLE ? pWnd->style : pWnd->exStyle) = change.styleNew;
        if (bDisables)
            InputLeavesDisabled(*pWnd);
        SendMessage(hWnd, WM_STYLECHANGED, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&change));
        return old;
    }
    default: {
        bool ok = false;
        return WriteExtra(pWnd->extra, nIndex, dwNewLong, ok);
    }
    }
}

BOOL SetWindowContextHelpId(HWND hWnd, DWORD dwContextHelpId)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr)
        return FALSE;
    pWnd->helpId = dwContextHelpId;
    return TRUE;
}

DWORD GetWindowContextHelpId(HWND hWnd)
{
    const Window* pWnd = FromHandle(hWnd);
    return pWnd != nullptr ? pWnd->helpId : 0;
}
