// Document Properties on a document with real view windows: which pages,
// views and scroll bars OK brings up to date after each kind of change (the
// page shapes repainted, the zoom range or the pages' layout, the print
// views), and the views' update after a new page set-up: a view of another
// kind repaints whole, a map view without a page is left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/DocumSheet.h"
#include "dialogs/PrintPropPage.h"
#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Window.h"
#include "resources/PellomarIds.h"
#include "tests/document/DocFixture.h"
#include "tests/document/DocumentPropertiesHarness.h"

namespace doctest {
namespace {

constexpr int kPage = 1;
constexpr int kSettings = 2;
constexpr int kPrinting = 3;
constexpr int kCentimetres = 7;
constexpr int kMillimetres = 8;

// A page root that counts its invalidations and, once given content
// bounds, answers them whatever its children are.
class CCountingRoot : public CGroup {
public:
    void Invalidate() override
    {
        ++m_nInvalidated;
        CGroup::Invalidate();
    }
    const CDPoint* GetBoundsMin() const override
    {
        return m_bContent ? &m_ContentMin : CGroup::GetBoundsMin();
    }
    const CDPoint* GetBoundsMax() const override
    {
        return m_bContent ? &m_ContentMax : CGroup::GetBoundsMax();
    }

    int m_nInvalidated = 0;
    bool m_bContent = false;
    CDPoint m_ContentMin;
    CDPoint m_ContentMax;
};

// A view of the document that is not a map view; it counts the erasing of
// its background.
class CPlainView : public CView {
public:
    void OnDraw(CDC*) override {}
    int m_nErased = 0;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC*)
    {
        ++m_nErased;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlainView, CView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class DocumentPropertiesViews : public DocFixture {
protected:
    propstest::PropertiesDriver sheet{m_driver};
    CVelmoraDoc* m_pDoc = nullptr;
    CMapTestView* m_pShowing = nullptr;  // shows page 0
    CMapTestView* m_pEmpty = nullptr;    // shows no page
    CPlainView* m_pPlain = nullptr;      // deletes itself with its window
    CCountingRoot* m_pRoot = nullptr;

    void SetUp() override
    {
        DocFixture::SetUp();
        m_pDoc = NewDoc();
        ASSERT_NE(m_pDoc, nullptr);
        m_pEmpty = NewWindow(m_pDoc);
        m_pShowing = View(m_pDoc, 0);
        ASSERT_NE(m_pEmpty, nullptr);
        ASSERT_NE(m_pShowing, m_pEmpty);
        CDrawing& drawing = *m_pDoc->GetDrawing();
        ASSERT_GT(drawing.GetPageCount(), 0);
        auto pRoot = std::make_unique<CCountingRoot>();
        m_pRoot = pRoot.get();
        drawing.GetPage(0)->SetRootGroup(std::move(pRoot));
        m_pShowing->ShowPage(0);
        m_pEmpty->SetRootShape(nullptr);

        m_pPlain = new CPlainView;
        ASSERT_TRUE(m_pPlain->Create(nullptr, "Plain", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), m_pMain,
                                     0xE901, nullptr));
        m_pDoc->AddView(m_pPlain);

        // A custom portrait page of 300 by 200 mm, lengths in millimetres:
        // every text the sheet shows reads back as the same value.
        m_pDoc->SetUnitsIndex(kMillimetres);
        drawing.SetPageOrientation(1);
        drawing.SetPageSizeType(3);
        drawing.SetPageWidth(3000.0);
        drawing.SetPageHeight(2000.0);
        drawing.SetShadowOffsetX(100.0);
        drawing.SetShadowOffsetY(100.0);
        m_pDoc->SetModifiedFlag(FALSE);
        Pump();
        Clear();
    }

    void TearDown() override
    {
        if (m_pPlain != nullptr)
            m_pPlain->DestroyWindow();
        DocFixture::TearDown();
    }

    void Clear()
    {
        m_pShowing->m_Log.clear();
        m_pEmpty->m_Log.clear();
        m_pRoot->m_nInvalidated = 0;
        m_pPlain->m_nErased = 0;
    }

    static int Count(const CMapTestView* pView, const std::string& strCall)
    {
        return static_cast<int>(std::count(pView->m_Log.begin(), pView->m_Log.end(), strCall));
    }

    // Whether the plain view waits to be repainted whole.
    bool PlainInvalidatedWhole() const
    {
        RECT rcUpdate = {};
        RECT rcClient = {};
        if (!::GetUpdateRect(m_pPlain->GetSafeHwnd(), &rcUpdate, FALSE))
            return false;
        ::GetClientRect(m_pPlain->GetSafeHwnd(), &rcClient);
        return ::EqualRect(&rcUpdate, &rcClient) != FALSE;
    }

    void RunSheet(const std::function<void(HWND)>& answer) { sheet.Run(*m_pDoc, 3000.0, 2000.0, answer); }
};

TEST_F(DocumentPropertiesViews, EachDrawingChangeRefreshesWhatItNeeds)
{
    struct Row {
        const char* id;
        std::function<void(CVelmoraDoc&)> setup;  // before the sheet
        std::function<void(propstest::PropertiesDriver&, HWND)> answer;
        bool bShapes;  // the page roots invalidated
        bool bScale;   // map views' zoom range
        bool bPage;    // map views' pages laid out again
    };
    const auto none = [](CVelmoraDoc&) {};
    const Row rows[] = {
        {"nothing", none, [](propstest::PropertiesDriver&, HWND) {}, false, false, false},
        {"title only", none,
         [](propstest::PropertiesDriver& s, HWND hSheet) { s.Type(s.Page(hSheet), IDC_DOC_TITLE, "Plan"); },
         false, false, false},
        {"snap and undo depth", none,
         [](propstest::PropertiesDriver& s, HWND hSheet) {
             const HWND hPage = s.GoTo(hSheet, kSettings);
             s.Type(hPage, IDC_SET_SNAP, "3");
             s.Type(hPage, IDC_SET_UNDO_DEPTH, "40");
         },
         false, false, false},
        {"shadow right", none,
         [](propstest::PropertiesDriver& s, HWND hSheet) {
             s.Type(s.GoTo(hSheet, kSettings), IDC_SET_SHADOW_RIGHT, "4");
         },
         true, false, false},
        {"shadow down", none,
         [](propstest::PropertiesDriver& s, HWND hSheet) {
             s.Type(s.GoTo(hSheet, kSettings), IDC_SET_SHADOW_DOWN, "4");
         },
         true, false, false},
        {"unit", none,
         [](propstest::PropertiesDriver& s, HWND hSheet) {
             s.ChooseRow(s.GoTo(hSheet, kSettings), IDC_SET_UNITS, kCentimetres);
         },
         false, false, true},
        {"orientation", none,
         [](propstest::PropertiesDriver& s, HWND hSheet) {
             s.Click(s.GoTo(hSheet, kPage), IDC_PAGE_LANDSCAPE);
         },
         false, false, true},
        {"page width", none,
         [](propstest::PropertiesDriver& s, HWND hSheet) {
             s.Type(s.GoTo(hSheet, kPage), IDC_PAGE_WIDTH, "310");
         },
         false, false, true},
        {"paper table", none,
         [](propstest::PropertiesDriver& s, HWND hSheet) { s.Click(s.GoTo(hSheet, kPage), IDC_PAGE_METRIC); },
         false, false, true},
        // A preset scale row that the scale's value does not follow yet:
        // reading the sheet back re-derives it.
        {"scale", [](CVelmoraDoc& doc) { doc.GetDrawing()->SetScaleIndex(5); },
         [](propstest::PropertiesDriver&, HWND) {}, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        row.setup(*m_pDoc);
        m_pDoc->SetModifiedFlag(FALSE);
        Clear();
        RunSheet([&](HWND hSheet) {
            row.answer(sheet, hSheet);
            sheet.Click(hSheet, IDOK);
        });
        EXPECT_TRUE(m_pDoc->IsModified()) << "OK marks the document modified";
        EXPECT_EQ(m_pRoot->m_nInvalidated > 0, row.bShapes);
        EXPECT_EQ(Count(m_pShowing, "UpdateZoomRange"), row.bScale ? 1 : 0);
        EXPECT_EQ(Count(m_pShowing, "PrepareAllPages"), row.bPage && !row.bScale ? 1 : 0);
        EXPECT_EQ(PlainInvalidatedWhole(), row.bScale || row.bPage);
        const bool bAny = row.bShapes || row.bScale || row.bPage;
        EXPECT_EQ(Count(m_pShowing, "UpdateScrollBars"), bAny ? 1 : 0);
        EXPECT_EQ(Count(m_pShowing, "InvalidateView"), 0) << "no print setting changed";
        EXPECT_EQ(Count(m_pEmpty, "UpdateZoomRange") + Count(m_pEmpty, "PrepareAllPages"), 0)
            << "a map view without a page is left alone";
        Pump();
    }
}

// The sheet shows lengths rounded in the unit; a length whose text was not
// touched keeps its exact value, whatever the unit.
TEST_F(DocumentPropertiesViews, UntouchedLengthsKeepTheirExactValues)
{
    struct Row {
        const char* id;
        int nUnit;       // the document's
        int nSheetUnit;  // chosen on the sheet; -1: none
    };
    const Row rows[] = {
        {"yards", 0, -1},
        {"miles", 10, -1},
        {"feet, fractional inches", 3, -1},
        {"millimetres to yards on the sheet", kMillimetres, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_pDoc->SetUnitsIndex(row.nUnit);
        CDrawing& drawing = *m_pDoc->GetDrawing();
        drawing.SetShadowOffsetX(100.0);
        drawing.SetShadowOffsetY(-33.0);
        Clear();
        RunSheet([&](HWND hSheet) {
            if (row.nSheetUnit >= 0)
                sheet.ChooseRow(sheet.GoTo(hSheet, kSettings), IDC_SET_UNITS, row.nSheetUnit);
            sheet.Click(hSheet, IDOK);
        });
        EXPECT_EQ(drawing.GetShadowOffsetX(), 100.0);
        EXPECT_EQ(drawing.GetShadowOffsetY(), -33.0);
        EXPECT_EQ(drawing.GetPageWidth(), 3000.0);
        EXPECT_EQ(drawing.GetPageHeight(), 2000.0);
        EXPECT_EQ(m_pRoot->m_nInvalidated, 0) << "the shadow did not change";
        EXPECT_EQ(Count(m_pShowing, "PrepareAllPages"), row.nSheetUnit >= 0 ? 1 : 0) << "only a new unit";
        Pump();
    }
}

// A page size type that is neither paper table is a custom size: the sheet
// shows it so, and OK without a change keeps the type and the size.
TEST_F(DocumentPropertiesViews, AnUnknownPaperTableIsACustomSize)
{
    for (int nType : {0, 4, -1}) {
        SCOPED_TRACE(nType);
        m_pDoc->GetDrawing()->SetPageSizeType(nType);
        Clear();
        RunSheet([&](HWND hSheet) {
            const HWND hPage = sheet.GoTo(hSheet, kPage);
            EXPECT_TRUE(sheet.Checked(hPage, IDC_PAGE_CUSTOM));
            EXPECT_EQ(sheet.Text(hPage, IDC_PAGE_WIDTH), "300 mm");
            sheet.Click(hSheet, IDOK);
        });
        EXPECT_EQ(m_pDoc->GetDrawing()->GetPageSizeType(), nType);
        EXPECT_EQ(m_pDoc->GetDrawing()->GetPageWidth(), 3000.0);
        EXPECT_EQ(m_pDoc->GetDrawing()->GetPageHeight(), 2000.0);
        EXPECT_EQ(Count(m_pShowing, "PrepareAllPages"), 0) << "nothing changed";
        Pump();
    }
}

TEST_F(DocumentPropertiesViews, PrintChangesRefreshTheViews)
{
    struct Row {
        const char* id;
        int nButton;  // on the Printing page
        bool bViews;
    };
    const Row rows[] = {
        {"nothing", 0, false},
        {"placement", IDC_PRINT_ACROSS, true},
        {"justification", IDC_PRINT_LEFT_TOP, true},
        {"print size", IDC_PRINT_FIT_TO, true},
        {"paper orientation", IDC_PRINT_LANDSCAPE, true},
        {"cutting marks", IDC_PRINT_CUTTING_MARKS, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Clear();
        RunSheet([&](HWND hSheet) {
            const HWND hPage = sheet.GoTo(hSheet, kPrinting);
            if (row.nButton != 0)
                sheet.Click(hPage, row.nButton);
            sheet.Click(hSheet, IDOK);
        });
        EXPECT_EQ(Count(m_pShowing, "InvalidateView"), row.bViews ? 1 : 0);
        EXPECT_EQ(Count(m_pShowing, "UpdateScrollBars"), 0) << "no drawing setting changed";
        EXPECT_EQ(m_pRoot->m_nInvalidated, 0);
        Pump();
    }
    EXPECT_EQ(m_pDoc->GetPrintPageOrder(), 2);
    EXPECT_EQ(m_pDoc->GetPrintAlign(), 1);
    EXPECT_EQ(m_pDoc->GetDrawing()->GetPrintSize(), 1);
    EXPECT_EQ(m_pDoc->GetPrintOrientation(), 2);
    EXPECT_EQ(m_pDoc->GetPrintCutMarks(), 1);
}

// Settings that change the sheets a page prints on bring the pages' fit
// factor up to date; placement and justification only move the sheets.
TEST_F(DocumentPropertiesViews, PrintChangesThatResizeTheSheetsRefreshThePages)
{
    struct Row {
        const char* id;
        std::function<void(propstest::PropertiesDriver&, HWND)> answer;
        bool bPages;
    };
    const Row rows[] = {
        {"placement",
         [](propstest::PropertiesDriver& s, HWND hSheet) {
             s.Click(s.GoTo(hSheet, kPrinting), IDC_PRINT_ACROSS);
         },
         false},
        {"justification",
         [](propstest::PropertiesDriver& s, HWND hSheet) {
             s.Click(s.GoTo(hSheet, kPrinting), IDC_PRINT_LEFT_TOP);
         },
         false},
        {"cutting marks",
         [](propstest::PropertiesDriver& s, HWND hSheet) {
             s.Click(s.GoTo(hSheet, kPrinting), IDC_PRINT_CUTTING_MARKS);
         },
         false},
        {"fit-to count",
         [](propstest::PropertiesDriver& s, HWND hSheet) {
             s.ChooseRow(s.GoTo(hSheet, kPrinting), IDC_PRINT_FIT_PAGES, 2);
         },
         true},
        {"paper orientation",
         [](propstest::PropertiesDriver& s, HWND hSheet) {
             s.Click(s.GoTo(hSheet, kPrinting), IDC_PRINT_LANDSCAPE);
         },
         true},
        {"margin",
         [](propstest::PropertiesDriver& s, HWND hSheet) { s.Sheet(hSheet)->m_pPrintPage->m_nMargins = 10; },
         true},
    };
    // A printer with an A4 sheet, the page's content 600 by 400 mm, printed
    // fitted to one sheet.
    m_pApp->m_bHasPrinter = true;
    m_pApp->m_Printer.cxPaper = m_pApp->m_Printer.cxPrintable = 2100.0;
    m_pApp->m_Printer.cyPaper = m_pApp->m_Printer.cyPrintable = 2970.0;
    m_pApp->m_Printer.nOrientation = 1;
    m_pRoot->m_bContent = true;
    m_pRoot->m_ContentMax = CDPoint(6000.0, 4000.0);
    CDrawing& drawing = *m_pDoc->GetDrawing();
    CPage& page = *drawing.GetPage(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A factor not brought up to date: computed at actual size.
        drawing.SetPrintSize(0);
        page.UpdateExtentScale();
        drawing.SetPrintSize(1);
        ASSERT_EQ(page.GetExtentScale(), 1.0);
        RunSheet([&](HWND hSheet) {
            row.answer(sheet, hSheet);
            sheet.Click(hSheet, IDOK);
        });
        EXPECT_EQ(page.GetExtentScale() > 1.0, row.bPages) << page.GetExtentScale();
        Pump();
    }
}

TEST_F(DocumentPropertiesViews, TheMarginChangedRefreshesTheViews)
{
    RunSheet([&](HWND hSheet) {
        // Set on the page as the page's own check would leave it.
        sheet.Sheet(hSheet)->m_pPrintPage->m_nMargins = 70;
        sheet.Click(hSheet, IDOK);
    });
    EXPECT_EQ(m_pDoc->GetPrintMargin(), 70.0);
    EXPECT_EQ(Count(m_pShowing, "InvalidateView"), 1);
}

TEST_F(DocumentPropertiesViews, TheLargestMarginIsHalfThePapersSmallerSide)
{
    struct Row {
        const char* id;
        double cxPaper;
        double cyPaper;
        int nMargin;   // the document's
        int nLargest;  // what the Printing page allows
    };
    const Row rows[] = {
        {"portrait, odd side halved down", 2101.0, 2970.0, 0, 1050},
        {"landscape", 2970.0, 2101.0, 0, 1050},
        {"a fractional side", 2100.9, 2970.0, 0, 1050},
        {"the document's margin beyond it stays allowed", 400.0, 400.0, 300, 300},
    };
    m_pApp->m_bHasPrinter = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_pApp->m_Printer = CPrinterMetrics();
        m_pApp->m_Printer.cxPaper = row.cxPaper;
        m_pApp->m_Printer.cyPaper = row.cyPaper;
        m_pApp->m_Printer.nOrientation = m_pDoc->GetPrintOrientation();
        m_pDoc->SetPrintMargin(row.nMargin);
        int nMin = -1;
        int nLargest = -1;
        RunSheet([&](HWND hSheet) {
            const CPrintPropPage& print = *sheet.Sheet(hSheet)->m_pPrintPage;
            nMin = print.m_nMinMargins;
            nLargest = print.m_nMaxMargins;
            sheet.Click(hSheet, IDCANCEL);
        });
        EXPECT_EQ(nMin, 0);
        EXPECT_EQ(nLargest, row.nLargest);
    }
}

TEST_F(DocumentPropertiesViews, PageSetupUpdateReachesEachKindOfView)
{
    struct Row {
        const char* id;
        int bScaleChanged;
        const char* pszCall;
    };
    const Row rows[] = {
        {"scale changed", 1, "UpdateZoomRange"},
        {"page changed", 0, "PrepareAllPages"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Pump();
        Clear();
        ASSERT_FALSE(PlainInvalidatedWhole());
        m_pDoc->UpdateViewsForPageSetup(row.bScaleChanged);
        EXPECT_EQ(m_pShowing->m_Log, std::vector<std::string>{row.pszCall});
        EXPECT_TRUE(m_pEmpty->m_Log.empty());
        EXPECT_TRUE(PlainInvalidatedWhole());
        Pump();
        EXPECT_GT(m_pPlain->m_nErased, 0) << "the background is erased";
    }
}

}  // namespace
}  // namespace doctest
