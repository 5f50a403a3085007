// The non-client area's geometry: the frame insets of each style, the client
// rectangle that WM_NCCALCSIZE answers by default (below the menu bar, when
// the window has one), AdjustWindowRectEx, and the hit-test codes of
// WM_NCHITTEST, all from GetSystemMetrics' sizes. Drawing the frame and
// moving or sizing by mouse stand on these.
#include "platform/user/FrameMetrics.h"

#include "platform/user/MenuBarInternal.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/SystemValues.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform {

FrameInsets GetFrameInsets(DWORD style, DWORD exStyle)
{
    FrameInsets in;
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    int edge = 0;
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        edge += GetSystemMetrics(SM_CXBORDER);
    in.nFrame = frame;
    if ((style & WS_CAPTION) == WS_CAPTION)
        in.nCaption = GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    in.nLeft = in.nRight = in.nBottom = frame + edge;
    in.nTop = frame + in.nCaption + edge;
    return in;
}

RECT GetCloseButtonRect(DWORD style, DWORD exStyle, int cx)
{
    const FrameInsets in = GetFrameInsets(style, exStyle);
    if (in.nCaption == 0 || !(style & WS_SYSMENU))
        return RECT{0, 0, 0, 0};
    const bool bSmall = (exStyle & WS_EX_TOOLWINDOW) != 0;
    const int nWidth = GetSystemMetrics(bSmall ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    const int nHeight = GetSystemMetrics(bSmall ? SM_CYSMSIZE : SM_CYSIZE) - 4;
    const int right = cx - in.nFrame - 2;
    const int top = in.nFrame + 2;
    return RECT{right - nWidth, top, right, top + nHeight};
}

}  // namespace platform

namespace platform::wm {

void DefNcCalcSize(const Window& wnd, RECT& rc)
{
    const FrameInsets in = GetFrameInsets(wnd.style, wnd.exStyle);
    // The bar's rows follow from the window's width.
    const int nMenuBar = MenuBarHeightFor(wnd, rc.right - rc.left);
    rc.left += in.nLeft;
    rc.top += in.nTop + nMenuBar;
    rc.right -= in.nRight;
    rc.bottom -= in.nBottom;
    if (wnd.style & WS_VSCROLL)
        rc.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (wnd.style & WS_HSCROLL)
        rc.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A client rectangle never turns inside out, however small the window.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
}

LRESULT DefNcHitTest(const Window& wnd, POINT pt)
{
    const RECT rcWindow = ScreenWindowRect(wnd);
    if (!PtInRect(&rcWindow, pt) || !InWindowShape(wnd, pt))
        return HTNOWHERE;
    const RECT rcClient = ScreenClientRect(wnd);
    if (PtInRect(&rcClient, pt))
        return HTCLIENT;
    const FrameInsets in = GetFrameInsets(wnd.style, wnd.exStyle);
    const int frame = in.nFrame;
    const bool bLeft = pt.x < rcWindow.left + frame;
    const bool bRight = pt.x >= rcWindow.right - frame;
    const bool bTop = pt.y < rcWindow.top + frame;
    const bool bBottom = pt.y >= rcWindow.bottom - frame;
    if (bLeft || bRight || bTop || bBottom) {
        if (!(wnd.style & WS_THICKFRAME))
            return HTBORDER;
        // Near a corner, along either side, the frame sizes both ways.
        const bool bNearLeft = pt.x < rcWindow.left + kSizingCornerSize;
        const bool bNearRight = pt.x >= rcWindow.right - kSizingCornerSize;
        const bool bNearTop = pt.y < rcWindow.top + kSizingCornerSize;
        const bool bNearBottom = pt.y >= rcWindow.bottom - kSizingCornerSize;
        if ((bTop && bNearLeft) || (bLeft && bNearTop))
            return HTTOPLEFT;
        if ((bTop && bNearRight) || (bRight && bNearTop))
            return HTTOPRIGHT;
        if ((bBottom && bNearLeft) || (bLeft && bNearBottom))
            return HTBOTTOMLEFT;
        if ((bBottom && bNearRight) || (bRight && bNearBottom))
            return HTBOTTOMRIGHT;
        return bLeft ? HTLEFT : bRight ? HTRIGHT : bTop ? HTTOP : HTBOTTOM;
    }
    if (in.nCaption > 0 && pt.y < rcWindow.top + frame + in.nCaption) {
        // The close button is a square at the caption's right end, the
        // system-menu button (the icon) one at its left end.
        if ((wnd.style & WS_SYSMENU) && pt.x >= rcWindow.right - frame - in.nCaption)
            return HTCLOSE;
        RECT rcSysMenu = SystemMenuButtonRect(wnd);
        OffsetRect(&rcSysMenu, rcWindow.left, rcWindow.top);
        if (PtInRect(&rcSysMenu, pt))
            return HTSYSMENU;
        return HTCAPTION;
    }
    if (WindowMenuBar(wnd) != nullptr) {
        RECT rcBar = LayoutMenuBar(wnd, rcWindow.right - rcWindow.left).rcBar;
        OffsetRect(&rcBar, rcWindow.left, rcWindow.top);
        if (PtInRect(&rcBar, pt))
            return HTMENU;
    }
    if ((wnd.style & WS_VSCROLL) && (wnd.style & WS_HSCROLL) && pt.x >= rcClient.right
        && pt.y >= rcClient.bottom)
        return HTGROWBOX;
    if ((wnd.style & WS_VSCROLL) && pt.x >= rcClient.right && pt.y < rcClient.bottom)
        return HTVSCROLL;
    if ((wnd.style & WS_HSCROLL) && pt.y >= rcClient.bottom && pt.x < rcClient.right)
        return HTHSCROLL;
    return HTBORDER;
}

}  // namespace platform::wm

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    if (lpRect == nullptr)
        return FALSE;
    const platform::FrameInsets in = platform::GetFrameInsets(dwStyle, dwExStyle);
    lpRect->left -= in.nLeft;
    // A menu bar counts as one row, as on Windows: one that wraps takes more.
    lpRect->top -= in.nTop + (bMenu && !(dwStyle & WS_CHILD) ? GetSystemMetrics(SM_CYMENU) : 0);
    lpRect->right += in.nRight;
    lpRect->bottom += in.nBottom;
    return TRUE;
}
