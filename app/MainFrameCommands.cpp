// The main frame's commands and window messages.
#include "app/MainFrame.h"

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    CMDIFrameWnd::GetMessageString(nID, rMessage);
}

void CMainFrame::OnClose()
{
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CMDIFrameWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CMainFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CMDIFrameWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

LRESULT CMainFrame::OnExitMenuLoop(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

LRESULT CMainFrame::OnDevModeChange(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

LRESULT CMainFrame::OnSettingChange(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

BOOL CMainFrame::OnMouseWheel(UINT /*nFlags*/, short /*zDelta*/, CPoint /*pt*/)
{
    return FALSE;
}

BOOL CMainFrame::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    return TRUE;
}

void CMainFrame::OnContextMenu(CWnd* /*pWnd*/, CPoint /*pos*/)
{
}

void CMainFrame::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    CMDIFrameWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
}

LRESULT CMainFrame::OnDropFiles(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

LRESULT CMainFrame::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    return CMDIFrameWnd::OnSetMessageString(wParam, lParam);
}

BOOL CMainFrame::OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    return CMDIFrameWnd::OnToolTipText(nID, pNMHDR, pResult);
}

void CMainFrame::OnInsertModeToggled(NMHDR* /*pNMHDR*/, LRESULT* /*pResult*/)
{
}

void CMainFrame::OnMapStyleDropDown(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
}

void CMainFrame::OnMapStyle(UINT /*nID*/)
{
}

LRESULT CMainFrame::OnPopupToolbar(WPARAM wParam, LPARAM lParam)
{
    return m_popups.OnPopupToolbar(wParam, lParam);
}

LRESULT CMainFrame::OnClosePopup(WPARAM wParam, LPARAM lParam)
{
    return m_popups.OnClosePopup(wParam, lParam);
}

void CMainFrame::OnToggleToolBar(UINT /*nID*/)
{
}

void CMainFrame::OnUpdateToggleToolBar(CCmdUI* /*pCmdUI*/)
{
}

void CMainFrame::OnCustomize()
{
}

void CMainFrame::OnViewLibraries()
{
}

void CMainFrame::OnUpdateViewLibraries(CCmdUI* /*pCmdUI*/)
{
}

void CMainFrame::OnViewTextNote()
{
}

void CMainFrame::OnUpdateViewTextNote(CCmdUI* /*pCmdUI*/)
{
}

void CMainFrame::OnViewSymbolsBar()
{
}

void CMainFrame::OnUpdateViewSymbolsBar(CCmdUI* /*pCmdUI*/)
{
}

void CMainFrame::OnViewStatusBar()
{
}

void CMainFrame::OnUpdateViewStatusBar(CCmdUI* /*pCmdUI*/)
{
}

void CMainFrame::OnOpenLibrary()
{
}

void CMainFrame::OnLibraryOpen()
{
}

void CMainFrame::OnLibraryClose()
{
}

void CMainFrame::OnLibraryCloseAll()
{
}

void CMainFrame::OnLibraryShowText()
{
}

void CMainFrame::OnLibraryShowIcons()
{
}

void CMainFrame::OnLibraryCopyItem()
{
}

void CMainFrame::OnUpdateLibraryAlways(CCmdUI* /*pCmdUI*/)
{
}

void CMainFrame::OnUpdateLibrarySelection(CCmdUI* /*pCmdUI*/)
{
}

void CMainFrame::OnUpdateLibraryCopyItem(CCmdUI* /*pCmdUI*/)
{
}

void CMainFrame::OnUpdateLibraryItem(CCmdUI* /*pCmdUI*/)
{
}

void CMainFrame::OnCloseAll()
{
}

void CMainFrame::OnCloseWindow()
{
}

void CMainFrame::OnUpdateChildActive(CCmdUI* /*pCmdUI*/)
{
}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* /*pCmdUI*/)
{
}
