// Drawing a candidate picture into its preview bitmap, on a private drawing
// through a render context whose page is the shape's box.
#include "maps/PicturePreview.h"

#include <algorithm>

#include "document/Drawing.h"
#include "engine/cells/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/shapes/Paint.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

long long RoundSide(double d)
{
    // NaN fails both tests and counts as 0.
    if (!(d > 0.0))
        return 0;
    if (d >= 2.0e9)
        return 2000000000LL;
    return static_cast<long long>(d + 0.5);
}

}  // namespace

CSize PreviewSize(double dx, double dy)
{
    return CSize(static_cast<int>(RoundSide(dx) + 1), static_cast<int>(RoundSide(dy) + 1));
}

bool PreviewAllowed(const CSize& size)
{
    return size.cx > 0 && size.cy > 0
        && static_cast<long long>(size.cx) * static_cast<long long>(size.cy) < kMaxPreviewPixels;
}

HBITMAP RenderPicturePreview(CPaint& shape)
{
    CDrawing drawing;
    CRenderContext context;
    context.SetDocument(&drawing);
    context.GetOrigin()->SetZero();
    context.GetScrollOffset()->SetZero();

    // The shape's geometry, bounds and handles on this context.
    struct CContextLend {
        CPaint& shape;
        ~CContextLend() { shape.SetViewContext(nullptr); }
    } lend{shape};
    shape.SetViewContext(&context);
    shape.SetParentTransform(CTransform());
    shape.Recalculate(&context, nullptr);
    shape.UpdateBounds();
    const CDPoint lower = *shape.GetBoundsMin();
    const CDPoint upper = *shape.GetBoundsMax();

    context.SetPageOffset(lower);
    context.SetPageWidth(upper.x - lower.x);
    context.SetPageHeight(upper.y - lower.y);
    context.SetZoom(1.0);
    context.UpdateScale();
    const CDPoint pixels = context.PageToDeviceSize(CDPoint(upper.x - lower.x, upper.y - lower.y));
    const CSize size = PreviewSize(pixels.x, pixels.y);
    // A box with a side of no pixels (or not finite) gives no preview either.
    if (!(upper.x > lower.x) || !(upper.y > lower.y) || !PreviewAllowed(size))
        return nullptr;

    HDC hScreen = ::GetScreenDC();
    if (hScreen == nullptr)
        return nullptr;
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    ::DeleteDC(hScreen);
    CDC dc;
    if (hBitmap == nullptr || !dc.CreateCompatibleDC(nullptr)) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        return nullptr;
    }
    bool bDrawn = true;
    {
        CGdiSelectGuard select(dc.GetSafeHdc(), hBitmap);
        dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
        const CRect rcAll(0, 0, size.cx, size.cy);
        context.SetDeviceRect(rcAll);
        context.SetInvalidRect(context.DeviceToPageRect(rcAll));
        context.SetDC(&dc);
        try {
            shape.Draw();
        } catch (...) {
            // A drawing that fails leaves the candidate without a preview.
            bDrawn = false;
        }
        context.SetDC(nullptr);
    }
    if (!bDrawn) {
        ::DeleteObject(hBitmap);
        return nullptr;
    }
    return hBitmap;
}
