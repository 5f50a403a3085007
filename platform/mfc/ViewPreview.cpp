// CView's print preview: the preview view and bar put in the frame, and
// taken out again when the preview ends.
#include "platform/mfc/View.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/PreviewView.h"
#include "platform/mfc/WinApp.h"

// Each step undoes the ones before it when it fails, so that a view that
// re-does them (or adds its own) can stop at any of them.
BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState)
{
    auto* pParent = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pParent == nullptr)
        pParent = GetParentFrame();
    if (pParent == nullptr || pPreviewViewClass == nullptr || pState == nullptr)
        return FALSE;
    auto* pView = dynamic_cast<CPreviewView*>(pPreviewViewClass->CreateObject());
    if (pView == nullptr)
        return FALSE;
    pView->m_pPreviewState = pState;
    pView->m_pOrigView = this;
    pState->pViewActiveOld = pParent->GetActiveView();
    pParent->OnSetPreviewMode(TRUE, pState);

    pView->m_pToolBar = new CDialogBar;
    if (!pView->m_pToolBar->Create(pParent, nIDResource, CBRS_TOP | WS_VISIBLE, AFX_IDW_PREVIEW_BAR)) {
        pParent->OnSetPreviewMode(FALSE, pState);
        delete pView->m_pToolBar;
        delete pView;
        return FALSE;
    }
    pView->m_pToolBar->m_bAutoDelete = TRUE;

    if (!pView->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 0, 0), pParent, AFX_IDW_PANE_FIRST)) {
        pView->m_pToolBar->DestroyWindow();
        pParent->OnSetPreviewMode(FALSE, pState);
        return FALSE;  // the view went with its window
    }
    pView->m_pDocument = m_pDocument;
    // The preview ends itself when the printer or the view refuses; its
    // close has then released the state, so this still counts as done.
    if (!pView->SetPrintView(pPrintView)) {
        pView->ClosePreview();
        return TRUE;
    }
    pParent->SetActiveView(pView);
    pParent->RecalcLayout();
    pParent->UpdateWindow();
    return TRUE;
}

void CView::OnFilePrintPreview()
{
    // Kept until the preview ends (its view deletes it then).
    auto* pState = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState))
        delete pState;
}

// The end of a preview: the printing view's end of printing, the frame as
// it was, the printing view active again, the preview view gone.
void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT /*point*/, CView* pView)
{
    auto* pPreview = dynamic_cast<CPreviewView*>(pView);
    if (pPreview == nullptr)
        return;
    if (pPreview->m_pPrintView != nullptr && pDC != nullptr && pDC->GetSafeHdc() != nullptr)
        pPreview->m_pPrintView->OnEndPrinting(pDC, pInfo);
    CFrameWnd* pParent = pPreview->GetParentFrame();
    CPrintPreviewState* pState = pPreview->m_pPreviewState;
    if (pParent != nullptr && pState != nullptr) {
        if (pPreview->m_pToolBar != nullptr && pPreview->m_pToolBar->GetSafeHwnd() != nullptr)
            pPreview->m_pToolBar->DestroyWindow();
        pPreview->m_pToolBar = nullptr;
        pParent->OnSetPreviewMode(FALSE, pState);
        // The frame's own active view again (none for an MDI main frame);
        // a view in a child frame is told it is active there.
        pParent->SetActiveView(pState->pViewActiveOld);
        if (pParent != GetParentFrame())
            OnActivateView(TRUE, this, this);
    }
    pPreview->m_pPreviewState = nullptr;
    pPreview->DestroyWindow();
    delete pState;
    if (pParent != nullptr) {
        pParent->RecalcLayout();
        pParent->UpdateWindow();
    }
}
