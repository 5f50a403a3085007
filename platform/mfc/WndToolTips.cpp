// CWnd's tooltips: the thread's one tip control, fed from PreTranslateMessage
// with the tool that OnToolHitTest finds under the pointer. Each time the
// pointer comes to another tool, that tool is added to the tip, the move is
// relayed, and the tool before is taken out; presses and keys hide the tip.
#include "platform/mfc/Wnd.h"

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "platform/mfc/ToolTipsInternal.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"

namespace platform::mfc {

ToolTipThreadState& ToolTipState()
{
    thread_local ToolTipThreadState s_state;
    return s_state;
}

}  // namespace platform::mfc

using platform::mfc::ToolTipState;
using platform::mfc::ToolTipThreadState;

namespace {

// The shared tip forgets itself when its window goes (with its owner, or
// the window manager's reset between tests).
class CSharedToolTip : public CToolTipCtrl {
public:
    void PostNcDestroy() override
    {
        ToolTipThreadState& state = ToolTipState();
        if (state.pToolTip == this) {
            state.pToolTip = nullptr;
            state.hWndLastHit = nullptr;
            state.nLastHit = -1;
            state.bLastInfo = false;
        }
        delete this;
    }
};

HWND RootOf(HWND hWnd)
{
    return ::GetAncestor(hWnd, GA_ROOT);
}

// The thread's tip, owned by hWndOwner (a top-level window): the one there
// is, or a new one when there is none or it has another owner. Null when it
// cannot be made.
CToolTipCtrl* SharedToolTip(HWND hWndOwner)
{
    ToolTipThreadState& state = ToolTipState();
    if (state.pToolTip != nullptr && ::GetWindow(state.pToolTip->m_hWnd, GW_OWNER) != hWndOwner)
        state.pToolTip->DestroyWindow();  // clears the state (PostNcDestroy)
    if (state.pToolTip != nullptr)
        return state.pToolTip;
    auto* pTip = new CSharedToolTip;
    // Whether the owner is active is the windows' question, not the tip's.
    if (!pTip->Create(CWnd::FromHandle(hWndOwner), TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        delete pTip;
        return nullptr;
    }
    state.pToolTip = pTip;
    return pTip;
}

// The window nearest to hWnd (itself or an ancestor in its top-level
// window) whose tooltips are on: the one that gives the tools.
CWnd* NearestWithToolTips(HWND hWnd)
{
    for (HWND h = hWnd; h != nullptr; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->m_bToolTips)
            return pWnd;
        if ((::GetWindowLong(h, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return nullptr;
}

bool IsButtonHeld()
{
    return ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0;
}

bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

bool IsPress(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

// Moves, and releases once no button is held any more: the pointer's place.
bool IsPointerMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP
        || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

// The windows of hWnd's application that are active: hWnd's top-level
// window (or the window that owns it, for a floating bar).
bool IsTopParentActive(HWND hWnd)
{
    const HWND hWndActive = ::GetActiveWindow();
    return hWndActive != nullptr
        && ::GetAncestor(hWndActive, GA_ROOTOWNER) == ::GetAncestor(hWnd, GA_ROOTOWNER);
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    m_bToolTips = bEnable != FALSE;
    if (!m_bToolTips || m_hWnd == nullptr)
        return TRUE;
    return SharedToolTip(RootOf(m_hWnd)) != nullptr ? TRUE : FALSE;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The topmost visible child under the point, disabled ones too (a
    // disabled control still has its tip), so not ChildWindowFromPoint.
    HWND hWndChild = nullptr;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(h))
            continue;
        CRect rc;
        ::GetWindowRect(h, &rc);
        ScreenToClient(&rc);
        if (rc.PtInRect(point)) {
            hWndChild = h;
            break;
        }
    }
    if (hWndChild == nullptr)
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        ::GetWindowRect(hWndChild, &pTI->rect);
        ScreenToClient(&pTI->rect);
        // Only buttons get a prompt when pressed; other controls centre
        // their tip below them.
        if ((::SendMessage(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0)
            pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return ::GetDlgCtrlID(hWndChild);
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    const bool bPointer = IsPointerMessage(message) && !IsButtonHeld();
    if (!bPointer && !IsPress(message) && !IsKeyMessage(message))
        return;
    // The tools come from the nearest window with tooltips around the
    // message's window: when that is another, this one keeps out.
    if (NearestWithToolTips(pMsg->hwnd) != this)
        return;
    if (!bPointer) {
        CancelToolTips(IsKeyMessage(message));
        return;
    }
    CToolTipCtrl* pTip = SharedToolTip(RootOf(m_hWnd));
    if (pTip == nullptr)
        return;
    const HWND hWndTip = pTip->m_hWnd;
    ToolTipThreadState& state = ToolTipState();

    CPoint point = pMsg->pt;
    ScreenToClient(&point);
    TOOLINFO tiHit;
    // The text a hit test gives is LPSTR_TEXTCALLBACK or a text that
    // outlives the call; the tip copies it.
    const INT_PTR nHit = OnToolHitTest(point, &tiHit);
    const HWND hWndHit = nHit != -1 ? m_hWnd : nullptr;
    if (!::IsWindow(hWndTip))
        return;
    if (nHit == state.nLastHit && hWndHit == state.hWndLastHit) {
        if (nHit != -1)
            ::SendMessage(hWndTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
        return;
    }
    if (nHit != -1) {
        TOOLINFO ti = tiHit;
        ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
        ::SendMessage(hWndTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
        const BOOL bShow = (tiHit.uFlags & TTF_ALWAYSTIP) != 0 || IsTopParentActive(m_hWnd);
        ::SendMessage(hWndTip, TTM_ACTIVATE, static_cast<WPARAM>(bShow), 0);
        if (bShow)
            ::SetWindowPos(hWndTip, HWND_TOP, 0, 0, 0, 0,
                           SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    }
    // The tip sees the pointer on the new tool before the old one goes, so
    // it moves from one to the other.
    ::SendMessage(hWndTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    if (state.bLastInfo && ::IsWindow(hWndTip)
        && (nHit == -1 || state.lastInfo.hwnd != tiHit.hwnd || state.lastInfo.uId != tiHit.uId))
        ::SendMessage(hWndTip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&state.lastInfo));
    state.hWndLastHit = hWndHit;
    state.nLastHit = nHit;
    state.lastInfo = tiHit;
    state.bLastInfo = nHit != -1;
}

void CWnd::CancelToolTips(BOOL bKeys)
{
    ToolTipThreadState& state = ToolTipState();
    // The tip hides and stays hidden until the pointer moves to another
    // tool (or leaves this one and comes back).
    if (state.pToolTip != nullptr && state.pToolTip->m_hWnd != nullptr)
        ::SendMessage(state.pToolTip->m_hWnd, TTM_POP, 0, 0);
    // A key also ends a flyby prompt (a press leaves it: the button's
    // prompt stays while it is held).
    if (bKeys && state.hWndLastStatus != nullptr && ::GetKeyState(VK_LBUTTON) >= 0) {
        if (auto* pBar = dynamic_cast<CControlBar*>(FromHandlePermanent(state.hWndLastStatus)))
            pBar->SetStatusText(-1);
        state.hWndLastStatus = nullptr;
    }
}
