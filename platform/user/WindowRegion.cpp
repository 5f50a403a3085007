// SetWindowRgn and GetWindowRgn: the shape a window keeps to. Outside it the
// window neither draws (its DCs are cut to it, WindowImage.cpp), nor shows
// (presenting is cut to it, and a host shows what lies below there), nor
// takes the mouse (hit tests pass through to the window below).
#include "platform/gdi/Gdi.h"
#include "platform/user/Paint.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {

bool InWindowShape(const Window& wnd, POINT ptScreen)
{
    if (wnd.hrgnWindow == nullptr)
        return true;
    const RECT rc = ScreenWindowRect(wnd);
    return PtInRegion(wnd.hrgnWindow, ptScreen.x - rc.left, ptScreen.y - rc.top) != FALSE;
}

HRGN ShapeInImage(const Window& wnd, const Window& top)
{
    const RECT rcTop = ScreenWindowRect(top);
    RECT rc = ScreenWindowRect(wnd);
    OffsetRect(&rc, -rcTop.left, -rcTop.top);
    HRGN hrgn = CreateRectRgnIndirect(&rc);
    if (wnd.hrgnWindow != nullptr) {
        HRGN hrgnShape = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(hrgnShape, wnd.hrgnWindow, nullptr, RGN_COPY);
        OffsetRgn(hrgnShape, rc.left, rc.top);
        CombineRgn(hrgn, hrgn, hrgnShape, RGN_AND);
        DeleteObject(hrgnShape);
    }
    return hrgn;
}

}  // namespace platform::wm

using namespace platform::wm;

int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr)
        return 0;
    if (pWnd->hrgnWindow != nullptr)
        DeleteObject(pWnd->hrgnWindow);
    pWnd->hrgnWindow = hRgn;
    // What the window's parent shows through where the shape left it.
    if (pWnd->pParent != nullptr && !IsDesktop(pWnd->pParent) && IsVisible(*pWnd)) {
        RECT rc = pWnd->rcWindow;
        InvalidateRect(pWnd->pParent->hwnd, &rc, TRUE);
    }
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
