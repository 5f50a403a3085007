// Print preview of a map: the command, the preview start and its end.
#include "platform/mfc/PreviewView.h"
#include "view/PrView.h"
#include "view/VelmoraView.h"

void CVelmoraView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView)
{
    CView::OnEndPrintPreview(pDC, pInfo, point, pView);
}

BOOL CVelmoraView::DoPrintPreview(UINT /*nToolbarId*/, CView* /*pPrintView*/,
                                  CRuntimeClass* /*pPreviewClass*/, CPrintPreviewState* /*pState*/)
{
    return FALSE;
}

void CVelmoraView::OnFilePrintPreview()
{
}
