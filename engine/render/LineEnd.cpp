// CLineEnd: placing a style's figure at the tip, drawing it through the
// device, the hit test and the bounds.
#include "engine/render/LineEnd.h"

#include <cmath>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/LineEndOwner.h"
#include "engine/render/LineEndTable.h"
#include "engine/render/ViewContext.h"
#include "platform/base/NumberText.h"

CLineEnd::CLineEnd(CLineEndOwner* pOwner)
    : m_pOwner(pOwner)
{
}

// Null both without an owner and when the owner is in no view. Draw then gives up, while the
// measuring methods carry on with a drawing scale of 1.
CViewContext* CLineEnd::GetContext() const
{
    return m_pOwner != nullptr ? m_pOwner->GetLineEndContext() : nullptr;
}

// The size class gives the base factor and the view enlarges it: class 3 (1.5) at drawing scale 2
// gives 3. Draw and UnionBounds share it, so the box fits the figure as drawn.
double CLineEnd::GetPlacementFactor() const
{
    const CViewContext* pContext = GetContext();
    const double dScale = pContext != nullptr ? pContext->GetDrawingScale() : 1.0;
    return LineEndSizeFactor(m_nSizeClass) * dScale;
}

// Rotates the table point by the angle, scales it, then moves it to the tip. With angle pi/2,
// factor 2 and tip (100, 50), the point (10, 0) lands on (100, 70). The style is not checked here,
// so callers must have ruled out a null row first.
CDPoint CLineEnd::PlacePoint(int nIndex, double f) const
{
    const LineEndStyle* pStyle = GetLineEndStyle(m_nStyle);
    const double tx = pStyle->points[nIndex][0];
    const double ty = pStyle->points[nIndex][1];
    const double c = std::cos(m_dAngle);
    const double s = std::sin(m_dAngle);
    return CDPoint((c * tx - s * ty) * f + m_Tip.x, (s * tx + c * ty) * f + m_Tip.y);
}

// For circle kinds the first table pair is (radius, distance from the tip), so it must not go
// through PlacePoint. A pair (4, 6) at factor 1.5 gives radius 6 and a centre 9 units from the tip
// along the angle.
void CLineEnd::PlaceCircle(double f, CDPoint& centre, double& dRadius) const
{
    const LineEndStyle* pStyle = GetLineEndStyle(m_nStyle);
    dRadius = pStyle->points[0][0] * f;
    const double dDistance = pStyle->points[0][1] * f;
    centre = CDPoint(std::cos(m_dAngle) * dDistance + m_Tip.x, std::sin(m_dAngle) * dDistance + m_Tip.y);
}

int CLineEnd::Draw(CDrawDevice* pDevice) const
{
    const LineEndStyle* pStyle = GetLineEndStyle(m_nStyle);
    if (pStyle == nullptr || pStyle->nKind == LINEEND_NONE)
        return 1;
    if (pDevice == nullptr || pDevice->GetDC() == nullptr)
        return 1;
    const CViewContext* pContext = GetContext();
    if (pContext == nullptr)
        return 1;

    // The guard is declared after the objects it selects, so that it puts the
    // caller's objects back before they are deleted.
    CPen pen;
    CBrush brush;
    CDeviceSelectGuard guard(pDevice);
    guard.SetLinePattern(1);
    double dWidth;
    // A weight of 0 on a printer takes its width from the device scale. Elsewhere it gives a pen
    // of width 0, which GDI draws one pixel wide. Rounding up keeps a thin positive weight from
    // becoming 0: 0.4 becomes 1.
    if (m_nWeight == 0 && pDevice->GetDrawMode() == CDrawDevice::kDrawPrinter)
        dWidth = std::ceil(pContext->GetDeviceScaleCopy());
    else
        dWidth = std::ceil(m_nWeight * pContext->GetPixelsPerScaledUnitX() * pContext->GetDrawingScale());
    pen.CreatePen(PS_SOLID, platform::DoubleToInt(dWidth), m_Color);
    brush.CreateSolidBrush(m_Color);
    guard.SelectPen(&pen);
    guard.SelectBrush(&brush);

    const double f = GetPlacementFactor();
    const int nPoints = pStyle->nPoints;
    // The fixed size relies on no table row having more than kLineEndMaxPoints points.
    POINT points[kLineEndMaxPoints];
    // For circle kinds entry 0 is converted too, but it holds no vertex, and their case below
    // reads from entry 1 on.
    for (int i = 0; i < nPoints; i++)
        points[i] = pContext->PageToDevicePoint(PlacePoint(i, f));

    switch (pStyle->nKind) {
    case LINEEND_FILLED: {
        // Filled with the brush and no outline.
        CPen nullPen;
        nullPen.CreatePen(PS_NULL, 0, RGB(0, 0, 0));
        // Declared after nullPen, so the coloured pen is selected again before nullPen is
        // destroyed. The outer guard's brush stays selected and fills the polygon.
        CDeviceSelectGuard noOutline(pDevice);
        noOutline.SelectPen(&nullPen);
        pDevice->Polygon(points, nPoints);
        break;
    }
    case LINEEND_OUTLINE:
        // One stroke for the whole outline.
        pDevice->MoveTo(points[0].x, points[0].y);
        pDevice->BeginLineBatch();
        for (int i = 1; i < nPoints; i++)
            pDevice->LineTo(points[i].x, points[i].y);
        // LineTo leaves the figure open, so the last side back to the first point is drawn
        // explicitly.
        pDevice->LineTo(points[0].x, points[0].y);
        pDevice->EndLineBatch();
        break;
    case LINEEND_SPOKES:
        for (int i = 1; i < nPoints; i++) {
            // Each LineTo moves the current position to its end, so every spoke must start again
            // from the hub.
            pDevice->MoveTo(points[0].x, points[0].y);
            pDevice->LineTo(points[i].x, points[i].y);
        }
        break;
    case LINEEND_FILLED_CIRCLE:
    case LINEEND_CIRCLE: {
        CDPoint centre;
        double r = 0.0;
        PlaceCircle(f, centre, r);
        // Only two opposite corners are mapped, because turning a circle about its centre changes
        // nothing; the angle already went into the centre.
        const CPoint corner1 = pContext->PageToDevicePoint(CDPoint(centre.x - r, centre.y + r));
        const CPoint corner2 = pContext->PageToDevicePoint(CDPoint(centre.x + r, centre.y - r));
        const CRect box(corner1.x, corner1.y, corner2.x, corner2.y);
        if (pStyle->nKind == LINEEND_FILLED_CIRCLE)
            pDevice->EllipseRect(box);
        else
            pDevice->EllipseOutline(box);
        // The count includes the radius pair, so 1 means a circle alone. Further points form a
        // closed polygon that starts and ends at entry 1.
        if (nPoints > 1) {
            pDevice->MoveTo(points[1].x, points[1].y);
            for (int i = 2; i < nPoints; i++)
                pDevice->LineTo(points[i].x, points[i].y);
            pDevice->LineTo(points[1].x, points[1].y);
        }
        break;
    }
    default:
        break;
    }

    return 1;
}

// Tests each side in turn, the last one wrapping round to nFirst: with nFirst 1 and 4 points the
// sides are 1-2, 2-3 and 3-1. Circle kinds pass 1 to skip the radius pair. The owner and the style
// must not be null, which HitTest ensures.
bool CLineEnd::HitOutline(const CDPoint& point, int nFirst, double f) const
{
    const LineEndStyle* pStyle = GetLineEndStyle(m_nStyle);
    const int nPoints = pStyle->nPoints;
    for (int i = nFirst; i < nPoints; i++) {
        const int nNext = i + 1 < nPoints ? i + 1 : nFirst;
        if (m_pOwner->HitSegment(point, PlacePoint(i, f), PlacePoint(nNext, f)) != 0)
            return true;
    }
    return false;
}

BOOL CLineEnd::HitTest(const CDPoint& point) const
{
    const LineEndStyle* pStyle = GetLineEndStyle(m_nStyle);
    if (pStyle == nullptr || pStyle->nKind == LINEEND_NONE || m_pOwner == nullptr)
        return FALSE;
    const CViewContext* pContext = GetContext();
    const double dScale = pContext != nullptr ? pContext->GetDrawingScale() : 1.0;
    // Single precision, as the figures have always been hit-tested.
    const float fSize = static_cast<float>(LineEndSizeFactor(m_nSizeClass));
    // The outline, spoke and circle tests work in page units and need the drawing scale in the
    // factor. The filled case uses fSize alone, since it divides the scale out of the coordinates
    // instead.
    const float fPlacement = fSize * static_cast<float>(dScale);
    const int nPoints = pStyle->nPoints;

    switch (pStyle->nKind) {
    case LINEEND_FILLED: {
        // The polygon in whole page units at drawing scale 1.
        const double c = std::cos(m_dAngle);
        const double s = std::sin(m_dAngle);
        POINT vertices[kLineEndMaxPoints];
        for (int i = 0; i < nPoints; i++) {
            const double tx = pStyle->points[i][0];
            const double ty = pStyle->points[i][1];
            // Only the tip is divided by the scale, as the figure's own size has not been
            // multiplied by it. At scale 2 a tip at x 300 becomes 150.
            vertices[i].x = platform::DoubleToInt((c * tx - s * ty) * fSize + m_Tip.x / dScale);
            vertices[i].y = platform::DoubleToInt((s * tx + c * ty) * fSize + m_Tip.y / dScale);
        }
        CRgn region;
        // A region that cannot be created counts as a miss.
        if (!region.CreatePolygonRgn(vertices, nPoints, ALTERNATE))
            return FALSE;
        // The tested point must be divided by the same scale as the vertices, or the two would be
        // compared in different units.
        return region.PtInRegion(platform::DoubleToInt(point.x / dScale),
                                 platform::DoubleToInt(point.y / dScale));
    }
    case LINEEND_OUTLINE:
        return HitOutline(point, 0, fPlacement) ? TRUE : FALSE;
    case LINEEND_SPOKES: {
        const CDPoint first = PlacePoint(0, fPlacement);
        for (int i = 1; i < nPoints; i++) {
            if (m_pOwner->HitSegment(point, first, PlacePoint(i, fPlacement)) != 0)
                return TRUE;
        }
        return FALSE;
    }
    case LINEEND_FILLED_CIRCLE:
    case LINEEND_CIRCLE: {
        CDPoint centre;
        double r = 0.0;
        PlaceCircle(fPlacement, centre, r);
        const double dDistance = std::hypot(point.x - centre.x, point.y - centre.y);
        if (pStyle->nKind == LINEEND_CIRCLE) {
            const double dScaleOverZoom = pContext != nullptr ? pContext->GetScaleOverZoom() : 1.0;
            // Since everything inside the circle hits anyway, this band only adds reach outside
            // it. With radius 10, weight 4 and a scale over zoom of 1, points less than 15 from
            // the centre hit.
            if (std::fabs(dDistance - r) < 3.0 * dScaleOverZoom + m_nWeight / 2)
                return TRUE;
        }
        if (dDistance <= r)
            return TRUE;
        return (nPoints > 1 && HitOutline(point, 1, fPlacement)) ? TRUE : FALSE;
    }
    default:
        return FALSE;
    }
}

// Needs no owner or view, as the factor falls back to drawing scale 1. The box covers the figure's
// geometry and takes no account of the pen's width.
void CLineEnd::UnionBounds(CDPoint& minPoint, CDPoint& maxPoint) const
{
    const LineEndStyle* pStyle = GetLineEndStyle(m_nStyle);
    if (pStyle == nullptr || pStyle->nKind == LINEEND_NONE)
        return;
    // The four tests are independent, so one point can move both corners. A box that starts
    // inverted, with its minimum above its maximum, therefore collapses onto the first point.
    auto widen = [&](const CDPoint& pt) {
        if (pt.x < minPoint.x)
            minPoint.x = pt.x;
        if (pt.y < minPoint.y)
            minPoint.y = pt.y;
        if (pt.x > maxPoint.x)
            maxPoint.x = pt.x;
        if (pt.y > maxPoint.y)
            maxPoint.y = pt.y;
    };
    const double f = GetPlacementFactor();
    int nFirst = 0;
    if (pStyle->nKind == LINEEND_FILLED_CIRCLE || pStyle->nKind == LINEEND_CIRCLE) {
        CDPoint centre;
        double r = 0.0;
        PlaceCircle(f, centre, r);
        widen(CDPoint(centre.x - r, centre.y - r));
        widen(CDPoint(centre.x + r, centre.y + r));
        // Entry 0 was already used as radius and distance; placing it as a vertex would widen the
        // box by a point that is not in the figure.
        nFirst = 1;
    }
    for (int i = nFirst; i < pStyle->nPoints; i++)
        widen(PlacePoint(i, f));
}
