// The text step of the picture conversion: a text primitive becomes a path
// shape without line or fill whose box holds the text, placed by the
// primitive's alignment code, its font size fitted to a target height when
// the picture gives one.
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/cells/Measure.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/FontTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/PictureConvertWalk.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextMetrics.h"

namespace {

constexpr double kDegreesToRadians = 3.1415926535 / 180.0;
// A target height beyond any real letter stops the fitting here.
constexpr int kMaxFittedSize = 1638;

// The em height in pixels of a font of nPoints at nDpi, as a LOGFONT wants
// it (negative: the character height).
LONG FontHeight(int nPoints, int nDpi)
{
    return -static_cast<LONG>(std::lround(static_cast<double>(nPoints) * nDpi / 72.0));
}

// The current metrics of the run's font at its size.
void MeasureRunFont(CTextBlock& block, const CCharacterRun& run, TEXTMETRIC& metrics)
{
    CTextMetricsSource& source = GetTextMetricsSource();
    LOGFONT font;
    CTextBlock::ClearLogFont(font);
    block.MakeLogFont(font, run);
    font.lfHeight = FontHeight(run.Size.GetValue(), source.GetDpiY());
    source.SelectFont(font);
    source.GetMetrics(metrics);
}

// Which part of the text's box the position is, by alignment code: its
// lower edge, its middle or its upper edge along an axis.
enum class Along { Start, Middle, End };

Along Horizontal(int nCode)
{
    switch (nCode) {
    case 1:
    case 4:
    case 9:
    case 10:
    case 11:
        return Along::Middle;
    case 2:
    case 12:
    case 13:
    case 14:
        return Along::End;
    default:
        return Along::Start;
    }
}

// End: the position is the box's edge of greater y (the box lies toward
// lower y), Start: its edge of lower y.
Along Vertical(int nCode)
{
    switch (nCode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
    case 12:
        return Along::End;
    case 7:
    case 10:
    case 13:
        return Along::Middle;
    default:
        return Along::Start;
    }
}

// The lower edge of a box of the extent whose part named by along lies at v.
double Low(Along along, double v, double extent)
{
    switch (along) {
    case Along::Middle:
        return v - extent / 2.0;
    case Along::End:
        return v - extent;
    default:
        return v;
    }
}

}  // namespace

int CPictureConvertWalk::FontIndexOf(const std::string& strFace)
{
    // A LOGFONT and the font list keep 31 bytes and a terminator, whatever
    // the picture stored.
    char szFace[LF_FACESIZE] = {};
    std::memcpy(szFace, strFace.data(), std::min(strFace.size(), sizeof(szFace) - 1));
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pDrawing == nullptr)
        return 0;
    int nIndex = pDrawing->FindFont(CString(szFace), DEFAULT_CHARSET);
    if (nIndex < 0) {
        CFontFace face;
        face.Set(szFace, DEFAULT_CHARSET, 0);
        nIndex = pDrawing->AppendFont(face);
    }
    return nIndex < 0 ? 0 : nIndex;
}

double CPictureConvertWalk::TextOffset(CShape* pShape, BOOL bBaseline)
{
    if (m_bHaveCachedOffset && m_bCachedBaseline == bBaseline && m_CachedRun.IsEqual(m_Run))
        return m_dCachedOffset;
    TEXTMETRIC metrics{};
    MeasureRunFont(*pShape->GetTextBlock(1), m_Run, metrics);
    const double dDpi = GetTextMetricsSource().GetDpiY();
    double d = 0.0;
    if (bBaseline) {
        double dPerUnit = m_pContext->GetPixelsPerUnitY();
        if (!(dPerUnit > 0.0))
            dPerUnit = dDpi / 254.0;
        d = metrics.tmAscent / dPerUnit;
    } else if (m_Run.Size.GetValue() <= 7) {
        d = (metrics.tmDescent + 3) / dDpi * 254.0;
    } else {
        d = (metrics.tmDescent + metrics.tmExternalLeading) / dDpi * 254.0;
    }
    m_CachedRun.Copy(m_Run);
    m_bCachedBaseline = bBaseline;
    m_dCachedOffset = d;
    m_bHaveCachedOffset = true;
    return d;
}

void CPictureConvertWalk::AddText(CTextPrimitive& text)
{
    const CString strText(text.m_strText.c_str());
    m_Run.Font.SetValue(FontIndexOf(text.m_strFaceName));
    m_Run.CharStyle.SetValue(text.m_nStyle);
    m_Run.Size.SetValue(text.m_nSize);
    m_Run.Color.SetValue(NearestColor(text.m_crColor));

    // Measured in a shape of its own that never joins the group: the id
    // its placing construction took goes back to the page at once, so that
    // the page hands it to the next shape.
    auto pScratch = std::make_unique<CShape>(m_pGroup, text.m_Position);
    pScratch->ReleaseID();
    CTextBlock* pScratchBlock = pScratch->GetTextBlock(1);
    pScratchBlock->SetDefaultFormat();
    if (text.m_dTargetHeight > 0.0) {
        const double dDpi = GetTextMetricsSource().GetDpiY();
        for (;;) {
            TEXTMETRIC metrics{};
            MeasureRunFont(*pScratchBlock, m_Run, metrics);
            const double h =
                (metrics.tmAscent - metrics.tmExternalLeading - metrics.tmInternalLeading) / dDpi * 25.4;
            if (!(text.m_dTargetHeight > h) || m_Run.Size.GetValue() >= kMaxFittedSize)
                break;
            m_Run.Size.SetValue(m_Run.Size.GetValue() + 1);
        }
    }
    pScratchBlock->SetText(strText, &m_Run);
    const CDPoint extent = pScratchBlock->GetTextExtent(0);
    pScratch.reset();

    const double x0 = text.m_Position.x;
    const double y0 = text.m_Position.y;
    const int nCode = text.m_nAlign;
    const double left = Low(Horizontal(nCode), x0, extent.x);
    const double right = left + extent.x;
    const double yLow = Low(Vertical(nCode), y0, extent.y);
    const double yHigh = yLow + extent.y;

    CShape* pShape = Attach(std::make_unique<CShape>(m_pGroup, CDPoint(left, yLow)));
    const CDPoint corners[4] = {CDPoint(left, yHigh), CDPoint(right, yHigh), CDPoint(right, yLow),
                                CDPoint(left, yLow)};
    for (const CDPoint& corner : corners)
        pShape->InsertRow(corner, ROW_KIND_LINETO, corner);
    CGeometry* pSection = pShape->GetSection(0);
    pSection->Filled.SetValue(TRUE);
    pSection->SetClosed(TRUE);
    pShape->SetLinePattern(0);
    pShape->SetFillPattern(0);
    pSection->WriteClosingFormulas(0, pShape);

    FitBox(pShape);
    const bool bBaseline = nCode == -1;
    if (bBaseline)
        pShape->GetTransformCells()->Angle.SetValue(text.m_dAngle * kDegreesToRadians);
    PlaceLocPin(pShape);
    // The rows follow the box: each vertex on one of its corners.
    for (int r = 0; r < pSection->GetRowCount(); r++) {
        CGeometryRow* pRow = pSection->GetRow(r);
        pRow->UpdateRelativeFactors();
        pRow->UpdateGeometry();
        pRow->RecomputeSamples();
    }

    CTextBlock* pBlock = pShape->GetTextBlock(1);
    pBlock->SetDefaultFormat();
    pBlock->SetText(strText, &m_Run);
    pShape->SetFlags(0);
    pBlock->SetUpdateFlags(0);
    m_pContext->SetInteractionMode(0);

    const double d = TextOffset(pShape, bBaseline ? TRUE : FALSE);
    if (bBaseline) {
        pShape->MoveBy(CDPoint(0.0, -d * m_dScale));
    } else {
        if (nCode >= 0 && nCode <= 5 && nCode != 4)
            pShape->MoveBy(CDPoint(0.0, d * m_dScale));
        if (text.m_dAngle != 0.0) {
            const std::vector<CPaint*> turned{pShape};
            pShape->RotateInSelection(text.m_Position, text.m_dAngle * kDegreesToRadians, turned);
        }
    }
    Finished();
    text.Release();
}
