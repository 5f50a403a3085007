// CRasterPicture: drawing the picture resampled into a DIB section, its
// shadow and its border.
#include "engine/shapes/RasterPicture.h"

int CRasterPicture::Draw()
{
    // FIXME: the resampled picture, shadow and border.
    return 0;
}
