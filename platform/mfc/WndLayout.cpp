// CWnd::RepositionBars: the layout of a window's control bars. Each bar
// child takes its strip of the free client area (WM_SIZEPARENT), in z
// order, and the left-over child gets the rest.
#include "platform/mfc/Wnd.h"

#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ControlBar.h"

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    if (m_hWnd == nullptr)
        return;
    const bool bQuery = (nFlags & reposQuery) != 0;
    AFX_SIZEPARENTPARAMS layout;
    // Not a real deferred-position handle: non-null tells the bars to move.
    layout.hDWP = bQuery ? nullptr : reinterpret_cast<HANDLE>(this);
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        GetClientRect(&layout.rect);

    // The children as handles first: a bar may make or destroy windows.
    std::vector<HWND> children;
    for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
        children.push_back(hWndChild);
    HWND hWndLeftOver = nullptr;
    for (HWND hWndChild : children) {
        if (!::IsWindow(hWndChild))
            continue;
        const UINT nID = static_cast<UINT>(static_cast<WORD>(::GetDlgCtrlID(hWndChild)));
        if (nID == nIDLeftOver && nIDLeftOver != 0)
            hWndLeftOver = hWndChild;
        else if (nID >= nIDFirst && nID <= nIDLast)
            ::SendMessage(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (!::IsWindow(m_hWnd))
        return;

    if (bQuery) {
        if (lpRectParam == nullptr)
            return;
        if (bStretch)
            *lpRectParam = layout.rect;
        else
            *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
        return;
    }
    if (hWndLeftOver == nullptr || !::IsWindow(hWndLeftOver))
        return;
    CRect rc(layout.rect);
    if ((nFlags & reposExtra) != 0 && lpRectParam != nullptr)
        rc.DeflateRect(lpRectParam);
    // Bars that take more than there is leave the rest empty, never
    // inside out.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    CRect rcOld;
    ::GetWindowRect(hWndLeftOver, &rcOld);
    ScreenToClient(&rcOld);
    if (rcOld != rc)
        ::MoveWindow(hWndLeftOver, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}
