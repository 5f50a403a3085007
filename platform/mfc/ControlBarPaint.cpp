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

// The gripper's room at the leading edge: two raised lines three pixels
// thick, with a pixel of face before and after them.
constexpr int kGripperRoom = 8;
constexpr int kGripperLine = 3;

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
    // A docked bar's gripper comes before its margins; a floating bar is
    // dragged by its mini-frame's caption instead.
    if (HasGripper()) {
        if (bHorz)
            rect.left += kGripperRoom;
        else
            rect.top += kGripperRoom;
    }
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
    DrawGripper(pDC, rect);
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

BOOL CControlBar::HasGripper() const
{
    return (m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) == CBRS_GRIPPER && !IsFloating();
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if (!HasGripper())
        return;
    // Lines along the bar's thickness, a pixel short of either side; each a
    // highlight edge on the top and left, a shadow edge on the bottom and
    // right, the face between.
    const COLORREF clrLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const bool bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ORIENT_VERT) == 0;
    for (int nLine = 0; nLine < 2; ++nLine) {
        const int nOffset = 1 + nLine * kGripperLine;
        CRect rcLine = bHorz
            ? CRect(rect.left + nOffset, rect.top + 1, rect.left + nOffset + kGripperLine, rect.bottom - 1)
            : CRect(rect.left + 1, rect.top + nOffset, rect.right - 1, rect.top + nOffset + kGripperLine);
        if (!rcLine.IsRectEmpty())
            pDC->Draw3dRect(&rcLine, clrLight, clrShadow);
    }
}

void CControlBar::OnSysColorChange()
{
    Default();
    // Every colour of the bar is a system colour, its frame's too.
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}
