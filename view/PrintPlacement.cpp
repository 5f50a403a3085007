// Sheet placement, cut marks and sheet counts.
#include "view/PrintPlacement.h"

#include <algorithm>
#include <cmath>

#include "document/VelmoraDoc.h"

namespace {

// Computes how sheets of a map page are laid on paper, as plain arithmetic without shared state.
// Placement sorts a sheet into one of three cases and derives the scroll offset, update area and
// grid rectangle from the same metrics. Cut marks take two steps: the edges where a sheet has
// neighbours are found first, and those flags are then turned into tick segments. Sheet counting
// stands apart and works on each direction by itself.
constexpr int kAlignCentre = 2;
constexpr int kAlignRightBottom = 3;
constexpr double kTickLength = 100.0;  // 10 mm

// A grid or scroll amount truncated toward zero, saturating so that an
// absurd paper cannot overflow the conversion.
int Trunc(double d)
{
    // Only NaN differs from itself; std::clamp would let it through to a conversion that is
    // undefined.
    if (!(d == d)) {
        return 0;
    }
    return static_cast<int>(std::clamp(d, -2.0e9, 2.0e9));
}

void PlaceOnPaper(const CSheetPlacementInput& in, CSheetPlacement& out)
{
    const CPrinterMetrics& p = in.printer;
    const double z = in.dZoom;
    const double k = in.dScale;
    if (in.nAlignment == kAlignCentre) {
        // Offsets count from the printable origin, which lies dLeft inside the paper. With paper
        // 2100, dLeft 50, page 1000 and zoom 1 this gives 500 units, so the page starts 550 from
        // the paper's edge and leaves 550 on the right.
        out.ptScroll = CDPoint(in.dDevX * ((p.cxPaper - 2 * p.dLeft) / z - in.dPageWidth) / 2,
                               in.dDevY * ((p.cyPaper - 2 * p.dTop) / z - in.dPageHeight) / 2);
        // Half the free paper, 550 in that example, is added on both sides, so the update area
        // grows from the page to the whole paper.
        const double dx = k * (p.cxPaper / z - in.dPageWidth) / 2;
        const double dy = k * (p.cyPaper / z - in.dPageHeight) / 2;
        out.rcUpdate.left -= dx;
        out.rcUpdate.right += dx;
        out.rcUpdate.top -= dy;
        out.rcUpdate.bottom += dy;
        out.rcGrid.OffsetRect(Trunc((p.cxPaper - 2 * p.dLeft - in.dPageWidth) / 2),
                              Trunc((p.cyPaper - 2 * p.dTop - in.dPageHeight) / 2));
    } else if (in.nAlignment == kAlignRightBottom) {
        // The page's far edge meets the paper's: 2100 - 50 - 1000 = 1050 from the printable
        // origin. The update area grows only left and top, back to that origin.
        const double ax = (p.cxPaper - p.dLeft) / z - in.dPageWidth;
        const double ay = (p.cyPaper - p.dTop) / z - in.dPageHeight;
        out.ptScroll = CDPoint(in.dDevX * ax, in.dDevY * ay);
        out.rcUpdate.left -= k * ax;
        out.rcUpdate.top -= k * ay;
        out.rcGrid.OffsetRect(Trunc(p.cxPaper - p.dLeft - in.dPageWidth),
                              Trunc(p.cyPaper - p.dTop - in.dPageHeight));
    } else {
        // A negative offset cancels the unprintable margin, so the page's corner falls on the
        // paper's corner. The update area then reaches right and down to the end of the printable
        // part.
        out.ptScroll = CDPoint(-in.dDevX * p.dLeft / z, -in.dDevY * p.dTop / z);
        out.rcUpdate.right += k * ((p.dLeft + p.cxPrintable) / z - in.dPageWidth);
        out.rcUpdate.bottom += k * ((p.dTop + p.cyPrintable) / z - in.dPageHeight);
        out.rcGrid.OffsetRect(Trunc(-p.dLeft), Trunc(-p.dTop));
    }
}

void PlaceFitted(const CSheetPlacementInput& in, CSheetPlacement& out)
{
    const CPrinterMetrics& p = in.printer;
    const double ux = p.cxPaper - p.dLeft - p.dRight;
    const double uy = p.cyPaper - p.dTop - p.dBottom;
    // Neighbouring sheets overlap by their margins, so only one counts at full paper size: two
    // across at paper 2100 with margins of 50 span 2000 + 2100 = 4100 units before conversion to
    // pixels.
    const double totalX = ((in.nFitAcross - 1) * ux + p.cxPaper) * in.dPpuX;
    const double totalY = ((in.nFitDown - 1) * uy + p.cyPaper) * in.dPpuY;
    out.ptScroll = CDPoint(-in.rcSheet.left * in.dScaledUnitX, -in.rcSheet.top * in.dScaledUnitY);
    double dx = 0.0;
    double dy = 0.0;
    const double restX = totalX - in.cxContent - 2 * p.dLargestMargin * in.dPpuX;
    const double restY = totalY - in.cyContent - 2 * p.dLargestMargin * in.dPpuY;
    if (in.nAlignment == kAlignCentre) {
        // Truncated to whole pixels. The rest is negative when the content is larger than the
        // space, and the shift then goes left or up.
        dx = Trunc(restX / 2);
        dy = Trunc(restY / 2);
    } else if (in.nAlignment == kAlignRightBottom) {
        dx = Trunc(restX);
        dy = Trunc(restY);
    }
    // Device pixels back to page units at the sheet's scale.
    out.rcUpdate.left -= in.dScaledUnitX != 0.0 ? dx / in.dScaledUnitX : 0.0;
    out.rcUpdate.top -= in.dScaledUnitY != 0.0 ? dy / in.dScaledUnitY : 0.0;
    // The sheet's own position was set first; the alignment shift does not depend on rcSheet, so
    // sheets of one page move alike and still join.
    out.ptScroll = out.ptScroll + CDPoint(dx, dy);
}

}  // namespace

CSheetPlacement PlaceSheet(const CSheetPlacementInput& in)
{
    CSheetPlacement out;
    out.rcUpdate = in.rcSheet;
    // A scale of 0 counts as 1 here, which keeps the grid size below from dividing by zero.
    const double k = in.dScale != 0.0 ? in.dScale : 1.0;
    const double z = in.dZoom;
    out.rcGrid = CRect(0, 0, Trunc((in.rcSheet.right - in.rcSheet.left) / k * z),
                       Trunc((in.rcSheet.bottom - in.rcSheet.top) / k * z));
    const CPrinterMetrics& p = in.printer;
    // The zoom is tested before it divides. The 2 added units let a drawing 0.2 mm too large pass:
    // at zoom 1, paper 2100 takes a width of 2102, while 2103 is tiled.
    if (in.nSheetsOnPage == 1 && !in.bFit && z > 0.0 && (p.cxPaper + 2) / z >= in.dDrawingWidth
        && (p.cyPaper + 2) / z >= in.dDrawingHeight) {
        out.nCase = CSheetPlacement::kOnPaper;
        PlaceOnPaper(in, out);
    } else if (in.bFit) {
        out.nCase = CSheetPlacement::kFit;
        PlaceFitted(in, out);
    } else {
        out.nCase = CSheetPlacement::kTiled;
        const double lz = z > 0.0 ? p.dLeft / z : 0.0;
        const double tz = z > 0.0 ? p.dTop / z : 0.0;
        // Shifting by the margin as well puts the sheet's corner on the paper's corner rather than
        // on the printable origin. The update area stays the sheet itself.
        out.ptScroll = CDPoint(-(in.rcSheet.left * in.dScaledUnitX + in.dDevX * lz),
                               -(in.rcSheet.top * in.dScaledUnitY + in.dDevY * tz));
    }
    return out;
}

unsigned CutMarkEdges(const std::vector<CPrintSheet>& sheets, size_t nSheet)
{
    if (nSheet >= sheets.size()) {
        return 0;
    }
    const CPrintSheet& rec = sheets[nSheet];
    unsigned nEdges = 0;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const CPrintSheet& other = sheets[i];
        if (i == nSheet || other.nPageIndex != rec.nPageIndex) {
            continue;
        }
        // Extents are compared, not adjacency, and equal edges set nothing. Of two sheets side by
        // side, the left one gets only kCutRight and the right one only kCutLeft.
        if (other.rect.left < rec.rect.left) {
            nEdges |= kCutLeft;
        }
        if (other.rect.right > rec.rect.right) {
            nEdges |= kCutRight;
        }
        if (other.rect.top < rec.rect.top) {
            nEdges |= kCutTop;
        }
        if (other.rect.bottom > rec.rect.bottom) {
            nEdges |= kCutBottom;
        }
    }
    return nEdges;
}

std::vector<CCutTick> CutMarkTicks(unsigned nEdges, const CPrinterMetrics& printer, double dPrintMargin,
                                   double dPpuX, double dPpuY)
{
    const double L = printer.dLeft;
    const double T = printer.dTop;
    const double R = printer.dRight;
    const double B = printer.dBottom;
    const double Pm = dPrintMargin;
    const double halfW = std::trunc(printer.cxPaper / 2);
    const double halfH = std::trunc(printer.cyPaper / 2);
    // The three tick spans along an edge, in 0.1 mm from the printable origin.
    const double y0 = std::max(Pm - T, 0.0);
    // With paper 2100, printer margins of 50 and a print margin of 100, the horizontal marks lie
    // between x0 = 50 and xEnd = 2100 - 100 - 50 = 1950. A print margin inside the printer's own
    // gives way to the latter.
    const double yEnd = printer.cyPaper - std::max(B, Pm) - T;
    const double x0 = std::max(Pm - L, 0.0);
    const double xEnd = printer.cxPaper - std::max(R, Pm) - L;
    const double ySpans[3][2] = {{y0, y0 + kTickLength},
                                 {halfH - 50 - T, halfH + 50 - T},
                                 {yEnd, yEnd - kTickLength}};
    // The last span runs backwards from the far end, so its tick starts at the corner like the
    // first one.
    const double xSpans[3][2] = {{x0, x0 + kTickLength},
                                 {halfW - 50 - L, halfW + 50 - L},
                                 {xEnd, xEnd - kTickLength}};

    std::vector<CCutTick> ticks;
    auto vertical = [&](int x) {
        for (const auto& span : ySpans) {
            ticks.push_back({CPoint(x, Trunc(span[0] * dPpuY)), CPoint(x, Trunc(span[1] * dPpuY))});
        }
    };
    auto horizontal = [&](int y) {
        for (const auto& span : xSpans) {
            ticks.push_back({CPoint(Trunc(span[0] * dPpuX), y), CPoint(Trunc(span[1] * dPpuX), y)});
        }
    };
    if (nEdges & kCutLeft) {
        vertical(Trunc(x0 * dPpuX + 0.5));
    }
    if (nEdges & kCutRight) {
        // Near edges round to the nearest pixel, but far edges subtract the half to stay inside:
        // 1950 pixels becomes 1949.
        vertical(Trunc(xEnd * dPpuX - 0.5));
    }
    if (nEdges & kCutTop) {
        horizontal(Trunc(y0 * dPpuY + 0.5));
    }
    if (nEdges & kCutBottom) {
        horizontal(Trunc(yEnd * dPpuY - 0.5));
    }
    return ticks;
}

namespace {

// Sheets along one direction: the first sheet holds the paper's size, each
// further one the usable size; a page at most 0.2 mm past a whole number of
// sheets takes no extra sheet. Margins filling the paper leave one sheet.
int CountAlong(double dPage, double dPaper, double dUsable)
{
    if (!(dUsable > 0.0)) {
        return 1;
    }
    const double d = std::ceil((dPage - dPaper) / dUsable) + 1;
    int n = Trunc(d);
    // n - 1 sheets hold (n - 2) * dUsable + dPaper. With paper 2100 and usable 2000, a page of
    // 4102 first gives 3, but two sheets hold 4100, only 2 short, so 2 is kept.
    if (n > 1 && std::fabs((n - 2) * dUsable + dPaper - dPage) <= 2) {
        --n;
    }
    // A page much smaller than the paper can bring the formula to 0 or below.
    return std::max(n, 1);
}

}  // namespace

void CountSheets(double dPageW, double dPageH, double dPaperW, double dPaperH, double dUsableW,
                 double dUsableH, int& nAcross, int& nDown)
{
    // A page of 4100 by 2970 on paper of 2100 by 2970, usable 2000 by 2870, gives 2 across and 1
    // down.
    nAcross = CountAlong(dPageW, dPaperW, dUsableW);
    nDown = CountAlong(dPageH, dPaperH, dUsableH);
}
