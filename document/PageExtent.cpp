// CPage: the fit-to-pages factor, by which the page's content must shrink to
// fit the sheets the document prints it on.
#include "document/Page.h"

#include <algorithm>
#include <cmath>

#include "document/DocumentBase.h"
#include "document/Drawing.h"

void CPage::UpdateExtentScale()
{
    m_ExtentScale = 1.0;
    const CDrawing* pDrawing = GetDrawing();
    if (pDrawing == nullptr || pDrawing->GetPrintSize() == 0)
        return;
    CDocumentBase* pDocument = pDrawing->GetDocument();
    if (pDocument == nullptr)
        return;

    CPrintLayout layout;
    if (!pDocument->GetPrintLayout(layout) || layout.cx == 0.0 || layout.cy == 0.0)
        return;
    const double dMargin = pDocument->GetPrintMargin();
    const double dLeft = std::max(layout.dLeft, dMargin);
    const double dTop = std::max(layout.dTop, dMargin);
    const double dRight = std::max(layout.dRight, dMargin);
    const double dBottom = std::max(layout.dBottom, dMargin);
    // One sheet after the first adds its printable part; the first adds all
    // of it.
    const double dStepX = layout.cx - dLeft - dRight;
    const double dStepY = layout.cy - dTop - dBottom;
    int nAcross = 1;
    int nDown = 1;
    pDocument->GetFitPagesGrid(nAcross, nDown);
    const double dScale = pDrawing->GetDrawingScale();
    const double dEdge = 2.0 * std::max(dMargin, layout.dMargin0);
    const double dWidth = ((nAcross - 1) * dStepX + layout.cx - dEdge) * dScale;
    const double dHeight = ((nDown - 1) * dStepY + layout.cy - dEdge) * dScale;
    // No printable area: nothing to fit to (and no division by zero).
    if (!(dWidth > 0.0) || !(dHeight > 0.0))
        return;

    const CDPoint& min = *m_pRoot->GetBoundsMin();
    const CDPoint& max = *m_pRoot->GetBoundsMax();
    double dContentX = std::fabs(max.x - min.x);
    double dContentY = std::fabs(max.y - min.y);
    if (!(dContentX > 0.01 * dScale) || !(dContentY > 0.01 * dScale))
        return;
    dContentX += 4.0 * dScale;
    dContentY += 4.0 * dScale;
    m_ExtentScale = std::max(dContentX / dWidth, dContentY / dHeight);
}
