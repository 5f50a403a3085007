// COleObj on a drawing device: the shadow, the item's picture in the frame,
// and the frame in the shape's line format.
#include <algorithm>
#include <cmath>

#include "engine/render/DrawDevice.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/EmbeddedItem.h"
#include "engine/render/FillPatterns.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/GdiObject.h"

namespace {

// The output mode of a printer pass (CDrawDevice::GetDrawMode).
constexpr int kPrintingMode = 2;

// Pixels rounded up, forgiving the last bits of a product that should be
// whole.
int CeilPixels(double dPixels)
{
    return static_cast<int>(std::ceil(dPixels - 1e-9));
}

}  // namespace

RECT COleObj::GetDeviceFrame() const
{
    const POINT a = LocalToDevice(CDPoint(0.0, 0.0));
    const POINT b = LocalToDevice(CDPoint(m_Xform.Width.GetValue(), m_Xform.Height.GetValue()));
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void COleObj::DrawShadow(CDrawDevice& device)
{
    CBrush brush;
    if (!CreateFillBrush(brush, m_Fill.ShadowPattern, m_Context->GetPaletteColor(m_Fill.ShadowColor)))
        return;
    const double sx = m_Context->GetShadowOffsetX();
    const double sy = m_Context->GetShadowOffsetY();
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    const POINT corners[4] = {LocalToDevice(CDPoint(sx, sy)), LocalToDevice(CDPoint(w + sx, sy)),
                              LocalToDevice(CDPoint(w + sx, h + sy)), LocalToDevice(CDPoint(sx, h + sy))};
    CPen nullPen;
    nullPen.CreatePen(PS_NULL, 0, RGB(0, 0, 0));
    // A pattern brush paints its clear bits in the text colour and its set
    // bits in the background colour.
    const COLORREF oldBkColor = device.SetBkColor(m_Context->GetPaletteColor(m_Fill.ShadowPatColor));
    const int nOldBkMode = device.SetBkMode(OPAQUE);
    CPen* pOldPen = device.SelectPen(&nullPen);
    const COLORREF oldTextColor = device.SetTextColor(m_Context->GetPaletteColor(m_Fill.ShadowColor));
    CBrush* pOldBrush = device.SelectBrush(&brush);
    device.Polygon(corners, 4);
    device.SetTextColor(oldTextColor);
    device.SelectBrush(pOldBrush);
    device.SetBkColor(oldBkColor);
    device.SelectPen(pOldPen);
    device.SetBkMode(nOldBkMode);
}

void COleObj::DrawFrameOutline(CDrawDevice& device)
{
    const int nPattern = m_LineFormat.LinePattern;
    int nWidth = 0;
    if (nPattern != 0) {
        // A hairline is one pixel on the screen but one page unit on paper.
        nWidth = m_LineFormat.LineWeight == 0 && device.GetDrawMode() == kPrintingMode
            ? CeilPixels(m_Context->GetDeviceScaleCopy())
            : CeilPixels(m_LineFormat.LineWeight * m_Context->GetPixelsPerUnitX() * m_Context->GetZoom());
    }
    const CDrawingBase* pDrawing = m_Context->GetDrawing();
    const COLORREF color = pDrawing != nullptr && pDrawing->IsLayerColored(m_LayerInd)
        ? pDrawing->GetLayerColor(m_LayerInd)
        : m_Context->GetPaletteColor(m_LineFormat.LineColor);
    CPen pen;
    pen.CreatePen(nPattern != 0 ? PS_SOLID : PS_NULL, nWidth, color);

    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    const POINT corners[4] = {LocalToDevice(CDPoint(0.0, 0.0)), LocalToDevice(CDPoint(w, 0.0)),
                              LocalToDevice(CDPoint(w, h)), LocalToDevice(CDPoint(0.0, h))};
    const int nOldBkMode = device.SetBkMode(TRANSPARENT);
    device.SetPatternScale(m_Context->GetDeviceScaleX());
    const int nOldPattern = device.SetLinePattern(nPattern);
    CPen* pOldPen = device.SelectPenWidth(&pen);
    device.MoveTo(corners[0].x, corners[0].y);
    for (int i : {1, 2, 3, 0})
        device.LineTo(corners[i].x, corners[i].y);
    device.SelectPen(pOldPen);
    device.SetBkMode(nOldBkMode);
    device.SetLinePattern(nOldPattern);
}

int COleObj::DrawPasses(bool bContent)
{
    if (!CPaint::Draw() || m_InteractionState != INTERACT_IDLE)
        return 0;
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return 0;
    const RECT frame = GetDeviceFrame();
    if (m_Fill.ShadowPattern != 0 && m_Fill.FillPattern != 0)
        DrawShadow(*pDevice);
    if (bContent) {
        if (m_pClientItem == nullptr)
            return 0;
        m_pClientItem->SetPositionRect(frame);
        // A picture that cannot be drawn gets no frame either.
        if (!m_pClientItem->Draw(pDevice->GetDC(), frame))
            return 0;
    }
    DrawFrameOutline(*pDevice);
    return 1;
}

int COleObj::Draw()
{
    return DrawPasses(true);
}

int COleObj::DrawContent()
{
    return DrawPasses(false);
}
