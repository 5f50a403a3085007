// CDockContext: starting a drag with the outlines of the bar's docked and
// floating shapes, putting the bar where the drag ended, and docking or
// floating a bar at its MRU place.
#include "platform/mfc/DockContext.h"

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"

namespace {

// The mini-frame a floating bar lives in; null when it is docked.
CMiniDockFrameWnd* FloatingFrameOf(CControlBar* pBar)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return nullptr;
    return dynamic_cast<CMiniDockFrameWnd*>(AfxGetParentFrame(pBar));
}

// The frame a bar docks in: its dock site, else the frame whose layout
// holds it, seen through a mini-frame to its owner.
CFrameWnd* DockSiteOf(CControlBar* pBar)
{
    if (pBar->m_pDockSite != nullptr)
        return pBar->m_pDockSite;
    CFrameWnd* pFrame = AfxGetParentFrame(pBar);
    if (auto* pMini = dynamic_cast<CMiniDockFrameWnd*>(pFrame); pMini != nullptr)
        return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetWindow(pMini->m_hWnd, GW_OWNER)));
    return pFrame;
}

// After the bar left a mini-frame, the frame follows: it hides, and goes
// once it holds no bar.
void UpdateOldFrame(HWND hwndFrame)
{
    if (hwndFrame == nullptr || !::IsWindow(hwndFrame))
        return;
    if (auto* pFrame = dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandlePermanent(hwndFrame)))
        pFrame->RecalcLayout();
}

}  // namespace

CDockContext::CDockContext(CControlBar* pBar)
    : m_pBar(pBar)
{
    if (pBar != nullptr) {
        m_pDockSite = pBar->m_pDockSite;
        m_dwDockStyle = pBar->m_dwDockStyle;
    }
}

CDockContext::~CDockContext() = default;

void CDockContext::StartDrag(CPoint pt)
{
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr || m_bDragging)
        return;
    InitLoop(pt);
    if (m_pDockSite == nullptr)
        return;
    CSize sizeHorz, sizeVert, sizeFloatHorz, sizeFloatVert;
    if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
        sizeHorz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
        sizeVert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
        // A dynamic bar floats at its last floating width, in either
        // orientation.
        sizeFloatHorz = sizeFloatVert = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
    } else {
        sizeFloatHorz = sizeHorz = m_pBar->CalcFixedLayout(FALSE, TRUE);
        sizeFloatVert = sizeVert = m_pBar->CalcFixedLayout(FALSE, FALSE);
    }
    // Every outline starts at the bar's top-left corner (a floating one as
    // the mini-frame around the bar there) and is then moved to hold the
    // pointer.
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    m_rectDragHorz = CRect(rect.TopLeft(), sizeHorz);
    m_rectDragVert = CRect(rect.TopLeft(), sizeVert);
    const DWORD dwFrameStyle = CMiniFrameWnd::FloatingStyle(m_dwStyle);
    m_rectFrameDragHorz = CRect(rect.TopLeft(), sizeFloatHorz);
    CMiniFrameWnd::CalcBorders(&m_rectFrameDragHorz, dwFrameStyle);
    m_rectFrameDragVert = CRect(rect.TopLeft(), sizeFloatVert);
    CMiniFrameWnd::CalcBorders(&m_rectFrameDragVert, dwFrameStyle);
    AdjustRectangle(m_rectDragHorz, pt);
    AdjustRectangle(m_rectDragVert, pt);
    AdjustRectangle(m_rectFrameDragHorz, pt);
    AdjustRectangle(m_rectFrameDragVert, pt);
    Track();
}

void CDockContext::EndDrag()
{
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr || m_pDockSite == nullptr)
        return;
    CMiniDockFrameWnd* pOldFrame = FloatingFrameOf(m_pBar);
    const HWND hwndOldFrame = pOldFrame != nullptr ? pOldFrame->m_hWnd : nullptr;
    if (m_dwOverDockStyle != 0) {
        CDockBar* pDockBar = GetDockBar(m_dwOverDockStyle);
        if (pDockBar == nullptr)
            return;  // the side went away under the outline: the bar stays
        CRect rect = (m_dwOverDockStyle & CBRS_ORIENT_HORZ) ? m_rectDragHorz : m_rectDragVert;
        if (pOldFrame != nullptr) {
            CRect rcFrame;
            pOldFrame->GetWindowRect(&rcFrame);
            m_ptMRUFloatPos = rcFrame.TopLeft();
            m_dwMRUFloatStyle = (pOldFrame->m_wndDockBar.GetBarStyle() & CBRS_ALIGN_ANY)
                | (m_dwDockStyle & CBRS_FLOAT_MULTI);
        }
        const UINT nID = static_cast<UINT>(pDockBar->GetDlgCtrlID());
        if (nID >= AFX_IDW_DOCKBAR_TOP && nID <= AFX_IDW_DOCKBAR_BOTTOM) {
            m_uMRUDockID = nID;
            m_rectMRUDockPos = rect;
            pDockBar->ScreenToClient(&m_rectMRUDockPos);
        }
        m_pDockSite->DockControlBar(m_pBar, pDockBar, &rect);
        m_pBar->SetBarStyle(m_pBar->GetBarStyle() & ~CBRS_FLOATING);
        m_pDockSite->RecalcLayout();
    } else {
        RememberDockedPlace();
        const BOOL bHorz = IsFloatHorz();
        const CPoint pt = (bHorz ? m_rectFrameDragHorz : m_rectFrameDragVert).TopLeft();
        // FloatControlBar keeps the place and style as the MRU ones.
        m_pDockSite->FloatControlBar(
            m_pBar, pt, (bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT) | (m_dwDockStyle & CBRS_FLOAT_MULTI));
    }
    if (hwndOldFrame != nullptr && FloatingFrameOf(m_pBar) != pOldFrame)
        UpdateOldFrame(hwndOldFrame);
}

void CDockContext::ToggleDocking()
{
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr || m_bDragging)
        return;
    m_pDockSite = DockSiteOf(m_pBar);
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    if (m_pDockSite == nullptr)
        return;
    CMiniDockFrameWnd* pOldFrame = FloatingFrameOf(m_pBar);
    if (pOldFrame == nullptr) {
        RememberDockedPlace();
        CPoint pt = m_ptMRUFloatPos;
        if (pt.x < 0 || pt.y < 0 || (m_dwMRUFloatStyle & CBRS_ALIGN_ANY) == 0) {
            // No floating place known (it never floated, or the place is
            // off the screen's top or left): near where it is docked.
            pt = m_rectMRUDockPos.TopLeft();
            if (CWnd* pParent = m_pBar->GetParent(); pParent != nullptr)
                pParent->ClientToScreen(&pt);
        }
        const DWORD dwStyle = (m_dwMRUFloatStyle & CBRS_ALIGN_ANY) != 0 ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP;
        m_pDockSite->FloatControlBar(m_pBar, pt, dwStyle);
        return;
    }
    // Only a bar that may dock at all docks back.
    if ((m_dwDockStyle & CBRS_ALIGN_ANY) == 0)
        return;
    const HWND hwndOldFrame = pOldFrame->m_hWnd;
    CRect rcFrame;
    pOldFrame->GetWindowRect(&rcFrame);
    m_ptMRUFloatPos = rcFrame.TopLeft();
    m_dwMRUFloatStyle = (pOldFrame->m_wndDockBar.GetBarStyle() & CBRS_ALIGN_ANY)
        | (m_dwDockStyle & CBRS_FLOAT_MULTI);
    CDockBar* pDockBar = nullptr;
    if (m_uMRUDockID != 0)
        pDockBar = dynamic_cast<CDockBar*>(m_pDockSite->GetControlBar(m_uMRUDockID));
    if (pDockBar != nullptr) {
        CRect rect = m_rectMRUDockPos;
        pDockBar->ClientToScreen(&rect);
        m_pDockSite->ReDockControlBar(m_pBar, pDockBar, &rect);
    } else {
        m_pDockSite->ReDockControlBar(m_pBar, nullptr, nullptr);
    }
    // No MRU side and no place kept: the first side both allow.
    if (FloatingFrameOf(m_pBar) == pOldFrame)
        m_pDockSite->DockControlBar(m_pBar, 0u, nullptr);
    if (FloatingFrameOf(m_pBar) == nullptr)
        m_pBar->SetBarStyle(m_pBar->GetBarStyle() & ~CBRS_FLOATING);
    m_pDockSite->RecalcLayout();
    UpdateOldFrame(hwndOldFrame);
}

void CDockContext::RememberDockedPlace()
{
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr || FloatingFrameOf(m_pBar) != nullptr)
        return;
    CDockBar* pDockBar = m_pBar->m_pDockBar;
    if (pDockBar == nullptr)
        pDockBar = dynamic_cast<CDockBar*>(CWnd::FromHandlePermanent(::GetParent(m_pBar->m_hWnd)));
    if (pDockBar == nullptr || pDockBar->m_hWnd == nullptr || pDockBar->m_bFloating)
        return;
    const UINT nID = static_cast<UINT>(pDockBar->GetDlgCtrlID());
    if (nID < AFX_IDW_DOCKBAR_TOP || nID > AFX_IDW_DOCKBAR_BOTTOM)
        return;
    m_uMRUDockID = nID;
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    pDockBar->ScreenToClient(&rect);
    m_rectMRUDockPos = rect;
}
