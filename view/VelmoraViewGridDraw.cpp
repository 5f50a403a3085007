// The grid the map view draws over its page: solid major lines at the grid
// spacing (coarsened so that they are never closer than about 30 pixels
// with the fine grid on) and, with the fine grid, dotted lines between them:
// halfway for a plain spacing, at every step but the fifth for a decimal
// subdivision (a negative spacing).
#include "view/VelmoraView.h"

#include <cmath>
#include <vector>

#include "engine/cells/GeometryMath.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "view/VelmoraViewDrawInternal.h"

using viewdraw::ClampPixels;

namespace {

// Spacings below one pixel would paint the area solid.
constexpr double kMinSpacing = 1.0;
// A plain spacing of this many pixels or less is doubled with the fine grid.
constexpr double kFineDoubling = 30.0;
// Major lines of a decimal subdivision are this many steps apart.
constexpr int kSubdivisions = 5;
// Dots of the fine lines: kDash pixels every kDashPeriod pixels.
constexpr int kDash = 2;
constexpr int kDashPeriod = 4;
constexpr double kIndexTolerance = 0.000001;

// One axis of the grid: where its lines lie in device pixels.
struct GridAxis {
    double dSpacing = 0.0;  // the view's spacing, negative for a subdivision
    double dPhase = 0.0;    // the grid origin in device pixels
    double dBase = 0.0;     // the page's corner: page offset + origin
    double dFrom = 0.0;     // the area's near edge
};

// The first line at or just before dFrom of the lattice step apart.
double FirstLine(const GridAxis& axis, double dStep)
{
    const double dLattice = std::trunc((axis.dFrom - axis.dBase) / dStep) * dStep;
    return dLattice + (axis.dPhase - std::floor(axis.dPhase / dStep) * dStep) + axis.dBase;
}

// The positions of the dotted lines of one axis, given its first major
// line x0, while they stay at or before dTo.
template <typename Draw>
void ForEachFineLine(const GridAxis& axis, double x0, double dTo, Draw draw)
{
    const double dStep = std::fabs(axis.dSpacing);
    if (!(dStep >= kMinSpacing))
        return;
    double x = FirstLine(axis, dStep);
    if (axis.dSpacing > 0.0) {
        // Halfway between the major lines.
        if (RoundToInt(x) == RoundToInt(x0))
            x += dStep;
        for (; x <= dTo; x += 2.0 * dStep)
            draw(RoundToInt(x));
        return;
    }
    // A subdivision: every step but those on the major lines.
    for (; x <= dTo; x += dStep) {
        const long nIndex = std::lround(std::floor((x - x0) / dStep + kIndexTolerance));
        if (nIndex % kSubdivisions != 0)
            draw(RoundToInt(x));
    }
}

// Two-point segments collected for one PolyPolyline call.
class DashList {
public:
    void Add(const CPoint& ptFrom, const CPoint& ptTo)
    {
        m_points.push_back(ptFrom);
        m_points.push_back(ptTo);
    }
    void Draw(CDC* pDC)
    {
        if (m_points.empty() || pDC == nullptr)
            return;
        const std::vector<DWORD> counts(m_points.size() / 2, 2);
        pDC->PolyPolyline(m_points.data(), counts.data(), static_cast<int>(counts.size()));
    }

private:
    std::vector<POINT> m_points;
};

// The first dash at or before nFrom, aligned to kDashPeriod from nBase.
int FirstDash(int nFrom, int nBase)
{
    const int nOffset = (nFrom - nBase) % kDashPeriod;
    return nFrom - (nOffset < 0 ? nOffset + kDashPeriod : nOffset);
}

}  // namespace

void CVelmoraView::DrawGrid(CDrawDevice* pDev, CRect* prc)
{
    if (pDev == nullptr || pDev->GetDC() == nullptr || !m_pContext)
        return;
    UpdateGridSpacing();

    CRect area;
    if (prc != nullptr) {
        area = *prc;
    } else {
        CRect rcClient;
        GetClientRect(&rcClient);
        const CRect rcPage = GetPageDeviceRect();
        if (!area.IntersectRect(&rcClient, &rcPage))
            return;
    }
    if (area.IsRectEmpty())
        return;

    const double dScale = m_pContext->GetDrawingScale();
    const double s = std::isfinite(dScale) && dScale > 0.0 ? dScale : 1.0;
    const double zoom = m_pContext->GetZoom();
    const CDPoint& offset = *m_pContext->GetScrollOffset();
    const CDPoint& origin = *m_pContext->GetOrigin();
    GridAxis ax;
    ax.dSpacing = m_dGridSpacingX;
    ax.dPhase = m_pContext->GetPixelsPerUnitX() * m_dGridOriginX * zoom / s;
    ax.dBase = offset.x + origin.x;
    ax.dFrom = area.left;
    GridAxis ay;
    ay.dSpacing = m_dGridSpacingY;
    ay.dPhase = m_pContext->GetPixelsPerUnitY() * m_dGridOriginY * zoom / s;
    ay.dBase = offset.y + origin.y;
    ay.dFrom = area.top;
    if (!std::isfinite(ax.dPhase))
        ax.dPhase = 0.0;
    if (!std::isfinite(ay.dPhase))
        ay.dPhase = 0.0;

    // The distance of the major lines.
    auto majorStep = [this](double dSpacing) {
        double d = std::fabs(dSpacing);
        if (m_bShowFineGrid) {
            if (dSpacing > 0.0 && dSpacing <= kFineDoubling)
                d *= 2.0;
            else if (dSpacing < 0.0)
                d *= kSubdivisions;
        }
        return d;
    };
    const double sx = majorStep(m_dGridSpacingX);
    const double sy = majorStep(m_dGridSpacingY);

    const int nWidth = pDev->GetDrawMode() == CDrawDevice::kDrawPrinter
        ? CPaint::CeilPixels(m_pContext->GetDeviceScaleX())
        : 0;
    CPen pen(PS_SOLID, nWidth, viewdraw::kGridColor);
    CPen* pOldPen = pDev->SelectPen(&pen);
    const int nOldPattern = pDev->SetLinePattern(1);

    const bool bAxisX = std::isfinite(sx) && sx >= kMinSpacing;
    const bool bAxisY = std::isfinite(sy) && sy >= kMinSpacing;
    const double x0 = bAxisX ? FirstLine(ax, sx) : 0.0;
    const double y0 = bAxisY ? FirstLine(ay, sy) : 0.0;
    if (bAxisX) {
        for (double x = x0; x <= area.right; x += sx) {
            const int nx = RoundToInt(x);
            pDev->MoveTo(nx, area.top);
            pDev->LineTo(nx, area.bottom);
        }
    }
    if (bAxisY) {
        for (double y = y0; y <= area.bottom; y += sy) {
            const int ny = RoundToInt(y);
            pDev->MoveTo(area.left, ny);
            pDev->LineTo(area.right, ny);
        }
    }

    if (m_bShowFineGrid) {
        // Thousands of dashes: one polyline call strokes them all.
        DashList dashes;
        const int nBaseX = ClampPixels(ax.dBase);
        const int nBaseY = ClampPixels(ay.dBase);
        if (bAxisX && std::isfinite(m_dGridSpacingX) && m_dGridSpacingX <= kFineDoubling) {
            ForEachFineLine(ax, x0, area.right, [&](int nx) {
                for (int v = FirstDash(area.top, nBaseY); v < area.bottom; v += kDashPeriod)
                    dashes.Add(CPoint(nx, v), CPoint(nx, v + kDash));
            });
        }
        if (bAxisY && std::isfinite(m_dGridSpacingY) && m_dGridSpacingY <= kFineDoubling) {
            ForEachFineLine(ay, y0, area.bottom, [&](int ny) {
                for (int v = FirstDash(area.left, nBaseX); v < area.right; v += kDashPeriod)
                    dashes.Add(CPoint(v, ny), CPoint(v + kDash, ny));
            });
        }
        dashes.Draw(pDev->GetDC());
    }
    pDev->SetLinePattern(nOldPattern);
    pDev->SelectPen(pOldPen);
}
