// The document's print geometry: the printer's layout for the document, the
// fit-to-sheets grid, the default orientation and the sheets of a page.
#include "document/VelmoraDoc.h"

BOOL CVelmoraDoc::GetPrintLayout(CPrintLayout&) const
{
    return FALSE;
}

void CVelmoraDoc::GetFitPagesGrid(int& nAcross, int& nDown) const
{
    nAcross = nDown = 1;
}

BYTE CVelmoraDoc::ChooseDefaultOrientation() const
{
    return 1;
}
