// The pictures of the EPS export: a raster picture's frame, shadow and
// bitmap, and the captured bitmap of an embedded object or a metafile
// picture, each written through the PostScript writer as an RGB image.
#include "engine/shapes/EpsPictureExport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/render/BitmapUtil.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/PackedDib.h"
#include "engine/render/PostScriptFill.h"
#include "engine/render/PostScriptWriter.h"
#include "engine/render/RenderContext.h"
#include "engine/shapes/EpsPaint.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/NumberText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

// What a capture is drawn on: a light grey that tells the object's own
// white from the background it does not cover.
constexpr COLORREF kCaptureBackground = RGB(250, 250, 250);

// The frame of a picture: its local corners (0, 0), (Width, 0), (Width,
// Height), (0, Height) and back to (0, 0) on the page, one closed subpath,
// over the shape's bounding box.
PsPathRecord FramePath(const CPaint& shape)
{
    const double w = shape.GetTransformCells()->Width.GetValue();
    const double h = shape.GetTransformCells()->Height.GetValue();
    PsPathRecord path;
    path.bClosed = 1;
    path.lower.x = shape.GetBoundsMin()->x;
    path.lower.y = shape.GetBoundsMin()->y;
    path.upper.x = shape.GetBoundsMax()->x;
    path.upper.y = shape.GetBoundsMax()->y;
    const CDPoint corners[5] = {CDPoint(0, 0), CDPoint(w, 0), CDPoint(w, h), CDPoint(0, h), CDPoint(0, 0)};
    for (const CDPoint& corner : corners) {
        const CDPoint page = shape.LocalToPage(corner);
        PsPoint point;
        point.x = page.x;
        point.y = page.y;
        path.points.push_back(point);
    }
    path.starts.push_back(static_cast<int>(path.points.size()));
    return path;
}

// The bitmap as an image over the picture's box: its corner the page point
// of the local (0, Height), its size the Width and Height cells. A bitmap
// that does not convert writes nothing.
void WriteBitmapImage(CPaint& shape, HBITMAP hBitmap, HPALETTE hPalette)
{
    if (hBitmap == nullptr)
        return;
    int nWidth = 0;
    int nHeight = 0;
    std::unique_ptr<BYTE[]> pRows = DibToRgbRows(BitmapToDIBBits(hBitmap, 24, hPalette), nWidth, nHeight);
    if (!pRows)
        return;
    const CTransformCells& cells = *shape.GetTransformCells();
    const CDPoint corner = shape.LocalToPage(CDPoint(0, cells.Height.GetValue()));
    PsImageRecord image;
    image.x = corner.x;
    image.y = corner.y;
    image.width = cells.Width.GetValue();
    image.height = cells.Height.GetValue();
    image.angle = cells.Angle.GetValue();
    image.pData = pRows.get();
    image.nDataSize = size_t(nWidth) * size_t(nHeight) * 3;
    image.nBytesPerRow = nWidth * 3;
    image.nWidth = nWidth;
    image.nHeight = nHeight;
    image.nBitsPerPixel = 24;
    image.nBytesPerPixel = 3;
    PsDrawImage(image);
}

void ExportRasterPicture(CRasterPicture& picture, double dShadowX, double dShadowY)
{
    PsPathRecord path = FramePath(picture);
    path.bFilling = 1;
    path.dOffsetX = dShadowX;
    path.dOffsetY = dShadowY;
    PsPolygon(path, EpsShadowPaint(picture));
    WriteBitmapImage(picture, picture.GetBitmap(), picture.GetPalette());
    path.bFilling = 0;
    path.dOffsetX = 0;
    path.dOffsetY = 0;
    PsStrokePath(path, EpsShapePaint(picture));
}

// The device size of the render context's page area, each side rounded and
// one pixel more so that the shape's right and bottom edges are inside.
CSize CaptureSize(const CRenderContext& context)
{
    const CDPoint size = context.PageToDeviceSize(CDPoint(context.GetPageWidth(), context.GetPageHeight()));
    return CSize(platform::DoubleToInt(std::fabs(size.x) + 0.5) + 1,
                 platform::DoubleToInt(std::fabs(size.y) + 0.5) + 1);
}

// The zoom at which the capture stays within the picture limits: 1 when it
// does, else the largest factor under them (the image keeps its place and
// size on the page; it only has fewer pixels).
void FitCaptureZoom(CRenderContext& context)
{
    context.SetZoom(1.0);
    context.UpdateScale();
    CSize size = CaptureSize(context);
    // Each pass shrinks by at least the overshoot; the rounding of the sides
    // may leave a pixel too many, which the next pass takes off.
    for (int nPass = 0; nPass < 4 && !ImageSizeAllowed(size.cx, size.cy); ++nPass) {
        const double w = size.cx;
        const double h = size.cy;
        const double dFactor = std::min({double(kMaxImageSide - 2) / w, double(kMaxImageSide - 2) / h,
                                         std::sqrt(double(kMaxImagePixels) / (w * h)) * 0.999});
        context.SetZoom(context.GetZoom() * dFactor);
        context.UpdateScale();
        size = CaptureSize(context);
    }
}

// The shape draws in another view context while the guard lives, and gets
// its own back also when the drawing throws.
class CBorrowedContext {
public:
    CBorrowedContext(CPaint& shape, CViewContext& context)
        : m_Shape(shape)
        , m_pOld(shape.GetViewContext())
    {
        m_Shape.SetViewContext(&context);
    }
    ~CBorrowedContext() { m_Shape.SetViewContext(m_pOld); }
    CBorrowedContext(const CBorrowedContext&) = delete;
    CBorrowedContext& operator=(const CBorrowedContext&) = delete;

private:
    CPaint& m_Shape;
    CViewContext* m_pOld;  // not owned
};

}  // namespace

HBITMAP CaptureShapeBitmap(CPaint* pShape, CDrawingBase* pDrawing, int nPage)
{
    if (pShape == nullptr)
        return nullptr;
    CRenderContext context;
    context.SetDocument(pDrawing);
    if (pDrawing != nullptr && nPage >= 0 && nPage < pDrawing->GetPageCount())
        context.SetPage(pDrawing->GetPageAt(nPage));
    const CDPoint lower = *pShape->GetBoundsMin();
    const CDPoint upper = *pShape->GetBoundsMax();
    context.SetPageOffset(lower);
    context.SetPageWidth(upper.x - lower.x);
    context.SetPageHeight(upper.y - lower.y);
    FitCaptureZoom(context);
    const CSize size = CaptureSize(context);
    if (!ImageSizeAllowed(size.cx, size.cy))
        return nullptr;

    HDC hScreen = ::GetScreenDC();
    if (hScreen == nullptr)
        return nullptr;
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    ::DeleteDC(hScreen);
    CDC dc;  // deletes its DC when it goes
    if (hBitmap == nullptr || !dc.CreateCompatibleDC(nullptr)) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        return nullptr;
    }
    CGdiSelectGuard select(dc.GetSafeHdc(), hBitmap);
    dc.FillSolidRect(0, 0, size.cx, size.cy, kCaptureBackground);
    context.SetExportMode(1);
    context.SetDC(&dc);
    context.SetInvalidRect(context.DeviceToPageRect(CRect(0, 0, size.cx, size.cy)));
    {
        CBorrowedContext borrow(*pShape, context);
        pShape->Draw();
    }
    context.SetDC(nullptr);
    select.Restore();
    return hBitmap;
}

std::unique_ptr<BYTE[]> DibToRgbRows(HGLOBAL hDib, int& width, int& height)
{
    width = 0;
    height = 0;
    if (hDib == nullptr)
        return nullptr;
    std::unique_ptr<BYTE[]> pRows;
    const auto* dib = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(hDib));
    if (dib != nullptr && DibIsValid(dib, ::GlobalSize(hDib)) && DibBitCount(dib) == 24) {
        width = DibWidth(dib);
        height = DibHeight(dib);
        // The block holds every row (checked above) and the sides are within
        // the picture limits, so the size cannot overflow.
        const size_t nRowBytes = size_t(width) * 3;
        pRows.reset(new (std::nothrow) BYTE[nRowBytes * size_t(height) + 4]);
        if (pRows) {
            BYTE* pOut = pRows.get();
            // The last stored row is the top of the picture.
            for (int y = height - 1; y >= 0; --y) {
                const BYTE* pIn = DibRow(dib, y);
                for (int x = 0; x < width; ++x, pIn += 3, pOut += 3) {
                    pOut[0] = pIn[2];
                    pOut[1] = pIn[1];
                    pOut[2] = pIn[0];
                }
            }
            std::memset(pOut, 0, 4);
        }
    }
    if (dib != nullptr)
        ::GlobalUnlock(hDib);
    ::GlobalFree(hDib);
    return pRows;
}

void ExportPicturePostScript(CPaint* pShape, double dShadowX, double dShadowY, CDrawingBase* pDrawing,
                             int nPage)
{
    if (pShape == nullptr)
        return;
    switch (pShape->GetType()) {
    case SHAPE_RASTER:
        ExportRasterPicture(static_cast<CRasterPicture&>(*pShape), dShadowX, dShadowY);
        break;
    case SHAPE_OLE:
    case SHAPE_METAFILE: {
        HBITMAP hBitmap = CaptureShapeBitmap(pShape, pDrawing, nPage);
        WriteBitmapImage(*pShape, hBitmap, nullptr);
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        break;
    }
    default:
        break;
    }
}
