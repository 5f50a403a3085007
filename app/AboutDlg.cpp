// The About box: its picture and its four web links.
#include "app/AboutDlg.h"

#include "resources/KestravIds.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent)
    : CDialog(IDD_ABOUTBOX, pParent)
{
}

BOOL CAboutDlg::OnInitDialog()
{
    return CDialog::OnInitDialog();
}

void CAboutDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
}
