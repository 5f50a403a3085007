// Panning over a window's own scroll bars.
#include "view/OwnBarsPan.h"

#include <algorithm>

#include "platform/mfc/ScrollBar.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/Scroll.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "view/PanWnd.h"

// Pans a window through its own scroll bars: a press is turned into the directions its bars allow
// and handed to the pan window, and later steps move the bars and the contents together. No state
// is kept here between steps; positions and limits are read from the window each time.
BOOL CanPanOwnBar(const CWnd* pWnd, int nBar)
{
    const CScrollBar* pBar = pWnd->GetScrollBarCtrl(nBar);
    if (pBar != nullptr && pBar->IsWindowEnabled())
        return TRUE;
    return (pWnd->GetStyle() & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

BOOL PanOwnBars(CWnd* pWnd, int dx, int dy)
{
    const int oldX = pWnd->GetScrollPos(SB_HORZ);
    const int oldY = pWnd->GetScrollPos(SB_VERT);
    // Sums in 64 bits: a pointer far off cannot wrap a position.
    const int newX = static_cast<int>(std::clamp<long long>(static_cast<long long>(oldX) + dx, 0,
                                                            std::max(0, pWnd->GetScrollLimit(SB_HORZ))));
    const int newY = static_cast<int>(std::clamp<long long>(static_cast<long long>(oldY) + dy, 0,
                                                            std::max(0, pWnd->GetScrollLimit(SB_VERT))));
    // At 95 with a limit of 100, a step of 10 gives 100 and scrolls the contents by -5; repeating
    // it ends here.
    if (newX == oldX && newY == oldY)
        return FALSE;
    if (newX != oldX)
        pWnd->SetScrollPos(SB_HORZ, newX, TRUE);
    if (newY != oldY)
        pWnd->SetScrollPos(SB_VERT, newY, TRUE);
    ::ScrollWindow(pWnd->m_hWnd, oldX - newX, oldY - newY, nullptr, nullptr);
    pWnd->Invalidate(FALSE);
    return TRUE;
}

BOOL StartOwnBarsPan(CWnd* pWnd, UINT nFlags)
{
    // Equality, not a bit test: Shift, Ctrl or a second button adds a bit and fails it.
    if (nFlags != MK_MBUTTON)
        return FALSE;
    const BOOL bVert = CanPanOwnBar(pWnd, SB_VERT);
    const BOOL bHorz = CanPanOwnBar(pWnd, SB_HORZ);
    if (bVert || bHorz)
        PanWnd_Start(pWnd, bVert, bHorz);
    return TRUE;
}
