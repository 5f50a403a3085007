// Showing a page: the page left keeps its zoom, the new page is laid out
// once (its branches read back from their glue), the title is set again
// whole, the whole-map preset fits each page, the note bar lets go, and an
// index outside the drawing changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/Page.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class ViewShowPage : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        auto pNew = std::make_unique<CPage>();
        pNew->SetRootGroup(std::make_unique<CGroup>());
        m_pSecond = pNew.get();
        Doc()->GetDrawing()->AddPage(std::move(pNew));
        ASSERT_EQ(Page(1), m_pSecond);
    }
    std::string Title() const { return std::string(Doc()->GetTitle().view()); }

    CPage* m_pSecond = nullptr;
};

TEST_F(ViewShowPage, PagesKeepTheirZoomAndAreLaidOutOnce)
{
    AddBox(300, 300);
    CShape* pOther = AddBox(500, 400, 120, 60, nullptr, 1);
    m_pSecond->SetInitialized(FALSE);
    View()->m_nZoomPreset = 0;
    ASSERT_TRUE(View()->SetZoomFactor(1.5));
    const double dZoomFirst = View()->GetContext()->GetZoom();
    View()->SelectShape(Page(0)->GetRootGroup()->GetMember(0));

    View()->ShowPage(1);
    EXPECT_EQ(View()->m_nCurPage, 1);
    EXPECT_EQ(View()->GetPageGroup(), m_pSecond->GetRootGroup());
    EXPECT_EQ(View()->GetSelectionCount(), 0);
    EXPECT_TRUE(m_pSecond->IsInitialized()) << "laid out at its first showing";
    EXPECT_EQ(pOther->GetViewContext(), View()->GetContext());
    ASSERT_TRUE(View()->SetZoomFactor(0.5));
    const double dZoomSecond = View()->GetContext()->GetZoom();

    View()->ShowPage(0);
    EXPECT_DOUBLE_EQ(View()->m_dZoom, 1.5) << "page 0's zoom came back";
    EXPECT_DOUBLE_EQ(View()->GetContext()->GetZoom(), dZoomFirst);
    View()->ShowPage(1);
    EXPECT_DOUBLE_EQ(View()->m_dZoom, 0.5);
    EXPECT_DOUBLE_EQ(View()->GetContext()->GetZoom(), dZoomSecond);

    // The page shown again: still deselected and bound, its state not
    // overwritten by the state of the moment.
    View()->SelectShape(pOther);
    ASSERT_TRUE(View()->SetZoomFactor(2.0));
    View()->ShowPage(1);
    EXPECT_EQ(View()->GetSelectionCount(), 0);
    EXPECT_EQ(View()->m_nCurPage, 1);
}

TEST_F(ViewShowPage, IndexesOutsideTheDrawingChangeNothing)
{
    View()->SelectShape(AddBox(300, 300));
    for (const int nPage : {-1, 2, 1000}) {
        SCOPED_TRACE(nPage);
        View()->ShowPage(nPage);
        EXPECT_EQ(View()->m_nCurPage, 0);
        EXPECT_EQ(View()->GetPageGroup(), Page(0)->GetRootGroup());
        EXPECT_EQ(View()->GetSelectionCount(), 1);
    }
}

// The title is set again as it stands: a name holding " - " stays whole.
TEST_F(ViewShowPage, TheTitleStaysWhole)
{
    for (const char* pszTitle : {"Plan", "A - B", "A - B - C", " - "}) {
        SCOPED_TRACE(pszTitle);
        Doc()->SetTitle(pszTitle);
        View()->ShowPage(1);
        View()->ShowPage(0);
        EXPECT_EQ(Title(), pszTitle);
    }
}

// The whole-map preset fits each page's map in the window.
TEST_F(ViewShowPage, WholeMapFitsEveryPage)
{
    AddBox(300, 300, 100, 60);
    AddBox(1000, 1500, 1600, 2400, nullptr, 1);
    View()->OnZoomWholeMap();
    const double dFirst = View()->GetContext()->GetZoom();
    View()->ShowPage(1);
    EXPECT_EQ(View()->m_nZoomPreset, 9);
    EXPECT_LT(View()->GetContext()->GetZoom(), dFirst) << "the larger map needs a smaller zoom";
    View()->ShowPage(0);
    EXPECT_DOUBLE_EQ(View()->GetContext()->GetZoom(), dFirst);
}

TEST_F(ViewShowPage, TheNoteBarLetsGo)
{
    m_services.m_bTextNoteBar = TRUE;
    m_services.m_NoteBar.m_bShown = TRUE;
    m_services.m_Log.clear();
    View()->ShowPage(1);
    bool bUnbound = false;
    for (const std::string& call : m_services.m_Log)
        bUnbound = bUnbound || call.find("unbind") != std::string::npos;
    EXPECT_TRUE(bUnbound);
}

}  // namespace
}  // namespace viewtest
