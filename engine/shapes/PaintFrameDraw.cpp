// The shadow and frame that box shapes without geometry (pictures, embedded
// objects) draw around themselves.
#include <cmath>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/FillPatterns.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "platform/base/NumberText.h"

// The shadow is filled and the frame stroked as two separate passes over four corners the caller
// has already placed in device coordinates. Both take colours from the view's palette, scale and
// drawing through m_Context, which must be set because neither pass tests it. Each pass saves the
// device's modes and colours, selects its own pen or brush inside a nested scope, and puts the old
// values back before it ends.
int CPaint::CeilPixels(double dPixels)
{
    // The small subtraction keeps rounding noise from adding a pixel: 3.0000000001 gives 3, while
    // 3.01 gives 4 and 0 stays 0.
    return platform::DoubleToInt(std::ceil(dPixels - 1e-9));
}

void CPaint::DrawShadowPolygon(CDrawDevice& device, const POINT (&corners)[4]) const
{
    const COLORREF color = m_Context->GetPaletteColor(m_Fill.ShadowColor);
    CBrush brush;
    if (!CreateFillBrush(brush, m_Fill.ShadowPattern, color))
        return;
    // The null pen leaves the shadow without an outline. Pen and brush are declared outside the
    // guards' scopes, so they outlive their selection.
    CPen pen(PS_NULL, 0, color);
    // A pattern brush paints its clear bits in the text colour and its set
    // bits in the background colour.
    const COLORREF oldBkColor = device.SetBkColor(m_Context->GetPaletteColor(m_Fill.ShadowPatColor));
    const int nOldBkMode = device.SetBkMode(OPAQUE);
    {
        CDeviceSelectGuard selectPen(&device);
        selectPen.SelectPen(&pen);
        const COLORREF oldTextColor = device.SetTextColor(color);
        {
            CDeviceSelectGuard selectBrush(&device);
            selectBrush.SelectBrush(&brush);
            device.Polygon(corners, 4);
            device.SetTextColor(oldTextColor);
        }
        device.SetBkColor(oldBkColor);
    }
    device.SetBkMode(nOldBkMode);
}

void CPaint::DrawFramePolygon(CDrawDevice& device, const POINT (&corners)[4], double dPaperHairline) const
{
    const int nPattern = m_LineFormat.LinePattern;
    COLORREF color = m_Context->GetPaletteColor(m_LineFormat.LineColor);
    const CDrawingBase* pDrawing = m_Context->GetDrawing();
    if (pDrawing != nullptr && pDrawing->IsLayerColored(m_LayerInd))
        color = pDrawing->GetLayerColor(m_LayerInd);
    CPen pen;
    if (nPattern == 0) {
        pen.CreatePen(PS_NULL, 0, color);
    } else {
        // A hairline is one pixel on the screen but one page unit on paper.
        const bool bHairlineOnPaper = m_LineFormat.LineWeight == 0
            && device.GetDrawMode() == CDrawDevice::kDrawPrinter;
        // On the screen a weight of 0 yields a pen of width 0, which GDI draws one pixel wide. Any
        // other weight rounds up: 0.01 at 96 pixels per unit and zoom 1 is 0.96, so 1 pixel.
        const double dPixels = bHairlineOnPaper
            ? dPaperHairline
            : m_LineFormat.LineWeight * m_Context->GetPixelsPerUnitX() * m_Context->GetZoom();
        pen.CreatePen(PS_SOLID, CeilPixels(dPixels), color);
    }
    const int nOldBkMode = device.SetBkMode(TRANSPARENT);
    device.SetPatternScale(m_Context->GetDeviceScaleX());
    CDeviceSelectGuard selectPattern(&device);
    selectPattern.SetLinePattern(nPattern);
    {
        CDeviceSelectGuard selectPen(&device);
        selectPen.SelectPenWidth(&pen);
        device.MoveToPoint(corners[0]);
        // The fourth step wraps to corners[0] and closes the frame.
        for (int i = 1; i <= 4; ++i)
            device.LineToPoint(corners[i % 4]);
    }
    device.SetBkMode(nOldBkMode);
}
