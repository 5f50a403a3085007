// CImageDropDownWnd: window class, showing, hot cell and painting.
#include "dialogs/ImageDropDownWnd.h"

#include "platform/mfc/DC.h"
#include "platform/user/Cursor.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"

// Shows a framed popup column of images, one to a cell, and tracks which cell is hot. The images
// must be set before Show, because the window's height comes from their count. Pointer positions
// arrive in client coordinates through OnMouseMove or in screen coordinates through TrackPoint;
// both go through HotFromPoint to SetHot, which repaints only the cells that changed. Hiding the
// strip leaves m_nHot as it was, so the choice can still be read afterwards.
BEGIN_MESSAGE_MAP(CImageDropDownWnd, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CImageDropDownWnd::CImageDropDownWnd()
    : m_crShadow(::GetSysColor(COLOR_BTNSHADOW))
    , m_crHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT))
    , m_dwStyle(WS_POPUP)
{
}

CImageDropDownWnd::~CImageDropDownWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CImageDropDownWnd::Create(CWnd* pParent)
{
    // One class for every strip of the process (registered at the first call).
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    // Without WS_VISIBLE in the style the window stays hidden until Show gives it a place and a
    // size.
    return CreateEx(WS_EX_TOOLWINDOW, lpszClass, "", m_dwStyle, 0, 0, 0, 0,
                    pParent != nullptr ? pParent->m_hWnd : nullptr, nullptr);
}

void CImageDropDownWnd::SetImageList(HIMAGELIST hImageList)
{
    // Only the handle is kept: a strip already open is neither resized nor repainted until the
    // next Show.
    m_hImageList = hImageList;
}

int CImageDropDownWnd::ImageCount() const
{
    const int nCount = m_hImageList != nullptr ? ImageList_GetImageCount(m_hImageList) : 0;
    return nCount > 0 ? nCount : 0;
}

void CImageDropDownWnd::Show(int x, int y, int cellHeight, int cellWidth)
{
    m_nImageWidth = 0;
    m_nImageHeight = 0;
    ImageList_GetIconSize(m_hImageList, &m_nImageWidth, &m_nImageHeight);
    m_nCellHeight = cellHeight;
    m_nCellWidth = cellWidth;
    // The 2 extra pixels are the one-pixel frame on each side: three images in cells 24 wide and
    // 20 high make a window of 26 x 62.
    SetWindowPos(nullptr, x, y, cellWidth + 2, cellHeight * ImageCount() + 2,
                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
    // The move the window manager makes after a window appears under a still
    // pointer sets the hot cell from the pointer again.
    m_nHot = 1;
    // m_nHot was set without SetHot, so no cell is marked for repainting yet.
    Invalidate(TRUE);
}

void CImageDropDownWnd::TrackPoint(CPoint ptScreen)
{
    if (m_hWnd == nullptr)
        return;
    ScreenToClient(&ptScreen);
    SetHot(HotFromPoint(ptScreen));
}

void CImageDropDownWnd::Hide()
{
    if (m_hWnd == nullptr)
        return;
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

CRect CImageDropDownWnd::GetCellRect(int nCell) const
{
    CRect rc;
    GetClientRect(&rc);
    const int top = 1 + nCell * m_nCellHeight;
    return CRect(1, top, rc.right - 1, top + m_nCellHeight);
}

int CImageDropDownWnd::HotFromPoint(CPoint point) const
{
    CRect rc;
    GetClientRect(&rc);
    if (!rc.PtInRect(point) || m_nCellHeight <= 0)
        return -1;
    // The frame above the first cell and below the last is no cell.
    const int y = point.y - 1;
    // With three cells 20 high, a point at y 21 gives 20 / 20 = cell 1, and one at 61 gives 3,
    // past the last cell. At 0 the division -1 / 20 rounds to 0, so only the test of y keeps the
    // top frame out of cell 0.
    const int nCell = y / m_nCellHeight;
    return y >= 0 && nCell < ImageCount() ? nCell : -1;
}

void CImageDropDownWnd::SetHot(int nHot)
{
    if (nHot == m_nHot)
        return;
    if (m_nHot >= 0) {
        const CRect rcOld = GetCellRect(m_nHot);
        InvalidateRect(&rcOld, TRUE);
    }
    m_nHot = nHot;
    if (m_nHot >= 0) {
        const CRect rcNew = GetCellRect(m_nHot);
        InvalidateRect(&rcNew, TRUE);
    }
    UpdateWindow();
}

void CImageDropDownWnd::OnPaint()
{
    PAINTSTRUCT ps{};
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    {
        CDC dc;
        dc.Attach(hdc);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
        const int nCount = ImageCount();
        for (int i = 0; i < nCount; ++i) {
            const CRect rcCell = GetCellRect(i);
            const int x = rcCell.left + (rcCell.Width() - m_nImageWidth) / 2;
            const int y = rcCell.top + (rcCell.Height() - m_nImageHeight) / 2;
            ImageList_Draw(m_hImageList, i, hdc, x, y, ILD_TRANSPARENT);
            if (i == m_nHot)
                dc.Draw3dRect(&rcCell, m_crHighlight, m_crShadow);
        }
        // The DC belongs to BeginPaint and EndPaint, so the wrapper must let go of it before its
        // destructor runs.
        dc.Detach();
    }
    ::EndPaint(m_hWnd, &ps);
}

void CImageDropDownWnd::OnMouseMove(UINT, CPoint point)
{
    SetHot(HotFromPoint(point));
}

void CImageDropDownWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
    Hide();
}
