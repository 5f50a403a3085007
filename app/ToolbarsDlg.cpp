// The Toolbars dialog: the toolbars' visibility.
#include "app/ToolbarsDlg.h"

#include "app/MainFrame.h"
#include "resources/KestravIds.h"

CToolbarsDlg::CToolbarsDlg(CWnd* pParent)
    : CDialog(IDD_TOOLBARS, pParent)
{
}

BOOL CToolbarsDlg::OnInitDialog()
{
    return CDialog::OnInitDialog();
}

void CToolbarsDlg::OnOK()
{
    CDialog::OnOK();
}

CMainFrame* CToolbarsDlg::GetFrame() const
{
    return nullptr;
}
