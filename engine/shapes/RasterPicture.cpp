// CRasterPicture: construction, identity, ownership of the bitmap and the
// palette, and the records (which wait for the file format).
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

void CRasterPicture::Serialize(CArchiveEx&, int)
{
    // FIXME(issue 51): the file record (the base record, the bitmap as a
    // packed DIB block, m_StoredSize) comes with the file format; nothing is
    // written or read until then.
}

int CRasterPicture::SerializeCells(CArchive&, int)
{
    return 1;
    // FIXME(issue 51): the native record (as the file record, the DIB made
    // with the default palette, -1 without a bitmap) comes with the file
    // format.
}
