// CIconGrid: layout, scrolling, selection and painting of the icon grid.
#include "dialogs/IconGrid.h"

#include <algorithm>

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"

namespace {

// Room around each icon: a cell's pitch is its size plus this, and the first
// cell starts half of it in from the client's top-left corner.
constexpr int kCellGap = 6;
constexpr int kCellMargin = 3;
// What a scroll arrow and the bar's page area move, pixels.
constexpr int kLineStep = 10;
constexpr int kPageStep = 50;

}  // namespace

IMPLEMENT_DYNAMIC(CIconGrid, CStatic)

BEGIN_MESSAGE_MAP(CIconGrid, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

BOOL CIconGrid::PreCreateWindow(CREATESTRUCT& cs)
{
    // Statics let clicks through to the window below unless they ask for them.
    cs.style |= SS_NOTIFY;
    return CStatic::PreCreateWindow(cs);
}

int CIconGrid::ImageCount() const
{
    return m_hImageList != nullptr ? std::max(0, ImageList_GetImageCount(m_hImageList)) : 0;
}

int CIconGrid::GetColumnCount() const
{
    CRect rc;
    GetClientRect(&rc);
    // At least one column, so a grid narrower than an icon still lays out.
    return std::max(1, (rc.Width() + 4) / (m_nCellWidth + kCellGap));
}

CRect CIconGrid::GetCellRect(int nIndex) const
{
    const int nColumns = GetColumnCount();
    const int x = (nIndex % nColumns) * (m_nCellWidth + kCellGap) + kCellMargin;
    const int y = (nIndex / nColumns) * (m_nCellHeight + kCellGap) - m_nScrollPos + kCellMargin;
    return CRect(x, y, x + m_nCellWidth, y + m_nCellHeight);
}

void CIconGrid::UpdateScrollRange()
{
    CRect rc;
    GetClientRect(&rc);
    const int nPitch = m_nCellHeight + kCellGap;
    const int nColumns = GetColumnCount();
    const int nRows = (ImageCount() + nColumns - 1) / nColumns;
    // The last row scrolls fully into view: the rows beyond those that fit,
    // a whole pitch each.
    m_nScrollMax = std::max(0, (nRows - rc.Height() / nPitch) * nPitch);
    SetScrollRange(SB_VERT, 0, m_nScrollMax, FALSE);
    SetScrollPos(SB_VERT, m_nScrollPos, TRUE);
    EnableScrollBar(SB_VERT, ESB_ENABLE_BOTH);
}

void CIconGrid::SetImageList(HIMAGELIST hImageList)
{
    m_nScrollPos = 0;
    m_hImageList = hImageList;
    m_nCellWidth = 0;
    m_nCellHeight = 0;
    ImageList_GetIconSize(hImageList, &m_nCellWidth, &m_nCellHeight);
    if (m_hWnd != nullptr) {
        ModifyStyle(WS_VSCROLL, SS_NOTIFY, SWP_FRAMECHANGED);
        const int nCount = ImageCount();
        CRect rc;
        GetClientRect(&rc);
        if (nCount > 0 && GetCellRect(nCount - 1).bottom > rc.bottom) {
            // The bar narrows the client area, which may change the columns.
            ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED);
            UpdateScrollRange();
        } else {
            m_nScrollMax = 0;
        }
        Invalidate(TRUE);
    }
    m_nSelected = 0;
}

BOOL CIconGrid::OnEraseBkgnd(CDC* pDC)
{
    if (m_hImageList == nullptr)
        return CStatic::OnEraseBkgnd(pDC);
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CIconGrid::OnPaint()
{
    if (m_hImageList == nullptr) {
        Default();
        return;
    }
    PAINTSTRUCT ps{};
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    {
        CDC dc;
        dc.Attach(hdc);
        CRect rcClient;
        GetClientRect(&rcClient);
        dc.Draw3dRect(&rcClient, RGB(0, 0, 0), RGB(0, 0, 0));
        CRect rcInside = rcClient;
        rcInside.DeflateRect(1, 1);
        const int nSaved = dc.SaveDC();
        dc.IntersectClipRect(&rcInside);
        const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
        const int nCount = ImageCount();
        for (int i = 0; i < nCount; ++i) {
            CRect rcCell = GetCellRect(i);
            if (rcCell.bottom + 1 < rcInside.top || rcCell.top - 1 > rcInside.bottom)
                continue;
            ImageList_Draw(m_hImageList, i, hdc, rcCell.left, rcCell.top, ILD_TRANSPARENT);
            rcCell.InflateRect(1, 1);
            const COLORREF crFrame = i == m_nSelected ? RGB(255, 0, 0) : crFace;
            dc.Draw3dRect(&rcCell, crFrame, crFrame);
        }
        dc.RestoreDC(nSaved);
        dc.Detach();
    }
    ::EndPaint(m_hWnd, &ps);
}

void CIconGrid::OnLButtonDown(UINT, CPoint point)
{
    const int nCount = ImageCount();
    for (int i = 0; i < nCount; ++i) {
        if (GetCellRect(i).PtInRect(point)) {
            m_nSelected = i;
            Invalidate(FALSE);
            break;
        }
    }
    // The static tells the parent of the click.
    Default();
}

void CIconGrid::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A scroll bar control beside the grid is not ours to follow.
    if (pScrollBar != nullptr) {
        Default();
        return;
    }
    int nNewPos = m_nScrollPos;
    switch (nSBCode) {
    case SB_LINEUP:
        nNewPos -= kLineStep;
        break;
    case SB_LINEDOWN:
        nNewPos += kLineStep;
        break;
    case SB_PAGEUP:
        nNewPos -= kPageStep;
        break;
    case SB_PAGEDOWN:
        nNewPos += kPageStep;
        break;
    case SB_THUMBPOSITION:
        nNewPos = static_cast<int>(nPos);
        break;
    default:
        Default();
        return;
    }
    m_nScrollPos = std::clamp(nNewPos, 0, m_nScrollMax);
    SetScrollPos(SB_VERT, m_nScrollPos, TRUE);
    Invalidate(TRUE);
}
