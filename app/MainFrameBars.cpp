// The main frame's toolbars, status bar, combo boxes and later bars.
#include "app/MainFrame.h"

int CMainFrame::CreateControlBars()
{
    return 0;
}

BOOL CMainFrame::CreateToolBar(CToolBarEasy& /*bar*/, UINT /*nID*/, UINT /*nBitmapID*/,
                               const UINT* /*pButtons*/, int /*nButtons*/, DWORD /*dwDocking*/,
                               UINT /*nTitleID*/)
{
    return FALSE;
}

BOOL CMainFrame::CreateStatusBar()
{
    return FALSE;
}

void CMainFrame::DockToolBars()
{
}

BOOL CMainFrame::InsertCombos()
{
    return FALSE;
}

void CMainFrame::CreateLaterBars()
{
}
