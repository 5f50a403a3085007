// CView's print preview: the preview view and bar put in the frame.
#include "platform/mfc/View.h"
#include "platform/mfc/PreviewView.h"

BOOL CView::DoPrintPreview(UINT /*nIDResource*/, CView* /*pPrintView*/, CRuntimeClass* /*pPreviewViewClass*/,
                           CPrintPreviewState* /*pState*/)
{
    return FALSE;
}

void CView::OnFilePrintPreview()
{
}
