// CPanWnd: creation round the pointer, the ticks that scroll the owner, the
// endings and the way back.
#include "view/PanWnd.h"

#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/DC.h"
#include "platform/user/Cursor.h"
#include "platform/user/Messages.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "resources/ViewIds.h"
#include "view/PanOwner.h"

namespace {

// What the symbol's ground is where the round shape reaches past it.
constexpr COLORREF kGround = RGB(192, 192, 192);

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CPanWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_MBUTTONDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()
// clang-format on

BOOL PanWnd_Start(CWnd* pOwner, BOOL bVert, BOOL bHorz)
{
    auto* pWnd = new CPanWnd;
    return pWnd->Create(pOwner, bVert, bHorz);
}

LPCTSTR CPanWnd::ClassName()
{
    return AfxRegisterWndClass(CS_SAVEBITS);
}

CSize CPanWnd::StepFor(CSize offset, BOOL bVert, BOOL bHorz)
{
    int dx = offset.cx;
    int dy = offset.cy;
    if (std::abs(dx) < kDeadZone || !bHorz)
        dx = 0;
    if (std::abs(dy) < kDeadZone || !bVert)
        dy = 0;
    // Integer division truncates towards zero: 8 pixels off moves one.
    return CSize(dx / kSpeedDivisor, dy / kSpeedDivisor);
}

UINT CPanWnd::CursorFor(int dx, int dy, BOOL bVert, BOOL bHorz)
{
    if (dx == 0 && dy == 0) {
        if (!bVert)
            return IDC_CUR_PAN_HORZ;
        if (!bHorz)
            return IDC_CUR_PAN_VERT;
        return IDC_CUR_PAN_BOTH;
    }
    if (dy == 0)
        return dx > 0 ? IDC_CUR_PAN_RIGHT : IDC_CUR_PAN_LEFT;
    if (dx == 0)
        return dy < 0 ? IDC_CUR_PAN_UP : IDC_CUR_PAN_DOWN;
    if (dx < 0)
        return dy < 0 ? IDC_CUR_PAN_UP_LEFT : IDC_CUR_PAN_DOWN_LEFT;
    return dy < 0 ? IDC_CUR_PAN_UP_RIGHT : IDC_CUR_PAN_DOWN_RIGHT;
}

BOOL CPanWnd::Create(CWnd* pOwner, BOOL bVert, BOOL bHorz)
{
    m_pOwner = pOwner;
    m_hWndOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    if (bVert)
        m_bNoVert = FALSE;
    if (bHorz)
        m_bNoHorz = FALSE;
    if ((m_bNoVert && m_bNoHorz) || m_hWndOwner == nullptr) {
        delete this;
        return FALSE;
    }

    // A window that fails after it was attached is deleted by
    // PostNcDestroy; one that never was is deleted here.
    bool bDeleted = false;
    m_pbDeleted = &bDeleted;
    if (!CreateEx(WS_EX_TOOLWINDOW, ClassName(), "", WS_POPUP | WS_CLIPSIBLINGS, 0, 0, 1, 1, m_hWndOwner,
                  nullptr)) {
        if (!bDeleted)
            delete this;
        return FALSE;
    }
    m_pbDeleted = nullptr;

    CRgn rgn;
    if (rgn.CreateEllipticRgn(kRegionInset, kRegionInset, kSide - 1, kSide - 1))
        SetWindowRgn(static_cast<HRGN>(rgn.Detach()), FALSE);
    m_bmpPan.LoadBitmap(IDB_PAN);

    // The window is centred on the press. The start is where the pointer is
    // after the warp: where the display refuses it, nothing scrolls until
    // the pointer moves, and the end moves nothing back.
    CPoint ptPress;
    ::GetCursorPos(&ptPress);
    m_bWarped = ::SetCursorPos(ptPress.x - kWarp, ptPress.y - kWarp);
    ::GetCursorPos(&m_ptStart);
    pOwner->ScreenToClient(&m_ptStart);

    SetWindowPos(nullptr, ptPress.x - kSide / 2, ptPress.y - kSide / 2, kSide, kSide,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    // Keys end panning, so they come here.
    SetFocus();
    SetCapture();

    m_nTimerID = SetTimer(kTimerId, kTimerPeriod);
    if (m_nTimerID == 0) {
        DestroyWindow();
        return FALSE;
    }
    m_nImageOffset = kImageHorz;
    if (bVert)
        m_nImageOffset = bHorz ? kImageBoth : kImageVert;
    SetPanCursor(CursorFor(0, 0, bVert, bHorz));
    return TRUE;
}

CWnd* CPanWnd::Owner() const
{
    // An owner no longer shown (its frame closing, the bar hidden) is not
    // called any more.
    if (m_hWndOwner == nullptr || !::IsWindow(m_hWndOwner) || !::IsWindowVisible(m_hWndOwner))
        return nullptr;
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hWndOwner);
    return pWnd == m_pOwner ? pWnd : nullptr;
}

BOOL CPanWnd::ScrollOwner(int dx, int dy)
{
    auto* pRole = dynamic_cast<CPanOwner*>(Owner());
    return pRole != nullptr ? pRole->PanScroll(dx, dy) : FALSE;
}

void CPanWnd::SetPanCursor(UINT nId)
{
    HCURSOR hCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(nId));
    if (hCursor == nullptr)
        return;
    m_nCursorId = nId;
    ::SetCursor(hCursor);
}

void CPanWnd::OnPaint()
{
    PAINTSTRUCT ps{};
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CRect rc;
    GetClientRect(&rc);
    if (hdc != nullptr && rc.Width() >= kImageSide && rc.Height() >= kImageSide) {
        CDC dc;
        dc.Attach(hdc);
        // The class has no brush: the ground first, where the round shape
        // reaches past the symbol.
        dc.FillSolidRect(&rc, kGround);
        const int a = rc.Width() - kImageSide > 0 ? (rc.Width() - kImageSide) / 2 : 1;
        const int b = rc.Height() - kImageSide > 0 ? (rc.Height() - kImageSide) / 2 : 1;
        CDC memDC;
        if (m_bmpPan.GetSafeHandle() != nullptr && memDC.CreateCompatibleDC(&dc)) {
            CBitmap* pOld = memDC.SelectObject(&m_bmpPan);
            dc.BitBlt(rc.left + a, rc.top + b, kImageSide, kImageSide, &memDC, m_nImageOffset, 0, SRCCOPY);
            memDC.SelectObject(pOld);
        }
        dc.Detach();
    }
    ::EndPaint(m_hWnd, &ps);
}

void CPanWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerId) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    CWnd* pOwner = Owner();
    if (pOwner == nullptr) {
        End();
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    pOwner->ScreenToClient(&pt);
    const CSize step = StepFor(CSize(pt.x - m_ptStart.x, pt.y - m_ptStart.y), !m_bNoVert, !m_bNoHorz);
    ScrollOwner(step.cx, step.cy);
    SetPanCursor(CursorFor(step.cx, step.cy, !m_bNoVert, !m_bNoHorz));
}

void CPanWnd::End()
{
    if (m_bEnding)
        return;
    m_bEnding = TRUE;
    DestroyWindow();
}

void CPanWnd::OnMButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    End();
}

void CPanWnd::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    End();
}

void CPanWnd::OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    End();
}

void CPanWnd::OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    End();
}

void CPanWnd::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    End();
}

void CPanWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse: the ending press would never come here.
    CWnd::OnCaptureChanged(pWnd);
    if (pWnd != this)
        End();
}

void CPanWnd::OnDestroy()
{
    m_bEnding = TRUE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_nTimerID != 0) {
        KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    ::SetCursor(nullptr);
    if (m_bWarped) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ::SetCursorPos(pt.x + kWarp, pt.y + kWarp);
    }
    CWnd::OnDestroy();
    if (CWnd* pOwner = Owner()) {
        if (auto* pRole = dynamic_cast<CPanOwner*>(pOwner))
            pRole->OnPanEnded();
        pOwner->Invalidate(TRUE);
    }
}

void CPanWnd::PostNcDestroy()
{
    if (m_pbDeleted != nullptr)
        *m_pbDeleted = true;
    delete this;
}
