// CRasterPicture: drawing the picture resampled into a DIB section, its
// shadow and its border. The resampling routine is chosen by the picture's
// angle on the page (exactly 0 or not) and its flips multiplied by its
// parents'.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/DrawDevice.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/FillPatterns.h"
#include "engine/render/PackedDib.h"
#include "engine/render/PictureResample.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/NumberText.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

// Device sizes are rounded as trunc(v + 0.5).
int RoundPixels(double dValue)
{
    return platform::DoubleToInt(dValue + 0.5);
}

using ScaledRoutine = HBITMAP (*)(HDC, HGLOBAL, int, int, RECT*);
using TurnedRoutine = HBITMAP (*)(HDC, HGLOBAL, float, CDPoint&, int, int, BOOL, RECT*);

// The picture on the page: its angle and whether its columns and rows are
// mirrored, its own flips and transform multiplied by its parents'.
struct CPagePlacement {
    double dAngle = 0;
    bool bMirrorX = false;
    bool bMirrorY = false;

    // An angle of exactly 0 takes the scaled copies, any other the turned
    // ones, which get the angle negated (their rows run bottom-up).
    bool IsTurned() const { return dAngle != 0.0; }
    float RoutineAngle() const { return static_cast<float>(-dAngle); }
    ScaledRoutine Scaled() const
    {
        return bMirrorX ? (bMirrorY ? CopyScaledFlipXY : CopyScaledFlipX)
                        : (bMirrorY ? CopyScaledFlipY : CopyScaled);
    }
    TurnedRoutine Turned() const
    {
        return bMirrorX ? (bMirrorY ? RenderRotatedFlipXY : RenderRotatedFlipX)
                        : (bMirrorY ? RenderRotatedFlipY : RenderRotated);
    }
};

CPagePlacement PlacementOf(const CTransformCells& cells, const CTransform& parent)
{
    CPagePlacement placement;
    const int nSignX = (cells.FlipX.GetValue() != 0 ? -1 : 1) * parent.flipX;
    const int nSignY = (cells.FlipY.GetValue() != 0 ? -1 : 1) * parent.flipY;
    placement.bMirrorX = nSignX < 0;
    placement.bMirrorY = nSignY < 0;
    placement.dAngle = cells.Angle.GetValue() * parent.flipX * parent.flipY + parent.angle;
    return placement;
}

// A natural size whose section (turned by the angle) stays within the
// picture limits, keeping its proportions: a picture so large in the
// metafile would cost more memory than the page is worth, and the device
// stretches it to the same box anyway. At least one pixel each way.
CDPoint FitNaturalSize(CDPoint size, double dAngle)
{
    const double dCos = std::fabs(std::cos(dAngle));
    const double dSin = std::fabs(std::sin(dAngle));
    // Two pixels for the rounding of the turned corners.
    const double dWidth = size.x * dCos + size.y * dSin + 2;
    const double dHeight = size.x * dSin + size.y * dCos + 2;
    double dFactor = std::min({1.0, kMaxImageSide / dWidth, kMaxImageSide / dHeight,
                               std::sqrt(double(kMaxImagePixels) / (dWidth * dHeight))});
    if (!(dFactor > 0))
        dFactor = 0;
    return CDPoint(std::max(size.x * dFactor, 1.0), std::max(size.y * dFactor, 1.0));
}

}  // namespace

int CRasterPicture::Draw()
{
    if (!CPaint::Draw() || m_InteractionState != INTERACT_IDLE)
        return 0;
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return 0;
    if (m_Bitmap == nullptr) {
        // The DIB of a bitmap released since the last drawing goes too.
        m_DrawDib.Reset();
        CPaint::DrawTracking(nullptr);
        return 1;
    }
    // A box of no device pixel draws nothing at all, its shadow included.
    const CDPoint size =
        m_Context->PageToDeviceSize(CDPoint(m_Xform.Width.GetValue(), m_Xform.Height.GetValue()));
    if (RoundPixels(size.x) == 0 || RoundPixels(size.y) == 0)
        return 0;
    if (m_Fill.ShadowPattern != 0)
        DrawPictureShadow(*pDevice);
    if (pDevice->GetDrawMode() == CDrawDevice::kDrawPicture)
        DrawPictureRecorded(*pDevice);
    else
        DrawPictureDirect(*pDevice, size);
    DrawPictureBorder(*pDevice);
    return 1;
}

CRasterPicture::CDeviceCorners CRasterPicture::GetDeviceCorners() const
{
    const double dWidth = m_Xform.Width.GetValue();
    const double dHeight = m_Xform.Height.GetValue();
    CDeviceCorners corners;
    const CDPoint local[4] = {CDPoint(0, 0), CDPoint(dWidth, 0), CDPoint(dWidth, dHeight),
                              CDPoint(0, dHeight)};
    for (int i = 0; i < 4; ++i)
        corners.points[i] = LocalToDevice(local[i]);
    corners.box = RECT{corners.points[0].x, corners.points[0].y, corners.points[0].x, corners.points[0].y};
    for (const POINT& pt : corners.points) {
        corners.box.left = std::min(corners.box.left, pt.x);
        corners.box.top = std::min(corners.box.top, pt.y);
        corners.box.right = std::max(corners.box.right, pt.x);
        corners.box.bottom = std::max(corners.box.bottom, pt.y);
    }
    return corners;
}

void CRasterPicture::DrawPictureShadow(CDrawDevice& device)
{
    const int dx = platform::DoubleToInt(m_Context->PageToDeviceX(m_Context->GetShadowOffsetX()));
    const int dy = platform::DoubleToInt(m_Context->PageToDeviceY(m_Context->GetShadowOffsetY()));
    CDeviceCorners corners = GetDeviceCorners();
    for (POINT& pt : corners.points) {
        pt.x += dx;
        pt.y += dy;
    }
    DrawShadowPolygon(device, corners.points);
}

void CRasterPicture::DrawPictureDirect(CDrawDevice& device, const CDPoint& size)
{
    HGLOBAL hDib = m_DrawDib.Get(m_Bitmap, m_Palette);
    if (hDib == nullptr)
        return;
    CDC* pDC = device.GetDC();
    const CDeviceCorners corners = GetDeviceCorners();
    const int x0 = corners.box.left;
    const int y0 = corners.box.top;
    // Only the part of the section inside the clip box is made: what is
    // outside would not show.
    RECT part{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    RECT clip;
    if (pDC->GetClipBox(&clip) != ERROR)
        part = RECT{clip.left - x0, clip.top - y0, clip.right - x0, clip.bottom - y0};
    const CPagePlacement placement = PlacementOf(m_Xform, m_ParentTransform);
    HDC hdc = pDC->GetSafeHdc();
    HBITMAP hSection = nullptr;
    if (placement.IsTurned()) {
        CDPoint target = size;
        hSection = placement.Turned()(hdc, hDib, placement.RoutineAngle(), target, x0, y0, TRUE, &part);
    } else {
        hSection = placement.Scaled()(hdc, hDib, RoundPixels(size.x), RoundPixels(size.y), &part);
    }
    if (hSection == nullptr)
        return;
    CDC memory;
    if (memory.CreateCompatibleDC(pDC)) {
        const CGdiSelectGuard select(memory.GetSafeHdc(), hSection);
        pDC->BitBlt(x0 + part.left, y0 + part.top, part.right - part.left, part.bottom - part.top, &memory, 0,
                    0, SRCCOPY);
    }
    ::DeleteObject(hSection);
}

void CRasterPicture::DrawPictureRecorded(CDrawDevice& device)
{
    CDC* pDC = device.GetDC();
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr))
        return;
    memory.SetMapMode(MM_ANISOTROPIC);
    memory.SetWindowOrg(0, 0);
    memory.SetWindowExt(pDC->GetWindowExt());
    const CPagePlacement placement = PlacementOf(m_Xform, m_ParentTransform);
    const double dScale = m_Context->GetDrawingScale();
    CDPoint natural(m_Xform.Width.GetValue() / dScale * memory.GetDeviceCaps(LOGPIXELSX) / 254.0,
                    m_Xform.Height.GetValue() / dScale * memory.GetDeviceCaps(LOGPIXELSY) / 254.0);
    natural = FitNaturalSize(natural, placement.dAngle);
    HGLOBAL hDib = m_DrawDib.Get(m_Bitmap, m_Palette);
    if (hDib == nullptr)
        return;
    const CDeviceCorners corners = GetDeviceCorners();
    HDC hdc = memory.GetSafeHdc();
    HBITMAP hSection = nullptr;
    if (placement.IsTurned()) {
        hSection = placement.Turned()(hdc, hDib, placement.RoutineAngle(), natural, corners.box.left,
                                      corners.box.top, FALSE, nullptr);
    } else {
        hSection = placement.Scaled()(hdc, hDib, RoundPixels(natural.x), RoundPixels(natural.y), nullptr);
    }
    if (hSection == nullptr)
        return;
    BITMAP bm{};
    ::GetObject(hSection, sizeof(bm), &bm);
    {
        const CGdiSelectGuard select(hdc, hSection);
        const int nOldMode = pDC->SetStretchBltMode(COLORONCOLOR);
        pDC->StretchBlt(corners.box.left, corners.box.top, corners.box.right - corners.box.left,
                        corners.box.bottom - corners.box.top, &memory, 0, 0, bm.bmWidth,
                        std::abs(bm.bmHeight), SRCCOPY);
        pDC->SetStretchBltMode(nOldMode);
    }
    ::DeleteObject(hSection);
}

void CRasterPicture::DrawPictureBorder(CDrawDevice& device)
{
    DrawFramePolygon(device, GetDeviceCorners().points, m_Context->GetDeviceScaleX());
}
