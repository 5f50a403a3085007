// CBmpFormat: BMP files through the packed DIB's .bmp reader and writer.
#include "engine/render/BmpFormat.h"

#include "engine/render/ImageFileIO.h"
#include "engine/render/ImagePalette.h"
#include "engine/render/PackedDib.h"

int CBmpFormat::Load(LPCTSTR name)
{
    imagefile::ReadStream in(UseName(name));
    if (!in.Get()) {
        AttachDib(nullptr);
        return 0;
    }
    return Read(in.Get());
}

int CBmpFormat::Read(FILE* file)
{
    BITMAPINFOHEADER* dib = ReadDibStream(file);
    AttachDib(dib);
    if (!dib)
        return 0;
    if (HPALETTE hpal = CreateDibPalette(dib, 0)) {
        auto* palette = new CImagePalette;
        palette->Attach(hpal);
        SetPalette(palette);
        m_nColorType = IMAGECOLOR_INDEXED;
    } else {
        // A true-colour picture, also when this object held an indexed one.
        m_nColorType = IMAGECOLOR_NOPALETTE;
    }
    return 1;
}

int CBmpFormat::Save(LPCTSTR name)
{
    if (!m_pDib)
        return 0;
    const CString& path = UseName(name);
    // While there is a palette the table holds its indices: the file gets
    // the colours. Without one the table holds the colours already.
    if (!m_pPalette)
        return WriteDibFile(path, m_pDib);
    FillDibColorTable(m_pDib, PaletteHandle(), FALSE);
    int written = WriteDibFile(path, m_pDib);
    FillDibColorTable(m_pDib, PaletteHandle(), TRUE);
    return written;
}
