// Print preview: CPreviewView shows one or two pages of the printing view on
// the black desk, drawn through a DC with the printer's metrics and scaled
// to fit or zoomed at a point; the preview bar (a CDialogBar with id
// AFX_IDW_PREVIEW_BAR from template AFX_IDD_PREVIEW_TOOLBAR) drives it. The
// frame hides its bars and MDI client while it shows (OnSetPreviewMode),
// and CPrintPreviewState keeps what comes back at the end.
#pragma once

#include <memory>
#include <vector>

#include "platform/mfc/DialogBar.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/View.h"
#include "platform/user/Accelerator.h"
#include "resources/PlatformIds.h"  // the preview bar's commands

class CFrameWnd;

#define AFX_IDW_PREVIEW_BAR 0xE802
// The id the frame's own pane takes while the preview view is the pane.
#define AFX_IDW_PANE_SAVE 0xEA21

// What the frame had before preview: restored by OnSetPreviewMode(FALSE).
struct CPrintPreviewState {
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
    HMENU hMenu = nullptr;
    DWORD dwStates = 0;  // which bars were visible
    HWND hWndFocus = nullptr;
    HACCEL hAccelTable = nullptr;
    // The frame's close while preview shows: ends the preview first.
    void (*lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
    std::vector<HWND> hiddenBars;  // the bars the preview hid
    HWND hWndMainPane = nullptr;   // the pane (view or MDI client) it hid
    CView* pViewActiveOld = nullptr;
};

class CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    // Takes over from pPrintView in the frame; FALSE (with its message shown)
    // when the printer or the view refuses.
    BOOL SetPrintView(CView* pPrintView);
    void SetZoomState(UINT nNewState, UINT nPage, CPoint point);
    void SetCurrentPage(UINT nPage, BOOL bClearRatios);
    // One or two pages side by side.
    void SetPages(UINT nPages);
    // The page under a point of the view (0 for none).
    UINT FindPageRect(CPoint& point) const;
    // Ends preview: the frame back to how it was, the printing view active.
    void ClosePreview();

    enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    CView* m_pPrintView = nullptr;                  // not owned
    CView* m_pOrigView = nullptr;                   // not owned
    CDialogBar* m_pToolBar = nullptr;               // owned by the frame's window
    CPrintPreviewState* m_pPreviewState = nullptr;  // owned by the frame's preview run
    std::unique_ptr<CPrintInfo> m_pPreviewInfo;
    std::unique_ptr<CDC> m_pPreviewDC;  // the printer's metrics, drawn onto the desk
    UINT m_nZoomState = ZOOM_OUT;
    UINT m_nCurrentPage = 1;
    UINT m_nPages = 1;
    UINT m_nMaxPages = 2;
    CPoint m_ptZoom;    // where the zoom holds still
    CPoint m_ptScroll;  // how far the zoomed pages are scrolled, in pixels

    // The pages' rectangle on the desk and the scale from printer pixels to
    // the view's (the page index counts from the first page shown).
    CRect PageRect(UINT nIndex) const;
    double Scale() const;

protected:
    afx_msg void OnPreviewClose();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnPreviewPrint();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()
};
