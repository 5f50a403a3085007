// CView: a window that shows a document. It paints through OnPrepareDC and
// OnDraw, hears of changes through OnUpdate, becomes its frame's active view
// when clicked or focused (OnActivateView), and routes commands to itself and
// then to its document. The drop-target and printing virtuals are declared
// here so that views override them; their defaults do nothing.
#pragma once

#include "platform/mfc/Wnd.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class COleDataObject;
struct CPrintInfo;
struct CPrintPreviewState;
class CView;

// Sent to every descendant of a new frame by InitialUpdateFrame: a view
// answers with OnInitialUpdate.
#define WM_INITIALUPDATE 0x0364u

// What a frame's OnCreateClient makes its first view and document from.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;  // the view to make
    CDocument* m_pCurrentDoc = nullptr;        // not owned: the view joins it
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    // Leaves its document, if it still has one.
    ~CView() override;

    // The document the view shows; null once the document is gone.
    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view sits in: its nearest frame ancestor; null when
    // none.
    CFrameWnd* GetParentFrame() const;

    // Painting: OnPaint prepares a paint DC with OnPrepareDC and calls
    // OnDraw; printing calls them with the printer's DC and pInfo.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnDraw(CDC* pDC) = 0;

    // Called once the frame was made, before it is first shown: OnUpdate by
    // default.
    virtual void OnInitialUpdate();
    // The document changed (pSender made the change): the whole view is
    // invalidated by default.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // The view became (bActivate) or stopped being its frame's active view;
    // the activated one takes the focus.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    // Drop target (effects are DROPEFFECT values): what a drag over the view
    // would do (DROPEFFECT_NONE by
    // default), and the drop itself (FALSE: not taken).
    virtual DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point);
    virtual DWORD OnDropEx(COleDataObject* pDataObject, DWORD dropDefault, DWORD dropList, CPoint point);
    virtual DWORD OnDragScroll(DWORD dwKeyState, CPoint point);

    // Printing: the views that print override these.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView);

    // ViewPrint.cpp: the Print dialog (or, for a direct print or preview,
    // the application's printer) and a DC for it in pInfo; FALSE when
    // cancelled or no printer is installed (its message shown).
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // ViewPreview.cpp: replaces this view in its frame by a preview view of
    // class pPreviewViewClass with the preview bar of template nIDResource;
    // pState keeps what the frame had (owned by the preview from here on).
    // FALSE when the preview could not be made.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);

    // The view's own map first, then its document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // A view is deleted with its window.
    void PostNcDestroy() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    CDocument* m_pDocument = nullptr;  // not owned

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    // A click in the view makes it the active view of its frame.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnInitialUpdateMsg(WPARAM wParam, LPARAM lParam);
    // ViewPrint.cpp: the standard job loop: OnPreparePrinting, the
    // print-to-file name, the status dialog with the main window disabled,
    // StartDoc, each page (OnPrepareDC, StartPage, OnPrint, EndPage, the
    // abort check), EndDoc or AbortDoc, OnEndPrinting.
    afx_msg void OnFilePrint();
    // ViewPreview.cpp: DoPrintPreview with the class library's own bar.
    afx_msg void OnFilePrintPreview();

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
    // Makes the view its frame's active view and its frame active.
    void ActivateFromClick();
};
