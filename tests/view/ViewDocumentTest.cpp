// The map view as the document reaches it: it is the document's map view,
// shows a page and changes page keeping each page's zoom, drops selection
// entries that left the page, keeps and rechecks picked handles, hands its
// grid, snap and glue settings to a save, closes its frame when asked, lets
// the page roots go when it goes, and a saved map opens in a view of the
// template at the zoom and place a fresh view shows it with.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/UndoPayloads.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Runs the view against a live document: a test makes one with NewDoc, changes the view, its
// selection list or its context directly, and compares what document, page root and context report
// afterwards. View, page root and context refer to one another, so much of the checking is that
// these links stay right when the page changes, a second window opens or a view closes. Work that
// the view posts is seen after Pump, which therefore stands between a close and the checks on it.
class ViewDocument : public ViewFixture {
protected:
    // A new last page with an empty root group.
    CPage* AddPage()
    {
        CDrawing* pDrawing = Doc()->GetDrawing();
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        // Number and ID are both taken from the count before AddPage raises it: on a document with
        // one page they are 1, the index the tests then pass to Page and ShowPage.
        pPage->SetPageNumber(pDrawing->GetPageCount());
        pPage->SetID(pDrawing->GetPageCount());
        // Taken before the move below, which leaves pPage null; the drawing owns the page from
        // then on.
        CPage* pRaw = pPage.get();
        pDrawing->AddPage(std::move(pPage));
        return pRaw;
    }
    // Every object of the page shown lies inside the client area.
    static bool ShowsWholeMap(CVelmoraView& view)
    {
        CRect rcClient;
        view.GetClientRect(&rcClient);
        // A root that is null or no CGroup skips the loop and counts as shown, as does an empty
        // page, so a caller that needs objects there must check for them itself.
        const CGroup* pRoot = dynamic_cast<CGroup*>(view.GetRootShape());
        for (int i = 0; pRoot != nullptr && i < pRoot->GetMemberCount(); ++i) {
            const CPaint* pMember = pRoot->GetMember(i);
            const CDPoint& a = *pMember->GetBoundsMin();
            const CDPoint& b = *pMember->GetBoundsMax();
            CRect rc = view.GetContext()->PageToDeviceRect(CDRect(a.x, a.y, b.x, b.y));
            // The mapping to device units can swap the edges; the comparisons below need left <=
            // right and top <= bottom.
            rc.NormalizeRect();
            // An edge exactly on the client border passes: in a client area 800 wide, a right edge
            // of 800 is inside and 801 is not.
            if (rc.left < rcClient.left || rc.top < rcClient.top || rc.right > rcClient.right
                || rc.bottom > rcClient.bottom) {
                // Records which object failed and where, without ending the test; the caller's
                // EXPECT_TRUE then fails as well and names the place of the call.
                ADD_FAILURE() << "object " << i << " at " << rc.left << "," << rc.top << "," << rc.right
                              << "," << rc.bottom << " outside the client area";
                return false;
            }
        }
        return true;
    }
    // Appends an entry straight to the list, with no check for duplicates, for the object's page
    // or for earlier entries. That lets the tests plant entries which revalidation has to throw
    // out.
    void Select(CPaint* pObject)
    {
        View()->m_selection.push_back(std::make_unique<CSelItem>(pObject, pObject));
    }
};

TEST_F(ViewDocument, TheViewIsTheDocumentsMapViewShowingItsFirstPage)
{
    ASSERT_NE(NewDoc(), nullptr);
    EXPECT_EQ(Doc()->GetViewCount(), 1);
    EXPECT_EQ(Doc()->GetMapView(0), static_cast<CMapViewBase*>(View()));
    EXPECT_EQ(View()->GetRootShape(), Page(0)->GetRootGroup());
    // The link is checked in both directions: the view shows this root, and the root draws on this
    // view's context.
    EXPECT_EQ(Page(0)->GetRootGroup()->GetViewContext(), View()->GetContext());
    EXPECT_EQ(View()->GetViewWindow(), View());
    EXPECT_EQ(View()->m_nCurPage, 0);
    EXPECT_EQ(View()->m_bInPlace, 0);
}

TEST_F(ViewDocument, ShowPageChangesPageAndComesBackToTheZoomItLeft)
{
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(600, 400));
    AddPage();
    CShape* pBox = AddBox(300, 300);
    Select(pBox);
    View()->ApplyExactZoom(1.5);
    // Read back instead of assuming 1.5, so the test compares with the zoom the view really took.
    const double dZoom = View()->GetContext()->GetZoom();

    View()->ShowPage(1);
    EXPECT_EQ(View()->m_nCurPage, 1);
    EXPECT_EQ(View()->GetRootShape(), Page(1)->GetRootGroup());
    EXPECT_EQ(View()->GetSelectionCount(), 0) << "the selection stays with the page left";

    View()->ShowPage(0);
    EXPECT_EQ(View()->m_nCurPage, 0);
    EXPECT_EQ(View()->GetRootShape(), Page(0)->GetRootGroup());
    EXPECT_DOUBLE_EQ(View()->GetContext()->GetZoom(), dZoom);
}

TEST_F(ViewDocument, RevalidationDropsTheEntriesThatLeftThePage)
{
    ASSERT_NE(NewDoc(), nullptr);
    CPage* pOther = AddPage();
    CShape* pHere = AddBox(300, 300);
    // The last argument puts this box on the second page; the ASSERT below makes sure of it, or
    // the test would prove nothing.
    CShape* pThere = AddBox(300, 300, 120, 60, nullptr, 1);
    ASSERT_EQ(pThere->GetParent(), pOther->GetRootGroup());
    // Has no parent at all. The test owns it, so it outlives the entry that points to it until
    // revalidation drops that entry.
    auto pLoose = std::make_unique<CShape>();
    Select(pHere);
    Select(pThere);
    Select(pLoose.get());
    View()->RevalidateSelection();
    // Three entries went in: the one under the other page's root and the one without a parent go,
    // and pHere stays.
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_TRUE(View()->IsSelected(pHere));
    // The page root itself is no entry of its page.
    Select(Page(0)->GetRootGroup());
    View()->RevalidateSelection();
    EXPECT_EQ(View()->GetSelectionCount(), 1);
    View()->m_selection.clear();
}

TEST_F(ViewDocument, PickedHandlesAreKeptAndDroppedWhenALockForbidsThem)
{
    ASSERT_NE(NewDoc(), nullptr);
    CShape* pBox = AddBox(300, 300);
    Select(pBox);
    // The reference stays good only while the entry is in the list, so the checks after the lock
    // also rely on RecheckHandles emptying the entry and not removing it.
    CSelItem& item = *View()->m_selection.front();
    // Rotation through corner 0: a handle is the pick's third number.
    item.m_nPointKind = 2;
    View()->AddSelectedHandle(pBox, CHandleTriple{-1, -1, 0});
    // Set by hand so that the check after the lock can see it go back to 0.
    View()->m_bPointSelection = 1;
    ASSERT_EQ(item.m_points.size(), 1u);
    EXPECT_EQ(item.m_points[0].nPoint, 0);

    // Unchanged locks keep the pick.
    View()->RecheckHandles(pBox);
    EXPECT_EQ(item.m_points.size(), 1u);
    EXPECT_EQ(item.m_nPointKind, 2);

    // The lock alone changes nothing checked here; the recheck that follows drops the pick, resets
    // the kind to -1 and clears the view's flag.
    pBox->SetLockRotate(TRUE);
    View()->RecheckHandles(pBox);
    EXPECT_TRUE(item.m_points.empty());
    EXPECT_EQ(item.m_nPointKind, -1);
    EXPECT_EQ(View()->m_bPointSelection, 0);

    // An object that is not selected takes no handle.
    CShape* pOther = AddBox(600, 300);
    View()->AddSelectedHandle(pOther, CHandleTriple{1, 2, 3});
    // Still the one entry for pBox: adding a handle does not select its object.
    EXPECT_EQ(View()->GetSelectionCount(), 1);
    View()->m_selection.clear();
}

TEST_F(ViewDocument, ASaveTakesTheViewsGridSnapAndGlueSettings)
{
    ASSERT_NE(NewDoc(), nullptr);
    CVelmoraView& v = *View();
    // Values that differ within a pair, such as 50 and 25 or 10 and -20, make a swap of X and Y
    // show up.
    v.m_dGridBaseX = 50.0;
    v.m_dGridBaseY = 25.0;
    v.m_dGridOriginX = 10.0;
    v.m_dGridOriginY = -20.0;
    v.m_bGridFlagA = 0;
    v.m_bGridFlagB = 2;
    v.m_bShowFineGrid = 0;
    v.m_bPrintGrid = 1;
    v.m_bSnap = 0;
    v.m_snapFlags = {1, 0, 1, 0, 1, 1, 0};
    v.GetContext()->SetGlueOn(FALSE);
    // Each option gets its own value, option 3 for instance 13, so one stored in the wrong slot is
    // noticed.
    for (int i = 0; i < CViewContext::kGlueOptionCount; ++i)
        v.GetContext()->SetGlueOption(i, 10 + i);

    CLoadedViewSettings settings;
    // Filled in before the call, so that overwriting either print value would show.
    settings.dPackedPrint = 7.0;
    settings.dPrintMargin = -3.0;
    v.GetFileViewSettings(settings);
    EXPECT_EQ(settings.dPackedPrint, 7.0) << "the print doubles stay the document's";
    EXPECT_EQ(settings.dPrintMargin, -3.0);
    EXPECT_EQ(settings.dGridSpacingX, 50.0);
    EXPECT_EQ(settings.dGridSpacingY, 25.0);
    EXPECT_EQ(settings.dGridOriginX, 10.0);
    EXPECT_EQ(settings.dGridOriginY, -20.0);
    // The flags land in fields with other names: m_bGridFlagA (0) here, m_bGridFlagB (2) in
    // nGridDensityY, m_bShowFineGrid (0) in nNonFixed and m_bPrintGrid (1) in nFixed.
    EXPECT_EQ(settings.nGridDensityX, 0);
    EXPECT_EQ(settings.nGridDensityY, 2);
    EXPECT_EQ(settings.nNonFixed, 0);
    EXPECT_EQ(settings.nFixed, 1);
    EXPECT_EQ(settings.bSnap, 0);
    EXPECT_EQ(settings.SnapOptions, (std::array<int32_t, 7>{1, 0, 1, 0, 1, 1, 0}));
    EXPECT_EQ(settings.bGlue, 0);
    EXPECT_EQ(settings.GlueOptions, (std::array<int32_t, 5>{10, 11, 12, 13, 14}));
}

TEST_F(ViewDocument, CloseWindowClosesTheFrameOnceTheLoopRuns)
{
    ASSERT_NE(NewDoc(), nullptr);
    // The handle is kept because the frame object is gone after Pump, while IsWindow can still be
    // asked about a handle.
    const HWND hFrame = Frame()->GetSafeHwnd();
    View()->CloseWindow();
    EXPECT_TRUE(::IsWindow(hFrame)) << "posted, not sent";
    Pump();
    EXPECT_FALSE(::IsWindow(hFrame));
    // The frame object itself is deleted too, not just its window.
    EXPECT_EQ(CViewTestFrame::s_nLive, 0);
}

TEST_F(ViewDocument, AGoingViewHandsThePageRootsToTheViewLeft)
{
    ASSERT_NE(NewDoc(), nullptr);
    CShape* pLeft = AddBox(200, 300);
    CShape* pRight = AddBox(600, 300);
    AddConnector(pLeft, pRight);
    CVelmoraView* pFirst = View();
    // A second window on the document, showing the same page.
    CFrameWnd* pFrame = m_pTemplate->CreateNewFrame(Doc(), nullptr);
    ASSERT_NE(pFrame, nullptr);
    m_pTemplate->InitialUpdateFrame(pFrame, Doc());
    Pump();
    auto* pSecond = dynamic_cast<CVelmoraView*>(pFrame->GetActiveView());
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pSecond, pFirst);
    // A root holds one context at a time, and the view opened last has taken it over from pFirst.
    EXPECT_EQ(Page(0)->GetRootGroup()->GetViewContext(), pSecond->GetContext());

    pFrame->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(Doc()->GetViewCount(), 1);
    EXPECT_EQ(Page(0)->GetRootGroup()->GetViewContext(), pFirst->GetContext());
    // The boxes must follow as well as the root: a shape still holding the closed view's context
    // would point to a deleted object.
    EXPECT_EQ(pLeft->GetViewContext(), pFirst->GetContext());
    // Closing the last one deletes the objects with no context left behind
    // (AddressSanitizer watches the deletion).
    Frame()->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(ViewDocument, ASavedMapOpensAtTheZoomAndPlaceOfAFreshView)
{
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(800, 600));
    CShape* pLeft = AddBox(400, 500, 120, 60, "Left");
    CShape* pRight = AddBox(2200, 1500, 120, 60, "Right");
    AddConnector(pLeft, pRight);
    // These four settings are changed so that the checks after reopening can tell saved values
    // from a new view's own.
    View()->m_dGridOriginX = 15.0;
    View()->m_dGridOriginY = 35.0;
    View()->m_bSnap = 0;
    View()->GetContext()->SetGlueOn(FALSE);
    // The map as a fresh view shows it at this size: a second window.
    CFrameWnd* pFrame = m_pTemplate->CreateNewFrame(Doc(), nullptr);
    ASSERT_NE(pFrame, nullptr);
    m_pTemplate->InitialUpdateFrame(pFrame, Doc());
    Pump();
    auto* pFresh = dynamic_cast<CVelmoraView*>(pFrame->GetActiveView());
    ASSERT_NE(pFresh, nullptr);
    {
        CVelmoraView* pFirst = View();
        CViewTestFrame* pFirstFrame = Frame();
        // SetClientSize works on the view the fixture currently holds, so the fresh view is taken
        // for the resize and the first one put back afterwards.
        TakeView(pFresh);
        ASSERT_TRUE(SetClientSize(800, 600));
        TakeView(pFirst);
        ASSERT_EQ(Frame(), pFirstFrame);
    }
    // Zoom and offset are copied by value, since the fresh view and its context go with the frame
    // closed below.
    const double dZoom = pFresh->GetContext()->GetZoom();
    const CDPoint offset = *pFresh->GetContext()->GetScrollOffset();
    EXPECT_TRUE(ShowsWholeMap(*pFresh));
    pFrame->SendMessage(WM_CLOSE);
    Pump();
    const std::string strPath = testenv::MakeTempDir("viewopen") + "/map.tvd";
    ASSERT_TRUE(Doc()->OnSaveDocument(strPath.c_str()));
    Frame()->SendMessage(WM_CLOSE);
    Pump();
    // With no frame left, the view checked below can only come from opening the file.
    ASSERT_EQ(CViewTestFrame::s_nLive, 0);

    ASSERT_NE(OpenDoc(strPath), nullptr);
    ASSERT_TRUE(SetClientSize(800, 600));
    EXPECT_EQ(View()->GetRootShape(), Page(0)->GetRootGroup());
    // Two boxes and their connector; this also keeps ShowsWholeMap below from passing on an empty
    // page.
    EXPECT_EQ(Page(0)->GetRootGroup()->GetMemberCount(), 3);
    EXPECT_EQ(View()->m_nZoomPreset, 9);
    EXPECT_DOUBLE_EQ(View()->GetContext()->GetZoom(), dZoom);
    EXPECT_DOUBLE_EQ(View()->GetContext()->GetScrollOffset()->x, offset.x);
    EXPECT_DOUBLE_EQ(View()->GetContext()->GetScrollOffset()->y, offset.y);
    EXPECT_TRUE(ShowsWholeMap(*View()));
    // The saved settings are the view's again.
    EXPECT_EQ(View()->m_dGridOriginX, 15.0);
    EXPECT_EQ(View()->m_dGridOriginY, 35.0);
    EXPECT_EQ(View()->m_bSnap, 0);
    EXPECT_FALSE(View()->GetContext()->IsGlueOn());
    EXPECT_EQ(Doc()->GetLoadedViewSettings(), nullptr) << "the view took the record over";
}

}  // namespace
}  // namespace viewtest
