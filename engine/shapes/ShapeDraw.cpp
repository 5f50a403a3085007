// The path shape on a drawing device: the shadow pass, the fill, the line
// ends and outline, then the text, with the outline pen of the shape's line
// format. The fills themselves are in ShapeFill.cpp.
#include <cmath>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"

namespace {

// The outline pen: solid, or the null pen for a shape without a line.
void MakeOutlinePen(CPen& pen, int nLinePattern, int nWidth, COLORREF color)
{
    pen.CreatePen(nLinePattern != 0 ? PS_SOLID : PS_NULL, nWidth, color);
}

}  // namespace

int CShape::GetOutlinePenWidth() const
{
    if (m_LineFormat.LinePattern == 0 || m_Context == nullptr)
        return 0;
    const double dScale = m_Context->GetDeviceScaleX();
    if (m_LineFormat.LineWeight != 0)
        return CeilPixels(m_LineFormat.LineWeight * dScale);
    // A hairline is one pixel on the screen (width 0) but one page unit on
    // paper, where a pixel would vanish.
    const CDrawDevice* pDevice = m_Context->GetDevice();
    const bool bPrinting = pDevice != nullptr && pDevice->GetDC() != nullptr && pDevice->IsPrinting();
    return bPrinting ? CeilPixels(dScale) : 0;
}

int CShape::Draw()
{
    return DrawPasses(TRUE);
}

int CShape::DrawPasses(BOOL bFill)
{
    if (!CPaint::Draw())
        return 0;
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return 0;
    const int nOldBkMode = pDevice->SetBkMode(TRANSPARENT);
    // Dashes grow with the zoom.
    pDevice->SetPatternScale(m_Context->GetDeviceScaleX());
    CDeviceSelectGuard selectPattern(pDevice);
    selectPattern.SetLinePattern(m_LineFormat.LinePattern);
    if (m_Fill.ShadowPattern != 0)
        DrawShadow();

    // A coloured layer gives its colour to the outline and the line ends,
    // not to the fill or the text.
    COLORREF lineColor = GetOutlineColor();
    CPen pen;
    MakeOutlinePen(pen, m_LineFormat.LinePattern, GetOutlinePenWidth(), lineColor);
    if (bFill)
        FillSections(m_Fill.FillColor.GetValue(), m_Fill.FillPatColor, m_Fill.FillPattern);
    {
        CDeviceSelectGuard selectPen(pDevice);
        selectPen.SelectPenWidth(&pen);
        StrokeSections(&lineColor, TRUE);
        if (m_ShowText.GetValue() != 0 && m_pTextBlock)
            m_pTextBlock->Draw(TRUE, RGB(0, 0, 0));
    }
    pDevice->SetBkMode(nOldBkMode);
    return 1;
}

void CShape::DrawShadow()
{
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return;
    m_Context->SetShadowOffset(m_Context->GetShadowOffsetX(), m_Context->GetShadowOffsetY());
    if (m_Fill.FillPattern != 0)
        FillSections(m_Fill.ShadowColor, m_Fill.ShadowPatColor, m_Fill.ShadowPattern);
    // The shadow keeps its own colour on a coloured layer.
    COLORREF color = m_Context->GetPaletteColor(m_Fill.ShadowColor);
    CPen pen;
    MakeOutlinePen(pen, m_LineFormat.LinePattern, GetOutlinePenWidth(), color);
    {
        CDeviceSelectGuard selectPen(pDevice);
        selectPen.SelectPenWidth(&pen);
        StrokeSections(&color, FALSE);
        // Only an unfilled shape lets its text's shadow show; hidden text
        // casts none.
        if (m_Fill.FillPattern == 0 && m_ShowText.GetValue() != 0 && m_pTextBlock)
            m_pTextBlock->Draw(FALSE, color);
    }
    m_Context->SetShadowOffset(0, 0);
}
