// The step every load ends with: the document's folder becomes the base
// folder of relative links, the pages drop their parents and rebuild their
// free ids, page 0 shows in the first view under a progress dialog counting
// its shapes, the other pages draw through page 0's context, and the dialog
// goes whether the preparation ends or the user cancels it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/Page.h"
#include "engine/cells/LinkBaseFolder.h"
#include "engine/shapes/Group.h"
#include "platform/base/Exceptions.h"
#include "tests/document/DocFixture.h"

namespace doctest {
namespace {

class VelmoraDocLoad : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        ResetLinkBaseFolder();
        // A document as a loader leaves it: made while loading (no page),
        // then given two pages.
        m_pApp->m_bLoading = TRUE;
        m_pDoc = NewDoc();
        m_pApp->m_bLoading = FALSE;
        ASSERT_NE(m_pDoc, nullptr);
        CDrawing* pDrawing = m_pDoc->GetDrawing();
        for (int i = 0; i < 2; ++i) {
            auto pPage = std::make_unique<CPage>();
            pPage->SetRootGroup(std::make_unique<CGroup>());
            pDrawing->AddPage(std::move(pPage));
        }
        // Page 0 holds three shapes (and its root).
        for (int i = 0; i < 3; ++i)
            AddMember(Root(0));
        m_pDoc->ResetPages();
        m_pDoc->SetTitle("Plan.tvd");
        m_pView = View(m_pDoc, 0);
        ASSERT_NE(m_pView, nullptr);
        m_pView->m_Log.clear();
    }

    void TearDown() override
    {
        ResetLinkBaseFolder();
        DocFixture::TearDown();
    }

    CGroup* Root(int n) const { return m_pDoc->GetDrawing()->GetPage(n)->GetRootGroup(); }

    static CGroup* AddMember(CGroup* pParent)
    {
        auto pShape = std::make_unique<CGroup>();
        CGroup* pRaw = pShape.get();
        pRaw->SetParent(pParent);
        pParent->AddChild(std::move(pShape));
        return pRaw;
    }

    CVelmoraDoc* m_pDoc = nullptr;
    CMapTestView* m_pView = nullptr;
};

TEST_F(VelmoraDocLoad, PreparationShowsPageZeroUnderProgress)
{
    CGroup outside;
    Root(1)->SetParent(&outside);
    m_pDoc->PrepareLoadedDocument(1);

    EXPECT_EQ(Root(1)->GetParent(), nullptr);
    EXPECT_EQ(m_pView->m_nPage, 0);
    EXPECT_EQ(m_pView->GetRootShape(), Root(0));
    EXPECT_NE(std::find(m_pView->m_Log.begin(), m_pView->m_Log.end(), "ShowPage 0"), m_pView->m_Log.end());
    EXPECT_EQ(Root(1)->GetViewContext(), Root(0)->GetViewContext()) << "page 0's context";
    EXPECT_EQ(Root(1)->GetViewContext(), m_pView->GetViewContext());

    EXPECT_EQ(m_pApp->m_nProgressMade, 1);
    EXPECT_EQ(m_pApp->m_nProgressDestroyed, 1);
    EXPECT_EQ(m_pApp->m_pProgress, nullptr);
    EXPECT_EQ(m_pDoc->GetDrawing()->GetProgressDlg(), nullptr);
}

TEST_F(VelmoraDocLoad, ProgressRangeAndText)
{
    struct Case {
        const char* id;
        int bOpened;
        const char* pszText;
    };
    const Case cases[] = {
        {"opened", 1, "Open Document Plan.tvd"},
        {"not-opened", 0, "Plan.tvd"},
        {"other-value", 2, "Plan.tvd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pDoc->PrepareLoadedDocument(c.bOpened);
        ASSERT_EQ(m_pApp->m_pProgress, nullptr);
        const CTestProgress& last = m_pApp->m_LastProgress;
        EXPECT_EQ(last.m_strText, c.pszText);
        EXPECT_EQ(last.m_nLower, 0);
        EXPECT_EQ(last.m_nUpper, 4) << "page 0's root and its three shapes";
        EXPECT_EQ(last.m_nSteps, 4) << "showing the page stepped it";
        EXPECT_EQ(last.m_pParent, m_pView) << "owned by the view";
    }
}

TEST_F(VelmoraDocLoad, CancelDestroysTheDialogAndReachesTheCaller)
{
    m_pApp->m_nCancelAt = 2;
    EXPECT_THROW(m_pDoc->PrepareLoadedDocument(1), CCancelException);
    EXPECT_EQ(m_pApp->m_nProgressMade, 1);
    EXPECT_EQ(m_pApp->m_nProgressDestroyed, 1);
    EXPECT_EQ(m_pApp->m_pProgress, nullptr);
    EXPECT_EQ(m_pDoc->GetDrawing()->GetProgressDlg(), nullptr);
}

TEST_F(VelmoraDocLoad, NoDialogWhenNoneCanBeMade)
{
    m_pApp->m_bNoProgress = true;
    m_pDoc->PrepareLoadedDocument(1);
    EXPECT_EQ(m_pView->m_nPage, 0);
    EXPECT_EQ(m_pDoc->GetDrawing()->GetProgressDlg(), nullptr);
}

TEST_F(VelmoraDocLoad, FreeShapeIdsRebuiltOnEveryPage)
{
    // Page 1 holds shapes with ids 1 and 4: the counter reaches 4 and the
    // gaps below it (from 0) are listed.
    CGroup* pA = AddMember(Root(1));
    CGroup* pB = AddMember(Root(1));
    pA->SetID(1);
    pB->SetID(4);
    m_pDoc->PrepareLoadedDocument(1);
    const CPage* pPage = m_pDoc->GetDrawing()->GetPage(1);
    EXPECT_EQ(pPage->GetIdCounter(), 4);
    EXPECT_EQ(pPage->GetFreeShapeIDs(), (std::vector<int32_t>{0, 2, 3}));
}

TEST_F(VelmoraDocLoad, DocumentFolderBecomesTheLinkBase)
{
    struct Case {
        const char* id;
        const char* pszPath;
        const char* pszBase;
    };
    const Case cases[] = {
        {"unix-path", "/maps/work/Plan.tvd", "/maps/work"},
        {"folder-with-space", "/maps/a b/Plan.tvd", "/maps/a b"},
        {"no-path-keeps-it", "", "/maps/a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pDoc->ClearPathName();
        if (*c.pszPath != '\0')
            m_pDoc->SetPathName(c.pszPath, FALSE);
        m_pDoc->RememberDocumentFolder();
        EXPECT_EQ(GetLinkBaseFolder(), c.pszBase);
    }
    // Preparing a loaded document sets it too.
    m_pDoc->SetPathName("/maps/other/Plan.tvd", FALSE);
    m_pDoc->PrepareLoadedDocument(1);
    EXPECT_EQ(GetLinkBaseFolder(), "/maps/other");
}

}  // namespace
}  // namespace doctest
