// The symbols bar: its window, cell layout, painting, clicks and tips.
#include "app/SymbolsBar.h"

IMPLEMENT_DYNAMIC(CSymbolsBar, CControlBar)

// clang-format off
BEGIN_MESSAGE_MAP(CSymbolsBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()
// clang-format on

BOOL CSymbolsBar::Create(LPCTSTR /*lpszTitle*/, CWnd* /*pParentWnd*/, UINT /*nID*/, DWORD /*dwStyle*/)
{
    return FALSE;
}

CRect CSymbolsBar::GetCellRect(int /*nIndex*/) const
{
    return CRect(0, 0, 0, 0);
}

int CSymbolsBar::HitTest(CPoint /*point*/) const
{
    return -1;
}

BOOL CSymbolsBar::GetToolTipText(int /*nIndex*/, CString& /*rText*/) const
{
    return FALSE;
}

INT_PTR CSymbolsBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return CControlBar::OnToolHitTest(point, pTI);
}

CSize CSymbolsBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CControlBar::CalcFixedLayout(bStretch, bHorz);
}

CSize CSymbolsBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    return CControlBar::CalcDynamicLayout(nLength, nMode);
}

void CSymbolsBar::OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/)
{
}

void CSymbolsBar::DrawCell(CDC* /*pDC*/, int /*nIndex*/)
{
}

void CSymbolsBar::OnPaint()
{
    Default();
}

void CSymbolsBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CControlBar::OnMouseMove(nFlags, point);
}

void CSymbolsBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CControlBar::OnLButtonDown(nFlags, point);
}
