// The document's walks over its map views: which views each walk reaches
// (those showing a page, in list order), the update rectangle of the views
// showing an object, the page-break refit with the scroll bars, the refresh
// with and without a redraw, and the contexts handed back to a shared page
// root when a view goes.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "document/Page.h"
#include "tests/document/TestDocument.h"
#include "tests/support/render/StandInContext.h"

namespace {

// Two pages; page 0 holds shapes with ids 1 and 2, page 1 one with id 1.
// Views: 0 on page 0, 1 without a page, 2 on page 1, 3 on page 0 again,
// each with its own context.
class DocumentViewWalks : public ::testing::Test {
protected:
    DocumentViewWalks()
    {
        for (int i = 0; i < 2; ++i) {
            auto pPage = std::make_unique<CPage>();
            pPage->SetRootGroup(std::make_unique<CGroup>());
            m_pPages[i] = pPage.get();
            m_Drawing.AddPage(std::move(pPage));
        }
        for (CStandInContext& context : m_Contexts)
            context.SetDocument(&m_Drawing);
        m_Contexts[0].SetPage(m_pPages[0]);
        m_Contexts[2].SetPage(m_pPages[1]);
        m_Contexts[3].SetPage(m_pPages[0]);
        m_pPages[0]->GetRootGroup()->SetViewContext(&m_Contexts[0]);
        m_pPages[1]->GetRootGroup()->SetViewContext(&m_Contexts[2]);
        m_pShape1 = AddShape(0);
        m_pShape2 = AddShape(0);
        m_pOther1 = AddShape(1);
        m_pViews[0] = m_Document.AddView(Root(0), &m_Contexts[0]);
        m_pViews[1] = m_Document.AddView(nullptr, &m_Contexts[1]);
        m_pViews[2] = m_Document.AddView(Root(1), &m_Contexts[2]);
        m_pViews[3] = m_Document.AddView(Root(0), &m_Contexts[3]);
    }

    CGroup* Root(int nPage) const { return m_pPages[nPage]->GetRootGroup(); }

    CPaint* AddShape(int nPage)
    {
        auto pShape = std::make_unique<CGroup>();
        CGroup* pRaw = pShape.get();
        pRaw->SetParent(Root(nPage));
        pRaw->SetViewContext(Root(nPage)->GetViewContext());
        pRaw->AllocateID();
        Root(nPage)->AddChild(std::move(pShape));
        return pRaw;
    }

    int Count(int nView, const std::string& strCall) const
    {
        int n = 0;
        for (const std::string& str : m_pViews[nView]->m_Log)
            n += str == strCall ? 1 : 0;
        return n;
    }

    void ClearLogs()
    {
        for (CTestMapView* pView : m_pViews)
            pView->m_Log.clear();
    }

    CDrawing m_Drawing;
    CTestDocument m_Document{&m_Drawing};
    CStandInContext m_Contexts[4];
    CPage* m_pPages[2] = {};
    CTestMapView* m_pViews[4] = {};
    CPaint* m_pShape1 = nullptr;
    CPaint* m_pShape2 = nullptr;
    CPaint* m_pOther1 = nullptr;
};

TEST_F(DocumentViewWalks, EachWalkPassesOverViewsWithoutAPage)
{
    struct Row {
        const char* id;
        void (*walk)(CTestDocument&, CPaint*);
        int (*count)(const CTestMapView&);
    };
    const Row rows[] = {
        {"redraw-marks", [](CTestDocument& doc, CPaint*) { doc.RedrawAllViews(); },
         [](const CTestMapView& v) {
             int n = 0;
             for (const std::string& s : v.m_Log)
                 n += s == "RedrawSelectionMarks" ? 1 : 0;
             return n;
         }},
        {"recheck-handles", [](CTestDocument& doc, CPaint* p) { doc.RecheckHandlesInViews(p); },
         [](const CTestMapView& v) { return v.m_nRechecked; }},
        {"scroll-bars", [](CTestDocument& doc, CPaint*) { doc.UpdateAllScrollBars(); },
         [](const CTestMapView& v) { return v.m_nScrollBars; }},
        {"refresh", [](CTestDocument& doc, CPaint*) { doc.RefreshAllViews(); },
         [](const CTestMapView& v) { return v.m_nInvalidated; }},
        {"refresh-redraw", [](CTestDocument& doc, CPaint*) { doc.RefreshAllViews(1, 0); },
         [](const CTestMapView& v) { return v.m_nInvalidated; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::vector<int> before;
        for (CTestMapView* pView : m_pViews)
            before.push_back(row.count(*pView));
        row.walk(m_Document, m_pShape1);
        const int want[4] = {1, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(row.count(*m_pViews[i]) - before[static_cast<size_t>(i)], want[i]);
        }
    }
}

TEST_F(DocumentViewWalks, InvalidateRectReachesTheViewsShowingTheObject)
{
    const CDRect rect(10.0, 20.0, 30.0, 40.0);
    struct Row {
        const char* id;
        CPaint* pObject;
        bool want[4];
    };
    const Row rows[] = {
        // Id 2 lies only on page 0: both of its views, not the page-1 view.
        {"shape-on-page-0", m_pShape2, {true, false, false, true}},
        // Id 1 lies on both pages: the views are matched by id.
        {"id-on-both-pages", m_pOther1, {true, false, true, true}},
        // A page root has id 0, which every page root holds.
        {"root-of-page-1", Root(1), {true, false, true, true}},
        {"no-object", nullptr, {false, false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ClearLogs();
        for (CStandInContext& context : m_Contexts)
            context.SetInvalidRect(CDRect());
        m_Document.InvalidateRectInViews(row.pObject, rect);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Count(i, "RedrawPage"), row.want[i] ? 1 : 0);
            const CDRect& got = m_Contexts[i].GetInvalidRect();
            EXPECT_EQ(got.left, row.want[i] ? 10.0 : 0.0);
            EXPECT_EQ(got.top, row.want[i] ? 20.0 : 0.0);
            EXPECT_EQ(got.right, row.want[i] ? 30.0 : 0.0);
            EXPECT_EQ(got.bottom, row.want[i] ? 40.0 : 0.0);
        }
    }
}

TEST_F(DocumentViewWalks, ScrollBarsRefitToSheetsOnlyWithPageBreaksAndFittedPrinting)
{
    struct Row {
        const char* id;
        BOOL bPageBreaks;
        int nPrintSize;
        int nWant;
    };
    const Row rows[] = {
        {"breaks-actual-size", TRUE, 0, 0}, {"breaks-fit", TRUE, 1, 1},        {"breaks-zoom", TRUE, 2, 1},
        {"no-breaks-fit", FALSE, 1, 0},     {"no-breaks-actual", FALSE, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ClearLogs();
        m_Document.m_bShowPageBreaks = row.bPageBreaks;
        m_Drawing.SetPrintSize(row.nPrintSize);
        const int nBefore = m_pViews[0]->m_nScrollBars;
        m_Document.UpdateAllScrollBars();
        EXPECT_EQ(m_pViews[0]->m_nScrollBars, nBefore + 1);
        EXPECT_EQ(Count(0, "MarkSheetRefit"), row.nWant);
        EXPECT_EQ(Count(2, "MarkSheetRefit"), row.nWant);
        EXPECT_EQ(Count(1, "MarkSheetRefit"), 0);
    }
}

TEST_F(DocumentViewWalks, RefreshRedrawsOnlyWhenAskedAndAContextIsThere)
{
    CTestMapView* pNoContext = m_Document.AddView(Root(0), nullptr);
    m_Document.RefreshAllViews();
    EXPECT_EQ(Count(0, "RedrawPage"), 0);
    EXPECT_EQ(pNoContext->m_nInvalidated, 1);

    m_Document.RefreshAllViews(1, 0);
    EXPECT_EQ(Count(0, "RedrawPage"), 1);
    EXPECT_EQ(Count(2, "RedrawPage"), 1);
    EXPECT_EQ(Count(1, "RedrawPage"), 0);
    EXPECT_EQ(pNoContext->m_nInvalidated, 2);
    for (const std::string& str : pNoContext->m_Log)
        EXPECT_NE(str, "RedrawPage");
}

TEST_F(DocumentViewWalks, GoingViewLeavesEachPageRootWithASurvivingContext)
{
    // View 3 drew page 0 last: the shared root holds its context.
    Root(0)->SetViewContext(&m_Contexts[3]);
    m_Document.RebindOtherViews(m_pViews[3]);
    EXPECT_EQ(Root(0)->GetViewContext(), &m_Contexts[0]);
    EXPECT_EQ(m_pShape1->GetViewContext(), &m_Contexts[0]);
    EXPECT_EQ(Root(1)->GetViewContext(), &m_Contexts[2]);

    // Any other view going hands page 0 to view 3, which shows it last.
    m_Document.RebindOtherViews(m_pViews[2]);
    EXPECT_EQ(Root(0)->GetViewContext(), &m_Contexts[3]);
    EXPECT_EQ(Root(1)->GetViewContext(), &m_Contexts[2]);
}

}  // namespace
