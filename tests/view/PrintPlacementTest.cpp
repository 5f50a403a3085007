// Where a sheet lands on its paper, cut-mark edges and ticks, sheet counts.
#include <gtest/gtest.h>

#include "document/VelmoraDoc.h"
#include "view/PrintPlacement.h"

namespace {

// Sizes are in tenths of a millimetre, the margins in the order left, top, right, bottom. The
// printable size is what they leave: 2100 - 50 - 60 = 1990 across and 2970 - 40 - 70 = 2860 down,
// with 70 as the largest margin.
CPrinterMetrics Paper(double w, double h, double l, double t, double r, double b)
{
    CPrinterMetrics m;
    m.cxPaper = w;
    m.cyPaper = h;
    m.dLeft = l;
    m.dTop = t;
    m.dRight = r;
    m.dBottom = b;
    m.cxPrintable = w - l - r;
    m.cyPrintable = h - t - b;
    m.dLargestMargin = std::max(std::max(l, t), std::max(r, b));
    return m;
}

// Sheet, page and drawing all get the same size, and a test then changes what its case needs. The
// two device scales differ, 2 and 3, so that a mix-up of the axes would show.
CSheetPlacementInput OneSheet(const CPrinterMetrics& paper, int nAlignment, double dPageW, double dPageH)
{
    CSheetPlacementInput in;
    in.printer = paper;
    in.rcSheet = CDRect(0, 0, dPageW, dPageH);
    in.nAlignment = nAlignment;
    in.dPageWidth = dPageW;
    in.dPageHeight = dPageH;
    in.dDrawingWidth = dPageW;
    in.dDrawingHeight = dPageH;
    in.dDevX = 2.0;
    in.dDevY = 3.0;
    return in;
}

// The expected scroll is in printer pixels and carries the factors 2 and 3; the update and grid
// rectangles stay in page units.
struct OnPaperCase {
    const char* name;
    CPrinterMetrics paper;
    int nAlignment;
    double pageW, pageH;
    CDPoint scroll;
    CDRect update;
    CRect grid;
};

}  // namespace

TEST(PrintPlacement, OnePageOnPaperFollowsTheAlignment)
{
    // Positions count from the printable corner. Centred, the grid starts at (2000 - 1800) / 2 =
    // 100 and the scroll is 2 × 100. At right-bottom the paper's far edge lies at 2100 - 50 =
    // 2050, so the page starts at 250. At top-left it starts at -50, the paper's own corner.
    const CPrinterMetrics a4 = Paper(2100, 2970, 50, 40, 60, 70);
    const CPrinterMetrics letter = Paper(2159, 2794, 0, 0, 0, 0);
    const OnPaperCase cases[] = {
        // centred: scroll = dev × ((Pa − 2·margin) − page)/2, update widened by (Pa − page)/2
        {"a4 centred", a4, 2, 1800, 2500, CDPoint(2.0 * (2000 - 1800) / 2, 3.0 * (2890 - 2500) / 2),
         CDRect(-150, -235, 1950, 2735), CRect(100, 195, 1900, 2695)},
        {"a4 right-bottom", a4, 3, 1800, 2500, CDPoint(2.0 * (2050 - 1800), 3.0 * (2930 - 2500)),
         CDRect(-250, -430, 1800, 2500), CRect(250, 430, 2050, 2930)},
        {"a4 top-left", a4, 0, 1800, 2500, CDPoint(-2.0 * 50, -3.0 * 40), CDRect(0, 0, 50 + 1990, 40 + 2860),
         CRect(-50, -40, 1750, 2460)},
        {"letter, no margins, centred", letter, 2, 2159, 2794, CDPoint(0, 0), CDRect(0, 0, 2159, 2794),
         CRect(0, 0, 2159, 2794)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CSheetPlacement out = PlaceSheet(OneSheet(c.paper, c.nAlignment, c.pageW, c.pageH));
        EXPECT_EQ(out.nCase, CSheetPlacement::kOnPaper);
        EXPECT_DOUBLE_EQ(out.ptScroll.x, c.scroll.x);
        EXPECT_DOUBLE_EQ(out.ptScroll.y, c.scroll.y);
        EXPECT_DOUBLE_EQ(out.rcUpdate.left, c.update.left);
        EXPECT_DOUBLE_EQ(out.rcUpdate.top, c.update.top);
        EXPECT_DOUBLE_EQ(out.rcUpdate.right, c.update.right);
        EXPECT_DOUBLE_EQ(out.rcUpdate.bottom, c.update.bottom);
        EXPECT_EQ(out.rcGrid, c.grid);
    }
}

TEST(PrintPlacement, LargerPagesAreTiledFromThePaperCorner)
{
    CSheetPlacementInput in = OneSheet(Paper(2100, 2970, 50, 40, 60, 70), 2, 4000, 2500);
    in.nSheetsOnPage = 3;
    in.rcSheet = CDRect(1990, 0, 3980, 2860);
    in.dScaledUnitX = 0.5;
    in.dScaledUnitY = 0.25;
    const CSheetPlacement out = PlaceSheet(in);
    EXPECT_EQ(out.nCase, CSheetPlacement::kTiled);
    // The sheet's offset goes by the scaled unit and the margin by the device scale: 1990 × 0.5 +
    // 2 × 50 = 1095. The alignment plays no part.
    EXPECT_DOUBLE_EQ(out.ptScroll.x, -(1990 * 0.5 + 2.0 * 50));
    EXPECT_DOUBLE_EQ(out.ptScroll.y, -(0 + 3.0 * 40));
    EXPECT_EQ(out.rcGrid, CRect(0, 0, 1990, 2860));

    // A page just over the paper (more than the 0.2 mm slack) is tiled too.
    CSheetPlacementInput wide = OneSheet(Paper(2100, 2970, 0, 0, 0, 0), 2, 2103, 100);
    EXPECT_EQ(PlaceSheet(wide).nCase, CSheetPlacement::kTiled);
    // The drawing's size decides the case: 2102 is within the slack of 2, although page and sheet
    // are still 2103 wide.
    wide.dDrawingWidth = 2102;
    EXPECT_EQ(PlaceSheet(wide).nCase, CSheetPlacement::kOnPaper);
}

TEST(PrintPlacement, FitMovesTheContentByTheAlignment)
{
    struct {
        int nAlignment;
        double dx, dy;
    } const cases[] = {{0, 0, 0}, {2, 150, 100}, {3, 300, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nAlignment);
        CSheetPlacementInput in = OneSheet(Paper(1000, 800, 10, 10, 10, 10), c.nAlignment, 900, 700);
        in.bFit = TRUE;
        in.nFitAcross = 2;
        in.nFitDown = 1;
        in.rcSheet = CDRect(100, 50, 400, 300);
        in.dScaledUnitX = 2.0;
        in.dScaledUnitY = 4.0;
        // The content leaves 300 pixels free across and 200 down; centring shifts it by half of
        // that, right-bottom by all of it.
        in.cxContent = 1980 - 20 - 300;  // across: 980 + 1000 printer pixels
        in.cyContent = 800 - 20 - 200;   // down: the paper
        const CSheetPlacement out = PlaceSheet(in);
        EXPECT_EQ(out.nCase, CSheetPlacement::kFit);
        EXPECT_DOUBLE_EQ(out.ptScroll.x, -100 * 2.0 + c.dx);
        EXPECT_DOUBLE_EQ(out.ptScroll.y, -50 * 4.0 + c.dy);
        // The shift is in pixels, and the scaled unit turns it back into page units: centred, 100
        // - 150 / 2 = 25 and 50 - 100 / 4 = 25.
        EXPECT_DOUBLE_EQ(out.rcUpdate.left, 100 - c.dx / 2.0);
        EXPECT_DOUBLE_EQ(out.rcUpdate.top, 50 - c.dy / 4.0);
    }
}

TEST(PrintPlacement, CutMarkEdgesComeFromNeighboursOfTheSamePage)
{
    // A 2 × 2 grid of page 0 and one sheet of page 1.
    const std::vector<CPrintSheet> sheets = {
        {CDRect(0, 0, 10, 10), 0},   {CDRect(10, 0, 20, 10), 0},    {CDRect(0, 10, 10, 20), 0},
        {CDRect(10, 10, 20, 20), 0}, {CDRect(-50, -50, 50, 50), 1},
    };
    EXPECT_EQ(CutMarkEdges(sheets, 0), kCutRight | kCutBottom);
    EXPECT_EQ(CutMarkEdges(sheets, 1), kCutLeft | kCutBottom);
    EXPECT_EQ(CutMarkEdges(sheets, 2), kCutRight | kCutTop);
    EXPECT_EQ(CutMarkEdges(sheets, 3), kCutLeft | kCutTop);
    // This sheet overlaps the other four but is alone on its page, so it has no edges to mark.
    EXPECT_EQ(CutMarkEdges(sheets, 4), 0u);
    // An index past the end gives no edges.
    EXPECT_EQ(CutMarkEdges(sheets, 9), 0u);
}

TEST(PrintPlacement, CutMarkTicksSitOnTheMarginLines)
{
    const CPrinterMetrics paper = Paper(2000, 3000, 50, 40, 60, 70);
    EXPECT_TRUE(CutMarkTicks(0, paper, 100, 1, 1).empty());

    // Print margin 100: the left line at 100 − 50, ticks from 100 − 40 down.
    const auto left = CutMarkTicks(kCutLeft, paper, 100, 2, 2);
    // An edge has three ticks, one near each end and one at the middle. At scale 2 the first runs
    // from 2 × 60 = 120 to 2 × 160 = 320, which makes it 100 units long; the last is drawn from
    // the far end back.
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].ptFrom, CPoint(100, 120));
    EXPECT_EQ(left[0].ptTo, CPoint(100, 320));
    EXPECT_EQ(left[1].ptFrom, CPoint(100, 2 * (1500 - 50 - 40)));
    EXPECT_EQ(left[1].ptTo, CPoint(100, 2 * (1500 + 50 - 40)));
    EXPECT_EQ(left[2].ptFrom, CPoint(100, 2 * (3000 - 100 - 40)));
    EXPECT_EQ(left[2].ptTo, CPoint(100, 2 * (3000 - 100 - 40 - 100)));

    // The printer's margin wins over a smaller print margin.
    const auto bottom = CutMarkTicks(kCutBottom, paper, 0, 1, 1);
    ASSERT_EQ(bottom.size(), 3u);
    // The last row inside the printable height: 3000 - 70 - 40 = 2890 rows, so row 2889.
    EXPECT_EQ(bottom[0].ptFrom, CPoint(0, 3000 - 70 - 40 - 1));
    EXPECT_EQ(bottom[2].ptFrom, CPoint(2000 - 60 - 50, 3000 - 70 - 40 - 1));
    EXPECT_EQ(CutMarkTicks(kCutLeft | kCutRight | kCutTop | kCutBottom, paper, 0, 1, 1).size(), 12u);
}

TEST(PrintPlacement, SheetCounts)
{
    // Sheets reach over one paper size plus a usable size for each further sheet, with a slack of
    // 2: two reach 2100 + 2000 + 2 = 4102, so 4103 needs a third. A usable size of 0 or less gives
    // 1.
    struct {
        const char* name;
        double page, paper, usable;
        int n;
    } const cases[] = {
        {"smaller than the paper", 1000, 2100, 2000, 1},
        {"exactly the paper", 2100, 2100, 2000, 1},
        {"within 0.2 mm of the paper", 2102, 2100, 2000, 1},
        {"just past the paper", 2103, 2100, 2000, 2},
        {"two sheets exactly", 4100, 2100, 2000, 2},
        {"two sheets and 0.2 mm", 4102, 2100, 2000, 2},
        {"three sheets", 4103, 2100, 2000, 3},
        {"usable size 0", 9000, 2100, 0, 1},
        {"usable size negative", 9000, 2100, -300, 1},
        {"empty page on a tiny usable size", 0, 2100, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int across = 0;
        int down = 0;
        // The other axis is kept at one sheet, and the second call swaps the axes, so each row
        // tests both counts.
        CountSheets(c.page, 500, c.paper, 2970, c.usable, 2900, across, down);
        EXPECT_EQ(across, c.n);
        EXPECT_EQ(down, 1);
        CountSheets(500, c.page, 2970, c.paper, 2900, c.usable, across, down);
        EXPECT_EQ(down, c.n);
    }
}
