// CRasterPicture: construction, identity, and ownership of the bitmap and
// the palette.
#include "engine/shapes/RasterPicture.h"

#include "engine/shapes/ShapeCodes.h"

CRasterPicture::CRasterPicture()
{
    // The base constructor ran the base's InitDefaults.
    InitDefaults();
    // A new picture shows no border (the border is drawn with the line
    // format).
    m_LineFormat.LinePattern = 0;
}

CRasterPicture::~CRasterPicture()
{
    ReleaseImage();
}

int CRasterPicture::GetType() const
{
    return SHAPE_RASTER;
}

void CRasterPicture::InitDefaults()
{
    m_DblClick = 1;
}

void CRasterPicture::Clear()
{
    ReleaseImage();
    CPaint::Clear();
}

void CRasterPicture::ReleaseImage()
{
    if (m_Bitmap != nullptr)
        DeleteObject(m_Bitmap);
    if (m_Palette != nullptr)
        DeleteObject(m_Palette);
    m_Bitmap = nullptr;
    m_Palette = nullptr;
}
