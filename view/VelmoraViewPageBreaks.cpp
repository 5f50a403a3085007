// The sheet grid drawn over the map while page breaks are shown.
#include <algorithm>
#include <cmath>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "view/PrintPlacement.h"
#include "view/VelmoraView.h"

namespace {

// Outlines the printed sheets over the map in device pixels, as one thick frame around them all
// with thinner lines where sheets meet. The print layout supplies paper size and margins, from
// which the number of sheets follows, either from the fit grid or by counting. The frame is then
// sized, shifted to the map's place on screen and aligned, and the joins get the same shift so
// that they stay inside it. The device context's pen, brush and raster mode are put back at the
// end.
constexpr COLORREF kBreakColor = RGB(235, 235, 235);

// Drops the fraction towards zero, so -3.7 becomes -3. The clamp keeps large values at high zoom
// within int, where the plain cast would be undefined.
int Trunc(double d)
{
    return static_cast<int>(std::clamp(d, -2.0e9, 2.0e9));
}

}  // namespace

void CVelmoraView::DrawPageBreaks(CDrawDevice* pDev)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDev == nullptr || pDev->GetDC() == nullptr || pDoc == nullptr || !m_pContext
        || m_pPageGroup == nullptr || m_pPageGroup->ObjID() != 0 || pDev->IsPrinting())
        return;
    CViewContext& ctx = *m_pContext;
    CDrawing* pDrawing = pDoc->GetDrawing();
    const int nSizing = pDrawing->GetPrintSize();
    BOOL bFit = nSizing == 1;
    // In mode 2 the layout is asked for at the current zoom, and the document's print margin is
    // later divided by the same factor.
    const double s = nSizing == 2 ? ctx.GetZoom() : 1.0;
    CDRect margins;
    CDPoint paper;
    double dLargest = 0.0;
    pDoc->GetPrintLayout(&margins, &paper, nullptr, &dLargest, TRUE, s);
    if (paper.x == 0.0 || paper.y == 0.0)
        return;

    const auto* pPage = dynamic_cast<const CPage*>(ctx.GetPage());
    double e = pPage != nullptr ? pPage->GetExtentScale() : 1.0;
    const double k = ctx.GetDrawingScale();
    CDRect q(m_pPageGroup->GetBoundsMin()->x, m_pPageGroup->GetBoundsMin()->y,
             m_pPageGroup->GetBoundsMax()->x, m_pPageGroup->GetBoundsMax()->y);
    q.Normalize();
    // Bounds thinner than 0.01 drawing units in either direction cannot be fitted, so an empty or
    // flat map falls back to counted sheets. Otherwise a border of 2 units is added: at k = 1 a 10
    // by 5 box becomes 14 by 9.
    if (q.right - q.left > 0.01 * k && q.bottom - q.top > 0.01 * k)
        q = CDRect(q.left - 2 * k, q.top - 2 * k, q.right + 2 * k, q.bottom + 2 * k);
    else
        bFit = FALSE;
    const double grow = dLargest * e * k;
    const CRect cd =
        ctx.PageToDeviceRect(CDRect(q.left - grow, q.top - grow, q.right + grow, q.bottom + grow));

    // The print margin (at the zoom in mode 2) widens the printer's.
    const double p = std::trunc(pDoc->GetPrintMargin() / s);
    const double lm = std::max(margins.left, p);
    const double tm = std::max(margins.top, p);
    const double rm = std::max(margins.right, p);
    const double bm = std::max(margins.bottom, p);
    // The printable part of a sheet is also the step from one sheet to the next: paper 850 wide
    // with margins of 50 gives 750, so two sheets span 750 + 850 = 1600.
    const double ux = paper.x - lm - rm;
    const double uy = paper.y - tm - bm;

    int nAcross = 1;
    int nDown = 1;
    if (bFit) {
        pDoc->GetFitPagesGrid(nAcross, nDown);
        nAcross = std::max(nAcross, 1);
        nDown = std::max(nDown, 1);
    } else {
        // The extent scale belongs to fitted output only. It must be reset before px, py and lw
        // are computed from it.
        e = 1.0;
        CountSheets(pDrawing->GetPageWidth(), pDrawing->GetPageHeight(), paper.x, paper.y, ux, uy, nAcross,
                    nDown);
    }

    const double z = ctx.GetZoom();
    const double px = ctx.GetPixelsPerUnitX() * z * e;
    const double py = ctx.GetPixelsPerUnitY() * z * e;
    // The frame pen is as wide as the largest margin and runs along the middle of that band. With
    // two sheets spanning 1600, a margin of 50 and px = 1, the frame goes from 25 to 1575 and its
    // ink covers 0 to 50 and 1550 to 1600.
    const int fw = Trunc(dLargest * px);
    const int lw = Trunc(z * e * 4);

    // The frame of all sheets, less half the largest margin all round.
    CRect f(Trunc(dLargest * 0.5 * px), Trunc(dLargest * 0.5 * py),
            Trunc(((nAcross - 1) * ux + paper.x - dLargest * 0.5) * px),
            Trunc(((nDown - 1) * uy + paper.y - dLargest * 0.5) * py));
    const CDPoint* pScroll = ctx.GetScrollOffset();
    const CDPoint* pOrigin = ctx.GetOrigin();
    CPoint shift;
    if (bFit)
        shift = CPoint(cd.left, cd.top);
    else
        shift = CPoint(Trunc(pScroll->x) + Trunc(pOrigin->x), Trunc(pScroll->y) + Trunc(pOrigin->y));
    f.OffsetRect(shift.x, shift.y);
    const int nAlign = pDoc->GetPrintAlign();
    CPoint fitAlign;
    // A single sheet moves within the space the page leaves over. Only f is shifted, which is
    // enough because one sheet has no joins.
    if (!bFit && nAcross == 1 && nDown == 1) {
        const double dx = (ctx.GetPageWidth() - paper.x) * ctx.GetPixelsPerUnitX() * z;
        const double dy = (ctx.GetPageHeight() - paper.y) * ctx.GetPixelsPerUnitY() * z;
        if (nAlign == 2)
            f.OffsetRect(Trunc(dx / 2), Trunc(dy / 2));
        else if (nAlign == 3)
            f.OffsetRect(Trunc(dx), Trunc(dy));
    } else if (bFit) {
        // Adding fw to the frame's width gives back the full span of the sheets: 1550 + 50 = 1600,
        // so a cd of 1800 leaves 200 and centring moves by 100. The shift is kept in fitAlign for
        // the joins.
        const int restX = cd.Width() - fw - f.Width();
        const int restY = cd.Height() - fw - f.Height();
        if (nAlign == 2)
            fitAlign = CPoint(restX / 2, restY / 2);
        else if (nAlign == 3)
            fitAlign = CPoint(restX, restY);
        f.OffsetRect(fitAlign.x, fitAlign.y);
    }

    CDC* pDC = pDev->GetDC();
    LOGBRUSH lb{BS_SOLID, kBreakColor, 0};
    const DWORD nStyle = PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER;
    CPen framePen;
    CPen linePen;
    framePen.CreatePen(nStyle, std::max(fw, 1), &lb);
    linePen.CreatePen(nStyle, std::max(lw, 1), &lb);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    // This mode leaves the pen colour on white (235) but gives 20 on black, so the grid shows on
    // both. Inking a pixel twice restores it, which is why the sides are stroked as one path.
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    CPen* pOldPen = pDC->SelectObject(&framePen);

    pDC->BeginPath();
    pDC->MoveTo(f.right, f.top);
    pDC->LineTo(f.right, f.bottom);
    pDC->LineTo(f.left, f.bottom);
    pDC->LineTo(f.left, f.top);
    pDC->LineTo(f.right, f.top);
    pDC->EndPath();
    pDC->StrokePath();

    // The joins between sheets.
    pDC->SelectObject(&linePen);
    const int yShift = bFit ? cd.top + fitAlign.y : Trunc(pScroll->y) + Trunc(pOrigin->y);
    const int xShift = bFit ? cd.left + fitAlign.x : Trunc(pScroll->x) + Trunc(pOrigin->x);
    // The square caps reach half a pen width past each end, so the joins start that much inside
    // the frame's band. With a margin of 50 and lw = 4 they start at 52 and the ink stops at 50,
    // without cancelling the frame.
    const int y0 = Trunc(dLargest * py + lw / 2) + yShift;
    const int y1 = Trunc(((nDown - 1) * uy + paper.y - dLargest) * py - lw / 2) + yShift;
    const int x0 = Trunc(dLargest * px + lw / 2) + xShift;
    const int x1 = Trunc(((nAcross - 1) * ux + paper.x - dLargest) * px - lw / 2) + xShift;
    pDC->BeginPath();
    for (int i = 1; i < nAcross; ++i) {
        // Dividing the frame evenly puts the join of two sheets at 25 + 775 = 800, the middle of
        // 1600. The division drops the remainder, so later joins can sit a few pixels early.
        const int x = f.left + (f.Width() / nAcross) * i;
        pDC->MoveTo(x, y0);
        pDC->LineTo(x, y1);
    }
    for (int j = 1; j < nDown; ++j) {
        const int y = f.top + (f.Height() / nDown) * j;
        pDC->MoveTo(x0, y);
        pDC->LineTo(x1, y);
    }
    pDC->EndPath();
    pDC->StrokePath();

    // The old pen goes back before framePen and linePen are destroyed on return, since a pen must
    // not be deleted while selected.
    pDC->SelectObject(pOldPen);
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldBrush);
}
