// The undo engine on the real document with two map views: a transaction
// marks the document modified and rewrites the main frame's Edit menu, Undo
// and Redo step through it and the menu follows; the active map view is the
// main window's; an in-place main frame's menu is left alone.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>

#include "document/Page.h"
#include "engine/shapes/Shape.h"
#include "tests/document/DocFixture.h"

namespace doctest {
namespace {

class VelmoraDocUndo : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        m_pDoc = NewDoc();
        ASSERT_NE(m_pDoc, nullptr);
        m_pView1 = View(m_pDoc, 0);
        m_pView2 = NewWindow(m_pDoc);
        ASSERT_NE(m_pView2, nullptr);
        m_pView2->AttachPage(0);
        // A shape on page 0, drawn through the first view's context.
        CGroup* pRoot = m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
        auto pShape = std::make_unique<CShape>();
        m_pShape = pShape.get();
        CTransformCells& xf = *m_pShape->GetTransformCells();
        xf.Width.SetValue(30.0);
        xf.Height.SetValue(20.0);
        m_pShape->SetParent(pRoot);
        m_pShape->SetViewContext(m_pView1->GetViewContext());
        m_pShape->AllocateID();
        pRoot->AddChild(std::move(pShape));
    }

    int Fill() const { return m_pShape->GetFillRecord()->FillColor.GetValue(); }

    // The history's texts, as the Edit menu should show them.
    std::string UndoText()
    {
        CString str;
        m_pDoc->GetUndoHistory()->GetUndoText(str);
        return static_cast<LPCTSTR>(str);
    }
    std::string RedoText()
    {
        CString str;
        m_pDoc->GetUndoHistory()->GetRedoText(str);
        return static_cast<LPCTSTR>(str);
    }

    CVelmoraDoc* m_pDoc = nullptr;
    CMapTestView* m_pView1 = nullptr;
    CMapTestView* m_pView2 = nullptr;
    CShape* m_pShape = nullptr;
};

TEST_F(VelmoraDocUndo, RoundTripWithTwoViewsAndTheEditMenu)
{
    const int nBefore = Fill();
    ASSERT_NE(nBefore, 40);
    EXPECT_FALSE(m_pDoc->IsModified());

    m_pDoc->BeginUndoTransaction();
    m_pShape->SetFillColorUndoable(40);
    ASSERT_EQ(m_pDoc->EndUndoTransaction(), 1);
    EXPECT_EQ(Fill(), 40);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(MenuText(kEditUndo).rfind("&Undo ", 0), 0u) << MenuText(kEditUndo);
    EXPECT_EQ(MenuText(kEditUndo), UndoText());
    EXPECT_EQ(MenuText(kEditRedo), "Can't Redo");

    ASSERT_TRUE(m_pDoc->OnEditUndo());
    EXPECT_EQ(Fill(), nBefore);
    EXPECT_EQ(MenuText(kEditUndo), "Can't Undo");
    EXPECT_EQ(MenuText(kEditRedo).rfind("&Redo ", 0), 0u) << MenuText(kEditRedo);
    EXPECT_EQ(MenuText(kEditRedo), RedoText());

    ASSERT_TRUE(m_pDoc->OnEditRedo());
    EXPECT_EQ(Fill(), 40);
    EXPECT_EQ(MenuText(kEditUndo), UndoText());
    EXPECT_EQ(MenuText(kEditRedo), "Can't Redo");

    // Both views took part: the step deselected in each.
    for (const CMapTestView* pView : {m_pView1, m_pView2})
        EXPECT_NE(std::find(pView->m_Log.begin(), pView->m_Log.end(), "DeselectAll"), pView->m_Log.end());
}

TEST_F(VelmoraDocUndo, ModifiedFlagIsTheClassLibrarysFlag)
{
    m_pDoc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(m_pDoc->IsModified());
    CDocumentBase* pBase = m_pDoc;
    pBase->SetModifiedFlag(FALSE);
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(VelmoraDocUndo, ActiveMapViewIsTheMainWindowsActiveView)
{
    // The second window was made last: it is the active child.
    EXPECT_EQ(m_pDoc->GetActiveMapView(), static_cast<CMapViewBase*>(m_pView2));
    m_pMain->MDIActivate(m_pView1->GetParentFrame());
    Pump();
    EXPECT_EQ(m_pDoc->GetActiveMapView(), static_cast<CMapViewBase*>(m_pView1));

    // Another document's view is not this document's active map view: the
    // document's first map view stands in.
    CVelmoraDoc* pOther = NewDoc();
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(m_pDoc->GetActiveMapView(), static_cast<CMapViewBase*>(View(m_pDoc, 0)));
    EXPECT_EQ(pOther->GetActiveMapView(), static_cast<CMapViewBase*>(View(pOther, 0)));
}

TEST_F(VelmoraDocUndo, WaitCursorIsTheApplicationsCountedOne)
{
    CDocumentBase* pBase = m_pDoc;
    pBase->BeginWaitCursor();
    pBase->BeginWaitCursor();
    EXPECT_EQ(m_pApp->GetWaitCursorCount(), 2);
    pBase->EndWaitCursor();
    pBase->EndWaitCursor();
    EXPECT_EQ(m_pApp->GetWaitCursorCount(), 0);
}

class VelmoraDocInPlace : public DocFixture {
protected:
    bool MainIsCMainFrame() const override { return false; }
};

TEST_F(VelmoraDocInPlace, EditMenuOfAnotherMainFrameIsLeftAlone)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_STREQ(m_pMain->GetRuntimeClass()->m_lpszClassName, "CInPlaceFrame");
    // An empty history would read "Can't Undo" on a "CMainFrame".
    pDoc->UpdateUndoMenu();
    EXPECT_EQ(MenuText(kEditUndo), "&Undo\tCtrl+Z");
    EXPECT_EQ(MenuText(kEditRedo), "&Redo\tCtrl+Y");
}

TEST_F(VelmoraDocUndo, MenuWithoutAnUndoItemIsLeftAlone)
{
    const HMENU hBar = ::GetMenu(m_pMain->m_hWnd);
    ::DeleteMenu(::GetSubMenu(hBar, 1), kEditUndo, MF_BYCOMMAND);
    // The frame's title update wrote the texts once while the item was there.
    const std::string strRedo = MenuText(kEditRedo);
    m_pDoc->BeginUndoTransaction();
    m_pShape->SetFillColorUndoable(40);
    m_pDoc->EndUndoTransaction();
    EXPECT_EQ(MenuText(kEditUndo), "");
    EXPECT_EQ(MenuText(kEditRedo), strRedo) << "the Redo item follows the Undo item's presence";
}

}  // namespace
}  // namespace doctest
