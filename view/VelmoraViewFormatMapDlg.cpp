// The view's Format Map command (33294): the dialog over the drawing's
// format map, with the drawing's palette and the stock fill patterns.
#include "document/VelmoraDoc.h"
#include "maps/FormatMapDlg.h"
#include "view/VelmoraView.h"

void CVelmoraView::OnFormatMap()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CDrawing* pDrawing = pDoc->GetDrawing();
    RunFormatMapDlg(*this, pDrawing->GetFormatMap(), pDrawing->GetPalette(), this);
}
