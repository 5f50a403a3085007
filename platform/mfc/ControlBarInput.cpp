// CControlBar's mouse: a press on the empty part of a docked or floating bar
// (no tool under it: a gripper, a separator, the bar's ends) drags the bar
// through its dock context, a double-click there docks or floats it, and a
// right click asks the frame the bar docks in for its bar menu.
#include "platform/mfc/ControlBar.h"

#include "platform/mfc/DockBar.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"

namespace {

// In a dock bar (a side of the frame, or a mini-frame's).
bool InDockBar(const CControlBar& bar)
{
    if (bar.m_pDockBar != nullptr)
        return true;
    auto* pParent = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(::GetParent(bar.m_hWnd)));
    return pParent != nullptr && pParent->IsDockBar();
}

}  // namespace

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pDockContext != nullptr && InDockBar(*this) && OnToolHitTest(point, nullptr) == -1) {
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_pDockContext != nullptr && InDockBar(*this) && OnToolHitTest(point, nullptr) == -1) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CControlBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // The frame the bar docks in, also from a mini-frame (whose own
    // default would stop there).
    CFrameWnd* pFrame = m_pDockSite;
    if (pFrame == nullptr) {
        pFrame = AfxGetParentFrame(this);
        if (dynamic_cast<CMiniDockFrameWnd*>(pFrame) != nullptr)
            pFrame =
                dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetWindow(pFrame->m_hWnd, GW_OWNER)));
    }
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr) {
        Default();
        return;
    }
    const HWND hWndClicked = pWnd != nullptr ? pWnd->m_hWnd : m_hWnd;
    pFrame->SendMessage(
        WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWndClicked),
        static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
}
