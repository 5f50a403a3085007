// CViewContext: construction, the screen resolution, the scale factors, the
// conversions between page and device coordinates, clipping to the device
// square, the object group and the current context.
#include "engine/render/ViewContext.h"

#include <cmath>
#include <utility>

#include "engine/cells/GeometryMath.h"
#include "engine/cells/TypedCells.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/DrawingBase.h"
#include "platform/base/NumberText.h"
#include "platform/gdi/Gdi.h"

namespace {

// The anisotropic length rule: the angle matters only when the factors
// differ, and directions within 0.00001 of an axis take that axis's factor.
double ScaleLength(double dLength, double dAngle, double fx, double fy)
{
    // Equal factors skip the trigonometry. Otherwise the length is split along the axes, each part
    // is scaled by its own factor, and the two are joined again: length 10 at cosine 0.6 and sine
    // 0.8 with factors 2 and 3 gives hypot(12, 24), about 26.8.
    if (fx == fy)
        return dLength * fx;
    const double c = std::cos(dAngle);
    if (std::fabs(c) <= 0.00001)
        return dLength * fy;
    // Only the positive x direction takes this shortcut. A cosine near -1 falls through to hypot,
    // which drops the sign and arrives at practically the same length.
    if (std::fabs(c - 1.0) <= 0.00001)
        return dLength * fx;
    return std::hypot(c * dLength * fx, std::sin(dAngle) * dLength * fy);
}

}  // namespace

// InitResolution must run first, because the initial and saved resolutions are copies of what it
// computes. Seeding the saved pair means that an ExchangeSavedMapping before any SaveState swaps
// in the screen's resolution.
CViewContext::CViewContext()
{
    InitResolution();
    m_dInitialResolutionX = m_dResolutionX;
    m_dInitialResolutionY = m_dResolutionY;
    m_dSavedResolutionX = m_dResolutionX;
    m_dSavedResolutionY = m_dResolutionY;
}

CViewContext::~CViewContext()
{
    EndUndoGroup();
    // Formula functions read the current context: it must never point at a
    // destroyed one.
    if (GetCurrentViewContext() == this)
        SetCurrentViewContext(nullptr);
}

// Rounds to whole dots per millimetre, then divides by ten, so the result is pixels per tenth of a
// millimetre in steps of 0.1. For 96 dpi: 96 / 25.4 is 3.78, which rounds to 4 and gives 0.4. The
// exact 0.378 is not kept, so lengths on screen differ slightly from their physical size.
double CViewContext::ResolutionFromDpi(int nDotsPerInch)
{
    return std::floor(nDotsPerInch / 25.4 + 0.5) / 10.0;
}

void CViewContext::InitResolution()
{
    // Unlike Windows there is no desktop window to ask: the screen DC gives
    // the same LOGPIXELSX and LOGPIXELSY (96 on the headless host).
    HDC hScreen = ::GetScreenDC();
    // Without a screen DC the dpi members keep the values they already had, and the resolutions
    // below are computed from those.
    if (hScreen != nullptr) {
        m_nScreenDpiX = ::GetDeviceCaps(hScreen, LOGPIXELSX);
        m_nScreenDpiY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
        ::DeleteDC(hScreen);
    }
    m_dResolutionX = ResolutionFromDpi(m_nScreenDpiX);
    m_dResolutionY = ResolutionFromDpi(m_nScreenDpiY);
    // The factors start at zoom 1 and drawing scale 1, without asking the drawing; UpdateScale
    // brings in the real scale. At resolution 0.4 a pixel is 2.5 page units and a page unit is 0.4
    // pixels.
    m_dZoom = 1.0;
    m_dScaleOverZoom = 1.0 / m_dZoom;
    m_dDeviceToPageX = m_dScaleOverZoom / m_dResolutionX;
    m_dPageToDeviceX = m_dResolutionX / m_dScaleOverZoom;
    m_dDeviceToPageY = m_dScaleOverZoom / m_dResolutionY;
    m_dPageToDeviceY = m_dResolutionY / m_dScaleOverZoom;
    m_dDeviceScaleX = m_dPageToDeviceX;
    m_dDeviceScaleY = m_dPageToDeviceY;
    m_dDeviceScaleCopy = m_dDeviceScaleX;
    // From here on view state is reset too, so calling this again on a context in use drops its
    // tool, marquee, scroll position and export mode. m_Origin and the saved mapping are not
    // reset.
    m_nInteractionMode = 0;
    m_nTool = 0;
    m_InvalidRect = CDRect();
    m_MarqueeRect = CDRect();
    m_ScrollOffset.SetZero();
    m_nExportMode = 0;
}

// Recomputes every factor derived from the drawing scale, zoom and resolution. The conversions
// read only these stored factors, so a change to any of the three has no effect on them until this
// runs.
void CViewContext::UpdateScale()
{
    const double s = GetDrawingScale();
    m_dScaleOverZoom = s / m_dZoom;
    m_dDeviceToPageX = m_dScaleOverZoom / m_dResolutionX;
    m_dPageToDeviceX = m_dResolutionX / m_dScaleOverZoom;
    m_dDeviceToPageY = m_dScaleOverZoom / m_dResolutionY;
    m_dPageToDeviceY = m_dResolutionY / m_dScaleOverZoom;
    // Multiplying by s cancels the drawing scale, which leaves resolution times zoom. With scale
    // 2, zoom 1 and resolution 0.4, page to device is 0.2 and the device scale is again 0.4.
    m_dDeviceScaleX = s * m_dPageToDeviceX;
    m_dDeviceScaleY = s * m_dPageToDeviceY;
    m_dDeviceScaleCopy = m_dDeviceScaleX;
}

// Swaps the live and saved mapping, so a second call restores the first state. The derived factors
// are not part of the swap and still belong to the former zoom and resolution until UpdateScale
// runs.
void CViewContext::ExchangeSavedMapping()
{
    std::swap(m_ScrollOffset, m_SavedScrollOffset);
    std::swap(m_Origin, m_SavedOrigin);
    std::swap(m_dResolutionX, m_dSavedResolutionX);
    std::swap(m_dResolutionY, m_dSavedResolutionY);
    std::swap(m_dZoom, m_dSavedZoom);
}

void CViewContext::SaveState()
{
    m_SavedScrollOffset = m_ScrollOffset;
    m_SavedOrigin = m_Origin;
    m_dSavedResolutionX = m_dResolutionX;
    m_dSavedResolutionY = m_dResolutionY;
    m_dSavedZoom = m_dZoom;
}

void CViewContext::SetDC(CDC* pDC)
{
    m_pDevice->SetDC(pDC);
}

void CViewContext::SetExportMode(int nMode)
{
    m_nExportMode = nMode;
}

// Returns the mode number itself, not just 0 or 1, so callers can tell modes apart.
int CViewContext::IsExportMode() const
{
    return m_nExportMode;
}

// ---------------------------------------------------------------------------
// Conversions
// ---------------------------------------------------------------------------

CPoint CViewContext::MapPagePoint(const CDPoint& pt, const CDPoint& offset) const
{
    // The page offset and draw offset are in page units and are applied before scaling; scroll and
    // origin are in device units and are added after it. Rounding comes once, on the full sum. The
    // draw offset enters only here, not in MapPagePointD or MapPageRect.
    return CPoint(
        RoundToInt((pt.x - offset.x + m_DrawOffset.x) * m_dPageToDeviceX + m_ScrollOffset.x + m_Origin.x),
        RoundToInt((pt.y - offset.y + m_DrawOffset.y) * m_dPageToDeviceY + m_ScrollOffset.y + m_Origin.y));
}

CDPoint CViewContext::MapPagePointD(const CDPoint& pt, const CDPoint& offset) const
{
    return CDPoint((pt.x - offset.x) * m_dPageToDeviceX + m_ScrollOffset.x + m_Origin.x,
                   (pt.y - offset.y) * m_dPageToDeviceY + m_ScrollOffset.y + m_Origin.y);
}

CRect CViewContext::MapPageRect(const CDRect& rc, const CDPoint& offset) const
{
    const double dx = m_ScrollOffset.x + m_Origin.x;
    const double dy = m_ScrollOffset.y + m_Origin.y;
    // Each edge is rounded on its own rather than through a rounded width, so two rectangles that
    // share an edge on the page still share it on the device.
    return CRect(RoundToInt((rc.left - offset.x) * m_dPageToDeviceX + dx),
                 RoundToInt((rc.top - offset.y) * m_dPageToDeviceY + dy),
                 RoundToInt((rc.right - offset.x) * m_dPageToDeviceX + dx),
                 RoundToInt((rc.bottom - offset.y) * m_dPageToDeviceY + dy));
}

// Converts in place and undoes MapPagePointD for the same offset: scroll and origin come off
// before scaling, the page offset goes on after. With a scroll of 10, no origin and a factor of
// 2.5, device 50 becomes page 100.
void CViewContext::MapDevicePoint(CDPoint& pt, const CDPoint& offset) const
{
    pt.x = (pt.x - (m_ScrollOffset.x + m_Origin.x)) * m_dDeviceToPageX + offset.x;
    pt.y = (pt.y - (m_ScrollOffset.y + m_Origin.y)) * m_dDeviceToPageY + offset.y;
}

CDRect CViewContext::MapDeviceRect(const CRect& rc, const CDPoint& offset) const
{
    const double dx = m_ScrollOffset.x + m_Origin.x;
    const double dy = m_ScrollOffset.y + m_Origin.y;
    return CDRect((rc.left - dx) * m_dDeviceToPageX + offset.x, (rc.top - dy) * m_dDeviceToPageY + offset.y,
                  (rc.right - dx) * m_dDeviceToPageX + offset.x,
                  (rc.bottom - dy) * m_dDeviceToPageY + offset.y);
}

double CViewContext::DeviceToPageLength(double dLength, double dAngle) const
{
    return ScaleLength(dLength, dAngle, m_dDeviceToPageX, m_dDeviceToPageY);
}

CDRect CViewContext::DeviceToPageRect(const CRect& rc) const
{
    return MapDeviceRect(rc, CDPoint());
}

// Sizes and single lengths are only scaled. Scroll, origin and page offset shift positions and
// would distort a difference between two points.
CDPoint CViewContext::DeviceToPageSize(const CDPoint& size) const
{
    return CDPoint(size.x * m_dDeviceToPageX, size.y * m_dDeviceToPageY);
}

CSize CViewContext::DeviceToPageSizeInt(const CSize& size) const
{
    return CSize(RoundToInt(size.cx * m_dDeviceToPageX), RoundToInt(size.cy * m_dDeviceToPageY));
}

void CViewContext::DeviceToPagePoint(CDPoint& pt) const
{
    MapDevicePoint(pt, CDPoint());
}

double CViewContext::DeviceToPageX(double dValue) const
{
    return dValue * m_dDeviceToPageX;
}

double CViewContext::DeviceToPageY(double dValue) const
{
    return dValue * m_dDeviceToPageY;
}

double CViewContext::PageToDeviceLength(double dLength, double dAngle) const
{
    return ScaleLength(dLength, dAngle, m_dPageToDeviceX, m_dPageToDeviceY);
}

CRect CViewContext::PageToDeviceRect(const CDRect& rc) const
{
    return MapPageRect(rc, CDPoint());
}

CPoint CViewContext::PageToDevicePoint(const CDPoint& pt) const
{
    return MapPagePoint(pt, CDPoint());
}

CDPoint CViewContext::PageToDeviceSize(const CDPoint& size) const
{
    return CDPoint(size.x * m_dPageToDeviceX, size.y * m_dPageToDeviceY);
}

CSize CViewContext::PageToDeviceSizeInt(const CSize& size) const
{
    return CSize(RoundToInt(size.cx * m_dPageToDeviceX), RoundToInt(size.cy * m_dPageToDeviceY));
}

CDPoint CViewContext::PageToDevicePointD(const CDPoint& pt) const
{
    return MapPagePointD(pt, CDPoint());
}

// Uses the resolution alone, so unlike PageToDeviceX the result does not change with zoom or
// drawing scale: 100 units at 0.4 are 40 pixels.
double CViewContext::UnitsToScreenX(double dValue) const
{
    return dValue * m_dResolutionX;
}

double CViewContext::UnitsToScreenY(double dValue) const
{
    return dValue * m_dResolutionY;
}

double CViewContext::PageToDeviceX(double dValue) const
{
    return dValue * m_dPageToDeviceX;
}

double CViewContext::PageToDeviceY(double dValue) const
{
    return dValue * m_dPageToDeviceY;
}

// ---------------------------------------------------------------------------
// The page
// ---------------------------------------------------------------------------

CDPoint CViewContext::GetPageOffset() const
{
    return CDPoint();
}

double CViewContext::GetDrawingScale() const
{
    const double dScale = m_pDrawing != nullptr ? m_pDrawing->GetDrawingScale() : 1.0;
    // UpdateScale divides by a value derived from this scale, so zero, negative, infinite and NaN
    // scales all become 1. NaN fails the first comparison.
    return dScale > 0.0 && std::isfinite(dScale) ? dScale : 1.0;
}

BOOL CViewContext::SetDrawingScale(double dScale)
{
    CDoubleCell* pCell = m_pDrawing != nullptr ? m_pDrawing->GetScaleCell() : nullptr;
    if (pCell == nullptr)
        return FALSE;
    // SetValue reports success as 0, which is turned into TRUE here. The scale is not checked in
    // this method; GetDrawingScale filters it when it is read back.
    return pCell->SetValue(dScale) == 0 ? TRUE : FALSE;
}

int CViewContext::GetGlueOption(int nIndex) const
{
    // An index out of range reads as 0, and SetGlueOption ignores one.
    return nIndex >= 0 && nIndex < kGlueOptionCount ? m_GlueOptions[static_cast<size_t>(nIndex)] : 0;
}

void CViewContext::SetGlueOption(int nIndex, int nValue)
{
    if (nIndex >= 0 && nIndex < kGlueOptionCount)
        m_GlueOptions[static_cast<size_t>(nIndex)] = nValue;
}

BOOL CViewContext::IsUndoTransactionOpen() const
{
    return m_pDrawing != nullptr ? m_pDrawing->IsUndoTransactionOpen() : FALSE;
}

namespace {

// A page side as the mapping uses it: a damaged side counts as none.
double SafePageSide(double dSide)
{
    return dSide > 0.0 && std::isfinite(dSide) ? dSide : 0.0;
}

}  // namespace

double CViewContext::GetPageWidth() const
{
    return m_pDrawing != nullptr ? SafePageSide(m_pDrawing->GetPageWidth()) : 0.0;
}

double CViewContext::GetPageHeight() const
{
    return m_pDrawing != nullptr ? SafePageSide(m_pDrawing->GetPageHeight()) : 0.0;
}

CDPoint CViewContext::GetPageCenter() const
{
    const double s = GetDrawingScale();
    const CDPoint offset = GetPageOffset();
    // The page sides are multiplied by the drawing scale before halving: a width of 2100 at scale
    // 2 has its centre at 2100. Without a drawing the sides are 0 and the centre is the page
    // offset.
    return CDPoint(s * GetPageWidth() * 0.5 + offset.x, s * GetPageHeight() * 0.5 + offset.y);
}

void CViewContext::SetPageWidth(double)
{
}

void CViewContext::SetPageHeight(double)
{
}

void CViewContext::FitShape(const CDPoint*)
{
}

double CViewContext::GetShadowOffsetX() const
{
    return m_pDrawing != nullptr ? m_pDrawing->GetShadowOffsetX() : 0.0;
}

double CViewContext::GetShadowOffsetY() const
{
    return m_pDrawing != nullptr ? m_pDrawing->GetShadowOffsetY() : 0.0;
}

// ---------------------------------------------------------------------------
// Clipping
// ---------------------------------------------------------------------------

int CViewContext::OutCode(const POINT& pt)
{
    // Beyond a corner two bits are set. The comparisons are strict, so a point exactly on an edge
    // counts as inside; ClipLine depends on this, since a point moved onto an edge must lose that
    // edge's bit.
    int nCode = 0;
    if (pt.x < kClipMin)
        nCode |= kOutLeft;
    if (pt.x > kClipMax)
        nCode |= kOutRight;
    if (pt.y < kClipMin)
        nCode |= kOutAbove;
    if (pt.y > kClipMax)
        nCode |= kOutBelow;
    return nCode;
}

namespace {

// Moves the point onto the first edge of the clip square it lies beyond,
// along the segment of width w and height h. The new coordinate is
// truncated (clamped, never undefined).
void MoveOntoEdge(POINT& pt, int nCode, double w, double h)
{
    // The start coordinates are kept as doubles so the interpolation works from the unmoved point.
    // Only the ratio of w and h matters, so the same pair serves either end. If kClipMax were 100,
    // a point at (300, 50) with w -300 and h 300 would move to (100, 250).
    const double x = pt.x;
    const double y = pt.y;
    if (nCode & CViewContext::kOutLeft) {
        pt.y = platform::DoubleToInt(y + h * (CViewContext::kClipMin - x) / w);
        pt.x = CViewContext::kClipMin;
    } else if (nCode & CViewContext::kOutRight) {
        pt.y = platform::DoubleToInt(y + h * (CViewContext::kClipMax - x) / w);
        pt.x = CViewContext::kClipMax;
    } else if (nCode & CViewContext::kOutAbove) {
        pt.x = platform::DoubleToInt(x + w * (CViewContext::kClipMin - y) / h);
        pt.y = CViewContext::kClipMin;
    } else if (nCode & CViewContext::kOutBelow) {
        pt.x = platform::DoubleToInt(x + w * (CViewContext::kClipMax - y) / h);
        pt.y = CViewContext::kClipMax;
    }
}

}  // namespace

// Returns 1 when some of the segment lies in the clip square and 0 when none does. Both points are
// changed in place, and may have been moved even when the result is 0. With bDraw false it only
// clips.
int CViewContext::ClipLine(POINT& pt1, POINT& pt2, BOOL bDraw)
{
    int a = OutCode(pt1);
    int b = OutCode(pt2);
    // Each move puts a point on an edge it lay beyond, so a handful of
    // rounds settle any segment; the bound only guards against a surprise.
    for (int nRound = 0; nRound < 16; nRound++) {
        if (a == 0 && b == 0) {
            if (bDraw) {
                m_pDevice->MoveTo(pt1.x, pt1.y);
                m_pDevice->LineTo(pt2.x, pt2.y);
            }
            return 1;
        }
        // A shared bit means both ends lie beyond the same edge, so the segment cannot cross the
        // square. The test also keeps the divisions in MoveOntoEdge from meeting a zero extent.
        if ((a & b) != 0)
            return 0;
        // An end outside on one side only, and the other end not beyond that
        // side: the segment's extent along that axis is not zero.
        const double w = static_cast<double>(pt2.x) - pt1.x;
        // The difference is taken in double because far-apart integer coordinates could overflow.
        // Both extents are computed again each round, as the previous move changed an end.
        const double h = static_cast<double>(pt2.y) - pt1.y;
        if (a != 0) {
            MoveOntoEdge(pt1, a, w, h);
            a = OutCode(pt1);
        } else {
            MoveOntoEdge(pt2, b, w, h);
            b = OutCode(pt2);
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Object group and current context
// ---------------------------------------------------------------------------

void CViewContext::BeginUndoGroup()
{
    // Groups do not nest: starting one discards the list of a group still open.
    EndUndoGroup();
    m_pObjectGroup = std::make_unique<std::vector<CCellOwner*>>();
}

void CViewContext::EndUndoGroup()
{
    // Frees the list only. The CCellOwner pointers in it are not owned, so the objects stay alive.
    // With no group open this does nothing, which lets the destructor and BeginUndoGroup call it
    // unconditionally.
    m_pObjectGroup.reset();
}

CViewContext* CViewContext::GetCurrent()
{
    return GetCurrentViewContext();
}
