// The sheet grid drawn over the map while page breaks are shown.
#include "view/PrintPlacement.h"
#include "view/VelmoraView.h"

void CVelmoraView::DrawPageBreaks(CDrawDevice* /*pDev*/)
{
    // FIXME(issue 55): the sheet grid over the map (the printing layout of
    // the document's sheets) is drawn here once printing lays the sheets out.
}
