// Laying a text block's own text out for its box: the measuring device, the
// extent kept for the box, the background and the hit tests, and the size
// of the text with its margins.
#include <cmath>

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextLayout.h"
#include "engine/shapes/TextMetrics.h"
#include "platform/mfc/DC.h"

namespace {

// Whether text measured on the device has the screen's sizes: a device that
// draws on a DC for the screen, while the context maps at the screen's
// resolution.
bool MeasuresAsScreen(const CViewContext* pContext, const CDrawDevice* pDevice)
{
    if (pContext == nullptr || pDevice == nullptr || pDevice->GetDC() == nullptr)
        return false;
    if (pDevice->GetDrawMode() != CDrawDevice::kDrawScreen || pDevice->IsPrinting())
        return false;
    return pContext->GetPixelsPerUnitY() == CViewContext::ResolutionFromDpi(pContext->GetScreenDpiY());
}

}  // namespace

CBlockTextLayout::CBlockTextLayout(CTextBlock& block, CDrawDevice* pDevice)
{
    const CPaint* pOwner = block.GetOwner();
    const CViewContext* pContext = pOwner != nullptr ? pOwner->GetViewContext() : nullptr;
    m_dScale = block.GetDrawingScale();
    if (!IsTextMetricsSourceInstalled() && MeasuresAsScreen(pContext, pDevice))
        m_pDeviceMetrics = std::make_unique<CGdiTextMetrics>(pDevice->GetDC()->AttribDC());
    CTextMetricsSource& source = m_pDeviceMetrics != nullptr
        ? static_cast<CTextMetricsSource&>(*m_pDeviceMetrics)
        : GetTextMetricsSource();
    m_pLayout = std::make_unique<CTextLayout>(block, source, m_dScale);
}

CBlockTextLayout::~CBlockTextLayout() = default;

void CTextBlock::LayoutText(CDrawDevice* pDevice)
{
    CBlockTextLayout layout(*this, pDevice);
    layout.Get().Compute(GetText(), TextWidth.GetValue(), true);
    SetTextExtent(layout.Get().GetExtentMin(), layout.Get().GetExtentMax());
}

CDPoint CTextBlock::GetTextExtent(int bAlign)
{
    CBlockTextLayout layout(*this, nullptr);
    layout.Get().Compute(GetText(), TextWidth.GetValue(), bAlign != 0);
    SetTextExtent(layout.Get().GetExtentMin(), layout.Get().GetExtentMax());
    const double s = layout.GetScale();
    return CDPoint(m_ExtentMax.x - m_ExtentMin.x
                       + s * (m_Format.LeftMargin.GetValue() + m_Format.RightMargin.GetValue()),
                   m_ExtentMax.y - m_ExtentMin.y
                       + s * (m_Format.TopMargin.GetValue() + m_Format.BottomMargin.GetValue()));
}
