// Printing a map: the sheet list, the context's printer mapping, each sheet
// placed on its paper with the grid and cut marks, and the Print command.
#include <algorithm>
#include <cmath>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/PrintDialog.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/user/Paint.h"
#include "view/MapViewServices.h"
#include "view/PrintPlacement.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kSizingActual = 0;
constexpr int kSizingFit = 1;
constexpr int kSizingZoom = 2;

// Printer pixels per 0.1 mm; a DC that reports no resolution counts 1.
double PixelsPerTenthMm(CDC* pDC, int nIndex)
{
    // Without a DC the resolution reads as 0, which ends in the same fallback as a device that
    // reports none.
    const int n = pDC != nullptr ? pDC->GetDeviceCaps(nIndex) : 0;
    // An inch is 254 tenths of a millimetre, so a 600 dpi printer gives 600 / 254, about 2.36
    // pixels.
    return n > 0 ? n / 254.0 : 1.0;
}

// Only the paper's width and height count; a change in any other setting still compares as the
// same paper.
BOOL SamePaper(const CPrinterMetrics& a, const CPrinterMetrics& b)
{
    return a.cxPaper == b.cxPaper && a.cyPaper == b.cyPaper;
}

CPrinterMetrics ReadPrinterMetrics()
{
    CPrinterMetrics metrics;
    if (CAppServices* pApp = GetAppServices())
        pApp->GetPrinterMetrics(metrics);
    return metrics;
}

}  // namespace

// Lays the current page out on sheets before the dialog opens, so that the dialog can offer a page
// range, and again afterwards if the paper changed. The list stays in the document: OnPrint reads
// its sheets from there and OnEndPrinting empties it.
BOOL CVelmoraView::OnPreparePrinting(CPrintInfo* pInfo)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pInfo == nullptr)
        return FALSE;
    // This is a reference to the document's own list, so the sheets PreparePrintPage lays out show
    // up here.
    std::vector<CPrintSheet>& sheets = pDoc->GetPrintPages();
    const double dScale =
        pDoc->GetDrawing()->GetPrintSize() == kSizingZoom && m_pContext ? m_pContext->GetZoom() : 1.0;
    sheets.clear();
    pDoc->PreparePrintPage(m_nCurPage + 1, dScale);
    pInfo->SetMinPage(1);
    // An empty list still offers sheet 1, which keeps the range valid.
    pInfo->SetMaxPage(static_cast<UINT>(std::max<size_t>(sheets.size(), 1)));
    // The dialog can change the paper, so its size is read before and compared after.
    const CPrinterMetrics before = ReadPrinterMetrics();
    if (m_bPrintingDirect)
        pInfo->m_bDirect = TRUE;

    // A cancelled job never reaches OnEndPrinting, so the list is emptied here.
    if (!DoPreparePrinting(pInfo)) {
        sheets.clear();
        return FALSE;
    }

    if (CMapViewServices* pServices = GetMapViewServices())
        pServices->UpdatePrinterMetrics();
    // -1 stands for no typed range and becomes the first and the last sheet below.
    int nFrom = -1;
    int nTo = -1;
    if (SamePaper(before, ReadPrinterMetrics())) {
        if (!pInfo->m_bPreview && !pInfo->m_bDirect && pInfo->m_pPD && pInfo->m_pPD->PrintRange()) {
            nFrom = static_cast<int>(pInfo->GetFromPage());
            nTo = static_cast<int>(pInfo->GetToPage());
        }
    } else {
        // Another paper lays the page out on other sheets: all of them print.
        sheets.clear();
        pDoc->PreparePrintPage(m_nCurPage + 1, dScale);
    }
    // A range typed reversed, from 0 or past the last sheet keeps to the
    // sheets there are.
    const int nSheets = std::max(static_cast<int>(sheets.size()), 1);
    // With 5 sheets, a typed 7 to 3 is swapped to 3 to 7 and then cut to 3 to 5.
    if (nFrom > nTo && nTo != -1)
        std::swap(nFrom, nTo);
    // The start is settled first because it is the lower bound of the clamp for the end; held to
    // nSheets, it can never exceed the upper bound.
    nFrom = nFrom < 1 ? 1 : std::min(nFrom, nSheets);
    nTo = nTo < 1 ? nSheets : std::clamp(nTo, nFrom, nSheets);
    pDoc->SetPrintRange(nFrom, nTo);
    pInfo->SetMinPage(static_cast<UINT>(nFrom));
    pInfo->SetMaxPage(static_cast<UINT>(nTo));

    if (pInfo->m_bPreview) {
        // The preview opens at the first sheet of the page shown in the view. Sheets are numbered
        // from 1, hence i + 1.
        for (size_t i = 0; i < sheets.size(); ++i) {
            if (sheets[i].nPageIndex == m_nCurPage) {
                pInfo->m_nCurPage = static_cast<UINT>(i + 1);
                break;
            }
        }
    }
    return TRUE;
}

void CVelmoraView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pContext)
        return;
    m_pContext->SaveState();
    if (pInfo != nullptr && !pInfo->m_bPreview && pDC != nullptr) {
        const HDC hScreen = ::GetDC(nullptr);
        const int nScreen = hScreen != nullptr ? ::GetDeviceCaps(hScreen, LOGPIXELSX) : 0;
        if (hScreen != nullptr)
            ::ReleaseDC(nullptr, hScreen);
        const int nPrinter = pDC->GetDeviceCaps(LOGPIXELSX);
        // Printer pixels per screen pixel, rounded to the nearest whole number: 600 dpi against 96
        // gives 6.25 and so 6. A resolution that cannot be read counts as 1, and a ratio that
        // rounds to 0 is raised to 1 below.
        const int nFactor =
            nScreen > 0 && nPrinter > 0 ? static_cast<int>(std::floor(double(nPrinter) / nScreen + 0.5)) : 1;
        m_pContext->SetPrintPatternScale(std::max(nFactor, 1));
    }
}

// Runs once per job, after the last sheet. The pattern scale goes back to 1 because the same
// context serves the screen.
void CVelmoraView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    if (CVelmoraDoc* pDoc = GetDocument())
        pDoc->GetPrintPages().clear();
    if (m_pContext)
        m_pContext->SetPrintPatternScale(1);
}

// Prints the one sheet that m_nCurPage names. The view's own context is pointed at the printer for
// the shapes and then given back its mapping; the cut marks follow, drawn straight on the DC.
void CVelmoraView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDC == nullptr || pInfo == nullptr || !m_pContext)
        return;
    const std::vector<CPrintSheet>& sheets = pDoc->GetPrintPages();
    // For page 0 the subtraction wraps around; the test below rejects that before the index is
    // used.
    const size_t nSheet = pInfo->m_nCurPage - 1;
    if (pInfo->m_nCurPage < 1 || nSheet >= sheets.size())
        return;
    CDrawing* pDrawing = pDoc->GetDrawing();
    const CPrintSheet rec = sheets[nSheet];
    CPage* pPage = pDrawing->GetPage(rec.nPageIndex);
    CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
    if (pRoot == nullptr)
        return;

    // 1. The context maps to the printer from the paper's corner.
    pDC->SetStretchBltMode(COLORONCOLOR);
    pDoc->PreparePageForRendering(pPage, m_pContext.get());
    CViewContext& ctx = *m_pContext;
    // Paired with ExchangeSavedMapping in step 10. No path returns between the two, and a new one
    // must not, or the view would keep the printer's mapping.
    ctx.SaveState();
    ctx.GetOrigin()->SetZero();
    const double ppuX = PixelsPerTenthMm(pDC, LOGPIXELSX);
    const double ppuY = PixelsPerTenthMm(pDC, LOGPIXELSY);
    ctx.SetResolutionX(ppuX);
    ctx.SetResolutionY(ppuY);

    // 2. A page with (nearly) nothing on it does not fit.
    const int nSizing = pDrawing->GetPrintSize();
    const double k = ctx.GetDrawingScale();
    // Separate from nSizing because a nearly empty page drops the fit and then prints at zoom 1.
    BOOL bFit = nSizing == kSizingFit;
    CDRect q(pRoot->GetBoundsMin()->x, pRoot->GetBoundsMin()->y, pRoot->GetBoundsMax()->x,
             pRoot->GetBoundsMax()->y);
    q.Normalize();
    if (q.right - q.left <= 0.01 * k || q.bottom - q.top <= 0.01 * k) {
        bFit = FALSE;
    } else {
        // Two units of room on each side, at the drawing scale: with k = 10, bounds from 0 to 100
        // become -20 to 120.
        q = CDRect(q.left - 2 * k, q.top - 2 * k, q.right + 2 * k, q.bottom + 2 * k);
    }

    // 3. The zoom.
    if (bFit)
        ctx.SetZoom(pPage->GetExtentScale() != 0.0 ? 1.0 / pPage->GetExtentScale() : 1.0);
    else if (nSizing == kSizingActual || nSizing == kSizingFit)
        ctx.SetZoom(1.0);
    // Zoom sizing matches neither branch above and keeps the view's zoom. The scale is updated
    // before the rectangle is converted, since cd must be in pixels at the new zoom.
    ctx.UpdateScale();
    const CRect cd = ctx.PageToDeviceRect(q);

    // 4. The sheet's area is what draws, on the printer.
    ctx.SetInvalidRect(rec.rect);
    ctx.SetDC(pDC);
    CDrawDevice* pDevice = ctx.GetDevice();
    const int nOldMode = pDevice->GetDrawMode();
    pDevice->SetDrawMode(CDrawDevice::kDrawPrinter);

    // 5-7. Where the sheet lands on the paper.
    const CPrinterMetrics printer = ReadPrinterMetrics();
    CSheetPlacementInput in;
    in.printer = printer;
    in.rcSheet = rec.rect;
    // With sheets on pages 0, 0 and 1, the first two count 2 and the third counts 1. Step 11 draws
    // cut marks only above 1.
    in.nSheetsOnPage = static_cast<int>(std::count_if(
        sheets.begin(), sheets.end(), [&](const CPrintSheet& s) { return s.nPageIndex == rec.nPageIndex; }));
    in.nSizing = nSizing;
    in.nAlignment = pDoc->GetPrintAlign();
    in.bFit = bFit;
    pDoc->GetFitPagesGrid(in.nFitAcross, in.nFitDown);
    in.dScale = k;
    in.dZoom = ctx.GetZoom();
    in.dPageWidth = ctx.GetPageWidth();
    in.dPageHeight = ctx.GetPageHeight();
    in.dDrawingWidth = pDrawing->GetPageWidth();
    in.dDrawingHeight = pDrawing->GetPageHeight();
    in.dDevX = ctx.GetDeviceScaleX();
    in.dDevY = ctx.GetDeviceScaleY();
    in.dPpuX = ppuX;
    in.dPpuY = ppuY;
    in.dScaledUnitX = ctx.GetPixelsPerScaledUnitX();
    in.dScaledUnitY = ctx.GetPixelsPerScaledUnitY();
    in.cxContent = cd.Width();
    in.cyContent = cd.Height();
    const CSheetPlacement placed = PlaceSheet(in);
    *ctx.GetScrollOffset() = placed.ptScroll;
    // Replaces the sheet's area set in step 4 with the one that matches the new scroll offset.
    ctx.SetInvalidRect(placed.rcUpdate);
    const unsigned nEdges = pDoc->GetPrintCutMarks() ? CutMarkEdges(sheets, nSheet) : 0;

    // 8. The grid under the map: shown, asked for on the printout (the
    // map's own setting, kept with it) and at actual size only.
    ctx.SetResolutionX(ppuX);
    ctx.SetResolutionY(ppuY);
    pDoc->SetDrawing(TRUE);
    if (pDoc->GetShowGrid() && m_bPrintGrid && nSizing == kSizingActual) {
        // The grid rectangle is in tenths of a millimetre and is cut to whole pixels: 100 at 600
        // dpi becomes 236.
        CRect s = placed.rcGrid;
        s.left = static_cast<int>(s.left * ppuX);
        s.right = static_cast<int>(s.right * ppuX);
        s.top = static_cast<int>(s.top * ppuY);
        s.bottom = static_cast<int>(s.bottom * ppuY);
        DrawGrid(pDevice, &s);
    }

    // 9. The page's shapes.
    pRoot->SetViewContext(&ctx);
    const int nCount = pRoot->GetMemberCount();
    for (int i = 0; i < nCount; ++i) {
        if (CPaint* pMember = pRoot->GetMember(i))
            pMember->Draw();
    }

    // 10. The view's own mapping back.
    pDevice->SetDrawMode(nOldMode);
    // Read before the mapping is swapped back, because the cut mark pen still needs the printer's
    // scale.
    const double dDeviceScale = ctx.GetDeviceScaleCopy();
    ctx.ExchangeSavedMapping();
    ctx.UpdateScale();
    // The DC belongs to the print job and must not stay in the context after this sheet.
    ctx.SetDC(nullptr);
    pDoc->SetDrawing(FALSE);
    // The printed page need not be the one shown, so the shown group is tied to the context again.
    if (m_pPageGroup != nullptr)
        m_pPageGroup->SetViewContext(&ctx);

    // 11. Cut marks where the neighbours join.
    if (nEdges != 0 && in.nSheetsOnPage > 1) {
        CPen pen;
        pen.CreatePen(PS_SOLID, static_cast<int>(std::ceil(dDeviceScale)), RGB(0, 0, 0));
        CPen* pOldPen = pDC->SelectObject(&pen);
        // The ticks are in printer pixels and need no context, which already has the view's
        // mapping.
        for (const CCutTick& tick : CutMarkTicks(nEdges, printer, pDoc->GetPrintMargin(), ppuX, ppuY)) {
            pDC->MoveTo(tick.ptFrom.x, tick.ptFrom.y);
            pDC->LineTo(tick.ptTo.x, tick.ptTo.y);
        }
        // The pen must leave the DC before its destructor deletes it; GDI does not delete a
        // selected pen.
        pDC->SelectObject(pOldPen);
    }
}

BOOL CVelmoraView::PrintDirect()
{
    // The command line's print: no dialog, no question.
    if (CVelmoraDoc* pDoc = GetDocument()) {
        if (CMapViewServices* pServices = GetMapViewServices())
            pServices->SetPrinterOrientationAndScale(pDoc->GetPrintOrientation(), pDoc->GetPrintScale());
    }
    // Through the command, so that the job loop knows it asks nothing.
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // SendMessage returns only when the command has been handled, so TRUE means it was delivered,
    // not that a sheet was printed.
    SendMessage(WM_COMMAND, 0xE108, 0);
    return TRUE;
}

// OnPreparePrinting reads the flag and passes it to the print info. It can be reset right after
// the call because the base class runs the whole job before returning. Calling the base directly
// also skips the question about shapes outside the printable area.
void CVelmoraView::OnFilePrintDirect()
{
    m_bPrintingDirect = TRUE;
    CView::OnFilePrint();
    m_bPrintingDirect = FALSE;
}

void CVelmoraView::OnFilePrint()
{
    if (m_pTextEditShape != nullptr)
        EndTextEdit(TRUE);
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    if (CMapViewServices* pServices = GetMapViewServices())
        pServices->SetPrinterOrientationAndScale(pDoc->GetPrintOrientation(), pDoc->GetPrintScale());
    if (CheckPrintableArea() == 0)
        return;
    CView::OnFilePrint();
    // The job borrowed the view's context, so the window is repainted in full, and at once.
    Invalidate(TRUE);
    UpdateWindow();
}

void CVelmoraView::OnUpdateFilePrint(CCmdUI* pCmdUI)
{
    // Disabled while the shown group lies inside another group; with no group shown it stays
    // enabled.
    pCmdUI->Enable(m_pPageGroup == nullptr || m_pPageGroup->GetParent() == nullptr);
}
