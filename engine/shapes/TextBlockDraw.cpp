// CTextBlock's drawing: the text laid out afresh, its background, and each
// piece put on the device in its run's font, turned with the box and kept
// readable in flipped shapes. Where the device's glyphs are not the sizes
// the layout measured (another zoom, a printer) the pieces are drawn a
// character at a time so that they keep their laid-out width.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/cells/GeometryMath.h"
#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextLayout.h"
#include "engine/shapes/TextMetrics.h"
#include "platform/base/NumberText.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

namespace {

// Page units per point, as the drawing sizes its fonts.
constexpr double kUnitsPerPoint = 3.5277777777777777;

// Characters drawn as one string: a piece or a space.
bool IsDrawnText(const CLayoutItem& item)
{
    return (item.nFlags & (LAYOUT_PIECE | LAYOUT_SPACE)) != 0 && !CLayoutWalk::IsLineStart(item);
}

// What one drawing keeps while it walks the items.
struct DrawState {
    CViewContext* pContext = nullptr;
    CDrawDevice* pDevice = nullptr;
    double dAngle = 0.0;      // of the baseline on the page, radians
    bool bCorrect = false;    // draw a character at a time to the laid-out width
    int nLineDifference = 0;  // the current line's sum of differences, pixels
};

}  // namespace

int CTextBlock::Draw(BOOL bRunColors, COLORREF color)
{
    CViewContext* pContext = m_Owner != nullptr ? m_Owner->GetViewContext() : nullptr;
    if (pContext == nullptr || GetText().IsEmpty())
        return 0;
    CDrawDevice* pDevice = pContext->GetReadyDevice();
    if (pDevice == nullptr)
        return 0;
    const int nOldBkMode = pDevice->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDevice->SetTextColor(color);
    m_DrawnExtent = 0;

    // The fonts this drawing selects are put back before the layout, which
    // may measure on the same device context, releases its own.
    CBlockTextLayout block(*this, pDevice);
    CTextLayout& layout = block.Get();
    layout.Compute(GetText(), TextWidth.GetValue(), true);
    SetTextExtent(layout.GetExtentMin(), layout.GetExtentMax());

    // The box seen from the page: positions through the box's mirror (text
    // stays readable in a flipped shape) and the owner's placement; the
    // mirror and the owner's flips together neither mirror nor flip.
    auto toDevice = [&](const CDPoint& p) {
        return pContext->PageToDevicePoint(TextToParent(MirrorInBox(p)));
    };

    const int nBackground = m_Format.TextBkgnd.GetValue();
    if (nBackground > 0) {
        const CDPoint corners[] = {m_ExtentMin, CDPoint(m_ExtentMax.x, m_ExtentMin.y), m_ExtentMax,
                                   CDPoint(m_ExtentMin.x, m_ExtentMax.y)};
        POINT points[4];
        for (size_t i = 0; i < 4; ++i)
            points[i] = toDevice(corners[i]);
        CBrush brush;
        brush.CreateSolidBrush(pContext->GetPaletteColor(nBackground - 1));
        CPen pen;
        pen.CreatePen(PS_NULL, 0, RGB(0, 0, 0));
        CDeviceSelectGuard selectBrush(pDevice);
        selectBrush.SelectBrush(&brush);
        CDeviceSelectGuard selectPen(pDevice);
        selectPen.SelectPen(&pen);
        pDevice->Polygon(points, 4);
    }

    const CTransform placement = m_Owner->GetLocalToPageTransform();
    DrawState state;
    state.pContext = pContext;
    state.pDevice = pDevice;
    state.dAngle = NormalizeAngle(placement.angle + TextAngle.GetValue() * placement.flipX * placement.flipY);
    if (!std::isfinite(state.dAngle))
        state.dAngle = 0.0;
    const int nEscapement = platform::DoubleToInt(-state.dAngle * 57.29578 * 10.0);
    const double dZoom = pContext->GetZoom();
    const int nMode = pDevice->GetDrawMode();
    state.bCorrect = !(dZoom >= 0.99 && dZoom <= 1.01) || nMode == CDrawDevice::kDrawPrinter;
    const double dCos = std::cos(state.dAngle);
    const double dSin = std::sin(state.dAngle);

    const CString& strText = GetText();
    LPCTSTR pszText = strText;
    const std::vector<CLayoutItem>& items = layout.GetItems();
    CLayoutWalk walk(layout, m_ExtentMin.y);
    double& x = walk.x;
    CFont font;
    CFont* pOldFont = nullptr;

    auto endLine = [&]() {
        const int nSum = state.nLineDifference;
        if (nSum > 0 && nSum > m_DrawnExtent)
            m_DrawnExtent = nSum;
        else if (nSum < 0 && nSum < m_DrawnExtent)
            m_DrawnExtent = nSum;
        state.nLineDifference = 0;
    };
    auto selectRun = [&](int nRun) {
        const CCharacterRun* pRun = GetCharacterRun(nRun);
        if (pRun == nullptr)
            return;
        LOGFONT lf;
        ClearLogFont(lf);
        MakeLogFont(lf, *pRun);
        const double dPixelsY = pContext->GetPixelsPerUnitY();
        lf.lfHeight = -std::max(RoundToInt(pRun->Size.GetValue() * kUnitsPerPoint * dPixelsY * dZoom), 1);
        lf.lfEscapement = nEscapement;
        lf.lfOrientation = nEscapement;
        if (nMode == CDrawDevice::kDrawPicture) {
            // A picture replays on other devices: give the font the screen's
            // character widths so that it keeps the measured line lengths.
            const double dScreen = CViewContext::ResolutionFromDpi(pContext->GetScreenDpiY());
            LOGFONT screen = lf;
            screen.lfEscapement = screen.lfOrientation = 0;
            if (dPixelsY != dScreen && dPixelsY > 0.0)
                screen.lfHeight = -std::max(RoundToInt(-lf.lfHeight * dScreen / dPixelsY), 1);
            CTextMetricsSource& source = GetTextMetricsSource();
            source.SelectFont(screen);
            TEXTMETRIC metrics;
            source.GetMetrics(metrics);
            double dWidth = metrics.tmAveCharWidth;
            if (dPixelsY != dScreen && dScreen > 0.0)
                dWidth = dWidth * dPixelsY / dScreen;
            lf.lfWidth = RoundToInt(dWidth);
        }
        pOldFont = SelectRunFont(pDevice, font, pOldFont, lf);
        if (bRunColors)
            pDevice->SetTextColor(pContext->GetPaletteColor(pRun->Color.GetValue()));
    };
    auto drawString = [&](int nStart, int nCount, double dLaidWidth, const CDPoint& topLeft) {
        const CPoint at = toDevice(topLeft);
        const CString strPiece(pszText + nStart, nCount);
        if (!state.bCorrect) {
            pDevice->TextOut(at.x, at.y, strPiece);
            return;
        }
        // The device's glyphs against the laid-out width: the difference
        // goes into the gaps between the characters. A single character has
        // no gap and is drawn as it is.
        const int nDevice = pDevice->GetTextExtent(strPiece).cx;
        const int nLaid = RoundToInt(pContext->PageToDeviceX(dLaidWidth));
        int nDifference = nLaid - nDevice;
        // A picture recorded under MM_ANISOTROPIC is stretched as a whole
        // when it is played: each piece is drawn a pixel short instead.
        const CDC* pDC = pDevice->GetDC();
        if (nMode == CDrawDevice::kDrawPicture && pDC != nullptr && pDC->GetMapMode() == MM_ANISOTROPIC)
            nDifference = -1;
        state.nLineDifference += nDifference;
        if (nCount < 2 || nDifference == 0) {
            pDevice->TextOut(at.x, at.y, strPiece);
            return;
        }
        const double dGap = static_cast<double>(nDifference) / (nCount - 1);
        double dOffset = 0.0;
        for (int k = 0; k < nCount; ++k) {
            const CString strChar(pszText + nStart + k, 1);
            const double dAt = dOffset + k * dGap;
            pDevice->TextOut(at.x + RoundToInt(dAt * dCos), at.y + RoundToInt(dAt * dSin), strChar);
            dOffset += pDevice->GetTextExtent(strChar).cx;
        }
    };

    for (size_t i = 0; i < items.size(); ++i) {
        const CLayoutItem& item = items[i];
        // A run may begin with a newline: its font and colour are selected
        // at the line break, before the text of the next line.
        if ((item.nFlags & LAYOUT_RUN_START) != 0)
            selectRun(item.nRun);
        if (CLayoutWalk::IsLineStart(item)) {
            if (i > 0)
                endLine();
            walk.StartLine(item);
            continue;
        }
        if ((item.nFlags & LAYOUT_TAB) != 0) {
            x += item.dWidth;
            continue;
        }
        if (!IsDrawnText(item))
            continue;
        const int nStart = i > 0 ? items[i - 1].nEnd : 0;
        int nEnd = item.nEnd;
        double dWidth = item.dWidth;
        if (nMode == CDrawDevice::kDrawPicture) {
            // A picture gets a line's text of one run as one string, so that
            // the replaying device spaces it as a whole.
            while (i + 1 < items.size() && IsDrawnText(items[i + 1])
                   && (items[i + 1].nFlags & LAYOUT_RUN_START) == 0) {
                ++i;
                nEnd = items[i].nEnd;
                dWidth += items[i].dWidth;
            }
        }
        drawString(nStart, nEnd - nStart, dWidth, CDPoint(x, walk.GetBaseline() - item.dAscent));
        x += dWidth;
    }
    endLine();

    if (pOldFont != nullptr)
        pDevice->SelectFont(pOldFont);
    pDevice->SetTextColor(oldColor);
    pDevice->SetBkMode(nOldBkMode);
    return 1;
}
