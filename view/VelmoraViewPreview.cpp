// Print preview of a map: the command, the preview start and its end.
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/PreviewView.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"
#include "view/MapViewServices.h"
#include "view/PrView.h"
#include "view/VelmoraView.h"

void CVelmoraView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView)
{
    CMapViewServices* pServices = GetMapViewServices();
    if (pServices != nullptr)
        pServices->SetPrintPreview(FALSE);
    CView::OnEndPrintPreview(pDC, pInfo, point, pView);
    if (pServices != nullptr)
        pServices->ShowSymbolsBarForPreview(TRUE);
}

BOOL CVelmoraView::DoPrintPreview(UINT nToolbarId, CView* pPrintView, CRuntimeClass* pPreviewClass,
                                  CPrintPreviewState* pState)
{
    // Should the print view refuse, the preview closes at once through
    // OnEndPrinting; the mapping it swaps back must be the view's own.
    if (m_pContext)
        m_pContext->SaveState();
    if (!CView::DoPrintPreview(nToolbarId, pPrintView, pPreviewClass, pState))
        return FALSE;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
    return TRUE;
}

void CVelmoraView::OnFilePrintPreview()
{
    CMapViewServices* pServices = GetMapViewServices();
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    if (pServices != nullptr)
        pServices->SetPrintPreview(TRUE);
    if (m_pTextEditShape != nullptr)
        EndTextEdit(TRUE);
    if (pServices != nullptr)
        pServices->SetPrinterOrientationAndScale(pDoc->GetPrintOrientation(), pDoc->GetPrintScale());
    if (CheckPrintableArea() == 0) {
        // No preview came: the flag does not stay on.
        if (pServices != nullptr)
            pServices->SetPrintPreview(FALSE);
        return;
    }
    if (pServices != nullptr)
        pServices->ShowSymbolsBarForPreview(FALSE);
    auto* pState = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPrView), pState)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete pState;
        if (pServices != nullptr) {
            pServices->SetPrintPreview(FALSE);
            pServices->ShowSymbolsBarForPreview(TRUE);
        }
    }
}
