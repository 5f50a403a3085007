// CControlBar's look: the button face, the borders, the gripper and the
// inside rectangle they leave.
#include <algorithm>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DC.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"

namespace {

// One CBRS_BORDER_* side: a line, two with CBRS_BORDER_3D.
int BorderWidth(DWORD dwStyle)
{
    return (dwStyle & CBRS_BORDER_3D) != 0 ? 2 : 1;
}

void FillLine(CDC* pDC, int left, int top, int right, int bottom, int nColor)
{
    const CRect rc(left, top, right, bottom);
    if (!rc.IsRectEmpty())
        ::FillRect(pDC->m_hDC, &rc, ::GetSysColorBrush(nColor));
}

}  // namespace

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    const int nBorder = BorderWidth(m_dwStyle);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += nBorder;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += nBorder;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= nBorder;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= nBorder;
    // The margins follow the bar's length: a vertical bar turns them.
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    // A bar is the button face wherever it does not paint.
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(pDC->m_hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

void CControlBar::OnPaint()
{
    PAINTSTRUCT ps;
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (hdc == nullptr)
        return;
    CDC dc;
    dc.Attach(hdc);
    DoPaint(&dc);
    dc.Detach();
    ::EndPaint(m_hWnd, &ps);
}

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    DrawBorders(pDC, rect);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    // Each side asked is a shadow line, with a highlight line inside it in
    // the 3-D style; the sides take their lines off rect.
    const bool b3D = (m_dwStyle & CBRS_BORDER_3D) != 0;
    const int nBorder = BorderWidth(m_dwStyle);
    CRect rc = rect;
    if (m_dwStyle & CBRS_BORDER_TOP)
        FillLine(pDC, rc.left, rc.top, rc.right, rc.top + 1, COLOR_BTNSHADOW);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        FillLine(pDC, rc.left, rc.bottom - 1, rc.right, rc.bottom, COLOR_BTNSHADOW);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        FillLine(pDC, rc.left, rc.top, rc.left + 1, rc.bottom, COLOR_BTNSHADOW);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        FillLine(pDC, rc.right - 1, rc.top, rc.right, rc.bottom, COLOR_BTNSHADOW);
    if (b3D) {
        // The inner lines run between the outer ones.
        const int top = rc.top + ((m_dwStyle & CBRS_BORDER_TOP) ? 1 : 0);
        const int bottom = rc.bottom - ((m_dwStyle & CBRS_BORDER_BOTTOM) ? 1 : 0);
        const int left = rc.left + ((m_dwStyle & CBRS_BORDER_LEFT) ? 1 : 0);
        const int right = rc.right - ((m_dwStyle & CBRS_BORDER_RIGHT) ? 1 : 0);
        if (m_dwStyle & CBRS_BORDER_TOP)
            FillLine(pDC, left, top, right, top + 1, COLOR_BTNHIGHLIGHT);
        if (m_dwStyle & CBRS_BORDER_BOTTOM)
            FillLine(pDC, left, bottom - 1, right, bottom, COLOR_BTNHIGHLIGHT);
        if (m_dwStyle & CBRS_BORDER_LEFT)
            FillLine(pDC, left, top, left + 1, bottom, COLOR_BTNHIGHLIGHT);
        if (m_dwStyle & CBRS_BORDER_RIGHT)
            FillLine(pDC, right - 1, top, right, bottom, COLOR_BTNHIGHLIGHT);
    }
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += nBorder;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= nBorder;
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += nBorder;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= nBorder;
}

void CControlBar::DrawGripper(CDC*, const CRect&) {}

void CControlBar::OnSysColorChange()
{
    Invalidate();
}
