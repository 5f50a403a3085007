// CTextBlock's measuring for the formula functions "textwidth" and
// "textheight": a layout of any text in the block's format, at the owner's
// drawing scale, through the process's text metrics source.
#include "engine/shapes/TextBlock.h"

#include "engine/shapes/TextLayout.h"
#include "engine/shapes/TextMetrics.h"

double CTextBlock::MeasureTextWidth(const CString& strText, double dWidth, int bAlign)
{
    const double dScale = GetDrawingScale();
    CTextLayout layout(*this, GetTextMetricsSource(), dScale);
    layout.Compute(strText, dWidth, bAlign != 0);
    const double dMargins = m_Format.LeftMargin.GetValue() + m_Format.RightMargin.GetValue();
    return layout.GetExtentMax().x - layout.GetExtentMin().x + dScale * dMargins;
}

double CTextBlock::MeasureTextHeight(const CString& strText, double dWidth)
{
    const double dScale = GetDrawingScale();
    CTextLayout layout(*this, GetTextMetricsSource(), dScale);
    layout.Compute(strText, dWidth, true);
    const double dMargins = m_Format.TopMargin.GetValue() + m_Format.BottomMargin.GetValue();
    return layout.GetExtentMax().y - layout.GetExtentMin().y + dScale * dMargins;
}
