// The colour dialog: the window is sized from its own frame so that the
// client area holds exactly the palette; mouse moves over the (transparent)
// palette reach the dialog, which hands them on, and a click on a cell
// chooses it.
#include "dialogs/ColorPalDlg.h"

#include <algorithm>

#include "platform/user/Window.h"
#include "resources/PellomarIds.h"

BEGIN_MESSAGE_MAP(CColorPalDlg, CParentDlg)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CColorPalDlg::CColorPalDlg(CWnd* pParent)
    : CParentDlg(IDD_COLOR_PALETTE, pParent)
{
}

CColorPalDlg::~CColorPalDlg() = default;

BOOL CColorPalDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    CRect rcWindow(0, 0, CPaletteWeb::kSize, CPaletteWeb::kSize);
    AdjustWindowRectEx(&rcWindow, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_pPalette->Create(0, 0, this);
    return TRUE;
}

void CColorPalDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    m_pPalette->OnMouseMove(nFlags, point);
}

void CColorPalDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (CPaletteWeb::CellAt(point) < 0)
        return;
    // The click chooses the cell under it even when no move came first.
    m_pPalette->OnMouseMove(nFlags, point);
    OnOK();
}

BOOL CColorPalDlg::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

BOOL ChooseColorIndex(const COLORREF* pColors, int nCount, int& rnIndex, CWnd* pParent)
{
    CColorPalDlg dlg(pParent);
    const int nCopied = std::clamp(nCount, 0, CPaletteWeb::kColorCount);
    if (pColors != nullptr)
        std::copy(pColors, pColors + nCopied, dlg.m_pPalette->m_Colors);
    dlg.m_pPalette->SetCurColor(rnIndex);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    rnIndex = dlg.m_pPalette->GetColor();
    return TRUE;
}

COLORREF PaletteColor(const COLORREF* pColors, int nCount, int nIndex)
{
    if (pColors == nullptr || nIndex < 0 || nIndex >= nCount)
        return RGB(0, 0, 0);
    return pColors[nIndex];
}
