// COleDropSource's defaults, the wait before a drag begins, and the drag a
// data source runs with it.
#include "platform/ole/OleDropSource.h"

#include "platform/mfc/Wnd.h"
#include "platform/ole/DragDrop.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Mouse.h"

// Decides when a held mouse button becomes a drag and how that drag ends. RunOleDrag picks the
// buttons, the start rectangle and the window, then OnBeginDrag waits in a modal loop. Only when
// that answers TRUE does DoDragDrop run, calling back through XDropSource into QueryContinueDrag
// and GiveFeedback. The buttons and the rectangle are kept in the drop source, so they must be set
// before the wait begins.
UINT COleDropSource::nDragMinDist = 2;
UINT COleDropSource::nDragDelay = 200;

COleDropSource::COleDropSource() = default;

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Cancelling is tested before dropping: if the dragging button is up but the other one is
    // down, the drag is cancelled, not dropped.
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel))
        return DRAGDROP_S_CANCEL;
    if (!(dwKeyState & m_dwButtonDrop))
        return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT /*dropEffect*/)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = FALSE;
    HWND hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (!IsWindow(hwnd) || !(platform::CurrentDragKeyState() & m_dwButtonDrop))
        return FALSE;
    SetCapture(hwnd);
    // A timer without a window gets its id from the system and its WM_TIMER arrives with a null
    // hwnd; preTranslate recognizes it by both.
    const UINT_PTR nDelay = SetTimer(nullptr, 0, nDragDelay, nullptr);
    bool bDone = false;
    auto decide = [&](bool bStart) {
        bDone = true;
        m_bDragStarted = bStart ? TRUE : FALSE;
    };
    auto done = [&] {
        // Another window took the mouse: no drag.
        if (!bDone && GetCapture() != hwnd)
            decide(false);
        return bDone;
    };
    auto preTranslate = [&](MSG& msg) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == nDelay) {
            decide(true);
            return true;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
            // Both are in screen coordinates. PtInRect leaves out the right and bottom edges: with
            // a start rectangle of (100,50)-(101,51), a move to (101,50) starts the drag.
            if (!m_rectStartDrag.PtInRect(msg.pt))
                decide(true);
            return true;
        }
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            // A press of the other button, or the dragging one released.
            const DWORD keys = platform::CurrentDragKeyState();
            if ((keys & m_dwButtonCancel) || !(keys & m_dwButtonDrop))
                decide(false);
            return true;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            decide(false);
            return true;
        }
        return false;
    };
    if (!platform::RunModalLoop(platform::ModalKind::Capture, hwnd, done, preTranslate))
        decide(false);
    KillTimer(nullptr, nDelay);
    // Released only while it is still ours; otherwise the window that took the capture would lose
    // it.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return m_bDragStarted;
}

HRESULT COleDropSource::XDropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState)
{
    return m_owner.QueryContinueDrag(fEscapePressed, grfKeyState);
}

HRESULT COleDropSource::XDropSource::GiveFeedback(DWORD dwEffect)
{
    return m_owner.GiveFeedback(dwEffect);
}

DROPEFFECT platform::RunOleDrag(IDataObject* pDataObject, DWORD dwEffects, LPCRECT lpRectStart,
                                COleDropSource* pDropSource)
{
    if (pDataObject == nullptr)
        return DROPEFFECT_NONE;
    COleDropSource defaultSource;
    COleDropSource* pSource = pDropSource != nullptr ? pDropSource : &defaultSource;
    const DWORD keys = CurrentDragKeyState();
    // Left wins when both buttons are held, and also when none is; OnBeginDrag then refuses, as
    // the button is not down. Only the right button held alone gives MK_RBUTTON.
    pSource->m_dwButtonDrop = (keys & MK_LBUTTON) || !(keys & MK_RBUTTON) ? MK_LBUTTON : MK_RBUTTON;
    pSource->m_dwButtonCancel = pSource->m_dwButtonDrop == MK_LBUTTON ? MK_RBUTTON : MK_LBUTTON;
    // The pointer where the message being handled saw it.
    const DWORD pos = GetMessagePos();
    // The casts to SHORT keep the sign on a monitor left of or above the primary one: 0xFFF6 is
    // -10, not 65526.
    const POINT pt{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
    if (lpRectStart != nullptr)
        pSource->m_rectStartDrag = *lpRectStart;
    else
        pSource->m_rectStartDrag.SetRect(pt.x, pt.y, pt.x + 1, pt.y + 1);
    HWND hwnd = GetCapture();
    if (hwnd == nullptr)
        hwnd = WindowFromPoint(pt);
    if (hwnd == nullptr)
        hwnd = GetActiveWindow();
    if (!pSource->OnBeginDrag(CWnd::FromHandle(hwnd)))
        return DROPEFFECT_NONE;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT hr = DoDragDrop(pDataObject, pSource->GetDropSource(), dwEffects, &effect);
    return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}
