// CGuide: the guide line, its selection marks and the band it repaints.
#include <cmath>
#include <cstdint>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/GdiObject.h"

namespace {

constexpr COLORREF kGuideColor = RGB(0, 180, 180);
// The selection dashes: 7 pixels drawn in every 10.
constexpr int kDashPeriod = 10;
constexpr int kDashLength = 7;
// The band a guide repaints: this many page units on either side of the
// line, and this many device pixels along it each way.
constexpr double kBandHalfWidth = 5.0;
constexpr double kBandReach = 32000.0;

// The line through `across` spanning lo..hi along the guide.
void StrokeAcross(CDrawDevice& device, bool bHorizontal, int across, int lo, int hi)
{
    if (bHorizontal) {
        device.MoveTo(lo, across);
        device.LineTo(hi, across);
    } else {
        device.MoveTo(across, lo);
        device.LineTo(across, hi);
    }
}

// One dash on each side of the line, from `along` to `to`.
void DashPair(CDrawDevice& device, bool bHorizontal, int across, int64_t along, int64_t to)
{
    for (int side : {-1, 1}) {
        const int a = static_cast<int>(along);
        const int b = static_cast<int>(to);
        if (bHorizontal) {
            device.MoveTo(a, across + side);
            device.LineTo(b, across + side);
        } else {
            device.MoveTo(across + side, a);
            device.LineTo(across + side, b);
        }
    }
}

// The dashes of the pattern anchored at s (pixels s .. s + 6 of every 10
// on), forward from s and backward from s - 4, limited to those that meet
// lo..hi so that a far page origin costs nothing.
void DrawDashes(CDrawDevice& device, bool bHorizontal, int across, int64_t s, int lo, int hi)
{
    const auto firstFrom = [](int64_t start, int64_t limit) {
        // The first start + k * period (k >= 0) not below limit.
        if (start >= limit)
            return start;
        const int64_t k = (limit - start + kDashPeriod - 1) / kDashPeriod;
        return start + k * kDashPeriod;
    };
    const auto lastFrom = [](int64_t start, int64_t limit) {
        // The last start - k * period (k >= 0) not above limit.
        if (start <= limit)
            return start;
        const int64_t k = (start - limit + kDashPeriod - 1) / kDashPeriod;
        return start - k * kDashPeriod;
    };
    for (int64_t y = firstFrom(s, lo - (kDashLength - 1)); y <= hi; y += kDashPeriod)
        DashPair(device, bHorizontal, across, y, y + kDashLength);
    for (int64_t y = lastFrom(s - 4, hi + (kDashLength - 1)); y >= lo; y -= kDashPeriod)
        DashPair(device, bHorizontal, across, y, y - kDashLength);
}

// Whole device pixels of a coordinate far outside any device, clamped so
// that the arithmetic on it stays in range.
int64_t WholePixels(double d)
{
    constexpr double kLimit = 1e15;
    return static_cast<int64_t>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, d))));
}

}  // namespace

POINT CGuide::PinToDevice() const
{
    return m_Parent->LocalToDevice(CDPoint(m_Xform.PinX.GetValue(), m_Xform.PinY.GetValue()));
}

int CGuide::Draw()
{
    if (!IsActive() || IsDisplayed() == 0 || m_InteractionState != INTERACT_IDLE)
        return 0;
    CDrawDevice* pDevice = GetReadyDevice();
    // Guides help placing on the screen; no printed page shows them.
    if (pDevice == nullptr || pDevice->IsPrinting() || pDevice->GetDrawMode() == 2)
        return 0;
    if (CheckLayer(CViewContext::kLayerHidden))
        return 0;
    CPen pen(PS_SOLID, 1, kGuideColor);
    CDeviceSelectGuard guard(pDevice);
    guard.SetLinePattern(1);
    guard.SelectPen(&pen);
    DrawTracking(nullptr);
    return 1;
}

void CGuide::DrawTracking(const std::vector<CVertexRef>*)
{
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr || m_Parent == nullptr)
        return;
    const POINT pt = PinToDevice();
    const CRect& rc = m_Context->GetDeviceRect();
    if (IsHorizontal())
        StrokeAcross(*pDevice, true, pt.y, rc.left, rc.right);
    else
        StrokeAcross(*pDevice, false, pt.x, rc.top, rc.bottom);
}

void CGuide::DrawHandles(const std::vector<CVertexRef>*, int, int)
{
    if (!IsActive() || IsDisplayed() == 0 || m_InteractionState != INTERACT_IDLE)
        return;
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return;
    // The marks take the colour of the pen the view chose for this
    // selection.
    CPen probe(PS_SOLID, 0, RGB(0, 0, 0));
    CPen marks;
    CDeviceSelectGuard selectPen(pDevice);
    CPen* pViewPen = selectPen.SelectPen(&probe);
    LOGPEN lp{};
    if (pViewPen != nullptr)
        pViewPen->GetLogPen(&lp);
    marks.CreatePen(PS_SOLID, 0, lp.lopnColor);
    selectPen.SelectPen(&marks);
    if (!CheckLayer(CViewContext::kLayerHiddenOrLocked)) {
        CDeviceSelectGuard selectPattern(pDevice);
        selectPattern.SetLinePattern(1);
        const POINT pt = PinToDevice();
        const CRect& rc = m_Context->GetDeviceRect();
        // Anchored to the page origin's device position, so the dashes stay
        // put while the view scrolls.
        if (IsHorizontal()) {
            const double s = m_Context->GetScrollOffset()->x + m_Context->GetOrigin()->x;
            DrawDashes(*pDevice, true, pt.y, WholePixels(s), rc.left, rc.right);
        } else {
            const double s = m_Context->GetScrollOffset()->y + m_Context->GetOrigin()->y;
            DrawDashes(*pDevice, false, pt.x, WholePixels(s), rc.top, rc.bottom);
        }
    }
}

void CGuide::DrawOutlineIfIdle(int nMode)
{
    if (m_InteractionState == INTERACT_IDLE)
        DrawHandles(nullptr, nMode, -1);
}

void CGuide::Invalidate()
{
    if (m_Context == nullptr || !IsActive())
        return;
    const CDPoint p = m_Parent->LocalToPage(CDPoint(m_Xform.PinX.GetValue(), m_Xform.PinY.GetValue()));
    CDRect band;
    if (IsHorizontal()) {
        band = CDRect(m_Context->DeviceToPageX(-kBandReach) - kBandHalfWidth, p.y - kBandHalfWidth,
                      m_Context->DeviceToPageX(kBandReach) + kBandHalfWidth, p.y + kBandHalfWidth);
    } else {
        band = CDRect(p.x - kBandHalfWidth, m_Context->DeviceToPageY(-kBandReach) - kBandHalfWidth,
                      p.x + kBandHalfWidth, m_Context->DeviceToPageY(kBandReach) + kBandHalfWidth);
    }
    m_Context->JoinInvalidRect(band);
}
