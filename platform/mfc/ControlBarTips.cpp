// CControlBar's tooltips and flyby prompts. CBRS_TOOLTIPS turns the window's
// tooltips on (the tools are what OnToolHitTest finds). CBRS_FLYBY shows the
// prompt of the tool under the pointer in the owner frame's status line once
// the pointer has rested on it a moment, follows it from tool to tool, and
// puts the idle prompt back when the pointer leaves the bar; without it a
// button's prompt shows only while the button is held.
#include "platform/mfc/ControlBar.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ToolTipsInternal.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "resources/PlatformIds.h"

using platform::mfc::ToolTipState;
using platform::mfc::ToolTipThreadState;

namespace {

// The bar's timers: the wait before a prompt shows, and the look whether the
// pointer is still over the tool whose prompt shows.
constexpr UINT kFlybyWaitTimer = 0xE000;
constexpr UINT kFlybyCheckTimer = 0xE001;
constexpr UINT kFlybyWait = 300;
constexpr UINT kFlybyCheck = 200;

bool IsMouseMessage(UINT message)
{
    // The wheel goes to the focus, wherever the pointer is.
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL)
        || (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

bool IsLeftHeld()
{
    return ::GetKeyState(VK_LBUTTON) < 0;
}

bool IsTopParentActive(HWND hWnd)
{
    const HWND hWndActive = ::GetActiveWindow();
    return hWndActive != nullptr
        && ::GetAncestor(hWndActive, GA_ROOTOWNER) == ::GetAncestor(hWnd, GA_ROOTOWNER);
}

}  // namespace

BOOL CControlBar::SetStatusText(INT_PTR nHit)
{
    ToolTipThreadState& state = ToolTipState();
    CWnd* pOwner = GetOwner();
    if (nHit == -1) {
        if (state.hWndLastStatus == m_hWnd)
            state.hWndLastStatus = nullptr;
        KillTimer(kFlybyWaitTimer);
        if (m_nFlybyHit == -1)
            return FALSE;
        m_nFlybyHit = -1;
        KillTimer(kFlybyCheckTimer);
        if (pOwner != nullptr)
            pOwner->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return TRUE;
    }
    if (m_nFlybyHit == nHit)
        return FALSE;
    // Another bar's prompt gives way.
    if (state.hWndLastStatus != nullptr && state.hWndLastStatus != m_hWnd) {
        if (auto* pOther = dynamic_cast<CControlBar*>(FromHandlePermanent(state.hWndLastStatus)))
            pOther->m_nFlybyHit = -1;
    }
    state.hWndLastStatus = m_hWnd;
    m_nFlybyHit = nHit;
    if (pOwner != nullptr)
        pOwner->SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(nHit));
    ResetTimer(kFlybyCheckTimer, kFlybyCheck);
    return TRUE;
}

void CControlBar::ResetTimer(UINT nEvent, UINT nTime)
{
    KillTimer(kFlybyWaitTimer);
    KillTimer(kFlybyCheckTimer);
    SetTimer(nEvent, nTime);
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    // The bar style says whether the bar has tooltips.
    m_bToolTips = (m_dwStyle & CBRS_TOOLTIPS) != 0;
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    const UINT message = pMsg->message;
    if (m_hWnd == nullptr || !IsMouseMessage(message))
        return FALSE;
    if ((m_dwStyle & CBRS_FLYBY) == 0 && message != WM_LBUTTONDOWN && message != WM_LBUTTONUP)
        return FALSE;
    ToolTipThreadState& state = ToolTipState();
    CPoint point = pMsg->pt;
    ScreenToClient(&point);
    TOOLINFO ti;
    INT_PTR nHit = OnToolHitTest(point, &ti);
    // A press on a control that is no button ends the prompt.
    const bool bNotButton = message == WM_LBUTTONDOWN && (ti.uFlags & TTF_NOTBUTTON) != 0;
    // The tool last hit in this bar (a tool of another bar is another).
    const INT_PTR nLast = state.hWndLastStatusBar == m_hWnd ? state.nLastStatus : -1;
    // While the left button is held, the pressed button's prompt stays.
    if (message != WM_LBUTTONDOWN && IsLeftHeld())
        nHit = nLast;
    if (nHit < 0 || bNotButton) {
        if (!IsLeftHeld() || bNotButton)
            SetStatusText(-1);
    } else if (message == WM_LBUTTONUP) {
        // The command went: the idle prompt, until the pointer moves on.
        SetStatusText(-1);
    } else if (m_nFlybyHit != -1 || IsLeftHeld()) {
        SetStatusText(nHit);
    } else if (nHit != nLast) {
        ResetTimer(kFlybyWaitTimer, kFlybyWait);
    }
    state.nLastStatus = nHit;
    state.hWndLastStatusBar = m_hWnd;
    // The pointer leaving the bar (WM_MOUSELEAVE) ends a prompt.
    if ((m_dwStyle & CBRS_FLYBY) != 0 && message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd) {
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        ::TrackMouseEvent(&tme);
    }
    return FALSE;
}

void CControlBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFlybyWaitTimer && nIDEvent != kFlybyCheckTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (IsLeftHeld())
        return;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect rcClient;
    GetClientRect(&rcClient);
    INT_PTR nHit = rcClient.PtInRect(point) ? OnToolHitTest(point, nullptr) : -1;
    // No prompts for a window that is not active or not enabled.
    if (nHit >= 0) {
        CWnd* pTop = GetTopLevelParent();
        if (!IsTopParentActive(m_hWnd) || pTop == nullptr || !pTop->IsWindowEnabled())
            nHit = -1;
    }
    if (nIDEvent == kFlybyWaitTimer) {
        KillTimer(kFlybyWaitTimer);
        if (nHit >= 0)
            SetStatusText(nHit);
        return;
    }
    if (nHit < 0) {
        SetStatusText(-1);
        ToolTipState().nLastStatus = -1;
    }
}

LRESULT CControlBar::OnMouseLeave(WPARAM, LPARAM)
{
    // Back to the idle prompt; coming back to the same tool waits again.
    if (!IsLeftHeld()) {
        SetStatusText(-1);
        ToolTipState().nLastStatus = -1;
    }
    // A control under the bar (the toolbar's hot button) hears of it too.
    return Default();
}
