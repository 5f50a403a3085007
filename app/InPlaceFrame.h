// CInPlaceFrame: the frame around a map edited in place in a container. It
// puts the standard, drawing and text toolbars and the library bar into the
// container's frame while the map is active, lets the user resize the map,
// takes dropped data and opens the same toolbar popups as the main frame.
#pragma once

#include "app/MainStatusBar.h"
#include "app/ToolBarEx.h"
#include "app/ToolbarPopups.h"
#include "platform/ole/OleDropTarget.h"
#include "platform/ole/OleIPFrameWnd.h"
#include "platform/ole/OleResizeBar.h"

class CComboEx;
class CControlBar;
class CFontCombo;

class CInPlaceFrame : public COleIPFrameWnd {
    DECLARE_DYNCREATE(CInPlaceFrame)
public:
    CInPlaceFrame();
    ~CInPlaceFrame() override;

    // The toolbars, the library bar (null until its hook made it) and the
    // combos on the bars.
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;
    CMainStatusBar* GetStatusBar() { return &m_wndStatusBar; }
    CToolBarEx* GetStandardToolBar() { return &m_wndStandardBar; }
    CToolBarEx* GetDrawingToolBar() { return &m_wndDrawingBar; }
    CToolBarEx* GetTextToolBar() { return &m_wndTextBar; }
    CControlBar* GetLibraryBar() const { return m_pLibraryBar; }
    CComboEx* GetZoomCombo() const { return m_pZoomCombo; }
    CComboEx* GetLayerCombo() const { return m_pLayerCombo; }
    CFontCombo* GetFontNameCombo() const { return m_pFontNameCombo; }
    CComboEx* GetFontSizeCombo() const { return m_pFontSizeCombo; }
    CToolbarPopups& GetPopups() { return m_popups; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL CreateToolBars(CFrameWnd* pWndFrame);
    BOOL InsertControls();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClosePopup(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopupToolbar(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOpenLibrary();
    afx_msg void OnUpdateOpenLibrary(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CMainStatusBar m_wndStatusBar;  // constructed, not created
    CToolBarEx m_wndTextBar;
    CToolBarEx m_wndStandardBar;
    CToolBarEx m_wndDrawingBar;
    CComboEx* m_pZoomCombo = nullptr;        // owned by the standard bar
    CComboEx* m_pLayerCombo = nullptr;       // owned by the standard bar
    CFontCombo* m_pFontNameCombo = nullptr;  // owned by the text bar
    CComboEx* m_pFontSizeCombo = nullptr;    // owned by the text bar
    CControlBar* m_pLibraryBar = nullptr;    // a window: destroys itself
    COleDropTarget m_dropTarget;
    CToolbarPopups m_popups;
};
