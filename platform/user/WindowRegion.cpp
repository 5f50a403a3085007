// SetWindowRgn and GetWindowRgn: the shape a window keeps to.
#include "platform/gdi/Gdi.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"

using namespace platform::wm;

int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr)
        return 0;
    if (pWnd->hrgnWindow != nullptr)
        DeleteObject(pWnd->hrgnWindow);
    pWnd->hrgnWindow = hRgn;
    if (bRedraw)
        RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return 1;
}

int GetWindowRgn(HWND hWnd, HRGN hRgn)
{
    const Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || pWnd->hrgnWindow == nullptr || hRgn == nullptr)
        return ERROR;
    return CombineRgn(hRgn, pWnd->hrgnWindow, nullptr, RGN_COPY);
}
