// CRasterPicture: how an image comes in (a bitmap handed over, a .bmp file)
// and the sizing rule that makes the box show it at its pixel size on the
// screen at zoom 1.
#include "engine/shapes/RasterPicture.h"

#include <cmath>

#include "engine/render/ViewContext.h"
#include "platform/mfc/GdiObject.h"

namespace {

// The screen's pixels per page unit at zoom 1 (whatever device the context
// draws on now).
CDPoint ScreenPixelsPerUnit(const CViewContext* pContext)
{
    if (pContext != nullptr)
        return CDPoint(CViewContext::ResolutionFromDpi(pContext->GetScreenDpiX()),
                       CViewContext::ResolutionFromDpi(pContext->GetScreenDpiY()));
    const CViewContext screen;
    return CDPoint(screen.GetPixelsPerUnitX(), screen.GetPixelsPerUnitY());
}

}  // namespace

void CRasterPicture::TakeImage(HBITMAP hBitmap, HPALETTE hPalette)
{
    if (m_Bitmap != nullptr && m_Bitmap != hBitmap)
        DeleteObject(m_Bitmap);
    if (m_Palette != nullptr && m_Palette != hPalette)
        DeleteObject(m_Palette);
    m_Bitmap = hBitmap;
    m_Palette = hPalette;
}

void CRasterPicture::SetBitmap(CBitmap& bitmap, HPALETTE hPalette, double x, double y)
{
    TakeImage(static_cast<HBITMAP>(bitmap.Detach()), hPalette);
    SizeToBitmap(x, y);
}

void CRasterPicture::SetBitmapHandle(HBITMAP hBitmap, HPALETTE hPalette, double x, double y, BOOL bResize)
{
    TakeImage(hBitmap, hPalette);
    if (bResize)
        SizeToBitmap(x, y);
}

void CRasterPicture::LoadBitmapFile(LPCTSTR path, double x, double y)
{
    HBITMAP hBitmap = ReadBitmapFile(path);
    // The shape keeps its picture and cells.
    if (hBitmap == nullptr)
        throw 0;
    // The palette stays with the shape.
    TakeImage(hBitmap, m_Palette);
    SizeToBitmap(x, y);
}

void CRasterPicture::SizeToBitmap(double x, double y)
{
    BITMAP bm{};
    if (m_Bitmap == nullptr || GetObject(m_Bitmap, sizeof bm, &bm) != int(sizeof bm))
        bm = BITMAP{};
    const double dScale = DrawingScale();
    const CDPoint perUnit = ScreenPixelsPerUnit(m_Context);
    // Truncated after the scale: a picture keeps its size on paper at any
    // drawing scale.
    const double w = std::trunc(bm.bmWidth / perUnit.x * dScale);
    const double h = std::trunc(bm.bmHeight / perUnit.y * dScale);
    m_Xform.PinX.SetValue(x);
    m_Xform.PinY.SetValue(y);
    PlaceBox(w, h);
}
