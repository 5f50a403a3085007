// CMainFrame: the program's multi-document main window: its seven toolbars,
// the status bar, the combo boxes on the Zoom and Text toolbars, the bars
// of later parts (library, symbols, text note; skipped while their part is
// missing) and the toolbar popups. Creation and the bars are MainFrame.cpp
// and MainFrameBars.cpp; its commands and messages MainFrameCommands.cpp.
#pragma once

#include <vector>

#include "app/MainStatusBar.h"
#include "app/ToolBarEasy.h"
#include "app/ToolbarPopups.h"
#include "document/ShapeDragState.h"
#include "platform/mfc/MDIFrameWnd.h"

class CComboEx;
class CControlBar;
class CFontCombo;
class CMainFrame;

// The main frame's popups: Branch Levels opens the View menu's "Branch
// Levels" submenu at its button.
class CMainFramePopups : public CToolbarPopups {
public:
    explicit CMainFramePopups(CMainFrame* pFrame);

protected:
    BOOL OpenBranchLevels(const CRect& rcButton) override;

private:
    CMainFrame* m_pMainFrame;  // not owned
};

// The frame keeps the drag bookkeeping (m_pDragView, m_pDragPage,
// m_pDropView, m_pDropPage; all null at creation) for the map views' drags.
class CMainFrame : public CMDIFrameWnd, public CShapeDragState {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void GetMessageString(UINT nID, CString& rMessage) const override;

    // The seven toolbars and the status bar: 0, or -1 when one cannot be
    // created, loaded or filled.
    int CreateControlBars();

    CMainStatusBar* GetStatusBar() { return &m_wndStatusBar; }
    CToolBarEasy* GetMainToolBar() { return &m_wndMainBar; }
    CToolBarEasy* GetDrawingToolBar() { return &m_wndDrawingBar; }
    CToolBarEasy* GetAdditionalToolBar() { return &m_wndAdditionalBar; }
    CToolBarEasy* GetZoomToolBar() { return &m_wndZoomBar; }
    CToolBarEasy* GetLineFillToolBar() { return &m_wndLineFillBar; }
    CToolBarEasy* GetTextToolBar() { return &m_wndTextBar; }
    CToolBarEasy* GetOrbitaToolBar() { return &m_wndOrbitaBar; }
    // Null while their part is missing or their creation failed.
    CControlBar* GetLibraryBar() const { return m_pLibraryBar; }
    CControlBar* GetSymbolsBar() const { return m_pSymbolsBar; }
    CControlBar* GetTextNoteBar() const { return m_pTextNoteBar; }
    CComboEx* GetZoomCombo() const { return m_pZoomCombo; }
    CFontCombo* GetFontNameCombo() const { return m_pFontNameCombo; }
    CComboEx* GetFontSizeCombo() const { return m_pFontSizeCombo; }
    CToolbarPopups& GetPopups() { return m_popups; }
    // The View popup of the menu bar (the one holding the bar toggles), with
    // its "Branch Levels" submenu rebuilt for the active map view; null
    // when the bar has none.
    HMENU PrepareViewMenu();

    // The screen's horizontal scale against 96 dpi (1.0 at 96).
    float GetScreenScale();

protected:
    // Creation (MainFrame.cpp, MainFrameBars.cpp).
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL CreateToolBar(CToolBarEasy& bar, UINT nID, UINT nBitmapID, const UINT* pButtons, int nButtons,
                       DWORD dwDocking, UINT nTitleID);
    BOOL CreateStatusBar();
    void DockToolBars();
    // The three combos, each on its own: FALSE when one could not be made.
    BOOL InsertCombos();
    void CreateLaterBars();

    // Messages and commands (MainFrameCommands.cpp).
    afx_msg void OnClose();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDevModeChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnInsertModeToggled(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMapStyleDropDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMapStyle(UINT nID);
    afx_msg LRESULT OnPopupToolbar(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClosePopup(WPARAM wParam, LPARAM lParam);

    afx_msg void OnToggleToolBar(UINT nID);
    afx_msg void OnUpdateToggleToolBar(CCmdUI* pCmdUI);
    afx_msg void OnCustomize();
    afx_msg void OnViewLibraries();
    afx_msg void OnUpdateViewLibraries(CCmdUI* pCmdUI);
    afx_msg void OnViewTextNote();
    afx_msg void OnUpdateViewTextNote(CCmdUI* pCmdUI);
    afx_msg void OnViewSymbolsBar();
    afx_msg void OnUpdateViewSymbolsBar(CCmdUI* pCmdUI);
    afx_msg void OnViewStatusBar();
    afx_msg void OnUpdateViewStatusBar(CCmdUI* pCmdUI);
    afx_msg void OnOpenLibrary();
    afx_msg void OnLibraryOpen();
    afx_msg void OnLibraryClose();
    afx_msg void OnLibraryCloseAll();
    afx_msg void OnLibraryShowText();
    afx_msg void OnLibraryShowIcons();
    afx_msg void OnLibraryCopyItem();
    afx_msg void OnUpdateLibraryAlways(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLibrarySelection(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLibraryCopyItem(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLibraryItem(CCmdUI* pCmdUI);
    afx_msg void OnCloseAll();
    afx_msg void OnCloseWindow();
    afx_msg void OnUpdateChildActive(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);

    // The toolbar a toggle command (33800-33809) shows or hides; null for
    // the range's unused ids.
    CToolBarEasy* ToolBarOfToggle(UINT nID);
    void ToggleBar(CControlBar* pBar, BOOL bDelay);
    // Enabled while the bar exists, checked while it is visible.
    static void UpdateBarToggle(CCmdUI* pCmdUI, CControlBar* pBar);

    DECLARE_MESSAGE_MAP()

    CMainStatusBar m_wndStatusBar;
    CToolBarEasy m_wndMainBar;
    CToolBarEasy m_wndDrawingBar;
    CToolBarEasy m_wndAdditionalBar;
    CToolBarEasy m_wndZoomBar;
    CToolBarEasy m_wndLineFillBar;
    CToolBarEasy m_wndTextBar;
    CToolBarEasy m_wndOrbitaBar;
    // The bars of later parts, made through the application's hooks; the
    // part that made one owns it.
    CControlBar* m_pLibraryBar = nullptr;
    CControlBar* m_pSymbolsBar = nullptr;
    CControlBar* m_pTextNoteBar = nullptr;
    // Owned by their toolbars.
    CFontCombo* m_pFontNameCombo = nullptr;
    CComboEx* m_pFontSizeCombo = nullptr;
    CComboEx* m_pZoomCombo = nullptr;
    CMainFramePopups m_popups;
};

// For the workspace writer: appends each window to the std::vector<HWND>
// passed as lParam and goes on.
BOOL CALLBACK CollectChildWindowProc(HWND hWnd, LPARAM lParam);
