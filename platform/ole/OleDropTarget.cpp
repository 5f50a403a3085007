// COleDropTarget: registration, the virtual functions' defaults, the drag
// scroll inset with its delay, and the interface that turns the drag calls
// into them (screen points to client points, one COleDataObject a hover).
#include "platform/ole/OleDropTarget.h"

#include <memory>
#include <utility>

#include "platform/mfc/View.h"
#include "platform/mfc/Wnd.h"
#include "platform/ole/DragDrop.h"
#include "platform/ole/OleDataObject.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Messages.h"

// Turns the drag calls for a registered window into virtual handlers, which by default pass them
// to the window when it is a view. DragEnter takes hold of the data, DragOver and Drop work on it,
// and DragLeave or Drop lets it go. While hovering, scrolling is tried first and the hover
// handlers are asked only when it does not apply. Handlers may run a nested drag over the same
// target, so data let go during a call is set aside and freed when the outermost call returns.
int COleDropTarget::nScrollInset = 11;
UINT COleDropTarget::nScrollDelay = 50;
UINT COleDropTarget::nScrollInterval = 50;

COleDropTarget::COleDropTarget() = default;

// Counts a call into the handlers; the data let go meanwhile is freed when
// the outermost call returns.
class COleDropTarget::CallScope {
public:
    explicit CallScope(COleDropTarget& owner)
        : m_owner(owner)
    {
        ++m_owner.m_nCallDepth;
    }
    ~CallScope()
    {
        // This touches the target after the handlers have returned, so a handler must not delete
        // the target it is called from.
        if (--m_owner.m_nCallDepth == 0)
            m_owner.FreeRetired();
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    COleDropTarget& m_owner;
};

COleDropTarget::~COleDropTarget()
{
    if (m_hWnd != nullptr)
        COleDropTarget::Revoke();
    Let();
    FreeRetired();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // One target serves one window at a time: a second Register fails until Revoke has cleared
    // m_hWnd.
    if (m_hWnd != nullptr || pWnd == nullptr || !IsWindow(pWnd->GetSafeHwnd()))
        return FALSE;
    if (RegisterDragDrop(pWnd->GetSafeHwnd(), &m_xDropTarget) != S_OK)
        return FALSE;
    // Set only after the registration succeeded, so Revoke and the destructor never undo one that
    // was not made.
    m_hWnd = pWnd->GetSafeHwnd();
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd == nullptr)
        return;
    RevokeDragDrop(m_hWnd);
    // With no window, DragEnter, DragOver and Drop answer E_UNEXPECTED, while DragLeave skips the
    // handler but still lets the data go.
    m_hWnd = nullptr;
}

namespace {

// A view answers the drag through its own virtuals.
CView* ViewOf(CWnd* pWnd)
{
    return dynamic_cast<CView*>(pWnd);
}

}  // namespace

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                       CPoint point)
{
    CView* pView = ViewOf(pWnd);
    return pView != nullptr ? pView->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CView* pView = ViewOf(pWnd);
    return pView != nullptr ? pView->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (CView* pView = ViewOf(pWnd))
        pView->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    CView* pView = ViewOf(pWnd);
    return pView != nullptr ? pView->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                    DROPEFFECT dropList, CPoint point)
{
    CView* pView = ViewOf(pWnd);
    // -1 means that OnDropEx did not handle the drop, and Drop goes on to OnDrop. DROPEFFECT_NONE
    // would mean that it was handled without effect.
    return pView != nullptr ? pView->OnDropEx(pDataObject, dropDefault, dropList, point)
                            : static_cast<DROPEFFECT>(-1);
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    // A view scrolls itself.
    if (CView* pView = ViewOf(pWnd))
        return pView->OnDragScroll(dwKeyState, point);
    HWND hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (!IsWindow(hwnd))
        return DROPEFFECT_NONE;
    const LONG_PTR style = GetWindowLong(hwnd, GWL_STYLE);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Which way the window would scroll: -1 up or left, 1 down or right.
    int dx = 0;
    int dy = 0;
    // With a client width of 200 and an inset of 11, x from 0 to 10 scrolls left, 189 to 199
    // scrolls right, and anything between does not scroll. Each direction counts only when the
    // window has that scroll bar.
    if (style & WS_HSCROLL)
        dx = point.x < rc.left + nScrollInset ? -1 : point.x >= rc.right - nScrollInset ? 1 : 0;
    if (style & WS_VSCROLL)
        dy = point.y < rc.top + nScrollInset ? -1 : point.y >= rc.bottom - nScrollInset ? 1 : 0;
    const bool bInClient = point.x >= rc.left && point.x < rc.right && point.y >= rc.top
        && point.y < rc.bottom;
    if ((dx == 0 && dy == 0) || !bInClient) {
        // 0xFFFFFFFF marks that no wait is running. Leaving the edge band resets it, so coming
        // back waits the full delay again.
        m_dwScrollStart = 0xFFFFFFFFu;
        return DROPEFFECT_NONE;
    }
    // No timer runs here; the repeated drag calls drive the scrolling. With both settings at 50,
    // entering the band at tick 1000 scrolls on the first call from 1050 on, and again no sooner
    // than 50 ms after that. The unsigned differences stay right when the tick count wraps.
    const DWORD now = GetTickCount();
    if (m_dwScrollStart == 0xFFFFFFFFu) {
        m_dwScrollStart = now;
        m_dwLastScroll = now;
    } else if (now - m_dwScrollStart >= nScrollDelay && now - m_dwLastScroll >= nScrollInterval) {
        m_dwLastScroll = now;
        // SB_LINEUP and SB_LINEDOWN have the same values as SB_LINELEFT and SB_LINERIGHT, so they
        // serve the horizontal bar too.
        if (dx != 0)
            SendMessage(hwnd, WM_HSCROLL, static_cast<WPARAM>(dx < 0 ? SB_LINEUP : SB_LINEDOWN), 0);
        if (dy != 0)
            SendMessage(hwnd, WM_VSCROLL, static_cast<WPARAM>(dy < 0 ? SB_LINEUP : SB_LINEDOWN), 0);
    }
    // The scroll flag is given from the first call in the band, even while the delay still runs.
    return DROPEFFECT_SCROLL | ((dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}

CWnd* COleDropTarget::Window() const
{
    return CWnd::FromHandle(m_hWnd);
}

CPoint COleDropTarget::ClientPoint(POINTL pt) const
{
    POINT p{pt.x, pt.y};
    ScreenToClient(m_hWnd, &p);
    return CPoint(p);
}

void COleDropTarget::Hold(LPDATAOBJECT lpDataObject)
{
    // An enter that follows another without a leave drops the earlier data first. A null data
    // object leaves nothing held, and DragOver then answers E_UNEXPECTED.
    Let();
    if (lpDataObject == nullptr)
        return;
    auto pData = std::make_unique<COleDataObject>();
    // This reference is the target's own and is given back in FreeRetired; attaching with FALSE
    // keeps the wrapper from releasing it as well.
    lpDataObject->AddRef();
    pData->Attach(lpDataObject, FALSE);
    m_lpDataObject = lpDataObject;
    m_pDataObject = pData.release();
}

void COleDropTarget::Let()
{
    m_dwScrollStart = 0xFFFFFFFFu;
    if (m_pDataObject == nullptr && m_lpDataObject == nullptr)
        return;
    // A handler further up the stack may still be using these pointers, so they are only set aside
    // here. They are freed at once when no call is running, otherwise by the last CallScope.
    m_retired.push_back(std::exchange(m_pDataObject, nullptr));
    m_retiredData.push_back(std::exchange(m_lpDataObject, nullptr));
    if (m_nCallDepth == 0)
        FreeRetired();
}

void COleDropTarget::FreeRetired()
{
    // Releasing may run any code, so the lists are emptied first.
    auto retired = std::move(m_retired);
    auto data = std::move(m_retiredData);
    // A moved-from vector has no guaranteed content, so both are cleared explicitly.
    m_retired.clear();
    m_retiredData.clear();
    // The wrappers go before the data objects they point to are released.
    for (COleDataObject* p : retired)
        delete p;
    for (LPDATAOBJECT p : data) {
        if (p != nullptr)
            p->Release();
    }
}

DROPEFFECT COleDropTarget::EnterOrOver(bool bEnter, DWORD dwKeyState, POINTL pt, DWORD dwAllowed)
{
    CWnd* pWnd = Window();
    const CPoint point = ClientPoint(pt);
    DROPEFFECT effect = OnDragScroll(pWnd, dwKeyState, point);
    // A pointer that enters inside the scroll band does not reach OnDragEnter; the first hover
    // handler called may then be OnDragOver.
    if (!(effect & DROPEFFECT_SCROLL)) {
        effect = bEnter ? OnDragEnter(pWnd, m_pDataObject, dwKeyState, point)
                        : OnDragOver(pWnd, m_pDataObject, dwKeyState, point);
    }
    // The scroll flag passes whatever the source allows. If it allows only copying, a move with
    // scrolling comes out as the scroll flag alone.
    return effect & (dwAllowed | DROPEFFECT_SCROLL);
}

HRESULT COleDropTarget::XDropTarget::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                               DWORD* pdwEffect)
{
    CallScope scope(m_owner);
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    // The parameter carries the allowed effects in and the chosen one out, so it is read before
    // being cleared; an early return then reports no effect.
    const DWORD allowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    if (m_owner.m_hWnd == nullptr)
        return E_UNEXPECTED;
    m_owner.Hold(pDataObj);
    *pdwEffect = m_owner.EnterOrOver(true, grfKeyState, pt, allowed);
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    CallScope scope(m_owner);
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    const DWORD allowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    if (m_owner.m_hWnd == nullptr || m_owner.m_pDataObject == nullptr)
        return E_UNEXPECTED;
    *pdwEffect = m_owner.EnterOrOver(false, grfKeyState, pt, allowed);
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::DragLeave()
{
    CallScope scope(m_owner);
    if (m_owner.m_hWnd != nullptr && m_owner.m_pDataObject != nullptr)
        m_owner.OnDragLeave(m_owner.Window());
    // The scope above still counts this call, so the data is only set aside here and freed on
    // return.
    m_owner.Let();
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                          DWORD* pdwEffect)
{
    CallScope scope(m_owner);
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    const DWORD allowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    if (m_owner.m_hWnd == nullptr)
        return E_UNEXPECTED;
    // The data held since the enter, or this (a drop without an enter).
    if (m_owner.m_pDataObject == nullptr || m_owner.m_lpDataObject != pDataObj)
        m_owner.Hold(pDataObj);
    CWnd* pWnd = m_owner.Window();
    const CPoint point = m_owner.ClientPoint(pt);
    // Kept in a local because a nested drag may replace m_pDataObject. The scope keeps this
    // wrapper alive until the call returns, even if it is let go meanwhile.
    COleDataObject* pData = m_owner.m_pDataObject;
    // The effect the keys at the drop give, as the last move would have.
    DROPEFFECT effect = m_owner.OnDragOver(pWnd, pData, grfKeyState, point) & allowed;
    const DROPEFFECT ex = m_owner.OnDropEx(pWnd, pData, effect, allowed, point);
    // An answer from OnDropEx is final, cut down to what the source allows: a move where only
    // copying is allowed becomes no effect. Otherwise OnDrop gets the effect from the hover, and
    // its FALSE means nothing was dropped. Without any effect the window is told that the drag
    // left.
    if (ex != static_cast<DROPEFFECT>(-1)) {
        effect = ex & allowed;
    } else if (effect != DROPEFFECT_NONE) {
        if (!m_owner.OnDrop(pWnd, pData, effect, point))
            effect = DROPEFFECT_NONE;
    } else {
        m_owner.OnDragLeave(pWnd);
    }
    // The target may have registered a new hover inside its handlers (a
    // drag started inside the drop): only the data of this drop goes.
    if (m_owner.m_pDataObject == pData)
        m_owner.Let();
    *pdwEffect = effect;
    return S_OK;
}
