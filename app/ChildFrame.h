// CChildFrame: the multi-document child window of one map view, with the
// view's own scroll-bar bars and its two rulers. It registers itself with the
// application while it lives; while a workspace is restored it takes its
// place from the application's restore hint.
#pragma once

#include "platform/mfc/MDIChildWnd.h"
#include "view/MapViewServices.h"
#include "view/RulerBar.h"
#include "view/ScrollBarBar.h"

class CChildFrame : public CMDIChildWnd, public CMapViewFrame {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CMDIFrameWnd* pParentWnd, CCreateContext* pContext) override;
    void OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) override;
    // The first showing is maximised unless a workspace placed the frame;
    // while an import holds new frames, a hidden one waits for its end.
    void ActivateFrame(int nCmdShow = -1) override;

    CScrollBar* GetHScrollBarCtrl() const;
    CScrollBar* GetVScrollBarCtrl() const;
    // The caption from the active document's full title, shortened.
    void SetTitleFromDocument();
    // A caption from a document's title: without its extension, its first
    // 20 characters and "..." when longer than 23, ":n" for the document's
    // n-th frame (nWindow > 0).
    static CString CaptionOf(const CString& strTitle, int nWindow);

    // CMapViewFrame.
    CRulerBar* GetHorzRuler() override;
    CRulerBar* GetVertRuler() override;

    BOOL m_bRulersShown = TRUE;

protected:
    // Made hidden: the frame shows once its document is read, so a file
    // that fails shows neither an empty view nor an untitled caption.
    BOOL m_bShowMaximized = FALSE;

    afx_msg void OnViewRulers();
    afx_msg void OnUpdateViewRulers(CCmdUI* pCmdUI);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Sends a notification of the frame's own scroll-bar bar (message
    // WM_HSCROLL or WM_VSCROLL) to the active view; FALSE when it is not
    // one or there is no view.
    BOOL PassBarToView(UINT message, CScrollBar* pScrollBar);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

    CScrollBarBar m_wndHScrollBar;
    CScrollBarBar m_wndVScrollBar;
    CRulerBar m_wndHRuler;
    CRulerBar m_wndVRuler;
};
