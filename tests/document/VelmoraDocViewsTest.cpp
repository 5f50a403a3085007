// The document class's walks over real map view windows in child frames:
// the scroll bars with the page-break refit, the refresh that redraws a
// view's whole client area, the update rectangle of the views showing an
// object, the context a going view leaves on the shared page root, the
// active view's context; and the print orientation a new document takes
// from the application's printer.
#include <string>

#include "tests/document/DocFixture.h"

namespace doctest {
namespace {

using DocViews = DocFixture;

int Count(const CMapTestView* pView, const std::string& strCall)
{
    int n = 0;
    for (const std::string& str : pView->m_Log)
        n += str == strCall ? 1 : 0;
    return n;
}

TEST_F(DocViews, WalksReachTheWindowsShowingAPage)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CMapTestView* pFirst = View(pDoc, 0);
    CMapTestView* pSecond = NewWindow(pDoc);
    CMapTestView* pNoPage = NewWindow(pDoc);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pNoPage, nullptr);
    pSecond->AttachPage(0);
    ASSERT_NE(pFirst->GetRootShape(), nullptr);
    ASSERT_EQ(pNoPage->GetRootShape(), nullptr);
    CMapTestView* views[] = {pFirst, pSecond, pNoPage};
    auto clear = [&] {
        for (CMapTestView* pView : views)
            pView->m_Log.clear();
    };

    struct Row {
        const char* id;
        int32_t bPageBreaks;
        int nPrintSize;
        int nWantRefits;
    };
    const Row rows[] = {
        {"breaks-fit", 1, 1, 1},
        {"breaks-zoom", 1, 2, 1},
        {"breaks-actual-size", 1, 0, 0},
        {"no-breaks", 0, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        clear();
        *pDoc->GetShowPageBreaks() = row.bPageBreaks;
        pDoc->GetDrawing()->SetPrintSize(row.nPrintSize);
        pDoc->UpdateAllScrollBars();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(Count(views[i], "UpdateScrollBars"), 1);
            EXPECT_EQ(Count(views[i], "MarkSheetRefit"), row.nWantRefits);
        }
        EXPECT_TRUE(pNoPage->m_Log.empty());
    }

    // A refresh with a redraw makes the whole client area the update
    // rectangle; without, the views are only invalidated.
    clear();
    pDoc->RefreshAllViews();
    EXPECT_EQ(Count(pFirst, "InvalidateView"), 1);
    EXPECT_EQ(Count(pFirst, "RedrawPage"), 0);
    pDoc->RefreshAllViews(1, 0);
    EXPECT_EQ(Count(pFirst, "RedrawPage"), 1);
    EXPECT_EQ(Count(pSecond, "RedrawPage"), 1);
    EXPECT_TRUE(pNoPage->m_Log.empty());
    CRect rcClient;
    pFirst->GetClientRect(&rcClient);
    ASSERT_GT(rcClient.Width(), 0);
    const CDRect want = pFirst->GetViewContext()->DeviceToPageRect(rcClient);
    const CDRect& got = pFirst->GetViewContext()->GetInvalidRect();
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);

    // Both windows on page 0 show its root.
    clear();
    CPaint* pRoot = pFirst->GetRootShape();
    pDoc->InvalidateRectInViews(pRoot, CDRect(1, 2, 3, 4));
    EXPECT_EQ(Count(pFirst, "RedrawPage"), 1);
    EXPECT_EQ(Count(pSecond, "RedrawPage"), 1);
    EXPECT_EQ(pSecond->GetViewContext()->GetInvalidRect().bottom, 4.0);
    EXPECT_TRUE(pNoPage->m_Log.empty());

    // The second window drew last; when it goes, the root draws through the
    // first window's context again.
    pRoot->SetViewContext(pSecond->GetViewContext());
    pDoc->RebindOtherViews(pSecond);
    EXPECT_EQ(pRoot->GetViewContext(), pFirst->GetViewContext());
}

TEST_F(DocViews, ActiveViewContextFollowsTheActiveWindow)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CMapViewBase* pActive = pDoc->GetActiveMapView();
    ASSERT_NE(pActive, nullptr);
    EXPECT_EQ(pDoc->GetActiveViewContext(), pActive->GetViewContext());
    CMapTestView* pSecond = NewWindow(pDoc);
    ASSERT_NE(pSecond, nullptr);
    if (pDoc->GetActiveMapView() == pSecond) {
        EXPECT_EQ(pDoc->GetActiveViewContext(), pSecond->GetViewContext());
    }

    // A document of no window has no active context.
    CProbeDoc probe;
    EXPECT_EQ(probe.GetActiveViewContext(), nullptr);
}

TEST_F(DocViews, NewDocumentTakesTheOrientationNeedingFewerSheets)
{
    // A new drawing's page is A4 landscape (2970 x 2100).
    struct Row {
        const char* id;
        bool bPrinter;
        int nPrinterOrientation;
        BYTE nWant;
    };
    const Row rows[] = {
        {"no-printer", false, 1, 1},
        {"a4-portrait-printer", true, 1, 2},
        {"a4-landscape-printer", true, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_pApp->m_bHasPrinter = row.bPrinter;
        CPrinterMetrics& printer = m_pApp->m_Printer;
        printer = CPrinterMetrics();
        const bool bLandscape = row.nPrinterOrientation == 2;
        printer.cxPaper = bLandscape ? 2970 : 2100;
        printer.cyPaper = bLandscape ? 2100 : 2970;
        printer.dLeft = printer.dTop = printer.dRight = printer.dBottom = printer.dLargestMargin = 50;
        printer.cxPrintable = printer.cxPaper - 100;
        printer.cyPrintable = printer.cyPaper - 100;
        printer.nOrientation = row.nPrinterOrientation;
        CProbeDoc doc;
        ASSERT_EQ(doc.GetDrawing()->GetPageWidth(), 2970.0);
        EXPECT_EQ(doc.GetPrintOrientation(), row.nWant);
    }
}

}  // namespace
}  // namespace doctest
