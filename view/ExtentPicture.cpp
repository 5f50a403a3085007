// CExtentPicture: the context, size checks and bitmap of a drag's picture.
#include "view/ExtentPicture.h"

#include <cmath>
#include <cstdint>

#include "engine/render/ViewContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Paint.h"
#include "view/ViewInternal.h"

namespace {

using view_support::IsFinite;

}  // namespace

// Works in steps that can each refuse: the context is set up first, the pixel size is computed
// from it, and only then are the bitmap and DC made. A refused call may leave the context already
// changed.
BOOL CExtentPicture::Create(CDrawingBase* pDrawing, const CViewContext& view, const CDPoint& lower,
                            const CDPoint& extent, BOOL bEmptyAllowed, HDC hViewDC)
{
    if (!IsFinite(lower) || !IsFinite(extent) || !(extent.x > 0.0) || !(extent.y > 0.0))
        return FALSE;
    m_context.SetDocument(pDrawing);
    m_context.SetPage(view.GetPage());
    m_context.GetOrigin()->SetZero();
    m_context.GetScrollOffset()->SetZero();
    m_context.SetPageOffset(lower);
    m_context.SetPageWidth(extent.x);
    m_context.SetPageHeight(extent.y);
    m_context.SetResolutionX(view.GetPixelsPerUnitX());
    m_context.SetResolutionY(view.GetPixelsPerUnitY());
    m_context.SetZoom(view.GetZoom());
    m_context.UpdateScale();

    const CDPoint pixels = m_context.PageToDeviceSize(extent);
    if (!IsFinite(pixels) || !(pixels.x >= 0.0) || !(pixels.y >= 0.0) || pixels.x >= kMaxSide
        || pixels.y >= kMaxSide)
        return FALSE;
    // Both sides are below 2000000 before they are multiplied, so the product fits 64 bits. For
    // example, 2000 by 1000 pixels is refused, while 1999 by 1000 passes and gives a 2000 by 1001
    // bitmap.
    const int64_t cx = std::llround(pixels.x);
    const int64_t cy = std::llround(pixels.y);
    if ((!bEmptyAllowed && (cx == 0 || cy == 0)) || cx >= kMaxPixels || cy >= kMaxPixels
        || cx * cy >= kMaxPixels)
        return FALSE;
    const CSize size(static_cast<int>(cx) + 1, static_cast<int>(cy) + 1);

    auto pBitmap = std::make_unique<CBitmap>();
    HDC hScreen = ::GetDC(nullptr);
    if (hScreen == nullptr)
        return FALSE;
    // Made from the screen's DC because a new memory DC holds a monochrome bitmap, and one
    // compatible with it would be monochrome too.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    ::ReleaseDC(nullptr, hScreen);
    if (hBitmap == nullptr)
        return FALSE;
    pBitmap->Attach(hBitmap);
    if (!m_dc.CreateCompatibleDC(nullptr))
        return FALSE;
    // The member takes the bitmap only once the DC exists, so a non-null m_pBitmap means there is
    // an old bitmap to select back.
    m_pBitmap = std::move(pBitmap);
    m_pOldBitmap = m_dc.SelectObject(m_pBitmap.get());
    m_size = size;
    if (hViewDC != nullptr)
        m_dc.SetAntialias(::GetDCAntialias(hViewDC));
    m_dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
    const CRect rcDevice(0, 0, size.cx, size.cy);
    m_context.SetDeviceRect(rcDevice);
    m_context.SetInvalidRect(m_context.DeviceToPageRect(rcDevice));
    m_context.SetDC(&m_dc);
    return TRUE;
}

std::unique_ptr<CBitmap> CExtentPicture::Release()
{
    // The context lets go of the DC first. The old bitmap then goes back in, since GDI does not
    // delete a bitmap while it is selected. A second call returns null.
    m_context.SetDC(nullptr);
    if (m_pBitmap)
        m_dc.SelectObject(m_pOldBitmap);
    return std::move(m_pBitmap);
}

CExtentPicture::~CExtentPicture()
{
    // A bitmap nobody took is deselected and destroyed here, before the members go.
    Release();
}
