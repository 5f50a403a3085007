// CToolBar's non-client area and title. The control draws the buttons in the
// client area; the bar keeps its borders, margins and gripper outside it, so
// that the control's button rectangles start at its client origin.
#include <algorithm>

#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"
#include "platform/mfc/ToolBar.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"

void CToolBar::OnNcPaint()
{
    const HDC hdc = ::GetWindowDC(m_hWnd);
    if (hdc == nullptr)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcClient;
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    {
        CDC dc;
        dc.Attach(hdc);
        // Only the frame: the control paints the client area itself.
        ::ExcludeClipRect(hdc, rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
        ::FillRect(hdc, &rcWindow, ::GetSysColorBrush(COLOR_BTNFACE));
        CRect rc = rcWindow;
        DrawBorders(&dc, rc);
        DrawGripper(&dc, rc);
        dc.Detach();
    }
    ::ReleaseDC(m_hWnd, hdc);
}

LRESULT CToolBar::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    // Both forms of the message carry the window rectangle first.
    auto* pRect = reinterpret_cast<RECT*>(lParam);
    if (pRect == nullptr)
        return 0;
    CRect rcInside(*pRect);
    // The margins turn as the layout's sizes turn them: a dynamic bar
    // floats with the horizontal ones, even as a column.
    const BOOL bHorz = IsHorzLayout() || (IsFloatingBar() && (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0);
    CalcInsideRect(rcInside, bHorz);
    // Never inside out when the window is smaller than its frame.
    rcInside.right = std::max(rcInside.right, rcInside.left);
    rcInside.bottom = std::max(rcInside.bottom, rcInside.top);
    *pRect = rcInside;
    return 0;
}

BOOL CToolBar::OnEraseBkgnd(CDC* pDC)
{
    return CControlBar::OnEraseBkgnd(pDC);
}

void CToolBar::OnPaint()
{
    Default();
}

LRESULT CToolBar::OnNcHitTest(CPoint)
{
    // The borders and the gripper belong to the bar: a press there reaches
    // it as a client press (outside every button), which drags the bar.
    return HTCLIENT;
}

void CToolBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    CControlBar::OnWindowPosChanging(lpWndPos);
    // The borders at the far edges move with the size.
    if (!(lpWndPos->flags & SWP_NOSIZE))
        lpWndPos->flags |= SWP_FRAMECHANGED;
}

LRESULT CToolBar::OnSetText(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    UpdateFloatingTitle();
    return lResult;
}

void CToolBar::UpdateFloatingTitle()
{
    if (m_hWnd == nullptr || !IsFloatingBar())
        return;
    CFrameWnd* pFrame = AfxGetParentFrame(this);
    if (pFrame == nullptr || !pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        return;
    CString strTitle;
    GetWindowText(strTitle);
    CString strCaption;
    pFrame->GetWindowText(strCaption);
    if (strCaption != strTitle)
        pFrame->SetWindowText(strTitle);
}
