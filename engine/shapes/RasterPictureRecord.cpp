// CRasterPicture: its records on the engine's stream and on the class
// library's archive. The picture travels as a packed DIB block; the two ints
// after it are the stored size pair.
#include "engine/cells/ArchiveEx.h"
#include "engine/render/DibBlock.h"
#include "engine/shapes/RasterPicture.h"
#include "platform/base/Archive.h"
#include "platform/base/GlobalMemory.h"

namespace {

// The last version whose files keep the picture as a string, which is read
// and dropped.
constexpr int kLastStringPictureVersion = 10;

// The bitmap (and palette) of a block, which is freed here in any case.
HBITMAP TakeBlockBitmap(HGLOBAL hDib, HPALETTE& hPalette)
{
    try {
        HBITMAP hBitmap = DIBBlockToBitmap(hDib);
        if (hDib != nullptr)
            GlobalFree(hDib);
        return hBitmap;
    } catch (...) {
        if (hDib != nullptr)
            GlobalFree(hDib);
        if (hPalette != nullptr)
            DeleteObject(hPalette);
        hPalette = nullptr;
        throw;
    }
}

}  // namespace

void CRasterPicture::Serialize(CArchiveEx& ar, int nVersion)
{
    CPaint::Serialize(ar, nVersion);
    if (ar.IsStoring()) {
        WriteDIBBlock(ar, m_Bitmap);
        ar.WriteInt(m_StoredSize.cx);
        ar.WriteInt(m_StoredSize.cy);
        return;
    }
    if (nVersion <= kLastStringPictureVersion) {
        CString strDropped;
        ArchiveReadString(ar, strDropped);
        ReleaseImage();
    } else {
        HPALETTE hNoPalette = nullptr;
        HBITMAP hBitmap = TakeBlockBitmap(ReadDIBBlock(ar), hNoPalette);
        // The new picture replaces the old one only once it exists.
        TakeImage(hBitmap, nullptr);
    }
    m_StoredSize.cx = ar.ReadInt();
    m_StoredSize.cy = ar.ReadInt();
}

int CRasterPicture::SerializeCells(CArchive& ar, int nVersion)
{
    if (CPaint::SerializeCells(ar, nVersion) == 0)
        return 0;
    if (ar.IsStoring()) {
        WriteDIBBlock(ar, m_Bitmap);
        ar << int(m_StoredSize.cx) << int(m_StoredSize.cy);
        return 1;
    }
    HPALETTE hPalette = nullptr;
    HGLOBAL hDib = ReadDIBBlock(ar, &hPalette);
    HBITMAP hBitmap = TakeBlockBitmap(hDib, hPalette);
    TakeImage(hBitmap, hPalette);
    int cx = 0;
    int cy = 0;
    ar >> cx >> cy;
    m_StoredSize = SIZE{cx, cy};
    return 1;
}
