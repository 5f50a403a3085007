// The map view's page placement in a real frame: the page centred in a
// window larger than it (extent exactly the client size or one less), the
// in-place frame that keeps offset (0, 0) and its extents, the bars' ranges
// that follow objects without ever moving a bar's position, and the zoom and
// place remembered per page across a zoom change and a drawing-scale change.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/shapes/Shape.h"
#include "platform/mfc/ScrollBar.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class ViewPlacementWindow : public ViewFixture {
protected:
    // A new document shown at the zoom, in a client area of cx × cy, page 0
    // attached, the view out of the in-place frame unless asked for.
    void Open(int cx, int cy, double dZoom, bool bInPlace = false)
    {
        ASSERT_NE(NewDoc(bInPlace), nullptr);
        ASSERT_TRUE(SetClientSize(cx, cy));
        View()->m_bInPlace = bInPlace ? 1 : 0;
        View()->AttachPage(0);
        SetZoom(dZoom);
    }
    void SetZoom(double dZoom)
    {
        Context()->SetZoom(dZoom);
        Context()->UpdateScale();
    }
    CViewContext* Context() const { return View()->GetContext(); }
    CScrollBar* Bar(int nBar) const { return Frame()->GetScrollBarCtrl(nBar); }
    SCROLLINFO Info(int nBar) const
    {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        Bar(nBar)->GetScrollInfo(&si, SIF_ALL);
        return si;
    }
    // The page's width and height in pixels at the current zoom.
    int PageCx() const
    {
        return static_cast<int>(View()->GetPageWidth() * Context()->GetZoom()
                                * Context()->GetPixelsPerUnitX());
    }
    int PageCy() const
    {
        return static_cast<int>(View()->GetPageHeight() * Context()->GetZoom()
                                * Context()->GetPixelsPerUnitY());
    }
};

TEST_F(ViewPlacementWindow, PageCentredInALargerWindowAtItsEdgeOtherwise)
{
    struct Row {
        const char* id;
        int cx;
        int cy;
        double dZoom;
    };
    const Row rows[] = {
        {"larger-both-ways", 900, 700, 0.25},
        {"odd-client", 901, 701, 0.25},
        {"wider-only", 900, 300, 0.5},
        {"smaller-both-ways", 400, 300, 1.0},
    };
    Open(900, 700, 0.25);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_TRUE(SetClientSize(row.cx, row.cy));
        SetZoom(row.dZoom);
        View()->PlacePage();
        const int pw = PageCx();
        const int ph = PageCy();
        const CDPoint so = *Context()->GetScrollOffset();
        EXPECT_EQ(so.x, pw < row.cx ? (row.cx - pw) / 2 : 0);
        EXPECT_EQ(so.y, ph < row.cy ? (row.cy - ph) / 2 : 0);
        // A page smaller than the window fills it: the extent is the client
        // size, one less when the difference is odd.
        const CSize ext = View()->m_totalLog;
        if (pw < row.cx)
            EXPECT_TRUE(ext.cx == row.cx || ext.cx == row.cx - 1) << ext.cx;
        else
            EXPECT_EQ(ext.cx, pw);
        if (ph < row.cy)
            EXPECT_TRUE(ext.cy == row.cy || ext.cy == row.cy - 1) << ext.cy;
        else
            EXPECT_EQ(ext.cy, ph);
    }
}

TEST_F(ViewPlacementWindow, PlacementKeepsThePlaceWithinTheNewRanges)
{
    Open(400, 300, 1.0);
    View()->PlacePage();
    ASSERT_TRUE(View()->ScrollToPosition(250, 120, FALSE));
    ASSERT_EQ(Bar(SB_HORZ)->GetScrollPos(), 250);
    ASSERT_EQ(Bar(SB_VERT)->GetScrollPos(), 120);
    // Growing the window keeps the place.
    ASSERT_TRUE(SetClientSize(420, 320));
    View()->PlacePage();
    EXPECT_EQ(Bar(SB_HORZ)->GetScrollPos(), 250);
    EXPECT_EQ(Bar(SB_VERT)->GetScrollPos(), 120);
    EXPECT_EQ(Context()->GetOrigin()->x, -250.0);
    EXPECT_EQ(Context()->GetOrigin()->y, -120.0);
}

TEST_F(ViewPlacementWindow, InPlaceFrameKeepsOffsetZeroAndItsExtents)
{
    Open(600, 500, 0.25, true);
    *Context()->GetScrollOffset() = CDPoint(30.0, 40.0);
    View()->m_totalLog = CSize(1234, 567);
    for (const CSize size : {CSize(700, 600), CSize(300, 200)}) {
        ASSERT_TRUE(SetClientSize(size.cx, size.cy));
        View()->PlacePage();
        EXPECT_EQ(*Context()->GetScrollOffset(), CDPoint(0.0, 0.0));
        EXPECT_EQ(View()->m_totalLog, CSize(1234, 567));
    }
}

TEST_F(ViewPlacementWindow, BarRangesFollowObjectsButNeverMoveAPosition)
{
    struct Row {
        const char* id;
        int nHorzPos;  // set before the update (free scrolling may put it anywhere)
        CDPoint min;   // the page group's bounds, page units
        CDPoint max;
    };
    const Row rows[] = {
        {"on-the-page", 0, {100, 100}, {500, 500}},
        {"object-far-right", 0, {100, 100}, {90000, 500}},
        {"object-far-left", 0, {-90000, 100}, {500, 500}},
        {"position-past-the-end", 5000, {100, 100}, {500, 500}},
        {"position-before-the-start", -3000, {100, 100}, {500, 500}},
        {"objects-beyond-int", 40, {-1e300, -1e300}, {1e300, 1e300}},
    };
    Open(400, 300, 1.0);
    View()->PlacePage();
    CGroup* pGroup = View()->GetPageGroup();
    ASSERT_NE(pGroup, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SCROLLINFO si = Info(SB_HORZ);
        // Widen the range first so that the bar can hold the position.
        si.fMask = SIF_RANGE | SIF_POS;
        si.nMin = std::min(si.nMin, row.nHorzPos);
        si.nMax = std::max(si.nMax, row.nHorzPos + static_cast<int>(si.nPage));
        si.nPos = row.nHorzPos;
        Bar(SB_HORZ)->SetScrollInfo(&si, FALSE);
        const int nVertPos = Bar(SB_VERT)->GetScrollPos();
        ASSERT_EQ(Bar(SB_HORZ)->GetScrollPos(), row.nHorzPos);

        pGroup->SetBounds(row.min, row.max);
        View()->UpdateScrollBars();
        const SCROLLINFO after = Info(SB_HORZ);
        EXPECT_EQ(after.nPos, row.nHorzPos);
        EXPECT_EQ(Bar(SB_VERT)->GetScrollPos(), nVertPos);
        // The position stays inside the range, reachable with the page.
        EXPECT_LE(after.nMin, after.nPos);
        EXPECT_GE(static_cast<int64_t>(after.nMax) - static_cast<int64_t>(after.nPage) + 1, after.nPos);
        EXPECT_GE(after.nMin, -CVelmoraView::kMaxScrollPixels);
        EXPECT_LE(after.nMax, CVelmoraView::kMaxScrollPixels);
        EXPECT_GE(View()->m_totalLog.cx, 0);
    }
}

TEST_F(ViewPlacementWindow, BarRangesCoverObjectsOutsideThePage)
{
    Open(400, 300, 1.0);
    View()->PlacePage();
    CGroup* pGroup = View()->GetPageGroup();
    ASSERT_NE(pGroup, nullptr);
    const double sx = Context()->GetZoom() * Context()->GetPixelsPerUnitX();
    const double so = Context()->GetScrollOffset()->x;
    // An object 1000 units left of the page and one 3000 units beyond its
    // right edge.
    const double W = View()->GetPageWidth();
    pGroup->SetBounds(CDPoint(-1000.0, 0.0), CDPoint(W + 3000.0, 100.0));
    View()->UpdateScrollBars();
    const SCROLLINFO si = Info(SB_HORZ);
    EXPECT_EQ(si.nMin, static_cast<int>(std::trunc(-1000.0 * sx + so)));
    EXPECT_EQ(si.nMax, static_cast<int>(std::trunc((W + 3000.0) * sx + so)));
    EXPECT_EQ(static_cast<int>(si.nPage), 400);
    EXPECT_EQ(View()->m_totalLog.cx, si.nMax - si.nMin);
    EXPECT_EQ(View()->m_pageDev.cx, 360);
    EXPECT_EQ(View()->m_lineDev.cx, 40);
}

TEST_F(ViewPlacementWindow, PageStateBringsBackZoomAndPlace)
{
    struct Row {
        const char* id;
        double dScaleAfter;  // the drawing scale when the page is shown again
        bool bWantZoomBack;
    };
    const Row rows[] = {
        {"same-scale", 1.0, true},
        {"other-scale-positions-only", 2.0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Open(400, 300, 0.75);
        CPage* pPage = Page(0);
        View()->PlacePage();
        View()->m_dZoomPrev = 0.5;
        View()->m_dZoom = 0.75;
        View()->m_dZoomBase = 0.6;
        ASSERT_TRUE(View()->ScrollToPosition(200, 90, FALSE));
        const CDPoint soSaved = *Context()->GetScrollOffset();
        View()->SavePageState(pPage);
        const CPageViewState* pState = View()->FindPageState(pPage);
        ASSERT_NE(pState, nullptr);
        EXPECT_EQ(pState->nHorzPos, 200);
        EXPECT_EQ(pState->nVertPos, 90);
        EXPECT_EQ(pState->dZoom, 0.75);

        // Leave it at another zoom and place (and maybe scale).
        Context()->SetDrawingScale(row.dScaleAfter);
        SetZoom(1.5);
        View()->m_dZoomPrev = View()->m_dZoom = View()->m_dZoomBase = 1.5;
        *Context()->GetScrollOffset() = CDPoint(0.0, 0.0);
        View()->PlacePage();
        ASSERT_TRUE(View()->ScrollToPosition(10, 20, FALSE));

        View()->RestorePageState();
        EXPECT_EQ(Bar(SB_HORZ)->GetScrollPos(), 200);
        EXPECT_EQ(Bar(SB_VERT)->GetScrollPos(), 90);
        EXPECT_EQ(Context()->GetOrigin()->x, -200.0);
        EXPECT_EQ(Context()->GetOrigin()->y, -90.0);
        if (row.bWantZoomBack) {
            EXPECT_EQ(Context()->GetZoom(), 0.75);
            EXPECT_EQ(View()->m_dZoomPrev, 0.5);
            EXPECT_EQ(View()->m_dZoom, 0.75);
            EXPECT_EQ(View()->m_dZoomBase, 0.6);
            EXPECT_EQ(*Context()->GetScrollOffset(), soSaved);
        } else {
            EXPECT_EQ(Context()->GetZoom(), 1.5);
            EXPECT_EQ(View()->m_dZoom, 1.5);
        }
        // One record per page, however often it is saved.
        View()->SavePageState(pPage);
        EXPECT_EQ(View()->m_pageStates.size(), 1u);
        Context()->SetDrawingScale(1.0);
        m_pApp->CloseAllDocuments(TRUE);
        Pump();
    }
}

TEST_F(ViewPlacementWindow, PageWithoutAStateGetsFreshExtents)
{
    Open(400, 300, 1.0);
    View()->PlacePage();
    View()->m_totalLog = CSize(1, 1);
    View()->RestorePageState();
    EXPECT_EQ(View()->m_totalLog, View()->CalcScrollExtent());
    EXPECT_EQ(View()->FindPageState(Page(0)), nullptr);
}

TEST_F(ViewPlacementWindow, AttachPageBindsThePageAndChoosesTheFirstZoom)
{
    struct Row {
        const char* id;
        int nPage;
        int nWantPage;
    };
    const Row rows[] = {
        {"page-0", 0, 0},
        {"index-past-the-end-keeps-the-page", 5, 0},
        {"negative-index-keeps-the-page", -1, 0},
    };
    Open(400, 300, 1.0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        View()->m_dZoomPrev = 7.0;
        View()->AttachPage(row.nPage);
        CPage* pPage = Page(row.nWantPage);
        EXPECT_EQ(Context()->GetPage(), pPage);
        EXPECT_EQ(View()->GetPageGroup(), pPage->GetRootGroup());
        EXPECT_EQ(pPage->GetRootGroup()->GetViewContext(), Context());
        const double W = View()->GetPageWidth();
        const double H = View()->GetPageHeight();
        EXPECT_EQ(
            View()->m_dZoomPrev,
            CVelmoraView::GetFirstZoom(W, H, Context()->GetPixelsPerUnitX(), Context()->GetPixelsPerUnitY()));
    }
}

TEST_F(ViewPlacementWindow, PrepareAllPagesCentresEachPageAndReturnsToTheShownOne)
{
    Open(400, 300, 1.0);
    auto pNew = std::make_unique<CPage>();
    pNew->SetRootGroup(std::make_unique<CGroup>());
    pNew->SetInitialized(TRUE);
    CPage* pSecond = pNew.get();
    Doc()->GetDrawing()->AddPage(std::move(pNew));
    ASSERT_EQ(Page(1), pSecond);

    // Page 0: two boxes off the centre, no central theme. Page 1: a central
    // theme in a corner.
    CShape* pA = AddBox(300.0, 300.0);
    CShape* pB = AddBox(700.0, 500.0);
    CShape* pTheme = AddBox(200.0, 150.0, 120.0, 60.0, nullptr, 1);
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    ASSERT_NE(pTheme, nullptr);
    pTheme->SetRole(1);
    // The boxes as an edit leaves them: their bounds up to date.
    Page(0)->GetRootGroup()->UpdateBounds();
    pSecond->GetRootGroup()->UpdateBounds();

    View()->PrepareAllPages();

    const CDPoint center = Context()->GetPageCenter();
    const double dMeanX =
        (pA->GetTransformCells()->PinX.GetValue() + pB->GetTransformCells()->PinX.GetValue()) / 2;
    const double dMeanY =
        (pA->GetTransformCells()->PinY.GetValue() + pB->GetTransformCells()->PinY.GetValue()) / 2;
    EXPECT_NEAR(dMeanX, center.x, 1e-6);
    EXPECT_NEAR(dMeanY, center.y, 1e-6);
    // The boxes kept their distance.
    EXPECT_NEAR(pB->GetTransformCells()->PinX.GetValue() - pA->GetTransformCells()->PinX.GetValue(), 400.0,
                1e-6);
    EXPECT_NEAR(pTheme->GetTransformCells()->PinX.GetValue(), center.x, 1e-6);
    EXPECT_NEAR(pTheme->GetTransformCells()->PinY.GetValue(), center.y, 1e-6);

    // Only the page with a central theme has its state saved; the view is
    // back on page 0.
    EXPECT_EQ(View()->FindPageState(Page(0)), nullptr);
    EXPECT_NE(View()->FindPageState(pSecond), nullptr);
    EXPECT_EQ(View()->m_nCurPage, 0);
    EXPECT_EQ(Context()->GetPage(), Page(0));
    EXPECT_EQ(View()->GetPageGroup(), Page(0)->GetRootGroup());
    EXPECT_EQ(Page(0)->GetRootGroup()->GetViewContext(), Context());
}

}  // namespace
}  // namespace viewtest
