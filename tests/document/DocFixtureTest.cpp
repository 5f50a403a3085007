// The document class tests' fixture itself: a new document made through the
// template lives in a real child frame of the class the document's frame
// checks look for, with one map view, under a main frame whose menu has the
// Edit menu's Undo and Redo items.
#include "tests/document/DocFixture.h"

namespace doctest {
namespace {

using DocFixtureSmoke = DocFixture;

TEST_F(DocFixtureSmoke, NewDocumentHasOneViewInAChildFrame)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetViewCount(), 1);
    CMapTestView* pView = View(pDoc, 0);
    ASSERT_NE(pView, nullptr);
    CFrameWnd* pFrame = pView->GetParentFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_STREQ(pFrame->GetRuntimeClass()->m_lpszClassName, "CChildFrame");
    EXPECT_EQ(pView->GetDlgCtrlID(), 0xE900);
    EXPECT_EQ(pDoc->GetMapView(0), static_cast<CMapViewBase*>(pView));
    EXPECT_STREQ(m_pMain->GetRuntimeClass()->m_lpszClassName, "CMainFrame");
    EXPECT_NE(MenuText(kEditUndo), "");
    EXPECT_NE(MenuText(kEditRedo), "");
}

TEST_F(DocFixtureSmoke, SecondWindowAddsAView)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CMapTestView* pSecond = NewWindow(pDoc);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pDoc->GetViewCount(), 2);
    EXPECT_EQ(View(pDoc, 1), pSecond);
    EXPECT_NE(View(pDoc, 0)->GetParentFrame(), pSecond->GetParentFrame());
}

}  // namespace
}  // namespace doctest
