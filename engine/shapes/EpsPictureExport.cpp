// The pictures of the EPS export as RGB images (see EpsPictureExport.h).

#include "engine/shapes/EpsPictureExport.h"

void ExportPicturePostScript(CPaint*, double, double, CDrawingBase*, int)
{
}

HBITMAP CaptureShapeBitmap(CPaint*, CDrawingBase*, int)
{
    return nullptr;
}

std::unique_ptr<BYTE[]> DibToRgbRows(HGLOBAL, int& width, int& height)
{
    width = 0;
    height = 0;
    return nullptr;
}
