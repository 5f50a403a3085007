// Before printing at actual size: shapes outside the printable area.
#include "view/PrintPlacement.h"
#include "view/VelmoraView.h"

int CVelmoraView::CheckPrintableArea()
{
    return 1;
}
