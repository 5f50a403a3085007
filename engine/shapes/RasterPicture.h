// CRasterPicture (type 3): a bitmap stretched over the shape's box. Its
// place and size are the ordinary transform cells; the picture comes from a
// bitmap handed over, a .bmp file or a converter's pixel map, and is copied
// through the packed-DIB block form of the native file format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/BitmapDibCache.h"
#include "engine/shapes/BoxPicture.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CArchive;
class CBitmap;
class CPixMapPrimitive;

class CRasterPicture : public CBoxPicture {
public:
    // An empty picture: no bitmap or palette, no border line (LinePattern 0).
    CRasterPicture();
    // Releases the bitmap and the palette: the shape owns them.
    ~CRasterPicture() override;

    // Drawing (RasterPictureDraw.cpp)
    // The shadow, the bitmap resampled nearest-pixel into a DIB section that
    // already holds it turned and mirrored, then the border. On the screen
    // and on paper the section has the device's pixels (and only those
    // inside the clip box) and is copied 1:1; in a metafile it has the
    // picture's natural size and is stretched over the device box. 0 (and
    // nothing drawn) while the shape is dragged or when its box maps to no
    // device pixel in either direction.
    int Draw() override;

private:
    // The device points of the local corners (0, 0), (Width, 0), (Width,
    // Height), (0, Height) and their bounding box.
    struct CDeviceCorners {
        POINT points[4];
        RECT box;
    };
    CDeviceCorners GetDeviceCorners() const;
    // The steps of Draw; size is the box in device pixels.
    void DrawPictureShadow(CDrawDevice& device);
    void DrawPictureDirect(CDrawDevice& device, const CDPoint& size);
    void DrawPictureRecorded(CDrawDevice& device);
    void DrawPictureBorder(CDrawDevice& device);
    CBitmapDibCache m_DrawDib;  // the packed DIB of m_Bitmap the drawings read

public:
    // The records (RasterPictureRecord.cpp): the base record, the picture
    // as a packed DIB block (files of version 10 and below: a string read
    // and dropped, leaving no image), then m_StoredSize. The class
    // library's form also takes the palette of a DIB of at most 256
    // colours. A picture block that is not a sound DIB fails the read
    // (CArchiveException) with the shape's old image kept; a bitmap that
    // cannot be converted fails the write (CMemoryException).
    void Serialize(CArchiveEx& ar, int nVersion) override;
    int SerializeCells(CArchive& ar, int nVersion) override;
    // ReleaseImage, then the base Clear.
    void Clear() override;
    int GetType() const override;
    // The double-click action 1.
    void InitDefaults() override;
    // ComputeBounds, HitTest and HitHandle are the picture base's.
    // A copy made by CopyFrom; null (nothing leaked) when anything fails.
    std::unique_ptr<CPaint> Clone() const override;
    // This shape becomes a copy of other: the base state, m_StoredSize and
    // a new bitmap made from other's through the packed-DIB block form; no
    // palette. Any failure leaves the copy without a bitmap.
    using CPaint::CopyFrom;
    void CopyFrom(const CRasterPicture& other);

    // Image intake. The sizing rule: w = px / ux x s and h = py / uy x s
    // truncated (px, py the bitmap's pixels, ux, uy the screen's pixels per
    // page unit, s the drawing scale), each at least 1 x s; the local pin at
    // the centre by formula, then bounds, handles and the repaint.
    // Takes the bitmap out of bitmap (which no longer owns it) and hPalette,
    // then sizes the shape with its pin at (x, y).
    void SetBitmap(CBitmap& bitmap, HPALETTE hPalette, double x, double y);
    // Owns the two handles (null for none). The ones replaced are released
    // unless they are the same handles. With bResize the shape is sized with
    // its pin at (x, y); otherwise nothing else changes.
    void SetBitmapHandle(HBITMAP hBitmap, HPALETTE hPalette, double x, double y, BOOL bResize);
    // Reads a .bmp file and sizes the shape with its pin at (x, y); the
    // palette stays. A file that cannot be read throws int 0; the old bitmap
    // and cells stay.
    void LoadBitmapFile(LPCTSTR path, double x, double y);
    // The bitmap of a converter's pixel map, placed on its rectangle. The
    // shape takes over (and empties) the map's pixel data and colour table.
    // A map without pixels leaves the shape as it was; one whose bitmap
    // cannot be made (short data, a row length or depth that does not fit)
    // throws int 0 and the old picture stays.
    void SetPixMap(CPixMapPrimitive& pixMap);
    // Deletes the bitmap and the palette.
    void ReleaseImage();

    HBITMAP GetBitmap() const { return m_Bitmap; }
    HPALETTE GetPalette() const { return m_Palette; }
    const SIZE& GetStoredSize() const { return m_StoredSize; }
    void SetStoredSize(const SIZE& size) { m_StoredSize = size; }

private:
    // The sizing rule for the bitmap held, with the pin at (x, y).
    void SizeToBitmap(double x, double y);
    // The two handles replace the ones held, which are deleted unless they
    // are the same.
    void TakeImage(HBITMAP hBitmap, HPALETTE hPalette);

    HBITMAP m_Bitmap = nullptr;    // owned; null when empty
    HPALETTE m_Palette = nullptr;  // owned; null when none; never written, read by SerializeCells
    SIZE m_StoredSize = {0, 0};    // kept, copied and stored; nothing reads it
};

// A new bitmap from a .bmp file, or null when the file cannot be opened or
// does not hold a sound bitmap (offsets, header, depth, colour count and
// pixel block are checked as the picture reader checks them). The file's
// type field is not looked at.
HBITMAP ReadBitmapFile(LPCTSTR path);
// The same from the bytes of a whole file.
HBITMAP ReadBitmapBytes(const BYTE* pData, size_t nSize);
