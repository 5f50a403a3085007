// The frame's print preview mode: what hides while the preview shows and
// comes back after it.
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/PreviewView.h"
#include "platform/mfc/View.h"
#include "platform/user/Window.h"

namespace {

// A close of the frame during preview ends the preview (bars and pane
// back) and then closes the frame as it would have been.
void PreviewCloseProc(CFrameWnd* pFrameWnd)
{
    auto* pView = dynamic_cast<CPreviewView*>(pFrameWnd->GetActiveView());
    if (pView != nullptr)
        pView->ClosePreview();
    if (pFrameWnd->m_lpfnCloseProc == nullptr)
        pFrameWnd->PostMessage(WM_CLOSE);
}

}  // namespace

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (pState == nullptr || bPreview == m_bInPreview)
        return;
    if (bPreview) {
        pState->hiddenBars.clear();
        POSITION pos = m_listControlBars.GetHeadPosition();
        while (pos != nullptr) {
            auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
            if (pBar->GetSafeHwnd() != nullptr && pBar->IsWindowVisible()) {
                pState->hiddenBars.push_back(pBar->GetSafeHwnd());
                ShowControlBar(pBar, FALSE, FALSE);
            }
        }
        // The pane (the view, or an MDI frame's client) steps aside for the
        // preview view.
        pState->nIDMainPane = AFX_IDW_PANE_FIRST;
        pState->hWndMainPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
        if (pState->hWndMainPane != nullptr) {
            ::SetWindowLongPtr(pState->hWndMainPane, GWLP_ID, AFX_IDW_PANE_SAVE);
            ::ShowWindow(pState->hWndMainPane, SW_HIDE);
        }
        pState->hAccelTable = m_hAccelTable;
        m_hAccelTable = nullptr;
        pState->lpfnCloseProc = PreviewCloseProc;
        m_lpfnCloseProc = PreviewCloseProc;
        m_bInPreview = TRUE;
    } else {
        m_bInPreview = FALSE;
        m_lpfnCloseProc = nullptr;
        m_hAccelTable = pState->hAccelTable;
        if (pState->hWndMainPane != nullptr && ::IsWindow(pState->hWndMainPane)) {
            ::SetWindowLongPtr(pState->hWndMainPane, GWLP_ID, pState->nIDMainPane);
            ::ShowWindow(pState->hWndMainPane, SW_SHOW);
        }
        for (HWND hBar : pState->hiddenBars) {
            auto* pBar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(hBar));
            if (pBar != nullptr)
                ShowControlBar(pBar, TRUE, FALSE);
        }
        pState->hiddenBars.clear();
    }
    RecalcLayout();
}
