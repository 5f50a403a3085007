// CView's print job: preparing the printer and the standard job loop.
#include "platform/gdi/PrintJob.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/PrintDialog.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/View.h"

BOOL CView::DoPreparePrinting(CPrintInfo* /*pInfo*/)
{
    return FALSE;
}

void CView::OnFilePrint()
{
}
