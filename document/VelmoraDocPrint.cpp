// The document's print geometry: the printer's layout for the document, the
// fit-to-sheets grid, the default orientation and the sheets of a page.
#include "document/VelmoraDoc.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "document/AppServices.h"
#include "document/Page.h"
#include "platform/base/NumberText.h"

namespace {

// The most sheets a page is cut into either way: far beyond any print job,
// it keeps a degenerate printer or zoom from building millions of records.
constexpr int kMaxSheetsPerSide = 1000;

// A sheet count from a computed double: NaN and out-of-range values clamp,
// and a page always gets at least one sheet each way.
int SheetCount(double dCount)
{
    return std::clamp(platform::DoubleToInt(dCount), 1, kMaxSheetsPerSide);
}

// A printer orientation as a print orientation: 2 landscape, anything else
// portrait.
BYTE OrientationOf(int nOrientation)
{
    return nOrientation == 2 ? 2 : 1;
}

// Sheets needed across and down to print a page of the given size on the
// paper with the margins; 0 when the paper has no printable side.
int SheetsNeeded(double dPageWidth, double dPageHeight, const CDPoint& paper, const CDRect& margins)
{
    const double dStepX = paper.x - margins.left - margins.right;
    const double dStepY = paper.y - margins.top - margins.bottom;
    if (!(dStepX > 0.0) || !(dStepY > 0.0))
        return 0;
    double dAcross = std::ceil((dPageWidth - paper.x) / dStepX) + 1.0;
    double dDown = std::ceil((dPageHeight - paper.y) / dStepY) + 1.0;
    // A page that ends on a sheet's edge does not start another one.
    if (std::fabs((dDown - 1.0) * paper.y - dPageHeight) <= 2.0)
        dDown -= 1.0;
    if (std::fabs((dAcross - 1.0) * paper.x - dPageWidth) <= 2.0)
        dAcross -= 1.0;
    return std::clamp(platform::DoubleToInt(dAcross), 0, kMaxSheetsPerSide)
        * std::clamp(platform::DoubleToInt(dDown), 0, kMaxSheetsPerSide);
}

}  // namespace

BOOL CVelmoraDoc::GetPrintLayout(CDRect* pMargins, CDPoint* pPaper, CDPoint* pPrintable,
                                 double* pLargestMargin, BOOL bRotate, double dDivisor) const
{
    CPrinterMetrics metrics;
    CAppServices* pApp = GetAppServices();
    const BOOL bPrinter = pApp != nullptr && pApp->GetPrinterMetrics(metrics);
    if (!bPrinter)
        metrics = CPrinterMetrics();

    // A document print scale of 0 (or below) would divide by zero or turn
    // the sheets over: it prints as the printer does.
    double dFactor = 1.0;
    if (metrics.nScale != 0 && metrics.nScale != m_PrintScale && m_PrintScale > 0)
        dFactor = static_cast<double>(metrics.nScale) / m_PrintScale;
    // A divisor that cannot divide (0, negative, NaN) leaves the values.
    const bool bDivide = bRotate && dDivisor != 1.0 && dDivisor > 0.0;
    const bool bTurn = bRotate && metrics.nOrientation != m_PrintOrientation;

    auto scaled = [&](double dValue) {
        if (dFactor != 1.0)
            dValue = std::trunc(dValue * dFactor);
        if (bDivide)
            dValue = std::trunc(dValue / dDivisor);
        return dValue;
    };
    if (pMargins != nullptr) {
        if (bTurn)
            *pMargins = CDRect(scaled(metrics.dTop), scaled(metrics.dLeft), scaled(metrics.dBottom),
                               scaled(metrics.dRight));
        else
            *pMargins = CDRect(scaled(metrics.dLeft), scaled(metrics.dTop), scaled(metrics.dRight),
                               scaled(metrics.dBottom));
    }
    if (pPaper != nullptr)
        *pPaper = bTurn ? CDPoint(scaled(metrics.cyPaper), scaled(metrics.cxPaper))
                        : CDPoint(scaled(metrics.cxPaper), scaled(metrics.cyPaper));
    if (pPrintable != nullptr)
        *pPrintable = bTurn ? CDPoint(scaled(metrics.cyPrintable), scaled(metrics.cxPrintable))
                            : CDPoint(scaled(metrics.cxPrintable), scaled(metrics.cyPrintable));
    if (pLargestMargin != nullptr)
        *pLargestMargin = scaled(metrics.dLargestMargin);
    return bPrinter;
}

BOOL CVelmoraDoc::GetPrintLayout(CPrintLayout& layout) const
{
    // The sheets the page's content is fitted to, as the document prints
    // them: turned to the document's orientation.
    CDRect margins;
    CDPoint paper;
    double dLargest = 0.0;
    const BOOL bPrinter = GetPrintLayout(&margins, &paper, nullptr, &dLargest, TRUE, 1.0);
    layout.dLeft = margins.left;
    layout.dTop = margins.top;
    layout.dRight = margins.right;
    layout.dBottom = margins.bottom;
    layout.cx = paper.x;
    layout.cy = paper.y;
    layout.dMargin0 = dLargest;
    return bPrinter;
}

void CVelmoraDoc::GetFitPagesGrid(int& nAcross, int& nDown) const
{
    // The fit count is an index into 1, 2, 4, 8 and 16 sheets, laid out in
    // portrait; landscape turns the grid. Any other index prints on one
    // sheet.
    static constexpr int kAcross[] = {1, 2, 2, 4, 4};
    static constexpr int kDown[] = {1, 1, 2, 2, 4};
    const int n = m_Drawing.GetPrintSizeCount();
    const bool bKnown = n >= 0 && n < static_cast<int>(std::size(kAcross));
    nAcross = bKnown ? kAcross[n] : 1;
    nDown = bKnown ? kDown[n] : 1;
    if (m_PrintOrientation != 1)
        std::swap(nAcross, nDown);
}

BYTE CVelmoraDoc::ChooseDefaultOrientation() const
{
    if (m_Drawing.GetPrintSize() == 1)
        return static_cast<BYTE>(m_Drawing.GetPageOrientation());

    CDRect margins;
    CDPoint paper;
    GetPrintLayout(&margins, &paper, nullptr, nullptr, FALSE, 1.0);
    if (paper.x == 0.0 || paper.y == 0.0)
        return 1;
    CPrinterMetrics metrics;
    if (CAppServices* pApp = GetAppServices())
        pApp->GetPrinterMetrics(metrics);
    const BYTE nPrinter = OrientationOf(metrics.nOrientation);

    const double dWidth = m_Drawing.GetPageWidth();
    const double dHeight = m_Drawing.GetPageHeight();
    const int nAsLaid = SheetsNeeded(dWidth, dHeight, paper, margins);
    const CDPoint turnedPaper(paper.y, paper.x);
    const CDRect turnedMargins(margins.top, margins.left, margins.bottom, margins.right);
    const int nTurned = SheetsNeeded(dWidth, dHeight, turnedPaper, turnedMargins);
    // Without a printable side there is nothing to compare.
    if (nAsLaid == 0 || nTurned == 0)
        return nPrinter;
    return nAsLaid > nTurned ? static_cast<BYTE>(3 - nPrinter) : nPrinter;
}

BOOL CVelmoraDoc::PreparePrintPage(int nPage, double dZoom)
{
    if (!(dZoom > 0.0))
        dZoom = 1.0;
    CPage* pPage = m_Drawing.GetPage(nPage - 1);
    CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
    if (pRoot == nullptr)
        return FALSE;

    CDRect margins;
    CDPoint paper;
    double dOverlap = 0.0;
    GetPrintLayout(&margins, &paper, nullptr, &dOverlap, TRUE, 1.0);
    const double W = paper.x;
    const double H = paper.y;
    // Without paper there is no sheet to lay the page on (and every step
    // below would divide by zero): nothing is appended.
    if (!(W > 0.0) || !(H > 0.0))
        return FALSE;
    const double dMargin = m_PrintMargin;
    const double L = std::max(margins.left, dMargin);
    const double T = std::max(margins.top, dMargin);
    const double R = std::max(margins.right, dMargin);
    const double B = std::max(margins.bottom, dMargin);
    const double Pw = W - L - R;
    const double Ph = H - T - B;
    const double ds = m_Drawing.GetDrawingScale();

    const bool bFitMode = m_Drawing.GetPrintSize() == 1;
    const double s = bFitMode ? pPage->GetExtentScale() : 1.0;
    bool bFit = bFitMode;

    CDRect content(pRoot->GetBoundsMin()->x, pRoot->GetBoundsMin()->y, pRoot->GetBoundsMax()->x,
                   pRoot->GetBoundsMax()->y);
    content.Normalize();
    // Content too small to fit prints at actual size (the extent scale
    // still applies).
    if (!(content.right - content.left > 0.01 * ds) || !(content.bottom - content.top > 0.01 * ds)) {
        bFit = false;
    } else {
        content.left -= 2.0 * ds;
        content.top -= 2.0 * ds;
        content.right += 2.0 * ds;
        content.bottom += 2.0 * ds;
    }

    int nAcross = 1;
    int nDown = 1;
    CDRect P;
    if (bFit) {
        GetFitPagesGrid(nAcross, nDown);
        P = CDRect(content.left / ds, content.top / ds, content.right / ds, content.bottom / ds);
    } else {
        const double dPageWidth = m_Drawing.GetPageWidth();
        const double dPageHeight = m_Drawing.GetPageHeight();
        nAcross = SheetCount(std::ceil(dPageWidth / W * dZoom));
        nDown = SheetCount(std::ceil(dPageHeight / H * dZoom));
        CDRect D(pRoot->GetBoundsMin()->x / ds, pRoot->GetBoundsMin()->y / ds, pRoot->GetBoundsMax()->x / ds,
                 pRoot->GetBoundsMax()->y / ds);
        D.Normalize();
        P = CDRect(0.0, 0.0, (nAcross * W - (nAcross - 1) * dOverlap) / dZoom,
                   (nDown * H - (nDown - 1) * dOverlap) / dZoom);
        // The sheets follow the content, a whole sheet at a time; content
        // outside the page adds sheets only while the application asks for
        // them.
        CAppServices* pApp = GetAppServices();
        const bool bOutside = pApp == nullptr || pApp->GetPrintOutsidePage();
        auto leading = [&](double& dEdge, double dContent, double dSheet) {
            double k = 0.0;
            if (dContent >= dEdge)
                k = std::trunc(dZoom * (dContent - dEdge) / dSheet);
            else if (bOutside)
                k = -std::ceil(dZoom * (dEdge - dContent) / dSheet);
            dEdge += k * dSheet / dZoom;
        };
        auto trailing = [&](double& dEdge, double dContent, double dSheet) {
            double k = 0.0;
            if (dEdge >= dContent)
                k = std::trunc(dZoom * (dEdge - dContent) / dSheet);
            else if (bOutside)
                k = -std::ceil(dZoom * (dContent - dEdge) / dSheet);
            dEdge -= k * dSheet / dZoom;
        };
        leading(P.left, D.left, W);
        leading(P.top, D.top, H);
        trailing(P.right, D.right, W);
        trailing(P.bottom, D.bottom, H);
        nAcross = SheetCount(std::ceil(dZoom * (P.right - P.left) / W));
        nDown = SheetCount(std::ceil(dZoom * (P.bottom - P.top) / H));
    }

    const int nIndex = nPage - 1;
    if (nAcross * nDown <= 1) {
        CPrintSheet sheet;
        sheet.rect =
            CDRect(ds * P.left, ds * P.top, ds * (P.left + W * s / dZoom), ds * (P.top + H * s / dZoom));
        sheet.nPageIndex = nIndex;
        m_PrintPages.push_back(sheet);
        return TRUE;
    }

    // Neighbouring sheets overlap by the margins. A column (row) is left
    // out when the one before already ends at the print rectangle's edge.
    auto skipColumn = [&](int i) {
        return i >= 1 && std::fabs(P.left + ((i - 1) * Pw + W) * s / dZoom - P.right) <= 2.0;
    };
    auto skipRow = [&](int j) {
        return j >= 1 && std::fabs(P.top + ((j - 1) * Ph + H) * s / dZoom - P.bottom) <= 2.0;
    };
    auto append = [&](int i, int j) {
        CPrintSheet sheet;
        sheet.rect = CDRect(ds * (P.left + i * s * Pw / dZoom), ds * (P.top + j * s * Ph / dZoom),
                            ds * (P.left + ((i + 1) * W - i * (L + R)) * s / dZoom),
                            ds * (P.top + ((j + 1) * H - j * (T + B)) * s / dZoom));
        sheet.nPageIndex = nIndex;
        m_PrintPages.push_back(sheet);
    };
    if (m_PrintPageOrder == 1) {
        for (int i = 0; i < nAcross; ++i)
            if (!skipColumn(i))
                for (int j = 0; j < nDown; ++j)
                    if (!skipRow(j))
                        append(i, j);
    } else {
        for (int j = 0; j < nDown; ++j)
            if (!skipRow(j))
                for (int i = 0; i < nAcross; ++i)
                    if (!skipColumn(i))
                        append(i, j);
    }
    return TRUE;
}
