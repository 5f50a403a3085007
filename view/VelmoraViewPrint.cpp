// Printing a map: the sheet list, the context's printer mapping, each sheet
// placed on its paper with the grid and cut marks, and the Print command.
#include "platform/mfc/PrintInfo.h"
#include "view/PrintPlacement.h"
#include "view/VelmoraView.h"

BOOL CVelmoraView::OnPreparePrinting(CPrintInfo* /*pInfo*/)
{
    return FALSE;
}

void CVelmoraView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
}

void CVelmoraView::OnPrint(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
}

void CVelmoraView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
}

BOOL CVelmoraView::PrintDirect()
{
    return FALSE;
}

void CVelmoraView::OnFilePrint()
{
}

void CVelmoraView::OnUpdateFilePrint(CCmdUI* /*pCmdUI*/)
{
}
