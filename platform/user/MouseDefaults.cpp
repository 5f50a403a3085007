// DefWindowProc's answers about the mouse: the cursor a window shows for each
// part of it (WM_SETCURSOR) and whether a press activates (WM_MOUSEACTIVATE).
// A child asks its parent first in both, so a container can decide for the
// controls inside it.
#include "platform/user/Cursor.h"
#include "platform/user/Mouse.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

Window* AskedParent(const Window& wnd)
{
    if (!wnd.IsChild() || wnd.pParent == nullptr || IsDesktop(wnd.pParent))
        return nullptr;
    return wnd.pParent;
}

LPCTSTR FrameCursor(int hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    default:
        // HTERROR included: a press there would beep on Windows; here the
        // arrow is all it shows.
        return IDC_ARROW;
    }
}

}  // namespace

LRESULT DefSetCursor(Window& wnd, WPARAM wParam, LPARAM lParam)
{
    if (Window* pParent = AskedParent(wnd)) {
        if (SendMessage(pParent->hwnd, WM_SETCURSOR, wParam, lParam))
            return TRUE;
    }
    // FALSE after setting one, so that a child asking its parent still sets
    // its own class cursor afterwards.
    const int hit = static_cast<SHORT>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        // A class without a cursor leaves the one shown as it is.
        if (wnd.pClass != nullptr && wnd.pClass->hCursor != nullptr)
            SetCursor(wnd.pClass->hCursor);
        return FALSE;
    }
    // The size box sizes only a window with a sizing frame.
    const bool bGrows = hit == HTGROWBOX && (wnd.style & WS_THICKFRAME);
    SetCursor(LoadCursor(nullptr, bGrows ? IDC_SIZENWSE : FrameCursor(hit)));
    return FALSE;
}

LRESULT DefMouseActivate(Window& wnd, WPARAM wParam, LPARAM lParam)
{
    if (Window* pParent = AskedParent(wnd)) {
        if (const LRESULT answer = SendMessage(pParent->hwnd, WM_MOUSEACTIVATE, wParam, lParam))
            return answer;
    }
    return MA_ACTIVATE;
}

}  // namespace platform::wm
