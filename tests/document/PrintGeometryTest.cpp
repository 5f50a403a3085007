// The document's print geometry against a printer the test application
// reports: the layout turned and scaled for the document, the fit-to-sheets
// grid, the default orientation, and the sheets of a page over papers,
// margins, scales, zooms, fit counts, both orders and content outside the
// page with the application's switch on and off.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "document/AppServices.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "tests/support/render/StandInContext.h"

namespace {

// The application as print geometry asks it: the cached printer (or none)
// and the switch for objects outside the page.
class CPrinterApp : public CAppServices {
public:
    int GetMeasureIndex() const override { return 0; }
    BOOL GetPrinterMetrics(CPrinterMetrics& metrics) const override
    {
        if (!m_bPrinter)
            return FALSE;
        metrics = m_Metrics;
        return TRUE;
    }
    BOOL IsLoadingDocument() const override { return FALSE; }
    void AddOpenDocument(CVelmoraDoc*) override {}
    void RemoveOpenDocument(CVelmoraDoc*) override {}
    CFontCombo* GetFontNameCombo() const override { return nullptr; }
    BOOL GetPrintOutsidePage() const override { return m_bOutside; }
    CProgressSink* CreateProgress(CWnd*) override { return nullptr; }
    void DestroyProgress(CProgressSink*) override {}
    CVelmoraDoc* OpenFileByType(const CString&, int, int) override { return nullptr; }
    void SetCreationHint(UINT, const RECT&) override {}
    void AddRestoredFrame(CFrameWnd*, int) override {}

    BOOL m_bPrinter = TRUE;
    BOOL m_bOutside = TRUE;
    CPrinterMetrics m_Metrics;
};

// The document with the print settings Document Properties edits.
class CPrintDoc : public CVelmoraDoc {
public:
    using CVelmoraDoc::m_PrintMargin;
    using CVelmoraDoc::m_PrintPageOrder;
};

// Paper W x H with the four margins; the largest margin is the largest of
// them, portrait, no printer scale.
CPrinterMetrics Paper(double W, double H, double l, double t, double r, double b, int nOrientation = 1,
                      int nScale = 0)
{
    CPrinterMetrics m;
    m.dLeft = l;
    m.dTop = t;
    m.dRight = r;
    m.dBottom = b;
    m.cxPaper = W;
    m.cyPaper = H;
    m.cxPrintable = W - l - r;
    m.cyPrintable = H - t - b;
    m.dLargestMargin = std::max(std::max(l, t), std::max(r, b));
    m.nOrientation = nOrientation;
    m.nScale = nScale;
    return m;
}

class PrintGeometry : public ::testing::Test {
protected:
    PrintGeometry()
    {
        m_App.m_Metrics = Paper(1000, 2000, 100, 100, 100, 100);
        SetAppServices(&m_App);
        m_pDoc = std::make_unique<CPrintDoc>();
        m_pDoc->SetPrintOrientation(1);
        m_pDoc->SetPrintScale(100);
        m_pDoc->m_PrintMargin = 0;
        m_pDoc->m_PrintPageOrder = 1;
        CDrawing* pDrawing = m_pDoc->GetDrawing();
        pDrawing->SetScaleValue(1.0);
        pDrawing->SetPrintSize(0);
        pDrawing->SetPrintSizeCount(0);
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        m_pPage = pPage.get();
        pDrawing->AddPage(std::move(pPage));
        SetPage(1000, 2000);
    }
    ~PrintGeometry() override
    {
        m_pDoc.reset();
        SetAppServices(nullptr);
    }

    void SetPage(double dWidth, double dHeight)
    {
        m_pDoc->GetDrawing()->SetPageWidth(dWidth);
        m_pDoc->GetDrawing()->SetPageHeight(dHeight);
    }
    // The root's bounds, as the bounds operation leaves them.
    void SetContent(double x1, double y1, double x2, double y2)
    {
        m_pPage->GetRootGroup()->SetBounds(CDPoint(x1, y1), CDPoint(x2, y2));
    }
    // The sheets of page 1 prepared afresh.
    std::vector<CPrintSheet> Sheets(double dZoom = 1.0, BOOL* pResult = nullptr)
    {
        m_pDoc->GetPrintPages().clear();
        const BOOL bResult = m_pDoc->PreparePrintPage(1, dZoom);
        if (pResult != nullptr)
            *pResult = bResult;
        return m_pDoc->GetPrintPages();
    }

    CPrinterApp m_App;
    CStandInContext m_Context;  // outlives the document
    std::unique_ptr<CPrintDoc> m_pDoc;
    CPage* m_pPage = nullptr;
};

struct Rect {
    double l, t, r, b;
};

void ExpectSheets(const std::vector<CPrintSheet>& got, const std::vector<Rect>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "sheet " << i);
        EXPECT_DOUBLE_EQ(got[i].rect.left, want[i].l);
        EXPECT_DOUBLE_EQ(got[i].rect.top, want[i].t);
        EXPECT_DOUBLE_EQ(got[i].rect.right, want[i].r);
        EXPECT_DOUBLE_EQ(got[i].rect.bottom, want[i].b);
        EXPECT_EQ(got[i].nPageIndex, 0);
    }
}

TEST_F(PrintGeometry, LayoutTurnsScalesAndDividesForTheDocument)
{
    struct Row {
        const char* id;
        BOOL bPrinter;
        int nPrinterOrientation;
        int nPrinterScale;
        BYTE nDocOrientation;
        short nDocScale;
        BOOL bRotate;
        double dDivisor;
        Rect margins;  // left, top, right, bottom
        double paperX, paperY, printX, printY, largest;
        BOOL bWant;
    };
    // Printer: margins 10, 20, 30, 41; paper 1001 x 2001; printable 960 x 1940.
    const Row rows[] = {
        {"no-printer", FALSE, 1, 0, 1, 100, TRUE, 1.0, {0, 0, 0, 0}, 0, 0, 0, 0, 0, FALSE},
        {"as-printer", TRUE, 1, 0, 1, 100, TRUE, 1.0, {10, 20, 30, 41}, 1001, 2001, 961, 1940, 41, TRUE},
        {"turned", TRUE, 1, 0, 2, 100, TRUE, 1.0, {20, 10, 41, 30}, 2001, 1001, 1940, 961, 41, TRUE},
        {"turn-not-asked", TRUE, 1, 0, 2, 100, FALSE, 1.0, {10, 20, 30, 41}, 1001, 2001, 961, 1940, 41, TRUE},
        {"landscape-printer",
         TRUE,
         2,
         0,
         1,
         100,
         TRUE,
         1.0,
         {20, 10, 41, 30},
         2001,
         1001,
         1940,
         961,
         41,
         TRUE},
        {"same-scale", TRUE, 1, 100, 1, 100, TRUE, 1.0, {10, 20, 30, 41}, 1001, 2001, 961, 1940, 41, TRUE},
        // Printer at 50 % for a document at 100 %: every value halved, cut
        // to a whole number.
        {"printer-50", TRUE, 1, 50, 1, 100, FALSE, 1.0, {5, 10, 15, 20}, 500, 1000, 480, 970, 20, TRUE},
        {"printer-200-doc-50",
         TRUE,
         1,
         200,
         1,
         50,
         FALSE,
         1.0,
         {40, 80, 120, 164},
         4004,
         8004,
         3844,
         7760,
         164,
         TRUE},
        // A document scale of 0 does not divide: factor 1.
        {"doc-scale-0", TRUE, 1, 50, 1, 0, FALSE, 1.0, {10, 20, 30, 41}, 1001, 2001, 961, 1940, 41, TRUE},
        // The divisor applies only with the turn switch.
        {"divisor", TRUE, 1, 0, 1, 100, TRUE, 2.0, {5, 10, 15, 20}, 500, 1000, 480, 970, 20, TRUE},
        {"divisor-no-turn",
         TRUE,
         1,
         0,
         1,
         100,
         FALSE,
         2.0,
         {10, 20, 30, 41},
         1001,
         2001,
         961,
         1940,
         41,
         TRUE},
        {"divisor-0", TRUE, 1, 0, 1, 100, TRUE, 0.0, {10, 20, 30, 41}, 1001, 2001, 961, 1940, 41, TRUE},
        {"scale-and-divisor", TRUE, 1, 50, 2, 100, TRUE, 2.0, {5, 2, 10, 7}, 500, 250, 485, 240, 10, TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_App.m_bPrinter = row.bPrinter;
        m_App.m_Metrics = Paper(1001, 2001, 10, 20, 30, 41, row.nPrinterOrientation, row.nPrinterScale);
        m_App.m_Metrics.cxPrintable = 961;
        m_App.m_Metrics.cyPrintable = 1940;
        m_pDoc->SetPrintOrientation(row.nDocOrientation);
        m_pDoc->SetPrintScale(row.nDocScale);
        CDRect margins(-1, -1, -1, -1);
        CDPoint paper(-1, -1), printable(-1, -1);
        double dLargest = -1;
        EXPECT_EQ(m_pDoc->GetPrintLayout(&margins, &paper, &printable, &dLargest, row.bRotate, row.dDivisor),
                  row.bWant);
        EXPECT_EQ(margins.left, row.margins.l);
        EXPECT_EQ(margins.top, row.margins.t);
        EXPECT_EQ(margins.right, row.margins.r);
        EXPECT_EQ(margins.bottom, row.margins.b);
        EXPECT_EQ(paper.x, row.paperX);
        EXPECT_EQ(paper.y, row.paperY);
        EXPECT_EQ(printable.x, row.printX);
        EXPECT_EQ(printable.y, row.printY);
        EXPECT_EQ(dLargest, row.largest);
        // Every output may be left out.
        EXPECT_EQ(m_pDoc->GetPrintLayout(nullptr, nullptr, nullptr, nullptr, row.bRotate, row.dDivisor),
                  row.bWant);
    }
}

TEST_F(PrintGeometry, PageExtentLayoutIsTheTurnedPaperWithTheLargestMargin)
{
    m_App.m_Metrics = Paper(1000, 2000, 10, 20, 30, 40);
    m_pDoc->SetPrintOrientation(2);
    CPrintLayout layout;
    ASSERT_TRUE(m_pDoc->GetPrintLayout(layout));
    EXPECT_EQ(layout.dLeft, 20.0);
    EXPECT_EQ(layout.dTop, 10.0);
    EXPECT_EQ(layout.dRight, 40.0);
    EXPECT_EQ(layout.dBottom, 30.0);
    EXPECT_EQ(layout.cx, 2000.0);
    EXPECT_EQ(layout.cy, 1000.0);
    EXPECT_EQ(layout.dMargin0, 40.0);

    m_App.m_bPrinter = FALSE;
    EXPECT_FALSE(m_pDoc->GetPrintLayout(layout));
    EXPECT_EQ(layout.cx, 0.0);
    EXPECT_EQ(layout.cy, 0.0);
}

TEST_F(PrintGeometry, FitGridFollowsCountAndOrientation)
{
    struct Row {
        int nCount;
        BYTE nOrientation;
        int nAcross;
        int nDown;
    };
    const Row rows[] = {
        {0, 1, 1, 1}, {0, 2, 1, 1}, {1, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 2}, {2, 2, 2, 2}, {3, 1, 4, 2},
        {3, 2, 2, 4}, {4, 1, 4, 4}, {4, 2, 4, 4}, {5, 1, 1, 1}, {5, 2, 1, 1}, {9, 1, 1, 1}, {255, 2, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "count " << row.nCount << " orientation " << int(row.nOrientation));
        m_pDoc->GetDrawing()->SetPrintSizeCount(row.nCount);
        m_pDoc->SetPrintOrientation(row.nOrientation);
        int nAcross = -1, nDown = -1;
        m_pDoc->GetFitPagesGrid(nAcross, nDown);
        EXPECT_EQ(nAcross, row.nAcross);
        EXPECT_EQ(nDown, row.nDown);
    }
}

TEST_F(PrintGeometry, DefaultOrientationNeedsFewerSheets)
{
    struct Row {
        const char* id;
        BOOL bPrinter;
        CPrinterMetrics metrics;
        int nPrintSize;
        int nPageOrientation;
        double dPageWidth, dPageHeight;
        BYTE nWant;
    };
    const CPrinterMetrics a4 = Paper(2100, 2970, 50, 50, 50, 50);
    const CPrinterMetrics a4Landscape = Paper(2100, 2970, 50, 50, 50, 50, 2);
    const Row rows[] = {
        {"no-printer", FALSE, a4, 0, 2, 2970, 2100, 1},
        // Fit-to-sheets prints as the page lies.
        {"fit-takes-page-landscape", TRUE, a4, 1, 2, 2100, 2970, 2},
        {"fit-takes-page-portrait", TRUE, a4, 1, 1, 2970, 2100, 1},
        // An A4 landscape page needs 2 portrait sheets but 1 landscape.
        {"a4-landscape-page", TRUE, a4, 0, 2, 2970, 2100, 2},
        {"a4-portrait-page", TRUE, a4, 0, 2, 2100, 2970, 1},
        // A square page needs as many either way: the printer's.
        {"tie-portrait", TRUE, a4, 0, 2, 2000, 2000, 1},
        {"tie-landscape", TRUE, a4Landscape, 0, 2, 2000, 2000, 2},
        // A page a unit past two sheets' width takes two, not three.
        {"just-past-two-sheets", TRUE, Paper(1000, 2000, 0, 0, 0, 0), 0, 2, 2001, 1000, 2},
        // Margins that leave nothing printable: the printer's.
        {"no-printable-width", TRUE, Paper(1000, 2000, 500, 0, 500, 0), 0, 2, 2970, 2100, 1},
        {"no-printable-height-landscape", TRUE, Paper(1000, 2000, 0, 1000, 0, 1000, 2), 0, 1, 2100, 2970, 2},
        {"zero-paper", TRUE, Paper(0, 2970, 0, 0, 0, 0, 2), 0, 2, 2970, 2100, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_App.m_bPrinter = row.bPrinter;
        m_App.m_Metrics = row.metrics;
        m_pDoc->GetDrawing()->SetPrintSize(row.nPrintSize);
        m_pDoc->GetDrawing()->SetPageOrientation(row.nPageOrientation);
        SetPage(row.dPageWidth, row.dPageHeight);
        EXPECT_EQ(m_pDoc->ChooseDefaultOrientation(), row.nWant);
    }
}

TEST_F(PrintGeometry, SheetsAtActualSizeAndZoom)
{
    struct Row {
        const char* id;
        double dPageWidth, dPageHeight;
        Rect content;
        BYTE nOrder;
        double dZoom;
        double dScale;
        std::vector<Rect> want;
        int nPrintMargin = 0;
    };
    // Paper 1000 x 2000, margins 100: a sheet after the first adds 800
    // across and 1800 down.
    const Row rows[] = {
        {"one-sheet", 1000, 2000, {100, 100, 500, 500}, 1, 1.0, 1.0, {{0, 0, 1000, 2000}}},
        {"empty-page", 1000, 2000, {0, 0, 0, 0}, 1, 1.0, 1.0, {{0, 0, 1000, 2000}}},
        {"two-across",
         2000,
         2000,
         {100, 100, 1900, 1900},
         1,
         1.0,
         1.0,
         {{0, 0, 1000, 2000}, {800, 0, 1800, 2000}}},
        // The document's print margin raises the printer's margins: the
        // sheets overlap by 300 (the page's sheets still count the
        // printer's largest margin).
        {"print-margin-150",
         2000,
         2000,
         {100, 100, 1900, 1900},
         1,
         1.0,
         1.0,
         {{0, 0, 1000, 2000}, {700, 0, 1700, 2000}},
         150},
        {"columns-first",
         2000,
         4000,
         {10, 10, 1890, 3890},
         1,
         1.0,
         1.0,
         {{0, 0, 1000, 2000}, {0, 1800, 1000, 3800}, {800, 0, 1800, 2000}, {800, 1800, 1800, 3800}}},
        {"rows-first",
         2000,
         4000,
         {10, 10, 1890, 3890},
         2,
         1.0,
         1.0,
         {{0, 0, 1000, 2000}, {800, 0, 1800, 2000}, {0, 1800, 1000, 3800}, {800, 1800, 1800, 3800}}},
        {"zoom-2",
         1000,
         2000,
         {100, 100, 900, 1900},
         1,
         2.0,
         1.0,
         {{0, 0, 500, 1000}, {0, 900, 500, 1900}, {400, 0, 900, 1000}, {400, 900, 900, 1900}}},
        // Content only on the second sheet down: the first is left out.
        {"content-on-lower-sheet", 1000, 4000, {100, 2500, 500, 3500}, 1, 1.0, 1.0, {{0, 2000, 1000, 4000}}},
        // The drawing scale multiplies the records; content is in scaled units.
        {"scale-10",
         2000,
         2000,
         {1000, 1000, 19000, 19000},
         1,
         1.0,
         10.0,
         {{0, 0, 10000, 20000}, {8000, 0, 18000, 20000}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SetPage(row.dPageWidth, row.dPageHeight);
        SetContent(row.content.l, row.content.t, row.content.r, row.content.b);
        m_pDoc->m_PrintPageOrder = row.nOrder;
        m_pDoc->GetDrawing()->SetScaleValue(row.dScale);
        m_pDoc->m_PrintMargin = row.nPrintMargin;
        BOOL bResult = FALSE;
        ExpectSheets(Sheets(row.dZoom, &bResult), row.want);
        EXPECT_TRUE(bResult);
    }
}

TEST_F(PrintGeometry, ContentOutsideThePageAddsSheetsOnlyWithTheSwitch)
{
    SetPage(1000, 2000);
    SetContent(-500, 100, 500, 500);
    m_App.m_bOutside = TRUE;
    ExpectSheets(Sheets(), {{-1000, 0, 0, 2000}, {-200, 0, 800, 2000}});
    m_App.m_bOutside = FALSE;
    ExpectSheets(Sheets(), {{0, 0, 1000, 2000}});

    // Above and below the page likewise.
    SetContent(100, -300, 500, 2500);
    m_App.m_bOutside = TRUE;
    ExpectSheets(Sheets(), {{0, -2000, 1000, 0}, {0, -200, 1000, 1800}, {0, 1600, 1000, 3600}});
    m_App.m_bOutside = FALSE;
    ExpectSheets(Sheets(), {{0, 0, 1000, 2000}});
}

TEST_F(PrintGeometry, FitToSheetsUsesTheGridAndTheExtentScale)
{
    m_pDoc->GetDrawing()->SetPrintSize(1);
    m_pDoc->GetDrawing()->SetPrintSizeCount(1);  // 2 x 1 in portrait
    // The page's extent scale from the document's layout: the 2 x 1 sheets
    // hold 1600 x 1800 (less twice the largest margin); content 3200 x 900
    // with its edge needs twice that.
    m_Context.SetDocument(m_pDoc->GetDrawing());
    m_Context.SetPage(m_pPage);
    m_pPage->GetRootGroup()->SetViewContext(&m_Context);
    SetContent(0, 0, 3196, 896);
    m_pPage->UpdateExtentScale();
    ASSERT_DOUBLE_EQ(m_pPage->GetExtentScale(), 2.0);
    ExpectSheets(Sheets(), {{-2, -2, 1998, 3998}, {1598, -2, 3598, 3998}});

    // Landscape turns the paper (2000 x 1000) and the grid (1 x 2).
    m_pDoc->SetPrintOrientation(2);
    m_pPage->UpdateExtentScale();
    const double s = m_pPage->GetExtentScale();
    ExpectSheets(Sheets(),
                 {{-2, -2, -2 + 2000 * s, -2 + 1000 * s}, {-2, -2 + 800 * s, -2 + 2000 * s, -2 + 1800 * s}});
    m_pDoc->SetPrintOrientation(1);

    // Content narrower than 0.01 x the drawing scale prints as at actual
    // size, the extent scale still applied.
    m_pPage->UpdateExtentScale();
    SetContent(100, 100, 100.005, 500);
    ExpectSheets(Sheets(), {{0, 0, 2000, 4000}});
}

TEST_F(PrintGeometry, RefreshAllPagesFollowsTheFitChoice)
{
    auto pPage = std::make_unique<CPage>();
    pPage->SetRootGroup(std::make_unique<CGroup>());
    CPage* pSecond = pPage.get();
    m_pDoc->GetDrawing()->AddPage(std::move(pPage));
    m_Context.SetDocument(m_pDoc->GetDrawing());
    for (CPage* p : {m_pPage, pSecond})
        p->GetRootGroup()->SetViewContext(&m_Context);
    m_pDoc->GetDrawing()->SetPrintSizeCount(1);
    SetContent(0, 0, 3196, 896);
    pSecond->GetRootGroup()->SetBounds(CDPoint(0, 0), CDPoint(1596, 3596));

    m_pDoc->GetDrawing()->SetPrintSize(1);
    m_pDoc->RefreshAllPages();
    EXPECT_DOUBLE_EQ(m_pPage->GetExtentScale(), 2.0);
    EXPECT_DOUBLE_EQ(pSecond->GetExtentScale(), 2.0);
    m_pDoc->GetDrawing()->SetPrintSize(0);
    m_pDoc->RefreshAllPages();
    EXPECT_EQ(m_pPage->GetExtentScale(), 1.0);
    EXPECT_EQ(pSecond->GetExtentScale(), 1.0);
}

TEST_F(PrintGeometry, ColumnEndingAtTheEdgeIsLeftOut)
{
    m_pDoc->GetDrawing()->SetPrintSize(1);
    m_pDoc->GetDrawing()->SetPrintSizeCount(2);  // 2 x 2
    // With the edge of 2 the print rectangle is 1001 wide (one sheet and a
    // unit) and 3000 high: the second column would start past the end.
    SetContent(0, 0, 997, 2996);
    ExpectSheets(Sheets(), {{-2, -2, 998, 1998}, {-2, 1798, 998, 3798}});
}

TEST_F(PrintGeometry, NoPaperOrNoPageAppendsNothing)
{
    SetContent(100, 100, 500, 500);
    struct Row {
        const char* id;
        BOOL bPrinter;
        CPrinterMetrics metrics;
        int nPage;
    };
    const Row rows[] = {
        {"no-printer", FALSE, Paper(1000, 2000, 0, 0, 0, 0), 1},
        {"no-width", TRUE, Paper(0, 2000, 0, 0, 0, 0), 1},
        {"no-height", TRUE, Paper(1000, 0, 0, 0, 0, 0), 1},
        {"negative-height", TRUE, Paper(1000, -5, 0, 0, 0, 0), 1},
        {"page-0", TRUE, Paper(1000, 2000, 0, 0, 0, 0), 0},
        {"page-past-end", TRUE, Paper(1000, 2000, 0, 0, 0, 0), 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_App.m_bPrinter = row.bPrinter;
        m_App.m_Metrics = row.metrics;
        m_pDoc->GetPrintPages().clear();
        EXPECT_FALSE(m_pDoc->PreparePrintPage(row.nPage, 1.0));
        EXPECT_TRUE(m_pDoc->GetPrintPages().empty());
    }
}

TEST_F(PrintGeometry, ZoomNotAboveZeroPrintsAsZoomOne)
{
    SetPage(2000, 4000);
    SetContent(10, 10, 1890, 3890);
    const std::vector<CPrintSheet> one = Sheets(1.0);
    ASSERT_EQ(one.size(), 4u);
    for (double dZoom : {0.0, -1.0, -0.0}) {
        SCOPED_TRACE(dZoom);
        const std::vector<CPrintSheet> got = Sheets(dZoom);
        ASSERT_EQ(got.size(), one.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].rect.left, one[i].rect.left);
            EXPECT_EQ(got[i].rect.top, one[i].rect.top);
            EXPECT_EQ(got[i].rect.right, one[i].rect.right);
            EXPECT_EQ(got[i].rect.bottom, one[i].rect.bottom);
        }
    }
}

TEST_F(PrintGeometry, SheetsAppendToThoseOfEarlierPages)
{
    SetContent(100, 100, 500, 500);
    m_pDoc->GetPrintPages().clear();
    ASSERT_TRUE(m_pDoc->PreparePrintPage(1, 1.0));
    ASSERT_TRUE(m_pDoc->PreparePrintPage(1, 1.0));
    EXPECT_EQ(m_pDoc->GetPrintPages().size(), 2u);
}

}  // namespace
