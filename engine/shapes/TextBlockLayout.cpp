// Laying a text block's own text out for its box.
#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextLayout.h"
#include "engine/shapes/TextMetrics.h"

void CTextBlock::LayoutText(CDrawDevice* /*pDevice*/)
{
    const CViewContext* pContext = m_Owner != nullptr ? m_Owner->GetViewContext() : nullptr;
    const double dScale = pContext != nullptr ? pContext->GetDrawingScale() : 1.0;
    CTextLayout layout(*this, GetTextMetricsSource(), dScale);
    layout.Compute(GetText(), TextWidth.GetValue(), true);
    SetTextExtent(layout.GetExtentMin(), layout.GetExtentMax());
}
